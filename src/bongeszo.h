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

#include "zipiro.h"

namespace bongeszo {

// Inflates n deflated bytes at be into a block of the heap (web/bongeszo.js);
// at most legfeljebb + 1 bytes and a block are taken, so that a bomb's lie
// about its size costs no more than the size it declared. The block's
// address and length go to *hova and *hossz; 0 when done, -1 for data that
// does not inflate, -2 when the heap has no room.
extern "C" int korido_kibont(const unsigned char* be, double n, double legfeljebb, unsigned char** hova,
                             double* hossz);

// The inflated bytes of the n deflated ones at be, at most legfeljebb + 1
// of them, into ki: false where the data does not inflate, and a
// std::bad_alloc where the heap has no room, as a native allocation gives.
inline bool Kibont(const std::string& be, uint64_t legfeljebb, std::string& ki)
{
    unsigned char* p = nullptr;
    double hossz = 0;
    const int r = korido_kibont(reinterpret_cast<const unsigned char*>(be.data()),
                                static_cast<double>(be.size()), static_cast<double>(legfeljebb), &p, &hossz);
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
