// The browser's doors of src/bongeszo.h: a zip entry's deflated bytes
// inflated by DecompressionStream("deflate-raw") a block at a time as the
// reader asks, and a workbook entry's bytes deflated by
// CompressionStream("deflate-raw") as the writer gives them, the C++
// waiting through Asyncify.
mergeInto(LibraryManager.library, {
  $koridoKibontasok: { kovetkezo: 1 },
  korido_kibont_nyit__deps: ["$koridoKibontasok"],
  korido_kibont_nyit: function (be, n) {
    const adat = HEAPU8.slice(be, be + n);
    const id = koridoKibontasok.kovetkezo++;
    koridoKibontasok[id] = {
      olvaso: new Blob([adat]).stream().pipeThrough(new DecompressionStream("deflate-raw")).getReader(),
      maradek: null,
    };
    return id;
  },
  korido_kibont_olvas__deps: ["$koridoKibontasok"],
  korido_kibont_olvas: function (id, hova, n) {
    return Asyncify.handleAsync(async () => {
      const k = koridoKibontasok[id];
      while (k.maradek === null || k.maradek.length === 0) {
        let r;
        try {
          r = await k.olvaso.read();
        } catch (e) {
          return -1;
        }
        if (r.done) return 0;
        k.maradek = r.value;
      }
      const db = Math.min(n, k.maradek.length);
      HEAPU8.set(k.maradek.subarray(0, db), hova);
      k.maradek = k.maradek.subarray(db);
      return db;
    });
  },
  korido_kibont_zar__deps: ["$koridoKibontasok"],
  korido_kibont_zar: function (id) {
    koridoKibontasok[id].olvaso.cancel().catch(() => {});
    delete koridoKibontasok[id];
  },

  // Each stream's made bytes wait in a list until the writer takes them:
  // a reader drains the stream all the while, so that a write is done
  // once the deflate has taken it, and no more than a block's output waits.
  $koridoTomoritesek: {
    kovetkezo: 1,
    var: function (k) {
      return k.hiba ? -1 : k.ki.reduce((s, b) => s + b.length, 0);
    },
  },
  korido_tomorit_nyit__deps: ["$koridoTomoritesek"],
  korido_tomorit_nyit: function () {
    let cs;
    try {
      cs = new CompressionStream("deflate-raw");
    } catch (e) {
      return 0;
    }
    const id = koridoTomoritesek.kovetkezo++;
    const k = { iro: cs.writable.getWriter(), ki: [], hiba: false };
    const olvaso = cs.readable.getReader();
    k.olvas = (async () => {
      for (;;) {
        const r = await olvaso.read();
        if (r.done) return;
        k.ki.push(r.value);
      }
    })().catch(() => {
      k.hiba = true;
    });
    koridoTomoritesek[id] = k;
    return id;
  },
  korido_tomorit_ir__deps: ["$koridoTomoritesek"],
  korido_tomorit_ir: function (id, be, n) {
    const adat = HEAPU8.slice(be, be + n);
    return Asyncify.handleAsync(async () => {
      const k = koridoTomoritesek[id];
      try {
        await k.iro.write(adat);
      } catch (e) {
        k.hiba = true;
      }
      return koridoTomoritesek.var(k);
    });
  },
  korido_tomorit_vege__deps: ["$koridoTomoritesek"],
  korido_tomorit_vege: function (id) {
    return Asyncify.handleAsync(async () => {
      const k = koridoTomoritesek[id];
      try {
        await k.iro.close();
        await k.olvas;
      } catch (e) {
        k.hiba = true;
      }
      k.zarva = true;
      return koridoTomoritesek.var(k);
    });
  },
  korido_tomorit_vesz__deps: ["$koridoTomoritesek"],
  korido_tomorit_vesz: function (id, hova, n) {
    const k = koridoTomoritesek[id];
    let db = 0;
    while (db < n && k.ki.length > 0) {
      const b = k.ki[0];
      const m = Math.min(n - db, b.length);
      HEAPU8.set(b.subarray(0, m), hova + db);
      db += m;
      if (m === b.length) k.ki.shift();
      else k.ki[0] = b.subarray(m);
    }
    return db;
  },
  korido_tomorit_zar__deps: ["$koridoTomoritesek"],
  korido_tomorit_zar: function (id) {
    const k = koridoTomoritesek[id];
    if (!k.zarva) k.iro.abort().catch(() => {});
    delete koridoTomoritesek[id];
  },
});
