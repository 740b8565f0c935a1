// Fuzzes the table reader against the tests' model of the format, a
// deliberately simple reading of the same bytes: lines split on '\n', words
// split on blanks, each word checked as an integer on its own. Every
// window kernel the processor runs must then give the same table, and the
// checker korido-ellenor the same verdict with a place for every fault.
// Any disagreement aborts.
#include "ablak.h"
#include "ellenor.h"
#include "fuggvenyek.h"
#include "modell.h"
#include "olvaso.h"
#include "sorolvaso.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

void Ellenoriz(bool feltetel, const char* mi)
{
    if (!feltetel) {
        std::fprintf(stderr, "broken: %s\n", mi);
        std::abort();
    }
}

const string& Fajlnev()
{
    static const string nev = [] {
        string minta = "/tmp/korido-fuzz-XXXXXX";
        const int fd = mkstemp(minta.data());
        Ellenoriz(fd >= 0, "mkstemp");
        close(fd);
        return minta;
    }();
    // Registered once nev is complete, so it runs before nev is destroyed.
    static const bool torles = std::atexit([] { std::remove(Fajlnev().c_str()); }) == 0;
    static_cast<void>(torles);
    return nev;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const string bemenet(reinterpret_cast<const char*>(data), size);
    std::ofstream(Fajlnev(), std::ios::binary | std::ios::trunc) << bemenet;

    const vector<vector<int>> elotte = {{7, 8, 9}, {}, {89}};
    vector<vector<int>> t = elotte;
    std::ostringstream hiba;
    std::streambuf* regi = cerr.rdbuf(hiba.rdbuf());
    const bool jo = AdatbeFajl(Fajlnev(), t);
    cerr.rdbuf(regi);

    using fuggvenyek::Eredmeny;
    const modell::Modell r = modell::Modellezes(bemenet);
    if (jo) {
        Ellenoriz(r.e == Eredmeny::Jo, "accepted a file the model refuses");
        Ellenoriz(hiba.str().empty(), "message on success");
        Ellenoriz(t == r.t, "table differs from the model");
        // The leader, counted on the model's table without the module.
        int vartInd = -1;
        size_t legtobb = 0;
        for (size_t i = 0; i < r.t.size(); ++i) {
            size_t db = 0;
            for (const int v : r.t[i]) {
                db += v <= 89 ? 1 : 0;
            }
            if (db > legtobb) {
                legtobb = db;
                vartInd = static_cast<int>(i);
            }
        }
        int ind = -1;
        Ellenoriz(Feladat(t, ind) == (vartInd >= 0), "Feladat's verdict");
        Ellenoriz(ind == vartInd, "Feladat's index");
    } else {
        Ellenoriz(r.e != Eredmeny::Jo, "refused a file the model accepts");
        Ellenoriz(t == elotte, "table changed on failure");
        Ellenoriz(hiba.str() == (r.e == Eredmeny::Ures ? "Ures fajl!\n" : "Hibas fajl!\n"), "message");
    }

    // Blocks of a window to four, so that refills fall everywhere, and the
    // kernels' run over whole windows still has room to go.
    // A faulty file stops every kernel, counting or not, where the byte
    // rules alone stop (the first kernel of the table), as the checker
    // words it.
    const size_t blokk = 64 + (size != 0 ? data[0] % 192 : 0);
    fuggvenyek::Tores alap;
    for (const fuggvenyek::ablak::Leiras& k : fuggvenyek::ablak::kKernelek) {
        if (k.fut()) {
            fuggvenyek::Olvaso o(bemenet.data(), bemenet.size(), blokk);
            vector<vector<int>> kt;
            Ellenoriz(fuggvenyek::Beolvas(o, kt, k) == r.e, k.nev);
            Ellenoriz(!jo || kt == t, k.nev);
            fuggvenyek::Olvaso so(bemenet.data(), bemenet.size(), blokk);
            int n = 0;
            int m = 0;
            Ellenoriz(fuggvenyek::Szamol(so, n, m, k) == r.e, "counting");
            if (&k == &fuggvenyek::ablak::kKernelek[0]) {
                alap = o.tores;
            }
            for (const fuggvenyek::Tores* t2 : {&o.tores, &so.tores}) {
                Ellenoriz(r.e != Eredmeny::Hibas || (t2->fajta == alap.fajta && t2->bajt == alap.bajt &&
                                                     t2->sor == alap.sor && t2->sorEleje == alap.sorEleje &&
                                                     t2->szamok == alap.szamok && t2->sorok == alap.sorok),
                          "where a kernel stopped");
            }
        }
    }
    fuggvenyek::Olvaso o(bemenet.data(), bemenet.size(), blokk);
    const ellenor::Lelet l = ellenor::Vizsgal(o);
    const auto fajta = r.e == Eredmeny::Jo     ? ellenor::Lelet::Jo
                       : r.e == Eredmeny::Ures ? ellenor::Lelet::Ures
                                               : ellenor::Lelet::Hibas;
    Ellenoriz(l.fajta == fajta, "the checker's verdict");
    Ellenoriz(fajta != ellenor::Lelet::Hibas || (l.sor >= 1 && l.oszlop >= 1 && l.oszlop <= size + 1),
              "the checker's place of a fault");
    return 0;
}
