// The memory yardstick: a table of the given shape built from memory, with
// no file and no parsing, by reserve and push_back, then evaluated as korido
// does: allocation, page faults, one store per cell and one scan. Built
// alone it shows what the table costs with the allocator as it is; with
// thp.cpp (memory-thp), what it costs at best.
#include "merce.h"

int main(int argc, char** argv)
{
    size_t n = 0;
    size_t m = 0;
    if (!merce::Alak(argc, argv, 3, "memory N M", n, m)) {
        return 2;
    }
    vector<vector<int>> t;
    t.reserve(n);
    int v = 60;
    for (size_t i = 0; i < n; ++i) {
        t.emplace_back();
        vector<int>& sor = t.back();
        sor.reserve(m);
        for (size_t j = 0; j < m; ++j) {
            sor.push_back(merce::Kovetkezo(v));
        }
        v += static_cast<int>(i % 7);
    }
    merce::Eredmeny(t);
    return 0;
}
