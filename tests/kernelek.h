// The window kernels a test can run the reader through on this machine,
// and a reading of bytes in memory through any of them.
#ifndef KORIDO_TESTS_KERNELEK_H
#define KORIDO_TESTS_KERNELEK_H

#include "ablak.h"
#include "olvaso.h"
#include "sorolvaso.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace kernelek {

using fuggvenyek::Eredmeny;
using fuggvenyek::ablak::Leiras;

// Every kernel of the build that this processor runs, the byte rules
// alone first. Said once per test binary, so that a log shows what ran.
inline const std::vector<Leiras>& Futtathatok()
{
    static const std::vector<Leiras> k = [] {
        std::vector<Leiras> v;
        std::string nevek;
        std::string kimarad;
        for (const Leiras& l : fuggvenyek::ablak::kKernelek) {
            (l.fut() ? nevek : kimarad) += std::string(" ") + l.nev;
            if (l.fut()) {
                v.push_back(l);
            }
        }
#ifdef KORIDO_EMULALT
        const char* hogyan = "emulated through SIMDe";
#else
        const char* hogyan = "natively";
#endif
        std::printf("window kernels run %s:%s%s%s\n", hogyan, nevek.c_str(),
                    kimarad.empty() ? "" : "; this processor lacks:", kimarad.c_str());
        return v;
    }();
    return k;
}

// The bytes read as a data file through a block of blokk bytes.
inline Eredmeny Olvas(const std::string& bajtok, size_t blokk, const Leiras& kernel,
                      std::vector<std::vector<int>>& t)
{
    fuggvenyek::Olvaso o(bajtok.data(), bajtok.size(), blokk);
    t.clear();
    return fuggvenyek::Beolvas(o, t, kernel);
}

// The same bytes counted instead of held, as the checker reads them: the
// counting writer's room ends elsewhere than a table row's.
inline Eredmeny Szamol(const std::string& bajtok, size_t blokk, const Leiras& kernel)
{
    fuggvenyek::Olvaso o(bajtok.data(), bajtok.size(), blokk);
    int n = 0;
    int m = 0;
    return fuggvenyek::Szamol(o, n, m, kernel);
}

// The masks and values of the window at p, a byte at a time as the format
// says: the reference every kernel must match.
inline void Minta(const char* p, fuggvenyek::ablak::Ablak& a)
{
    const auto jegy = [p](int i) { return p[i] >= '0' && p[i] <= '9'; };
    a.jegy = 0;
    a.sorveg = 0;
    a.egyeb = 0;
    int db = 0;
    for (int i = 0; i < fuggvenyek::ablak::kAblak; ++i) {
        const uint64_t bit = uint64_t{1} << i;
        if (jegy(i)) {
            a.jegy |= bit;
        } else if (p[i] != ' ' && p[i] != '\t' && p[i] != '\r') {
            a.egyeb |= bit;
            a.sorveg |= p[i] == '\n' ? bit : 0;
        }
        // A run's value from its last three digits at most, where it ends.
        if (jegy(i) && (i == fuggvenyek::ablak::kAblak - 1 || !jegy(i + 1))) {
            int v = 0;
            for (int j = i, tiz = 1; j > i - 3 && jegy(j); --j, tiz *= 10) {
                v += (p[j] - '0') * tiz;
            }
            a.ertek[db++] = v;
        }
    }
}

} // namespace kernelek

#endif
