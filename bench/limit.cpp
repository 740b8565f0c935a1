// The limit yardstick, with thp.cpp: what the machine allows a reader at
// best. The file is read through a block of the reader's size while a
// table of its shape, in huge pages, gets every cell written once from the
// bytes as they arrive (as many cells per block as the block's share of
// the file), with no parsing; then it is evaluated as korido does. Only
// the reading, the table's first touch and the scan are paid.
#include "fuggvenyek.h"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 4) {
        cerr << "usage: limit FILE N M\n";
        return 2;
    }
    const int fd = open(argv[1], O_RDONLY);
    const auto n = static_cast<size_t>(std::strtoul(argv[2], nullptr, 10));
    const auto m = static_cast<size_t>(std::strtoul(argv[3], nullptr, 10));
    const off_t meret = fd >= 0 ? lseek(fd, 0, SEEK_END) : -1;
    if (meret <= 0 || lseek(fd, 0, SEEK_SET) != 0) {
        cerr << "limit: cannot read " << argv[1] << '\n';
        return 2;
    }
    constexpr size_t kBlokk = size_t{1} << 17; // the reader's
    const std::unique_ptr<unsigned char[]> blokk(new unsigned char[kBlokk]);
    vector<vector<int>> t(n);
    const uint64_t osszes = static_cast<uint64_t>(n) * m;
    uint64_t olvasott = 0;
    uint64_t irt = 0;
    size_t i = 0;
    size_t j = 0;
    for (ssize_t db; (db = read(fd, blokk.get(), kBlokk)) > 0;) {
        olvasott += static_cast<uint64_t>(db);
        const uint64_t cel = osszes * olvasott / static_cast<uint64_t>(meret);
        for (size_t k = 0; irt < cel; ++irt, ++k) {
            if (j == 0) {
                t[i].reserve(m);
            }
            t[i].push_back(60 + blokk[k % static_cast<size_t>(db)] % 71);
            if (++j == m) {
                j = 0;
                ++i;
            }
        }
    }
    close(fd);
    int ind = 0;
    if (Feladat(t, ind)) {
        cout << "Eredmeny:" << ind << '\n';
    } else {
        cout << "nem volt\n";
    }
    return 0;
}
