// The bit scans and counts of bitek.h against a bit-by-bit loop, on every
// single bit, every run of bits from either end, and pseudo-random masks.
// The same test checks the compiler's builtins in the normal build and the
// standard code in a KORIDO_SZABVANY build.
#include "bitek.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct Varhato {
    unsigned also;
    unsigned felso;
    unsigned db;
};

Varhato Lassan(uint64_t x)
{
    Varhato v{64, 64, 0};
    for (unsigned i = 0; i < 64; ++i) {
        if ((x >> i & 1U) != 0) {
            v.also = v.also == 64 ? i : v.also;
            v.felso = i;
            ++v.db;
        }
    }
    return v;
}

TEST(Bitek, ScansAndCountsMatchABitLoop)
{
    std::vector<uint64_t> maszkok = {~uint64_t{0}, 0x8000000000000001U, 0x5555555555555555U};
    for (unsigned i = 0; i < 64; ++i) {
        maszkok.push_back(uint64_t{1} << i);
        maszkok.push_back(~uint64_t{0} << i);
        maszkok.push_back(~uint64_t{0} >> i);
    }
    uint64_t x = 88172645463325252U;
    for (int i = 0; i < 10000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        maszkok.push_back(x);
        maszkok.push_back(x & (x >> 3) & (x >> 7)); // sparser
    }
    for (const uint64_t m : maszkok) {
        const Varhato v = Lassan(m);
        ASSERT_EQ(fuggvenyek::Bitek(m), v.db) << std::hex << m;
        if (m != 0) {
            ASSERT_EQ(fuggvenyek::Also(m), v.also) << std::hex << m;
            ASSERT_EQ(fuggvenyek::Felso(m), v.felso) << std::hex << m;
        }
    }
}

} // namespace
