// The browser's doors for what zlib gives the native programs, so that the
// page carries no inflate or deflate of its own (web/bongeszo.js), each
// waited for through Asyncify where the browser answers later:
// - a zip entry's deflated bytes inflated by DecompressionStream
//   ("deflate-raw") a block at a time as the reader asks;
// - a workbook entry's bytes deflated by CompressionStream("deflate-raw"),
//   zlib's deflate at its default level in the browsers that build it on
//   zlib, the made bytes taken as they come. A browser without it has no
//   stream: the writer stores the entry, as a build without zlib does.
// The CRCs are the writer's table-driven one (src/zipiro.h), the same as
// zlib's crc32.
#ifndef KORIDO_BONGESZO_H
#define KORIDO_BONGESZO_H

#include <cstddef>
#include <string>

extern "C" {
// A stream inflating the n deflated bytes at be, copied: its number.
int korido_kibont_nyit(const char* be, size_t n);
// Up to n inflated bytes into hova: how many, 0 at the stream's end, -1
// for data that does not inflate.
int korido_kibont_olvas(int id, char* hova, size_t n);
void korido_kibont_zar(int id);

// A deflating stream: its number, 0 where the browser has none.
int korido_tomorit_nyit(void);
// The n bytes at be into the stream (copied), or its end (korido_tomorit_vege):
// how many deflated bytes wait to be taken, -1 where the stream failed.
int korido_tomorit_ir(int id, const char* be, size_t n);
int korido_tomorit_vege(int id);
// Up to n of the waiting deflated bytes into hova: how many, 0 for none.
int korido_tomorit_vesz(int id, char* hova, size_t n);
void korido_tomorit_zar(int id);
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

// One entry's deflation, closed with it or at the next.
class Tomorites {
public:
    Tomorites() = default;
    Tomorites(const Tomorites&) = delete;
    Tomorites& operator=(const Tomorites&) = delete;
    ~Tomorites() { Zar(); }

    // False where the browser cannot deflate: the entry is stored.
    bool Nyit()
    {
        Zar();
        id_ = korido_tomorit_nyit();
        return id_ != 0;
    }

    bool nyitva() const { return id_ != 0; }

    // The bytes in (Ir), or the stream's end (Vege): how many deflated
    // bytes wait to be taken (Vesz), -1 for a failed stream.
    int Ir(const char* p, size_t n) { return korido_tomorit_ir(id_, p, n); }
    int Vege() { return korido_tomorit_vege(id_); }
    int Vesz(char* hova, size_t n) { return korido_tomorit_vesz(id_, hova, n); }

    void Zar()
    {
        if (id_ != 0) {
            korido_tomorit_zar(id_);
            id_ = 0;
        }
    }

private:
    int id_ = 0;
};

} // namespace bongeszo

#endif
