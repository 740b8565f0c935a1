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

// Copies what f holds from its start to the end of ki.
inline bool Masol(std::FILE* f, std::FILE* ki)
{
    if (std::fflush(f) != 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        return false;
    }
    std::vector<char> b(size_t{1} << 20);
    for (;;) {
        const size_t db = std::fread(b.data(), 1, b.size(), f);
        if (db == 0) {
            return std::ferror(f) == 0;
        }
        if (std::fwrite(b.data(), 1, db, ki) != db) {
            return false;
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
        kihagyHiba_ = nullptr;
        szamolt_ = false;
        NezBe(Kihagyva<S>{s, kihagy_, &kihagyCella_, &kihagyHiba_, &szamolt_, sorszam_ + 1, s.sor, s.szokoz},
              ny);
    }
    template <class S> bool Sor(const S& s, const javito::Nyomok& ny)
    {
        if (kihagy_.empty()) {
            if (!Eloszor(s, ny)) {
                return SorBe(s, ny);
            }
            javito::Nyomok ujra;
            Nez(s, ujra);
            return Sor(s, ujra);
        }
        const Kihagyva<S> k{s, kihagy_, nullptr, nullptr, nullptr, sorszam_ + 1, s.sor, s.szokoz};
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
        if (kihagy_.empty() && sorokDb_ == 0 && !vanNev_ && !jelolt_ &&
            (fejlec_.db == 0 || fejlecElsoUres_)) {
            // The first row tells the columns no header names: a running
            // number before the names, an empty column after them.
            size_t p = 0;
            if (k.elso.fajta == Fajta::Egesz && k.elso.szoveg == "1" && k.masodik.fajta == Fajta::Szo &&
                ny.db > 2) {
                kihagy_.push_back({0, Kihagy::Mi::Sorszam, sorSzam_, s.Oszlop(k.elso.bajt), std::string()});
                p = 1;
            }
            if (fejlec_.db == 0 && k.uresZart && !k.uresek.empty() && k.uresek[0].first == p + 1 &&
                k.elottFajta == Fajta::Szo) {
                UresOszlop(s);
            }
            if (!kihagy_.empty()) {
                fejlecDb_ -= fejlecDb_ != 0 ? kihagy_.size() : 0;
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
        // header under it shows for what it is.
        const bool kezdet = sorokDb_ == 0 && !jelolt_ &&
                            (fejlec_.db == 0 || (cim_.db == 0 && fejlecCellak_ == 1 && kihagy_.empty()));
        k.sorszamok = kezdet;
        k.fejlec = kezdet;
        k.szo = false;
        k.kovetkezo.clear();
        k.jeloltek.clear();
        k.osszeg = 0;
        k.lapok = 0;
        k.gyorsak = 0;
        k.vanRosszLap = false;
        k.hianyzik = true;
        k.uresek.clear();
        k.uresZart = false;
        k.ertekek.resize(kepletek_.size());
        k.vanErtek.assign(kepletek_.size(), false);
        size_t kk = 0; // the next column of figures
        s.Cellak(cella_, ny, [&](const Cella& c, size_t i) {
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
            }
            if (i == ny.rossz) {
                k.rossz = c;
            }
            if (i == ny.rossz1) {
                k.rossz1 = c;
            }
            if (k.sorszamok && i != 0) {
                k.sorszamok = c.szoveg == std::to_string(i);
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
            k.sorszamok && ny.db > 1 && ny.rossz1 == javito::Nyomok::kNincs && k.elso.fajta != Fajta::Egesz;
        k.fejlec = k.fejlec && k.szo;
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
                 osszesitoSor_ != 0 || !kihagy_.empty());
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
        uint64_t lapok = 0;
        uint64_t gyorsak = 0;
        Cella rosszLap;
        bool vanRosszLap = false;
        std::vector<Cella> ertekek;
        std::vector<bool> vanErtek;
        std::vector<Keplet> jeloltek; // a header's columns of figures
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
            } else {
                sorSzoveg_ += c.szoveg;
                Lap(c.szoveg.data(), c.szoveg.size(), sorSzam_, [&] { return s.Oszlop(c.bajt); });
            }
            if (sorSzoveg_.size() >= kBlokk) {
                jo = jo && std::fwrite(sorSzoveg_.data(), 1, sorSzoveg_.size(), sorok_) == sorSzoveg_.size();
                sorSzoveg_.clear();
            }
        });
        for (size_t i = 0; i < potlas_; ++i) {
            if (!elsoLap) {
                sorSzoveg_ += ' ';
            }
            sorSzoveg_ += std::to_string(kimaradt_);
            elsoLap = false;
        }
        Sorvege(sorSzam_, 1);
        sorSzoveg_ += '\n';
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
                // The row of one cell above was the sheet's title.
                cim_ = fejlec_;
                cimSzoveg_ = fejlecSzoveg_;
                fejlec_ = Valtozas();
            }
            fejlec_.Hol(sorSzam_, Egy);
            fejlecSzoveg_ = s.Szoveg();
            fejlecCellak_ = ny.db;
            fejlecElsoUres_ = k.elso.fajta == Fajta::Ures;
            // The columns before the names that the header names as no
            // laps (Ssz., Rajtszam), then an empty column between the
            // names' header and the laps'.
            size_t p = 0;
            for (const Keplet& x : k.jeloltek) {
                if (x.oszlop != p || x.fajta != javito::Osszesito::Nincs) {
                    break;
                }
                kihagy_.push_back({p++, Kihagy::Mi::Azonosito, sorSzam_, x.fejOszlop, x.fej});
            }
            if (k.uresZart && !k.uresek.empty() && k.uresek[0].first == p + 1 && k.elottFajta == Fajta::Szo &&
                !k.elottSzamjegy) {
                UresOszlop(s);
            }
            kepletek_.clear();
            size_t j = 0;
            for (const Keplet& x : k.jeloltek) {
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
        if (vanNev_) {
            tol = 1;
            if (k.elso.fajta == Fajta::Ures) {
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
        const bool osszesito =
            vanNev_ && sorokDb_ != 0 && OsszesitoSor(k.elso.szoveg.data(), k.elso.szoveg.size());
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
            osszesitoNev_ = k.elso.szoveg;
            osszesitoCellak_.clear();
            size_t kk = 0;
            javito::Nyomok ures;
            s.Cellak(cella_, ures, [&](const Cella& c, size_t i) {
                if (kk < kepletek_.size() && kepletek_[kk].oszlop == i) {
                    ++kk;
                } else if (i != 0) {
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
        uint64_t lapok = k.lapok;
        uint64_t gyorsak = k.gyorsak;
        if (tol == 0) {
            if (k.elso.fajta != Fajta::Egesz || k.elso.tartomany) {
                return Rossz(s, k.elso);
            }
            const long long v = std::stoll(k.elso.szoveg);
            osszeg += v;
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
        return f == javito::Osszesito::Osszeg  ? "koridejeinek osszege"
               : f == javito::Osszesito::Atlag ? "koridejeinek atlaga"
                                               : "90 alatti koreinek szama";
    }

    // At the end, a held row of figures: dropped where each of its cells
    // is that figure of its column over the table's rows (read back from
    // the rows written), refused where one is not.
    bool Osszesito()
    {
        const javito::Osszesito f = javito::Osszesitosor(osszesitoNev_.data(), osszesitoNev_.size());
        std::vector<int64_t> osszeg(static_cast<size_t>(std::max<int64_t>(m_, 0)), 0);
        std::vector<uint64_t> gyors(osszeg.size(), 0);
        if (std::fflush(sorok_) != 0 || std::fseek(sorok_, 0, SEEK_SET) != 0) {
            return Elutasit(osszesitoSor_, 1, "a javitott tablazat nem olvashato vissza");
        }
        size_t j = 0;
        long long v = 0;
        bool szam = false;
        bool negativ = false;
        for (int c = std::fgetc(sorok_);; c = std::fgetc(sorok_)) {
            if (c >= '0' && c <= '9') {
                v = v * 10 + (c - '0');
                szam = true;
            } else if (c == '-') {
                negativ = true;
            } else if (szam) {
                const long long x = negativ ? -v : v;
                if (j < osszeg.size()) {
                    osszeg[j] += x;
                    gyors[j] += x < 90 ? 1 : 0;
                }
                ++j;
                v = 0;
                szam = negativ = false;
            }
            if (c == '\n') {
                j = 0;
            }
            if (c == EOF) {
                break;
            }
        }
        std::fseek(sorok_, 0, SEEK_END);
        size_t eleje = 0;
        for (size_t i = 0; i < osszeg.size(); ++i) {
            const size_t vege = osszesitoCellak_.find('\n', eleje);
            const std::string cella =
                vege == std::string::npos ? std::string() : osszesitoCellak_.substr(eleje, vege - eleje);
            eleje = vege == std::string::npos ? osszesitoCellak_.size() : vege + 1;
            if (vege == std::string::npos && i != 0) {
                // Its last figures left empty (a total not filled in to
                // the end): what it holds decides.
                break;
            }
            const long double ertek =
                f == javito::Osszesito::Osszeg ? static_cast<long double>(osszeg[i])
                : f == javito::Osszesito::Darab
                    ? static_cast<long double>(gyors[i])
                    : static_cast<long double>(osszeg[i]) / static_cast<long double>(sorokDb_);
            if (cella.empty() || !javito::Mutatja(cella, ertek)) {
                return Elutasit(
                    osszesitoSor_, 1,
                    "a(z) " + javito::Idez(osszesitoNev_) + " sor " + std::to_string(i + 1) + ". korideje (" +
                        javito::Idez(cella) + ") nem az oszlop " +
                        (f == javito::Osszesito::Osszeg  ? "osszege"
                         : f == javito::Osszesito::Atlag ? "atlaga"
                                                         : "90 alatti ertekeinek szama") +
                        ": ha versenyzo, adjon neki mas nevet; ha osszesito, javitsa ki vagy torolje");
            }
        }
        if (eleje < osszesitoCellak_.size()) {
            return Elutasit(osszesitoSor_, 1,
                            "a(z) " + javito::Idez(osszesitoNev_) + " sorban tobb cella all, mint ahany kor");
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
        if (osszesitoSor_ != 0 && !Osszesito()) {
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
        const std::string fej = std::to_string(sorokDb_) + " " + std::to_string(m_) + "\n";
        return std::fwrite(fej.data(), 1, fej.size(), ki) == fej.size() &&
               (!jeloltSor_ ||
                std::fwrite(jeloltSzoveg_.data(), 1, jeloltSzoveg_.size(), ki) == jeloltSzoveg_.size()) &&
               Masol(sorok_, ki);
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
        ++sorLapjai_;
        const bool negativ = n != 0 && t[0] == '-';
        uint64_t v = 0;
        for (size_t i = negativ ? 1 : 0; i < n && v <= 3600; ++i) {
            v = v * 10 + static_cast<uint64_t>(t[i] - '0');
        }
        const int fajta = v == 0 ? 0 : negativ || v < 10 ? 1 : v > 3600 ? 2 : -1;
        sorNullai_ += v == 0 ? 1 : 0;
        if (fajta >= 0) {
            Furcsat(static_cast<size_t>(fajta), sor, oszlop());
        }
    }
    // The row's laps all told: a row of 0 in every lap is an absence
    // typed as laps, perhaps.
    void Sorvege(uint64_t sor, uint64_t oszlop)
    {
        if (sorLapjai_ != 0 && sorNullai_ == sorLapjai_) {
            Furcsat(3, sor, oszlop);
        }
        sorLapjai_ = sorNullai_ = 0;
    }
    // A row written as text (laps between single blanks): each lap told,
    // oszlop(j, i) the column of its lap j from 0, which begins at p[i];
    // sor its row, nevOszlop its name's column.
    template <class O> void Laptok(const char* p, size_t n, uint64_t sor, uint64_t nevOszlop, O oszlop)
    {
        size_t j = 0;     // the laps told
        size_t i = 0;     // the next byte looked at
        size_t futas = 0; // the digits before i of the lap still open
        while (i < n) {
            // Eight bytes at a time while the laps in them are between 10
            // and 999, with the same test as the export's line reading: on
            // a 344 MB export with one lap of four digits a row the mend
            // took 0.71 of its processor time on the byte loop. The row's
            // last lap is always told below.
            if (n - i > 8) {
                const int k = KozonsegesNyolc(p + i, futas);
                if (k >= 0) {
                    sorLapjai_ += static_cast<uint64_t>(k & 15);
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
    // or three digits (javito::GyorsSor): what Laptok would tell of it, told
    // without a second look at its bytes.
    void Kozonsegesek(size_t db, uint64_t sor, uint64_t nevOszlop)
    {
        sorLapjai_ += db;
        Sorvege(sor, nevOszlop);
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
        if (osszesitoSor_ != 0) {
            egy(osszesitoSor_, 1,
                "a(z) " + javito::Idez(osszesitoNev_) + " sor az oszlopok " +
                    (javito::Osszesitonev(osszesitoNev_) == javito::Osszesito::Osszeg ? "osszege"
                     : javito::Osszesitonev(osszesitoNev_) == javito::Osszesito::Atlag
                         ? "atlaga"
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
            for (const std::string& h : f.helyek) {
                helyek += (helyek.empty() ? "" : ", ") + h;
            }
            std::cout << f.helyek[0] << ": figyelem: " << kFurcsak[i] << " (" << f.db
                      << (i == 3 ? " sorban: " : " helyen: ") << helyek
                      << (f.db > f.helyek.size() ? ", ..." : "") << ")\n";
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
    std::string osszesitoNev_;
    std::string osszesitoCellak_; // its laps' cells, each ended by a line feed
    Kep kep_;                     // the row's first walk
    std::string sorSzoveg_;
    std::string fejlecSzoveg_;
    Valtozas fejlec_, nevOszlop_, idezet_, minusz_;
    Valtozas cim_; // a title of one cell above the header
    std::string cimSzoveg_;
    size_t fejlecCellak_ = 0;            // the header's cells, between blanks too
    bool fejlecElsoUres_ = false;        // its first is empty
    std::vector<Kihagy> kihagy_;         // columns before the laps left out, by index
    const Kihagy* kihagyHiba_ = nullptr; // where the row last walked breaks one
    Cella kihagyCella_;                  // and the cell that does
    uint64_t sorszam_ = 0;               // the running numbers seen
    bool szamolt_ = false;               // the row last walked had its own
    Elutasitas hiba_;
    bool tizedesHiba_ = false;
    int64_t kimaradt_ = -1; // a missed lap's value where it is asked, or none
    size_t potlas_ = 0;     // the row's laps missed at its end, written so
    Cella rosszUtan_;       // a faulty cell after missed laps
    uint64_t kimaradtDb_ = 0;
    std::vector<std::string> kimaradtHelyek_; // the first of them
    // Laps korido takes but a teacher looks at twice, by kind (a 0, below
    // 10 s, above an hour, a row of 0 in every lap): how many, the first
    // places.
    struct Furcsa {
        uint64_t db = 0;
        std::vector<std::string> helyek;
    };
    Furcsa furcsak_[4];
    uint64_t sorLapjai_ = 0; // the row's laps tallied, and of them 0
    uint64_t sorNullai_ = 0;

    void Furcsat(size_t fajta, uint64_t sor, uint64_t oszlop)
    {
        Furcsa& f = furcsak_[fajta];
        if (f.helyek.size() < 5) {
            f.helyek.push_back(Hely(sor, oszlop));
        }
        ++f.db;
    }
};

} // namespace dontes

#endif
