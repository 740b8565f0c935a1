// The browser's door of src/bongeszo.h: an entry's deflated bytes inflated
// by DecompressionStream("deflate-raw"), the C++ waiting through Asyncify.
mergeInto(LibraryManager.library, {
  korido_kibont: function (be, n, legfeljebb, hova, hossz) {
    return Asyncify.handleAsync(async () => {
      const adat = HEAPU8.slice(be, be + n);
      const olvaso = new Blob([adat]).stream().pipeThrough(new DecompressionStream("deflate-raw")).getReader();
      const darabok = [];
      let db = 0;
      try {
        for (;;) {
          const r = await olvaso.read();
          if (r.done) break;
          darabok.push(r.value);
          db += r.value.length;
          // A bomb's lie about its size costs a block past what it said.
          if (db > legfeljebb) {
            olvaso.cancel();
            break;
          }
        }
      } catch (e) {
        return -1;
      }
      const p = _malloc(Math.max(db, 1));
      if (p === 0) return -2;
      let i = p;
      for (const d of darabok) {
        HEAPU8.set(d, i);
        i += d.length;
      }
      HEAPU32[hova >> 2] = p;
      HEAPF64[hossz >> 3] = db;
      return 0;
    });
  },
  korido_kibont__deps: ["malloc"],
});
