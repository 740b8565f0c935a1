// The companions' common frame: options and --help, the names of the files
// as arguments or on the first line of standard input (korido's own names
// line, with the terminal hint), usage errors and the exit statuses. Each
// companion says which options it takes; the frame parses them the same
// way for all: --nev ERTEK or --nev=ERTEK, a short form where one is
// given, -- before names that begin with a dash. Standard C++ only.
#ifndef KORIDO_TARS_H
#define KORIDO_TARS_H

#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "nevsor.h"
#include "rendszer.h"

#if defined(_WIN32) && defined(__MINGW32__)
// MinGW's runtime expands the wildcards of the command line (*.txt) only
// when the program asks, as cmd.exe leaves them to the program.
extern "C" {
int _dowildcard = -1; // NOLINT(bugprone-reserved-identifier)
}
#endif

namespace tars {

// The exit statuses every companion shares.
constexpr int kJo = 0;    // every file as asked
constexpr int kHibas = 1; // a file could not be used
constexpr int kHivas = 2; // a usage error, or nothing to do

// An option a companion takes: its long name, a short one or nullptr, and
// what its value is ("egy egesz szam") or nullptr for a switch.
struct Kapcsolo {
    const char* nev;
    const char* rovid;
    const char* ertek;
};

// Runs a program's body, torzs(): an allocation that fails anywhere in it
// is told as the memory it lacked, once the body's objects have unwound
// (a file being saved removes itself as it goes), instead of an abort.
template <class Torzs> int Vedve(const char* nev, Torzs torzs)
{
    try {
        return torzs();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) { // more than a container can count
    }
    std::cout.flush();
    std::cerr << nev << ": nem fer a memoriaba; a futas leallt, felig irt fajl nem maradt\n";
    return kHibas;
}

// A file name as a shell takes it, in quotes where it needs them. cmd
// keeps single quotes as part of the name; it and PowerShell take double
// ones, which no Windows file name contains.
inline std::string Parancsban(const std::string& nev)
{
#if defined(KORIDO_WINDOWS)
    const char* const sima = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_./\\:";
#else
    const char* const sima = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_./";
#endif
    if (nev.find_first_not_of(sima) == std::string::npos) {
        return nev;
    }
#if defined(KORIDO_WINDOWS)
    return '"' + nev + '"';
#else
    std::string ki = "'";
    for (const char c : nev) {
        ki += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return ki + "'";
#endif
}

// A companion's main: its body fut(argc, argv) run by Vedve, with every
// argument in UTF-8 and its text shown on a console as nevsor::Konzol
// shows it.
inline int Indit(const char* nev, int (*fut)(int, char**), int argc, char** argv)
{
    return Vedve(nev, [fut, argc, argv] {
        const nevsor::Konzol konzol;
        return fut(argc, argv);
    });
}

#if defined(KORIDO_WINDOWS)
// On Windows the command line as the system holds it (wmain's), UTF-16:
// the ANSI code page's form (main's) has lost every letter outside it,
// and spells the rest in bytes that are no UTF-8.
inline int Indit(const char* nev, int (*fut)(int, char**), int argc, wchar_t** argv)
{
    return Vedve(nev, [fut, argc, argv] {
        std::vector<std::string> szavak;
        for (int i = 0; i < argc; ++i) {
            szavak.push_back(fuggvenyek::rendszer::Utf8(argv[i], std::wcslen(argv[i])));
        }
        std::vector<char*> mutatok(szavak.size() + 1, nullptr);
        std::transform(szavak.begin(), szavak.end(), mutatok.begin(), [](std::string& s) { return &s[0]; });
        const nevsor::Konzol konzol;
        return fut(argc, mutatok.data());
    });
}
#endif

class Program {
public:
    // nev: the program's name in its messages; hasznalat: its --help.
    Program(const char* nev, const char* hasznalat) : nev_(nev), hasznalat_(hasznalat) {}

    // Reads the command line. False when the program is to end at once
    // with Kod(): after --help (0) or a usage error (2, told with the
    // usage).
    bool Feldolgoz(int argc, char** argv, const std::vector<Kapcsolo>& kapcsolok)
    {
        bool lehet = true; // options still possible: no -- yet
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            if (lehet && (a == "-h" || a == "--help")) {
                std::cout << hasznalat_;
                kod_ = kJo;
                return false;
            }
            if (lehet && a == "--") {
                lehet = false;
                voltNev_ = true;
                continue;
            }
            if (!lehet || a.size() < 2 || a[0] != '-') {
                nevek_.push_back(a);
                voltNev_ = true;
                continue;
            }
            const size_t egyenlo = a.find('=');
            const std::string kulcs = a.substr(0, egyenlo);
            const auto talalt = std::find_if(kapcsolok.begin(), kapcsolok.end(), [&kulcs](const Kapcsolo& x) {
                return kulcs == x.nev || (x.rovid != nullptr && kulcs == x.rovid);
            });
            const Kapcsolo* k = talalt != kapcsolok.end() ? &*talalt : nullptr;
            if (k == nullptr || (k->ertek == nullptr && egyenlo != std::string::npos)) {
                return Hiba("ismeretlen kapcsolo: " + a);
            }
            std::string ertek;
            if (k->ertek != nullptr && egyenlo != std::string::npos) {
                ertek = a.substr(egyenlo + 1);
            } else if (k->ertek != nullptr) {
                if (i + 1 == argc) {
                    return Hiba(std::string("a ") + k->nev + " utan " + k->ertek + " kell");
                }
                ertek = argv[++i];
            }
            ertekek_.push_back({k->nev, ertek});
        }
        return true;
    }

    // Whether the option (by its long name) was given, and its last value.
    bool Van(const char* nev) const { return Keres(nev) != nullptr; }
    std::string Ertek(const char* nev) const
    {
        const Beallitas* b = Keres(nev);
        return b != nullptr ? b->ertek : std::string();
    }

    // Every value the option was given, in order.
    std::vector<std::string> Ertekek(const char* nev) const
    {
        std::vector<std::string> v;
        for (const Beallitas& b : ertekek_) {
            if (b.nev == nev) {
                v.push_back(b.ertek);
            }
        }
        return v;
    }

    // The names given as arguments; none were when Parameterek() is false.
    const std::vector<std::string>& Nevek() const { return nevek_; }
    bool Parameterek() const { return voltNev_; }

    // Each name, from the arguments or else from the first line of standard
    // input, to egy(nev, hosszu): hosszu where the name is too long to name
    // a file (all but its last part has gone to tul as it was read). The
    // count of names.
    template <class Egy> size_t Mindegyik(Egy egy, std::ostream& tul)
    {
        size_t db = 0;
        if (voltNev_) {
            for (const std::string& n : nevek_) {
                ++db;
                egy(n, false);
            }
            return db;
        }
        nevsor::Varakozas(std::cerr, nev_, true);
        nevsor::Nevsor sor(std::cin.rdbuf());
        while (std::cout && sor.Kovetkezo(tul)) {
            ++db;
            egy(sor.hosszu() ? sor.nev() : fuggvenyek::rendszer::Utf8Nev(sor.nev()), sor.hosszu());
        }
        return db;
    }

    // A usage error: told with the usage; false, with Kod() 2.
    bool Hiba(const std::string& mi)
    {
        std::cerr << nev_ << ": " << mi << '\n' << hasznalat_;
        kod_ = kHivas;
        return false;
    }

    // korido splits its names line at blanks: a table saved under a name
    // with one is read as two names. The warning, with what happens next.
    void Szokozos(const std::string& cel, const char* tovabb) const
    {
        if (cel.find_first_of(" \t") == std::string::npos) {
            return;
        }
        std::string alahuzas = cel;
        std::replace_if(
            alahuzas.begin(), alahuzas.end(), [](char c) { return c == ' ' || c == '\t'; }, '_');
        std::cout.flush();
        std::cerr << nev_ << ": figyelem: a(z) \"" << cel
                  << "\" nevben szokoz all, ezt korido ket nevnek olvassa; adjon neki szokoz nelkuli nevet "
                     "(peldaul alahuzassal: "
                  << alahuzas << "), " << tovabb << '\n';
    }

    // A message about one file or the run, after the program's name.
    void Uzenet(const std::string& mi) const
    {
        std::cout.flush();
        std::cerr << nev_ << ": " << mi << '\n';
    }

    // The exit status at the end of a run over db names: a write error of
    // standard output, or no names at all, is a failed call; else by mind.
    int Vege(bool mind, size_t db, const char* semmi)
    {
        nevsor::Bezaras();
        if (!std::cout.flush()) {
            std::cerr << nev_ << ": irasi hiba\n";
            return kHivas;
        }
        if (db == 0) {
            Hiba(semmi);
            return kHivas;
        }
        return mind ? kJo : kHibas;
    }

    int Kod() const { return kod_; }

private:
    struct Beallitas {
        std::string nev;
        std::string ertek;
    };
    // The last value given counts.
    const Beallitas* Keres(const char* nev) const
    {
        const auto b = std::find_if(ertekek_.rbegin(), ertekek_.rend(),
                                    [nev](const Beallitas& x) { return x.nev == nev; });
        return b != ertekek_.rend() ? &*b : nullptr;
    }

    const char* nev_;
    const char* hasznalat_;
    std::vector<std::string> nevek_;
    std::vector<Beallitas> ertekek_;
    bool voltNev_ = false;
    int kod_ = kJo;
};

} // namespace tars

#endif
