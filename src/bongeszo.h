// The browser's door for what zlib gives the native programs: a zip
// entry's deflated bytes inflated by the browser's own
// DecompressionStream("deflate-raw") a block at a time (web/bongeszo.js),
// waited for through Asyncify, so that the page carries no second inflate
// of its own. The CRC the reader checks is the writer's table-driven one,
// the same as zlib's crc32.
#ifndef KORIDO_BONGESZO_H
#define KORIDO_BONGESZO_H

#include <cstddef>
#include <string>

#include "zipiro.h"

extern "C" {
// A stream inflating the n deflated bytes at be, copied: its number.
int korido_kibont_nyit(const char* be, size_t n);
// Up to n inflated bytes into hova: how many, 0 at the stream's end, -1
// for data that does not inflate.
int korido_kibont_olvas(int id, char* hova, size_t n);
void korido_kibont_zar(int id);
}

namespace bongeszo {

// One entry's inflation, closed with it.
class Kibontas {
public:
    Kibontas() = default;
    Kibontas(const Kibontas&) = delete;
    Kibontas& operator=(const Kibontas&) = delete;
    ~Kibontas() { Zar(); }

    void Nyit(const std::string& be)
    {
        Zar();
        id_ = korido_kibont_nyit(be.data(), be.size());
    }

    // As inflate gives: the bytes, 0 at the end, -1 for damaged data.
    int Olvas(char* hova, size_t n) { return korido_kibont_olvas(id_, hova, n); }

private:
    void Zar()
    {
        if (id_ != 0) {
            korido_kibont_zar(id_);
            id_ = 0;
        }
    }

    int id_ = 0;
};

} // namespace bongeszo

#endif
