// The whole field in order, private to korido-rangsor: every racer with
// the number of fast laps, ranked so that ties are seen, where korido
// names the first of them alone.
#ifndef KORIDO_RANGSOR_H
#define KORIDO_RANGSOR_H

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "ablak.h"
#include "fuggvenyek.h"
#include "memoria.h"
#include "olvaso.h"
#include "soriro.h"
#include "sorolvaso.h"

namespace rangsor {

// The limit below which korido counts a lap as fast (Hany's own).
constexpr int kAlapHatar = 90;

// The ranking's memory question: the module's, with the address space
// an address-space limit leaves beside the machine's memory.
using Keret = fuggvenyek::Keretes<fuggvenyek::rendszer::MemoriaEsCim>;

// A season's column: a heat's count for each racer of the season, -1
// where the racer did not run it.
struct Oszlop {
    std::string nev;
    std::vector<int> gyors;
};

struct Helyezett {
    int helyezes; // from 1; equals share the rank of the first of them
    int versenyzo;
    int gyors; // laps below the limit
};

// Room for n items in v, its storage advised for huge pages before any is
// touched: a million racers' counts and ranks took 3,700 page faults of
// 4 KiB, which on a virtual machine cost a fifth of the ranking's time.
template <class T> void Fenntart(std::vector<T>& v, size_t n)
{
    v.reserve(n);
    fuggvenyek::rendszer::HugePages(v.data(), v.capacity() * sizeof(T));
}

// v sized to n items, in huge pages.
template <class T> void Meretez(std::vector<T>& v, size_t n)
{
    Fenntart(v, n);
    v.resize(n);
}

// The laps of row i below hatar: the module's own count for korido's limit.
inline int Gyors(vector<vector<int>>& t, int i, int hatar)
{
    if (hatar == kAlapHatar) {
        return Hany(t, i);
    }
    const vector<int>& sor = t[static_cast<size_t>(i)];
    return static_cast<int>(std::count_if(sor.begin(), sor.end(), [hatar](int v) { return v < hatar; }));
}

// The fast laps of every racer.
inline std::vector<int> Szamok(vector<vector<int>>& t, int hatar)
{
    std::vector<int> gyors;
    Meretez(gyors, t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        gyors[i] = Gyors(t, static_cast<int>(i), hatar);
    }
    return gyors;
}

// Every racer by its count of fast laps (gyors[i] of racer i, a table's or
// a season's), most first and equals by number, ranked 1 2 2 4 (standard
// competition ranking). For one table the first is the racer korido's rule
// names for this limit, when its count is above 0.
inline std::vector<Helyezett> Rangsor(const std::vector<int>& gyors)
{
    const size_t n = gyors.size();
    int legtobb = 0;
    for (const int g : gyors) {
        legtobb = std::max(legtobb, g);
    }
    // Counted into place by the number of fast laps, racers in their own
    // order within each count: a quarter of the time a comparison sort of
    // a million racers took. Counts can be as large as a row, so only
    // where they are no more than the racers and a margin.
    std::vector<Helyezett> r;
    Meretez(r, n);
    if (static_cast<size_t>(legtobb) <= n + 1024) {
        std::vector<size_t> hely(static_cast<size_t>(legtobb) + 2, 0);
        for (const int g : gyors) {
            ++hely[static_cast<size_t>(legtobb - g) + 1];
        }
        for (size_t k = 1; k < hely.size(); ++k) {
            hely[k] += hely[k - 1];
        }
        // A count's rank is where its racers begin, known before they are
        // placed: no second pass over the field.
        const std::vector<size_t> elso(hely);
        for (size_t i = 0; i < n; ++i) {
            const auto k = static_cast<size_t>(legtobb - gyors[i]);
            r[hely[k]++] = {static_cast<int>(elso[k]) + 1, static_cast<int>(i), gyors[i]};
        }
    } else {
        for (size_t i = 0; i < n; ++i) {
            r[i] = {0, static_cast<int>(i), gyors[i]};
        }
        std::stable_sort(r.begin(), r.end(),
                         [](const Helyezett& a, const Helyezett& b) { return a.gyors > b.gyors; });
        for (size_t i = 0; i < r.size(); ++i) {
            r[i].helyezes =
                i > 0 && r[i].gyors == r[i - 1].gyors ? r[i - 1].helyezes : static_cast<int>(i) + 1;
        }
    }
    return r;
}

inline std::vector<Helyezett> Rangsor(vector<vector<int>>& t, int hatar)
{
    return Rangsor(Szamok(t, hatar));
}

// A heat as the ranking reads it: the counts alone, never the table.
struct Olvasas {
    std::vector<int> gyors; // each racer's laps below the limit, in row order
    int n = 0;              // the counts line's
    int m = 0;
    bool van = false;     // korido names a racer (Feladat's answer)...
    int ind = 0;          // ...this one
    bool memoria = false; // refused: the counts did not fit
};

// The laps below hatar in [a, b), counted in an int as Hany counts them.
inline int Alatta(const int* a, const int* b, int hatar)
{
    int db = 0;
    for (; a != b; ++a) {
        db += *a < hatar ? 1 : 0;
    }
    return db;
}

// The module's row reader with a writer that keeps no row: each row's
// fast laps are counted out of the reader's block as it fills, and
// korido's answer is picked as Feladat picks it (the first of the most
// laps below 90, where any). The verdict is the reader's own, so a file is
// ranked exactly where korido reads it; what the ranking holds is a count
// a racer, each asked of the machine as a table's rows are: no fresh pages
// of a table to clear, and a limit lowered during the read seen at the
// module's cadence.
class Szamolo : public fuggvenyek::Tampon<Szamolo> {
public:
    Szamolo(size_t m, int hatar, Olvasas& ki, Keret& keret) : Tampon(m), hatar_(hatar), ki_(ki), keret_(keret)
    {
    }

    bool Kezd(size_t /*fer*/)
    {
        db_ = 0;
        db90_ = 0;
        Uj();
        return true;
    }

    bool Ont(const int* honnan, size_t db, bool vege)
    {
        Szamol(honnan, honnan + db);
        return !vege || Sor();
    }

    bool Sorok(size_t k)
    {
        for (const int* sor = BlokkEleje(); k != 0; --k, sor += m_) {
            db_ = 0;
            db90_ = 0;
            Szamol(sor, sor + m_);
            if (!Sor()) {
                return false;
            }
        }
        Uj();
        return true;
    }

private:
    void Szamol(const int* a, const int* b)
    {
        db_ += Alatta(a, b, hatar_);
        if (hatar_ != kAlapHatar) {
            db90_ += Alatta(a, b, kAlapHatar);
        }
    }

    // The row's count kept; false where the machine has no room for it.
    // A full list moves to a larger block and holds the old one beside it
    // meanwhile.
    bool Sor()
    {
        std::vector<int>& g = ki_.gyors;
        const uint64_t koltozes =
            g.size() == g.capacity() ? static_cast<uint64_t>(g.size()) * sizeof(int) : 0;
        if (!keret_.Kell(koltozes + sizeof(int))) {
            ki_.memoria = true;
            return false;
        }
        const int h = hatar_ == kAlapHatar ? db_ : db90_;
        if (h > legtobb_) {
            legtobb_ = h;
            ki_.van = true;
            ki_.ind = static_cast<int>(g.size());
        }
        g.push_back(db_);
        keret_.Vissza(koltozes);
        return true;
    }

    const int hatar_;
    Olvasas& ki_;
    Keret& keret_;
    int db_ = 0;   // the row's laps below hatar_ so far
    int db90_ = 0; // and below 90, where the limit is another
    int legtobb_ = 0;
};

// Reads the heat in f (or named nev) into ki: Jo, Ures, or Hibas (also
// where it cannot be opened, and where ki.memoria says the counts did not
// fit), as korido's reader has it. The file is read once, so a pipe or a
// FIFO is read as a file is.
inline fuggvenyek::Eredmeny Olvas(std::FILE* f, int hatar, Olvasas& ki)
{
    using fuggvenyek::Eredmeny;
    fuggvenyek::Olvaso o(f);
    try {
        Eredmeny e = fuggvenyek::Fejsor(o, ki.n, ki.m);
        if (e == Eredmeny::Jo) {
            // A row takes at least a byte: room for what the file can hold
            // is address space only until the counts come, in huge pages
            // (a million counts are just below the module's threshold).
            fuggvenyek::Foglal(ki.gyors, o.Fer(ki.n, 1));
            fuggvenyek::rendszer::HugePages(ki.gyors.data(), ki.gyors.capacity() * sizeof(int));
            Keret keret;
            e = fuggvenyek::Sorolvaso<Szamolo>(o, ki.n, ki.m, fuggvenyek::ablak::Valasztott(),
                                               Szamolo(static_cast<size_t>(ki.m), hatar, ki, keret))
                    .Olvas();
        }
        ki.memoria = ki.memoria || (o.hiba && o.hibaKod == ENOMEM);
        return o.hiba ? Eredmeny::Hibas : e;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    ki.memoria = true;
    return Eredmeny::Hibas;
}

inline fuggvenyek::Eredmeny Olvas(const std::string& nev, int hatar, Olvasas& ki)
{
    const fuggvenyek::Fajl f(fuggvenyek::rendszer::Megnyit(nev));
    return f ? Olvas(f.get(), hatar, ki) : fuggvenyek::Eredmeny::Hibas;
}

// A table's fingerprint: a hash of every lap time in row order, read by
// the module's own reader as Olvas reads it, keeping nothing. Asked only
// of heats whose counts already agree with another's, so a season pays a
// second read only where a copy is likely. False where the file cannot be
// read again as a table (a pipe read once). A sheet's table, which has no
// file to read again, has it made as it is ranked.
class Lenyomo : public fuggvenyek::Tampon<Lenyomo> {
public:
    Lenyomo(size_t m, uint64_t& h) : Tampon(m), h_(h) {}

    bool Kezd(size_t /*fer*/)
    {
        Uj();
        return true;
    }

    bool Ont(const int* honnan, size_t db, bool /*vege*/)
    {
        Hozza(honnan, db);
        return true;
    }

    bool Sorok(size_t k)
    {
        Hozza(BlokkEleje(), k * m_);
        Uj();
        return true;
    }

private:
    void Hozza(const int* a, size_t db)
    {
        for (size_t i = 0; i < db; ++i) {
            h_ = (h_ ^ static_cast<uint32_t>(a[i])) * 1099511628211ULL;
        }
    }

    uint64_t& h_;
};

inline bool Lenyomat(std::FILE* f, uint64_t& h)
{
    fuggvenyek::Olvaso o(f);
    try {
        int n = 0;
        int m = 0;
        if (fuggvenyek::Fejsor(o, n, m) != fuggvenyek::Eredmeny::Jo) {
            return false;
        }
        h = 14695981039346656037ULL ^ (static_cast<uint64_t>(static_cast<uint32_t>(n)) << 32U) ^
            static_cast<uint32_t>(m);
        const fuggvenyek::Eredmeny e =
            fuggvenyek::Sorolvaso<Lenyomo>(o, n, m, fuggvenyek::ablak::Valasztott(),
                                           Lenyomo(static_cast<size_t>(m), h))
                .Olvas();
        return e == fuggvenyek::Eredmeny::Jo && !o.hiba;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    return false;
}

inline bool Lenyomat(const std::string& nev, uint64_t& h)
{
    const fuggvenyek::Fajl f(fuggvenyek::rendszer::Megnyit(nev));
    return f && Lenyomat(f.get(), h);
}

} // namespace rangsor

#endif
