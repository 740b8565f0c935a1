// korido-bevitel: a table typed at the keyboard, through the module's own
// dialogue, saved as a data file that korido reads back to the same table.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "fuggvenyek.h"
#include "mentes.h"
#include "nevkulcs.h"
#include "parbeszed.h"
#include "tars.h"
#include "uzenet.h"

namespace {

const char* const kHasznalat =
    "Hasznalat: korido-bevitel [--nevek] FAJL\n"
    "Bekeri a versenyzok es a koridok szamat, majd minden koridot, es a\n"
    "tablazatot a FAJL nevu, meg nem letezo adatfajlba irja.\n"
    "  --nevek   minden versenyzo koridei elott a nevet is bekeri, es a neveket\n"
    "            soronkent egy a tablazat melle irja (X.txt: X-nevek.lst), ahol a\n"
    "            korido-rangsor megtalalja oket\n";

// A row or table of at most this many is read at a glance.
constexpr size_t kMutat = 20;

int Hiba(const string& cel, const string& mi)
{
    cerr << "korido-bevitel: " << cel << ": " << mi << '\n';
    nevsor::Bezaras();
    return 1;
}

// Why cel cannot be written, in the system's reason; a write that failed
// without one is a write error.
string Irhatatlan(int kod)
{
    return "nem irhato: " + uzenet::IrasiOk(kod);
}

// Writes t as cel; 0, or the exit status of the failure, which has been
// told.
int Ment(const string& cel, const vector<vector<int>>& t, int m)
{
    mentes::Mentes f(cel);
    if (!f.Nyit()) {
        return Hiba(cel, Irhatatlan(errno));
    }
    errno = 0;
    if (!mentes::Fajliro(f.f()).Ir(t, static_cast<size_t>(m)) || !f.Helyere()) {
        const int ok = errno;
        return Hiba(cel, ok == EEXIST ? "mar letezik, nem irom felul" : Irhatatlan(ok));
    }
    return 0;
}

// The names file beside the table, as the mender names its own: X.txt's
// is X-nevek.lst, where korido-rangsor finds it.
string NevekNeve(const string& cel)
{
    const string txt = ".txt";
    const bool vege = cel.size() > txt.size() && cel.compare(cel.size() - txt.size(), txt.size(), txt) == 0;
    return (vege ? cel.substr(0, cel.size() - txt.size()) : cel) + "-nevek.lst";
}

// Writes the names, one a line, as cel; 0, or the exit status of the
// failure, which has been told.
int NevekMent(const string& cel, const std::vector<string>& nevek)
{
    mentes::Mentes f(cel);
    if (!f.Nyit()) {
        return Hiba(cel, Irhatatlan(errno));
    }
    errno = 0;
    bool jo = true;
    for (const string& nev : nevek) {
        jo = jo && std::fwrite(nev.data(), 1, nev.size(), f.f()) == nev.size() &&
             std::fputc('\n', f.f()) != EOF;
    }
    if (!jo || !f.Helyere()) {
        const int ok = errno;
        return Hiba(cel, ok == EEXIST ? "mar letezik, nem irom felul" : Irhatatlan(ok));
    }
    return 0;
}

// The answers as korido-bevitel takes them from its input, a line at a
// time: a refused answer drops the rest of its line, which is said (the
// answers after it were meant for the cells after it, and would land one
// cell early); "<" goes back one answer; each row complete is shown. From
// a pipe or a file nobody can answer a question asked again: the next
// answers would fill the wrong cells, so a refusal ends the entry.
// NOLINTBEGIN(readability-convert-member-functions-to-static,readability-make-member-function-const)
class Sorok {
public:
    Sorok(size_t mutat, bool terminal, bool kerNevet)
        : mutat_(mutat), terminal_(terminal), kerNevet_(kerNevet)
    {
    }

    // The racers' names, where they are asked: each a line of its own,
    // before the racer's laps, kept as nevek[i]. Answers left on the line
    // before it were meant as laps and are told (from a pipe they end the
    // entry, as the lines after them would answer the wrong questions); a
    // name of blanks alone or of numbers is no name. "<" goes back one
    // answer, the rest of its line answering on.
    bool Nev(size_t i, bool& vissza)
    {
        if (!kerNevet_) {
            return true;
        }
        const string maradt = Maradek();
        if (!maradt.empty()) {
            cerr << "korido-bevitel: a(z) " << i
                 << ". versenyzo neve kovetkezik, sajat sorban; elmaradt:" << maradt << '\n';
            if (!terminal_) {
                elutasitva_ = sorSzam_;
                return false;
            }
        }
        for (;;) {
            cout << "a(z) " << i << ". versenyzo neve?\n";
            string s;
            if (!std::getline(cin, s)) {
                return false;
            }
            ++sorSzam_;
            // Blanks as one and the ends trimmed, as the ranking reads them.
            string nev;
            if (!nevkulcs::Szokozok(s, nev)) {
                nev = s;
            }
            std::istringstream szavak(nev);
            string szo;
            if (szavak >> szo && szo == "<") {
                string tobbi;
                std::getline(szavak, tobbi);
                sor_.clear();
                sor_.str(tobbi);
                vissza = true;
                return true;
            }
            // Numbers alone are laps typed where the name was asked.
            szavak.clear();
            szavak.str(nev);
            int v = 0;
            bool szamok = true;
            while (szamok && szavak >> szo) {
                szamok = szo == "<" || parbeszed::SzovegSzam(szo, v);
            }
            if (!nev.empty() && !szamok) {
                nevek.resize(std::max(nevek.size(), i + 1));
                nevek[i] = nev;
                return true;
            }
            cerr << "Rossz valasz: " << (nev.empty() ? "ures sor" : nev)
                 << " (a versenyzo neve kell, sajat sorban, a koridei elott)\n";
            if (!terminal_) {
                elutasitva_ = sorSzam_;
                return false;
            }
        }
    }

    std::vector<string> nevek;

    // The next answer. A line holding a word that is no number is refused
    // whole before any answer is taken from it: the word alone is given,
    // to be refused, and the question the line began with is asked again
    // (6 kor to "Hany mert korido?" would otherwise take 6 and then refuse
    // kor as the first lap, and the 6 typed again would land there).
    bool Szo(string& w)
    {
        while (elutasitva_ == 0 && !(sor_ >> w)) {
            string s;
            if (!std::getline(cin, s)) {
                return false;
            }
            ++sorSzam_;
            sor_.clear();
            sor_.str(s);
            std::istringstream szavak(s);
            string szo;
            int v = 0;
            while (szavak >> szo) {
                if (szo != "<" && !parbeszed::SzovegSzam(szo, v)) {
                    egesz_ = s;
                    sor_.clear();
                    sor_.str(szo);
                    break;
                }
            }
        }
        return elutasitva_ == 0;
    }

    void Elutasit(const string& w, const char* miert)
    {
        cerr << "Rossz valasz: " << w << " (" << miert << ")\n";
        if (!terminal_) {
            elutasitva_ = sorSzam_;
            return;
        }
        const string eldobva = Maradek();
        if (!egesz_.empty()) {
            cerr << "korido-bevitel: az egesz sor elmaradt, irja be ujra: " << egesz_ << '\n';
        } else if (!eldobva.empty()) {
            cerr << "korido-bevitel: a sor tobbi valasza is elmaradt, irja be ujra:" << eldobva << '\n';
        }
        egesz_.clear();
    }

    // The line of the input whose answer was refused where it ended the
    // entry; 0 for none.
    uint64_t Elutasitva() const { return elutasitva_; }

    bool Vissza(const string& w) { return w == "<"; }

    void Sor(size_t i, const vector<int>& sor)
    {
        // A time no race has, once, at a terminal: taken (a table may hold
        // any integer), but a slip of the keyboard is easier to see now.
        const auto furcsa =
            std::find_if(sor.begin(), sor.end(), [](int v) { return v < kLegkisebb || v > kLegnagyobb; });
        if (terminal_ && !figyelmeztetve_ && furcsa != sor.end()) {
            figyelmeztetve_ = true;
            cerr << "korido-bevitel: figyelem: " << *furcsa << " szokatlan koridonek tunik (" << kLegkisebb
                 << " es " << kLegnagyobb << " masodperc kozott szokasos); ha elirta, a < valasz visszalep\n";
        }
        if (sor.size() > mutat_) {
            return;
        }
        cout << "  " << i << ". versenyzo:";
        for (const int v : sor) {
            cout << ' ' << v;
        }
        cout << '\n';
    }

    // The words left on the current line, each after a blank; none remain.
    string Maradek()
    {
        string szavak;
        string w;
        while (sor_ >> w) {
            szavak += " " + w;
        }
        sor_.clear();
        sor_.str(string());
        return szavak;
    }

private:
    // The lap times a race plausibly has, in seconds.
    static constexpr int kLegkisebb = 10;
    static constexpr int kLegnagyobb = 3600;
    std::istringstream sor_;
    string egesz_; // a line refused whole, until its refusal is told
    bool figyelmeztetve_ = false;
    const size_t mutat_; // rows up to this many laps are shown
    const bool terminal_;
    const bool kerNevet_;     // names are asked
    uint64_t sorSzam_ = 0;    // lines read
    uint64_t elutasitva_ = 0; // the line of a refusal that ended the entry
};
// NOLINTEND(readability-convert-member-functions-to-static,readability-make-member-function-const)

// Answers typed after the last one on its line are not in the table: they
// are named, as they may mean an answer went to the wrong cell before.
void Maradek(Sorok& be)
{
    const string szavak = be.Maradek();
    if (!szavak.empty()) {
        const bool egy = szavak.find(' ', 1) == string::npos;
        cerr << "korido-bevitel: a tablazat megtelt, "
             << (egy ? "ez a valasz kimaradt:" : "ezek a valaszok kimaradtak:") << szavak << '\n';
    }
}

// A table small enough to read at a glance is shown as saved, a row a
// racer, so that an answer in the wrong cell shows as a shifted row.
void Mutat(const vector<vector<int>>& t)
{
    constexpr size_t kLegfeljebb = kMutat;
    if (t.size() > kLegfeljebb || (!t.empty() && t[0].size() > kLegfeljebb)) {
        return;
    }
    for (size_t i = 0; i < t.size(); ++i) {
        cout << "  " << i << ". versenyzo:";
        for (const int v : t[i]) {
            cout << ' ' << v;
        }
        cout << '\n';
    }
}

} // namespace

namespace {

int Fut(int argc, char** argv)
{
    tars::Program p("korido-bevitel", kHasznalat);
    if (!p.Feldolgoz(argc, argv, {{"--nevek", nullptr, nullptr}})) {
        return p.Kod();
    }
    if (p.Nevek().size() != 1 || p.Nevek()[0].empty()) {
        p.Hiba("egy fajlnev kell");
        return p.Kod();
    }
    const string cel = p.Nevek()[0];
    p.Szokozos(cel, "vagy folytassa, es a fajl igy is elkeszul");
    // Only a name that nothing has may be saved: one that cannot even be
    // looked up (a path through a file, a name too long, a loop of links)
    // is told by its reason.
    const int van = mentes::Van(cel);
    if (van == 0) {
        return Hiba(cel, "mar letezik, nem irom felul");
    }
    if (van != ENOENT) {
        return Hiba(cel, Irhatatlan(van));
    }
    const bool nevekkel = p.Van("--nevek");
    const string nevekCel = nevekkel ? NevekNeve(cel) : string();
    if (nevekkel) {
        const int nvan = mentes::Van(nevekCel);
        if (nvan == 0) {
            return Hiba(nevekCel, "mar letezik, nem irom felul (a nevek fajlja)");
        }
        if (nvan != ENOENT) {
            return Hiba(nevekCel, Irhatatlan(nvan));
        }
    }
    // A folder that cannot be written is told before the dialogue, not
    // after every answer was typed.
    {
        mentes::Mentes proba(cel);
        if (!proba.Nyit()) {
            return Hiba(cel, Irhatatlan(errno));
        }
    }
    mentes::Felkeszul();
    if (fuggvenyek::rendszer::Terminalon()) {
        cerr << "korido-bevitel: egy sorban tobb valasz is allhat; a '<' valasz az elozo kerdest teszi fel "
                "ujra\n";
    }
    vector<vector<int>> t;
    int m = 0;
    Sorok be(kMutat, fuggvenyek::rendszer::BemenetTerminal(), nevekkel);
    // Every answer was read, or the input ended first: the cells not yet
    // answered would be made-up zeros, and 0 counts as a fast lap.
    if (!parbeszed::Tabla(t, be, m)) {
        if (be.Elutasitva() != 0) {
            return Hiba(cel, "a bemenet " + std::to_string(be.Elutasitva()) +
                                 ". soraban rossz valasz all (lasd fent), es a bemenet nem terminal, igy nem "
                                 "kerdezhetem ujra: nem irtam fajlt");
        }
        return Hiba(cel, "a bemenet az utolso valasz elott veget ert, nem irtam fajlt");
    }
    Maradek(be);
    int kod = 0;
    {
        const mentes::Vedelem vedelem;
        kod = Ment(cel, t, m);
    }
    if (kod != 0) {
        return kod;
    }
    if (nevekkel) {
        const mentes::Vedelem vedelem;
        kod = NevekMent(nevekCel, be.nevek);
    }
    if (kod != 0) {
        cerr << "korido-bevitel: a tablazat mentve: " << cel << ", a nevei nem\n";
        return kod;
    }
    // The file is saved, whether or not these lines reach anyone.
    cout << "Mentve: " << cel << " (" << t.size() << " versenyzo, " << m << " korido)\n";
    if (nevekkel) {
        cout << "Mentve: " << nevekCel << " (" << be.nevek.size() << " nev)\n";
    }
    Mutat(t);
    cout.flush();
    nevsor::Bezaras();
    return 0;
}

} // namespace

#if defined(KORIDO_WINDOWS)
int wmain(int argc, wchar_t** argv)
#else
int main(int argc, char** argv)
#endif
{
    return tars::Indit("korido-bevitel", Fut, argc, argv);
}
