// Zips written by the tests, entry by entry, each stored or deflated,
// with the faults a hostile or damaged file has: workbooks no
// spreadsheet's fixture is (a forged size, a class of 200,000).
#ifndef KORIDO_TESTS_ZIPKESZIT_H
#define KORIDO_TESTS_ZIPKESZIT_H

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zipkeszit {

using std::string;

// An entry, and the faults it may be given.
struct Resz {
    string nev;
    string adat;
    bool tomorit = true;
    int64_t meretHiba = 0; // added to the size the directory declares
    bool crcHiba = false;
    bool titkos = false;
};

inline string Le(uint64_t x, int n)
{
    string s;
    for (int i = 0; i < n; ++i) {
        s += static_cast<char>((x >> (8 * i)) & 0xFFU);
    }
    return s;
}

inline string Deflate(const string& s)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    string ki(deflateBound(&z, static_cast<uLong>(s.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(s.data()));
    z.avail_in = static_cast<uInt>(s.size());
    z.next_out = reinterpret_cast<Bytef*>(ki.data());
    z.avail_out = static_cast<uInt>(ki.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    ki.resize(z.total_out);
    deflateEnd(&z);
    return ki;
}

inline string Zip(const std::vector<Resz>& reszek)
{
    string zip;
    string konyvtar;
    for (const Resz& r : reszek) {
        const string adat = r.tomorit ? Deflate(r.adat) : r.adat;
        const uLong crc =
            crc32(0, reinterpret_cast<const Bytef*>(r.adat.data()), static_cast<uInt>(r.adat.size())) ^
            (r.crcHiba ? 1U : 0U);
        const string kozos = Le(20, 2) + Le(r.titkos ? 1 : 0, 2) + Le(r.tomorit ? 8 : 0, 2) + Le(0, 4) +
                             Le(crc, 4) + Le(adat.size(), 4) +
                             Le(static_cast<uint64_t>(static_cast<int64_t>(r.adat.size()) + r.meretHiba), 4) +
                             Le(r.nev.size(), 2) + Le(0, 2);
        konyvtar += Le(0x02014b50, 4) + Le(20, 2) + kozos + Le(0, 2) + Le(0, 2) + Le(0, 2) + Le(0, 4) +
                    Le(zip.size(), 4) + r.nev;
        zip += Le(0x04034b50, 4) + kozos + r.nev + adat;
    }
    return zip + konyvtar + Le(0x06054b50, 4) + Le(0, 4) + Le(reszek.size(), 2) + Le(reszek.size(), 2) +
           Le(konyvtar.size(), 4) + Le(zip.size(), 4) + Le(0, 2);
}

} // namespace zipkeszit

#endif
