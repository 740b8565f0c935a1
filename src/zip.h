// A zip file's directory and its entries' bytes, the container of both
// workbook formats (.xlsx, .ods): the directory read from the file's end,
// an entry inflated through zlib a block at a time, its size held to what
// the directory declares and its CRC checked at its end. The subset
// workbooks use: stored and deflated entries, no zip64, no encryption (an
// encrypted entry is told as such), no spanning.
#ifndef KORIDO_ZIP_H
#define KORIDO_ZIP_H

#if defined(__EMSCRIPTEN__)
#include "bongeszo.h"
#include "zipiro.h" // the CRC
#else
#include <zlib.h>
#endif

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace zip {

constexpr const char* kJelszo =
    "jelszoval vedett munkafuzet: a tablazatkezeloben mentse jelszo nelkul, es azt javitsa";

struct Bejegyzes {
    std::string nev;
    uint16_t modszer = 0; // 0 stored, 8 deflated
    uint16_t jelzok = 0;  // bit 0: encrypted
    uint32_t crc = 0;
    uint64_t tomoritett = 0;
    uint64_t meret = 0;
    uint64_t hely = 0; // its local header's offset
};

inline uint32_t Le16(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8U;
}

inline uint32_t Le32(const unsigned char* p)
{
    return Le16(p) | Le16(p + 2) << 16U;
}

// Seeks to an offset the C library can take (a long: 32 bits on Windows).
inline bool Ugrik(std::FILE* f, uint64_t hely)
{
    return hely <= static_cast<uint64_t>(LONG_MAX) && std::fseek(f, static_cast<long>(hely), SEEK_SET) == 0;
}

// The directory of the zip in f, of meret bytes; false with hiba set
// where it is no zip this reader can read.
class Konyvtar {
public:
    // A directory of more entries is no workbook: each costs its name.
    static constexpr size_t kMaxBejegyzes = 65535;

    bool Olvas(std::FILE* f, uint64_t meret)
    {
        // The end record is the last 22 bytes, or stands before a comment
        // of at most 65,535 bytes.
        const uint64_t vege = std::min<uint64_t>(meret, 22 + 65535);
        std::vector<unsigned char> b(static_cast<size_t>(vege));
        if (vege < 22 || !Ugrik(f, meret - vege) || std::fread(b.data(), 1, b.size(), f) != b.size()) {
            return Hiba("csonka zip fajl: nincs vege-rekordja");
        }
        size_t i = b.size() - 22 + 1;
        do {
            --i;
        } while (i > 0 && Le32(&b[i]) != 0x06054b50U);
        if (Le32(&b[i]) != 0x06054b50U) {
            return Hiba("csonka zip fajl: nincs vege-rekordja");
        }
        const unsigned char* e = &b[i];
        const uint32_t db = Le16(e + 10);
        const uint32_t kmeret = Le32(e + 12);
        const uint32_t khely = Le32(e + 16);
        if (Le16(e + 4) != 0 || Le16(e + 6) != 0 || db != Le16(e + 8)) {
            return Hiba("tobb kotetre osztott zip fajl");
        }
        if (db == 0xFFFF || kmeret == 0xFFFFFFFFU || khely == 0xFFFFFFFFU) {
            return Hiba("zip64 fajl: 4 GiB-nal nagyobb munkafuzet");
        }
        if (static_cast<uint64_t>(khely) + kmeret > meret - vege + i) {
            return Hiba("csonka zip fajl: a konyvtara a fajl vegen tul kezdodne");
        }
        std::vector<unsigned char> k(kmeret);
        if (!Ugrik(f, khely) || std::fread(k.data(), 1, k.size(), f) != k.size()) {
            return Hiba("csonka zip fajl: a konyvtara nem olvashato");
        }
        bejegyzesek_.clear();
        size_t p = 0;
        for (uint32_t n = 0; n < db; ++n) {
            if (p + 46 > k.size() || Le32(&k[p]) != 0x02014b50U) {
                return Hiba("serult zip fajl: a konyvtar " + std::to_string(n + 1) + ". bejegyzese hibas");
            }
            const unsigned char* r = &k[p];
            Bejegyzes x;
            x.jelzok = static_cast<uint16_t>(Le16(r + 8));
            x.modszer = static_cast<uint16_t>(Le16(r + 10));
            x.crc = Le32(r + 16);
            x.tomoritett = Le32(r + 20);
            x.meret = Le32(r + 24);
            x.hely = Le32(r + 42);
            const size_t nevHossz = Le16(r + 28);
            const size_t tobb = nevHossz + Le16(r + 30) + Le16(r + 32);
            if (p + 46 + tobb > k.size()) {
                return Hiba("serult zip fajl: a konyvtar " + std::to_string(n + 1) + ". bejegyzese hibas");
            }
            if (x.tomoritett == 0xFFFFFFFFU || x.meret == 0xFFFFFFFFU || x.hely == 0xFFFFFFFFU) {
                return Hiba("zip64 fajl: 4 GiB-nal nagyobb munkafuzet");
            }
            x.nev.assign(reinterpret_cast<const char*>(r + 46), nevHossz);
            if (x.hely + 30 + x.tomoritett > meret) {
                return Hiba("csonka zip fajl: a(z) " + x.nev + " a fajl vegen tul tartana");
            }
            bejegyzesek_.push_back(x);
            p += 46 + tobb;
        }
        return true;
    }

    // The entry of that name, or null.
    const Bejegyzes* Keres(const std::string& nev) const
    {
        const auto x = std::find_if(bejegyzesek_.begin(), bejegyzesek_.end(),
                                    [&nev](const Bejegyzes& b) { return b.nev == nev; });
        return x != bejegyzesek_.end() ? &*x : nullptr;
    }

    const std::string& hiba() const { return hiba_; }

private:
    bool Hiba(const std::string& ok)
    {
        hiba_ = ok;
        return false;
    }

    std::vector<Bejegyzes> bejegyzesek_;
    std::string hiba_;
};

// One entry's bytes, inflated as they are asked for: memory is a block of
// the zip's and what zlib keeps (its 32 KiB window), whatever the entry's
// size. More bytes than the directory declares (a bomb's lie), fewer, or a
// CRC that differs stop the reading with hiba set.
class Tartalom {
public:
    Tartalom() = default;
    Tartalom(const Tartalom&) = delete;
    Tartalom& operator=(const Tartalom&) = delete;
#if !defined(__EMSCRIPTEN__)
    ~Tartalom()
    {
        if (nyitva_) {
            inflateEnd(&z_);
        }
    }
#endif

    bool Nyit(std::FILE* f, const Bejegyzes& x)
    {
        f_ = f;
        x_ = x;
        if ((x.jelzok & 1U) != 0) {
            return Hiba(kJelszo);
        }
        if (x.modszer != 0 && x.modszer != 8) {
            return Hiba("a(z) " + x.nev + " ismeretlen modon tomoritett (" + std::to_string(x.modszer) + ")");
        }
        unsigned char h[30];
        if (!Ugrik(f, x.hely) || std::fread(h, 1, sizeof h, f) != sizeof h || Le32(h) != 0x04034b50U) {
            return Hiba("serult zip fajl: a(z) " + x.nev + " helyi fejlece hibas");
        }
        if (!Ugrik(f, x.hely + 30 + Le16(h + 26) + Le16(h + 28))) {
            return Hiba("csonka zip fajl: a(z) " + x.nev + " nem olvashato");
        }
        hatra_ = x.tomoritett;
#if defined(__EMSCRIPTEN__)
        // The browser inflates from the entry's deflated bytes, read at once.
        if (x.modszer == 8) {
            std::string be(static_cast<size_t>(hatra_), '\0');
            if (std::fread(&be[0], 1, be.size(), f) != be.size()) {
                return Hiba("csonka zip fajl: a(z) " + x.nev + " tomoritett adata a fajl vegen megszakad");
            }
            hatra_ = 0;
            kibontas_.Nyit(be);
        }
#else
        if (x.modszer == 8) {
            std::memset(&z_, 0, sizeof z_);
            if (inflateInit2(&z_, -MAX_WBITS) != Z_OK) {
                return Hiba("nem fer a memoriaba");
            }
            nyitva_ = true;
        }
#endif
        return true;
    }

    // Up to n bytes into hova; 0 at the end or after a fault (hiba()).
    size_t Olvas(char* hova, size_t n)
    {
        if (!hiba_.empty() || vege_) {
            return 0;
        }
        size_t db = x_.modszer == 8 ? Kibont(hova, n) : Tarolt(hova, n);
        if (!hiba_.empty()) {
            return 0;
        }
        if (ki_ + db > x_.meret) {
            Hiba("serult munkafuzet: a(z) " + x_.nev + " tobb bajt, mint amennyit a zip konyvtara mond (" +
                 std::to_string(x_.meret) + ")");
            return 0;
        }
        ki_ += db;
#if defined(__EMSCRIPTEN__)
        crc_ = Crc(static_cast<uint32_t>(crc_), reinterpret_cast<const unsigned char*>(hova), db);
#else
        crc_ = crc32(crc_, reinterpret_cast<const Bytef*>(hova), static_cast<uInt>(db));
#endif
        if (db == 0 || vege_) {
            vege_ = true;
            if (ki_ != x_.meret) {
                Hiba("csonka munkafuzet: a(z) " + x_.nev + " rovidebb, mint amennyit a zip konyvtara mond");
                return 0;
            }
            if (crc_ != x_.crc) {
                Hiba("serult munkafuzet: a(z) " + x_.nev + " ellenorzo osszege (CRC) nem egyezik");
                return 0;
            }
        }
        return db;
    }

    const std::string& hiba() const
    {
        return hiba_;
    }

private:
    size_t Tarolt(char* hova, size_t n)
    {
        const auto kell = static_cast<size_t>(std::min<uint64_t>(n, hatra_));
        const size_t db = kell == 0 ? 0 : std::fread(hova, 1, kell, f_);
        if (db != kell) {
            Hiba("csonka zip fajl: a(z) " + x_.nev + " nem olvashato vegig");
        }
        hatra_ -= db;
        vege_ = hatra_ == 0;
        return db;
    }

#if defined(__EMSCRIPTEN__)
    size_t Kibont(char* hova, size_t n)
    {
        const int db = kibontas_.Olvas(hova, std::min<size_t>(n, size_t{1} << 30));
        if (db < 0) {
            Hiba("serult munkafuzet: a(z) " + x_.nev + " tomoritett adata hibas");
            return 0;
        }
        vege_ = db == 0;
        return static_cast<size_t>(db);
    }
#else
    size_t Kibont(char* hova, size_t n)
    {
        // zlib counts in uInt.
        n = std::min<size_t>(n, size_t{1} << 30);
        z_.next_out = reinterpret_cast<Bytef*>(hova);
        z_.avail_out = static_cast<uInt>(n);
        while (z_.avail_out == n) {
            if (z_.avail_in == 0) {
                const auto kell = static_cast<size_t>(std::min<uint64_t>(sizeof be_, hatra_));
                const size_t db = kell == 0 ? 0 : std::fread(be_, 1, kell, f_);
                if (db == 0) {
                    Hiba("csonka zip fajl: a(z) " + x_.nev + " tomoritett adata a fajl vegen megszakad");
                    return 0;
                }
                hatra_ -= db;
                z_.next_in = be_;
                z_.avail_in = static_cast<uInt>(db);
            }
            const int r = inflate(&z_, Z_NO_FLUSH);
            if (r == Z_STREAM_END) {
                vege_ = true;
                break;
            }
            if (r != Z_OK) {
                Hiba("serult munkafuzet: a(z) " + x_.nev + " tomoritett adata hibas");
                return 0;
            }
        }
        return n - z_.avail_out;
    }
#endif

    bool Hiba(const std::string& ok)
    {
        hiba_ = ok;
        return false;
    }

    std::FILE* f_ = nullptr;
    Bejegyzes x_;
#if defined(__EMSCRIPTEN__)
    bongeszo::Kibontas kibontas_;
#else
    z_stream z_{};
    bool nyitva_ = false;
#endif
    bool vege_ = false;
    uint64_t hatra_ = 0; // compressed bytes not yet read
    uint64_t ki_ = 0;    // bytes given
#if defined(__EMSCRIPTEN__)
    uint64_t crc_ = 0;
#else
    uLong crc_ = 0;
    Bytef be_[1U << 16];
#endif
    std::string hiba_;
};

} // namespace zip

#endif
