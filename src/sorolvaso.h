// The row reader, private to the table module: the counts line, then the
// n row lines of m numbers each, handed to a row writer (soriro.h) one row
// at a time. The bulk of each line goes through a window kernel and the
// word conversions, the rest through the block reader's byte rules.
#ifndef KORIDO_SOROLVASO_H
#define KORIDO_SOROLVASO_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ablak.h"
#include "bitek.h"
#include "memoria.h"
#include "olvaso.h"
#include "rendszer.h"
#include "soriro.h"
#include "szam.h"

namespace fuggvenyek {

// The bulk of a table is scanned 64 bytes at a time (ablak.h): one kernel
// call classifies the window into bit masks and converts its short numbers,
// and the numbers are then taken from the masks. Where a token starts and
// ends no longer waits on parsing the token before it.
using ablak::kAblak;

// What a file came to: a table, an empty file or a faulty one.
enum class Eredmeny { Jo, Ures, Hibas };

// The bits below bit db.
inline uint64_t Alsok(unsigned db)
{
    return db >= 64 ? ~uint64_t{0} : (uint64_t{1} << db) - 1;
}

// What one window may yield: its bytes up to the first foreign one, and
// short of a digit run that reaches that limit, as its end is not in sight.
struct Hozam {
    unsigned hatar;    // the bytes that may be taken, 0 to 64
    uint64_t ervenyes; // the same as a mask
    uint64_t kezd;     // the first digit of each run within them
    uint64_t veg;      // the last digit of each run
    uint64_t sorveg;   // the line feeds
    bool harmas;       // no run of four digits: the kernel's packed values serve
};

inline Hozam Hozama(const ablak::Ablak& k)
{
    const uint64_t idegen = k.Idegen();
    unsigned hatar = idegen != 0 ? Also(idegen) : unsigned{kAblak};
    uint64_t ervenyes = Alsok(hatar);
    uint64_t jegy = k.jegy & ervenyes;
    if (hatar > 0 && (jegy >> (hatar - 1) & 1U) != 0) {
        hatar = Felso(jegy & ~(jegy << 1)); // the start of the last run
        ervenyes = Alsok(hatar);
        jegy &= ervenyes;
    }
    // Bit k of jegy << i: byte k - i is a digit. The window starts at a
    // token boundary, so its first run starts at its first digit.
    const uint64_t negyes = jegy & (jegy << 1) & (jegy << 2) & (jegy << 3);
    return {hatar, ervenyes, jegy & ~(jegy << 1), jegy & ~(jegy >> 1), k.sorveg & ervenyes, negyes == 0};
}

// What converting one line's stretch of a window came to.
struct Szakasz {
    enum Allapot {
        Kesz,   // every number taken
        Hosszu, // stopped at a number too long for the fast conversion
        Sok     // the row would get more than m numbers
    } allapot;
    unsigned hol; // Hosszu: where that number starts in the window
};

// The n row lines of m numbers each, handed row by row to a writer. Held
// in the reader rather than referred to, the writer's cursor stays one
// load away in the hot loop, and stores through it cannot be taken to
// move it. Without a kernel (kernel.egy null) every byte takes the byte
// rules.
template <class Iro> class Sorolvaso {
public:
    Sorolvaso(Olvaso& o, int n, int m, const ablak::Leiras& kernel, Iro iro)
        : o_(o), iro_(std::move(iro)), egy_(kernel.kernel), futam_(kernel.futam),
          sorfutam_(static_cast<size_t>(m) <= kRovid ? kernel.sorfutam : nullptr), n_(n),
          m_(static_cast<size_t>(m))
    {
    }

    Eredmeny Olvas()
    {
        if (n_ == 0) {
            return Eredmeny::Jo;
        }
        if (!UjSor()) {
            return Hiba();
        }
        for (;;) {
            Lepes l = sorfutam_ != nullptr && iro_.Irva() == 0 ? Rovidek() : Lepes::Lassan;
            if (l == Lepes::Lassan) {
                l = egy_ != nullptr && o_.vege - o_.p >= kAblak ? Ablak() : Lepes::Lassan;
            }
            if (l == Lepes::Hibas || (l == Lepes::Lassan && !Lassu())) {
                return Hiba();
            }
            if (teljes_) {
                return Eredmeny::Jo;
            }
        }
    }

private:
    enum class Lepes { Tovabb, Lassan, Hibas };

    // Rows of at most this many numbers are read many at a time where they
    // are plain (Rovidek); a longer row's bulk goes through futam_.
    static constexpr size_t kRovid = 64;

    // The line feeds one run over short rows may note.
    static constexpr size_t kSorvegDb = 512;

    // Many short rows at once, from the start of the current one: the
    // kernel's run writes their values into the writer's block and notes
    // each line feed, and the lines from here that hold m values each, up
    // to the table's last row, become rows in one go. The line after them
    // is the window path's: the values the run wrote for it are dropped,
    // and so is the run's work past its line feed. Lassan where the run
    // took no row; it is then not tried for the next few rows, so that a
    // table it cannot take (signs, long numbers) is not scanned twice.
    Lepes Rovidek()
    {
        if (i_ < kihagyIg_) {
            return Lepes::Lassan;
        }
        ablak::Sorveg sv[kSorvegDb];
        ablak::Sorveg* s = sv;
        int* const kezd = iro_.cel;
        const char* const eleje = o_.p;
        sorfutam_(eleje, o_.vege, iro_.cel, iro_.BlokkVege(), s, sv + kSorvegDb);
        iro_.cel = kezd;
        const auto jegyzett = static_cast<size_t>(s - sv);
        const auto hatra = static_cast<size_t>(n_ - i_);
        size_t k = 0;
        for (uint32_t elott = 0; k < jegyzett && k < hatra && sv[k].ertek - elott == m_; ++k) {
            elott = sv[k].ertek;
        }
        if (k == 0) {
            kihagyIg_ = i_ < n_ - kKihagy ? i_ + kKihagy : n_;
            return Lepes::Lassan;
        }
        if (!iro_.Sorok(k)) {
            return Lepes::Hibas;
        }
        o_.p = eleje + sv[k - 1].bajt + 1;
        i_ += static_cast<int>(k);
        if (i_ == n_) {
            teljes_ = true;
            return Lepes::Tovabb;
        }
        return UjSor() ? Lepes::Tovabb : Lepes::Hibas;
    }

    // Where a faulty file stopped, for the checker: the rows complete, and
    // the numbers of a line that has too few or too many.
    Eredmeny Hiba()
    {
        Tores& t = o_.tores;
        if (t.fajta == Tores::Keves || t.fajta == Tores::Tobb) {
            t.szamok = iro_.Irva();
        }
        t.sorok = i_;
        return Eredmeny::Hibas;
    }

    // Starts the next row; false when the file has no line left for it (a
    // line exists as long as one byte of it does, its line feed included)
    // or the machine no room. A row of m numbers takes at least 2m bytes
    // with its separators.
    bool UjSor()
    {
        const bool vegen = o_.Vegen();
        o_.tores.sor = static_cast<uint64_t>(i_) + 2;
        o_.tores.sorEleje = o_.Hely(o_.p);
        return vegen ? o_.Tor(Tores::Sorhiany, o_.tores.sorEleje)
                     : iro_.Kezd(o_.Fer(static_cast<int>(m_), 2));
    }

    // A line feed after the current row's numbers, at o_.p - 1 (a carriage
    // return before it belongs to the line end). The row is handed on
    // whole; false where the machine had no room for it.
    bool SorVege()
    {
        if (iro_.Irva() != m_) {
            return o_.Tor(Tores::Keves, o_.Hely(o_.p - 1) - (o_.Elotte(o_.p - 1) == '\r' ? 1 : 0));
        }
        if (!iro_.Zar()) {
            return false;
        }
        if (++i_ == n_) {
            teljes_ = true;
            return true;
        }
        return UjSor();
    }

    // One number or one line end, byte by byte: the path for what a window
    // leaves, such as signs, long numbers and the end of a block.
    bool Lassu()
    {
        if (iro_.Irva() < m_) {
            if (!iro_.Hely(1) || !SorSzam(o_, *iro_.cel)) {
                return false;
            }
            ++iro_.cel;
            return true;
        }
        return SorZar(o_) && SorVege();
    }

    // Room for the numbers whose last digits veg marks: all of them are on
    // the row's line, so counting them up front is exact and leaves the
    // conversion loops without a bounds check. A window holds at most 32
    // numbers, so with room for that many there is nothing to count.
    bool Elfer(uint64_t veg) { return iro_.celVege - iro_.cel >= kAblak / 2 || iro_.Hely(Bitek(veg)); }

    // The numbers of one stretch: kezd marks their first digits, veg their
    // last. The cursor is copied into a local so that it stays in a
    // register.
    Szakasz Szamok(const char* alap, uint64_t kezd, uint64_t veg)
    {
        if (!Elfer(veg)) {
            return {Szakasz::Sok, 0};
        }
        int* cel = iro_.cel;
        for (; kezd != 0; kezd &= kezd - 1, veg &= veg - 1) {
            const unsigned a = Also(kezd);
            const unsigned db = Also(veg) - a + 1;
            if (db > 8) {
                iro_.cel = cel;
                return {Szakasz::Hosszu, a};
            }
            *cel++ = db <= 4 ? Negyjegy(alap + a, db) : Nyolcjegy(alap + a, db);
        }
        iro_.cel = cel;
        return {Szakasz::Kesz, 0};
    }

    // The same for a window whose numbers have at most three digits, whose
    // values the kernel has already packed: this stretch's come next at
    // ertek. They are copied as one block of kAblak / 2 whatever their
    // count, which the writer's block has room for past its cursor's end.
    Szakasz Harmasok(const int*& ertek, uint64_t veg)
    {
        const unsigned db = Bitek(veg);
        if (!iro_.Hely(db)) {
            return {Szakasz::Sok, 0};
        }
        std::memcpy(iro_.cel, ertek, kAblak / 2 * sizeof(int));
        iro_.cel += db;
        ertek += db;
        return {Szakasz::Kesz, 0};
    }

    // Whether the kernel's run is worth starting past window k, which ends
    // in the middle of a row. The rest of a row of r numbers takes at least
    // 2r - 1 bytes before its line feed, so with more than 32 to come the
    // next window has no line feed. A window with a foreign byte (a sign)
    // is likely followed by more, which the run stops at.
    bool Hosszan(const ablak::Ablak& k) const { return k.Idegen() == 0 && m_ - iro_.Irva() > kAblak / 2; }

    // One window, line by line. Invariant of the loop: h holds the tokens
    // and line feeds of the window not yet taken, all at or past o_.p, and
    // ertek the packed value of the first number left. Starting a row past
    // the window's last byte may refill the block under alap, which only a
    // line feed at byte 63 leads to, and that ends the window.
    Lepes Ablak()
    {
        const char* alap = o_.p;
        ablak::Ablak k; // the kernel fills it
        egy_(alap, k);
        Hozam h = Hozama(k);
        if (h.hatar == 0) {
            return Lepes::Lassan;
        }
        const int* ertek = k.ertek;
        for (;;) {
            const uint64_t lf = h.sorveg & (~h.sorveg + 1); // the next line feed
            const uint64_t sor = lf != 0 ? lf - 1 : h.ervenyes;
            const Szakasz sz =
                h.harmas ? Harmasok(ertek, h.veg & sor) : Szamok(alap, h.kezd & sor, h.veg & sor);
            if (sz.allapot == Szakasz::Sok) {
                // Nothing of this stretch is written. With more numbers
                // than the row has cells left, the byte rules take it, to
                // the number too many; otherwise the machine had no room.
                return Bitek(h.veg & sor) > m_ - iro_.Irva() ? Lepes::Lassan : Lepes::Hibas;
            }
            if (sz.allapot == Szakasz::Hosszu) {
                o_.p = alap + sz.hol;
                return Lepes::Lassan;
            }
            if (lf == 0) {
                o_.p = alap + h.hatar;
                if (Hosszan(k)) {
                    o_.p = futam_(o_.p, o_.vege, iro_.cel, iro_.celVege);
                }
                return Lepes::Tovabb;
            }
            const unsigned hol = Also(lf);
            o_.p = alap + hol + 1;
            if (!SorVege()) {
                return Lepes::Hibas;
            }
            // The run over short rows takes over from a row's start.
            if (teljes_ || hol == kAblak - 1 || (sorfutam_ != nullptr && i_ >= kihagyIg_)) {
                return Lepes::Tovabb;
            }
            const uint64_t hatra = ~((lf << 1) - 1); // the bits past the line feed
            h.kezd &= hatra;
            h.veg &= hatra;
            h.sorveg &= hatra;
        }
    }

    Olvaso& o_;
    Iro iro_;
    const ablak::Kernel egy_;        // one window
    const ablak::Futam futam_;       // whole windows of numbers alone
    const ablak::Sorfutam sorfutam_; // many short rows; null for long ones
    const int n_;
    const size_t m_;
    int i_ = 0;           // the rows complete
    bool teljes_ = false; // all n of them
    // After a run over short rows took none, the rows it is not tried on.
    static constexpr int kKihagy = 16;
    int kihagyIg_ = 0;
};

// The counts line: n and m, neither negative, and nothing else.
inline Eredmeny Fejsor(Olvaso& o, int& n, int& m)
{
    Atugor(o);
    if (o.p == o.vege || *o.p == '\n') {
        return Eredmeny::Ures;
    }
    const uint64_t elso = o.Hely(o.p);
    if (!Szam(o, n) || (n < 0 && !o.Tor(Tores::Negativ, elso))) {
        return Eredmeny::Hibas;
    }
    o.tores.szamok = 1;
    Atugor(o);
    const uint64_t masodik = o.Hely(o.p);
    if (!SorSzam(o, m) || (m < 0 && !o.Tor(Tores::Negativ, masodik))) {
        return Eredmeny::Hibas;
    }
    o.tores.szamok = 2;
    return SorZar(o) ? Eredmeny::Jo : Eredmeny::Hibas;
}

// What TablaIro counts at its most for a well-formed table of n rows of m
// cells, as it counts it, so that the checker warns of a table by
// korido's own figure: from a file of known size the list is reserved
// whole and every row costs its vector, its block and its cells; from a
// pipe the list and a row past kVakFoglalas cells grow by doubling, each
// holding its old block beside the new one while it moves. Saturates
// instead of overflowing.
inline uint64_t TablaIgeny(uint64_t n, uint64_t m, bool ismertMeret)
{
    constexpr uint64_t kVektor = sizeof(std::vector<int>);
    const auto szor = [](uint64_t a, uint64_t b) {
        return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b;
    };
    const auto plusz = [](uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; };
    if (m > UINT64_MAX / 8) {
        return UINT64_MAX;
    }
    uint64_t sor = kVektor + rendszer::Blokk(m * sizeof(int)); // a row, once read
    uint64_t sorCsucs = sor;                                   // while it is read
    if (!ismertMeret && m > kVakFoglalas) {
        const uint64_t fer = kVakFoglalas * sizeof(int);
        sor = kVektor + rendszer::Blokk(fer) - fer + m * sizeof(int);
        uint64_t regi = kVakFoglalas; // the cells the row holds at its last move
        while (regi * 2 < m) {
            regi *= 2;
        }
        sorCsucs =
            std::max(sor, sor - m * sizeof(int) + 2 * regi * sizeof(int) + TablaIro::kBlokk * sizeof(int));
    }
    if (n == 0) {
        return 0;
    }
    uint64_t csucs = plusz(szor(n - 1, sor), sorCsucs);
    for (uint64_t s = kVakFoglalas; !ismertMeret && s < n; s = szor(s, 2)) {
        csucs = std::max(csucs, plusz(szor(s, sor + kVektor), sorCsucs));
    }
    return csucs;
}

// The table of the file o reads, into the fresh table uj. A failure of the
// machine (no memory for the block or the table, a read error) makes the
// file faulty.
inline Eredmeny Beolvas(Olvaso& o, std::vector<std::vector<int>>& uj, const ablak::Leiras& kernel)
{
    try {
        int n = 0;
        int m = 0;
        Eredmeny e = Fejsor(o, n, m);
        if (e == Eredmeny::Jo) {
            // A row of m numbers takes at least 2m bytes with its
            // separators and line feed (one less on the last line), an
            // empty row at least one.
            const uint64_t sorBajt = std::max<uint64_t>(1, 2 * static_cast<uint64_t>(m));
            Foglal(uj, o.Fer(n, sorBajt));
            // Only a file of known size may share huge pages: a pipe's rows
            // grow by doubling, and the heap would keep the blocks they
            // leave.
            rendszer::Kupac kupac(o.ismertMeret && Nagy(o.Fer(n, 1), static_cast<size_t>(m)));
            e = Sorolvaso<TablaIro>(o, n, m, kernel, TablaIro(uj, static_cast<size_t>(m), kupac)).Olvas();
        }
        return o.hiba ? Eredmeny::Hibas : e;
    } catch (const std::bad_alloc&) {
        return Eredmeny::Hibas;
    } catch (const std::length_error&) { // more than a vector can count
        return Eredmeny::Hibas;
    }
}

// The same bytes counted instead of held, in fixed memory: the checker's
// reading, whose verdict is the table's. n and m are the counts read;
// felcserelve reads the rows as if the counts stood the other way round.
inline Eredmeny Szamol(Olvaso& o, int& n, int& m, const ablak::Leiras& kernel, bool felcserelve = false)
{
    Eredmeny e = Fejsor(o, n, m);
    if (felcserelve) {
        std::swap(n, m);
    }
    if (e == Eredmeny::Jo) {
        e = Sorolvaso<Szamlalo>(o, n, m, kernel, Szamlalo(static_cast<size_t>(m))).Olvas();
    }
    return o.hiba ? Eredmeny::Hibas : e;
}

// After a well-formed table, which o has read up to its end: whether text
// stands on the lines korido never reads (from line n + 2), and where its
// first byte is (in t's line, sorEleje and bajt).
inline bool Maradek(Olvaso& o, int n, Tores& t)
{
    t.sor = static_cast<uint64_t>(n) + 2;
    t.sorEleje = o.Hely(o.p);
    for (;;) {
        Atugor(o);
        if (o.Vegen()) {
            return false;
        }
        if (*o.p != '\n') {
            t.bajt = o.Hely(o.p);
            return true;
        }
        ++o.p;
        ++t.sor;
        t.sorEleje = o.Hely(o.p);
    }
}

} // namespace fuggvenyek

#endif
