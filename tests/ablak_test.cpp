// Every window kernel this processor can run against a byte-at-a-time
// reference: the same masks, and the same values for every run of up to three
// digits, on windows built to hit each class of byte at every position.
#include "ablak.h"
#include "bitek.h"
#include "kernelek.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

namespace ablak = fuggvenyek::ablak;

using Nevesitett = ablak::Leiras;

// The kernels that this processor runs.
std::vector<Nevesitett> Futtathatok()
{
    std::vector<Nevesitett> k;
    for (const Nevesitett& l : kernelek::Futtathatok()) {
        if (l.kernel != nullptr) {
            k.push_back(l);
        }
    }
    return k;
}

// Two bytes of front that are not digits, as a window always has, then the
// window.
struct Puffer {
    std::array<char, 2 + ablak::kAblak> b{};
    const char* Ablak() const { return b.data() + 2; }
};

void Egyezik(const Puffer& p, const Nevesitett& k)
{
    ablak::Ablak vart{};
    ablak::Ablak kapott{};
    kernelek::Minta(p.Ablak(), vart);
    k.kernel(p.Ablak(), kapott);
    const std::string ablak(p.Ablak(), ablak::kAblak);
    ASSERT_EQ(kapott.jegy, vart.jegy) << k.nev;
    ASSERT_EQ(kapott.sorveg, vart.sorveg) << k.nev;
    ASSERT_EQ(kapott.egyeb, vart.egyeb) << k.nev;
    int i = 0;
    for (uint64_t e = ablak::Vegek(vart.jegy); e != 0; e &= e - 1, ++i) {
        const auto veg = static_cast<int>(fuggvenyek::Also(e));
        const uint64_t fut = ~vart.jegy & ((uint64_t{1} << veg) - 1);
        const int hossz = veg - (fut == 0 ? -1 : static_cast<int>(fuggvenyek::Felso(fut)));
        if (hossz <= 3) {
            ASSERT_EQ(kapott.ertek[i], vart.ertek[i]) << k.nev << " run ending at " << veg;
        }
    }
}

TEST(Ablak, EveryKernelMatchesTheByteLoop)
{
    const std::vector<Nevesitett> kernelek = Futtathatok();
    if (kernelek.empty()) {
        GTEST_SKIP() << "no window kernel in this build: it reads by the byte rules alone";
    }
    // Bytes of every class, with the ones a wrong compare would confuse: the
    // neighbours of '0' and '9', and the same bytes with the top bit set.
    const std::string abc = std::string("0123456789") + " \t\r\n\v\f" + "/:x-+." + std::string(1, '\0') +
                            "\x80\xb0\xb9\xba\xff\x8a\xa0";
    uint64_t x = 88172645463325252U;
    const auto veletlen = [&x] {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    };
    Puffer p;
    p.b[0] = ' ';
    p.b[1] = '\n';
    for (int kor = 0; kor < 100000; ++kor) {
        // Mostly lap times and blanks, as tables are, with everything else
        // sprinkled in at a rate that changes from window to window.
        const uint64_t ritka = veletlen() % 16;
        for (size_t i = 2; i < p.b.size(); ++i) {
            const uint64_t r = veletlen();
            const uint64_t v = r % 16;
            if (v < ritka) {
                p.b[i] = abc[static_cast<size_t>((r >> 8) % abc.size())];
            } else {
                p.b[i] = v % 3 == 0 ? ' ' : static_cast<char>('0' + (r >> 8) % 10);
            }
        }
        for (const auto& k : kernelek) {
            Egyezik(p, k);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

} // namespace
