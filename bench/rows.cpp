// The rows yardstick, the floor for many short rows: the table of the given
// shape built as the module's type must be, every row a vector from the
// standard allocator, with the allocator's heap in huge pages, each row
// reserved and then filled by one block copy from a buffer in the cache;
// then evaluated as korido does, and freed. No file and no parsing: what a
// million rows cost at best in a table of this type.
#include "fuggvenyek.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The heap grows in steps this large, each advised for huge pages once.
constexpr int kLepes = 64 << 20;

// Advises the heap's pages from vege up to its top, where it has grown.
void Tanacsol(uintptr_t& vege)
{
    const auto lap = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    char* const teto = static_cast<char*>(sbrk(0));
    const auto t = reinterpret_cast<uintptr_t>(teto) / lap * lap;
    if (t > vege) {
        madvise(teto - (reinterpret_cast<uintptr_t>(teto) - vege), t - vege, MADV_HUGEPAGE);
        vege = t;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        cerr << "usage: rows N M\n";
        return 2;
    }
    const auto n = static_cast<size_t>(std::strtoul(argv[1], nullptr, 10));
    const auto m = static_cast<size_t>(std::strtoul(argv[2], nullptr, 10));
    // Rows stay on the heap whatever their size, as they would under
    // glibc's threshold, and the heap grows in large steps.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TOP_PAD, kLepes);
    // Lap times that walk through 60..130, a few rows' worth, so the rows
    // differ and the evaluation has real work; a row copies from a moving
    // place in them.
    vector<int> minta(m + 64);
    int v = 60;
    for (int& x : minta) {
        x = v;
        v += 37;
        v -= v > 130 ? 71 : 0;
    }
    // From the heap's top before the table: its first block is the row
    // list, which already grows the heap by a step.
    const auto lap = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    uintptr_t vege = (reinterpret_cast<uintptr_t>(sbrk(0)) + lap - 1) / lap * lap;
    vector<vector<int>> t;
    t.reserve(n);
    Tanacsol(vege);
    for (size_t i = 0; i < n; ++i) {
        t.emplace_back();
        vector<int>& sor = t.back();
        sor.reserve(m);
        const int* honnan = minta.data() + i % 61;
        sor.insert(sor.end(), honnan, honnan + m);
        if ((i & 1023U) == 1023U) {
            Tanacsol(vege);
        }
    }
    int ind = 0;
    if (Feladat(t, ind)) {
        cout << "Eredmeny:" << ind << '\n';
    } else {
        cout << "nem volt\n";
    }
    return 0;
}
