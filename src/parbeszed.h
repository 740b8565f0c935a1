// The keyboard dialogue that fills a table, private to the table module and
// korido-bevitel: the questions, the answers' rule (the file format's
// integers, counts of 0 or more that memory can hold), and what a refused
// answer means. How the answers are taken is its parameter: the module's
// AdatbeBill reads them word by word, as it always has; korido-bevitel
// drops the rest of a line after a refused answer, goes back one answer at
// "<" and shows each row as it is complete.
#ifndef KORIDO_PARBESZED_H
#define KORIDO_PARBESZED_H

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "memoria.h"
#include "szam.h"

namespace parbeszed {

// An answer word as an integer, by the rule of the file format.
inline bool SzovegSzam(const std::string& w, int& v)
{
    size_t i = 0;
    const bool negativ = !w.empty() && w[0] == '-';
    if (negativ || (!w.empty() && w[0] == '+')) {
        i = 1;
    }
    if (i == w.size()) {
        return false;
    }
    uint64_t x = 0;
    for (; i < w.size(); ++i) {
        const unsigned d = static_cast<unsigned char>(w[i]) - unsigned{'0'};
        if (d >= 10U) {
            return false;
        }
        x = x * 10 + d;
        if (x > fuggvenyek::kMaxNegativ) {
            return false;
        }
    }
    return fuggvenyek::Elojeles(x, negativ, v);
}

// The answers word by word from cin: the module's own reading. A refused
// answer is told on cerr before its question comes again, as one lost in
// silence would shift every later one.
// The dialogue calls every reading's members alike, so these stay members.
// NOLINTBEGIN(readability-convert-member-functions-to-static)
class Szavak {
public:
    bool Szo(std::string& w) { return static_cast<bool>(std::cin >> w); }
    void Elutasit(const std::string& w, const char* miert)
    {
        std::cerr << "Rossz valasz: " << w << " (" << miert << ")\n";
    }
    bool Vissza(const std::string& /*w*/) { return false; }
    void Sor(size_t /*i*/, const std::vector<int>& /*sor*/) {}
    // The module asks no names.
    bool Nev(size_t /*i*/, bool& /*vissza*/) { return true; }
};
// NOLINTEND(readability-convert-member-functions-to-static)

// Writes the question (kerdes writes it), then reads answers until one is
// an integer of at least also, asking again after each bad one. vissza is
// set, and true returned, where the answer asks to go back. False at the end
// of input. The questions go straight to cout and a short answer fits the
// string's own storage, so asking allocates nothing that could fail.
template <class Bemenet, class Kerdes> bool Kerdez(Bemenet& be, Kerdes kerdes, int also, int& v, bool* vissza)
{
    std::string w;
    for (;;) {
        kerdes();
        if (!be.Szo(w)) {
            return false;
        }
        if (vissza != nullptr && be.Vissza(w)) {
            *vissza = true;
            return true;
        }
        // A count's range is 0 up to what memory holds, a lap time's the
        // whole 32-bit one.
        if (!SzovegSzam(w, v)) {
            be.Elutasit(w, also == 0 ? "egesz szam kell, 0 vagy tobb, amennyi a memoriaba fer"
                                     : "egesz szam kell, -2147483648 es 2147483647 kozott");
        } else if (v < also) {
            be.Elutasit(w, "nem lehet negativ: 0 vagy tobb kell");
        } else {
            return true;
        }
    }
}

// Whether n rows of m cells fit in what the machine can give now, with the
// allocator's share of each row and the margin the reader keeps too. Where
// allocations succeed beyond it (Linux overcommits), filling the rows with
// zeros would have the process killed instead of the count asked again.
inline bool GepBirja(int n, int m)
{
    namespace r = fuggvenyek::rendszer;
    const uint64_t szabad = r::SzabadMemoria();
    const uint64_t sor = sizeof(std::vector<int>) + r::Blokk(static_cast<uint64_t>(m) * sizeof(int));
    return szabad >= r::kTartalek && (n == 0 || sor <= (szabad - r::kTartalek) / static_cast<uint64_t>(n));
}

// Gives back the storage of every row of a count that was given up.
inline void Elenged(std::vector<std::vector<int>>& uj)
{
    for (std::vector<int>& sor : uj) {
        std::vector<int>().swap(sor);
    }
}

// The dialogue: asks the counts and every lap time into t, resized as the
// file reader resizes (rows and cells that exist keep their values). m is
// the count of laps as answered, also for a table of no racers. False
// where the input ended before the last answer.
template <class Bemenet> bool Tabla(std::vector<std::vector<int>>& t, Bemenet& be, int& m)
{
    int n;
    std::vector<std::vector<int>> uj;
    // A count whose table cannot be allocated is as bad as one that is not a
    // number: it is asked again, with nothing of the attempt kept.
    for (;;) {
        if (!Kerdez(
                be, [] { std::cout << "Hany versenyzo van?\n"; }, 0, n, nullptr)) {
            return false;
        }
        if (!GepBirja(n, 0)) {
            be.Elutasit(std::to_string(n), "ennyi versenyzo nem fer a memoriaba");
            continue;
        }
        try {
            uj.resize(static_cast<size_t>(n)); // all or nothing
            break;
        } catch (const std::bad_alloc&) {
        } catch (const std::length_error&) { // more than a vector can count
        }
        be.Elutasit(std::to_string(n), "ennyi versenyzo nem fer a memoriaba");
    }
    for (;;) {
        if (!Kerdez(
                be, [] { std::cout << "Hany mert korido?\n"; }, 0, m, nullptr)) {
            return false;
        }
        if (!GepBirja(n, m)) {
            be.Elutasit(std::to_string(m), "ekkora tablazat nem fer a memoriaba");
            continue;
        }
        try {
            for (size_t i = 0; i < uj.size(); ++i) {
                if (i < t.size()) {
                    uj[i] = t[i];
                }
                uj[i].resize(static_cast<size_t>(m));
            }
            break;
        } catch (const std::bad_alloc&) {
            Elenged(uj);
        } catch (const std::length_error&) {
            Elenged(uj);
        }
        be.Elutasit(std::to_string(m), "ekkora tablazat nem fer a memoriaba");
    }
    t.swap(uj);
    // Cell by cell; going back steps to the cell before, across rows too.
    // A reading that asks names asks each racer's once, before its laps.
    const auto db = static_cast<uint64_t>(n) * static_cast<uint64_t>(m);
    size_t nevek = 0; // the racers named
    for (uint64_t k = 0; k < db;) {
        const auto i = static_cast<int>(k / static_cast<uint64_t>(m));
        const auto j = static_cast<int>(k % static_cast<uint64_t>(m));
        if (j == 0 && static_cast<size_t>(i) == nevek) {
            bool vissza = false;
            if (!be.Nev(nevek, vissza)) {
                return false;
            }
            if (vissza) {
                // Back to the last lap before: the name comes again after it.
                k -= k != 0 ? 1 : 0;
                continue;
            }
            ++nevek;
        }
        const auto kerdes = [i, j] { std::cout << "a(z) " << i << ". versenyzo " << j << ". korideje?\n"; };
        bool vissza = false;
        if (!Kerdez(be, kerdes, INT32_MIN, t[static_cast<size_t>(i)][static_cast<size_t>(j)], &vissza)) {
            return false;
        }
        if (vissza) {
            k -= k != 0 ? 1 : 0;
            continue;
        }
        ++k;
        if (k % static_cast<uint64_t>(m) == 0) {
            be.Sor(static_cast<size_t>(i), t[static_cast<size_t>(i)]);
        }
    }
    // Racers of no laps have names too.
    while (nevek < t.size()) {
        bool vissza = false;
        if (!be.Nev(nevek, vissza)) {
            return false;
        }
        nevek = vissza ? nevek - (nevek != 0 ? 1 : 0) : nevek + 1;
    }
    return true;
}

} // namespace parbeszed

#endif
