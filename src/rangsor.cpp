// korido-rangsor: ranks every racer of each data file by the laps below 90
// (or another limit), with a bar per racer and the one korido names marked;
// by name, over a season of heats, for a spreadsheet and as a page.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "ellenor.h"
#include "fuggvenyek.h"
#include "memoria.h"
#include "mentes.h"
#include "oldal.h"
#include "rangsor.h"
#include "szam.h"
#include "tars.h"

namespace {

const char* const kHasznalat =
    "Hasznalat: korido-rangsor [--hatar N] [--nevek NEVEK] [--osszesen] [--tsv | --csv]\n"
    "                          [--html OLDAL] [FAJL]...\n"
    "Minden adatfajl minden versenyzojet rangsorolja a 90 alatti (--hatar N: az N alatti)\n"
    "korok szama szerint; a holtversenyben levok helyezese azonos (1 2 2 4).\n"
    "  --hatar N      az N-nel kisebb koridok szamitanak gyorsnak (alapertelmezes: 90)\n"
    "  --nevek NEVEK  a versenyzok nevei, soronkent egy, a sorok rendjeben\n"
    "  --osszesen     a futamok (FAJL-ok) gyors koreinek osszege szerinti rangsor is\n"
    "  --tsv          tabulatorral tagolt sorok: fajl, helyezes, versenyzo, [nev,] gyors korok\n"
    "  --csv          ugyanez pontosvesszovel, UTF-8 BOM-mal es CR LF sorvegekkel, ahogy\n"
    "                 a magyar tablazatkezelo kozvetlenul megnyitja\n"
    "  --html OLDAL   a rangsor onallo weboldalkent, oszlopdiagrammal, nyomtathato\n"
    "Fajlnev nelkul a standard bemenet elso sorabol veszi a neveket.\n"
    "Kilepesi kod: 0 ha minden fajl jo, 1 ha valamelyik nem, 2 ha hibas a hivas.\n";

// The longest bar; larger counts are scaled to it.
constexpr int kSav = 50;

struct Beallitas {
    int hatar = rangsor::kAlapHatar;
    bool tsv = false;
    bool csv = false;
    bool osszesen = false;
    bool vanNevek = false;
    std::vector<std::string> nevek;
    std::string html;
};

// A limit as the data file writes an integer: an optional sign and digits,
// within the int range.
bool Egesz(const std::string& s, int& v)
{
    const size_t elojel = !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (s.size() == elojel || s.find_first_not_of("0123456789", elojel) != std::string::npos) {
        return false;
    }
    errno = 0;
    const long long x = std::strtoll(s.c_str(), nullptr, 10);
    if (errno != 0 || x < INT_MIN || x > INT_MAX) {
        return false;
    }
    v = static_cast<int>(x);
    return true;
}

// The report's lines, gathered in a buffer of their own and written in
// large pieces: a large field is a million lines, which the stream's
// formatting line by line took three times the reading for.
class Kimenet {
public:
    Kimenet() { b_.reserve(kMeret + 256); }
    ~Kimenet() { Kiir(); }
    Kimenet(const Kimenet&) = delete;
    Kimenet& operator=(const Kimenet&) = delete;

    Kimenet& operator<<(const std::string& s)
    {
        b_ += s;
        return Tele();
    }
    Kimenet& operator<<(const char* s)
    {
        b_ += s;
        return Tele();
    }
    Kimenet& operator<<(char c)
    {
        b_ += c;
        return Tele();
    }
    // A number right-aligned in szeles places.
    Kimenet& Szam(long long v, size_t szeles = 0)
    {
        char d[24];
        const size_t k = fuggvenyek::Tizes(v, d);
        if (szeles > k) {
            b_.append(szeles - k, ' ');
        }
        b_.append(d, k);
        return Tele();
    }
    Kimenet& Jelek(size_t db)
    {
        b_.append(db, '#');
        return Tele();
    }

private:
    static constexpr size_t kMeret = size_t{1} << 16;
    Kimenet& Tele()
    {
        if (b_.size() >= kMeret) {
            Kiir();
        }
        return *this;
    }
    void Kiir()
    {
        std::cout.write(b_.data(), static_cast<std::streamsize>(b_.size()));
        b_.clear();
    }
    std::string b_;
};

// One heat as read: every racer's fast laps and korido's own answer.
struct Futam {
    std::string nev;
    size_t m = 0;
    std::vector<int> gyors;
    bool van = false; // korido names a racer
    int ind = 0;
};

// How many characters the UTF-8 text shows as.
size_t Szelesseg(const std::string& s)
{
    return static_cast<size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80; }));
}

// What the mark beside korido's racer means: at another limit the first of
// the field is not korido's answer, which counts below 90.
std::string Jeloles(const Beallitas& b, bool van, int ind)
{
    if (!van) {
        return b.hatar == rangsor::kAlapHatar ? "korido: nem volt" : "korido, 90 alatt: nem volt";
    }
    return (b.hatar == rangsor::kAlapHatar ? "korido: Eredmeny:" : "korido, 90 alatt: Eredmeny:") +
           std::to_string(ind);
}

// The report of one ranking, for people: a line of what it holds, then one
// line a racer in rank order. reszek: each racer's counts in the heats of
// a season, shown beside its total.
void Jelentes(const std::string& fej, const std::vector<int>& gyors, const Beallitas& b, bool jelol, bool van,
              int ind, const std::vector<const Futam*>& reszek = {})
{
    const std::vector<rangsor::Helyezett> r = rangsor::Rangsor(gyors);
    const int legtobb = r.empty() ? 0 : r[0].gyors;
    const int egy = legtobb > kSav ? (legtobb + kSav - 1) / kSav : 1; // laps a mark stands for
    Kimenet ki;
    ki << fej << ", gyors kor: ";
    ki.Szam(b.hatar) << " alatt";
    if (egy > 1) {
        ki << ", egy # = ";
        ki.Szam(egy) << " gyors kor";
    }
    if (jelol && b.hatar != rangsor::kAlapHatar) {
        ki << "; <- jeloli, kit nevez meg korido (90 alatt)";
    }
    ki << '\n';
    if (legtobb == 0) {
        ki << "  nem volt gyors kor";
        if (jelol) {
            ki << " (" << Jeloles(b, van, ind) << ")";
        }
        ki << '\n';
    }
    // Columns as wide as their largest number or name.
    const size_t szeles = std::to_string(r.size()).size();
    const size_t gyorsSzeles = std::to_string(legtobb).size();
    size_t nevSzeles = 0;
    for (const std::string& n : b.nevek) {
        nevSzeles = std::max(nevSzeles, Szelesseg(n));
    }
    for (const rangsor::Helyezett& h : r) {
        ki << "  ";
        ki.Szam(h.helyezes, szeles) << ".  ";
        ki.Szam(h.versenyzo, szeles) << ". versenyzo ";
        if (b.vanNevek) {
            const std::string& n = b.nevek[static_cast<size_t>(h.versenyzo)];
            ki << n << std::string(nevSzeles - Szelesseg(n) + 1, ' ');
        }
        ki.Szam(h.gyors, gyorsSzeles);
        if (!reszek.empty()) {
            ki << " (";
            for (size_t k = 0; k < reszek.size(); ++k) {
                ki << (k == 0 ? "" : " ");
                ki.Szam(reszek[k]->gyors[static_cast<size_t>(h.versenyzo)]);
            }
            ki << ')';
        }
        if (h.gyors > 0) {
            ki << ' ';
            ki.Jelek(static_cast<size_t>((h.gyors + egy - 1) / egy));
        }
        if (jelol && van && h.versenyzo == ind) {
            ki << "  <- " << Jeloles(b, van, ind);
        }
        ki << '\n';
    }
}

// A cell of the CSV, quoted as RFC 4180 asks where it holds the separator,
// a quote or a line end. Text that a spreadsheet would run as a formula
// (a name beginning with =, +, -, @, a tab or a CR) gets an apostrophe
// first, the usual guard, so that it stays text.
std::string CsvCella(const std::string& szoveg)
{
    const bool keplet = !szoveg.empty() && std::string("=+-@\t\r").find(szoveg[0]) != std::string::npos;
    const std::string s = keplet ? "'" + szoveg : szoveg;
    if (s.find_first_of(";\"\r\n") == std::string::npos) {
        return s;
    }
    std::string q = "\"";
    for (const char c : s) {
        q += c == '"' ? "\"\"" : std::string(1, c);
    }
    return q + "\"";
}

// A cell of the TSV: a tab or a line end inside it would split its line,
// and becomes a blank.
std::string TsvCella(std::string s)
{
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return s;
}

// The rows for a spreadsheet: tab- or semicolon-separated, in rank order.
void Sorok(const std::string& nev, const std::vector<int>& gyors, const Beallitas& b)
{
    const char* const sep = b.csv ? ";" : "\t";
    const char* const veg = b.csv ? "\r\n" : "\n";
    const std::string fajl = b.csv ? CsvCella(nev) : TsvCella(nev);
    Kimenet ki;
    for (const rangsor::Helyezett& h : rangsor::Rangsor(gyors)) {
        ki << fajl << sep;
        ki.Szam(h.helyezes) << sep;
        ki.Szam(h.versenyzo) << sep;
        if (b.vanNevek) {
            const std::string& n = b.nevek[static_cast<size_t>(h.versenyzo)];
            ki << (b.csv ? CsvCella(n) : TsvCella(n)) << sep;
        }
        ki.Szam(h.gyors) << veg;
    }
}

// The names file: one name a line, in row order; CR LF accepted, blank
// lines at its end ignored, a UTF-8 BOM dropped.
bool NevekOlvas(const std::string& nev, std::vector<std::string>& nevek, std::string& hiba)
{
    const fuggvenyek::Fajl f(fuggvenyek::rendszer::Megnyit(nev));
    if (!f) {
        hiba = nev + ": a nevek fajlja nem nyithato meg: " + ellenor::RendszerOk(errno);
        return false;
    }
    std::string sor;
    int c = 0;
    while ((c = std::fgetc(f.get())) != EOF) {
        if (c == '\n') {
            if (!sor.empty() && sor.back() == '\r') {
                sor.pop_back();
            }
            nevek.push_back(sor);
            sor.clear();
        } else {
            sor += static_cast<char>(c);
        }
    }
    if (!sor.empty()) {
        nevek.push_back(sor);
    }
    while (!nevek.empty() && nevek.back().find_first_not_of(" \t\r") == std::string::npos) {
        nevek.pop_back();
    }
    if (!nevek.empty() && nevek[0].compare(0, 3, "\xEF\xBB\xBF") == 0) {
        nevek[0].erase(0, 3);
    }
    return true;
}

// Why a file korido refuses could not be ranked: a table the memory left
// cannot hold is told as such, where the checker finds it well-formed.
std::string Miert(const std::string& nev, const std::string& uzenet)
{
    if (uzenet == "Hibas fajl!") {
        const ellenor::Lelet l = ellenor::Vizsgal(nev);
        if (l.fajta == ellenor::Lelet::Jo) {
            const uint64_t sor = 24 + fuggvenyek::rendszer::Blokk(static_cast<uint64_t>(l.m) * 4);
            const uint64_t kell = (static_cast<uint64_t>(l.n) * sor) >> 20;
            const uint64_t van = fuggvenyek::rendszer::Szabad() >> 20;
            return "nem fer a memoriaba: a tablazathoz kb. " + std::to_string(kell + 1) + " MiB kell, " +
                   std::to_string(van) + " MiB szabad";
        }
    }
    return uzenet + " (hol es miert: korido-ellenor " + (nev.size() > 1 && nev[0] == '-' ? "-- " : "") + nev +
           ")";
}

// Reads and ranks one file; true when it could be read. The reader's own
// message goes out with the name and where to learn more.
bool Rangsorol(const std::string& nev, bool olvashato, vector<vector<int>>& t, const Beallitas& b,
               std::vector<Futam>& futamok)
{
    std::ostringstream uzenet;
    bool jo = false;
    if (!olvashato) {
        uzenet << "Hibas fajl!\n";
    } else {
        std::streambuf* const regi = std::cerr.rdbuf(uzenet.rdbuf());
        jo = AdatbeFajl(nev, t);
        std::cerr.rdbuf(regi);
    }
    if (!jo) {
        std::string u = uzenet.str();
        if (!u.empty() && u.back() == '\n') {
            u.pop_back();
        }
        std::cout.flush();
        std::cerr << nev << ": " << (olvashato ? Miert(nev, u) : u) << '\n';
        return false;
    }
    if (b.vanNevek && b.nevek.size() != t.size()) {
        std::cout.flush();
        std::cerr << nev << ": a nevek fajljaban " << b.nevek.size() << " nev all, a tablazatban " << t.size()
                  << " versenyzo: nem rangsorolom\n";
        return false;
    }
    // The ranking's own memory, a few words a racer (the counts kept for
    // the season and the page, the order, the counting sort's places), is
    // asked for before it is taken: past a cgroup's limit the kernel would
    // kill the ranking of a table korido could read.
    const uint64_t kell = static_cast<uint64_t>(t.size()) *
                          (sizeof(int) + sizeof(rangsor::Helyezett) + sizeof(size_t) + sizeof(int));
    const uint64_t szabad = fuggvenyek::rendszer::Szabad();
    if (szabad < fuggvenyek::rendszer::kTartalek || kell > szabad - fuggvenyek::rendszer::kTartalek) {
        std::cout.flush();
        std::cerr << nev << ": nem fer a memoriaba: a rangsorhoz kb. " << (kell >> 20) + 1 << " MiB kell, "
                  << (szabad >> 20) << " MiB szabad\n";
        return false;
    }
    Futam f;
    f.nev = nev;
    // A table of no racers keeps its lap count only in its first line.
    f.m = t.empty() ? static_cast<size_t>(std::max(0, ellenor::Vizsgal(nev).m)) : t[0].size();
    f.gyors = rangsor::Szamok(t, b.hatar);
    f.van = Feladat(t, f.ind);
    if (b.tsv || b.csv) {
        Sorok(nev, f.gyors, b);
    } else {
        Jelentes(nev + ": " + std::to_string(t.size()) + " versenyzo, " + std::to_string(f.m) + " korido",
                 f.gyors, b, true, f.van, f.ind);
    }
    if (b.osszesen || !b.html.empty()) {
        futamok.push_back(std::move(f));
    }
    return true;
}

// The season: every racer's fast laps summed over the heats that could be
// read, which must all have the same racers. False where one has not.
bool Osszesit(const std::vector<Futam>& futamok, const Beallitas& b, std::vector<int>& osszes)
{
    if (futamok.empty()) {
        return true;
    }
    const size_t n = futamok[0].gyors.size();
    bool jo = true;
    for (const Futam& f : futamok) {
        if (f.gyors.size() != n) {
            std::cout.flush();
            std::cerr << f.nev << ": " << f.gyors.size() << " versenyzo, a(z) " << futamok[0].nev
                      << " futamban " << n << ": az osszesitesbol kimarad\n";
            jo = false;
        }
    }
    osszes.assign(n, 0);
    std::vector<const Futam*> reszek;
    for (const Futam& f : futamok) {
        if (f.gyors.size() == n) {
            reszek.push_back(&f);
            for (size_t i = 0; i < n; ++i) {
                // Saturated: no season has two billion fast laps.
                const long long x = static_cast<long long>(osszes[i]) + f.gyors[i];
                osszes[i] = static_cast<int>(std::min<long long>(x, INT_MAX));
            }
        }
    }
    if (b.tsv || b.csv) {
        Sorok("osszesen", osszes, b);
    } else {
        Jelentes("osszesen: " + std::to_string(reszek.size()) + " futam, " + std::to_string(n) + " versenyzo",
                 osszes, b, false, false, 0, reszek);
    }
    return jo;
}

} // namespace

namespace {

int Fut(int argc, char** argv)
{
    // A large field is a million lines: cout on its own buffer.
    std::ios::sync_with_stdio(false);
    tars::Program p("korido-rangsor", kHasznalat);
    if (!p.Feldolgoz(argc, argv,
                     {{"--hatar", nullptr, "egy egesz szam"},
                      {"--tsv", nullptr, nullptr},
                      {"--csv", nullptr, nullptr},
                      {"--osszesen", nullptr, nullptr},
                      {"--nevek", nullptr, "a nevek fajlja"},
                      {"--html", nullptr, "az oldal fajlneve"}})) {
        return p.Kod();
    }
    Beallitas b;
    b.tsv = p.Van("--tsv");
    b.csv = p.Van("--csv");
    b.osszesen = p.Van("--osszesen");
    b.html = p.Ertek("--html");
    if (p.Van("--hatar") && !Egesz(p.Ertek("--hatar"), b.hatar)) {
        p.Hiba("a --hatar erteke nem egesz szam: " + p.Ertek("--hatar"));
        return p.Kod();
    }
    if (b.tsv && b.csv) {
        p.Hiba("a --tsv es a --csv kozul csak az egyik adhato meg");
        return p.Kod();
    }
    if (p.Van("--html") && b.html.empty()) {
        p.Hiba("a --html utan az oldal fajlneve kell");
        return p.Kod();
    }
    // The page is never written over a table.
    if (!b.html.empty() && std::any_of(p.Nevek().begin(), p.Nevek().end(),
                                       [&b](const std::string& n) { return mentes::Ugyanaz(n, b.html); })) {
        p.Hiba("az oldal neve (" + b.html + ") egy adatfajle: azt nem irom felul");
        return p.Kod();
    }
    if (p.Van("--nevek")) {
        std::string hiba;
        if (!NevekOlvas(p.Ertek("--nevek"), b.nevek, hiba)) {
            p.Uzenet(hiba);
            return tars::kHibas;
        }
        b.vanNevek = true;
    }
    const tars::Utf8Konzol konzol;
    if (b.csv) {
        // Exactly these bytes on every system: CR LF is the file's own.
        fuggvenyek::rendszer::BinarisKimenet();
        std::cout << "\xEF\xBB\xBF";
    }
    if (b.tsv || b.csv) {
        const char* const sep = b.csv ? ";" : "\t";
        std::cout << "fajl" << sep << "helyezes" << sep << "versenyzo" << sep << (b.vanNevek ? "nev" : "")
                  << (b.vanNevek ? sep : "") << "korok_" << b.hatar << "_alatt" << (b.csv ? "\r\n" : "\n");
    }
    vector<vector<int>> t;
    std::vector<Futam> futamok;
    bool mind = true;
    // A name too long to open is told on standard error, as it goes.
    const size_t db = p.Mindegyik(
        [&](const std::string& nev, bool hosszu) {
            // A ranking the memory left cannot hold is refused alone, and
            // the next file goes on with the table's memory given back.
            try {
                mind = Rangsorol(nev, !hosszu, t, b, futamok) && mind;
            } catch (const std::bad_alloc&) {
                vector<vector<int>>().swap(t);
                std::cout.flush();
                std::cerr << nev << ": nem fer a memoriaba: a rangsora nem keszult el\n";
                mind = false;
            }
        },
        std::cerr);
    std::vector<int> osszes;
    if (b.osszesen) {
        mind = Osszesit(futamok, b, osszes) && mind;
    }
    if (!b.html.empty() && db != 0) {
        std::vector<oldal::Resz> reszek;
        std::transform(futamok.begin(), futamok.end(), std::back_inserter(reszek), [](const Futam& f) {
            return oldal::Resz{f.nev, f.gyors.size(), f.m, &f.gyors, f.van, f.ind};
        });
        if (b.osszesen && !futamok.empty()) {
            reszek.push_back({"osszesen", osszes.size(), 0, &osszes, false, 0});
        }
        std::string hiba;
        if (!oldal::Ment(b.html, reszek, b.hatar, b.vanNevek ? &b.nevek : nullptr, hiba)) {
            p.Uzenet(b.html + ": " + hiba);
            mind = false;
        }
    }
    return p.Vege(mind, db, "nincs mit rangsorolni");
}

} // namespace

int main(int argc, char** argv)
{
    return tars::Vedve("korido-rangsor", [argc, argv] { return Fut(argc, argv); });
}
