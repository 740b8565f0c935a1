// korido.html against the native programs: each case's files dropped
// through the page's file input in a headless chromium with the network
// cut; what the page shows, the files it saves and the wall page it prints
// are compared with what korido-javito and korido-rangsor give natively.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { spawnSync } = require("child_process");
const puppeteer = require("puppeteer-core");

const [natives, oldal, forras] = process.argv.slice(2);
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";

// Each case: its name and its files, as a teacher drops them together.
const esetek = [
  ["workbook", ["examples/futamok.xlsx"]],
  ["workbook, in a browser without CompressionStream", ["examples/futamok.xlsx"]],
  ["OpenDocument, dropped", ["tests/munkafuzetek/futamok.ods"]],
  ["exports", ["tests/munkafuzetek/futamok-1.csv", "tests/munkafuzetek/futamok-2.csv", "tests/munkafuzetek/futamok-3.csv"]],
  ["refused cells", ["tests/munkafuzetek/hibak.xlsx"]],
  ["hidden sheets", ["tests/munkafuzetek/rejtett-lo.xlsx"]],
  ["korido tables", ["examples/verseny.txt", "examples/hibas.txt", "examples/lassu.txt"]],
  ["damaged workbooks", ["csonka.xlsx", "serult.xlsx"]],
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

// A zip of the entries [name, bytes or deflated stream with its sizes].
function Zip(bejegyzesek) {
  const reszek = [];
  const konyvtar = [];
  let hely = 0;
  for (const [nev, adat, meret, crc] of bejegyzesek) {
    const n = Buffer.from(nev);
    const fej = Buffer.alloc(30);
    fej.writeUInt32LE(0x04034b50, 0);
    fej.writeUInt16LE(20, 4);
    fej.writeUInt16LE(8, 8);
    fej.writeUInt32LE(crc, 14);
    fej.writeUInt32LE(adat.length, 18);
    fej.writeUInt32LE(meret, 22);
    fej.writeUInt16LE(n.length, 26);
    const k = Buffer.alloc(46);
    k.writeUInt32LE(0x02014b50, 0);
    k.writeUInt16LE(20, 4);
    k.writeUInt16LE(20, 6);
    fej.copy(k, 8, 6, 30);
    k.writeUInt32LE(hely, 42);
    konyvtar.push(k, n);
    reszek.push(fej, n, adat);
    hely += 30 + n.length + adat.length;
  }
  const kd = Buffer.concat(konyvtar);
  const vege = Buffer.alloc(22);
  vege.writeUInt32LE(0x06054b50, 0);
  vege.writeUInt16LE(bejegyzesek.length, 8);
  vege.writeUInt16LE(bejegyzesek.length, 10);
  vege.writeUInt32LE(kd.length, 12);
  vege.writeUInt32LE(hely, 16);
  return Buffer.concat([...reszek, kd, vege]);
}

// A workbook of over 10 MB whose shared strings inflate to 1.7 GB: more than
// the page's 1 GiB heap holds, told as the programs tell it. The entry's
// CRC is not reckoned: the text outgrows the heap long before its end.
function Nagy(hova) {
  const alap = Bejegyzesek(fs.readFileSync(path.join(forras, "tests/munkafuzetek/futamok-xlsxwriter.xlsx")));
  const d = zlib.createDeflateRaw({ level: 1 });
  const ki = [];
  d.on("data", (b) => ki.push(b));
  const blokk = Buffer.from("<si><t>" + "Kovács Anna ".repeat(80000) + "</t></si>");
  let meret = 0;
  const eleje = Buffer.from('<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">');
  d.write(eleje);
  meret += eleje.length;
  while (meret < 1700 << 20) {
    d.write(blokk);
    meret += blokk.length;
  }
  d.end("</sst>");
  meret += 6;
  return new Promise((kesz) =>
    d.on("end", () => {
      const bejegyzesek = alap.map(([n, b]) =>
        n === "xl/sharedStrings.xml" ? [n, Buffer.concat(ki), meret, 0] : [n, zlib.deflateRawSync(b), b.length, Crc(b)],
      );
      fs.writeFileSync(path.join(hova, "nagy.xlsx"), Zip(bejegyzesek));
      kesz();
    }),
  );
}

function Crc(b) {
  let c = ~0;
  for (const x of b) {
    c ^= x;
    for (let k = 0; k < 8; k++) c = c & 1 ? (c >>> 1) ^ 0xedb88320 : c >>> 1;
  }
  return ~c >>> 0;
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

// The heats the page ranks, from the mender's output as the page reads it.
function Futamok(sorok) {
  const f = [];
  for (const s of sorok) {
    let t = /^Mentve: (.*-javitott\.txt) \(/.exec(s);
    if (t) f.push(t[1]);
    t = /^(.*): jo: .* nincs mit javitani/.exec(s);
    if (t) f.push(t[1]);
  }
  return f;
}

// A zip's entries, name and inflated bytes, in order.
function Bejegyzesek(b) {
  const ki = [];
  let i = 0;
  while (b.readUInt32LE(i) === 0x04034b50) {
    const modszer = b.readUInt16LE(i + 8);
    let meret = b.readUInt32LE(i + 18);
    const nevHossz = b.readUInt16LE(i + 26);
    const extra = b.readUInt16LE(i + 28);
    const nev = b.subarray(i + 30, i + 30 + nevHossz).toString();
    const adat = i + 30 + nevHossz + extra;
    const jelzok = b.readUInt16LE(i + 6);
    if ((jelzok & 8) !== 0) {
      // Sizes after the data: the directory has them.
      const k = b.lastIndexOf(Buffer.concat([Buffer.from("PK\x01\x02", "latin1")]), b.length);
      let j = b.indexOf(Buffer.from("PK\x01\x02", "latin1"));
      while (j >= 0 && j <= k) {
        const n = b.subarray(j + 46, j + 46 + b.readUInt16LE(j + 28)).toString();
        if (n === nev) meret = b.readUInt32LE(j + 20);
        j = b.indexOf(Buffer.from("PK\x01\x02", "latin1"), j + 4);
      }
    }
    const nyers = b.subarray(adat, adat + meret);
    ki.push([nev, modszer === 8 ? zlib.inflateRawSync(nyers) : Buffer.from(nyers), modszer]);
    i = adat + meret;
    if ((jelzok & 8) !== 0) i += b.readUInt32LE(i) === 0x08074b50 ? 16 : 12;
  }
  return ki;
}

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
    if (/^(file|blob|data|about):/.test(u)) {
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
  for (const [nev, fajlok] of esetek) {
    eset++;
    const nat = path.join(gyoker, `${eset}-native`);
    const be = path.join(gyoker, `${eset}-be`);
    const le = path.join(gyoker, `${eset}-le`);
    const nevek = Masol(fajlok, nat);
    Masol(fajlok, be);
    fs.mkdirSync(le);
    const javitas = Fut(nat, "korido-javito", nevek);
    const futamok = Futamok(javitas.sorok);
    let rangsor = { sorok: [] };
    let csv = { sorok: [] };
    if (futamok.length > 0) {
      const tobb = futamok.length > 1 ? ["--osszesen"] : [];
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
    // Every file the page offers, saved as a teacher saves it.
    const letolthetok = await lap.$$eval("a.letolt", (a) => a.map((x) => x.download));
    const vart = futamok.length === 0 ? [] : ["rangsor.html", "rangsor.xlsx", "rangsor.csv"];
    for (const f of futamok) {
      if (nevek.includes(f)) continue;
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
    // The frame the print button prints holds the wall page.
    if (letolthetok.includes("rangsor.html")) {
      const keret = await Var(() => lap.frames().some((f) => f.url().startsWith("blob:")), 5);
      const szoveg = keret ? await lap.frames().find((f) => f.url().startsWith("blob:")).evaluate(() => document.body.innerText) : "";
      const elso = rangsor.sorok.find((s) => / 1\. +\d+\. versenyzo /.test(s));
      const nevKi = elso && /versenyzo (.*?) +\d+ /.exec(elso);
      if (!keret || (nevKi && !szoveg.includes(nevKi[1]))) Hiba(nev, "the frame to print does not show the wall page");
    }
    // The wall page as it prints, from the page's and from the native file.
    if (letolthetok.includes("rangsor.html") && fs.existsSync(path.join(le, "rangsor.html"))) {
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
    await Nagy(be);
    await lap.evaluate(() => { document.getElementById("fajlok").value = ""; });
    const kezdet = Date.now();
    await (await lap.$("#fajlok")).uploadFile(path.join(be, "nagy.xlsx"));
    await lap.waitForFunction(() => /^(Kész:|Nincs)/.test(document.getElementById("allapot").textContent), { timeout: 60000 });
    const sorok = await lap.$eval("#javitas", (e) => e.textContent);
    const mb = (fs.statSync(path.join(be, "nagy.xlsx")).size / 1e6).toFixed(1);
    console.log(`a ${mb} MB workbook of 1.7 GB of text: ${Date.now() - kezdet} ms: ${sorok.trim().split("\n").pop()}`);
    if (mb < 10) Hiba("memory", `the large workbook is ${mb} MB, not 10`);
    if (!/^nagy\.xlsx: hiba: nem fer a memoriaba: a munkafuzet szovegei \(\d+ MiB\) legalabb \d+ MiB memoriat kivannak, \d+ MiB szabad; nem irtam fajlt$/m.test(sorok)) {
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
