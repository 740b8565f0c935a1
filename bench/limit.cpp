// The limit yardstick, with thp.cpp: what the machine allows a reader at
// best. The file is read through a block of the reader's size while a
// table of its shape, in huge pages, gets every cell written once from the
// bytes as they arrive (as many cells per block as the block's share of
// the file), with no parsing; then it is evaluated as korido does. Only
// the reading, the table's first touch and the scan are paid.
#include "merce.h"

#include <algorithm>
#include <cstdint>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

int main(int argc, char** argv)
{
    size_t n = 0;
    size_t m = 0;
    if (!merce::Alak(argc, argv, 4, "limit FILE N M", n, m)) {
        return 2;
    }
    const int fd = open(argv[1], O_RDONLY);
    const off_t meret = fd >= 0 ? lseek(fd, 0, SEEK_END) : -1;
    if (meret <= 0 || lseek(fd, 0, SEEK_SET) != 0) {
        cerr << "limit: cannot read " << argv[1] << '\n';
        return 2;
    }
    constexpr size_t kBlokk = size_t{1} << 17; // the reader's
    const std::unique_ptr<unsigned char[]> blokk(new unsigned char[kBlokk]);
    // The block's bytes as lap times, in a buffer that stays in the cache,
    // so that each cell of the table is written once, by a block copy.
    const std::unique_ptr<int[]> ertek(new int[kBlokk]);
    vector<vector<int>> t(n);
    const uint64_t osszes = static_cast<uint64_t>(n) * m;
    uint64_t olvasott = 0;
    uint64_t irt = 0;
    size_t i = 0;
    for (ssize_t db; (db = read(fd, blokk.get(), kBlokk)) > 0;) {
        for (size_t k = 0; k < static_cast<size_t>(db); ++k) {
            ertek[k] = 60 + (blokk[k] & 63);
        }
        olvasott += static_cast<uint64_t>(db);
        // The block's share of the cells, at most one per byte.
        auto hatra = static_cast<size_t>(osszes * olvasott / static_cast<uint64_t>(meret) - irt);
        irt += hatra;
        for (const int* p = ertek.get(); hatra > 0 && i < n;) {
            vector<int>& sor = t[i];
            if (sor.capacity() == 0) {
                sor.reserve(m);
            }
            const size_t most = std::min(hatra, m - sor.size());
            sor.insert(sor.end(), p, p + most);
            p += most;
            hatra -= most;
            i += sor.size() == m ? 1 : 0;
        }
    }
    close(fd);
    merce::Eredmeny(t);
    return 0;
}
