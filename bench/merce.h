// What the table yardsticks share: their shape from the command line, the
// lap times they fill it with, and the answer korido would print for it.
#ifndef KORIDO_BENCH_MERCE_H
#define KORIDO_BENCH_MERCE_H

#include "fuggvenyek.h"

#include <cstdlib>

namespace merce {

// N and M from the last two arguments of argc (the program's name and
// any before them are the caller's); false, with the usage said, when
// the count is wrong.
inline bool Alak(int argc, char** argv, int db, const char* hasznalat, size_t& n, size_t& m)
{
    if (argc != db) {
        cerr << "usage: " << hasznalat << '\n';
        return false;
    }
    n = static_cast<size_t>(std::strtoul(argv[db - 2], nullptr, 10));
    m = static_cast<size_t>(std::strtoul(argv[db - 1], nullptr, 10));
    return true;
}

// The next lap time of a walk through 60..130 without a division per
// cell, so that the rows differ and the evaluation has real work.
inline int Kovetkezo(int& v)
{
    const int x = v;
    v += 37;
    v -= v > 130 ? 71 : 0;
    return x;
}

// What korido prints for the table.
inline void Eredmeny(vector<vector<int>>& t)
{
    int ind = 0;
    if (Feladat(t, ind)) {
        cout << "Eredmeny:" << ind << '\n';
    } else {
        cout << "nem volt\n";
    }
}

} // namespace merce

#endif
