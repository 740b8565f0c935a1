// The mender's decision stage: a sheet as rows of cells, from any source
// (a spreadsheet's export through its dialect's reader, a workbook's
// sheet through its own), made the table korido reads: which row heads
// it, which column holds the names, which are laps and which figures of
// them, which rows are students, absent or totals; the rows written by
// that in one walk, and each mend and refusal said with its place.
//
// A row is any type that gives:
//   uint64_t sor: its number in places (a line, a sheet's row, from 1);
//   bool szokoz: its cells stood between blanks (no separator);
//   void Cellak(javito::Cella& c, javito::Nyomok& ny, V v): its cells,
//     each classified and given to v(c, k) as javito::Cellak gives them;
//   uint64_t Oszlop(size_t bajt): the column (from 1) a cell's bajt names;
//   uint64_t Benne(const javito::Cella& c): the column of c's faulty byte;
//   std::string Szoveg(): the row as shown, for a message;
// and may give
//   uint64_t Utana(const javito::Nyomok& ny): the column of the cell after
//     its last (a lap missing at the row's end), else the next column.
// Memory follows the longest row: the cells are walked, not held.
#ifndef KORIDO_DONTES_H
#define KORIDO_DONTES_H

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "ellenor.h"
#include "javito.h"
#include "uzenet.h"

namespace dontes {

using javito::Cella;
using javito::Fajta;

// One kind of change: how many places, and the first.
struct Valtozas {
    uint64_t db = 0;
    uint64_t sor = 0;
    uint64_t oszlop = 0;
    // At line s, with o() its column: asked only for the first.
    template <class Oszlop> void Hol(uint64_t s, Oszlop o, uint64_t n = 1)
    {
        if (db == 0) {
            sor = s;
            oszlop = o();
        }
        db += n;
    }
};

// The place and reason of a refusal.
struct Elutasitas {
    uint64_t sor = 0;
    uint64_t oszlop = 0;
    std::string ok;
    explicit operator bool() const { return !ok.empty(); }
};

// The column of the cell after a row's last: the row's own where it
// tells one, else the column after the last cell's.
template <class S> auto Utana(const S& s, const javito::Nyomok& ny, int) -> decltype(s.Utana(ny))
{
    return s.Utana(ny);
}
template <class S> uint64_t Utana(const S& s, const javito::Nyomok& ny, long)
{
    return s.Oszlop(ny.utolso) + 1;
}

// Copies what f holds from its start, its first hatar bytes at most, to
// the end of ki.
inline bool Masol(std::FILE* f, std::FILE* ki, uint64_t hatar = UINT64_MAX)
{
    if (std::fflush(f) != 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        return false;
    }
    std::vector<char> b(size_t{1} << 20);
    for (;;) {
        const size_t db =
            std::fread(b.data(), 1, static_cast<size_t>(std::min<uint64_t>(b.size(), hatar)), f);
        hatar -= db;
        if (db == 0) {
            return std::ferror(f) == 0;
        }
        if (std::fwrite(b.data(), 1, db, ki) != db) {
            return false;
        }
    }
}

// Copies f's rows (laps between single blanks) from its start, its first
// hatar bytes at most, to the end of ki, of each only its laps tol .. tol
// + db - 1 (from 0).
inline bool MasolKorok(std::FILE* f, std::FILE* ki, size_t tol, size_t db, uint64_t hatar)
{
    if (std::fflush(f) != 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        return false;
    }
    std::vector<char> b(size_t{1} << 20);
    std::string sor;
    size_t j = 0;      // the lap being copied, in its row
    char elozo = '\n'; // the byte before
    for (;;) {
        const size_t n = std::fread(b.data(), 1, static_cast<size_t>(std::min<uint64_t>(b.size(), hatar)), f);
        hatar -= n;
        if (n == 0) {
            return std::ferror(f) == 0 && std::fwrite(sor.data(), 1, sor.size(), ki) == sor.size();
        }
        for (size_t i = 0; i < n; ++i) {
            const char c = b[i];
            if (c == '\n') {
                sor += c;
                j = 0;
            } else if (c == ' ') {
                ++j;
            } else if (j >= tol && j < tol + db) {
                if (j != tol && elozo == ' ') {
                    sor += ' ';
                }
                sor += c;
            }
            elozo = c;
        }
        if (sor.size() >= (size_t{1} << 16)) {
            if (std::fwrite(sor.data(), 1, sor.size(), ki) != sor.size()) {
                return false;
            }
            sor.clear();
        }
    }
}

// A row of cells held in memory, each its text as shown, its place the
// column from 1: what a caller that has the cells themselves gives.
struct Cellasor {
    uint64_t sor = 0;
    bool szokoz = false;
    std::vector<std::string> cellak;

    template <class V> void Cellak(Cella& c, javito::Nyomok& ny, V v) const
    {
        size_t db = cellak.size();
        while (db != 0 && cellak[db - 1].empty()) {
            --db;
        }
        ny.vegen += cellak.size() - db;
        for (size_t k = 0; k < db; ++k) {
            c = Cella();
            c.szoveg = cellak[k];
            c.bajt = k;
            javito::Osztalyoz(c);
            Nyom(c, k, ny);
            v(static_cast<const Cella&>(c), k);
        }
        ny.db = db;
    }
    static uint64_t Oszlop(size_t bajt) { return bajt + 1; }
    static uint64_t Benne(const Cella& c) { return c.bajt + 1; }
    std::string Szoveg() const
    {
        std::string s;
        for (const std::string& c : cellak) {
            s += (s.empty() ? "" : ";") + c;
        }
        return javito::Idez(s);
    }

    // What a cell k of a row tells its Nyomok, as javito::Cellak tells it.
    static void Nyom(const Cella& c, size_t k, javito::Nyomok& ny)
    {
        if (c.fajta != Fajta::Egesz || c.tartomany) {
            ny.rossz = ny.rossz == javito::Nyomok::kNincs ? k : ny.rossz;
            ny.rossz1 = ny.rossz1 == javito::Nyomok::kNincs && k != 0 ? k : ny.rossz1;
            ny.tizedes += c.fajta == Fajta::Tizedes ? 1 : 0;
            ny.szo = ny.szo || c.fajta == Fajta::Szo;
        }
        ny.utolso = c.bajt;
    }
};

// A column before the laps that holds none: an identifier named by its
// header, a running number 1..N, an empty column between the names and
// the laps. Left out of every row, and said.
struct Kihagy {
    enum class Mi { Azonosito, Sorszam, Ures };
    size_t oszlop; // the cell's index in the row as its source gives it
    Mi mi;
    uint64_t sor;  // where it was decided, for the message
    uint64_t hely; // its column there
    std::string fej;
};

// A row with those cells left out, the others numbered as if they were
// not there; what the left-out cells hold is checked where hiba is given.
template <class S> struct Kihagyva {
    const S& s;
    const std::vector<Kihagy>& ki;
    // The first left-out cell that does not hold what its column holds,
    // and the running number the row's must be.
    Cella* hiba;
    const Kihagy** hibaMi;
    bool* szamolt; // the row's running number was there
    uint64_t sorszam;
    uint64_t sor;
    bool szokoz;

    template <class V> void Cellak(Cella& c, javito::Nyomok& ny, V v) const
    {
        javito::Nyomok belso;
        size_t j = 0;
        size_t k = 0;
        s.Cellak(c, belso, [&](const Cella& x, size_t i) {
            while (j < ki.size() && ki[j].oszlop < i) {
                ++j;
            }
            if (j < ki.size() && ki[j].oszlop == i) {
                const Kihagy& h = ki[j];
                // A row without a running number (a sum under the table)
                // is no fault of the column.
                const bool szam = h.mi == Kihagy::Mi::Sorszam && x.fajta != Fajta::Ures;
                const bool jo = h.mi != Kihagy::Mi::Ures ? !szam || x.szoveg == std::to_string(sorszam)
                                                         : x.fajta == Fajta::Ures;
                if (szam && jo && szamolt != nullptr) {
                    *szamolt = true;
                }
                if (!jo && hiba != nullptr && *hibaMi == nullptr) {
                    *hiba = x;
                    *hibaMi = &h;
                }
                return;
            }
            Cellasor::Nyom(x, k, ny);
            v(x, k++);
        });
        ny.db = k;
        ny.nbsp = belso.nbsp;
        ny.vegen = belso.vegen;
        ny.elvalaszto = belso.elvalaszto;
        ny.idezet = belso.idezet;
        ny.elsoIdezet = belso.elsoIdezet;
        ny.minusz = belso.minusz;
        ny.elsoMinusz = belso.elsoMinusz;
        ny.nyitott = belso.nyitott;
    }
    uint64_t Oszlop(size_t bajt) const { return s.Oszlop(bajt); }
    uint64_t Benne(const Cella& c) const { return s.Benne(c); }
    uint64_t Utana(const javito::Nyomok& ny) const { return dontes::Utana(s, ny, 0); }
    std::string Szoveg() const { return s.Szoveg(); }
};

class Dontes {
public:
    // hely: a place (row and column from 1) as its messages name it.
    // sorok and nevek take the rows and the names as they are decided.
    Dontes(std::function<std::string(uint64_t, uint64_t)> hely, std::FILE* sorok, std::FILE* nevek)
        : hely_(std::move(hely)), sorok_(sorok), nevek_(nevek)
    {
    }

    std::string Hely(uint64_t sor, uint64_t oszlop) const { return hely_(sor, oszlop); }

    bool Elutasit(uint64_t sor, uint64_t oszlop, const std::string& ok)
    {
        hiba_.sor = sor;
        hiba_.oszlop = oszlop;
        hiba_.ok = ok;
        return false;
    }
    Elutasitas& hiba() { return hiba_; }
    const Elutasitas& hiba() const { return hiba_; }

    static uint64_t Egy() { return 1; }

    // A header that names what is no lap beside the names: a number of the
    // register or the start, a class, a grade. Its numbers are never laps
    // (a register number below 90 would give every student a fast lap).
    static bool Azonosito(const std::string& t)
    {
        std::string k = javito::Egyszerusit(t);
        while (!k.empty() && (k.back() == '.' || k.back() == ':' || k.back() == ' ')) {
            k.pop_back();
        }
        static const char* const kEgesz[] = {"ssz", "sz", "id", "nr", "no", "#", "sorsz"};
        static const char* const kResz[] = {"sorszam", "rajtszam",  "rajt",     "naplo",  "osztaly",
                                            "jegy",    "azonosito", "evfolyam", "mezszam"};
        return std::any_of(std::begin(kEgesz), std::end(kEgesz), [&k](const char* w) { return k == w; }) ||
               std::any_of(std::begin(kResz), std::end(kResz),
                           [&k](const char* w) { return k.find(w) != std::string::npos; });
    }

    // A name that names the row under a table that holds its columns'
    // sums or averages.
    static bool OsszesitoSor(const char* nev, size_t n)
    {
        return javito::Osszesitosor(nev, n) != javito::Osszesito::Nincs;
    }

    // The row's cells walked once, into ny and what the row is: a header,
    // a first row of names, the counts. Sor then decides on it.
    template <class S> void Nez(const S& s, javito::Nyomok& ny)
    {
        if (kihagy_.empty()) {
            NezBe(s, ny);
            return;
        }
        if (Cimmel()) {
            // What the header above decided of the columns waits on whether
            // this row is the header and that a title.
            NezBe(s, ny);
            if (kep_.fejlec) {
                kihagy_.clear();
                return;
            }
            ny = javito::Nyomok();
        }
        kihagyHiba_ = nullptr;
        szamolt_ = false;
        // Through the columns left out, a row is no header under a title.
        kihagyva_ = true;
        NezBe(Kihagyva<S>{s, kihagy_, &kihagyCella_, &kihagyHiba_, &szamolt_, sorszam_ + 1, s.sor, s.szokoz},
              ny);
        kihagyva_ = false;
    }
    template <class S> bool Sor(const S& s, const javito::Nyomok& ny)
    {
        if (kihagy_.empty()) {
            if (!Eloszor(s, ny)) {
                return SorBe(s, ny);
            }
            javito::Nyomok ujra;
            Nez(s, ujra);
            if ((kep_.fejlec || kep_.sorszamok) && fejlec_.db == 0) {
                // Without the column it guessed (a running number, an
                // empty one), the row reads as a header: no student's
                // row, so it told no column. Its header's columns would
                // count past the one left out.
                kihagy_.clear();
                javito::Nyomok ujbol;
                Nez(s, ujbol);
                return SorBe(s, ujbol);
            }
            return Sor(s, ujra);
        }
        const Kihagyva<S> k{s, kihagy_, nullptr, nullptr, nullptr, sorszam_ + 1, s.sor, s.szokoz};
        if (kihagyHiba_ != nullptr && !kep_.fejlec && kihagyHiba_->mi == Kihagy::Mi::Ures && sorszam_ == 0 &&
            sorokDb_ == 0 && hianyzok_.db == 0 && !jelolt_ && kihagyCella_.szoveg == "1" && fejlec_.db != 0 &&
            kihagyHiba_->sor == fejlec_.sor) {
            // The first student's cell under an empty header cell between
            // the names and the laps holds 1: a running number 1..N, which
            // every row after must hold in turn.
            Kihagy& h = kihagy_[static_cast<size_t>(kihagyHiba_ - kihagy_.data())];
            h.mi = Kihagy::Mi::Sorszam;
            h.sor = sorSzam_;
            h.hely = s.Oszlop(kihagyCella_.bajt);
            javito::Nyomok ujra;
            Nez(s, ujra);
            return Sor(s, ujra);
        }
        if (kihagyHiba_ != nullptr && !kep_.fejlec) {
            const Kihagy& h = *kihagyHiba_;
            if (h.mi == Kihagy::Mi::Ures && !(fejlec_.db != 0 && h.sor == fejlec_.sor)) {
                // No header made it a column: the first row's empty cell
                // was a lap left out.
                return Elutasit(
                    h.sor, h.hely,
                    "ures cella a sor belsejeben (a(z) " + std::to_string(sorSzam_) +
                        ". sorban ugyanott ertek all): minden koridonek szam kell; irja be a mert "
                        "idot, vagy ha a versenyzo nem futott, hagyja uresen minden koret (hianyzott)");
            }
            return Elutasit(sorSzam_, s.Oszlop(kihagyCella_.bajt),
                            h.mi == Kihagy::Mi::Ures
                                ? "ertek (" + javito::Idez(kihagyCella_.szoveg) +
                                      ") az ures oszlopban a nevek es a koridok kozott: ha korido, adjon "
                                      "az oszlopnak fejlecet"
                                : "a sorszamok oszlopaban itt " + std::to_string(sorszam_ + 1) +
                                      " kellene (" + javito::Idez(kihagyCella_.szoveg) +
                                      "): ha korido, adjon az oszlopnak fejlecet");
        }
        if (!SorBe(k, ny)) {
            return false;
        }
        sorszam_ += szamolt_ ? 1 : 0;
        return true;
    }

private:
    // Whether the row last walked, a first row of the table, tells columns
    // no header names: a running number before the names, an empty
    // column after them, then left out.
    template <class S> bool Eloszor(const S& s, const javito::Nyomok& ny)
    {
        const Kep& k = kep_;
        if ((k.sorszamok || k.fejlec) && (fejlec_.db == 0 || ny.db > 1)) {
            return false;
        }
        if (kihagy_.empty() && sorokDb_ == 0 && !vanNev_ && (fejlec_.db == 0 || fejlecElsoUres_)) {
            // The first row tells the columns no header names: a running
            // number before the names, an empty column after them.
            size_t p = 0;       // the names' cell
            bool utana = false; // a running number after them
            // Without names, before three laps at least: a lap of 1 s is
            // no one's, and two numbers may be the counts.
            if (k.elso.fajta == Fajta::Egesz && k.elso.szoveg == "1" &&
                (k.masodik.fajta == Fajta::Szo || (k.masodik.fajta == Fajta::Egesz && ny.db > 3)) &&
                ny.db > 2) {
                kihagy_.push_back({0, Kihagy::Mi::Sorszam, sorSzam_, s.Oszlop(k.elso.bajt), std::string()});
                p = 1;
            } else if (fejlec_.db == 0 && k.elso.fajta == Fajta::Szo && k.masodik.fajta == Fajta::Egesz &&
                       k.masodik.szoveg == "1" && ny.db > 2) {
                // Between the names and the laps: a lap of 1 s is no one's.
                kihagy_.push_back(
                    {1, Kihagy::Mi::Sorszam, sorSzam_, s.Oszlop(k.masodik.bajt), std::string()});
                utana = true;
            }
            if (fejlec_.db == 0 && k.uresZart && !k.uresek.empty() &&
                k.uresek[0].first == p + 1 + (utana ? 1 : 0) && (k.elottFajta == Fajta::Szo || utana)) {
                UresOszlop(s);
            }
            if (!kihagy_.empty()) {
                fejlecDb_ -= fejlecDb_ != 0 ? kihagy_.size() : 0;
                if (fejlec_.db != 0) {
                    // Under a header, the running number is its empty
                    // first cell's: what the header decided of the cells
                    // after it moves one to the left.
                    for (Keplet& x : kepletek_) {
                        x.oszlop -= x.oszlop != 0 ? 1 : 0;
                    }
                    if (!fejCellak_.empty()) {
                        fejCellak_.erase(fejCellak_.begin());
                    }
                }
                return true;
            }
        }
        return false;
    }

    // The row last walked's first run of empty cells left out as a column.
    template <class S> void UresOszlop(const S& s)
    {
        std::transform(
            kep_.uresek.begin(), kep_.uresek.end(), std::back_inserter(kihagy_),
            [&](const std::pair<size_t, size_t>& u) {
                return Kihagy{u.first, Kihagy::Mi::Ures, sorSzam_, s.Oszlop(u.second), std::string()};
            });
    }

    // The cells of the row's first walk, its left-out columns aside.
    template <class S> void NezBe(const S& s, javito::Nyomok& ny)
    {
        sorSzam_ = s.sor;
        Kep& k = kep_;
        // Nothing before but blank lines, or a title of one cell, which a
        // header under it shows for what it is; or a title of more cells
        // (a heat and its date), which a header of more cells not empty
        // under it shows, no absent student's row of words.
        const bool kezdet = sorokDb_ == 0 && !jelolt_ &&
                            (fejlec_.db == 0 || (cim_.db == 0 && fejlecCellak_ == 1 && kihagy_.empty()));
        const bool cim = !kezdet && !kihagyva_ && Cimmel();
        k.sorszamok = kezdet || cim;
        k.szamok = kezdet && fejlec_.db == 0;
        k.elotag = 0;
        k.fejlec = kezdet || cim;
        k.szo = false;
        k.kovetkezo.clear();
        k.jeloltek.clear();
        k.osszeg = 0;
        k.legjobb = 0;
        k.lapok = 0;
        k.gyorsak = 0;
        k.vanRosszLap = false;
        k.korFej = k.nevFej = false;
        k.masok.clear();
        k.hianyzik = true;
        k.uresek.clear();
        k.uresZart = false;
        k.ertekek.resize(kepletek_.size());
        k.vanErtek.assign(kepletek_.size(), false);
        size_t kk = 0; // the next column of figures
        k.tele = 0;
        s.Cellak(cella_, ny, [&](const Cella& c, size_t i) {
            k.tele += c.fajta != Fajta::Ures ? 1 : 0;
            if (i != 0 && k.tele == 1 && c.fajta != Fajta::Ures) {
                k.egyedul = c;
            }
            if (i == 0) {
                k.elso = c;
            } else if (i == 1) {
                k.masodik = c;
            }
            // The first run of empty cells after the first, and the cell
            // before it: an empty column between the names and the laps,
            // perhaps.
            if (i != 0 && c.fajta == Fajta::Ures && !k.uresZart) {
                k.uresek.emplace_back(i, c.bajt);
            } else if (!k.uresek.empty()) {
                k.uresZart = true;
            }
            if (k.uresek.empty()) {
                k.elottFajta = c.fajta;
                k.elottSzamjegy = k.fejlec && std::any_of(c.szoveg.begin(), c.szoveg.end(), javito::Szamjegy);
            }
            if (kk < kepletek_.size() && kepletek_[kk].oszlop == i) {
                k.ertekek[kk] = c;
                k.vanErtek[kk++] = true;
                return;
            }
            if (i != 0 && k.hianyzik) {
                k.hianyzik = c.fajta == Fajta::Ures || Tavol(c.szoveg);
            }
            if (i != 0 && !kepletek_.empty()) {
                if (c.fajta == Fajta::Egesz && !c.tartomany) {
                    const long long v = std::stoll(c.szoveg);
                    k.osszeg += v;
                    k.legjobb = k.lapok == 0 ? v : std::min<int64_t>(k.legjobb, v);
                    ++k.lapok;
                    k.gyorsak += v < 90 ? 1 : 0;
                } else if (!k.vanRosszLap) {
                    k.rosszLap = c;
                    k.vanRosszLap = true;
                }
            }
            if (k.fejlec && (Azonosito(c.szoveg) ||
                             (i != 0 && javito::Osszesitonev(c.szoveg) != javito::Osszesito::Nincs))) {
                // A column of figures of the laps, or one that names
                // something else: a number, a class, a grade.
                k.jeloltek.push_back({i, javito::Osszesitonev(c.szoveg), c.szoveg, s.Oszlop(c.bajt)});
            } else if (k.fejlec && c.fajta == Fajta::Szo) {
                // A word that names neither a lap nor a split time (Pont,
                // Megjegyzes) heads no lap where others name laps; the
                // first before the laps heads the names.
                if (KorFej(c.szoveg) || ReszFej(c.szoveg)) {
                    k.korFej = true;
                } else if (!k.korFej && !k.nevFej) {
                    k.nevFej = true;
                } else {
                    k.masok.push_back({i, javito::Osszesito::Nincs, c.szoveg, s.Oszlop(c.bajt)});
                }
            }
            if (i == ny.rossz) {
                k.rossz = c;
            }
            if (i == ny.rossz1) {
                k.rossz1 = c;
            }
            if (k.szamok) {
                k.szamok = c.szoveg == std::to_string(i + 1);
            }
            if (k.sorszamok && i != 0) {
                // Identifiers after the first cell may stand before the
                // laps' numbers (Nev, Sorszam, 1, 2, 3).
                if (i == k.elotag + 1 && c.fajta == Fajta::Szo && Azonosito(c.szoveg)) {
                    ++k.elotag;
                } else {
                    k.sorszamok = c.szoveg == std::to_string(i - k.elotag);
                }
            }
            if (k.fejlec) {
                if (c.fajta == Fajta::Egesz) {
                    k.fejlec =
                        s.szokoz && i != 0 && k.elozo == Fajta::Szo &&
                        (k.kovetkezo.empty() ? c.szoveg == "0" || c.szoveg == "1" : c.szoveg == k.kovetkezo);
                    k.kovetkezo = k.fejlec ? std::to_string(std::stoll(c.szoveg) + 1) : k.kovetkezo;
                } else if (c.fajta == Fajta::Tizedes || c.fajta == Fajta::Ido) {
                    k.fejlec = false;
                }
                k.szo = k.szo || c.fajta == Fajta::Szo;
                k.elozo = c.fajta;
            }
        });
        k.sorszamok =
            (k.sorszamok && ny.db > 1 + k.elotag && (ny.rossz1 == javito::Nyomok::kNincs || k.elotag != 0) &&
             k.elso.fajta != Fajta::Egesz) ||
            (k.szamok && ny.db >= 3);
        k.fejlec = k.fejlec && k.szo;
        if (cim && (k.tele <= fejlecTele_ || k.hianyzik)) {
            k.sorszamok = k.fejlec = false;
        }
    }

    // Whether the row to come may show the header above it a title: a
    // header came, no title, no student yet.
    bool Cimmel() const
    {
        return sorokDb_ == 0 && !jelolt_ && !vanNev_ && hianyzok_.db == 0 && fejlec_.db != 0 && cim_.db == 0;
    }

public:
    // A row walked and decided: the two steps above in one, a row of no
    // cells passed over as a blank line. False with hiba() where it is
    // refused.
    template <class S> bool Vesz(const S& s)
    {
        javito::Nyomok ny;
        Nez(s, ny);
        return ny.db == 0 || Sor(s, ny);
    }

    // The first two cells of the row last walked.
    const Cella& elso() const { return kep_.elso; }
    const Cella& masodik() const { return kep_.masodik; }
    // Whether the row last walked tells the table's start: a row, the
    // counts or a header came.
    bool Kezdodott() const { return sorokDb_ != 0 || jelolt_; }
    // Whether a row of plain integers (a name first where the table has
    // names) is a row of the table as it stands, without its cells' walk:
    // no header, names or figures ask more of it. elso: it would be the
    // first row.
    bool Egyszeru() const
    {
        return !((sorokDb_ == 0 && (vanNev_ || fejlec_.db != 0)) || !kepletek_.empty() ||
                 osszesitoSor_ != 0 || !kihagy_.empty() || hosszabb_.sor != 0);
    }
    // A missed lap (an empty cell inside a row, or beyond it where the
    // header has a lap more) written as a slow lap of v seconds, and said
    // at each place, rather than refused.
    void KimaradtLassu(int64_t v) { kimaradt_ = v; }

    // Such a row written by its caller, of db laps.
    void Irt(size_t db)
    {
        if (sorokDb_ == 0) {
            m_ = static_cast<int64_t>(db);
        }
        ++sorokDb_;
    }
    std::FILE* sorok() const { return sorok_; }
    std::FILE* nevek() const { return nevek_; }
    bool tizedesHiba() const { return tizedesHiba_; }

    uint64_t n() const { return sorokDb_; }
    uint64_t m() const { return static_cast<uint64_t>(m_); }
    int64_t hossz() const { return m_; }
    bool vanNev() const { return vanNev_; }

private:
    enum class Szamsor { Nincs, Jo, Eltero, Hianyzott };

    // A column whose header names a figure made from the laps (Osszesen,
    // Atlag, Gyors korok): dropped where every row's value is that figure,
    // refused at the first row where it is not.
    struct Keplet {
        size_t oszlop;
        javito::Osszesito fajta;
        std::string fej;
        // cppcheck-suppress unusedStructMember ; told by Jelent
        uint64_t fejOszlop; // its header's column in the header line
    };

    struct Kep {
        Cella elso, masodik, rossz, rossz1;
        // With columns of figures: the laps from the second cell on, those
        // columns aside, and each such column's cell as the row holds it.
        int64_t osszeg = 0;
        int64_t legjobb = 0; // the shortest
        uint64_t lapok = 0;
        uint64_t gyorsak = 0;
        Cella rosszLap;
        bool vanRosszLap = false;
        std::vector<Cella> ertekek;
        std::vector<bool> vanErtek;
        std::vector<Keplet> jeloltek; // a header's columns of figures
        // A header's words that name no lap, and whether another names one.
        std::vector<Keplet> masok;
        bool korFej = false;
        bool nevFej = false; // the names' header came
        size_t tele = 0;     // cells not empty
        Cella egyedul;       // the first of them, where the first cell is empty
        // The first run of empty cells after the first (each its index and
        // byte), closed by a cell after it, and the cell before it.
        std::vector<std::pair<size_t, size_t>> uresek;
        bool uresZart = false;
        Fajta elottFajta = Fajta::Ures; // the cell before it
        bool elottSzamjegy = false;     // holds a digit, in a header
        // Every cell after the first is empty or says the racer was absent.
        bool hianyzik = true;
        // Numbered columns after a word (Nev 1 2 3) head a table: laps of
        // 1, 2, 3 units are no one's.
        bool sorszamok = true;
        size_t elotag = 0; // identifiers before those numbers
        // The laps' numbers alone, first (1 2 3, three at least: two may
        // be the counts), head a table without names.
        bool szamok = true;
        // A header: words, and no number where the laps stand, but for the
        // laps' own numbers after a word between blanks (kor 1 kor 2). A
        // row with another number among words is a student whose other
        // cells are faulty, and those are refused at their place; a
        // decimal number or a time is a lap that needs converting.
        bool fejlec = true;
        bool szo = false;
        Fajta elozo = Fajta::Ures;
        std::string kovetkezo; // the next lap's number, once one was seen
    };

    // The line's laps, from cell tol on, between blanks, as a row of the
    // table: walked again, written as they come.
    template <class S> bool Ir(const S& s, size_t tol)
    {
        javito::Nyomok ny;
        sorSzoveg_.clear();
        sorKezdet_ = irtBajt_;
        bool jo = true;
        size_t kk = 0; // the next column of figures, which is not written
        bool elsoLap = true;
        s.Cellak(cella_, ny, [&](const Cella& c, size_t i) {
            if (kk < kepletek_.size() && kepletek_[kk].oszlop == i) {
                ++kk;
                return;
            }
            if (i < tol) {
                return;
            }
            if (!elsoLap) {
                sorSzoveg_ += ' ';
            }
            elsoLap = false;
            if (c.fajta == Fajta::Ures) {
                // Only where a missed lap is asked to be slow.
                sorSzoveg_ += std::to_string(kimaradt_);
                Kimaradt(sorSzam_, s.Oszlop(c.bajt), 1);
                Kovet(kimaradt_, sorSzam_, [&] { return s.Oszlop(c.bajt); });
            } else {
                sorSzoveg_ += c.szoveg;
                Lap(c.szoveg.data(), c.szoveg.size(), sorSzam_, [&] { return s.Oszlop(c.bajt); });
            }
            if (sorSzoveg_.size() >= kBlokk) {
                jo = jo && std::fwrite(sorSzoveg_.data(), 1, sorSzoveg_.size(), sorok_) == sorSzoveg_.size();
                irtBajt_ += sorSzoveg_.size();
                sorSzoveg_.clear();
            }
        });
        for (size_t i = 0; i < potlas_; ++i) {
            if (!elsoLap) {
                sorSzoveg_ += ' ';
            }
            sorSzoveg_ += std::to_string(kimaradt_);
            elsoLap = false;
            Kovet(kimaradt_, sorSzam_, [&] { return Utana(s, ny, 0); });
        }
        Sorvege(sorSzam_, 1);
        sorSzoveg_ += '\n';
        irtBajt_ += sorSzoveg_.size();
        return jo && std::fwrite(sorSzoveg_.data(), 1, sorSzoveg_.size(), sorok_) == sorSzoveg_.size();
    }

    // A cell that cannot stand in a row of lap times: refused with why.
    template <class S> bool Rossz(const S& s, const Cella& c)
    {
        switch (c.fajta) {
        case Fajta::Tizedes:
            tizedesHiba_ = true;
            return Elutasit(sorSzam_, s.Oszlop(c.bajt),
                            "tizedes szam (" + javito::Idez(c.szoveg) +
                                "): a koridok egesz szamok; kerekitse vagy valtsa at " +
                                "oket a tablazatkezeloben");
        case Fajta::Ido:
            return Elutasit(sorSzam_, s.Oszlop(c.bajt),
                            "ido (" + javito::Idez(c.szoveg) +
                                "): a koridok egesz szamok, nem perc:masodperc; valtsa at " +
                                "oket egy egysegbe (peldaul masodpercre)");
        case Fajta::Ures:
            return Elutasit(sorSzam_, s.Oszlop(c.bajt),
                            "ures cella a sor belsejeben: minden koridonek szam kell; egy kimaradt kornak "
                            "nincs erteke, amit korido tarolhatna: irja be a mert idot, vagy ha a "
                            "versenyzo nem futott, hagyja uresen minden koret (hianyzott)");
        case Fajta::Egesz:
            return Elutasit(sorSzam_, s.Oszlop(c.bajt),
                            "a szam kivul esik a 32 bites tartomanyon (-2147483648 .. 2147483647)");
        case Fajta::Szo:
            return Elutasit(sorSzam_, s.Oszlop(c.bajt),
                            "szo a koridok kozott (" + javito::Idez(c.szoveg) +
                                "): csak szamok allhatnak ott");
        case Fajta::Rossz:
            if (c.szoveg == "-" || c.szoveg == "+") {
                return Elutasit(sorSzam_, s.Oszlop(c.bajt), "magaban allo elojel, szamjegy nelkul");
            }
            break;
        }
        unsigned char b[4] = {};
        for (size_t i = 0; i < 4 && c.rossz + i < c.szoveg.size(); ++i) {
            b[i] = static_cast<unsigned char>(c.szoveg[c.rossz + i]);
        }
        return Elutasit(sorSzam_, s.Benne(c), ellenor::IdegenBajt(b, 3, ellenor::Eleje(), c.rossz != 0));
    }

public:
    // The row last walked by Nez: a header, the counts, or a row of the
    // table, written; false with hiba() where it is refused.
    template <class S> bool SorBe(const S& s, const javito::Nyomok& ny)
    {
        constexpr size_t kNincs = javito::Nyomok::kNincs;
        const Kep& k = kep_;
        size_t tol = 0; // the first cell of lap times
        if ((k.sorszamok || k.fejlec) && (fejlec_.db == 0 || ny.db > 1)) {
            if (fejlec_.db != 0) {
                // The row above was the sheet's title: what it decided of
                // the columns goes with it.
                cim_ = fejlec_;
                cimSzoveg_ = fejlecSzoveg_;
                fejlec_ = Valtozas();
                kihagy_.clear();
            }
            fejlec_.Hol(sorSzam_, Egy);
            fejlecSzoveg_ = s.Szoveg();
            fejlecCellak_ = ny.db;
            fejlecTele_ = k.tele;
            fejlecElsoUres_ = k.elso.fajta == Fajta::Ures;
            // Its words that name no lap count where another names one.
            std::vector<Keplet> jeloltek = k.jeloltek;
            if (k.korFej && !k.masok.empty()) {
                jeloltek.insert(jeloltek.end(), k.masok.begin(), k.masok.end());
                std::sort(jeloltek.begin(), jeloltek.end(),
                          [](const Keplet& x, const Keplet& y) { return x.oszlop < y.oszlop; });
            }
            // The columns before the names that the header names as no
            // laps (Ssz., Rajtszam), then an empty column between the
            // names' header and the laps'.
            size_t p = 0;
            for (const Keplet& x : jeloltek) {
                if (x.oszlop != p || x.fajta != javito::Osszesito::Nincs) {
                    break;
                }
                kihagy_.push_back({p++, Kihagy::Mi::Azonosito, sorSzam_, x.fejOszlop, x.fej});
            }
            // The empty column may follow identifiers after the names
            // (Nev, Osztaly, , 1. kor).
            size_t q = p + 1;
            while (std::any_of(jeloltek.begin(), jeloltek.end(), [q](const Keplet& x) {
                return x.oszlop == q && x.fajta == javito::Osszesito::Nincs;
            })) {
                ++q;
            }
            if (k.uresZart && !k.uresek.empty() && k.uresek[0].first == q && k.elottFajta == Fajta::Szo &&
                !k.elottSzamjegy) {
                UresOszlop(s);
            }
            kepletek_.clear();
            size_t j = 0;
            for (const Keplet& x : jeloltek) {
                while (j < kihagy_.size() && kihagy_[j].oszlop < x.oszlop) {
                    ++j;
                }
                if (j < kihagy_.size() && kihagy_[j].oszlop == x.oszlop) {
                    continue;
                }
                kepletek_.push_back(x);
                kepletek_.back().oszlop -= j;
            }
            // Between blanks a header's words are cells of their own.
            fejlecDb_ = !s.szokoz ? ny.db - kihagy_.size() : 0;
            // Its cells, those left out aside, for the split times the
            // whole table may show: where it has room for no more laps than
            // they are followed in (an export's column is counted from the
            // line's start, once a cell).
            fejCellak_.clear();
            javito::Nyomok fny;
            size_t kj = 0;
            s.Cellak(cella_, fny, [&](const Cella& c, size_t i) {
                if (ny.db > kReszMax + 1 + kihagy_.size() + kepletek_.size()) {
                    return;
                }
                while (kj < kihagy_.size() && kihagy_[kj].oszlop < i) {
                    ++kj;
                }
                if (kj == kihagy_.size() || kihagy_[kj].oszlop != i) {
                    fejCellak_.push_back({c.szoveg, s.Oszlop(c.bajt)});
                }
            });
            return true;
        }
        if (sorokDb_ == 0 && !vanNev_ && k.elso.fajta == Fajta::Szo && (ny.db > 1 || fejlecDb_ > 1)) {
            // The first row, perhaps after a header or the counts: a name
            // first, then its laps, each of which must be one.
            vanNev_ = true;
            // Its own column where columns before it were left out.
            nevOszlop_.Hol(sorSzam_, [&] { return kihagy_.empty() ? 1 : s.Oszlop(k.elso.bajt); });
        } else if (sorokDb_ == 0 && !jelolt_ && ny.db == 2 && k.elso.fajta == Fajta::Egesz &&
                   k.masodik.fajta == Fajta::Egesz && !k.elso.tartomany && !k.masodik.tartomany) {
            // Two numbers first: the counts line, or a row of two laps; the
            // rows after it tell.
            jelolt_ = true;
            jeloltA_ = std::stoll(k.elso.szoveg);
            jeloltB_ = std::stoll(k.masodik.szoveg);
            szamsorHely_ = sorSzam_;
            jeloltSzoveg_ = k.elso.szoveg + " " + k.masodik.szoveg + "\n";
            Nyomoz(s, ny);
            return true;
        }
        // A row without a name under the table may be its totals, as a
        // workbook's row of formulas there is: the values tell at the end.
        const bool nevtelen =
            vanNev_ && k.elso.fajta == Fajta::Ures && sorokDb_ != 0 && osszesitoSor_ == 0 && ny.db > 1;
        if (vanNev_) {
            tol = 1;
            if (k.elso.fajta == Fajta::Ures && !nevtelen) {
                return Elutasit(sorSzam_, s.Oszlop(k.elso.bajt), "ures nev a nevek oszlopaban");
            }
            // A name goes to the names file a line each, and the ranking
            // prints it: a control byte (a NUL, a tab) would cut or garble it.
            for (const char b : k.elso.szoveg) {
                const auto u = static_cast<unsigned char>(b);
                if (u < 0x20 || u == 0x7F) {
                    char x[8];
                    std::snprintf(x, sizeof x, "0x%02X", static_cast<unsigned>(u));
                    return Elutasit(sorSzam_, s.Oszlop(k.elso.bajt),
                                    std::string("vezerlo karakter (") + x + ") a nevben (" +
                                        javito::Idez(k.elso.szoveg) + "): torolje a tablazatkezeloben");
                }
            }
        }
        // A value alone in a row of a table of more laps is a stray cell,
        // but for a first lap alone under a header, a row cut short.
        if (!vanNev_ && sorokDb_ != 0 && m_ > 1 && k.tele == 1 &&
            (k.elso.fajta == Fajta::Ures || fejlecDb_ == 0)) {
            const Cella& c = k.elso.fajta != Fajta::Ures ? k.elso : k.egyedul;
            return Elutasit(sorSzam_, s.Oszlop(c.bajt), Egyedul(c));
        }
        if (vanNev_ && ny.db == 1 &&
            (k.elso.fajta == Fajta::Egesz || k.elso.fajta == Fajta::Tizedes || k.elso.fajta == Fajta::Ido)) {
            // A number alone where the names stand (a stray cell far
            // below the table) is no absent student.
            return Elutasit(sorSzam_, s.Oszlop(k.elso.bajt),
                            "magaban allo szam (" + javito::Idez(k.elso.szoveg) +
                                ") a nevek oszlopaban, koridok nelkul: nem nev; torolje, vagy ha versenyzo, "
                                "irja be a nevet es a koreit");
        }
        if (vanNev_ && k.hianyzik && k.elso.fajta != Fajta::Ures && (ny.db > 1 || m_ > 0 || fejlecDb_ > 1)) {
            // Absent from this heat: no lap of theirs has a value korido
            // could hold, and a made-up one would rank them.
            hianyzok_.Hol(sorSzam_, Egy);
            if (hianyzoNevek_.size() < 10) {
                hianyzoNevek_.push_back(k.elso.szoveg);
            }
            return true;
        }
        potlas_ = 0;
        // A totals row under the table may leave its last figures empty.
        const bool osszesito = (vanNev_ && sorokDb_ != 0 &&
                                (nevtelen || OsszesitoSor(k.elso.szoveg.data(), k.elso.szoveg.size()))) ||
                               TizedesSor(s, ny);
        if (!osszesito && ny.db < fejlecDb_ && kimaradt_ >= 0) {
            // Asked for: the laps the header has beyond the row, slow.
            potlas_ = fejlecDb_ - ny.db;
            Kimaradt(sorSzam_, Utana(s, ny, 0), potlas_);
        } else if (!osszesito && ny.db < fejlecDb_) {
            // The header has a column more: an empty last cell is a lap
            // left out, not a spreadsheet's padding.
            return Elutasit(
                sorSzam_, Utana(s, ny, 0),
                "a sorban " + std::to_string(ny.db) + " cella all, a fejlecben " + std::to_string(fejlecDb_) +
                    ": egy kimaradt kornak nincs erteke, amit korido tarolhatna; irja be a mert "
                    "idot, vagy ha a versenyzo nem futott, hagyja uresen minden koret (hianyzott)");
        }
        if (osszesitoSor_ != 0 && !vanNev_) {
            // The held row of decimals was no figure under the table.
            return TizedesHiba();
        }
        if (osszesitoSor_ != 0 && osszesitoNev_.empty()) {
            return osszesitoEgy_.sor != 0
                       ? Elutasit(osszesitoEgy_.sor, osszesitoEgy_.oszlop, osszesitoEgy_.ok)
                       : Elutasit(osszesitoSor_, osszesitoOszlop_, "ures nev a nevek oszlopaban");
        }
        if (osszesitoSor_ != 0) {
            return Elutasit(osszesitoSor_, 1,
                            "osszesito sor (" + javito::Idez(osszesitoNev_) +
                                ") a tablazat belsejeben: csak a tablazat utolso sora lehet osszesito; "
                                "torolje vagy tegye a vegere");
        }
        if (osszesito) {
            // A row of totals or averages under the table: held, and at the
            // end dropped where it is that figure of every column.
            osszesitoSor_ = sorSzam_;
            osszesitoNev_ = vanNev_ ? k.elso.szoveg : std::string();
            osszesitoOszlop_ = s.Oszlop(k.elso.bajt);
            osszesitoCellak_.clear();
            // A value alone in a row without a name (a stray cell below
            // the table) is told at its own cell where it is no figure.
            osszesitoEgy_ = Elutasitas();
            if (nevtelen && k.tele == 1 && m_ > 1) {
                osszesitoEgy_ = {sorSzam_, s.Oszlop(k.egyedul.bajt), Egyedul(k.egyedul)};
            }
            if (!vanNev_) {
                // Refused at its first decimal, as any row, where it is no
                // figure: told when that is known.
                Rossz(s, k.rossz);
                tizedesSorHiba_ = hiba_;
                hiba_ = Elutasitas();
                tizedesHiba_ = false;
            }
            size_t kk = 0;
            javito::Nyomok ures;
            s.Cellak(cella_, ures, [&](const Cella& c, size_t i) {
                if (kk < kepletek_.size() && kepletek_[kk].oszlop == i) {
                    ++kk;
                } else if (i >= tol) {
                    osszesitoCellak_ += c.szoveg + "\n";
                }
            });
            return true;
        }
        size_t db = ny.db - tol + potlas_;
        if (!kepletek_.empty()) {
            if (!Kepletek(s, k, ny, tol, db)) {
                return false;
            }
        } else {
            const size_t rossz = tol == 0 ? ny.rossz : ny.rossz1;
            if (rossz != kNincs && (kimaradt_ < 0 || (tol == 0 ? k.rossz : k.rossz1).fajta != Fajta::Ures)) {
                return Rossz(s, tol == 0 ? k.rossz : k.rossz1);
            }
            if (rossz != kNincs) {
                // Empty laps written slow, as asked: a faulty cell after
                // them is still refused.
                bool van = false;
                javito::Nyomok ujra;
                s.Cellak(cella_, ujra, [&](const Cella& c, size_t i) {
                    if (!van && i >= tol && c.fajta != Fajta::Ures &&
                        (c.fajta != Fajta::Egesz || c.tartomany)) {
                        rosszUtan_ = c;
                        van = true;
                    }
                });
                if (van) {
                    return Rossz(s, rosszUtan_);
                }
            }
        }
        if (vanNev_ && db == 0 && m_ > 0) {
            return Elutasit(sorSzam_, s.Oszlop(k.elso.bajt),
                            "a sorban csak nev all (" + javito::Idez(k.elso.szoveg) + "), korido nelkul");
        }
        if (m_ < 0) {
            m_ = static_cast<int64_t>(db);
            // Where its cell after the last is, should the rows after it
            // be longer.
            elsoUtana_ = {sorSzam_, Utana(s, ny, 0), std::string()};
        } else if (hosszabb_.sor != 0) {
            return Hosszabb(db);
        } else if (static_cast<int64_t>(db) > m_ && sorokDb_ == 1 && fejlecDb_ == 0 && !jelolt_ &&
                   elsoUtana_.sor != 0) {
            // The second row is longer than the first, under no header:
            // which of them is wrong, the third row tells.
            hosszabb_ = {sorSzam_, s.Oszlop(ny.utolso),
                         "a sorban " + std::to_string(db) + " korido all, az elso adatsorban " +
                             std::to_string(m_) + ": minden versenyzonek ugyanannyi kell"};
            hosszabbDb_ = db;
            return true;
        } else if (static_cast<int64_t>(db) != m_) {
            // A short row is missing its cell after its last; a long one
            // is told at its last.
            return Elutasit(sorSzam_, static_cast<int64_t>(db) < m_ ? Utana(s, ny, 0) : s.Oszlop(ny.utolso),
                            "a sorban " + std::to_string(db) + " korido all, az elso adatsorban " +
                                std::to_string(m_) + ": minden versenyzonek ugyanannyi kell");
        }
        Nyomoz(s, ny);
        // A name alone is a row of no laps: a blank line.
        if (!Ir(s, tol)) {
            return Elutasit(sorSzam_, 1, "a javitott tablazat nem irhato: " + uzenet::RendszerOk(errno));
        }
        if (vanNev_) {
            const std::string& nev = k.elso.szoveg;
            if (std::fwrite(nev.data(), 1, nev.size(), nevek_) != nev.size() ||
                std::fputc('\n', nevek_) == EOF) {
                return Elutasit(sorSzam_, 1, "a nevek fajlja nem irhato: " + uzenet::RendszerOk(errno));
            }
        }
        ++sorokDb_;
        return true;
    }

private:
    // With columns of figures: the row's laps must all be laps, and each
    // figure the one its header names; db becomes the row's laps.
    template <class S>
    bool Kepletek(const S& s, const Kep& k, const javito::Nyomok& ny, size_t tol, size_t& db)
    {
        int64_t osszeg = k.osszeg;
        int64_t legjobb = k.legjobb;
        uint64_t lapok = k.lapok;
        uint64_t gyorsak = k.gyorsak;
        if (tol == 0) {
            if (k.elso.fajta != Fajta::Egesz || k.elso.tartomany) {
                return Rossz(s, k.elso);
            }
            const long long v = std::stoll(k.elso.szoveg);
            osszeg += v;
            legjobb = lapok == 0 ? v : std::min<int64_t>(legjobb, v);
            ++lapok;
            gyorsak += v < 90 ? 1 : 0;
        }
        if (k.vanRosszLap) {
            return Rossz(s, k.rosszLap);
        }
        for (size_t i = 0; i < kepletek_.size(); ++i) {
            const Keplet& x = kepletek_[i];
            if (x.fajta == javito::Osszesito::Nincs) {
                db -= k.vanErtek[i] ? 1 : 0;
                continue;
            }
            if (!k.vanErtek[i] || k.ertekek[i].fajta == Fajta::Ures) {
                return Elutasit(sorSzam_, k.vanErtek[i] ? s.Oszlop(k.ertekek[i].bajt) : Utana(s, ny, 0),
                                "ures cella a(z) " + javito::Idez(x.fej) + " oszlopban");
            }
            const Cella& c = k.ertekek[i];
            const long double ertek = x.fajta == javito::Osszesito::Osszeg ? static_cast<long double>(osszeg)
                                      : x.fajta == javito::Osszesito::Darab
                                          ? static_cast<long double>(gyorsak)
                                      : x.fajta == javito::Osszesito::Legjobb
                                          ? (lapok == 0 ? std::nanl("") : static_cast<long double>(legjobb))
                                      : lapok == 0 ? 0.0L
                                                   : static_cast<long double>(osszeg) / lapok;
            if (!javito::Mutatja(c.szoveg, ertek)) {
                return Elutasit(sorSzam_, s.Oszlop(c.bajt),
                                "a(z) " + javito::Idez(x.fej) + " oszlop itt nem a sor " + Mi(x.fajta) +
                                    " (" + javito::Idez(c.szoveg) +
                                    "): ha ez is korido, adjon az oszlopnak mas "
                                    "fejlecet; ha osszesito, javitsa ki vagy torolje");
            }
            db -= k.vanErtek[i] ? 1 : 0;
        }
        return true;
    }

    // Under a table without names, two rows at least, a row of whole and
    // decimal numbers (an empty one among them) may be its averages:
    // held, as a named row of figures is, rather than refused at its
    // first decimal.
    template <class S> bool TizedesSor(const S& s, const javito::Nyomok& ny)
    {
        if (vanNev_ || jelolt_ || sorokDb_ < 2 || osszesitoSor_ != 0 || !kepletek_.empty() ||
            ny.tizedes == 0 || ny.szo) {
            return false;
        }
        bool jo = true;
        javito::Nyomok ujra;
        s.Cellak(cella_, ujra, [&jo](const Cella& c, size_t) {
            jo = jo && !c.tartomany &&
                 (c.fajta == Fajta::Egesz || c.fajta == Fajta::Tizedes || c.fajta == Fajta::Ures);
        });
        return jo;
    }
    // A row of db laps after a second row longer than the first: where it
    // is as long as the second, the first is short, missing its cell
    // after its last; otherwise the second is long.
    bool Hosszabb(size_t db)
    {
        if (db == hosszabbDb_) {
            return Elutasit(elsoUtana_.sor, elsoUtana_.oszlop,
                            "a sorban " + std::to_string(m_) + " korido all, a kovetkezo sorokban " +
                                std::to_string(hosszabbDb_) + ": minden versenyzonek ugyanannyi kell");
        }
        hiba_ = hosszabb_;
        return false;
    }
    // A row's only value, in a table of more laps.
    static std::string Egyedul(const Cella& c)
    {
        return "egyetlen ertek (" + javito::Idez(c.szoveg) +
               ") a sorban: ha elszort cella (a tablazat alatt vagy mellett), torolje; ha versenyzo, irja be "
               "a nevet es minden koret";
    }
    // That row's refusal, once it is known to be no figure.
    bool TizedesHiba()
    {
        hiba_ = tizedesSorHiba_;
        tizedesHiba_ = true;
        return false;
    }

    // A cell that says its racer was absent: a word a teacher writes for
    // it, or a dash alone.
    static bool Tavol(const std::string& t)
    {
        static const char* const kSzavak[] = {"hianyzott", "hianyzik", "hiany",      "beteg", "tavol",
                                              "igazolt",   "-",        "felmentett", "--"};
        const std::string k = javito::Egyszerusit(t);
        return std::any_of(std::begin(kSzavak), std::end(kSzavak),
                           [&k](const char* szo) { return k == szo; }) ||
               t == "\xE2\x80\x93" || t == "\xE2\x80\x94"; // a dash from a word processor
    }

    // What a column or row of figures holds, in words.
    static const char* Mi(javito::Osszesito f)
    {
        return f == javito::Osszesito::Osszeg    ? "koridejeinek osszege"
               : f == javito::Osszesito::Atlag   ? "koridejeinek atlaga"
               : f == javito::Osszesito::Legjobb ? "legjobb (legrovidebb) korideje"
                                                 : "90 alatti koreinek szama";
    }

    // The rows written, read back from the scratch file's start: f(j, x, b)
    // for each lap x, the j-th of its row (from 0), b the offset of the
    // byte after it. The file is left at its end for the rows to come;
    // false where it could not be read.
    template <class F> bool Visszaolvas(F f)
    {
        if (std::fflush(sorok_) != 0 || std::fseek(sorok_, 0, SEEK_SET) != 0) {
            return false;
        }
        size_t j = 0;
        int64_t v = 0;
        bool szam = false;
        bool negativ = false;
        uint64_t b = 0;
        for (int c = std::fgetc(sorok_);; c = std::fgetc(sorok_), ++b) {
            if (c >= '0' && c <= '9') {
                v = v * 10 + (c - '0');
                szam = true;
            } else if (c == '-') {
                negativ = true;
            } else if (szam) {
                f(j++, negativ ? -v : v, b);
                v = 0;
                szam = negativ = false;
            }
            j = c == '\n' ? 0 : j;
            if (c == EOF) {
                break;
            }
        }
        const bool jo = std::ferror(sorok_) == 0;
        std::fseek(sorok_, 0, SEEK_END);
        return jo;
    }

    // At the end, a held row of figures: dropped where each of its cells
    // is that figure of its column over the table's rows (read back from
    // the rows written), refused where one is not.
    bool Osszesito()
    {
        std::vector<int64_t> osszeg(static_cast<size_t>(std::max<int64_t>(m_, 0)), 0);
        std::vector<uint64_t> gyors(osszeg.size(), 0);
        if (!Visszaolvas([&](size_t j, int64_t x, uint64_t) {
                if (j < osszeg.size()) {
                    osszeg[j] += x;
                    gyors[j] += x < 90 ? 1 : 0;
                }
            })) {
            return Elutasit(osszesitoSor_, 1, "a javitott tablazat nem olvashato vissza");
        }
        // The first of its cells that is not that figure of its column, or
        // none.
        const auto rossz = [&](javito::Osszesito f, size_t& i, std::string& cella) {
            size_t eleje = 0;
            for (i = 0; i < osszeg.size(); ++i) {
                const size_t vege = osszesitoCellak_.find('\n', eleje);
                cella =
                    vege == std::string::npos ? std::string() : osszesitoCellak_.substr(eleje, vege - eleje);
                eleje = vege == std::string::npos ? osszesitoCellak_.size() : vege + 1;
                if (vege == std::string::npos && i != 0) {
                    // Its last figures left empty (a total not filled in
                    // to the end): what it holds decides.
                    return false;
                }
                const long double ertek =
                    f == javito::Osszesito::Osszeg ? static_cast<long double>(osszeg[i])
                    : f == javito::Osszesito::Darab
                        ? static_cast<long double>(gyors[i])
                        : static_cast<long double>(osszeg[i]) / static_cast<long double>(sorokDb_);
                if (cella.empty() || !javito::Mutatja(cella, ertek)) {
                    return true;
                }
            }
            // More cells than laps: i past the last.
            return eleje < osszesitoCellak_.size();
        };
        size_t i = 0;
        std::string cella;
        if (osszesitoNev_.empty()) {
            // Without a name, only the sums, the averages or the counts of
            // fast laps of every column make it no student's.
            for (const javito::Osszesito f :
                 {javito::Osszesito::Osszeg, javito::Osszesito::Atlag, javito::Osszesito::Darab}) {
                if (!rossz(f, i, cella)) {
                    osszesitoFajta_ = f;
                    return true;
                }
            }
            if (!vanNev_) {
                return TizedesHiba();
            }
            if (osszesitoEgy_.sor != 0) {
                return Elutasit(osszesitoEgy_.sor, osszesitoEgy_.oszlop, osszesitoEgy_.ok);
            }
            return Elutasit(
                osszesitoSor_, osszesitoOszlop_,
                "ures nev a nevek oszlopaban (a sor nem is az oszlopok osszege, atlaga vagy 90 alatti "
                "ertekeinek szama)");
        }
        const javito::Osszesito f = javito::Osszesitosor(osszesitoNev_.data(), osszesitoNev_.size());
        osszesitoFajta_ = f;
        if (rossz(f, i, cella)) {
            if (i < osszeg.size()) {
                return Elutasit(
                    osszesitoSor_, 1,
                    "a(z) " + javito::Idez(osszesitoNev_) + " sor " + std::to_string(i + 1) + ". korideje (" +
                        javito::Idez(cella) + ") nem az oszlop " +
                        (f == javito::Osszesito::Osszeg  ? "osszege"
                         : f == javito::Osszesito::Atlag ? "atlaga"
                                                         : "90 alatti ertekeinek szama") +
                        ": ha versenyzo, adjon neki mas nevet; ha osszesito, javitsa ki vagy torolje");
            }
            return Elutasit(osszesitoSor_, 1,
                            "a(z) " + javito::Idez(osszesitoNev_) + " sorban tobb cella all, mint ahany kor");
        }
        return true;
    }

    // A header cell that names a lap (kor, lap, a lap's number, a time
    // word), and one that names a split time (resz, reszido, split, kozti
    // ido, kumulalt).
public:
    static bool KorFej(const std::string& fej)
    {
        const std::string k = javito::Egyszerusit(fej);
        static const char* const kSzavak[] = {"kor", "lap", "ido", "time", "perc", "mp", "sec"};
        return (!k.empty() && javito::Szamjegy(k[0])) ||
               std::any_of(std::begin(kSzavak), std::end(kSzavak),
                           [&k](const char* w) { return k.find(w) != std::string::npos; });
    }
    static bool ReszFej(const std::string& fej)
    {
        const std::string k = javito::Egyszerusit(fej);
        static const char* const kSzavak[] = {"resz", "split", "kozti", "koztes", "kumul", "cumul"};
        return std::any_of(std::begin(kSzavak), std::end(kSzavak),
                           [&k](const char* w) { return k.find(w) != std::string::npos; });
    }

private:
    // At the end, from every row: where half of each row's laps are the
    // running sums of the other half, under headers that name them split
    // times or laps and the others laps, the splits are left out (the
    // rows wait on the disk, and are written without them); without such
    // headers it is refused where the splits begin, as whether they are
    // laps would be a guess. A header that names split times over columns
    // whose values rise along every row, where no laps are their
    // differences, is refused at its cell.
    bool Reszidok()
    {
        const Kovetes& k = kovet_;
        std::vector<const std::pair<std::string, uint64_t>*> fk; // the laps' header cells
        if (fejlec_.db != 0) {
            const size_t tol = vanNev_ ? 1 : 0;
            size_t kk = 0;
            for (size_t i = tol; i < fejCellak_.size(); ++i) {
                if (kk < kepletek_.size() && kepletek_[kk].oszlop == i) {
                    ++kk;
                    continue;
                }
                fk.push_back(&fejCellak_[i]);
            }
        }
        const bool teljes = k.vanSor && k.mind;
        const bool a = teljes && k.aDb != 0 && k.aDb + k.ketto == k.sorok;
        const bool b = teljes && k.bDb != 0 && k.bDb + k.ketto == k.sorok;
        const auto fel = static_cast<size_t>(m_ / 2);
        if (teljes && !a && !b && (k.aDb != 0 || k.bDb != 0)) {
            // Held in some rows, not in all: a split or a lap mistyped,
            // or laps that look like splits; either way a guess.
            const bool ra = k.aDb >= k.bDb;
            const Tores& t = ra ? k.aTores : k.bTores;
            const size_t resz = ra ? 0 : fel;
            const size_t kor = ra ? fel : 0;
            return Elutasit(t.sor, t.oszlop,
                            std::to_string(ra ? k.aDb : k.bDb) + " sorban a(z) " + std::to_string(resz + 1) +
                                "-" + std::to_string(resz + fel) + ". korido a(z) " +
                                std::to_string(kor + 1) + "-" + std::to_string(kor + fel) +
                                ". koridok futo osszege (reszidok), ebben a sorban nem: a(z) " +
                                std::to_string(resz + t.j + 1) + ". korido " + std::to_string(t.reszido) +
                                ", a(z) " + std::to_string(kor + 1) + "-" + std::to_string(kor + t.j + 1) +
                                ". koridok osszege " + std::to_string(t.osszeg) +
                                ": ha reszidok, javitsa ki az elirast; ha koridok, a tobbi sort");
        }
        if (a || b) {
            const size_t resz = a ? 0 : fel;
            const size_t kor = a ? fel : 0;
            bool fej = fk.size() == static_cast<size_t>(m_);
            for (size_t j = 0; fej && j < fel; ++j) {
                const std::string& r = fk[resz + j]->first;
                const std::string& x = fk[kor + j]->first;
                fej = (ReszFej(r) || KorFej(r)) && KorFej(x) && !ReszFej(x);
            }
            const std::string mik = std::to_string(resz + 1) + "-" + std::to_string(resz + fel) + ". korido";
            const std::string kik = std::to_string(kor + 1) + "-" + std::to_string(kor + fel) + ".";
            if (!fej) {
                const bool van = fejlec_.db != 0;
                return Elutasit(van ? fejlec_.sor : elsoSor_,
                                van ? (fk.size() > resz ? fk[resz]->second : 1) : elsoOszlop_[a ? 0 : 1],
                                "a sorok " + mik + " minden sorban a(z) " + kik +
                                    " koridok futo osszege: reszidok? ha igen, adjon nekik reszido, a "
                                    "koroknek kor fejlecet (Reszido 1, ..., 1. kor, ...), es a javitas "
                                    "elhagyja oket; ha koridok, javitsa ki oket");
            }
            resz_.db = fel;
            resz_.korTol = kor;
            resz_.sor = fejlec_.sor;
            resz_.oszlop = fk[resz]->second;
            resz_.mi = "a(z) " + javito::Idez(fk[resz]->first) + " .. " +
                       javito::Idez(fk[resz + fel - 1]->first) + " oszlop minden sorban a(z) " +
                       javito::Idez(fk[kor]->first) + " .. " + javito::Idez(fk[kor + fel - 1]->first) +
                       " koridok futo osszege (reszidok): nem korido, elhagyva (" + std::to_string(fel) +
                       " oszlop)";
            m_ = static_cast<int64_t>(fel);
            // The splits' strange laps are no laps' (a row of 0 in every
            // lap is one still).
            for (size_t i = 0; i < 3; ++i) {
                Furcsa& f = furcsak_[i];
                for (size_t j = resz; j < resz + fel && j < f.indexDb.size(); ++j) {
                    f.db -= f.indexDb[j];
                }
                f.helyek.erase(std::remove_if(f.helyek.begin(), f.helyek.end(),
                                              [&](const Furcsa::Hely& h) {
                                                  return h.index >= resz && h.index < resz + fel;
                                              }),
                               f.helyek.end());
            }
            return true;
        }
        const auto r = std::find_if(fk.begin(), fk.end(), [](const std::pair<std::string, uint64_t>* x) {
            return ReszFej(x->first);
        });
        if (k.vanSor && k.emelkedik && r != fk.end()) {
            return Elutasit(fejlec_.sor, (*r)->second,
                            "a(z) " + javito::Idez((*r)->first) +
                                " oszlop fejlece reszidot nevez, es az ertekek minden sorban "
                                "nonek, de nincs mellettuk a koridok oszlopa, amelynek futo "
                                "osszegei: korido koridoket olvas; szamolja ki oket (a reszidok "
                                "kulonbsegeit) a tablazatkezeloben, vagy ha ez is korido, "
                                "nevezze at az oszlopot");
        }
        return true;
    }

    // What the cells' own mends were.
    template <class S> void Nyomoz(const S& s, const javito::Nyomok& ny)
    {
        if (ny.idezet != 0) {
            idezet_.Hol(
                sorSzam_, [&] { return s.Oszlop(ny.elsoIdezet); }, ny.idezet);
        }
        if (ny.minusz != 0) {
            minusz_.Hol(
                sorSzam_, [&] { return s.Oszlop(ny.elsoMinusz); }, ny.minusz);
        }
    }

public:
    // At the end: whether the two numbers first were the counts line.
    bool Zar()
    {
        if (hosszabb_.sor != 0) {
            return Hosszabb(0);
        }
        if (osszesitoSor_ != 0 && !Osszesito()) {
            return false;
        }
        NevtelenOsszeg();
        if (!Reszidok()) {
            return false;
        }
        if (!jelolt_) {
            szamsor_ = Szamsor::Hianyzott;
            return true;
        }
        const auto sorokSzama = static_cast<int64_t>(sorokDb_);
        // The counts line only where its two numbers are the counts of what
        // follows, either way round: two numbers before longer rows may as
        // well be a student who ran fewer laps.
        const bool szamsor = sorokDb_ != 0 && ((jeloltA_ == sorokSzama && jeloltB_ == m_) ||
                                               (jeloltA_ == m_ && jeloltB_ == sorokSzama));
        if (!szamsor && sorokDb_ != 0 && m_ != 2) {
            return Elutasit(szamsorHely_, 1,
                            "a sorban 2 szam all (" + std::to_string(jeloltA_) + " " +
                                std::to_string(jeloltB_) + "), a tobbi sorban " + std::to_string(m_) +
                                " korido: ha versenyzo, minden koret irja be; ha a darabszamok sora, " +
                                std::to_string(sorokDb_) + " " + std::to_string(m_) +
                                " kellene (vagy torolje, a javitas megirja)");
        }
        if (!szamsor) {
            // A row of two laps: the first row.
            jeloltSor_ = true;
            if (m_ < 0) {
                m_ = 2;
            }
            ++sorokDb_;
            szamsor_ = Szamsor::Hianyzott;
            return true;
        }
        szamsor_ = jeloltA_ == sorokSzama && jeloltB_ == m_ ? Szamsor::Jo : Szamsor::Eltero;
        return true;
    }

    // The counts line, then the rows (a held first row among them).
    bool Kiir(std::FILE* ki) const
    {
        // The rows as written, a totals row last left out.
        const uint64_t hatar = osszegSor_ ? osszegek_.kezdet : UINT64_MAX;
        const std::string fej = std::to_string(sorokDb_) + " " + std::to_string(m_) + "\n";
        return std::fwrite(fej.data(), 1, fej.size(), ki) == fej.size() &&
               (!jeloltSor_ ||
                std::fwrite(jeloltSzoveg_.data(), 1, jeloltSzoveg_.size(), ki) == jeloltSzoveg_.size()) &&
               (resz_.db == 0 ? Masol(sorok_, ki, hatar)
                              : MasolKorok(sorok_, ki, resz_.korTol, resz_.db, hatar));
    }

    // A missed lap written slow, at its place.
    void Kimaradt(uint64_t sor, uint64_t oszlop, size_t db)
    {
        for (size_t i = 0; i < db; ++i) {
            if (kimaradtHelyek_.size() < 20) {
                kimaradtHelyek_.push_back(Hely(sor, oszlop));
            }
            ++kimaradtDb_;
        }
    }

    // The laps that end in the eight bytes from p where the bytes are only
    // digits and blanks and each lap is of two or three digits, its first
    // no 0 (javito::Kozonsegesek): nothing to tell of them. futas: the
    // digits before them of the lap still open. The count comes back with
    // the open lap's digits after them times 16, or -1 where any lap is
    // not so. Why the masks are exact: for bytes below 0x80, adding 0x50
    // (0x46) carries into the high bit exactly where a byte is at least
    // '0' (':'), and a byte equal to c is the zero of x ^ c, whose low
    // seven bits + 0x7F, or'd with it, have the high bit of every other
    // byte.
    static int KozonsegesNyolc(const char* p, size_t futas)
    {
        constexpr uint64_t kEgy = 0x0101010101010101U;
        constexpr uint64_t kFelso = kEgy * 0x80;
        const uint64_t x = javito::Nyolc(p);
        const uint64_t e = x ^ (kEgy * ' ');
        const uint64_t z = x ^ (kEgy * '0');
        const uint64_t ures = ~(((e & ~kFelso) + ~kFelso) | e) & kFelso;
        const uint64_t nulla = ~(((z & ~kFelso) + ~kFelso) | z) & kFelso;
        const uint64_t jegy = (x + kEgy * (0x80 - '0')) & ~(x + kEgy * (0x80 - ':')) & kFelso;
        if ((x & kFelso) != 0 || (ures | jegy) != kFelso || !javito::Kozonsegesek(jegy, ures, nulla, futas)) {
            return -1;
        }
        // The blanks counted by one multiply: a bit a byte, summed into
        // the top byte.
        const auto db = static_cast<int>(((ures >> 7) * kEgy) >> 56);
        return db | static_cast<int>(7 - fuggvenyek::Felso(ures) / 8) << 4;
    }

    // A lap as written (its text t of n bytes, an integer) at row sor,
    // oszlop() its column, asked only where the lap is strange: a 0,
    // which korido counts a fast lap, below 10 s or above an hour.
    template <class O> void Lap(const char* t, size_t n, uint64_t sor, O oszlop)
    {
        const size_t index = sorLapjai_;
        const bool negativ = n != 0 && t[0] == '-';
        uint64_t v = 0; // at most ten digits: an integer within 32 bits
        for (size_t i = negativ ? 1 : 0; i < n; ++i) {
            v = v * 10 + static_cast<uint64_t>(t[i] - '0');
        }
        Kovet(negativ ? -static_cast<int64_t>(v) : static_cast<int64_t>(v), sor, oszlop);
        const int fajta = v == 0 ? 0 : negativ || v < 10 ? 1 : v > 3600 ? 2 : -1;
        sorNullai_ += v == 0 ? 1 : 0;
        if (fajta >= 0) {
            Furcsat(static_cast<size_t>(fajta), sor, oszlop(), index);
        }
    }
    // The row's laps all told: a row of 0 in every lap is an absence
    // typed as laps, perhaps.
    void Sorvege(uint64_t sor, uint64_t oszlop)
    {
        if (sorLapjai_ != 0 && sorNullai_ == sorLapjai_) {
            Furcsat(3, sor, oszlop, 0);
        }
        if (sorLapjai_ != 0) {
            // The row's split times, as far as they were followed.
            const uint64_t korok = Korok();
            Kovetes& k = kovet_;
            k.vanSor = true;
            k.mind = k.mind && Reszidos(korok) && sorLapjai_ == korok;
            ++k.sorok;
            k.aDb += k.sorA && !k.sorB ? 1 : 0;
            k.bDb += k.sorB && !k.sorA ? 1 : 0;
            k.ketto += k.sorA && k.sorB ? 1 : 0;
            k.emelkedik = k.emelkedik && sorLapjai_ > 1 && k.sorEmelkedik && korok <= kReszMax;
            // A row that rises in neither half, where no row so far held
            // split times, holds none, and no row after can make them the
            // table's: its laps are not followed further.
            if (k.mind && k.aDb == 0 && k.bDb == 0 && k.ketto == 0 && !k.felNo[0] && !k.felNo[1]) {
                k.mind = false;
            }
        }
        sorLapjai_ = sorNullai_ = 0;
        sorOsszeg_ = false;
    }
    // A row written as text (laps between single blanks): each lap told,
    // oszlop(j, i) the column of its lap j from 0, which begins at p[i];
    // sor its row, nevOszlop its name's column.
    template <class O> void Laptok(const char* p, size_t n, uint64_t sor, uint64_t nevOszlop, O oszlop)
    {
        if (m_ < 0) {
            // The first row: its laps, whose half the split times' are.
            elsoM_ = n == 0 ? 0 : static_cast<int64_t>(std::count(p, p + n, ' ') + 1);
        }
        Soreleje(p, n, sor);
        // Where the laps' values are followed (split times not yet ruled
        // out, values rising along every row), each is told.
        const bool kovet = Kovetendo();
        size_t j = 0;     // the laps told
        size_t i = 0;     // the next byte looked at
        size_t futas = 0; // the digits before i of the lap still open
        while (i < n) {
            // Eight bytes at a time while the laps in them are between 10
            // and 999, with the same test as the export's line reading: on
            // a 344 MB export with one lap of four digits a row the mend
            // took 0.71 of its processor time on the byte loop. The row's
            // last lap is always told below.
            if (!kovet && n - i > 8) {
                const int k = KozonsegesNyolc(p + i, futas);
                if (k >= 0) {
                    sorLapjai_ += static_cast<size_t>(k & 15);
                    j += static_cast<size_t>(k & 15);
                    futas = static_cast<size_t>(k >> 4);
                    i += 8;
                    continue;
                }
            }
            // Lap by lap, from the open lap's first byte past these eight.
            size_t k = i - futas;
            const size_t ig = std::min(n, i + 8);
            while (k < ig) {
                size_t v = k;
                while (v < n && p[v] != ' ') {
                    ++v;
                }
                Lap(p + k, v - k, sor, [&] { return oszlop(j, k); });
                ++j;
                k = v + 1;
            }
            i = k;
            futas = 0;
        }
        Sorvege(sor, nevOszlop);
    }

    // A row of db laps its reader saw were each between 10 and 999, of two
    // or three digits (javito::GyorsSor), its text the n bytes at p: what
    // Laptok would tell of it, told without a second look at its bytes
    // where the laps' values are not followed (Kovetendo).
    void Kozonsegesek(const char* p, size_t n, size_t db, uint64_t sor, uint64_t nevOszlop)
    {
        if (m_ < 0) {
            elsoM_ = static_cast<int64_t>(db);
        }
        Soreleje(p, n, sor);
        sorLapjai_ += db;
        Sorvege(sor, nevOszlop);
    }
    // Whether the next row's laps are followed by their values: split
    // times not yet ruled out, values that rose along every row so far (a
    // header naming split times over them), in rows of at most kReszMax
    // laps.
    bool Kovetendo() const
    {
        const uint64_t korok = Korok();
        return korok <= kReszMax && (kovet_.emelkedik || (Reszidos(korok) && kovet_.mind));
    }

    // The cells given in quotes, each once.
    const Valtozas& idezet() const { return idezet_; }

    // The decisions, each kind once, as PLACE: javitva: ...; kozben() says
    // its source's own mends of the rows' cells after the names.
    template <class K> void Jelent(const std::string& nevekNev, K kozben) const
    {
        const auto egy = [this](uint64_t sor, uint64_t oszlop, const std::string& mi) {
            std::cout << Hely(sor, oszlop) << ": javitva: " << mi << '\n';
        };
        const auto tobb = [&egy](const Valtozas& v, const std::string& mi, const char* egyseg) {
            if (v.db != 0) {
                egy(v.sor, v.oszlop, mi + " (" + std::to_string(v.db) + " " + egyseg + ")");
            }
        };
        if (cim_.db != 0) {
            egy(cim_.sor, 1, "cim sor a fejlec folott elhagyva: " + cimSzoveg_);
        }
        if (fejlec_.db != 0) {
            egy(fejlec_.sor, 1, "fejlec sor elhagyva: " + fejlecSzoveg_);
        }
        for (const Kihagy& h : kihagy_) {
            egy(h.sor, h.hely,
                h.mi == Kihagy::Mi::Azonosito ? "a(z) " + javito::Idez(h.fej) +
                                                    " oszlop fejlece nem kort nevez (sorszam, azonosito, "
                                                    "osztaly, jegy): nem korido, elhagyva"
                : h.mi == Kihagy::Mi::Sorszam
                    ? "fejlec nelkuli sorszamok oszlopa (1, 2, 3, ...): nem korido, elhagyva"
                    : "ures oszlop a nevek es a koridok kozott: elhagyva");
        }
        if (vanNev_) {
            egy(nevOszlop_.sor, nevOszlop_.oszlop,
                "a nevek oszlopa (" + std::to_string(sorokDb_) + " nev) a(z) " + nevekNev +
                    " fajlba kerult, sorrendben");
        }
        kozben();
        if (hianyzok_.db != 0) {
            std::string nevsor;
            for (const std::string& hianyzo : hianyzoNevek_) {
                nevsor += (nevsor.empty() ? "" : ", ") + javito::Idez(hianyzo);
            }
            egy(hianyzok_.sor, 1,
                "hianyzo versenyzok ebben a futamban (" + std::to_string(hianyzok_.db) + "): " + nevsor +
                    (hianyzok_.db > hianyzoNevek_.size() ? ", ..." : "") +
                    "; kimaradtak a tablazatbol es a nevek fajljabol");
        }
        for (const Keplet& x : kepletek_) {
            egy(fejlec_.sor, x.fejOszlop,
                x.fajta == javito::Osszesito::Nincs
                    ? "a(z) " + javito::Idez(x.fej) +
                          " oszlop fejlece nem kort nevez (sorszam, azonosito, osztaly, jegy): nem korido, "
                          "elhagyva"
                    : "a(z) " + javito::Idez(x.fej) + " oszlop minden sorban a sor " + Mi(x.fajta) +
                          ": nem korido, elhagyva");
        }
        if (resz_.db != 0) {
            egy(resz_.sor, resz_.oszlop, resz_.mi);
        }
        if (osszegSor_) {
            egy(osszegek_.sor, 1, "az utolso sor az oszlopok osszege: nem versenyzo, elhagyva");
        }
        if (osszesitoSor_ != 0) {
            egy(osszesitoSor_, osszesitoNev_.empty() ? osszesitoOszlop_ : 1,
                (osszesitoNev_.empty() ? std::string("a nev nelkuli")
                                       : "a(z) " + javito::Idez(osszesitoNev_)) +
                    " sor az oszlopok " +
                    (osszesitoFajta_ == javito::Osszesito::Osszeg  ? "osszege"
                     : osszesitoFajta_ == javito::Osszesito::Atlag ? "atlaga"
                                                                   : "90 alatti ertekeinek szama") +
                    ": nem versenyzo, elhagyva");
        }
        if (kimaradtDb_ != 0) {
            std::string helyek;
            for (const std::string& h : kimaradtHelyek_) {
                helyek += (helyek.empty() ? "" : ", ") + h;
            }
            std::cout << kimaradtHelyek_[0] << ": javitva: kimaradt korok lassu korkent (" << kimaradt_
                      << ") irva, ahogy kerte (" << kimaradtDb_ << " helyen: " << helyek
                      << (kimaradtDb_ > kimaradtHelyek_.size() ? ", ..." : "") << ")\n";
        }
        static const char* const kFurcsak[] = {
            "0 masodperces koridok: korido a 0-t is 90 alatti, gyors kornek szamolja; ha a versenyzo nem "
            "futott, hagyja uresen a koreit",
            "10 masodpercnel rovidebb koridok: ha elirta, javitsa ki",
            "egy oranal (3600 masodpercnel) hosszabb koridok: ha elirta, javitsa ki",
            "sorok, amelyekben minden korido 0: ha a versenyzo hianyzott, hagyja uresen a koreit, kulonben "
            "korido minden koret gyorsnak szamolja"};
        for (size_t i = 0; i < 4; ++i) {
            const Furcsa& f = furcsak_[i];
            if (f.db == 0) {
                continue;
            }
            std::string helyek;
            const size_t db = std::min<size_t>(f.helyek.size(), 5);
            for (size_t j = 0; j < db; ++j) {
                helyek += (helyek.empty() ? "" : ", ") + f.helyek[j].hely;
            }
            std::cout << f.helyek[0].hely << ": figyelem: " << kFurcsak[i] << " (" << f.db
                      << (i == 3 ? " sorban: " : " helyen: ") << helyek << (f.db > db ? ", ..." : "")
                      << ")\n";
        }
        tobb(minusz_, "szovegszerkeszto minuszjele vagy gondolatjele '-' jelre cserelve", "helyen");
        if (szamsor_ == Szamsor::Eltero) {
            egy(szamsorHely_, 1,
                "a darabszamok sora (" + std::to_string(jeloltA_) + " " + std::to_string(jeloltB_) +
                    ") helyett " + std::to_string(sorokDb_) + " " + std::to_string(m_) +
                    (jeloltA_ == m_ && jeloltB_ == static_cast<int64_t>(sorokDb_)
                         ? " (felcserelt szamok voltak)"
                         : ""));
        } else if (szamsor_ == Szamsor::Hianyzott) {
            egy(1, 1,
                "a darabszamok sora hianyzott: " + std::to_string(sorokDb_) + " " + std::to_string(m_) +
                    " az elso sorba irva");
        }
    }

private:
    std::function<std::string(uint64_t, uint64_t)> hely_;
    std::FILE* sorok_;
    std::FILE* nevek_;
    uint64_t sorSzam_ = 0; // the row being decided
    uint64_t sorokDb_ = 0;
    int64_t m_ = -1;
    bool vanNev_ = false;
    bool jelolt_ = false;    // two numbers came first
    bool jeloltSor_ = false; // and were a row after all
    int64_t jeloltA_ = 0;
    int64_t jeloltB_ = 0;
    uint64_t szamsorHely_ = 0;
    std::string jeloltSzoveg_;
    Szamsor szamsor_ = Szamsor::Nincs;
    // The output's block: a row of millions of laps is written as it is
    // walked, in pieces of this many bytes.
    static constexpr size_t kBlokk = size_t{1} << 16;
    Cella cella_;                           // the cell being walked, its text's room kept
    std::vector<Keplet> kepletek_;          // the header's columns of figures, by column
    size_t fejlecDb_ = 0;                   // the header's cells
    Valtozas hianyzok_;                     // rows of absent racers, left out
    std::vector<std::string> hianyzoNevek_; // the first of them
    uint64_t osszesitoSor_ = 0;             // a held row of figures' row, 0 for none
    std::string osszesitoNev_;              // empty for a row without a name
    uint64_t osszesitoOszlop_ = 0;          // its name's column
    javito::Osszesito osszesitoFajta_ = javito::Osszesito::Nincs; // what it was found
    std::string osszesitoCellak_; // its laps' cells, each ended by a line feed
    Kep kep_;                     // the row's first walk
    std::string sorSzoveg_;
    std::string fejlecSzoveg_;
    Valtozas fejlec_, nevOszlop_, idezet_, minusz_;
    Valtozas cim_; // a title of one cell above the header
    std::string cimSzoveg_;
    size_t fejlecCellak_ = 0;            // the header's cells, between blanks too
    size_t fejlecTele_ = 0;              // of them not empty
    bool fejlecElsoUres_ = false;        // its first is empty
    std::vector<Kihagy> kihagy_;         // columns before the laps left out, by index
    const Kihagy* kihagyHiba_ = nullptr; // where the row last walked breaks one
    Cella kihagyCella_;                  // and the cell that does
    uint64_t sorszam_ = 0;               // the running numbers seen
    bool szamolt_ = false;               // the row last walked had its own
    Elutasitas hiba_;
    bool tizedesHiba_ = false;
    Elutasitas tizedesSorHiba_; // a held row of decimals' refusal
    bool kihagyva_ = false;     // the row is walked with its columns left out
    Elutasitas osszesitoEgy_;   // a held row's value alone, where it is no figure
    Elutasitas elsoUtana_;      // the first row's cell after its last
    Elutasitas hosszabb_;       // a second row longer than the first, refused once the third tells
    size_t hosszabbDb_ = 0;     // its laps
    int64_t kimaradt_ = -1;     // a missed lap's value where it is asked, or none
    size_t potlas_ = 0;         // the row's laps missed at its end, written so
    Cella rosszUtan_;           // a faulty cell after missed laps
    uint64_t kimaradtDb_ = 0;
    std::vector<std::string> kimaradtHelyek_; // the first of them
    // Laps korido takes but a teacher looks at twice, by kind (a 0, below
    // 10 s, above an hour, a row of 0 in every lap): how many, the first
    // places.
    // The first five places of each half of the row are kept (the lap's
    // index beside each), so that the first five of the laps are there
    // also where one half was split times, and the counts of the laps a
    // split group may hold by their index.
    struct Furcsa {
        uint64_t db = 0;
        struct Hely {
            size_t index; // the lap's in its row
            uint64_t sor;
            std::string hely;
        };
        std::vector<Hely> helyek;
        size_t felso = 0; // of them in the row's second half
        std::vector<uint64_t> indexDb;
    };
    Furcsa furcsak_[4];
    // The row's laps tallied, and of them 0: a row is held in memory, so
    // its laps count in the machine's size.
    size_t sorLapjai_ = 0;
    size_t sorNullai_ = 0;

    void Furcsat(size_t fajta, uint64_t sor, uint64_t oszlop, size_t index)
    {
        Furcsa& f = furcsak_[fajta];
        const uint64_t korok = Korok();
        const bool felso = Reszidos(korok) && index >= korok / 2;
        if ((felso ? f.felso : f.helyek.size() - f.felso) < 5) {
            f.helyek.push_back({index, sor, Hely(sor, oszlop)});
            f.felso += felso ? 1 : 0;
        }
        if (Reszidos(korok)) {
            f.indexDb.resize(std::max<size_t>(f.indexDb.size(), index + 1));
            ++f.indexDb[index];
        }
        if (Osszegkovetes(korok)) {
            sorFurcsak_.emplace_back(fajta, index);
        }
        ++f.db;
    }

    // A last row under a table without names that is the sum of every
    // column above it (at least two rows, two laps), each of its values
    // above every value over it: its totals, typed or computed, which a
    // student's laps are not (a row of 0 under rows of 0 is the sum of
    // nothing). Each row's first lap is followed as the row is told (the
    // sum of the first column, the last row's, the largest above it);
    // where the last is so in the first column, every column is read back
    // from the rows written.
    struct Osszegek {
        int64_t osszes = 0;             // the first column's sum, the last row's too
        int64_t utolso = 0;             // the last row's first lap
        int64_t legnagyobb = INT64_MIN; // the largest above it
        uint64_t sor = 0;               // the last row's line
        uint64_t kezdet = 0;            // its first byte among the rows written
        bool van = false;               // a row was followed
    };
    Osszegek osszegek_;
    uint64_t irtBajt_ = 0;   // the rows' bytes written so far
    uint64_t sorKezdet_ = 0; // and where the row being told begins
    bool sorOsszeg_ = false; // the row's first lap was followed
    // The strange laps of the row last told, by kind and index.
    std::vector<std::pair<size_t, size_t>> sorFurcsak_;

    // A row its caller wrote, the n bytes at p and its line end: where it
    // begins among the rows, and its first lap.
    void Soreleje(const char* p, size_t n, uint64_t sor)
    {
        sorKezdet_ = irtBajt_;
        irtBajt_ += n + 1;
        if (n != 0 && Osszegkovetes(Korok())) {
            const bool negativ = p[0] == '-';
            int64_t v = 0;
            for (size_t i = negativ ? 1 : 0; i < n && p[i] != ' '; ++i) {
                v = v * 10 + (p[i] - '0');
            }
            Osszegsor(negativ ? -v : v, sor);
        }
    }
    // A row's first lap v, at its line sor, once a row.
    void Osszegsor(int64_t v, uint64_t sor)
    {
        if (sorOsszeg_ || !Osszegkovetes(Korok())) {
            return;
        }
        sorOsszeg_ = true;
        Osszegek& o = osszegek_;
        if (o.van) {
            o.legnagyobb = std::max(o.legnagyobb, o.utolso);
        }
        o.osszes += v;
        o.utolso = v;
        o.sor = sor;
        o.kezdet = sorKezdet_;
        o.van = true;
        sorFurcsak_.clear();
    }
    bool osszegSor_ = false; // that last row was the totals, left out

    // Whether a row's laps are followed so: under a table without names,
    // whose rows are short enough; the strange laps of the row last told
    // are then kept, at most a row's.
    bool Osszegkovetes(uint64_t korok) const { return !vanNev_ && korok >= 2 && korok <= kReszMax; }

    bool NevtelenOsszeg()
    {
        const Osszegek& o = osszegek_;
        const uint64_t korok = Korok();
        // Two numbers first may be a row held apart, which the sums lack.
        if (vanNev_ || osszesitoSor_ != 0 || (jelolt_ && korok == 2) || sorokDb_ < 3 || korok < 2 ||
            korok > kReszMax || !o.van || o.osszes != 2 * o.utolso || o.utolso <= o.legnagyobb) {
            return false;
        }
        // Every column so: the rows above summed, their largest values,
        // and the last row, read back.
        const auto db = static_cast<size_t>(korok);
        std::vector<int64_t> osszeg(db, 0), legnagyobb(db, INT64_MIN), utolso(db, 0);
        const bool olvasott = Visszaolvas([&](size_t j, int64_t x, uint64_t b) {
            if (j < db && b > o.kezdet) {
                utolso[j] = x;
            } else if (j < db) {
                osszeg[j] += x;
                legnagyobb[j] = std::max(legnagyobb[j], x);
            }
        });
        if (!olvasott) {
            return false;
        }
        for (size_t i = 0; i < db; ++i) {
            if (utolso[i] != osszeg[i] || utolso[i] <= legnagyobb[i]) {
                return false;
            }
        }
        osszegSor_ = true;
        --sorokDb_;
        for (const auto& x : sorFurcsak_) {
            Furcsa& f = furcsak_[x.first];
            --f.db;
            if (x.second < f.indexDb.size()) {
                --f.indexDb[x.second];
            }
            f.helyek.erase(std::remove_if(f.helyek.begin(), f.helyek.end(),
                                          [&](const Furcsa::Hely& h) { return h.sor == o.sor; }),
                           f.helyek.end());
        }
        return true;
    }

    // Split times: a row of 2k laps whose first k are the running sums of
    // its last k (85 173 264 85 88 91), or its last k of its first, in
    // every row, are the laps and their splits. Followed as each lap is
    // told, for rows of at most kReszMax laps.
    static constexpr uint64_t kReszMax = 8192;
    // A row's laps, known from the first row on.
    uint64_t Korok() const { return static_cast<uint64_t>(m_ >= 0 ? m_ : elsoM_); }
    static bool Reszidos(uint64_t m) { return m >= 4 && m % 2 == 0 && m <= kReszMax; }
    // Where a row first broke what others hold: the lap whose running
    // sum differs from the split beside it.
    struct Tores {
        bool van = false;
        uint64_t sor = 0;
        uint64_t oszlop = 0;
        size_t j = 0; // the split's index in its half
        int64_t reszido = 0;
        int64_t osszeg = 0;
    };
    struct Kovetes {
        std::vector<int64_t> ertek, osszeg; // the row's first half: its laps and their running sums
        int64_t masodik = 0;                // the running sum of its second half
        int64_t elozo = 0;
        bool sorA = true, sorB = true; // the first half the second's running sums, or the other way
        bool sorEmelkedik = true;      // each lap longer than the one before
        bool felNo[2] = {true, true};  // each half of the row never falls
        bool emelkedik = true;         // so in every row
        bool vanSor = false;
        bool mind = true; // every row followed in full
        // The rows, and of them those where A alone holds, B alone, or
        // both (0 0 0 0: such a row tells nothing).
        uint64_t sorok = 0, aDb = 0, bDb = 0, ketto = 0;
        Tores aTores, bTores;
    };
    Kovetes kovet_;
    int64_t elsoM_ = -1; // the first row's laps where it was written without its cells' walk
    uint64_t elsoSor_ = 0;
    uint64_t elsoOszlop_[2] = {0, 0}; // its first lap's column, and the first of its second half
    struct Reszek {
        size_t db = 0;     // split times left out: none, or half the laps
        size_t korTol = 0; // the laps' first, from 0
        uint64_t sor = 0;  // the first split's header cell
        uint64_t oszlop = 0;
        std::string mi;
    };
    Reszek resz_;
    // The header's cells, those left out aside: their text and column.
    std::vector<std::pair<std::string, uint64_t>> fejCellak_;

    template <class O> void Kovet(int64_t v, uint64_t sor, O oszlop)
    {
        const size_t i = sorLapjai_++;
        Kovetes& k = kovet_;
        k.sorEmelkedik = i == 0 || (k.sorEmelkedik && v > k.elozo);
        const bool no = i == 0 || v >= k.elozo; // not below the lap before
        k.elozo = v;
        const uint64_t korok = Korok();
        if (i == 0) {
            Osszegsor(v, sor);
        }
        if (!Reszidos(korok) || !k.mind) {
            return;
        }
        const auto fel = static_cast<size_t>(korok / 2);
        if (sorokDb_ == 0 && (i == 0 || i == fel)) {
            elsoSor_ = sor;
            elsoOszlop_[i == 0 ? 0 : 1] = oszlop();
        }
        if (i == 0) {
            k.sorA = k.sorB = true;
            k.ertek.resize(fel);
            k.osszeg.resize(fel);
        }
        if (i < fel) {
            k.ertek[i] = v;
            k.osszeg[i] = (i == 0 ? 0 : k.osszeg[i - 1]) + v;
            k.felNo[0] = (i == 0 || k.felNo[0]) && no;
        } else if (i < 2 * fel) {
            k.felNo[1] = i == fel || (k.felNo[1] && no);
            const size_t j = i - fel;
            k.masodik = (j == 0 ? 0 : k.masodik) + v;
            const bool a = k.sorA && k.ertek[j] == k.masodik;
            const bool b = k.sorB && v == k.osszeg[j];
            if (k.sorA && !a && !k.aTores.van) {
                k.aTores = {true, sor, oszlop(), j, k.ertek[j], k.masodik};
            }
            if (k.sorB && !b && !k.bTores.van) {
                k.bTores = {true, sor, oszlop(), j, v, k.osszeg[j]};
            }
            k.sorA = a;
            k.sorB = b;
        }
    }
};

} // namespace dontes

#endif
