// Numbers, private to the table module: the signed 32-bit range that every
// lap time and count must fit, and the word-at-a-time conversion of a
// token's digits that the window path uses. Standard C++ only.
#ifndef KORIDO_SZAM_H
#define KORIDO_SZAM_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuggvenyek {

constexpr uint64_t kMaxPozitiv = 2147483647U;
constexpr uint64_t kMaxNegativ = 2147483648U;

// The magnitude x with its sign as an int, when it is within the signed
// 32-bit range. The cast is exact: x is at most 2^31, and -x computed in 64
// bits fits an int whenever the sign allowed 2^31.
inline bool Elojeles(uint64_t x, bool negativ, int& v)
{
    if (x > (negativ ? kMaxNegativ : kMaxPozitiv)) {
        return false;
    }
    v = negativ ? static_cast<int>(-static_cast<int64_t>(x)) : static_cast<int>(x);
    return true;
}

// The decimal digits of v, after a minus where it is negative, written
// from ki on; returns how many (at most 20). The magnitude is taken in
// unsigned arithmetic, where the smallest long long has one.
inline size_t Tizes(long long v, char* ki)
{
    char d[20];
    size_t k = 0;
    unsigned long long x =
        v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    do {
        d[k++] = static_cast<char>('0' + x % 10);
        x /= 10;
    } while (x != 0);
    size_t db = 0;
    if (v < 0) {
        ki[db++] = '-';
    }
    while (k > 0) {
        ki[db++] = d[--k];
    }
    return db;
}

// Whether the processor stores the highest byte first. Compilers fold the
// test to a constant, so the swaps below cost nothing where it is false.
inline bool NagyVegu()
{
    const uint16_t egy = 1;
    unsigned char elso;
    std::memcpy(&elso, &egy, 1);
    return elso == 0;
}

// Eight bytes at p with the first one lowest, whatever the byte order.
inline uint64_t Szo64(const char* p)
{
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if (NagyVegu()) {
        uint64_t r = 0;
        for (int i = 0; i < 8; ++i) {
            r |= ((w >> (8 * i)) & 0xFFU) << (56 - 8 * i);
        }
        w = r;
    }
    return w;
}

// Four bytes at p with the first one lowest.
inline uint32_t Szo32(const char* p)
{
    uint32_t w;
    std::memcpy(&w, p, sizeof w);
    if (NagyVegu()) {
        w = (w >> 24) | ((w >> 8) & 0xFF00U) | ((w << 8) & 0xFF0000U) | (w << 24);
    }
    return w;
}

// One to eight digits at p as a number, eight bytes at a time: the digits
// are aligned to the top so that the missing ones read as leading zeros,
// then pairs, quads and halves are folded. No lane carries into the next,
// as 9*10+9, 99*100+99 and 9999*10000+9999 all fit their lanes.
inline int Nyolcjegy(const char* p, unsigned db)
{
    // The digit bytes are '0'..'9', so subtracting lends nothing into them;
    // what the bytes past them become is shifted out.
    uint64_t w = (Szo64(p) - 0x3030303030303030U) << (64 - 8 * db);
    w = (w * 10 + (w >> 8)) & 0x00FF00FF00FF00FFU;
    w = (w * 100 + (w >> 16)) & 0x0000FFFF0000FFFFU;
    w = (w * 10000 + (w >> 32)) & 0xFFFFFFFFU;
    return static_cast<int>(w);
}

// The same for the usual one to four digits, with one multiply less.
inline int Negyjegy(const char* p, unsigned db)
{
    // Shifting up by 32 - 8 * db, as a multiply by a power of two: cheaper
    // than a shift by a variable count without BMI2.
    static constexpr uint32_t kFel[5] = {0, 1U << 24, 1U << 16, 1U << 8, 1U};
    uint32_t w = (Szo32(p) - 0x30303030U) * kFel[db];
    w = (w * 10 + (w >> 8)) & 0x00FF00FFU;
    w = (w * 100 + (w >> 16)) & 0xFFFFU;
    return static_cast<int>(w);
}

} // namespace fuggvenyek

#endif
