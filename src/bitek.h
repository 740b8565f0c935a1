// Bit masks of a 64-byte window (bit k for byte k), private to the table
// module: the lowest and highest set bit and the number of set bits. Where
// the compiler has builtins they are one instruction; elsewhere, and with
// KORIDO_SZABVANY, constant-time standard code gives the same answers.
#ifndef KORIDO_BITEK_H
#define KORIDO_BITEK_H

#include <cstdint>

#if defined(__GNUC__) && !defined(KORIDO_SZABVANY)
#define KORIDO_BEEPITETT 1
#endif

namespace fuggvenyek {

// The number of set bits, in a few shifts and one multiply: the x86-64
// baseline has no instruction for it, and the hot path makes no library call.
inline unsigned Bitek(uint64_t x)
{
    x -= (x >> 1) & 0x5555555555555555U;
    x = (x & 0x3333333333333333U) + ((x >> 2) & 0x3333333333333333U);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FU;
    return static_cast<unsigned>((x * 0x0101010101010101U) >> 56);
}

// The index of the lowest set bit of x, which is not 0.
inline unsigned Also(uint64_t x)
{
#ifdef KORIDO_BEEPITETT
    return static_cast<unsigned>(__builtin_ctzll(x));
#else
    // x & -x keeps the lowest bit alone; a de Bruijn multiply puts a
    // different 6-bit pattern in the top bits for each of the 64 positions.
    static constexpr unsigned char kHely[64] = {
        0,  1,  48, 2,  57, 49, 28, 3,  61, 58, 50, 42, 38, 29, 17, 4,  62, 55, 59, 36, 53, 51,
        43, 22, 45, 39, 33, 30, 24, 18, 12, 5,  63, 47, 56, 27, 60, 41, 37, 16, 54, 35, 52, 21,
        44, 32, 23, 11, 46, 26, 40, 15, 34, 20, 31, 10, 25, 14, 19, 9,  13, 8,  7,  6};
    return kHely[((x & (~x + 1)) * 0x03F79D71B4CB0A89U) >> 58];
#endif
}

// The index of the highest set bit of x, which is not 0.
inline unsigned Felso(uint64_t x)
{
#ifdef KORIDO_BEEPITETT
    return 63U - static_cast<unsigned>(__builtin_clzll(x));
#else
    // Below the highest bit every bit is set after the smear, so the count
    // of set bits is one more than its index.
    x |= x >> 1;
    x |= x >> 2;
    x |= x >> 4;
    x |= x >> 8;
    x |= x >> 16;
    x |= x >> 32;
    return Bitek(x) - 1;
#endif
}

} // namespace fuggvenyek

#endif
