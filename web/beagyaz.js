// Puts the module into the page: node web/beagyaz.js PAGE SCRIPT WASM OUT.
// The script takes the page's marker /*KORIDO_MODUL*/; the WebAssembly,
// deflated and in base64, its marker KORIDO_WASM, which the page inflates
// by the browser's DecompressionStream as it inflates a workbook's entries:
// a third of the bytes emscripten's own single file embeds.
"use strict";
const fs = require("fs");
const zlib = require("zlib");

const [oldalNev, szkriptNev, wasmNev, kiNev] = process.argv.slice(2);
if (!kiNev) {
  console.error("usage: node web/beagyaz.js PAGE SCRIPT WASM OUT");
  process.exit(2);
}
const szkript = fs.readFileSync(szkriptNev, "utf8");
if (szkript.includes("</script")) {
  console.error(`${szkriptNev} holds </script, which would end the page's script`);
  process.exit(1);
}
const oldal = fs.readFileSync(oldalNev, "utf8");
for (const jel of ["/*KORIDO_MODUL*/", "KORIDO_WASM"]) {
  if (oldal.split(jel).length !== 2) {
    console.error(`${oldalNev} does not hold ${jel} once`);
    process.exit(1);
  }
}
const wasm = zlib.deflateRawSync(fs.readFileSync(wasmNev), { level: 9 }).toString("base64");
fs.writeFileSync(kiNev, oldal.replace("/*KORIDO_MODUL*/", () => szkript).replace("KORIDO_WASM", () => wasm));
