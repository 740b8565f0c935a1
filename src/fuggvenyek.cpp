// File offsets of 64 bits on 32-bit systems too, so that a file over 2 GiB
// opens and tells its size. It must come before the first system header.
#ifndef _FILE_OFFSET_BITS
#define _FILE_OFFSET_BITS 64
#endif

#include "fuggvenyek.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <new>
#include <numeric>
#include <stdexcept>

#include "ablak.h"
#include "memoria.h"
#include "sorolvaso.h"
#include "szam.h"

namespace {

using namespace fuggvenyek;

// A fast lap is one below this many units.
constexpr int kHatar = 90;

// An answer word of the dialogue as an integer, by the rule of the file format.
bool SzovegSzam(const string& w, int& v)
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
        if (x > kMaxNegativ) {
            return false;
        }
    }
    return Elojeles(x, negativ, v);
}

// Says on cerr why an answer was refused, before its question comes again:
// an answer lost in silence would shift every later one.
void Elutasit(const string& w, const char* miert)
{
    cerr << "Rossz valasz: " << w << " (" << miert << ")\n";
}

// Writes the question (kerdes writes it), then reads answers until one is an
// integer of at least also, asking again after each bad one. False at the
// end of input. The questions go straight to cout and a short answer fits
// the string's own storage, so asking allocates nothing that could fail.
template <class Kerdes> bool Kerdez(Kerdes kerdes, int also, int& v)
{
    string w;
    for (;;) {
        kerdes();
        if (!(cin >> w)) {
            return false;
        }
        // A count's range is 0 up to what memory holds, a lap time's the
        // whole 32-bit one.
        if (!SzovegSzam(w, v)) {
            Elutasit(w, also == 0 ? "egesz szam kell, 0 vagy tobb, amennyi a memoriaba fer"
                                  : "egesz szam kell, -2147483648 es 2147483647 kozott");
        } else if (v < also) {
            Elutasit(w, "nem lehet negativ: 0 vagy tobb kell");
        } else {
            return true;
        }
    }
}

// Whether n rows of m cells fit in what the machine can give now, with the
// allocator's share of each row and the margin the reader keeps too. Where
// allocations succeed beyond it (Linux overcommits), filling the rows with
// zeros would have the process killed instead of the count asked again.
bool GepBirja(int n, int m)
{
    const uint64_t szabad = rendszer::SzabadMemoria();
    const uint64_t sor = sizeof(vector<int>) + rendszer::Blokk(static_cast<uint64_t>(m) * sizeof(int));
    return szabad >= rendszer::kTartalek &&
           (n == 0 || sor <= (szabad - rendszer::kTartalek) / static_cast<uint64_t>(n));
}

// Gives back the storage of every row of a count that was given up.
void Elenged(vector<vector<int>>& uj)
{
    for (vector<int>& sor : uj) {
        vector<int>().swap(sor);
    }
}

} // namespace

// The name is taken by value as the module's interface has always had it.
// cppcheck-suppress passedByValue
bool AdatbeFajl(string fname, vector<vector<int>>& t) // NOLINT(performance-unnecessary-value-param)
{
    vector<vector<int>> uj;
    Eredmeny e = Eredmeny::Hibas; // also where it cannot be opened
    const Fajl f(rendszer::Megnyit(fname));
    if (f) {
        Olvaso o(f.get());
        e = Beolvas(o, uj, ablak::Valasztott());
    }
    if (e == Eredmeny::Ures) {
        cerr << "Ures fajl!\n";
        return false;
    }
    if (e == Eredmeny::Hibas) {
        cerr << "Hibas fajl!\n";
        return false;
    }
    t.swap(uj);
    return true;
}

void AdatbeBill(vector<vector<int>>& t)
{
    int n;
    int m;
    vector<vector<int>> uj;
    // A count whose table cannot be allocated is as bad as one that is not a
    // number: it is asked again, with nothing of the attempt kept.
    for (;;) {
        if (!Kerdez([] { cout << "Hany versenyzo van?\n"; }, 0, n)) {
            return;
        }
        if (!GepBirja(n, 0)) {
            Elutasit(to_string(n), "ennyi versenyzo nem fer a memoriaba");
            continue;
        }
        try {
            uj.resize(static_cast<size_t>(n)); // all or nothing
            break;
        } catch (const std::bad_alloc&) {
        } catch (const std::length_error&) { // more than a vector can count
        }
        Elutasit(to_string(n), "ennyi versenyzo nem fer a memoriaba");
    }
    for (;;) {
        if (!Kerdez([] { cout << "Hany mert korido?\n"; }, 0, m)) {
            return;
        }
        if (!GepBirja(n, m)) {
            Elutasit(to_string(m), "ekkora tablazat nem fer a memoriaba");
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
        Elutasit(to_string(m), "ekkora tablazat nem fer a memoriaba");
    }
    t.swap(uj);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < m; ++j) {
            const auto kerdes = [i, j] { cout << "a(z) " << i << ". versenyzo " << j << ". korideje?\n"; };
            if (!Kerdez(kerdes, INT32_MIN, t[static_cast<size_t>(i)][static_cast<size_t>(j)])) {
                return;
            }
        }
    }
}

int Hany(vector<vector<int>>& t, int i)
{
    const vector<int>& sor = t[static_cast<size_t>(i)];
    // Counting in an int, which a row's count fits, lets the compiler add
    // four comparisons at a time where count_if's 64-bit count takes two.
    return std::accumulate(sor.begin(), sor.end(), 0,
                           [](int db, int v) { return db + (v < kHatar ? 1 : 0); });
}

bool Feladat(vector<vector<int>>& t, int& Ind)
{
    bool l = false;
    int maxi = 0;
    const auto n = static_cast<int>(t.size());
    for (int i = 0; i < n; ++i) {
        const int h = Hany(t, i);
        if (h > maxi) {
            l = true;
            maxi = h;
            Ind = i;
        }
    }
    return l;
}
