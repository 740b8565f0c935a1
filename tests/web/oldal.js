// korido.html against the native programs: each case's files dropped
// through the page's file input in a headless chromium with the network
// cut; what the page shows, the files it saves and the wall page it prints
// are compared with what korido-javito and korido-rangsor give natively.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawnSync } = require("child_process");
const puppeteer = require("puppeteer-core");
const { Bejegyzesek, Nagy } = require("./munkafuzet.js");

const [natives, oldal, forras] = process.argv.slice(2);
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";

// Each case: its name and its files, as a teacher drops them together;
// for a workbook, the headings its term must show: the wall page's (none
// where a refused sheet leaves no term) and the shown lines' heats.
const lapok = ["1. futam", "2. futam", "3. futam"];
const esetek = [
  ["workbook", ["examples/futamok.xlsx"], { fal: ["Összesen", ...lapok], sorok: lapok.map((l) => "futamok.xlsx:" + l) }],
  ["workbook, in a browser without CompressionStream", ["examples/futamok.xlsx"], { fal: ["Összesen", ...lapok], sorok: lapok.map((l) => "futamok.xlsx:" + l) }],
  ["OpenDocument, dropped", ["tests/munkafuzetek/futamok.ods"], { fal: ["Összesen", ...lapok], sorok: lapok.map((l) => "futamok.ods:" + l) }],
  ["exports", ["tests/munkafuzetek/futamok-1.csv", "tests/munkafuzetek/futamok-2.csv", "tests/munkafuzetek/futamok-3.csv"]],
  ["refused cells", ["tests/munkafuzetek/hibak.xlsx"], { fal: [], sorok: [] }],
  ["hidden sheets", ["tests/munkafuzetek/rejtett-lo.xlsx"], { fal: ["Összesen", "Futam"], sorok: ["rejtett-lo.xlsx:Futam"] }],
  [
    "workbooks beside an export and a table",
    ["examples/futamok.xlsx", "tests/munkafuzetek/futamok-2.csv", "tests/munkafuzetek/rejtett-lo.xlsx", "examples/verseny.txt"],
    {
      fal: ["Összesen", ...lapok, "futamok-2", "Futam", "verseny"],
      sorok: [...lapok.map((l) => "futamok.xlsx:" + l), "futamok-2-javitott.txt", "rejtett-lo.xlsx:Futam", "verseny.txt"],
    },
  ],
  ["korido tables", ["examples/verseny.txt", "examples/hibas.txt", "examples/lassu.txt"]],
  ["damaged workbooks", ["csonka.xlsx", "serult.xlsx"], { fal: [], sorok: [] }],
  ["a large heat", ["nagyfutam.txt"]],
];

const gyoker = fs.mkdtempSync(path.join(os.tmpdir(), "korido-web-"));
let hibak = 0;
let kezdodott_ = false; // the last download began
let kesz_ = false; // and completed
function Hiba(eset, mi) {
  console.log(`FAIL ${eset}: ${mi}`);
  hibak++;
}

// The damaged workbooks: one cut short, one with a deflated entry's bytes
// changed in its middle, which the browser's inflate must refuse as zlib does.
function Serultek(hova) {
  const jo = fs.readFileSync(path.join(forras, "examples/futamok.xlsx"));
  fs.writeFileSync(path.join(hova, "csonka.xlsx"), jo.subarray(0, Math.floor(jo.length * 0.6)));
  const s = Buffer.from(jo);
  // The first sheet's deflated data, after its local header.
  const fej = s.indexOf("xl/worksheets/sheet1.xml") - 30;
  const nevHossz = s.readUInt16LE(fej + 26);
  const extra = s.readUInt16LE(fej + 28);
  // Its size from the directory: the local header may leave it 0.
  const konyvtar = s.lastIndexOf("xl/worksheets/sheet1.xml") - 46;
  const meret = konyvtar > fej ? s.readUInt32LE(konyvtar + 20) : 0;
  const kezdet = fej + 30 + nevHossz + extra;
  if (fej < 0 || s.readUInt32LE(fej) !== 0x04034b50 || s.readUInt16LE(fej + 8) !== 8 || meret < 64) {
    throw new Error("examples/futamok.xlsx: no deflated first sheet with its size in its header");
  }
  for (let i = kezdet + Math.floor(meret / 3); i < kezdet + Math.floor(meret / 3) + 8; i++) s[i] ^= 0x5a;
  fs.writeFileSync(path.join(hova, "serult.xlsx"), s);
}

// A heat of 5000 racers: its workbook's sheet goes to the deflate in many
// blocks, each taken by the browser's stream in its turn.
function NagyFutam(hova) {
  let x = 1;
  const sorok = ["5000 12"];
  for (let i = 0; i < 5000; i++) {
    const k = [];
    for (let j = 0; j < 12; j++) {
      x = (x * 1103515245 + 12345) % 2147483648;
      k.push(70 + (x % 41));
    }
    sorok.push(k.join(" "));
  }
  fs.writeFileSync(path.join(hova, "nagyfutam.txt"), sorok.join("\n") + "\n");
}

function Masol(fajlok, hova) {
  fs.mkdirSync(hova, { recursive: true });
  Serultek(hova);
  NagyFutam(hova);
  return fajlok.map((f) => {
    const cel = path.join(hova, path.basename(f));
    if (!fs.existsSync(cel)) fs.copyFileSync(path.join(forras, f), cel);
    return path.basename(f);
  });
}

function Fut(hol, program, szavak) {
  const r = spawnSync(path.join(natives, program), szavak, { cwd: hol, encoding: "utf8" });
  return { ki: r.stdout, hiba: r.stderr, sorok: (r.stdout + r.stderr).split("\n").filter((s) => s !== "") };
}

// The tables the mender saved, from its output as the page reads it.
function Mentett(sorok) {
  return sorok.map((s) => /^Mentve: (.*-javitott\.txt) \(/.exec(s)).filter((t) => t).map((t) => t[1]);
}

// A workbook as the ranking tells one: a zip, whatever its name.
const Fuzet = (hol, nev) => fs.readFileSync(path.join(hol, nev)).subarray(0, 4).equals(Buffer.from("PK\x03\x04", "latin1"));

// The heats as the native command takes them, in the order given: a
// workbook (a zip) itself, its sheets read by the ranking; an export or a
// table as the mender saved it, or as it is where it needed no mending.
function Futamok(hol, nevek, sorok) {
  const mentett = Mentett(sorok);
  const f = [];
  for (const nev of nevek) {
    const pont = nev.lastIndexOf(".");
    const javitott = (pont > 0 ? nev.slice(0, pont) : nev) + "-javitott.txt";
    if (Fuzet(hol, nev)) f.push(nev);
    else if (mentett.includes(javitott)) f.push(javitott);
    else if (sorok.some((s) => s.startsWith(nev + ": jo: ") && / nincs mit javitani/.test(s))) f.push(nev);
  }
  return f;
}

// A heat's heading line as the ranking shows it, its place before its counts.
const fejlec = (s) => !/^osszesen: /.test(s) && /^\S.*: \d+ versenyzo, \d+ korido/.test(s);

// Every file byte for byte, the workbook too: the browser's deflate is
// the zlib the native build links (Debian's chromium is built on it). A
// workbook that differs says whether its sheets do, or only their deflate.
// A browser without a deflate (tarolva) stores every entry: the same
// sheets, each entry stored.
function Egyezik(eset, nev, web, nat, tarolva) {
  if (tarolva && nev.endsWith(".xlsx")) {
    const w = Bejegyzesek(web);
    const n = Bejegyzesek(nat);
    if (w.length !== n.length || w.some(([wn, wb, wm], i) => wn !== n[i][0] || !wb.equals(n[i][1]) || wm !== 0)) {
      Hiba(eset, `${nev}: not the native workbook's entries, each stored`);
    }
    return;
  }
  if (web.equals(nat)) return;
  let miert = "";
  if (nev.endsWith(".xlsx")) {
    const w = Bejegyzesek(web);
    const n = Bejegyzesek(nat);
    const mas = w.length !== n.length || w.some(([wn, wb], i) => wn !== n[i][0] || !wb.equals(n[i][1]));
    miert = mas ? ", and its entries differ" : ", its entries the same: the browser deflates otherwise than zlib";
  }
  Hiba(eset, `${nev}: ${web.length} bytes from the page, ${nat.length} natively, not the same${miert}`);
}

function Szoveg(pdf) {
  const r = spawnSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" });
  return r.status === 0 ? r.stdout : null;
}

async function Var(feltetel, mp) {
  const vege = Date.now() + mp * 1000;
  while (!feltetel()) {
    if (Date.now() > vege) return false;
    await new Promise((r) => setTimeout(r, 20));
  }
  return true;
}

(async () => {
  const args = ["--headless=new", "--disable-gpu", "--no-first-run", "--no-default-browser-check"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const bongeszo = await puppeteer.launch({ executablePath: chromium, headless: true, args });
  const lap = await bongeszo.newPage();
  const kerelmek = [];
  await lap.setRequestInterception(true);
  lap.on("request", (r) => {
    const u = r.url();
    // The page's own file and what it makes itself, nothing beside it:
    // its WebAssembly is in it.
    if (/^(blob|data|about):/.test(u) || u === "file://" + path.resolve(oldal)) {
      r.continue();
    } else {
      kerelmek.push(u);
      r.abort();
    }
  });
  await lap.setOfflineMode(true);
  const hibakLapon = [];
  lap.on("pageerror", (e) => hibakLapon.push(e.message));
  const cdp = await lap.target().createCDPSession();
  cdp.on("Browser.downloadWillBegin", () => {
    kezdodott_ = true;
  });
  cdp.on("Browser.downloadProgress", (e) => {
    if (e.state === "completed") kesz_ = true;
  });
  // One file a teacher carries on a stick, or mails.
  const meret = fs.statSync(oldal).size;
  if (meret >= 2e6) Hiba("size", `korido.html is ${meret} bytes, not under 2 MB`);
  const betoltes = Date.now();
  await lap.goto("file://" + path.resolve(oldal));
  await lap.waitForFunction(() => document.getElementById("allapot").textContent === "Kész a munkára.");
  console.log(`page loaded in ${Date.now() - betoltes} ms`);
  let eset = 0;
  for (const [nev, fajlok, fejlecek] of esetek) {
    eset++;
    const nat = path.join(gyoker, `${eset}-native`);
    const be = path.join(gyoker, `${eset}-be`);
    const le = path.join(gyoker, `${eset}-le`);
    const nevek = Masol(fajlok, nat);
    Masol(fajlok, be);
    fs.mkdirSync(le);
    const javitas = Fut(nat, "korido-javito", nevek);
    const futamok = Futamok(nat, nevek, javitas.sorok);
    let rangsor = { sorok: [] };
    let csv = { sorok: [] };
    if (futamok.length > 0) {
      // A workbook is a term, as its one command ranks it.
      const tobb = futamok.length > 1 || futamok.some((f) => nevek.includes(f) && Fuzet(nat, f)) ? ["--osszesen"] : [];
      rangsor = Fut(nat, "korido-rangsor", [...tobb, "--html", "rangsor.html", "--xlsx", "rangsor.xlsx", ...futamok]);
      csv = Fut(nat, "korido-rangsor", [...tobb, "--csv", "-o", "rangsor.csv", ...futamok]);
    }
    const mutatott = rangsor.sorok.concat(csv.sorok.filter((s) => !/^Mentve: /.test(s) && !rangsor.sorok.includes(s)));

    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: le, eventsEnabled: true });
    // No status of the case before can pass for this one's.
    await lap.evaluate(() => { document.getElementById("allapot").textContent = ""; });
    const tarolva = /without CompressionStream/.test(nev);
    await lap.evaluate((nincs) => {
      if (nincs) {
        window.vanCS = window.CompressionStream;
        delete window.CompressionStream;
      } else if (window.vanCS) {
        window.CompressionStream = window.vanCS;
      }
    }, tarolva);
    if (/dropped/.test(nev)) {
      // Dragged onto the page as from a file manager.
      const fajl = nevek.map((n) => [n, fs.readFileSync(path.join(be, n)).toString("base64")]);
      await lap.evaluate((fajl) => {
        const dt = new DataTransfer();
        for (const [n, b] of fajl) dt.items.add(new File([Uint8Array.from(atob(b), (c) => c.charCodeAt(0))], n));
        document.getElementById("ejto").dispatchEvent(new DragEvent("drop", { dataTransfer: dt, bubbles: true, cancelable: true }));
      }, fajl);
    } else {
      const bemenet = await lap.$("#fajlok");
      // The same file input twice: it must not keep the last drop's files.
      await lap.evaluate(() => { document.getElementById("fajlok").value = ""; });
      await bemenet.uploadFile(...nevek.map((n) => path.join(be, n)));
    }
    await lap.waitForFunction(() => /^(Kész:|Nincs)/.test(document.getElementById("allapot").textContent), { timeout: 30000 });
    const allapot = await lap.$eval("#allapot", (e) => e.textContent);
    const lapJavitas = (await lap.$eval("#javitas", (e) => e.textContent)).split("\n").filter((s) => s !== "");
    const lapRangsor = (await lap.$eval("#rangsor", (e) => e.textContent)).split("\n").filter((s) => s !== "");
    console.log(`${nev}: ${allapot}`);
    if (JSON.stringify(lapJavitas.slice().sort()) !== JSON.stringify(javitas.sorok.slice().sort())) {
      Hiba(nev, `the mender's lines differ:\n page:\n${lapJavitas.join("\n")}\n native:\n${javitas.sorok.join("\n")}`);
    }
    if (JSON.stringify(lapRangsor.slice().sort()) !== JSON.stringify(mutatott.slice().sort())) {
      Hiba(nev, `the ranking's lines differ:\n page:\n${lapRangsor.join("\n")}\n native:\n${mutatott.join("\n")}`);
    }
    // A workbook's heats shown under its sheets' names, in its order; a
    // refused sheet: no term.
    if (fejlecek) {
      const lathato = lapRangsor.filter(fejlec).map((s) => s.slice(0, s.search(/: \d+ versenyzo, /)));
      if (JSON.stringify(lathato) !== JSON.stringify(fejlecek.sorok)) {
        Hiba(nev, `the shown heats are ${JSON.stringify(lathato)}, expected ${JSON.stringify(fejlecek.sorok)}`);
      }
      if (fejlecek.fal.length === 0 && !/^Nincs/.test(allapot)) Hiba(nev, `no term expected, the page says ${allapot}`);
    }
    // Every file the page offers, saved as a teacher saves it.
    const letolthetok = await lap.$$eval("a.letolt", (a) => a.map((x) => x.download));
    const vart = ["rangsor.html", "rangsor.xlsx", "rangsor.csv"].filter((f) => fs.existsSync(path.join(nat, f)));
    for (const f of Mentett(javitas.sorok)) {
      vart.push(f);
      const n = f.replace(/-javitott\.txt$/, "-nevek.lst");
      if (fs.existsSync(path.join(nat, n))) vart.push(n);
    }
    if (JSON.stringify(letolthetok) !== JSON.stringify(vart)) {
      Hiba(nev, `the page offers ${letolthetok.join(" ")}, expected ${vart.join(" ")}`);
    }
    for (const f of letolthetok) {
      // One at a time, each to its end: a click chromium takes for a
      // repeated one is clicked again.
      const hol = path.join(le, f);
      let kesz = false;
      for (let proba = 0; proba < 3 && !kesz; proba++) {
        kesz_ = false;
        kezdodott_ = false;
        await lap.$eval(`a.letolt[download="${f}"]`, (a) => a.click());
        kesz = (await Var(() => kezdodott_, 1)) && (await Var(() => kesz_ && fs.existsSync(hol), 10));
      }
      if (!kesz) {
        Hiba(nev, `${f} was not saved`);
        continue;
      }
      Egyezik(nev, f, fs.readFileSync(hol), fs.readFileSync(path.join(nat, f)), tarolva);
    }
    // The frame the print button prints holds the wall page, its tables
    // headed by the sheets' names.
    if (fejlecek && fejlecek.fal.length === 0 && letolthetok.includes("rangsor.html")) Hiba(nev, "a term offered where a sheet was refused");
    if (letolthetok.includes("rangsor.html")) {
      const keret = await Var(() => lap.frames().some((f) => f.url().startsWith("blob:")), 5);
      const fali = keret ? lap.frames().find((f) => f.url().startsWith("blob:")) : null;
      const szoveg = fali ? await fali.evaluate(() => document.body.innerText) : "";
      if (fali && fejlecek) {
        const fal = await fali.evaluate(() => Array.from(document.querySelectorAll("h2"), (h) => h.textContent.split(": ")[0]));
        if (JSON.stringify(fal) !== JSON.stringify(fejlecek.fal)) {
          Hiba(nev, `the wall page's headings are ${JSON.stringify(fal)}, expected ${JSON.stringify(fejlecek.fal)}`);
        }
      }
      const elso = rangsor.sorok.find((s) => / 1\. +\d+\. versenyzo /.test(s));
      const nevKi = elso && /versenyzo (.*?) +\d+ /.exec(elso);
      if (!keret || (nevKi && !szoveg.includes(nevKi[1]))) Hiba(nev, "the frame to print does not show the wall page");
    }
    // The wall page as it prints, from the page's and from the native file.
    if (letolthetok.includes("rangsor.html") && fs.existsSync(path.join(le, "rangsor.html")) && fs.existsSync(path.join(nat, "rangsor.html"))) {
      const nyomtat = await bongeszo.newPage();
      await nyomtat.setOfflineMode(true);
      const pdf = {};
      for (const [k, hol] of [["web", le], ["native", nat]]) {
        await nyomtat.goto("file://" + path.join(hol, "rangsor.html"));
        pdf[k] = path.join(gyoker, `${eset}-${k}.pdf`);
        await nyomtat.pdf({ path: pdf[k], format: "A4", preferCSSPageSize: true });
      }
      await nyomtat.close();
      const w = Szoveg(pdf.web);
      if (w === null) {
        if (!fs.readFileSync(pdf.web).subarray(0, 5).equals(Buffer.from("%PDF-"))) Hiba(nev, "the printed page is no PDF");
      } else {
        if (w !== Szoveg(pdf.native)) Hiba(nev, "the printed wall page's text differs from the native page's");
        const elso = rangsor.sorok.find((s) => / 1\. +\d+\. versenyzo /.test(s));
        const nevKi = elso && /versenyzo (.*?) +\d+ /.exec(elso);
        if (nevKi && !w.includes(nevKi[1])) Hiba(nev, `the printed page lacks ${nevKi[1]}`);
      }
    }
  }
  // Too large for the page's heap: refused with its figure, the tab alive.
  {
    const be = path.join(gyoker, "nagy");
    fs.mkdirSync(be);
    await Nagy(be, forras);
    await lap.evaluate(() => { document.getElementById("fajlok").value = ""; });
    const kezdet = Date.now();
    await (await lap.$("#fajlok")).uploadFile(path.join(be, "nagy.xlsx"));
    await lap.waitForFunction(() => /^(Kész:|Nincs)/.test(document.getElementById("allapot").textContent), { timeout: 60000 });
    const sorok = await lap.$eval("#javitas", (e) => e.textContent);
    const rangsorSorok = await lap.$eval("#rangsor", (e) => e.textContent);
    const mb = (fs.statSync(path.join(be, "nagy.xlsx")).size / 1e6).toFixed(1);
    console.log(`a ${mb} MB workbook of 1.7 GB of text: ${Date.now() - kezdet} ms: ${sorok.trim().split("\n").pop()}; ${rangsorSorok.trim().split("\n").join("; ")}`);
    if (mb < 10) Hiba("memory", `the large workbook is ${mb} MB, not 10`);
    // The ranking reads it itself, and refuses it so too: no term.
    if (!/^nagy\.xlsx: hiba: nem fer a memoriaba: a munkafuzet szovegeihez kb\. \d+ MiB kell, \d+ MiB szabad; nem rangsorolom$/m.test(rangsorSorok)) {
      Hiba("memory", `the ranking did not refuse the workbook larger than the heap for its memory:\n${rangsorSorok}`);
    }
    if (!/^nagy\.xlsx: hiba: nem fer a memoriaba: a munkafuzet szovegeihez kb\. \d+ MiB kell, \d+ MiB szabad; nem irtam fajlt$/m.test(sorok)) {
      Hiba("memory", `the workbook larger than the heap was not refused for its memory:\n${sorok}`);
    }
    // The tab lives on: the next drop is the class's term again.
    await lap.evaluate(() => {
      document.getElementById("fajlok").value = "";
      document.getElementById("allapot").textContent = "";
    });
    await (await lap.$("#fajlok")).uploadFile(path.join(forras, "examples/futamok.xlsx"));
    await lap.waitForFunction(() => /^(Kész:|Nincs)/.test(document.getElementById("allapot").textContent), { timeout: 30000 });
    const utana = await lap.$eval("#allapot", (e) => e.textContent);
    if (!/^Kész: 3 futam/.test(utana)) Hiba("memory", `the drop after the large workbook: ${utana}`);
  }
  if (kerelmek.length > 0) Hiba("network", `the page asked for ${kerelmek.join(" ")}`);
  if (hibakLapon.length > 0) Hiba("page", `script errors: ${hibakLapon.join("; ")}`);
  await bongeszo.close();
  if (hibak === 0) {
    fs.rmSync(gyoker, { recursive: true, force: true });
    console.log(`OK: ${esetek.length} cases, the page's answers and files equal the native programs'`);
  } else {
    console.log(`${hibak} failures; the files are in ${gyoker}`);
  }
  process.exit(hibak === 0 ? 0 : 1);
})().catch((e) => {
  console.log(`FAIL: ${e.stack || e}`);
  process.exit(1);
});
