// korido-ellenor: says of each data file whether korido can read it, and
// where and why not, as compilers do: NAME:LINE:COLUMN: hiba: reason.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "ellenor.h"
#include "nevsor.h"

#if defined(_WIN32) && defined(__MINGW32__)
// MinGW's runtime expands the wildcards of the command line (*.txt) only
// when the program asks, as cmd.exe leaves them to the program.
extern "C" {
int _dowildcard = -1; // NOLINT(bugprone-reserved-identifier)
}
#endif

namespace {

const char* const kHasznalat = "Hasznalat: korido-ellenor [FAJL]...\n"
                               "Megmondja minden adatfajlrol, hogy korido be tudja-e olvasni,\n"
                               "es ha nem, hol (sor:oszlop) es miert nem.\n"
                               "Fajlnev nelkul a standard bemenet elso sorabol veszi a neveket.\n"
                               "Kilepesi kod: 0 ha minden fajl jo, 1 ha valamelyik nem, 2 ha nem volt mit\n"
                               "vizsgalni.\n";

// One report: nev is already written.
void Jelent(const ellenor::Lelet& l, const std::string& nev)
{
    using ellenor::Lelet;
    switch (l.fajta) {
    case Lelet::Jo:
        std::cout << ": jo: " << l.n << " versenyzo, " << l.m << " korido\n";
        if (l.maradek) {
            std::cout << nev << ':' << l.sor << ':' << l.oszlop << ": figyelmeztetes: a(z) " << l.n
                      << " versenyzo sora utan is szoveg all, amit korido nem olvas el (kevesebb versenyzo "
                         "all az elso sorban, mint ahany sor van?)\n";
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

int main(int argc, char** argv)
{
    std::vector<std::string> nevek;
    bool kapcsolok = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (kapcsolok && (a == "-h" || a == "--help")) {
            std::cout << kHasznalat;
            return 0;
        }
        if (kapcsolok && a == "--") {
            kapcsolok = false;
        } else if (kapcsolok && a.size() > 1 && a[0] == '-') {
            std::cerr << "korido-ellenor: ismeretlen kapcsolo: " << a << '\n' << kHasznalat;
            return 2;
        } else {
            nevek.push_back(a);
        }
    }
    bool mind = true;
    size_t db = 0;
    if (argc > 1 && (!nevek.empty() || !kapcsolok)) {
        for (const std::string& nev : nevek) {
            mind = Ellenoriz(nev) && mind;
            ++db;
        }
    } else {
        // The names line of korido itself, word by word.
        nevsor::Varakozas(std::cerr, "korido-ellenor", true);
        nevsor::Nevsor sor(std::cin.rdbuf());
        while (std::cout && sor.Kovetkezo(std::cout)) {
            ++db;
            if (sor.hosszu()) {
                std::cout << sor.nev() << ": nem nyithato meg: " << ellenor::RendszerOk(ENAMETOOLONG) << '\n';
                mind = false;
            } else {
                mind = Ellenoriz(sor.nev()) && mind;
            }
        }
    }
    if (!std::cout.flush()) {
        std::cerr << "korido-ellenor: irasi hiba\n";
        return 2;
    }
    if (db == 0) {
        std::cerr << "korido-ellenor: nincs mit ellenorizni\n" << kHasznalat;
        return 2;
    }
    return mind ? 0 : 1;
}
