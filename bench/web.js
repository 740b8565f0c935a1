// korido.html's size, load time and answer times in a headless chromium:
// node bench/web.js WEB_BUILD/korido.html [OTHER/korido.html ...]
// (puppeteer-core from tests/web, python3-openpyxl for the class workbook).
// Pages given together are alternated round by round, each round started by
// another, and each after the first is told as a ratio of the first's
// medians: absolute times drift on a shared machine, the ratios of one run
// are what to compare.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const puppeteer = require(path.join(__dirname, "../tests/web/node_modules/puppeteer-core"));
const { Nagy } = require(path.join(__dirname, "../tests/web/munkafuzet.js"));

const oldalak = (process.argv.length > 2 ? process.argv.slice(2) : ["build-web/korido.html"]).map((o) => path.resolve(o));
const korok = 5;
// The large workbook takes seconds a drop: fewer rounds of it.
const nagyKorok = 3;
const dir = fs.mkdtempSync(path.join(os.tmpdir(), "korido-web-bench-"));
const osztaly = path.join(dir, "osztaly.xlsx");
// A class of 30 over 4 heats of 8 laps, each sheet with its names and header.
execFileSync(fs.existsSync("/usr/bin/python3") ? "/usr/bin/python3" : "python3", ["-c", `
import random, openpyxl
random.seed(1)
w = openpyxl.Workbook()
w.remove(w.active)
for f in range(4):
    s = w.create_sheet(f"{f + 1}. futam")
    s.append(["Név"] + [f"{k + 1}. kör" for k in range(8)])
    for r in range(30):
        s.append([f"Tanuló {r + 1:02d}"] + [random.randint(70, 110) for _ in range(8)])
w.save("${osztaly}")
`]);
const median = (t) => t.slice().sort((a, b) => a - b)[Math.floor(t.length / 2)];
const kesz = () => /^(Kész:|Nincs)/.test(document.getElementById("allapot").textContent);

// One round of a page: loaded from file://, then the class dropped, then,
// where asked, the 10 MB workbook in the same tab.
async function Kor(b, oldal, nagy, mert) {
  const lap = await b.newPage();
  await lap.setOfflineMode(true);
  const t0 = Date.now();
  await lap.goto("file://" + oldal);
  await lap.waitForFunction(() => document.getElementById("allapot").textContent === "Kész a munkára.");
  mert.betoltes.push(Date.now() - t0);
  await (await lap.$("#fajlok")).uploadFile(osztaly);
  await lap.waitForFunction(kesz);
  const a = await lap.$eval("#allapot", (e) => e.textContent);
  const ms = /^Kész: .*, (\d+) ms\.$/.exec(a);
  if (!ms) throw new Error(`${oldal}: the class workbook: ${a}`);
  mert.osztaly.push(Number(ms[1]));
  if (nagy) {
    await lap.evaluate(() => {
      document.getElementById("fajlok").value = "";
      document.getElementById("allapot").textContent = "";
    });
    const t1 = Date.now();
    await (await lap.$("#fajlok")).uploadFile(nagy);
    await lap.waitForFunction(kesz, { timeout: 120000 });
    mert.nagy.push(Date.now() - t1);
    const sorok = await lap.$eval("#javitas", (e) => e.textContent);
    const rangsor = await lap.$eval("#rangsor", (e) => e.textContent);
    mert.nagySor = [sorok, rangsor]
      .join("\n")
      .split("\n")
      .filter((s) => /nem fer a memoriaba/.test(s))
      .join("; ");
  }
  await lap.close();
}

(async () => {
  await Nagy(dir, path.join(__dirname, ".."));
  const nagy = path.join(dir, "nagy.xlsx");
  const args = ["--headless=new"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const b = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args });
  const mertek = oldalak.map(() => ({ betoltes: [], osztaly: [], nagy: [], nagySor: "" }));
  for (let k = 0; k < korok; k++) {
    for (let j = 0; j < oldalak.length; j++) {
      const i = (j + k) % oldalak.length;
      await Kor(b, oldalak[i], k < nagyKorok ? nagy : null, mertek[i]);
    }
  }
  await b.close();
  const mb = (fs.statSync(nagy).size / 1e6).toFixed(1);
  fs.rmSync(dir, { recursive: true, force: true });
  const elso = mertek[0];
  const arany = (i, mi) => (i === 0 ? "" : `, ${(median(mertek[i][mi]) / median(elso[mi])).toFixed(2)} x the first`);
  oldalak.forEach((oldal, i) => {
    const m = mertek[i];
    const meret = fs.statSync(oldal).size;
    console.log(`${oldal}`);
    console.log(`  korido.html: ${meret} bytes${i === 0 ? "" : `, ${(meret / fs.statSync(oldalak[0]).size).toFixed(2)} x the first`}`);
    console.log(`  load to ready: median ${median(m.betoltes)} ms (${m.betoltes.join(" ")})${arany(i, "betoltes")}`);
    console.log(`  class workbook 30 x 8, 4 sheets, drop to shown: median ${median(m.osztaly)} ms (${m.osztaly.join(" ")})${arany(i, "osztaly")}`);
    console.log(`  ${mb} MB workbook of 1.7 GB of text, drop to told: median ${median(m.nagy)} ms (${m.nagy.join(" ")})${arany(i, "nagy")}`);
    console.log(`    ${m.nagySor || "not refused for its memory"}`);
  });
})().catch((e) => {
  console.log(`FAIL: ${e.stack || e}`);
  process.exit(1);
});
