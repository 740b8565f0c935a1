// The window kernels a test can run the reader through on this machine,
// and a reading of bytes in memory through any of them.
#ifndef KORIDO_TESTS_KERNELEK_H
#define KORIDO_TESTS_KERNELEK_H

#include "ablak.h"
#include "olvaso.h"
#include "sorolvaso.h"

#include <cstdio>
#include <string>
#include <vector>

namespace kernelek {

using fuggvenyek::Eredmeny;
using fuggvenyek::ablak::Leiras;

// Every kernel of the build that this processor runs, the portable one
// first. Said once per test binary, so that a log shows what ran.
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
    return fuggvenyek::BiztosBeolvas(o, t, kernel);
}

// The same bytes counted instead of held, as the checker reads them: the
// counting writer's room ends elsewhere than a table row's.
inline Eredmeny Szamol(const std::string& bajtok, size_t blokk, const Leiras& kernel)
{
    fuggvenyek::Olvaso o(bajtok.data(), bajtok.size(), blokk);
    int n = 0;
    int m = 0;
    const Eredmeny e = fuggvenyek::Fejsor(o, n, m);
    if (e != Eredmeny::Jo) {
        return e;
    }
    using Szamlalo = fuggvenyek::Sorolvaso<fuggvenyek::Szamlalo>;
    return Szamlalo(o, n, m, kernel, static_cast<size_t>(m)).Olvas();
}

} // namespace kernelek

#endif
