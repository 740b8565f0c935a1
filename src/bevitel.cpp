// korido-bevitel: a table typed at the keyboard, through the module's own
// dialogue, saved as a data file that korido reads back to the same table.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuggvenyek.h"
#include "mentes.h"

namespace {

const char* const kHasznalat = "Hasznalat: korido-bevitel FAJL\n"
                               "Bekeri a versenyzok es a koridok szamat, majd minden koridot, es a\n"
                               "tablazatot a FAJL nevu, meg nem letezo adatfajlba irja.\n";

int Hiba(const string& cel, const string& mi)
{
    cerr << "korido-bevitel: " << cel << ": " << mi << '\n';
    return 1;
}

// A new file beside cel, by a name nothing has yet.
std::FILE* Ideiglenes(const string& cel, string& nev)
{
    for (int i = 0; i < 1000; ++i) {
        nev = cel + ".ideiglenes-" + to_string(i);
        std::FILE* f = mentes::Uj(nev);
        if (f != nullptr || errno != EEXIST) {
            return f;
        }
    }
    return nullptr;
}

// Writes t to a new file beside cel and moves it into place; 0, or the
// exit status of the failure, which has been told.
int Ment(const string& cel, const vector<vector<int>>& t)
{
    string ideiglenes;
    std::FILE* f = Ideiglenes(cel, ideiglenes);
    if (f == nullptr) {
        return Hiba(cel, string("nem irhato: ") + std::strerror(errno));
    }
    bool jo = mentes::Fajliro(f).Ir(t) && mentes::Lement(f);
    const int kod = errno;
    jo = std::fclose(f) == 0 && jo;
    if (!jo) {
        mentes::Torol(ideiglenes);
        return Hiba(cel, string("nem irhato: ") + std::strerror(kod != 0 ? kod : EIO));
    }
    if (!mentes::Athelyez(ideiglenes, cel)) {
        const int ok = errno;
        mentes::Torol(ideiglenes);
        return Hiba(cel, ok == EEXIST ? "mar letezik, nem irom felul"
                                      : string("nem irhato: ") + std::strerror(ok));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (string(argv[1]) == "-h" || string(argv[1]) == "--help")) {
        cout << kHasznalat;
        return 0;
    }
    if (argc != 2 || argv[1][0] == '\0') {
        cerr << kHasznalat;
        return 2;
    }
    const string cel = argv[1];
    if (mentes::Letezik(cel)) {
        return Hiba(cel, "mar letezik, nem irom felul");
    }
    // A folder that cannot be written is told before the dialogue, not
    // after every answer was typed.
    string proba;
    std::FILE* p = Ideiglenes(cel, proba);
    if (p == nullptr) {
        return Hiba(cel, string("nem irhato: ") + std::strerror(errno));
    }
    std::fclose(p);
    mentes::Torol(proba);
    vector<vector<int>> t;
    AdatbeBill(t);
    // Every answer was read, or the input ended first: the cells not yet
    // answered would be made-up zeros, and 0 counts as a fast lap.
    if (cin.fail()) {
        return Hiba(cel, "a bemenet az utolso valasz elott veget ert, nem irtam fajlt");
    }
    // From here on nothing may stop halfway: Ctrl-C would leave the
    // temporary file behind.
    const auto regi = std::signal(SIGINT, SIG_IGN);
    const int kod = Ment(cel, t);
    if (regi != SIG_ERR) {
        std::signal(SIGINT, regi);
    }
    if (kod != 0) {
        return kod;
    }
    // The file is saved, whether or not this line reaches anyone.
    cout << "Mentve: " << cel << " (" << t.size() << " versenyzo, " << (t.empty() ? 0 : t[0].size())
         << " korido)" << endl;
    return 0;
}
