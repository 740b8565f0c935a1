// A workbook sheet's cells given to the mender's decision stage as its
// rows, where the workbook knows more than an export shows: what the
// sheet hides and a column of formulas that names no lap are dropped and
// said (a row of formulas is a row, decided by its values as in an
// export), a date, a time, a truth value or an error value is
// refused at its cell, and every place the stage names is the sheet's
// cell (2. futam!C7).
#ifndef KORIDO_MUNKALAP_H
#define KORIDO_MUNKALAP_H

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "dontes.h"
#include "javito.h"
#include "mentes.h"
#include "munkafuzet.h"

namespace munkalap {

using munkafuzet::Cella;
using munkafuzet::Tipus;

// The workbook reader's visitor as two closures, for a caller that
// decides sheet by sheet with what it holds around the read.
struct Latogato {
    std::function<bool(const std::string&, bool)> lap;
    std::function<bool(uint32_t, const Cella*, size_t)> sor;
    bool Lap(const std::string& n, bool rejtett) const { return lap(n, rejtett); }
    bool Sor(uint32_t s, const Cella* c, size_t db) const { return sor(s, c, db); }
    static bool LapVege() { return true; }
};

// Whether --lap's choices take sheet n, the workbook's sorszam-th (from
// 1), by its name or its number; with none given, every visible sheet.
// Each choice that took it is marked in megvan.
inline bool Valasztja(const std::vector<std::string>& valasztott, std::vector<bool>& megvan,
                      const std::string& n, size_t sorszam, bool rejtett)
{
    bool kell = valasztott.empty() && !rejtett;
    for (size_t i = 0; i < valasztott.size(); ++i) {
        if (valasztott[i] == n || valasztott[i] == std::to_string(sorszam)) {
            kell = true;
            megvan[i] = true;
        }
    }
    return kell;
}

// A row's cells, written to the sheet's scratch file and read back: a
// record of its row, its cells' count and its body's bytes, then each
// cell's mark byte (its type, its formula, whether it has a formula's
// text, whether it stands just right of the cell before it), its column
// where it does not, and its texts, each after its length. Native byte
// order in the record's head: the file is this process's own. One write
// and one read a row: a field at a time cost more than the workbook's
// inflate. The common cell of two digits takes 4 bytes, not the 17 it
// took with its column and lengths of 4 bytes each: 520 MB less to write
// and read back on the benchmark's 40 million cells.

// A number below 2^32 in 7-bit groups, the lowest first: at most 5 bytes.
inline char* TeszV(char* w, uint32_t x)
{
    while (x >= 0x80U) {
        *w++ = static_cast<char>((x & 0x7FU) | 0x80U);
        x >>= 7U;
    }
    *w++ = static_cast<char>(x);
    return w;
}

// What TeszV wrote at p, before vege: false where it does not end there.
inline bool VeszV(const char*& p, const char* vege, uint32_t& x)
{
    x = 0;
    for (unsigned s = 0; s < 35; s += 7) {
        if (p == vege) {
            return false;
        }
        const auto b = static_cast<unsigned char>(*p++);
        x |= static_cast<uint32_t>(b & 0x7FU) << s;
        if (b < 0x80U) {
            return true;
        }
    }
    return false;
}

// The mark byte's bits above the type's three.
constexpr unsigned kJelKeplet = 8;        // a formula
constexpr unsigned kJelKepletSzoveg = 16; // its text follows
constexpr unsigned kJelSzomszed = 32;     // its column is the one before's + 1

class Munkalap {
public:
    // hely: the workbook and the sheet, as a place begins (futamok.xlsx:2. futam).
    Munkalap(std::string hely, std::FILE* cellak) : hely_(std::move(hely)), cellak_(cellak) {}

    // The first walk: a row into the scratch file, and each column's
    // tally of formulas and values. False where the file cannot be written.
    bool Sor(uint32_t sor, const Cella* c, size_t db)
    {
        // The record's room taken once and written through, not grown a
        // field at a time.
        size_t kell = 12;
        for (size_t i = 0; i < db; ++i) {
            kell += 16 + c[i].szoveg.size() + c[i].kepletSzoveg.size();
        }
        // The body's bytes as a column and lengths of 4 bytes each would
        // make it: its bound as before the record was packed.
        size_t teljes = 0;
        uint32_t kov = 0; // the column just right of the cell written before
        rekord_.resize(kell);
        char* w = &rekord_[12];
        uint32_t latszik = 0; // the cells the teacher sees
        // The row's numbers typed in (split times, perhaps) and its
        // formulas' (the laps computed from them, perhaps), in order.
        size_t szamok = 0;
        size_t kepletek = 0;
        for (size_t i = 0; i < db; ++i) {
            const Cella& x = c[i];
            if (x.oszlop >= oszlopok_.size()) {
                oszlopok_.resize(x.oszlop + 1);
            }
            Oszlop& o = oszlopok_[x.oszlop];
            // What the sheet hides is no part of the table the teacher
            // sees: left out, and said.
            if (x.rejtettSor) {
                if (i == 0 || !c[i - 1].rejtettSor) {
                    rejtettSorok_.Hol(munkafuzet::Cim(x.oszlop, sor), std::to_string(uint64_t{sor} + 1));
                }
                continue;
            }
            if (x.rejtettOszlop) {
                if (!o.rejtett) {
                    o.rejtett = true;
                    o.elsoRejtett = sor;
                }
                continue;
            }
            ++latszik;
            o.van = true;
            if (x.tipus == Tipus::Szoveg) {
                if (!x.keplet && o.kepletek == 0) {
                    o.fej = x.szoveg;
                    o.vanFej = true;
                    o.azonosito = dontes::Dontes::Azonosito(o.fej);
                    o.osszesito = javito::Osszesitonev(o.fej) != javito::Osszesito::Nincs;
                }
            } else if (x.keplet) {
                if (o.kepletek++ == 0) {
                    o.elsoKeplet = sor;
                }
                if (x.tipus == Tipus::Szam && !o.osszesito) {
                    Tesz(kepletCellak_, kepletek++, i);
                }
                // Laps computed in a column headed as laps are numbers on
                // the sheet as much as typed ones.
                vanSzam_ = vanSzam_ || (x.tipus == Tipus::Szam && o.vanFej && KorFej(o.fej));
            } else {
                ++o.ertekek;
                vanSzam_ = vanSzam_ || x.tipus == Tipus::Szam;
                if (x.tipus == Tipus::Szam && !o.azonosito) {
                    Tesz(szamCellak_, szamok++, i);
                    if (o.szamok++ == 0) {
                        o.elsoSzam = sor;
                    }
                }
                tizedesek_ += x.tipus == Tipus::Szam && x.szoveg.find(',') != std::string::npos ? 1 : 0;
            }
            teljes += 14 + x.szoveg.size() + x.kepletSzoveg.size();
            *w++ = static_cast<char>(static_cast<unsigned>(x.tipus) | (x.keplet ? kJelKeplet : 0U) |
                                     (x.kepletSzoveg.empty() ? 0U : kJelKepletSzoveg) |
                                     (x.oszlop == kov ? kJelSzomszed : 0U));
            if (x.oszlop != kov) {
                w = TeszV(w, x.oszlop);
            }
            kov = x.oszlop + 1;
            w = TeszV(w, static_cast<uint32_t>(x.szoveg.size()));
            w = std::copy(x.szoveg.begin(), x.szoveg.end(), w);
            if (!x.kepletSzoveg.empty()) {
                w = TeszV(w, static_cast<uint32_t>(x.kepletSzoveg.size()));
                w = std::copy(x.kepletSzoveg.begin(), x.kepletSzoveg.end(), w);
            }
        }
        // Split times and the laps from them: each formula the next
        // difference of the numbers typed in, the first the first of them.
        if (szamok != 0 || kepletek != 0) {
            bool reszido = szamok == kepletek && szamok > 1;
            for (size_t k = 0; reszido && k < szamok; ++k) {
                reszido =
                    Ertek(c[kepletCellak_[k]].szoveg) ==
                    Ertek(c[szamCellak_[k]].szoveg) - (k == 0 ? 0 : Ertek(c[szamCellak_[k - 1]].szoveg));
            }
            reszidok_ = reszidok_ && reszido;
            reszidoSorok_ += reszido ? 1 : 0;
        }
        rekord_.resize(static_cast<size_t>(w - rekord_.data()));
        if (latszik == 0) {
            return true;
        }
        cellakDb_ += latszik;
        const uint32_t fej[3] = {sor, latszik, static_cast<uint32_t>(rekord_.size() - 12)};
        rekord_.replace(0, sizeof fej, reinterpret_cast<const char*>(fej), sizeof fej);
        return teljes <= kMaxRekord &&
               std::fwrite(rekord_.data(), 1, rekord_.size(), cellak_) == rekord_.size();
    }

    // Whether any cell holds a number typed in: a sheet without one holds
    // no table (notes, a cover page).
    bool vanSzam() const { return vanSzam_; }
    bool ures() const { return oszlopok_.empty(); }

    // The second walk: each row's cells to the decision stage d, the
    // columns and rows the sheet drops aside; false with d.hiba() at a
    // refused cell.
    bool Dont(dontes::Dontes& d)
    {
        d_ = &d;
        elhagyott_.assign(oszlopok_.size(), false);
        Helyek rejtettOszlopok;
        for (size_t o = 0; o < oszlopok_.size(); ++o) {
            const Oszlop& x = oszlopok_[o];
            if (x.rejtett) {
                rejtettOszlopok.Hol(munkafuzet::Cim(static_cast<uint32_t>(o), x.elsoRejtett),
                                    munkafuzet::Oszlopnev(static_cast<uint32_t>(o)));
            }
            // A column of formulas is laps computed where its header names
            // a lap, and a figure of them the stage checks where it names
            // one; any other is no lap.
            elhagyott_[o] = static_cast<char>(
                x.rejtett ||
                (x.kepletek != 0 && x.ertekek == 0 &&
                 !(x.vanFej && (KorFej(x.fej) || javito::Osszesitonev(x.fej) != javito::Osszesito::Nincs))));
            if (x.rejtett) {
                continue;
            }
            if (elhagyott_[o]) {
                valtozasok_.push_back(
                    {munkafuzet::Cim(static_cast<uint32_t>(o), x.elsoKeplet),
                     (x.vanFej ? "a(z) " + javito::Idez(x.fej) + " oszlop"
                               : "a(z) " + munkafuzet::Oszlopnev(static_cast<uint32_t>(o)) + " oszlop") +
                         " kepletei nem koridok: az oszlop elhagyva"});
            }
        }
        rejtettOszlopok.Mond("rejtett oszlopok elhagyva", "oszlop", valtozasok_);
        Reszidok();
        // The table's first column: the first that has cells and stays.
        elso_ = 0;
        while (elso_ < oszlopok_.size() && (!oszlopok_[elso_].van || elhagyott_[elso_])) {
            ++elso_;
        }
        rejtettSorok_.Mond("rejtett vagy szurt sorok elhagyva", "sor", valtozasok_);
        if (std::fflush(cellak_) != 0 || std::fseek(cellak_, 0, SEEK_SET) != 0) {
            return Rossz("a munkalap nem olvashato vissza");
        }
        uint64_t uresek = 0; // empty cells between cells
        uint32_t utolso = 0; // the last row given
        for (;;) {
            uint32_t fej[3] = {};
            if (std::fread(fej, sizeof fej, 1, cellak_) != 1) {
                break;
            }
            if (mentes::Megszakithato::Jott() != 0) {
                return Rossz("megszakitva");
            }
            const uint32_t s = fej[0];
            const uint32_t db = fej[1];
            if (db > munkafuzet::kMaxOszlop || fej[2] > kMaxRekord) {
                return Rossz("a munkalap nem olvashato vissza");
            }
            vissza_.resize(fej[2]);
            if (fej[2] != 0 && std::fread(vissza_.data(), 1, fej[2], cellak_) != fej[2]) {
                return Rossz("a munkalap nem olvashato vissza");
            }
            cellakSor_.resize(db);
            const char* p = vissza_.data();
            const char* const vege = p + vissza_.size();
            uint32_t kov = 0;
            for (Cella& c : cellakSor_) {
                if (p == vege) {
                    return Rossz("a munkalap nem olvashato vissza");
                }
                const auto jel = static_cast<unsigned char>(*p++);
                c.tipus = static_cast<Tipus>(jel & 7U);
                c.keplet = (jel & kJelKeplet) != 0;
                c.oszlop = kov;
                if ((jel & kJelSzomszed) == 0 && !VeszV(p, vege, c.oszlop)) {
                    return Rossz("a munkalap nem olvashato vissza");
                }
                kov = c.oszlop + 1;
                for (std::string* t : {&c.szoveg, &c.kepletSzoveg}) {
                    uint32_t n = 0;
                    if ((t == &c.szoveg || (jel & kJelKepletSzoveg) != 0) &&
                        (!VeszV(p, vege, n) || n > static_cast<uint64_t>(vege - p))) {
                        return Rossz("a munkalap nem olvashato vissza");
                    }
                    if (n != 0 || !t->empty()) {
                        // From the record, never from t itself: append
                        // skips assign's checks for that.
                        t->clear();
                        t->append(p, n);
                    }
                    p += n;
                }
                if (c.oszlop >= elhagyott_.size()) {
                    return Rossz("a munkalap nem olvashato vissza");
                }
            }
            uint32_t o = elso_;
            size_t mezok = 0;  // cells given, the empty ones between included
            bool kezdo = true; // the row's first cell comes next
            for (const Cella& c : cellakSor_) {
                if (elhagyott_[c.oszlop]) {
                    continue;
                }
                if (!Elfogad(c, s)) {
                    return false;
                }
                for (; o < c.oszlop; ++o) {
                    if (!elhagyott_[o]) {
                        ++mezok;
                        ++uresek;
                    }
                }
                // Empty cells between a table's cells are few: a merged
                // header's, an absent student's. A cell far from the rest
                // (XFD1048576) would make gigabytes of them, and a row that
                // begins far to the right of every row above is no row of
                // the table: told at that cell, not as an empty name.
                if (uresek > 2 * cellakDb_ + kUresTartalek ||
                    (kezdo && szeles_ != 0 && c.oszlop > szeles_ + kMessze)) {
                    return Rossz(c.oszlop, s,
                                 "a cella messze all a tablazat tobbi cellajatol (tobb mint " +
                                     std::to_string(uresek) +
                                     " ures cella koztuk): torolje, vagy tegye a tablazat melle");
                }
                kezdo = false;
                ++o;
                ++mezok;
            }
            szeles_ = std::max(szeles_, o);
            if (mezok == 0 || Gyorsan(d, s)) {
                continue;
            }
            const Sora sora(*this, s);
            javito::Nyomok ny;
            d.Nez(sora, ny);
            if (ny.db == 0) {
                continue;
            }
            if (ny.nbsp != 0) {
                nbsp_.Hol(
                    uint64_t{s} + 1, [&] { return sora.Oszlop(d.elso().bajt); }, ny.nbsp);
            }
            if (!d.Sor(sora, ny)) {
                if (d.tizedesHiba()) {
                    d.hiba().ok += "; " + std::to_string(tizedesek_) + " cella tizedes";
                }
                return false;
            }
            utolso = s;
        }
        if (std::ferror(cellak_) != 0) {
            return Rossz("a munkalap nem olvashato vissza");
        }
        if (d.hiba()) {
            return false;
        }
        if (!d.Kezdodott()) {
            return d.Elutasit(uint64_t{utolso} + 1, 1, "nincs egy adatsor sem");
        }
        return d.Zar();
    }

    // A place the stage names (the sheet's row from 1, and its column
    // from the table's first, 1) as the sheet's cell: futamok.xlsx:2.
    // futam!C7; the sheet alone for none.
    std::string Hely(uint64_t sor, uint64_t oszlop) const
    {
        if (sor == 0 || oszlop == 0 || sor > munkafuzet::kMaxSor ||
            oszlop > uint64_t{munkafuzet::kMaxOszlop} + 1 - elso_) {
            return hely_;
        }
        return hely_ + "!" +
               munkafuzet::Cim(static_cast<uint32_t>(elso_ + oszlop - 1), static_cast<uint32_t>(sor - 1));
    }

    // The sheet's own mends of its cells, said among the stage's.
    void Jelent() const
    {
        if (nbsp_.db != 0) {
            std::cout << Hely(nbsp_.sor, nbsp_.oszlop)
                      << ": javitva: nem tores szokozok sima szokozre cserelve (" << nbsp_.db << " helyen)\n";
        }
    }

    const std::string& hely() const { return hely_; }

    // What the second walk dropped: each with its first cell.
    struct Valtozas {
        std::string cim;
        std::string mi;
    };
    const std::vector<Valtozas>& valtozasok() const { return valtozasok_; }

private:
    // The places of one kind of what was left out: how many, the first
    // cell, and the first few by their name on the sheet (C, 7).
    struct Helyek {
        uint64_t db = 0;
        std::string cim;
        std::string nevek;
        void Hol(const std::string& c, const std::string& nev)
        {
            if (db == 0) {
                cim = c;
            }
            if (db < 10) {
                nevek += (db == 0 ? "" : ", ") + nev;
            } else if (db == 10) {
                nevek += ", ...";
            }
            ++db;
        }
        void Mond(const std::string& mi, const char* egyseg, std::vector<Valtozas>& v) const
        {
            if (db != 0) {
                v.push_back({cim, mi + " (" + std::to_string(db) + " " + egyseg + ": " + nevek + ")"});
            }
        }
    };

    struct Oszlop {
        uint64_t kepletek = 0; // cells of formulas that give no text
        uint64_t ertekek = 0;  // cells of values typed in, text aside
        uint32_t elsoKeplet = 0;
        uint32_t elsoRejtett = 0; // a hidden column's first cell's row
        uint64_t szamok = 0;      // numbers typed in
        uint32_t elsoSzam = 0;    // the first one's row
        bool rejtett = false;     // hidden on the sheet
        bool azonosito = false;   // its header names no lap but a number, a class
        bool osszesito = false;   // its header names a figure of the laps
        bool van = false;
        bool vanFej = false;
        std::string fej; // the text last above its first formula
    };

    // Columns of formulas beside numbers typed in: where in every row of
    // numbers the formulas' values are the differences of the numbers
    // typed in (laps computed from split times, =C2-B2), both go to the
    // stage, which tells the splits by their values as in an export;
    // otherwise the formulas are no laps.
    void Reszidok()
    {
        std::vector<uint32_t> szamitott;
        std::vector<uint32_t> beirt;
        for (size_t o = 0; o < oszlopok_.size(); ++o) {
            const Oszlop& x = oszlopok_[o];
            if (x.rejtett || elhagyott_[o]) {
                continue;
            }
            if (x.kepletek != 0 && x.ertekek == 0 &&
                !(x.vanFej && javito::Osszesitonev(x.fej) != javito::Osszesito::Nincs)) {
                szamitott.push_back(static_cast<uint32_t>(o));
            } else if (x.szamok != 0 && x.kepletek == 0 && !(x.vanFej && dontes::Dontes::Azonosito(x.fej))) {
                beirt.push_back(static_cast<uint32_t>(o));
            }
        }
        if (szamitott.empty() || beirt.empty()) {
            return;
        }
        if (beirt.size() >= 2 && reszidok_ && reszidoSorok_ != 0) {
            // Split times typed and the laps computed from them: the stage
            // sees both, as an export shows them, and decides by their
            // values which are which.
            return;
        }
        // Laps typed in beside columns of formulas that are not their
        // differences (a best lap, a row's minimum): the typed ones are
        // the laps, the formulas no lap; but a formula column headed as a
        // numbered lap (2. kör) is that lap, computed.
        for (const uint32_t o : szamitott) {
            if (SzamozottKor(oszlopok_[o].fej)) {
                continue;
            }
            elhagyott_[o] = true;
            valtozasok_.push_back({munkafuzet::Cim(o, oszlopok_[o].elsoKeplet),
                                   "a(z) " + javito::Idez(oszlopok_[o].fej) +
                                       " oszlop kepletei nem koridok: az oszlop elhagyva"});
        }
    }

    static void Tesz(std::vector<size_t>& v, size_t i, size_t x)
    {
        if (v.size() <= i) {
            v.resize(i + 1);
        }
        v[i] = x;
    }

    // A number as SzamSzoveg writes it (digits, a decimal comma), as a value.
    static long double Ertek(const std::string& t)
    {
        long double v = 0;
        long double egyseg = 0;
        for (const char c : t) {
            if (c == ',') {
                egyseg = 1;
            } else if (javito::Szamjegy(c)) {
                egyseg /= 10;
                v = egyseg != 0 ? v + (c - '0') * egyseg : v * 10 + (c - '0');
            } else if (c != '-') {
                break;
            }
        }
        return !t.empty() && t[0] == '-' ? -v : v;
    }

    // A row of a name and whole numbers side by side (the bulk of a
    // sheet), once the table's shape is known: written as the stage writes
    // it, without its cells' two walks. False where the row needs them
    // (a header, a name to trim, a figure, another length, a gap).
    bool Gyorsan(dontes::Dontes& d, uint32_t s)
    {
        if (!d.Egyszeru()) {
            return false;
        }
        // The text's room taken once, each lap at most nine digits and a
        // sign with its separator, and written through rather than grown
        // a byte at a time.
        if (sor_.size() < 11 * cellakSor_.size() + 1) {
            sor_.resize(11 * cellakSor_.size() + 1);
        }
        char* w = &sor_.front(); // data() is const before C++17
        size_t db = 0;
        uint32_t o = elso_;
        const Cella* nev = nullptr;
        for (const Cella& x : cellakSor_) {
            if (elhagyott_[x.oszlop]) {
                continue;
            }
            while (o < x.oszlop && elhagyott_[o]) {
                ++o;
            }
            if (o++ != x.oszlop) {
                return false;
            }
            const std::string& t = x.szoveg;
            if (d.vanNev() && nev == nullptr) {
                if (x.tipus != Tipus::Szoveg || t.empty() || t.front() == ' ' || t.back() == ' ' ||
                    dontes::Dontes::OsszesitoSor(t.data(), t.size())) {
                    return false;
                }
                for (const char b : t) {
                    const auto u = static_cast<unsigned char>(b);
                    if (u < 0x20 || u == 0x7F || u == 0xA0 || u == 0xE2) {
                        return false;
                    }
                }
                nev = &x;
                continue;
            }
            const size_t eleje = !t.empty() && t[0] == '-' ? 1 : 0;
            if (x.tipus != Tipus::Szam || t.size() == eleje || t.size() - eleje > 9) {
                return false; // ten digits may be beyond 32 bits: the stage says
            }
            for (size_t i = eleje; i < t.size(); ++i) {
                if (!javito::Szamjegy(t[i])) {
                    return false;
                }
            }
            if (db++ != 0) {
                *w++ = ' ';
            }
            w = std::copy(t.begin(), t.end(), w);
        }
        if (d.vanNev() && nev == nullptr) {
            return false;
        }
        // The first row goes to the stage's cells (its two numbers may be
        // the counts line, its first a running number).
        if (d.n() == 0 || static_cast<int64_t>(db) != d.hossz()) {
            return false;
        }
        *w++ = '\n';
        const auto hossz = static_cast<size_t>(w - sor_.data());
        if (std::fwrite(sor_.data(), 1, hossz, d.sorok()) != hossz ||
            (nev != nullptr &&
             (std::fwrite(nev->szoveg.data(), 1, nev->szoveg.size(), d.nevek()) != nev->szoveg.size() ||
              std::fputc('\n', d.nevek()) == EOF))) {
            // Told once the walk ends.
            d.Elutasit(uint64_t{s} + 1, 1, "a javitott tablazat nem irhato: " + uzenet::RendszerOk(errno));
        }
        d.Laptok(sor_.data(), hossz - 1, uint64_t{s} + 1, 1, [this, nev](size_t j, size_t) {
            // The lap's cell: the j-th kept after the name.
            size_t k = 0;
            const auto x = std::find_if(cellakSor_.begin(), cellakSor_.end(), [&](const Cella& c) {
                return !elhagyott_[c.oszlop] && &c != nev && k++ == j;
            });
            return x == cellakSor_.end() ? uint64_t{0} : uint64_t{x->oszlop} - elso_ + 1;
        });
        d.Irt(db);
        return true;
    }

    // A lap's header with its number: a lap of the table, not a figure of
    // the laps (Legjobb kör).
    static bool SzamozottKor(const std::string& fej)
    {
        return KorFej(fej) && std::any_of(fej.begin(), fej.end(), javito::Szamjegy);
    }

    // A header that names a lap: kor, lap, a lap's number (1., 2), a time
    // word.
    static bool KorFej(const std::string& fej) { return dontes::Dontes::KorFej(fej); }

    // A refusal at the sheet's cell, or of the whole sheet.
    bool Rossz(uint32_t oszlop, uint32_t sor, const std::string& ok)
    {
        return d_->Elutasit(uint64_t{sor} + 1, oszlop >= elso_ ? uint64_t{oszlop} - elso_ + 1 : 0, ok);
    }
    bool Rossz(const std::string& ok) { return d_->Elutasit(0, 0, ok); }

    // A row of the sheet as the decision stage's row: the cells of the
    // columns kept, the empty ones between them given too, each its text
    // as shown; its places the sheet's columns counted from the table's
    // first.
    struct Sora {
        const Munkalap& m;
        uint64_t sor;
        bool szokoz = false;

        Sora(const Munkalap& ml, uint32_t s) : m(ml), sor(uint64_t{s} + 1) {}

        template <class V> void Cellak(javito::Cella& c, javito::Nyomok& ny, V v) const
        {
            uint32_t o = m.elso_;
            size_t k = 0;
            for (const Cella& x : m.cellakSor_) {
                if (m.elhagyott_[x.oszlop] || Ures(x.szoveg)) {
                    continue;
                }
                for (; o < x.oszlop; ++o) {
                    if (!m.elhagyott_[o]) {
                        c.szoveg.clear();
                        c.fajta = javito::Fajta::Ures;
                        c.bajt = o;
                        c.rossz = 0;
                        c.minusz = c.tartomany = false;
                        dontes::Cellasor::Nyom(c, k, ny);
                        v(static_cast<const javito::Cella&>(c), k++);
                    }
                }
                Tolt(x, c, ny);
                if (c.minusz) {
                    ny.elsoMinusz = ny.minusz++ == 0 ? c.bajt : ny.elsoMinusz;
                }
                dontes::Cellasor::Nyom(c, k, ny);
                v(static_cast<const javito::Cella&>(c), k++);
                o = x.oszlop + 1;
            }
            ny.db = k;
        }

        uint64_t Oszlop(size_t bajt) const { return bajt - m.elso_ + 1; }
        uint64_t Benne(const javito::Cella& c) const { return Oszlop(c.bajt); }

        // The row as an export would show it: cells between semicolons.
        std::string Szoveg() const
        {
            std::string ki;
            bool elso = true;
            uint32_t o = m.elso_;
            for (const Cella& x : m.cellakSor_) {
                if (m.elhagyott_[x.oszlop]) {
                    continue;
                }
                for (; o <= x.oszlop; ++o) {
                    if (!m.elhagyott_[o]) {
                        ki += elso ? "" : ";";
                        elso = false;
                    }
                }
                Munkalap::Szoveg(x, ki);
            }
            return javito::Idez(ki);
        }

        static bool Ureskar(char b)
        {
            return b == ' ' || b == '\t' || b == '\v' || b == '\f' || b == '\r' || b == '\n';
        }

        // Whether a cell's text is blanks alone, as an export's empty cell.
        static bool Ures(const std::string& t)
        {
            for (size_t i = 0; i < t.size();) {
                const size_t n = javito::Nbsp(t, i);
                if (n == 0 && !Ureskar(t[i])) {
                    return false;
                }
                i += n != 0 ? n : 1;
            }
            return true;
        }

        // A cell's text as shown, the blanks around it aside, a word
        // processor's minus before its digits made '-'; not blanks alone.
        static void Tolt(const Cella& x, javito::Cella& c, javito::Nyomok& ny)
        {
            const std::string& t = x.szoveg;
            size_t eleje = 0;
            size_t vege = t.size();
            for (;;) {
                const size_t n = eleje < vege ? javito::Nbsp(t, eleje) : 0;
                if (n != 0) {
                    ++ny.nbsp;
                    eleje += n;
                } else if (eleje < vege && Ureskar(t[eleje])) {
                    ++eleje;
                } else {
                    break;
                }
            }
            for (;;) {
                const auto b = vege > eleje ? static_cast<unsigned char>(t[vege - 1]) : 0;
                if (b == 0xA0) {
                    ++ny.nbsp;
                    vege -= vege - eleje > 1 && static_cast<unsigned char>(t[vege - 2]) == 0xC2 ? 2 : 1;
                } else if (vege > eleje && Ureskar(static_cast<char>(b))) {
                    --vege;
                } else {
                    break;
                }
            }
            c.szoveg.assign(t, eleje, vege - eleje);
            std::replace(c.szoveg.begin(), c.szoveg.end(), '\n', ' ');
            std::replace(c.szoveg.begin(), c.szoveg.end(), '\r', ' ');
            c.bajt = x.oszlop;
            c.rossz = 0;
            c.idezet = c.minusz = c.tartomany = false;
            const size_t mi = javito::Minusz(c.szoveg, 0);
            if (mi != 0 && mi < c.szoveg.size() && javito::Szamjegy(c.szoveg[mi])) {
                c.szoveg.replace(0, mi, "-");
                c.minusz = true;
            }
            javito::Osztalyoz(c);
        }
    };

    // A cell that may stand in the lines: text and numbers; what the
    // workbook types otherwise is no lap and no name.
    bool Elfogad(const Cella& c, uint32_t s)
    {
        if (c.tipus == Tipus::Szam || c.tipus == Tipus::Szoveg) {
            return true;
        }
        const std::string mi = javito::Idez(c.szoveg);
        switch (c.tipus) {
        case Tipus::Datum:
            return Rossz(c.oszlop, s,
                         "datum (" + mi +
                             "): a koridok egesz szamok; allitsa a cella formatumat szamra, vagy irja be a "
                             "koridot masodpercben");
        case Tipus::Ido:
            return Rossz(c.oszlop, s,
                         "ido (" + mi +
                             "): a koridok egesz szamok, nem perc:masodperc; valtsa at oket egy egysegbe "
                             "(peldaul masodpercre)");
        case Tipus::Logikai:
            return Rossz(c.oszlop, s,
                         "logikai ertek (" + mi + "): a koridok egesz szamok; irja be a mert idot");
        case Tipus::Hiba:
            return Rossz(c.oszlop, s,
                         "hibaertek (" + mi +
                             "): a cella keplete nem ad erteket; javitsa ki a "
                             "tablazatkezeloben");
        case Tipus::Szam:
        case Tipus::Szoveg:
            break;
        }
        return true;
    }

    // The cell as an export writes it: in quotes, its own doubled, where
    // it holds a separator or a quote; a line break inside a cell as the
    // blank the mender joins such lines with.
    static void Szoveg(const Cella& c, std::string& sor)
    {
        const bool idez = c.szoveg.find_first_of(";\"") != std::string::npos;
        if (idez) {
            sor += '"';
        }
        for (const char x : c.szoveg) {
            sor += x == '\n' || x == '\r' ? ' ' : x;
            if (x == '"') {
                sor += '"';
            }
        }
        if (idez) {
            sor += '"';
        }
    }

    std::string hely_;
    std::FILE* cellak_;
    dontes::Dontes* d_ = nullptr;
    std::vector<Cella> cellakSor_; // the row being given, read back
    std::string sor_;              // a row written without its cells' walks
    dontes::Valtozas nbsp_;        // non-breaking spaces around cells' text
    uint64_t tizedesek_ = 0;       // numbers shown with a decimal comma
    std::vector<Oszlop> oszlopok_;
    // Columns of formulas, hidden ones; bytes, not bits: looked at for each
    // cell of each of the three walks.
    std::vector<char> elhagyott_;
    Helyek rejtettSorok_;
    uint32_t elso_ = 0; // the first column with cells that stay
    uint64_t cellakDb_ = 0;
    std::string rekord_;       // a row's record, as written
    std::vector<char> vissza_; // and its body as read back
    // A row's record: its cells' texts are at most 16 MiB each.
    static constexpr size_t kMaxRekord = size_t{1} << 30;
    static constexpr uint64_t kUresTartalek = uint64_t{1} << 16;
    // How far to the right of the rows above a row may begin.
    static constexpr uint32_t kMessze = 64;
    uint32_t szeles_ = 0; // the rows' widest end so far
    bool vanSzam_ = false;
    // Every row of numbers is split times typed in and the laps its formulas
    // compute from them.
    bool reszidok_ = true;
    uint64_t reszidoSorok_ = 0;
    // The row's numbers typed in and its formulas', in order, as their
    // cells: their values are asked only of a row that may be split times
    // (a value for each of the benchmark's 40 million cells had been a
    // tenth of the first walk).
    std::vector<size_t> szamCellak_, kepletCellak_;
    std::vector<Valtozas> valtozasok_;
};

} // namespace munkalap

#endif
