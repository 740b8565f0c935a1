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

// A well-formed table that the memory left cannot hold: korido would call
// it faulty, which the checker's "jo" alone would not explain.
void Memoria(const ellenor::Lelet& l, const std::string& nev)
{
    namespace r = fuggvenyek::rendszer;
    const uint64_t sor = 24 + r::Blokk(static_cast<uint64_t>(l.m) * 4);
    const uint64_t szabad = r::SzabadMemoria();
    const auto n = static_cast<uint64_t>(l.n);
    if (n == 0 || (szabad > r::kTartalek && sor <= (szabad - r::kTartalek) / n)) {
        return;
    }
    const uint64_t kell = n > UINT64_MAX / sor ? UINT64_MAX : n * sor;
    std::cout << nev << ": figyelmeztetes: a tablazat nem fer a memoriaba (kb. " << (kell >> 20) + 1
              << " MiB kell, " << (szabad >> 20) << " MiB szabad): korido Hibas fajl!-t mond ra\n";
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
        if (l.ok.find("munkafuzet") != std::string::npos) {
            std::cout << nev << ": tipp: a lapok CSV exportjabol korido-javito ir jo tablazatot\n";
        } else if (Export(l.ok)) {
            std::cout << nev << ": tipp: tablazatkezelo exportjanak latszik; korido-javito "
                      << (nev.size() > 1 && nev[0] == '-' ? "-- " : "") << nev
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

int main(int argc, char** argv)
{
    return tars::Vedve("korido-ellenor", [argc, argv] { return Fut(argc, argv); });
}
