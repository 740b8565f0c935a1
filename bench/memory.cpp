// The memory yardstick: a table of the given shape built from memory, with
// no file and no parsing, by reserve and push_back, then evaluated as korido
// does: allocation, page faults, one store per cell and one scan. Built
// alone it shows what the table costs with the allocator as it is; with
// thp.cpp (memory-thp), what it costs at best.
#include "fuggvenyek.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        cerr << "usage: memory N M\n";
        return 2;
    }
    const auto n = static_cast<size_t>(std::strtoul(argv[1], nullptr, 10));
    const auto m = static_cast<size_t>(std::strtoul(argv[2], nullptr, 10));
    vector<vector<int>> t;
    t.reserve(n);
    // Lap times that walk through 60..130 without a division per cell, so
    // the rows differ and the evaluation has real work.
    int v = 60;
    for (size_t i = 0; i < n; ++i) {
        t.emplace_back();
        vector<int>& sor = t.back();
        sor.reserve(m);
        for (size_t j = 0; j < m; ++j) {
            sor.push_back(v);
            v += 37;
            if (v > 130) {
                v -= 71;
            }
        }
        v += static_cast<int>(i % 7);
    }
    int ind = 0;
    if (Feladat(t, ind)) {
        cout << "Eredmeny:" << ind << '\n';
    } else {
        cout << "nem volt\n";
    }
    return 0;
}
