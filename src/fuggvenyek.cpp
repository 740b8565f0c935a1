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
#include "parbeszed.h"
#include "sorolvaso.h"
#include "szam.h"

namespace {

using namespace fuggvenyek;

// A fast lap is one below this many units.
constexpr int kHatar = 90;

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
    parbeszed::Szavak be;
    int m = 0;
    parbeszed::Tabla(t, be, m);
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
