// Workbooks built and taken apart byte by byte, for the browser test and
// the page's benchmark.
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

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
function Nagy(hova, forras) {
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

module.exports = { Bejegyzesek, Nagy };
