// A workbook sheet's cells made into the lines the mender reads from an
// export, where the workbook knows more than an export shows: a column
// of formulas, or rows of them below the table, are dropped and said, a date, a time, a truth value
// or an error value is refused at its cell, and every place the mender
// names in those lines is told back as the sheet's cell (2. futam!C7).
// Each line is the sheet's row as a Hungarian spreadsheet exports it:
// cells between semicolons, quoted where the text holds one.
#ifndef KORIDO_MUNKALAP_H
#define KORIDO_MUNKALAP_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "javito.h"
#include "munkafuzet.h"

namespace munkalap {

using munkafuzet::Cella;
using munkafuzet::Tipus;

// A row's cells, written to the sheet's scratch file and read back: a
// record of its row, its cells' count and its body's bytes, then each
// cell's column, type, formula mark and texts. Native byte order: the
// file is this process's own. One write and one read a row: a field at a
// time cost more than the workbook's inflate.
inline void Tesz32(std::string& r, uint64_t x)
{
    const auto v = static_cast<uint32_t>(x);
    char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    r.append(b, sizeof v);
}

inline uint32_t Vesz32(const char* p)
{
    uint32_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline bool Olvas32(std::FILE* f, uint32_t& v)
{
    return std::fread(&v, sizeof v, 1, f) == 1;
}

// Where a refusal stands.
struct Hiba {
    std::string hely; // the sheet and its cell
    std::string ok;
    explicit operator bool() const { return !ok.empty(); }
};

class Munkalap {
public:
    // hely: the workbook and the sheet, as a place begins (futamok.xlsx:2. futam).
    Munkalap(std::string hely, std::FILE* cellak) : hely_(std::move(hely)), cellak_(cellak) {}

    // The first walk: a row into the scratch file, and each column's
    // tally of formulas and values. False where the file cannot be written.
    bool Sor(uint32_t sor, const Cella* c, size_t db)
    {
        rekord_.assign(12, '\0');
        uint32_t latszik = 0; // the cells the teacher sees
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
                }
            } else if (x.keplet) {
                if (o.kepletek++ == 0) {
                    o.elsoKeplet = sor;
                }
            } else {
                ++o.ertekek;
                vanSzam_ = vanSzam_ || x.tipus == Tipus::Szam;
            }
            Tesz32(rekord_, x.oszlop);
            rekord_ += static_cast<char>(x.tipus);
            rekord_ += static_cast<char>(x.keplet ? 1 : 0);
            Tesz32(rekord_, x.szoveg.size());
            rekord_ += x.szoveg;
            Tesz32(rekord_, x.kepletSzoveg.size());
            rekord_ += x.kepletSzoveg;
        }
        if (latszik == 0) {
            return true;
        }
        cellakDb_ += latszik;
        const uint32_t fej[3] = {sor, latszik, static_cast<uint32_t>(rekord_.size() - 12)};
        rekord_.replace(0, sizeof fej, reinterpret_cast<const char*>(fej), sizeof fej);
        return rekord_.size() - 12 <= kMaxRekord &&
               std::fwrite(rekord_.data(), 1, rekord_.size(), cellak_) == rekord_.size();
    }

    // Whether any cell holds a number typed in: a sheet without one holds
    // no table (notes, a cover page).
    bool vanSzam() const { return vanSzam_; }
    bool ures() const { return oszlopok_.empty(); }

    // The second walk: the rows as lines into sorok, each line's start and
    // sheet row into helyek; false with hiba() at a refused cell.
    bool Kiir(std::FILE* sorok, std::FILE* helyek)
    {
        sorok_ = sorok;
        helyek_ = helyek;
        elhagyott_.assign(oszlopok_.size(), false);
        elso_ = static_cast<uint32_t>(oszlopok_.size());
        Helyek rejtettOszlopok;
        for (size_t o = 0; o < oszlopok_.size(); ++o) {
            const Oszlop& x = oszlopok_[o];
            if (x.rejtett) {
                rejtettOszlopok.Hol(munkafuzet::Cim(static_cast<uint32_t>(o), x.elsoRejtett),
                                    munkafuzet::Oszlopnev(static_cast<uint32_t>(o)));
            }
            elhagyott_[o] = x.rejtett || (x.kepletek != 0 && x.ertekek == 0);
            if (x.rejtett) {
                continue;
            }
            if (elhagyott_[o]) {
                valtozasok_.push_back(
                    {munkafuzet::Cim(static_cast<uint32_t>(o), x.elsoKeplet),
                     (x.vanFej ? "a(z) " + javito::Idez(x.fej) + " oszlop"
                               : "a(z) " + munkafuzet::Oszlopnev(static_cast<uint32_t>(o)) + " oszlop") +
                         " kepletei nem koridok: az oszlop elhagyva"});
            } else if (x.van && elso_ == oszlopok_.size()) {
                elso_ = static_cast<uint32_t>(o);
            }
        }
        rejtettOszlopok.Mond("rejtett oszlopok elhagyva", "oszlop", valtozasok_);
        rejtettSorok_.Mond("rejtett vagy szurt sorok elhagyva", "sor", valtozasok_);
        if (std::fflush(cellak_) != 0 || std::fseek(cellak_, 0, SEEK_SET) != 0) {
            return Rossz("", "a munkalap nem olvashato vissza");
        }
        std::vector<Cella> cellak;
        std::string sor;
        uint64_t kepletSorok = 0;
        std::string kepletSorHely;
        std::string kepletSorNev;
        std::string kepletSorKeplet;
        uint64_t hossz = 0;  // bytes written to sorok
        uint64_t uresek = 0; // empty cells written between cells
        for (;;) {
            uint32_t fej[3] = {};
            if (std::fread(fej, sizeof fej, 1, cellak_) != 1) {
                break;
            }
            const uint32_t s = fej[0];
            const uint32_t db = fej[1];
            if (db > munkafuzet::kMaxOszlop || fej[2] > kMaxRekord) {
                return Rossz("", "a munkalap nem olvashato vissza");
            }
            vissza_.resize(fej[2]);
            if (fej[2] != 0 && std::fread(vissza_.data(), 1, fej[2], cellak_) != fej[2]) {
                return Rossz("", "a munkalap nem olvashato vissza");
            }
            cellak.resize(db);
            const char* p = vissza_.data();
            const char* const vege = p + vissza_.size();
            for (Cella& c : cellak) {
                if (vege - p < 10) {
                    return Rossz("", "a munkalap nem olvashato vissza");
                }
                c.oszlop = Vesz32(p);
                c.tipus = static_cast<Tipus>(p[4]);
                c.keplet = p[5] != 0;
                p += 6;
                for (std::string* t : {&c.szoveg, &c.kepletSzoveg}) {
                    const uint32_t n = vege - p >= 4 ? Vesz32(p) : UINT32_MAX;
                    if (n > static_cast<uint64_t>(vege - p) - 4) {
                        return Rossz("", "a munkalap nem olvashato vissza");
                    }
                    t->assign(p + 4, n);
                    p += 4 + n;
                }
                if (c.oszlop >= elhagyott_.size()) {
                    return Rossz("", "a munkalap nem olvashato vissza");
                }
            }
            // A row whose values are all formulas (the sums under a
            // table) is dropped; a formula among typed laps is refused.
            const Cella* keplet = nullptr;
            const Cella* ertek = nullptr;
            const Cella* nev = nullptr;
            for (const Cella& c : cellak) {
                if (elhagyott_[c.oszlop]) {
                    continue;
                }
                if (c.tipus == Tipus::Szoveg) {
                    nev = nev == nullptr ? &c : nev;
                } else if (c.keplet) {
                    keplet = keplet == nullptr ? &c : keplet;
                } else {
                    ertek = ertek == nullptr ? &c : ertek;
                }
            }
            if (keplet != nullptr && ertek == nullptr) {
                if (kepletSorok++ == 0) {
                    kepletSorHely = munkafuzet::Cim(keplet->oszlop, s);
                    kepletSorNev = nev != nullptr ? "a(z) " + javito::Idez(nev->szoveg) + " sor" : "a sor";
                    kepletSorKeplet = keplet->kepletSzoveg;
                }
                continue;
            }
            // Rows of formulas are dropped below the table only: one
            // among its rows is a student whose laps were computed.
            if (kepletSorok != 0 && ertek != nullptr) {
                return Rossz(kepletSorHely,
                             "keplet (" + javito::Idez(kepletSorKeplet) +
                                 ") a beirt koridok kozott: a korido a mert ido maga; irja be a "
                                 "szamot, vagy a kepleteket tegye kulon oszlopba vagy sorba");
            }
            sor.clear();
            uint32_t o = elso_;
            size_t mezok = 0; // cells written, the empty ones between included
            for (const Cella& c : cellak) {
                if (elhagyott_[c.oszlop]) {
                    continue;
                }
                if (!Elfogad(c, s)) {
                    return false;
                }
                for (; o < c.oszlop; ++o) {
                    if (!elhagyott_[o]) {
                        sor += ';';
                        ++mezok;
                        ++uresek;
                    }
                }
                // Empty cells between a table's cells are few: a merged
                // header's, an absent student's. A cell far from the rest
                // (XFD1048576) would make gigabytes of them.
                if (uresek > 2 * cellakDb_ + kUresTartalek) {
                    return Rossz(munkafuzet::Cim(c.oszlop, s),
                                 "a cella messze all a tablazat tobbi cellajatol (tobb mint " +
                                     std::to_string(uresek) +
                                     " ures cella koztuk): torolje, vagy tegye a tablazat melle");
                }
                Szoveg(c, sor);
                sor += ';';
                ++o;
                ++mezok;
            }
            if (mezok == 0) {
                continue;
            }
            // One separator after the last cell stays where the line has a
            // single cell, so that a first line of one word tells the
            // separator as the rows do.
            if (mezok > 1) {
                sor.pop_back();
            }
            sor += '\n';
            const uint64_t kezdet = hossz;
            hossz += sor.size();
            if (std::fwrite(sor.data(), 1, sor.size(), sorok_) != sor.size() ||
                std::fwrite(&kezdet, sizeof kezdet, 1, helyek_) != 1 ||
                std::fwrite(&s, sizeof s, 1, helyek_) != 1) {
                return Rossz("", "a javitott tablazat nem irhato");
            }
            ++sorokDb_;
        }
        if (std::ferror(cellak_) != 0) {
            return Rossz("", "a munkalap nem olvashato vissza");
        }
        if (kepletSorok != 0) {
            valtozasok_.push_back(
                {kepletSorHely,
                 kepletSorNev + " kepletei nem versenyzo koridejei: elhagyva" +
                     (kepletSorok > 1 ? " (" + std::to_string(kepletSorok) + " ilyen sor)" : std::string())});
        }
        return std::fflush(sorok_) == 0 && std::fflush(helyek_) == 0 && std::fseek(sorok_, 0, SEEK_SET) == 0
                   ? true
                   : Rossz("", "a javitott tablazat nem irhato");
    }

    // A place in the lines (line and character column from 1) as the
    // sheet's cell: futamok.xlsx:2. futam!C7.
    std::string Hely(uint64_t sor, uint64_t oszlop) const
    {
        uint64_t kezdet = 0;
        uint32_t s = 0;
        if (sor == 0 || sor > sorokDb_ || std::fflush(helyek_) != 0 ||
            std::fseek(helyek_, static_cast<long>((sor - 1) * 12), SEEK_SET) != 0 ||
            std::fread(&kezdet, sizeof kezdet, 1, helyek_) != 1 || !Olvas32(helyek_, s) ||
            !zip::Ugrik(sorok_, kezdet)) {
            return hely_;
        }
        // The cell the column falls in: the separators before it, outside
        // quotes.
        size_t cella = 0;
        bool idezet = false;
        uint64_t k = 1;
        for (int c; k < oszlop && (c = std::fgetc(sorok_)) != EOF && c != '\n';) {
            idezet = c == '"' ? !idezet : idezet;
            cella += c == ';' && !idezet ? 1 : 0;
            k += (static_cast<unsigned>(c) & 0xC0U) != 0x80 ? 1 : 0;
        }
        uint32_t o = elso_;
        for (;; ++o) {
            if (o >= elhagyott_.size() || !elhagyott_[o]) {
                if (cella == 0) {
                    break;
                }
                --cella;
            }
        }
        return hely_ + "!" + munkafuzet::Cim(o, s);
    }

    const Hiba& hiba() const { return hiba_; }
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
        bool rejtett = false;     // hidden on the sheet
        bool van = false;
        bool vanFej = false;
        std::string fej; // the text last above its first formula
    };

    bool Rossz(const std::string& cim, const std::string& ok)
    {
        hiba_.hely = cim.empty() ? hely_ : hely_ + "!" + cim;
        hiba_.ok = ok;
        return false;
    }

    // A cell that may stand in the lines: text and numbers; what the
    // workbook types otherwise is no lap and no name.
    bool Elfogad(const Cella& c, uint32_t s)
    {
        if ((c.tipus == Tipus::Szam || c.tipus == Tipus::Szoveg) && (!c.keplet || c.tipus == Tipus::Szoveg)) {
            return true;
        }
        const std::string cim = munkafuzet::Cim(c.oszlop, s);
        const std::string mi = javito::Idez(c.szoveg);
        if (c.keplet && c.tipus != Tipus::Hiba) {
            return Rossz(cim, "keplet (" + javito::Idez(c.kepletSzoveg) +
                                  ") a beirt koridok kozott: a korido a mert ido maga; irja be a szamot, "
                                  "vagy a kepleteket tegye kulon oszlopba vagy sorba");
        }
        switch (c.tipus) {
        case Tipus::Datum:
            return Rossz(cim,
                         "datum (" + mi +
                             "): a koridok egesz szamok; allitsa a cella formatumat szamra, vagy irja be a "
                             "koridot masodpercben");
        case Tipus::Ido:
            return Rossz(cim,
                         "ido (" + mi +
                             "): a koridok egesz szamok, nem perc:masodperc; valtsa at oket egy egysegbe "
                             "(peldaul masodpercre)");
        case Tipus::Logikai:
            return Rossz(cim, "logikai ertek (" + mi + "): a koridok egesz szamok; irja be a mert idot");
        case Tipus::Hiba:
            return Rossz(cim, "hibaertek (" + mi +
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
    std::FILE* sorok_ = nullptr;
    std::FILE* helyek_ = nullptr;
    std::vector<Oszlop> oszlopok_;
    std::vector<bool> elhagyott_; // columns of formulas, hidden ones
    Helyek rejtettSorok_;
    uint32_t elso_ = 0; // the first column with cells that stay
    uint64_t sorokDb_ = 0;
    uint64_t cellakDb_ = 0;
    std::string rekord_;       // a row's record, as written
    std::vector<char> vissza_; // and its body as read back
    // A row's record: its cells' texts are at most 16 MiB each.
    static constexpr size_t kMaxRekord = size_t{1} << 30;
    static constexpr uint64_t kUresTartalek = uint64_t{1} << 16;
    bool vanSzam_ = false;
    std::vector<Valtozas> valtozasok_;
    Hiba hiba_;
};

} // namespace munkalap

#endif
