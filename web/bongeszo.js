// The browser's door of src/bongeszo.h: a zip entry's deflated bytes
// inflated by DecompressionStream("deflate-raw") a block at a time as the
// reader asks, the C++ waiting through Asyncify.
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
});
