// korido.html's size, load time and answer time in a headless chromium:
// node bench/web.js WEB_BUILD/korido.html (puppeteer-core from tests/web,
// python3-openpyxl for the class workbook). Medians of 5 runs.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const puppeteer = require(path.join(__dirname, "../tests/web/node_modules/puppeteer-core"));

const oldal = path.resolve(process.argv[2] || "build-web/korido.html");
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

(async () => {
  const args = ["--headless=new"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const b = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args });
  const betoltes = [];
  const valasz = [];
  for (let i = 0; i < 5; i++) {
    const lap = await b.newPage();
    await lap.setOfflineMode(true);
    const t0 = Date.now();
    await lap.goto("file://" + oldal);
    await lap.waitForFunction(() => document.getElementById("allapot").textContent === "Kész a munkára.");
    betoltes.push(Date.now() - t0);
    await (await lap.$("#fajlok")).uploadFile(osztaly);
    await lap.waitForFunction(() => /^(Kész:|Nincs)/.test(document.getElementById("allapot").textContent));
    const a = await lap.$eval("#allapot", (e) => e.textContent);
    const ms = /, (\d+) ms\.$/.exec(a);
    if (!ms) throw new Error(`the class workbook: ${a}`);
    valasz.push(Number(ms[1]));
    await lap.close();
  }
  await b.close();
  fs.rmSync(dir, { recursive: true, force: true });
  console.log(`korido.html: ${fs.statSync(oldal).size} bytes`);
  console.log(`load to ready: median ${median(betoltes)} ms (${betoltes.join(" ")})`);
  console.log(`class workbook 30 x 8, 4 sheets, drop to shown: median ${median(valasz)} ms (${valasz.join(" ")})`);
})().catch((e) => {
  console.log(`FAIL: ${e.stack || e}`);
  process.exit(1);
});
