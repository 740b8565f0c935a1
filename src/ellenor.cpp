// korido-ellenor: says of each data file whether korido can read it, and
// where and why not, as compilers do: NAME:LINE:COLUMN: hiba: reason.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

#include "ellenor.h"
#include "memoria.h"
#include "tars.h"

namespace {

const char* const kHasznalat = "Hasznalat: korido-ellenor [FAJL]...\n"
                               "Megmondja minden adatfajlrol, hogy korido be tudja-e olvasni,\n"
                               "es ha nem, hol (sor:oszlop) es miert nem.\n"
                               "Fajlnev nelkul a standard bemenet elso sorabol veszi a neveket.\n"
                               "Kilepesi kod: 0 ha minden fajl jo, 1 ha valamelyik nem, 2 ha nem volt mit\n"
                               "vizsgalni.\n";

// What korido holds beside its table when it asks for memory: the
// runtime, the read buffers, the page tables (a 512th of what they map)
// and the huge pages being filled ahead of the rows and the list. Against
// an address-space limit the checker's own mappings stand for korido's,
// and only the heap's rounding is added. Measured on tall, wide and
// one-line tables, where korido's first answer came within this of the
// table's own count.
constexpr uint64_t kFolyamat = uint64_t{4} << 20;
constexpr uint64_t kCimTobblet = uint64_t{1} << 20;

// A well-formed table that the memory left cannot hold: korido would call
// it faulty, which the checker's "jo" alone would not explain. The table
// is counted as korido's writer counts it, against the same question and
// margin, and against an address-space limit, where the allocation itself
// fails.
void Memoria(const ellenor::Lelet& l, const std::string& nev)
{
    namespace r = fuggvenyek::rendszer;
    const uint64_t tabla =
        fuggvenyek::TablaIgeny(static_cast<uint64_t>(l.n), static_cast<uint64_t>(l.m), l.ismertMeret);
    if (tabla == 0) {
        return;
    }
    const auto Kell = [tabla](uint64_t tobblet) {
        tobblet += tabla / 128;
        return tabla > UINT64_MAX - tobblet ? UINT64_MAX : tabla + tobblet;
    };
    const uint64_t gep = r::SzabadMemoria();
    const uint64_t cim = r::SzabadCim();
    const bool gepFer = gep > r::kTartalek && Kell(kFolyamat) <= gep - r::kTartalek;
    if (gepFer && Kell(kCimTobblet) <= cim) {
        return;
    }
    std::cout << nev << ": figyelmeztetes: a tablazat nem fer a memoriaba (kb. "
              << (Kell(gepFer ? kCimTobblet : kFolyamat) >> 20) + 1 << " MiB kell, "
              << ((gepFer ? cim : gep) >> 20) << " MiB szabad): korido Hibas fajl!-t mond ra\n";
}

// Whether the reason is a spreadsheet's mark (a BOM, UTF-16, its
// separators or header, a non-breaking space), which korido-javito mends.
bool Export(const std::string& ok)
{
    static const char* const kJelek[] = {"UTF-8 BOM",          "UTF-16",          "pontosvesszo",
                                         "vesszo: a szamokat", "szo vagy fejlec", "megjegyzes vagy fejlec",
                                         "nem tores szokoz"};
    return std::any_of(std::begin(kJelek), std::end(kJelek), [&ok](const char* jel) {
        return ok.rfind(jel, 0) == 0 || ok.find(std::string(" ") + jel) != std::string::npos;
    });
}

// One report: nev is already written.
void Jelent(const ellenor::Lelet& l, const std::string& nev)
{
    using ellenor::Lelet;
    switch (l.fajta) {
    case Lelet::Jo:
        std::cout << ": jo: " << l.n << " versenyzo, " << l.m << " korido\n";
        Memoria(l, nev);
        if (l.maradek) {
            std::cout << nev << ':' << l.sor << ':' << l.oszlop << ": figyelmeztetes: a(z) " << l.n
                      << " versenyzo sora utan is szoveg all, amit korido nem olvas el (az elso sor kevesebb "
                         "versenyzot "
                         "mond, mint ahany sor van)\n";
        }
        return;
    case Lelet::Ures:
        std::cout << ": ures: " << l.ok << '\n';
        return;
    case Lelet::Olvashatatlan:
        std::cout << ": " << l.ok << '\n';
        return;
    case Lelet::Hibas:
        if (l.sor != 0) {
            std::cout << ':' << l.sor << ':' << l.oszlop;
        }
        std::cout << ": hiba: " << l.ok << '\n';
        if (l.ok.rfind("munkafuzet (.xlsx", 0) == 0) {
            // The mender reads the workbook itself: no export is needed.
            std::cout << nev << ": tipp: korido-javito " << (nev.size() > 1 && nev[0] == '-' ? "-- " : "")
                      << tars::Parancsban(nev) << " a munkafuzet minden lapjabol jo tablazatot ir\n";
        } else if (l.ok.find("munkafuzet") != std::string::npos) {
            std::cout << nev << ": tipp: a lapok CSV exportjabol korido-javito ir jo tablazatot\n";
        } else if (Export(l.ok)) {
            std::cout << nev << ": tipp: tablazatkezelo exportjanak latszik; korido-javito "
                      << (nev.size() > 1 && nev[0] == '-' ? "-- " : "") << tars::Parancsban(nev)
                      << " jo tablazatot ir belole\n";
        }
        return;
    }
}

// Checks one file; true when korido reads it.
bool Ellenoriz(const std::string& nev)
{
    const ellenor::Lelet l = ellenor::Vizsgal(nev);
    std::cout << nev;
    Jelent(l, nev);
    return l.fajta == ellenor::Lelet::Jo;
}

} // namespace

namespace {

int Fut(int argc, char** argv)
{
    tars::Program p("korido-ellenor", kHasznalat);
    if (!p.Feldolgoz(argc, argv, {})) {
        return p.Kod();
    }
    bool mind = true;
    const size_t db = p.Mindegyik(
        [&mind](const std::string& nev, bool hosszu) {
            if (hosszu) {
                std::cout << nev << ": nem nyithato meg: " << ellenor::RendszerOk(ENAMETOOLONG) << '\n';
                mind = false;
            } else {
                mind = Ellenoriz(nev) && mind;
            }
        },
        std::cout);
    return p.Vege(mind, db, "nincs mit ellenorizni");
}

} // namespace

#if defined(KORIDO_WINDOWS)
int wmain(int argc, wchar_t** argv)
#else
int main(int argc, char** argv)
#endif
{
    return tars::Indit("korido-ellenor", Fut, argc, argv);
}
