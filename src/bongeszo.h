// The browser's door for what zlib gives the native programs: a zip
// entry's deflated bytes inflated by the browser's own
// DecompressionStream("deflate-raw"), waited for through Asyncify, so that
// the page carries no second inflate of its own. The CRC the reader checks
// is the writer's table-driven one, the same as zlib's crc32.
#ifndef KORIDO_BONGESZO_H
#define KORIDO_BONGESZO_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include <emscripten.h>

#include "zipiro.h"

namespace bongeszo {

// clang-format off
// Inflates n deflated bytes at be into a buffer of the heap; at most
// legfeljebb + 1 bytes are taken, so that a bomb's lie about its size costs
// no more than the size it declared. Its address and length go to *hova and
// *hossz; 0 when done, -1 for data that does not inflate, -2 when the heap
// has no room.
EM_ASYNC_JS(int, KibontJs, (const unsigned char* be, double n, double legfeljebb, unsigned char** hova,
                            double* hossz), {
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
// clang-format on

// The inflated bytes of the n deflated ones at be, at most legfeljebb + 1
// of them, into ki: false where the data does not inflate, and a
// std::bad_alloc where the heap has no room, as a native allocation gives.
inline bool Kibont(const std::string& be, uint64_t legfeljebb, std::string& ki)
{
    unsigned char* p = nullptr;
    double hossz = 0;
    const int r = KibontJs(reinterpret_cast<const unsigned char*>(be.data()), static_cast<double>(be.size()),
                           static_cast<double>(legfeljebb), &p, &hossz);
    if (r == -2) {
        throw std::bad_alloc();
    }
    if (r != 0) {
        return false;
    }
    try {
        ki.assign(reinterpret_cast<const char*>(p), static_cast<size_t>(hossz));
    } catch (...) {
        std::free(p);
        throw;
    }
    std::free(p);
    return true;
}

} // namespace bongeszo

#endif
