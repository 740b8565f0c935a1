// korido-rangsor: ranks every racer of each data file by the laps below 90
// (or another limit), with a bar per racer and the one korido names marked.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "fuggvenyek.h"
#include "rangsor.h"
#include "szam.h"
#include "tars.h"

namespace {

const char* const kHasznalat =
    "Hasznalat: korido-rangsor [--hatar N] [--tsv] [FAJL]...\n"
    "Minden adatfajl minden versenyzojet rangsorolja a 90 alatti (--hatar N: az N alatti)\n"
    "korok szama szerint; a holtversenyben levok helyezese azonos (1 2 2 4).\n"
    "  --hatar N  az N-nel kisebb koridok szamitanak gyorsnak (alapertelmezes: 90)\n"
    "  --tsv      tabulatorral tagolt sorok tablazatkezelonek: fajl, helyezes,\n"
    "             versenyzo, gyors korok\n"
    "Fajlnev nelkul a standard bemenet elso sorabol veszi a neveket.\n"
    "Kilepesi kod: 0 ha minden fajl jo, 1 ha valamelyik nem, 2 ha hibas a hivas.\n";

// The longest bar; larger counts are scaled to it.
constexpr int kSav = 50;

struct Beallitas {
    int hatar = rangsor::kAlapHatar;
    bool tsv = false;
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

// The report of one table, for people: a line of what it holds, then one
// line a racer in rank order.
void Jelentes(const std::string& nev, vector<vector<int>>& t, const Beallitas& b)
{
    const std::vector<rangsor::Helyezett> r = rangsor::Rangsor(t, b.hatar);
    const int legtobb = r.empty() ? 0 : r[0].gyors;
    const int egy = legtobb > kSav ? (legtobb + kSav - 1) / kSav : 1; // laps a mark stands for
    Kimenet ki;
    ki << nev << ": ";
    ki.Szam(static_cast<long long>(t.size())) << " versenyzo, ";
    ki.Szam(static_cast<long long>(t.empty() ? 0 : t[0].size())) << " korido, gyors kor: ";
    ki.Szam(b.hatar) << " alatt";
    if (egy > 1) {
        ki << ", egy # = ";
        ki.Szam(egy) << " gyors kor";
    }
    ki << '\n';
    if (legtobb == 0) {
        ki << "  nem volt gyors kor (korido: nem volt)\n";
    }
    // Columns as wide as their largest number.
    const size_t szeles = std::to_string(r.size()).size();
    const size_t gyorsSzeles = std::to_string(legtobb).size();
    for (const rangsor::Helyezett& h : r) {
        ki << "  ";
        ki.Szam(h.helyezes, szeles) << ".  ";
        ki.Szam(h.versenyzo, szeles) << ". versenyzo ";
        ki.Szam(h.gyors, gyorsSzeles);
        if (h.gyors > 0) {
            ki << ' ';
            ki.Jelek(static_cast<size_t>((h.gyors + egy - 1) / egy));
        }
        if (&h == r.data() && h.gyors > 0) {
            ki << "  <- korido: Eredmeny:";
            ki.Szam(h.versenyzo);
        }
        ki << '\n';
    }
}

void Tsv(const std::string& nev, vector<vector<int>>& t, const Beallitas& b)
{
    Kimenet ki;
    for (const rangsor::Helyezett& h : rangsor::Rangsor(t, b.hatar)) {
        ki << nev << '\t';
        ki.Szam(h.helyezes) << '\t';
        ki.Szam(h.versenyzo) << '\t';
        ki.Szam(h.gyors) << '\n';
    }
}

// Ranks one file; true when it could be read. The reader's own message
// goes out with the name and where to learn more.
bool Rangsorol(const std::string& nev, bool olvashato, vector<vector<int>>& t, const Beallitas& b)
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
        std::cerr << nev << ": " << u << " (hol es miert: korido-ellenor " << nev << ")\n";
        return false;
    }
    if (b.tsv) {
        Tsv(nev, t, b);
    } else {
        Jelentes(nev, t, b);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // A large field is a million lines: cout on its own buffer.
    std::ios::sync_with_stdio(false);
    tars::Program p("korido-rangsor", kHasznalat);
    if (!p.Feldolgoz(argc, argv, {{"--hatar", nullptr, "egy egesz szam"}, {"--tsv", nullptr, nullptr}})) {
        return p.Kod();
    }
    Beallitas b;
    b.tsv = p.Van("--tsv");
    if (p.Van("--hatar") && !Egesz(p.Ertek("--hatar"), b.hatar)) {
        p.Hiba("a --hatar erteke nem egesz szam: " + p.Ertek("--hatar"));
        return p.Kod();
    }
    if (b.tsv) {
        std::cout << "fajl\thelyezes\tversenyzo\tkorok_" << b.hatar << "_alatt\n";
    }
    vector<vector<int>> t;
    bool mind = true;
    // A name too long to open is told on standard error, as it goes.
    const size_t db = p.Mindegyik(
        [&](const std::string& nev, bool hosszu) { mind = Rangsorol(nev, !hosszu, t, b) && mind; }, std::cerr);
    return p.Vege(mind, db, "nincs mit rangsorolni");
}
