// A zip file written entry by entry, the container of a workbook: an
// entry's bytes deflated as they come, through zlib or in the browser by
// its own deflate (src/bongeszo.h), with the same parameters and so the
// same bytes where the browser's deflate is zlib's; stored, with a CRC of
// our own, where the build has no zlib or the browser no deflate. Its
// sizes and CRC go into its header when it ends, the directory after the
// last. The subset every reader takes: stored and deflated entries, no
// zip64, no encryption. The file must be one that can be sought back into
// (the safe save's).
#ifndef KORIDO_ZIPIRO_H
#define KORIDO_ZIPIRO_H

#if defined(__EMSCRIPTEN__)
#include "bongeszo.h"
#elif defined(KORIDO_ZLIB)
#define KORIDO_DEFLATE 1
#include <zlib.h>
#endif

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace zip {

// The CRC-32 zip asks for, a byte at a time from a table made once: the
// same as zlib's crc32.
inline uint32_t Crc(uint32_t crc, const unsigned char* p, size_t n)
{
    struct Tabla {
        uint32_t t[256] = {};
        Tabla()
        {
            for (uint32_t i = 0; i < 256; ++i) {
                uint32_t c = i;
                for (int k = 0; k < 8; ++k) {
                    c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1U) : c >> 1U;
                }
                t[i] = c;
            }
        }
    };
    static const Tabla kTabla;
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc = kTabla.t[(crc ^ p[i]) & 0xFFU] ^ (crc >> 8U);
    }
    return ~crc;
}

class Iro {
public:
    explicit Iro(std::FILE* f) : f_(f) { ki_.reserve(kBlokk); }
    Iro(const Iro&) = delete;
    Iro& operator=(const Iro&) = delete;
    ~Iro()
    {
#if defined(KORIDO_DEFLATE)
        if (nyitva_) {
            deflateEnd(&z_);
        }
#endif
    }

    // An entry of that name begins; deflated where the build can, stored
    // where tomorit is false (an entry read back as bytes at the file's
    // start).
    bool Kezd(const std::string& nev, bool tomorit = true)
    {
        if (!hiba_.empty()) {
            return false;
        }
        if (bejegyzesek_.size() >= 65535 - 1) {
            return Hiba("a munkafuzetnek tul sok resze lenne");
        }
        Bejegyzes b;
        b.nev = nev;
        b.hely = hely_;
#if defined(KORIDO_DEFLATE)
        b.modszer = tomorit ? 8 : 0;
#elif defined(__EMSCRIPTEN__)
        b.modszer = tomorit && bongeszo_.Nyit() ? 8 : 0;
#else
        b.modszer = 0;
        static_cast<void>(tomorit);
#endif
        bejegyzesek_.push_back(b);
        std::string h;
        Fej(h, 0x04034b50U, bejegyzesek_.back(), false);
        crc_ = 0;
        be_ = 0;
        tomoritett_ = 0;
#if defined(KORIDO_DEFLATE)
        if (b.modszer == 8) {
            std::memset(&z_, 0, sizeof z_);
            if (deflateInit2(&z_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
                Z_OK) {
                return Hiba("nem fer a memoriaba");
            }
            nyitva_ = true;
        }
#endif
        return Kiir(h.data(), h.size());
    }

    // The entry's next bytes.
    bool Ir(const char* p, size_t n)
    {
        if (!hiba_.empty()) {
            return false;
        }
        crc_ = Crc(crc_, reinterpret_cast<const unsigned char*>(p), n);
        be_ += n;
#if defined(KORIDO_DEFLATE)
        if (nyitva_) {
            return Tomorit(p, n, Z_NO_FLUSH);
        }
#elif defined(__EMSCRIPTEN__)
        if (bongeszo_.nyitva()) {
            return n == 0 || Atvesz(bongeszo_.Ir(p, n));
        }
#endif
        tomoritett_ += n;
        return Kiir(p, n);
    }
    bool Ir(const std::string& s)
    {
        return Ir(s.data(), s.size());
    }

    // The entry ends: its last bytes out, its sizes and CRC into its
    // header.
    bool Zar()
    {
#if defined(KORIDO_DEFLATE)
        if (nyitva_) {
            const bool jo = Tomorit(nullptr, 0, Z_FINISH);
            deflateEnd(&z_);
            nyitva_ = false;
            if (!jo) {
                return false;
            }
        }
#elif defined(__EMSCRIPTEN__)
        if (bongeszo_.nyitva()) {
            const bool jo = Atvesz(bongeszo_.Vege());
            bongeszo_.Zar();
            if (!jo) {
                return false;
            }
        }
#endif
        if (!hiba_.empty() || !Urit()) {
            return false;
        }
        if (be_ >= 0xFFFFFFFFU || tomoritett_ >= 0xFFFFFFFFU || hely_ >= 0xFFFFFFFFU) {
            return Hiba("a munkafuzet 4 GiB-nal nagyobb lenne");
        }
        Bejegyzes& b = bejegyzesek_.back();
        b.crc = crc_;
        b.meret = static_cast<uint32_t>(be_);
        b.tomoritett = static_cast<uint32_t>(tomoritett_);
        std::string h;
        Fej(h, 0x04034b50U, b, false);
        // The header's CRC and sizes, 14 bytes from its start.
        if (b.hely > static_cast<uint64_t>(LONG_MAX) ||
            std::fseek(f_, static_cast<long>(b.hely + 14), SEEK_SET) != 0 ||
            std::fwrite(h.data() + 14, 1, 12, f_) != 12 || std::fseek(f_, 0, SEEK_END) != 0) {
            return Hiba("irasi hiba");
        }
        return true;
    }

    // The directory, after the last entry; false where anything failed.
    bool Vege()
    {
        if (!hiba_.empty()) {
            return false;
        }
        const uint64_t kezdet = hely_;
        std::string k;
        for (const Bejegyzes& b : bejegyzesek_) {
            Fej(k, 0x02014b50U, b, true);
        }
        if (!Kiir(k.data(), k.size()) || !Urit()) {
            return false;
        }
        if (hely_ >= 0xFFFFFFFFU) {
            return Hiba("a munkafuzet 4 GiB-nal nagyobb lenne");
        }
        std::string e;
        Le(e, 0x06054b50U, 4);
        Le(e, 0, 4); // this disk, and the directory's
        Le(e, bejegyzesek_.size(), 2);
        Le(e, bejegyzesek_.size(), 2);
        Le(e, k.size(), 4);
        Le(e, kezdet, 4);
        Le(e, 0, 2); // no comment
        return Kiir(e.data(), e.size()) && Urit();
    }

    const std::string& hiba() const
    {
        return hiba_;
    }

private:
    static constexpr size_t kBlokk = size_t{1} << 16;

    struct Bejegyzes {
        std::string nev;
        uint16_t modszer = 0;
        uint32_t crc = 0;
        uint32_t tomoritett = 0;
        uint32_t meret = 0;
        uint64_t hely = 0;
    };

    static void Le(std::string& s, uint64_t v, int bajt)
    {
        for (int i = 0; i < bajt; ++i) {
            s += static_cast<char>((v >> (8U * static_cast<unsigned>(i))) & 0xFFU);
        }
    }

    // A local header (sig 0x04034b50) or the directory's record of the
    // entry; every time 1980-01-01 00:00, so that the same term gives the
    // same bytes.
    static void Fej(std::string& s, uint32_t sig, const Bejegyzes& b, bool konyvtar)
    {
        Le(s, sig, 4);
        if (konyvtar) {
            Le(s, 20, 2); // made by: MS-DOS, zip 2.0
        }
        Le(s, 20, 2);      // needed to read it: zip 2.0
        Le(s, 0x0800U, 2); // its name in UTF-8
        Le(s, b.modszer, 2);
        Le(s, 0, 2);      // time
        Le(s, 0x0021, 2); // date
        Le(s, b.crc, 4);
        Le(s, b.tomoritett, 4);
        Le(s, b.meret, 4);
        Le(s, b.nev.size(), 2);
        Le(s, 0, 2); // no extra field
        if (konyvtar) {
            Le(s, 0, 2); // no comment
            Le(s, 0, 2); // disk
            Le(s, 0, 2); // internal attributes
            Le(s, 0, 4); // external attributes
            Le(s, b.hely, 4);
        }
        s += b.nev;
    }

#if defined(KORIDO_DEFLATE)
    bool Tomorit(const char* p, size_t n, int flush)
    {
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(p));
        z_.avail_in = static_cast<uInt>(n);
        unsigned char b[kBlokk];
        for (;;) {
            z_.next_out = b;
            z_.avail_out = sizeof b;
            const int r = deflate(&z_, flush);
            if (r == Z_STREAM_ERROR) {
                return Hiba("a tomorites nem sikerult");
            }
            const size_t db = sizeof b - z_.avail_out;
            tomoritett_ += db;
            if (!Kiir(reinterpret_cast<const char*>(b), db)) {
                return false;
            }
            if (flush == Z_FINISH ? r == Z_STREAM_END : z_.avail_out != 0) {
                return true;
            }
        }
    }
#elif defined(__EMSCRIPTEN__)
    // What the browser's stream has made so far, van bytes, into the file.
    bool Atvesz(int van)
    {
        if (van < 0) {
            return Hiba("a tomorites nem sikerult");
        }
        if (van == 0) {
            return true;
        }
        std::string b(kBlokk, '\0');
        for (;;) {
            const int db = bongeszo_.Vesz(&b[0], b.size());
            if (db <= 0) {
                return true;
            }
            tomoritett_ += static_cast<size_t>(db);
            if (!Kiir(b.data(), static_cast<size_t>(db))) {
                return false;
            }
        }
    }
#endif

    bool Kiir(const char* p, size_t n)
    {
        ki_.append(p, n);
        hely_ += n;
        return ki_.size() < kBlokk || Urit();
    }

    bool Urit()
    {
        if (!ki_.empty() && std::fwrite(ki_.data(), 1, ki_.size(), f_) != ki_.size()) {
            ki_.clear();
            return Hiba("irasi hiba");
        }
        ki_.clear();
        return true;
    }

    bool Hiba(const std::string& ok)
    {
        if (hiba_.empty()) {
            hiba_ = ok;
        }
        return false;
    }

    std::FILE* f_;
    std::string ki_;
    std::vector<Bejegyzes> bejegyzesek_;
    uint64_t hely_ = 0; // bytes of the file so far
    uint32_t crc_ = 0;
    uint64_t be_ = 0;
    uint64_t tomoritett_ = 0;
#if defined(KORIDO_DEFLATE)
    z_stream z_{};
    bool nyitva_ = false;
#elif defined(__EMSCRIPTEN__)
    bongeszo::Tomorites bongeszo_;
#endif
    std::string hiba_;
};

} // namespace zip

#endif
