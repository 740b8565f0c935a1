// The rows yardstick, the floor for many short rows: the table of the given
// shape built as the module's type must be, every row a vector from the
// standard allocator, with the allocator's heap in huge pages, each row
// reserved and then filled by one block copy from a buffer in the cache;
// then evaluated as korido does, and freed. No file and no parsing: what a
// million rows cost at best in a table of this type.
#include "merce.h"

#include <cstdint>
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
    size_t n = 0;
    size_t m = 0;
    if (!merce::Alak(argc, argv, 3, "rows N M", n, m)) {
        return 2;
    }
    // Rows stay on the heap whatever their size, as they would under
    // glibc's threshold, and the heap grows in large steps.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TOP_PAD, kLepes);
    // A row's worth of lap times and some, copied from a moving place.
    vector<int> minta(m + 64);
    int v = 60;
    for (int& x : minta) {
        x = merce::Kovetkezo(v);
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
    merce::Eredmeny(t);
    return 0;
}
