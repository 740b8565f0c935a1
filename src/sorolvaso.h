// The row reader, private to the table module: the counts line, then the
// n row lines of m numbers each, appended to a fresh table one row at a
// time. The bulk of each line goes through the window kernels and the word
// conversions, the rest through the block reader's byte rules. Memory
// follows the numbers read: rows are reserved only as far as the rest of the
// file can hold and are zero-filled a bounded step ahead of their numbers.
#ifndef KORIDO_SOROLVASO_H
#define KORIDO_SOROLVASO_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

#include "ablak.h"
#include "bitek.h"
#include "olvaso.h"
#include "rendszer.h"
#include "szam.h"

namespace fuggvenyek {

// A row is zero-filled this many cells at a time as its numbers arrive, so
// what is touched ahead of the data stays bounded whatever the counts and
// the file's size promise; the reservation behind it is address space only.
constexpr size_t kSorLepes = size_t{1} << 16;

// The bulk of a table is scanned 64 bytes at a time (ablak.h): one kernel
// call classifies the window into bit masks and converts its short numbers,
// and the numbers are then taken from the masks. Where a token starts and
// ends no longer waits on parsing the token before it.
using ablak::kAblak;

// What a file came to: a table, an empty file or a faulty one.
enum class Eredmeny { Jo, Ures, Hibas };

// The table's page faults cost more than its parsing. A reservation this
// large is mapped by the allocator on its own, and transparent huge pages
// there take one fault per 2 MiB instead of per 4 KiB; what a huge page
// backs ahead of the numbers read is at most its own 2 MiB.
constexpr size_t kHatalmas = size_t{4} << 20;

// A step a row is about to zero-fill this large is mapped in one call
// instead of a fault per page. Only the step is mapped, so memory still
// follows the numbers read.
constexpr size_t kEgyben = size_t{64} << 10;

inline ablak::Kernel Kernel()
{
    static const ablak::Kernel k = ablak::Valaszt();
    return k;
}

// Room reserved ahead for what the file may still hold. Reserving only maps
// address space, which the kernel backs as it is written; where even that
// is refused (a small address-space limit), the vector grows as it is
// filled instead, so the refusal costs speed, not the file. A count beyond
// what a vector can hold (a 32-bit system) is refused the same way.
template <class T> void Foglal(std::vector<T>& v, size_t db)
{
    if (db > v.max_size()) {
        return;
    }
    try {
        v.reserve(db);
    } catch (const std::bad_alloc&) {
        return;
    }
    if (v.capacity() * sizeof(T) >= kHatalmas) {
        rendszer::HugePages(v.data(), v.capacity() * sizeof(T));
    }
}

// The n row lines of m numbers each, appended to uj one row at a time.
class Sorolvaso {
public:
    Sorolvaso(Olvaso& o, int n, int m, std::vector<std::vector<int>>& uj)
        : o_(o), n_(n), m_(static_cast<size_t>(m)), uj_(uj), kupac_(o.ismertMeret && Nagy(o.Fer(n, 1), m_))
    {
    }

    Eredmeny Olvas()
    {
        if (n_ == 0) {
            return Eredmeny::Jo;
        }
        if (!UjSor()) {
            return Eredmeny::Hibas;
        }
        for (;;) {
            const Lepes l = o_.vege - o_.p >= kAblak ? Ablak() : Lepes::Lassan;
            if (l == Lepes::Hibas || (l == Lepes::Lassan && !Lassu())) {
                return Eredmeny::Hibas;
            }
            if (kesz_) {
                return Eredmeny::Jo;
            }
        }
    }

private:
    enum class Lepes { Tovabb, Lassan, Hibas };

    // Whether sorok rows of m cells, as many as the file can hold, would
    // make a table worth huge pages; the product is not formed, as it could
    // overflow. Only a file of known size qualifies: a pipe's rows grow by
    // doubling, and the heap would keep the blocks they leave.
    static bool Nagy(size_t sorok, size_t m)
    {
        return sorok != 0 && m >= (kHatalmas / sizeof(int) + sorok - 1) / sorok;
    }

    // Starts the next row; false when the file has no line left for it. A
    // line exists as long as one byte of it does, its line feed included.
    bool UjSor()
    {
        if (o_.Vegen()) {
            return false;
        }
        uj_.emplace_back();
        sor_ = &uj_.back();
        Foglal(*sor_, o_.Fer(static_cast<int>(m_), 2));
        kupac_.Sor(sor_->data(), sor_->capacity() * sizeof(int));
        cel_ = sor_->data();
        celVege_ = cel_;
        return true;
    }

    // Room for kell more cells in the row: false when that would make more
    // than m. The row is sized a step ahead and filled through cel_, which
    // keeps the per-number work down to one store. Within the reservation a
    // step only zero-fills; past it (a pipe) the vector doubles.
    bool Hely(size_t kell)
    {
        if (static_cast<size_t>(celVege_ - cel_) >= kell) {
            return true;
        }
        const size_t j = Kesz();
        if (kell > m_ - j) {
            return false;
        }
        const size_t uj = j + std::min(m_ - j, std::max(kell, kSorLepes));
        if (uj <= sor_->capacity() && (uj - sor_->size()) * sizeof(int) >= kEgyben) {
            rendszer::MapNow(sor_->data() + sor_->size(), (uj - sor_->size()) * sizeof(int));
        }
        sor_->resize(uj);
        cel_ = sor_->data() + j;
        celVege_ = sor_->data() + sor_->size();
        return true;
    }

    // The number of cells read into the current row.
    size_t Kesz() const { return static_cast<size_t>(cel_ - sor_->data()); }

    // A line feed after the current row's numbers.
    bool SorVege()
    {
        if (Kesz() != m_) {
            return false;
        }
        if (++i_ == n_) {
            kesz_ = true;
            return true;
        }
        return UjSor();
    }

    // One number or one line end, byte by byte: the path for what a window
    // leaves, such as signs, long numbers and the end of a block.
    bool Lassu()
    {
        if (Kesz() < m_) {
            return Hely(1) && SorSzam(o_, *cel_++);
        }
        return SorZar(o_) && SorVege();
    }

    static constexpr int kHibasSzakasz = -2;

    // Room for the numbers whose last digits e marks: all of them are on the
    // row's line, so counting them up front is exact and leaves the
    // conversion loops without a bounds check. A window holds at most 32
    // numbers, so with room for that many there is nothing to count.
    bool Helye(uint64_t e) { return celVege_ - cel_ >= kAblak / 2 || Hely(Bitek(e)); }

    // Converts the tokens of one line's stretch of a window: s marks their
    // first digits and e their last. Returns -1 when all were taken, the
    // position of a token too long for the fast conversion, or
    // kHibasSzakasz when they would give the row more than m numbers. The
    // cursor is copied into a local so that it stays in a register.
    int Szakasz(const char* alap, uint64_t s, uint64_t e)
    {
        if (!Helye(e)) {
            return kHibasSzakasz;
        }
        int* cel = cel_;
        while (s != 0) {
            const unsigned a = Also(s);
            const unsigned db = Also(e) - a + 1;
            if (db <= 4) {
                *cel++ = Negyjegy(alap + a, db);
            } else if (db <= 8) {
                *cel++ = Nyolcjegy(alap + a, db);
            } else {
                cel_ = cel;
                return static_cast<int>(a);
            }
            s &= s - 1;
            e &= e - 1;
        }
        cel_ = cel;
        return -1;
    }

    // The same for a window whose numbers have at most three digits, whose
    // values the kernel has already packed: this stretch's come next at
    // ertek. With room for a window's worth they are copied as one block of
    // 32 whatever their count; the cells past them lie within the row's
    // size, so the row's later numbers overwrite them before it can be
    // complete, or the row is faulty and dropped.
    int HarmasSzakasz(const int*& ertek, uint64_t e)
    {
        const unsigned db = Bitek(e);
        if (celVege_ - cel_ >= kAblak / 2) {
            std::memcpy(cel_, ertek, kAblak / 2 * sizeof(int));
        } else if (!Hely(db)) {
            return kHibasSzakasz;
        } else if (db != 0) { // a row of no cells has no storage to copy to
            std::memcpy(cel_, ertek, db * sizeof(int));
        }
        cel_ += db;
        ertek += db;
        return -1;
    }

    Lepes Ablak()
    {
        const char* alap = o_.p;
        ablak::Ablak k; // the kernel fills it
        kernel_(alap, k);
        // Take the window up to its first foreign byte, and stop short of a
        // digit run that reaches that limit: its end is not in sight.
        int hatar = k.idegen != 0 ? static_cast<int>(Also(k.idegen)) : kAblak;
        uint64_t ervenyes = hatar == kAblak ? ~uint64_t{0} : (uint64_t{1} << hatar) - 1;
        uint64_t jegy = k.jegy & ervenyes;
        uint64_t kezd = jegy & ~(jegy << 1);
        if (hatar > 0 && (jegy >> (hatar - 1) & 1U) != 0) {
            hatar = static_cast<int>(Felso(kezd));
            ervenyes = (uint64_t{1} << hatar) - 1;
            jegy &= ervenyes;
            kezd &= ervenyes;
        }
        if (hatar == 0) {
            return Lepes::Lassan;
        }
        uint64_t veg = jegy & ~(jegy >> 1);
        uint64_t sorveg = k.sorveg & ervenyes;
        // Bit k of negyes: bytes k-3 to k are all digits.
        const uint64_t negyes = jegy & (jegy << 1) & (jegy << 2) & (jegy << 3);
        const bool harmas = negyes == 0;
        const int* ertek = k.ertek;
        for (;;) {
            // The tokens up to the next line feed, or to the limit.
            const uint64_t lf = sorveg & (~sorveg + 1);
            const uint64_t szakasz = lf != 0 ? lf - 1 : ervenyes;
            const int hosszu =
                harmas ? HarmasSzakasz(ertek, veg & szakasz) : Szakasz(alap, kezd & szakasz, veg & szakasz);
            if (hosszu == kHibasSzakasz) {
                return Lepes::Hibas;
            }
            if (hosszu >= 0) {
                o_.p = alap + hosszu;
                return Lepes::Lassan;
            }
            if (lf == 0) {
                o_.p = alap + hatar;
                return Lepes::Tovabb;
            }
            const int hol = static_cast<int>(Also(lf));
            o_.p = alap + hol + 1;
            // Past the window's last byte, starting a row may refill the
            // block under alap; this window is then done.
            if (!SorVege()) {
                return Lepes::Hibas;
            }
            if (kesz_ || hol == kAblak - 1) {
                return Lepes::Tovabb;
            }
            const uint64_t hatra = ~((lf << 1) - 1);
            kezd &= hatra;
            veg &= hatra;
            sorveg &= hatra;
        }
    }

    Olvaso& o_;
    const ablak::Kernel kernel_ = Kernel();
    const int n_;
    const size_t m_;
    std::vector<std::vector<int>>& uj_;
    std::vector<int>* sor_ = nullptr;
    int* cel_ = nullptr;
    int* celVege_ = nullptr;
    int i_ = 0;
    bool kesz_ = false;
    rendszer::Kupac kupac_;
};

inline Eredmeny Beolvas(Olvaso& o, std::vector<std::vector<int>>& uj)
{
    Atugor(o);
    if (o.p == o.vege || *o.p == '\n') {
        return Eredmeny::Ures;
    }
    int n;
    int m;
    if (!Szam(o, n) || n < 0 || !SorSzam(o, m) || m < 0 || !SorZar(o)) {
        return Eredmeny::Hibas;
    }
    // A row of m numbers takes at least 2m bytes with its separators and line
    // feed (one less on the last line), an empty row at least one.
    const uint64_t sorBajt = std::max<uint64_t>(1, 2 * static_cast<uint64_t>(m));
    Foglal(uj, o.Fer(n, sorBajt));
    return Sorolvaso(o, n, m, uj).Olvas();
}

} // namespace fuggvenyek

#endif
