// The block reader, private to the table module: a data file streamed
// through one fixed buffer, and the byte-by-byte rules of the file's
// tokens (blanks, numbers, line ends). The window path of the row reader
// takes the bulk of a table faster; whatever it leaves (signs, long
// numbers, a block's end) comes here, so these rules are the format's own.
// Relies on the platform doors for the file's size and each refill.
#ifndef KORIDO_OLVASO_H
#define KORIDO_OLVASO_H

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "rendszer.h"
#include "szam.h"

namespace fuggvenyek {

// Large enough that the read behind each refill costs little next to
// parsing what it brings, small enough to stay in the L2 cache meanwhile.
// The fuzzer builds with a tiny block, so that its small inputs still cross
// block boundaries everywhere.
#ifdef KORIDO_PUFFER_MERET
constexpr size_t kPufferMeret = KORIDO_PUFFER_MERET;
#else
constexpr size_t kPufferMeret = size_t{1} << 17;
#endif

// Zeroed bytes kept after the valid ones: the first is the NUL sentinel, and
// together they let the word-at-a-time number parser load eight bytes from
// any position up to the sentinel without touching unwritten memory.
constexpr size_t kPotlek = 16;

// Zeroed bytes before the block, read as the non-digits they stand for when
// the scan looks back from the block's first byte.
constexpr size_t kElotet = 16;

// Room after a full block into which the checker reads a few bytes more
// (Elore), so that the bytes it words a fault by are there however the
// reads fell.
constexpr size_t kKitekintes = 8;

// Without a known file size (a pipe), reserve no more than this many rows or
// cells ahead of the data; the vectors grow geometrically past it.
constexpr uint64_t kVakFoglalas = uint64_t{1} << 16;

// Space, tab, vertical tab, form feed and carriage return. The line feed
// sits inside that range of control codes but ends a line instead.
inline bool Feher(char c)
{
    const auto k = static_cast<unsigned char>(c);
    return k == ' ' || (k - 9U <= 4U && k != '\n');
}

// The first rule a faulty file broke, and where: what the reader knows as
// it goes, kept for korido-ellenor to word. The token rules below fill in
// the kind and the place, the row reader the line.
struct Tores {
    enum Fajta {
        Nincs,     // no rule broken
        Bajt,      // a byte that can stand neither in a number nor between numbers
        Tartomany, // a number beyond the signed 32-bit range, from its first byte
        Elojel,    // a sign with no digits after it
        Negativ,   // a negative count
        Keves,     // the line ends, with fewer numbers than due
        Tobb,      // a number more than the line may hold
        Sorhiany   // the file ends, with fewer rows than due
    } fajta = Nincs;
    uint64_t bajt = 0;     // the place: the file's offset, from 0
    unsigned char c = 0;   // Bajt: that byte
    bool szamban = false;  // Bajt: digits come before it in its token
    uint64_t sor = 1;      // the line, from 1
    uint64_t sorEleje = 0; // the offset of its first byte
    size_t szamok = 0;     // the numbers before the place on its line
    int sorok = 0;         // the rows complete
};

// A file read block by block into one fixed buffer. A NUL is kept right after
// the valid bytes: it is neither a digit nor blank, so each scanning loop
// stops on it without a bounds check and only then asks whether it met the
// end of the block (p == vege) or a NUL of the file itself. The bytes may
// also come from memory, through a block of any size, so that the tests and
// the fuzzers read many small files in little time and cross a block
// boundary at every byte.
struct Olvaso {
    std::FILE* f = nullptr;
    const char* forras = nullptr; // bytes from memory, when f is null
    size_t forrasHatra = 0;
    const size_t blokk;
    // Without room for the block the file cannot be read: a read error.
    std::unique_ptr<char[]> puffer{new (std::nothrow) char[kElotet + blokk + kKitekintes + kPotlek]};
    char* const adat = puffer ? puffer.get() + kElotet : nullptr;
    const char* p = adat;
    const char* vege = adat;
    uint64_t beolvasva = 0; // bytes taken from the file so far
    uint64_t meret = 0;     // the file's size, when known
    bool ismertMeret = false;
    bool elfogyott = false; // the file gave no more bytes: not asked again
    bool hiba = false;      // a read failed
    int hibaKod = 0;        // the system's errno for it, where it gave one
    char elozo = '\0';      // the last byte of the block before this one
    Tores tores;

    explicit Olvaso(std::FILE* file) : f(file), blokk(kPufferMeret)
    {
        if (Kezd() && !rendszer::Meret(f, meret, ismertMeret)) {
            Hiba();
            elfogyott = true;
        }
    }

    // db bytes at bajtok, read through a block of blokkMeret bytes.
    Olvaso(const char* bajtok, size_t db, size_t blokkMeret)
        : forras(bajtok), forrasHatra(db), blokk(blokkMeret), meret(db), ismertMeret(true)
    {
        Kezd();
    }

    Olvaso(const Olvaso&) = delete;
    Olvaso& operator=(const Olvaso&) = delete;

    // The zeroed bytes around an empty block; without a block, the end of
    // the data at once.
    bool Kezd()
    {
        if (!puffer) {
            static const char kSemmi[kPotlek] = {};
            hiba = true;
            hibaKod = ENOMEM;
            elfogyott = true;
            p = vege = kSemmi;
            return false;
        }
        std::memset(puffer.get(), 0, kElotet + kPotlek);
        return true;
    }

    // Only called with the block used up. False at the end of the data,
    // including after a read error, which hiba records.
    bool Tolt()
    {
        if (elfogyott) {
            return false;
        }
        if (vege != adat) {
            elozo = vege[-1];
        }
        const size_t db = Olvas(adat, blokk);
        elfogyott = db == 0;
        beolvasva += db;
        p = adat;
        vege = adat + db;
        std::memset(adat + db, 0, kPotlek);
        return db != 0;
    }

    // True at the end of the data, refilling first if the block is used up.
    bool Vegen() { return p == vege && !Tolt(); }

    // Reads on after the valid bytes, the block staying where it is in the
    // file, until k (at most kKitekintes) bytes from q, a place in the
    // block, are there or the data ends: the checker's look at what follows
    // a fault, which must not depend on where a read ended.
    void Elore(const char* q, size_t k)
    {
        while (!elfogyott && static_cast<size_t>(vege - q) < k) {
            char* const hova = adat + (vege - adat);
            const auto hely = static_cast<size_t>(adat + blokk + kKitekintes - hova);
            const size_t db = Olvas(hova, std::min(hely, k - static_cast<size_t>(vege - q)));
            elfogyott = db == 0;
            beolvasva += db;
            vege += db;
            std::memset(hova + db, 0, kPotlek);
        }
    }

    // The byte before q, a place in the block: the last of the block before
    // where q is the first.
    char Elotte(const char* q) const { return q != adat ? q[-1] : elozo; }

    // Up to db bytes into hova, as one read of the file gives them, or
    // from memory at most a block at a time.
    size_t Olvas(char* hova, size_t db)
    {
        if (f != nullptr) {
            const size_t kapott = rendszer::Tolt(f, hova, db, hiba);
            if (hiba && hibaKod == 0) {
                Hiba();
            }
            return kapott;
        }
        const size_t kapott = std::min(std::min(db, blokk), forrasHatra);
        if (kapott != 0) {
            std::memcpy(hova, forras, kapott);
            forras += kapott;
            forrasHatra -= kapott;
        }
        return kapott;
    }

    // A failed read, with the system's reason where errno gives one.
    void Hiba()
    {
        hiba = true;
        hibaKod = errno != 0 ? errno : EIO;
    }

    // The file's offset of the byte at q, a place in the block.
    uint64_t Hely(const char* q) const { return beolvasva - static_cast<uint64_t>(vege - q); }

    // Records the first rule broken, at q; false, for the caller to return.
    bool Tor(Tores::Fajta fajta, uint64_t hol)
    {
        if (tores.fajta == Tores::Nincs) {
            tores.fajta = fajta;
            tores.bajt = hol;
        }
        return false;
    }

    // The same for a byte at q that cannot stand there.
    bool Idegen(const char* q, bool szamban)
    {
        if (tores.fajta == Tores::Nincs) {
            tores.c = static_cast<unsigned char>(*q);
            tores.szamban = szamban;
        }
        return Tor(Tores::Bajt, Hely(q));
    }

    // How many of count items of at least perDarab bytes each the rest of the
    // file can still hold: the most it makes sense to reserve room for.
    size_t Fer(int count, uint64_t perDarab) const
    {
        const auto kert = static_cast<uint64_t>(count);
        uint64_t fer = kVakFoglalas;
        if (ismertMeret) {
            const auto hatra = static_cast<uint64_t>(vege - p);
            const uint64_t olvasott = beolvasva - hatra;
            const uint64_t maradek = meret > olvasott ? meret - olvasott : 0;
            fer = maradek / perDarab + 1;
        }
        return static_cast<size_t>(std::min(kert, fer));
    }
};

struct FajlZaro {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Fajl = std::unique_ptr<std::FILE, FajlZaro>;

inline void Atugor(Olvaso& o)
{
    for (;;) {
        while (Feher(*o.p)) {
            ++o.p;
        }
        if (o.p != o.vege || !o.Tolt()) {
            return;
        }
    }
}

// Digits of one number, possibly spread over several blocks. Leading zeros
// are ordinary digits, so a valid number may be arbitrarily long; the running
// value is capped just past the largest magnitude we accept, which keeps it
// from wrapping while still telling an out-of-range number.
inline bool Jegyek(Olvaso& o, uint64_t& x)
{
    bool van = false;
    for (;;) {
        unsigned d;
        while ((d = static_cast<unsigned char>(*o.p) - unsigned{'0'}) < 10U) {
            x = x * 10 + d;
            if (x > kMaxNegativ) {
                return false;
            }
            ++o.p;
            van = true;
        }
        if (o.p != o.vege || !o.Tolt()) {
            return van;
        }
    }
}

// Whether the token ends at o.p: a blank, a line feed or the end.
inline bool SzoVege(const Olvaso& o)
{
    return Feher(*o.p) || *o.p == '\n' || o.p == o.vege;
}

// One integer starting at o.p: an optional sign and decimal digits within
// the signed 32-bit range, ended by a blank, a line feed or the end of the
// file. Anything else is a faulty token, and which rule it broke is
// recorded.
inline bool Szam(Olvaso& o, int& v)
{
    const uint64_t kezd = o.Hely(o.p);
    const char c = *o.p;
    const bool negativ = c == '-';
    const bool elojel = negativ || c == '+';
    if (elojel) {
        ++o.p;
        if (o.p == o.vege) {
            o.Tolt();
        }
    }
    uint64_t x = 0;
    if (!Jegyek(o, x)) {
        if (x > kMaxNegativ) {
            return o.Tor(Tores::Tartomany, kezd);
        }
        return elojel && SzoVege(o) ? o.Tor(Tores::Elojel, kezd) : o.Idegen(o.p, false);
    }
    if (!SzoVege(o)) {
        return o.Idegen(o.p, true);
    }
    return Elojeles(x, negativ, v) || o.Tor(Tores::Tartomany, kezd);
}

// The place of a line's end at o.p for a fault there: a carriage return
// before the line feed belongs to the line end.
inline uint64_t SorvegHely(const Olvaso& o)
{
    return o.Hely(o.p) - (o.p != o.vege && o.Elotte(o.p) == '\r' ? 1 : 0);
}

// After the last number of a line: only blanks may follow before the line
// feed, which is consumed, or the end of the file. A token there is one
// number too many, unless it is faulty itself.
inline bool SorZar(Olvaso& o)
{
    Atugor(o);
    if (o.p == o.vege) {
        return true;
    }
    if (*o.p != '\n') {
        const uint64_t hol = o.Hely(o.p);
        int v = 0;
        return Szam(o, v) && o.Tor(Tores::Tobb, hol);
    }
    ++o.p;
    return true;
}

// The next number of the current line; false at the line's end or on a fault.
inline bool SorSzam(Olvaso& o, int& v)
{
    Atugor(o);
    if (o.p == o.vege || *o.p == '\n') {
        return o.Tor(Tores::Keves, SorvegHely(o));
    }
    return Szam(o, v);
}

} // namespace fuggvenyek

#endif
