// korido-javito: mends a spreadsheet's export into a table korido reads,
// where the export has exactly one reading, and says what it changed; what
// would need a guess is refused with its place, and nothing is written.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "ellenor.h"
#include "javito.h"
#include "mentes.h"
#include "tars.h"
#include "uzenet.h"
#if defined(KORIDO_ZLIB)
#include "munkalap.h"
#endif

namespace {

using ellenor::Lelet;
using javito::Cella;
using javito::Fajta;

const char* const kHasznalat =
    "Hasznalat: korido-javito [-o KIMENET] [--nevek NEVEK] [--felulir] [--lap LAP]... FAJL...\n"
    "Egy tablazatkezelo exportjabol (CSV pontosvesszovel vagy vesszovel, fejlec,\n"
    "nevek oszlopa, BOM, UTF-16, CR LF) vagy munkafuzetebol (.xlsx, .ods: minden\n"
    "lapja egy futam) korido szamara olvashato tablazatot ir, es megmondja, mit\n"
    "valtoztatott. Ami talalgatast kivanna (tizedes szam, ido, datum, keplet a\n"
    "koridok kozott, ures cella, kulonbozo hosszu sorok), azt a helyevel\n"
    "visszautasitja.\n"
    "  -o KIMENET      a javitott tablazat neve (egy FAJL eseten);\n"
    "                  alapertelmezes: NEV-javitott.txt a FAJL mellett\n"
    "  --nevek NEVEK   a nevek fajlja (egy FAJL eseten); alapertelmezes: NEV-nevek.lst\n"
    "  --lap LAP       munkafuzetbol csak ezt a lapot (nevvel vagy 1-tol szamolt\n"
    "                  sorszammal; tobbszor is megadhato); alapertelmezes: minden\n"
    "                  lap, NEV-LAP-javitott.txt es NEV-LAP-nevek.lst neven\n"
    "  --felulir       a korabbi javitas kimeneteit (egy jo tablazatot es egy nevek\n"
    "                  fajljat ugyanott) lecsereli; mas letezo fajlt soha nem ir felul\n"
    "Letezo fajlt enelkul soha nem ir felul.\n"
    "Kilepesi kod: 0 ha minden fajl javitva vagy eleve jo, 1 ha valamelyik nem,\n"
    "2 ha hibas a hivas.\n";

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

// The name beside nev with its extension replaced: verseny.csv,
// -javitott.txt gives verseny-javitott.txt.
std::string Mellette(const std::string& nev, const char* utotag)
{
#if defined(_WIN32)
    const size_t per = nev.find_last_of("/\\");
#else
    const size_t per = nev.find_last_of('/');
#endif
    const size_t pont = nev.find_last_of('.');
    const bool kiterjesztes = pont != std::string::npos && (per == std::string::npos || pont > per + 1);
    return (kiterjesztes ? nev.substr(0, pont) : nev) + utotag;
}

// Copies what f holds from its start to the end of ki.
bool Masol(std::FILE* f, std::FILE* ki)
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

// A table's rows as they are mended, into a scratch file beside the
// output, since the counts line that goes first is known only at the end.
class Javitas {
public:
    Javitas(const std::string& nev, std::FILE* be) : nev_(nev), be_(be) {}

    // A place (line and column from 1) as its messages name it; by
    // default NAME:LINE:COLUMN.
    std::function<std::string(uint64_t, uint64_t)> hely;
    // The lines are a workbook's cells, written by us: their separators
    // and quotes are no change the user made.
    bool munkafuzet = false;

    std::string Hely(uint64_t sor, uint64_t oszlop) const
    {
        return hely ? hely(sor, oszlop) : nev_ + ':' + std::to_string(sor) + ':' + std::to_string(oszlop);
    }

    // Reads the whole input: false with hiba() where it must be refused.
    bool Olvas(std::FILE* sorok, std::FILE* nevek)
    {
        sorok_ = sorok;
        nevek_ = nevek;
        std::string& sor = sor_;
        bool felismerve = false;
        javito::Elvalaszto e = javito::Elvalaszto::Szokoz;
        while (be_.Sor(sor)) {
            if (mentes::Megszakithato::Jott() != 0) {
                return Elutasit(sorSzam_, 1, "megszakitva");
            }
            ++sorSzam_;
            if (be_.rossz != 0) {
                return Elutasit(sorSzam_, be_.rossz, Kodolatlan(be_.rosszBajt, be_.cp1250));
            }
            if (be_.cp1250 && kodlap_.db == 0) {
                kodlap_.Hol(sorSzam_, Egy);
            }
            if (!felismerve) {
                // The first line with a separator tells it; a header of one
                // word may have none, and then the first row tells.
                size_t i = 0;
                while (i < sor.size() && javito::Ures(sor, i, javito::Elvalaszto::Szokoz)) {
                    ++i;
                }
                if (i == sor.size()) {
                    uresSorok_.Hol(sorSzam_, Egy);
                    continue;
                }
                e = javito::Felismer(sor);
                felismerve = e != javito::Elvalaszto::Szokoz;
            }
            if (Gyorsan(sor, e)) {
                continue;
            }
            javito::Nyomok ny;
            Nez(sor, e, ny);
            // A quoted cell holding a line end (a header or a name typed
            // with Alt+Enter) goes on in the next line: joined by a blank,
            // the row told at its first line.
            const uint64_t kezdet = sorSzam_;
            while (ny.nyitott) {
                if (sorSzam_ - kezdet == kCellaSorok || !be_.Folytat(sor)) {
                    if (be_.memoria) {
                        break;
                    }
                    return Elutasit(kezdet, 1,
                                    "lezaratlan idezojel: egy idezojelben kezdodo cella " +
                                        std::string(sorSzam_ - kezdet == kCellaSorok
                                                        ? "tul sok sorban folytatodik"
                                                        : "a fajl vegeig tart") +
                                        "; a cellak idezojele zarja a cellat");
                }
                ++sorSzam_;
                if (be_.rossz != 0) {
                    return Elutasit(sorSzam_, be_.rossz, Kodolatlan(be_.rosszBajt, be_.cp1250));
                }
                ny = javito::Nyomok();
                Nez(sor, e, ny);
            }
            if (be_.memoria) {
                break;
            }
            const uint64_t vege = sorSzam_;
            sorSzam_ = kezdet;
            if (ny.db == 0) {
                uresSorok_.Hol(sorSzam_, Egy);
                sorSzam_ = vege;
                continue;
            }
            if (ny.nbsp != 0) {
                nbsp_.Hol(
                    sorSzam_, [&] { return Oszlop(kep_.elso); }, ny.nbsp);
            }
            if (ny.vegen != 0) {
                vegen_.Hol(sorSzam_, [&] { return javito::Oszlop(sor, ny.utolso); });
            }
            if (ny.elvalaszto != 0) {
                elvalaszto_.Hol(
                    sorSzam_, [&] { return ny.db > 1 ? Oszlop(kep_.masodik) - 1 : Oszlop(kep_.elso); },
                    ny.elvalaszto);
                elvalasztoJel_ = e;
            }
            tizedes_ += ny.tizedes;
            if (!Sor(ny, sor, e)) {
                return Tizedesek(e, sor);
            }
            sorSzam_ = vege;
            felismerve = felismerve || sorokDb_ != 0 || jelolt_;
        }
        if (hiba_) {
            return false;
        }
        if (be_.memoria) {
            return Elutasit(sorSzam_ + 1, 1,
                            "nem fer a memoriaba: a sor legalabb " + std::to_string((be_.kellett >> 20) + 1) +
                                " MiB memoriat kivanna, annyi nincs szabad");
        }
        if (be_.hiba) {
            return Elutasit(std::max<uint64_t>(sorSzam_, 1), 1, "nem olvashato: olvasasi hiba");
        }
        if (be_.paratlan) {
            return Elutasit(sorSzam_, 1, "UTF-16 fajl paratlan szamu bajttal a vegen: csonka fajl?");
        }
        if (sorokDb_ == 0 && !jelolt_) {
            return Elutasit(std::max<uint64_t>(sorSzam_, 1), 1, "nincs egy adatsor sem");
        }
        return Zar();
    }

    const Elutasitas& hiba() const { return hiba_; }

    static uint64_t Egy() { return 1; }

    // The column of a cell of the line being read.
    uint64_t Oszlop(const Cella& c) const { return javito::Oszlop(sor_, c.bajt); }

    // After a decimal number: how many cells of the whole file are decimal,
    // so that the user knows what converting them means. False.
    bool Tizedesek(javito::Elvalaszto e, std::string& sor)
    {
        if (!tizedesHiba_) {
            return false;
        }
        while (be_.Sor(sor)) {
            javito::Nyomok ny;
            javito::Cellak(sor, e, cella_, ny, [](const Cella&, size_t) {});
            tizedes_ += ny.tizedes;
        }
        hiba_.ok += "; " + std::to_string(tizedes_) + " cella tizedes";
        return false;
    }

    // The changes, each kind once, as NAME:LINE:COLUMN: javitva: ...
    void Jelent(const std::string& nevekNev) const
    {
        const auto egy = [this](uint64_t sor, uint64_t oszlop, const std::string& mi) {
            std::cout << Hely(sor, oszlop) << ": javitva: " << mi << '\n';
        };
        const auto tobb = [&egy](const Valtozas& v, const std::string& mi, const char* egyseg) {
            if (v.db != 0) {
                egy(v.sor, v.oszlop, mi + " (" + std::to_string(v.db) + " " + egyseg + ")");
            }
        };
        switch (be_.kodolas) {
        case javito::Kodolas::Bom:
            egy(1, 1, "UTF-8 BOM a fajl elejen: elhagyva");
            break;
        case javito::Kodolas::Utf16le:
            egy(1, 1, "UTF-16 LE (Unicode szoveg) kodolas: UTF-8-ra alakitva");
            break;
        case javito::Kodolas::Utf16be:
            egy(1, 1, "UTF-16 BE (Unicode szoveg) kodolas: UTF-8-ra alakitva");
            break;
        case javito::Kodolas::Utf8:
            if (kodlap_.db != 0) {
                egy(kodlap_.sor, 1, "Windows-1250 kodlap: UTF-8 lett belole");
            }
            break;
        }
        if (be_.crlf != 0) {
            egy(1, 1, "CR LF sorvegek: LF lett beloluk (" + std::to_string(be_.crlf) + " sor)");
        }
        if (be_.csakCr != 0) {
            egy(1, 1, "magaban allo CR sorvegek: LF lett beloluk (" + std::to_string(be_.csakCr) + " sor)");
        }
        tobb(uresSorok_, "ures sorok elhagyva", "sor");
        if (fejlec_.db != 0) {
            egy(fejlec_.sor, 1, "fejlec sor elhagyva: " + fejlecSzoveg_);
        }
        if (vanNev_) {
            egy(nevOszlop_.sor, 1,
                "a nevek oszlopa (" + std::to_string(sorokDb_) + " nev) a(z) " + nevekNev +
                    " fajlba kerult, sorrendben");
        }
        const char* jel = elvalasztoJel_ == javito::Elvalaszto::Pontosvesszo ? "pontosvesszo"
                          : elvalasztoJel_ == javito::Elvalaszto::Tab        ? "tabulator"
                                                                             : "vesszo";
        if (!munkafuzet) {
            tobb(elvalaszto_, std::string(jel) + " elvalasztok szokozre cserelve", "helyen");
        }
        tobb(nbsp_, "nem tores szokozok sima szokozre cserelve", "helyen");
        if (!munkafuzet) {
            tobb(idezet_, "idezojelek elhagyva", "cellaban");
            tobb(vegen_, "ures cellak a sorok vegen elhagyva", "sorban");
        }
        if (hianyzok_.db != 0) {
            std::string nevek;
            for (const std::string& hianyzo : hianyzoNevek_) {
                nevek += (nevek.empty() ? "" : ", ") + javito::Idez(hianyzo);
            }
            egy(hianyzok_.sor, 1,
                "hianyzo versenyzok ebben a futamban (" + std::to_string(hianyzok_.db) + "): " + nevek +
                    (hianyzok_.db > hianyzoNevek_.size() ? ", ..." : "") +
                    "; kimaradtak a tablazatbol es a nevek fajljabol");
        }
        for (const Keplet& x : kepletek_) {
            egy(fejlec_.sor, x.fejOszlop,
                "a(z) " + javito::Idez(x.fej) + " oszlop minden sorban a sor " + Mi(x.fajta) +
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

    uint64_t n() const { return sorokDb_; }
    uint64_t m() const { return static_cast<uint64_t>(m_); }
    bool vanNev() const { return vanNev_; }

    // The counts line, then the rows (a held first row among them).
    bool Kiir(std::FILE* ki) const
    {
        const std::string fej = std::to_string(sorokDb_) + " " + std::to_string(m_) + "\n";
        return std::fwrite(fej.data(), 1, fej.size(), ki) == fej.size() &&
               (!jeloltSor_ ||
                std::fwrite(jeloltSzoveg_.data(), 1, jeloltSzoveg_.size(), ki) == jeloltSzoveg_.size()) &&
               Masol(sorok_, ki);
    }

private:
    enum class Szamsor { Nincs, Jo, Eltero, Hianyzott };

    bool Elutasit(uint64_t sor, uint64_t oszlop, const std::string& ok)
    {
        hiba_.sor = sor;
        hiba_.oszlop = oszlop;
        hiba_.ok = ok;
        return false;
    }

    // A byte that the input's encoding has no character for.
    static std::string Kodolatlan(unsigned char b, bool cp1250)
    {
        char x[8];
        std::snprintf(x, sizeof x, "0x%02X", static_cast<unsigned>(b));
        return cp1250 ? std::string("a(z) ") + x +
                            " bajt sem UTF-8, sem Windows-1250 kodlapu karakter: mentse a fajlt UTF-8 "
                            "kodolassal (CSV UTF-8)"
                      : std::string("ervenytelen UTF-8 bajt (") + x +
                            ") egy UTF-8 fajlban: mentse a fajlt ujra UTF-8 kodolassal (CSV UTF-8)";
    }

    // What the first walk over a line keeps: its first two cells, its
    // first faulty ones, and whether it can head a table.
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

    // The line's cells walked once, into ny and kep_.
    void Nez(const std::string& sor, javito::Elvalaszto e, javito::Nyomok& ny)
    {
        Kep& k = kep_;
        const bool elso = sorokDb_ == 0 && !jelolt_ && fejlec_.db == 0; // nothing before but blank lines
        k.sorszamok = elso;
        k.fejlec = elso;
        k.szo = false;
        k.kovetkezo.clear();
        k.jeloltek.clear();
        k.osszeg = 0;
        k.lapok = 0;
        k.gyorsak = 0;
        k.vanRosszLap = false;
        k.hianyzik = true;
        k.ertekek.resize(kepletek_.size());
        k.vanErtek.assign(kepletek_.size(), false);
        size_t kk = 0; // the next column of figures
        javito::Cellak(sor, e, cella_, ny, [&](const Cella& c, size_t i) {
            if (i == 0) {
                k.elso = c;
            } else if (i == 1) {
                k.masodik = c;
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
            if (k.fejlec && i != 0 && javito::Osszesitonev(c.szoveg) != javito::Osszesito::Nincs) {
                k.jeloltek.push_back(
                    {i, javito::Osszesitonev(c.szoveg), c.szoveg, javito::Oszlop(sor, c.bajt)});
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
                        e == javito::Elvalaszto::Szokoz && i != 0 && k.elozo == Fajta::Szo &&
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

    // The line's laps, from cell tol on, between blanks, as a row of the
    // table: walked again, written as they come.
    bool Ir(const std::string& sor, javito::Elvalaszto e, size_t tol)
    {
        javito::Nyomok ny;
        sorSzoveg_.clear();
        bool jo = true;
        size_t kk = 0; // the next column of figures, which is not written
        bool elso = true;
        javito::Cellak(sor, e, cella_, ny, [&](const Cella& c, size_t i) {
            if (kk < kepletek_.size() && kepletek_[kk].oszlop == i) {
                ++kk;
                return;
            }
            if (i < tol) {
                return;
            }
            if (!elso) {
                sorSzoveg_ += ' ';
            }
            elso = false;
            sorSzoveg_ += c.szoveg;
            if (sorSzoveg_.size() >= kBlokk) {
                jo = jo && std::fwrite(sorSzoveg_.data(), 1, sorSzoveg_.size(), sorok_) == sorSzoveg_.size();
                sorSzoveg_.clear();
            }
        });
        sorSzoveg_ += '\n';
        return jo && std::fwrite(sorSzoveg_.data(), 1, sorSzoveg_.size(), sorok_) == sorSzoveg_.size();
    }

    // A cell that cannot stand in a row of lap times: refused with why.
    bool Rossz(const Cella& c)
    {
        switch (c.fajta) {
        case Fajta::Tizedes:
            tizedesHiba_ = true;
            return Elutasit(sorSzam_, Oszlop(c),
                            "tizedes szam (" + javito::Idez(c.szoveg) +
                                "): a koridok egesz szamok; kerekitse vagy valtsa at " +
                                "oket a tablazatkezeloben");
        case Fajta::Ido:
            return Elutasit(sorSzam_, Oszlop(c),
                            "ido (" + javito::Idez(c.szoveg) +
                                "): a koridok egesz szamok, nem perc:masodperc; valtsa at " +
                                "oket egy egysegbe (peldaul masodpercre)");
        case Fajta::Ures:
            return Elutasit(sorSzam_, Oszlop(c),
                            "ures cella a sor belsejeben: minden koridonek szam kell; egy kimaradt kornak "
                            "nincs erteke, amit korido tarolhatna: irja be a mert idot, vagy ha a "
                            "versenyzo nem futott, hagyja uresen minden koret (hianyzott)");
        case Fajta::Egesz:
            return Elutasit(sorSzam_, Oszlop(c),
                            "a szam kivul esik a 32 bites tartomanyon (-2147483648 .. 2147483647)");
        case Fajta::Szo:
            return Elutasit(sorSzam_, Oszlop(c),
                            "szo a koridok kozott (" + javito::Idez(c.szoveg) +
                                "): csak szamok allhatnak ott");
        case Fajta::Rossz:
            if (c.szoveg == "-" || c.szoveg == "+") {
                return Elutasit(sorSzam_, Oszlop(c), "magaban allo elojel, szamjegy nelkul");
            }
            break;
        }
        unsigned char b[4] = {};
        for (size_t i = 0; i < 4 && c.rossz + i < c.szoveg.size(); ++i) {
            b[i] = static_cast<unsigned char>(c.szoveg[c.rossz + i]);
        }
        return Elutasit(sorSzam_, Oszlop(c) + c.rossz,
                        ellenor::IdegenBajt(b, 3, ellenor::Eleje(), c.rossz != 0));
    }

    // One line of cells: a header, the counts, or a row.
    bool Sor(const javito::Nyomok& ny, const std::string& sor, javito::Elvalaszto e)
    {
        constexpr size_t kNincs = javito::Nyomok::kNincs;
        const Kep& k = kep_;
        size_t tol = 0; // the first cell of lap times
        if (k.sorszamok || k.fejlec) {
            fejlec_.Hol(sorSzam_, Egy);
            fejlecSzoveg_ = javito::Idez(sor);
            kepletek_ = k.jeloltek;
            // Between blanks a header's words are cells of their own.
            fejlecDb_ = e != javito::Elvalaszto::Szokoz ? ny.db : 0;
            return true;
        }
        if (sorokDb_ == 0 && !vanNev_ && k.elso.fajta == Fajta::Szo && (ny.db > 1 || fejlecDb_ > 1)) {
            // The first row, perhaps after a header or the counts: a name
            // first, then its laps, each of which must be one.
            vanNev_ = true;
            nevOszlop_.Hol(sorSzam_, Egy);
        } else if (sorokDb_ == 0 && !jelolt_ && ny.db == 2 && k.elso.fajta == Fajta::Egesz &&
                   k.masodik.fajta == Fajta::Egesz && !k.elso.tartomany && !k.masodik.tartomany) {
            // Two numbers first: the counts line, or a row of two laps; the
            // rows after it tell.
            jelolt_ = true;
            jeloltA_ = std::stoll(k.elso.szoveg);
            jeloltB_ = std::stoll(k.masodik.szoveg);
            szamsorHely_ = sorSzam_;
            jeloltSzoveg_ = k.elso.szoveg + " " + k.masodik.szoveg + "\n";
            Nyomoz(ny);
            return true;
        }
        if (vanNev_) {
            tol = 1;
            if (k.elso.fajta == Fajta::Ures) {
                return Elutasit(sorSzam_, Oszlop(k.elso), "ures nev a nevek oszlopaban");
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
        if (ny.db < fejlecDb_) {
            // The header has a column more: an empty last cell is a lap
            // left out, not a spreadsheet's padding.
            return Elutasit(
                sorSzam_, javito::Oszlop(sor, ny.utolso),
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
        if (vanNev_ && sorokDb_ != 0 && OsszesitoSor(k.elso.szoveg.data(), k.elso.szoveg.size())) {
            // A row of totals or averages under the table: held, and at the
            // end dropped where it is that figure of every column.
            osszesitoSor_ = sorSzam_;
            osszesitoNev_ = k.elso.szoveg;
            osszesitoCellak_.clear();
            size_t kk = 0;
            javito::Nyomok ures;
            javito::Cellak(sor, e, cella_, ures, [&](const Cella& c, size_t i) {
                if (kk < kepletek_.size() && kepletek_[kk].oszlop == i) {
                    ++kk;
                } else if (i != 0) {
                    osszesitoCellak_ += c.szoveg + "\n";
                }
            });
            return true;
        }
        size_t db = ny.db - tol;
        if (!kepletek_.empty()) {
            if (!Kepletek(k, ny, tol, db)) {
                return false;
            }
        } else {
            const size_t rossz = tol == 0 ? ny.rossz : ny.rossz1;
            if (rossz != kNincs) {
                return Rossz(tol == 0 ? k.rossz : k.rossz1);
            }
        }
        if (vanNev_ && db == 0 && m_ > 0) {
            return Elutasit(sorSzam_, Oszlop(k.elso),
                            "a sorban csak nev all (" + javito::Idez(k.elso.szoveg) + "), korido nelkul");
        }
        if (m_ < 0) {
            m_ = static_cast<int64_t>(db);
        } else if (static_cast<int64_t>(db) != m_) {
            return Elutasit(sorSzam_, javito::Oszlop(sor, ny.utolso),
                            "a sorban " + std::to_string(db) + " korido all, az elso adatsorban " +
                                std::to_string(m_) + ": minden versenyzonek ugyanannyi kell");
        }
        Nyomoz(ny);
        // A name alone is a row of no laps: a blank line.
        if (!Ir(sor, e, tol)) {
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

    // With columns of figures: the row's laps must all be laps, and each
    // figure the one its header names; db becomes the row's laps.
    bool Kepletek(const Kep& k, const javito::Nyomok& ny, size_t tol, size_t& db)
    {
        int64_t osszeg = k.osszeg;
        uint64_t lapok = k.lapok;
        uint64_t gyorsak = k.gyorsak;
        if (tol == 0) {
            if (k.elso.fajta != Fajta::Egesz || k.elso.tartomany) {
                return Rossz(k.elso);
            }
            const long long v = std::stoll(k.elso.szoveg);
            osszeg += v;
            ++lapok;
            gyorsak += v < 90 ? 1 : 0;
        }
        if (k.vanRosszLap) {
            return Rossz(k.rosszLap);
        }
        for (size_t i = 0; i < kepletek_.size(); ++i) {
            const Keplet& x = kepletek_[i];
            if (!k.vanErtek[i] || k.ertekek[i].fajta == Fajta::Ures) {
                return Elutasit(sorSzam_, javito::Oszlop(sor_, k.vanErtek[i] ? k.ertekek[i].bajt : ny.utolso),
                                "ures cella a(z) " + javito::Idez(x.fej) + " oszlopban");
            }
            const Cella& c = k.ertekek[i];
            const long double ertek = x.fajta == javito::Osszesito::Osszeg ? static_cast<long double>(osszeg)
                                      : x.fajta == javito::Osszesito::Darab
                                          ? static_cast<long double>(gyorsak)
                                      : lapok == 0 ? 0.0L
                                                   : static_cast<long double>(osszeg) / lapok;
            if (!javito::Mutatja(c.szoveg, ertek)) {
                return Elutasit(sorSzam_, Oszlop(c),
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

    // A name that names the row under a table that holds its columns'
    // sums or averages.
    static bool OsszesitoSor(const char* nev, size_t n)
    {
        return javito::Osszesitosor(nev, n) != javito::Osszesito::Nincs;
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

    // A row of plain integers between separators, once the table's shape
    // is known: written without cells (the bulk of a large export). False
    // where the line needs the cells' reading.
    bool Gyorsan(std::string& sor, javito::Elvalaszto e)
    {
        // The first row too, where nothing before it (a header, a names
        // column) asks for the cells' reading.
        const bool elso = sorokDb_ == 0;
        if ((elso && (vanNev_ || fejlec_.db != 0)) || e == javito::Elvalaszto::Szokoz || !kepletek_.empty() ||
            osszesitoSor_ != 0) {
            return false;
        }
        const char sep = e == javito::Elvalaszto::Pontosvesszo ? ';'
                         : e == javito::Elvalaszto::Tab        ? '\t'
                                                               : ',';
        size_t tol = 0;
        size_t nevVege = 0;
        if (vanNev_) {
            // A name of plain text up to the separator, with no blank at
            // either end, which the cells' reading would trim.
            nevVege = sor.find(sep);
            if (nevVege == std::string::npos) {
                return false;
            }
            for (size_t i = 0; i < nevVege; ++i) {
                const auto c = static_cast<unsigned char>(sor[i]);
                if (c == '"' || c == 0xA0 || c == 0xE2 || c < 0x20 || c == 0x7F) {
                    return false;
                }
            }
            if (nevVege == 0 || sor[0] == ' ' || sor[nevVege - 1] == ' ' ||
                OsszesitoSor(sor.data(), nevVege)) {
                return false;
            }
            tol = nevVege + 1;
        }
        size_t db = 0;
        size_t vegen = 0;
        // The first row's two numbers may be the counts line: the cells'
        // reading decides.
        const auto elfogad = [this, elso](size_t n) { return elso ? n > 2 : static_cast<int64_t>(n) == m_; };
        const size_t elsoSep = sor.find(sep, tol);
        // A line longer than the room a line takes unasked is written over
        // itself, as a second copy would take memory the question does not
        // cover: one line of 20,000,000 laps took 1.2 s through its cells,
        // 0.15 s so, in the line's own memory.
        const bool helyben = sor.size() > javito::kKerdezetlen;
        size_t hossz = 0;
        if (helyben) {
            if (!javito::GyorsHelyben(sor, tol, sep, elfogad, hossz, db, vegen)) {
                return false;
            }
        } else {
            sorSzoveg_.clear();
            if (!javito::Gyors(sor, tol, sep, sorSzoveg_, db, vegen) || !elfogad(db)) {
                return false;
            }
            sorSzoveg_.pop_back();
        }
        const char* const sorSzoveg = helyben ? sor.data() + tol : sorSzoveg_.data();
        const size_t sorHossz = helyben ? hossz : sorSzoveg_.size();
        if (elso) {
            m_ = static_cast<int64_t>(db);
            elvalasztoJel_ = e;
            elvalaszto_.Hol(
                sorSzam_, [&] { return javito::Oszlop(sor, elsoSep); }, db - 1 + vegen);
        } else {
            elvalaszto_.Hol(sorSzam_, Egy, db - 1 + vegen + (vanNev_ ? 1 : 0));
        }
        if (vegen != 0) {
            vegen_.Hol(sorSzam_, [&] { return javito::Oszlop(sor, sor.size() - vegen); });
        }
        if (std::fwrite(sorSzoveg, 1, sorHossz, sorok_) != sorHossz || std::fputc('\n', sorok_) == EOF ||
            (vanNev_ &&
             (std::fwrite(sor.data(), 1, nevVege, nevek_) != nevVege || std::fputc('\n', nevek_) == EOF))) {
            // Told once the reading ends.
            Elutasit(sorSzam_, 1, "a javitott tablazat nem irhato: " + uzenet::RendszerOk(errno));
        }
        ++sorokDb_;
        return true;
    }

    // What the cells' own mends were.
    void Nyomoz(const javito::Nyomok& ny)
    {
        if (ny.idezet != 0) {
            idezet_.Hol(
                sorSzam_, [&] { return javito::Oszlop(sor_, ny.elsoIdezet); }, ny.idezet);
        }
        if (ny.minusz != 0) {
            minusz_.Hol(
                sorSzam_, [&] { return javito::Oszlop(sor_, ny.elsoMinusz); }, ny.minusz);
        }
    }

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
        const auto sorok = static_cast<int64_t>(sorokDb_);
        const bool szamsor = sorokDb_ != 0 && (m_ != 2 || (jeloltA_ == sorok && jeloltB_ == 2) ||
                                               (jeloltA_ == 2 && jeloltB_ == sorok));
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
        szamsor_ = jeloltA_ == sorok && jeloltB_ == m_ ? Szamsor::Jo : Szamsor::Eltero;
        return true;
    }

    const std::string& nev_;
    javito::Bemenet be_;
    std::FILE* sorok_ = nullptr;
    std::FILE* nevek_ = nullptr;
    std::string sor_; // the line being read
    uint64_t sorSzam_ = 0;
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
    // The most lines a quoted cell may run over: a name or a header typed
    // with line breaks, not a quote left open that would join the file.
    static constexpr uint64_t kCellaSorok = 100;
    Cella cella_;                           // the cell being walked, its text's room kept
    std::vector<Keplet> kepletek_;          // the header's columns of figures, by column
    size_t fejlecDb_ = 0;                   // the header's cells
    Valtozas hianyzok_;                     // rows of absent racers, left out
    std::vector<std::string> hianyzoNevek_; // the first of them
    uint64_t osszesitoSor_ = 0;             // a held row of figures' line, 0 for none
    std::string osszesitoNev_;
    std::string osszesitoCellak_; // its laps' cells, each ended by a line feed
    Kep kep_;                     // the line's first walk
    std::string sorSzoveg_;
    std::string fejlecSzoveg_;
    javito::Elvalaszto elvalasztoJel_ = javito::Elvalaszto::Szokoz;
    Valtozas kodlap_; // the first line read as Windows-1250
    Valtozas uresSorok_, fejlec_, nevOszlop_, elvalaszto_, nbsp_, idezet_, vegen_, minusz_;
    Elutasitas hiba_;
    uint64_t tizedes_ = 0; // decimal cells so far
    bool tizedesHiba_ = false;
};

// Why a save failed, in the system's reason.
std::string Irhatatlan(int kod)
{
    return kod == EEXIST ? "mar letezik, nem irom felul"
                         : "nem irhato: " +
                               (kod == 0 || kod == EIO ? std::string("irasi hiba") : uzenet::RendszerOk(kod));
}

// Where the input's bytes are read from, from the start as often as
// needed: the file itself where it has a size, else a copy in kopia of
// everything it gives. Null where that fails, which has been told.
std::FILE* Forras(const std::string& nev, std::FILE* be, mentes::Mentes& kopia)
{
    uint64_t meret = 0;
    bool ismert = false;
    if (!fuggvenyek::rendszer::Meret(be, meret, ismert)) {
        std::cout << nev << ": nem olvashato: " << ellenor::RendszerOk(errno) << '\n';
        return nullptr;
    }
    if (ismert) {
        return be;
    }
    if (!kopia.Nyit()) {
        std::cout << nev << ": nem masolhato at olvasasra: " << uzenet::RendszerOk(errno) << '\n';
        return nullptr;
    }
    std::vector<char> b(size_t{1} << 16);
    bool hiba = false;
    for (;;) {
        if (mentes::Megszakithato::Jott() != 0) {
            std::cout << nev << ": megszakitva, nem irtam fajlt\n";
            return nullptr;
        }
        const size_t db = fuggvenyek::rendszer::Tolt(be, b.data(), b.size(), hiba);
        if (db == 0) {
            break;
        }
        if (std::fwrite(b.data(), 1, db, kopia.f()) != db) {
            std::cout << nev << ": nem masolhato at olvasasra: " << Irhatatlan(errno) << '\n';
            return nullptr;
        }
    }
    if (hiba) {
        std::cout << nev << ": nem olvashato: " << ellenor::RendszerOk(errno) << '\n';
        return nullptr;
    }
    if (std::fflush(kopia.f()) != 0 || std::fseek(kopia.f(), 0, SEEK_SET) != 0) {
        std::cout << nev << ": nem masolhato at olvasasra: " << Irhatatlan(errno) << '\n';
        return nullptr;
    }
    return kopia.f();
}

// What f's first bytes say of a workbook: a zip (.xlsx, .ods), or a
// refusal with how to export it, or neither. f is left at its start.
struct Munka {
    bool zip = false;
    const char* ok = nullptr;
};

Munka Munkafuzet(std::FILE* f)
{
    unsigned char b[8] = {};
    const size_t db = std::fread(b, 1, sizeof b, f);
    std::clearerr(f);
    Munka m;
    if (db >= 4 && std::memcmp(b, "PK\x03\x04", 4) == 0) {
        m.zip = true;
        m.ok =
            "munkafuzet (.xlsx vagy .ods: tomoritett fajl), nem CSV export, es ez a korido-javito zlib "
            "nelkul "
            "keszult: a tablazatkezeloben mentse minden lapjat kulon CSV fajlba (Fajl, Mentes maskent, CSV), "
            "es azt javitsa";
    } else if (db == 8 && std::memcmp(b, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) == 0) {
        // A password-protected .xlsx is such a compound file, holding the
        // workbook as its stream EncryptedPackage.
        static const char kNev[] = "E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0";
        std::vector<char> t(size_t{1} << 16);
        std::string vege;
        bool titkos = false;
        std::fseek(f, 0, SEEK_SET);
        for (size_t n = 0, k = 0; !titkos && k < 64 && (n = std::fread(t.data(), 1, t.size(), f)) != 0; ++k) {
            vege.append(t.data(), n);
            titkos = vege.find(std::string(kNev, sizeof kNev - 1)) != std::string::npos;
            vege.erase(0, vege.size() > 64 ? vege.size() - 64 : 0);
        }
        std::clearerr(f);
        m.ok =
            titkos
                ? "jelszoval vedett munkafuzet: a tablazatkezeloben mentse jelszo nelkul (Fajl, Mentes "
                  "maskent, a jelszo torlesevel), es azt javitsa"
                : "regi Excel munkafuzet (.xls), nem CSV export: a tablazatkezeloben mentse minden lapjat "
                  "kulon CSV fajlba (Fajl, Mentes maskent, CSV), vagy .xlsx munkafuzetkent, es azt javitsa";
    }
    std::fseek(f, 0, SEEK_SET);
    return m;
}

// Whether the file at nev is what an earlier mend wrote there, which
// --felulir may replace: a regular file korido reads as a table.
bool SajatTabla(const std::string& nev)
{
    return mentes::Kozonseges(nev) && ellenor::Vizsgal(nev).fajta == Lelet::Jo;
}

// The same for a names file: a regular file of text lines, valid UTF-8
// without control bytes, of a size a class's names have.
bool SajatNevek(const std::string& nev)
{
    if (!mentes::Kozonseges(nev)) {
        return false;
    }
    const fuggvenyek::Fajl f(fuggvenyek::rendszer::Megnyit(nev));
    if (!f) {
        return false;
    }
    std::string s;
    char b[4096];
    for (size_t db = 0; (db = std::fread(b, 1, sizeof b, f.get())) != 0;) {
        s.append(b, db);
        if (s.size() > (size_t{64} << 20)) {
            return false;
        }
    }
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t u = c >= 0x80 ? javito::Utf8(s.data(), i, s.size())
                         : (c >= 0x20 || c == '\n' || c == '\r' || c == '\t') ? 1
                                                                              : 0;
        if (u == 0) {
            return false;
        }
        i += u;
    }
    return true;
}

// A workbook's sheet behind the lines: its places, and what the reading
// of its cells dropped, as whole lines to say.
struct Lapja {
    std::function<std::string(uint64_t, uint64_t)> hely;
    std::vector<std::string> valtozasok;
};

// Mends the lines in forras (read from the start) into cel and nevekCel;
// hol names the input in messages. true when saved.
bool Ment(const tars::Program& p, const std::string& hol, std::FILE* forras, const std::string& cel,
          const std::string& nevekCel, bool felulir, const Lapja* lap = nullptr);

#if defined(KORIDO_ZLIB)
// A sheet's name as part of a file name: letters and digits (those of
// other scripts too) and '-' kept, every run of other bytes one '_'
// (1. futam: 1_futam), so that no name holds a blank korido would split
// at, a separator of folders, a dot run or a byte a system refuses.
std::string FajlResz(const std::string& lap)
{
    std::string ki;
    bool elvalaszt = false;
    for (size_t i = 0; i < lap.size() && ki.size() < 100;) {
        const auto c = static_cast<unsigned char>(lap[i]);
        size_t u = c >= 0x80 ? javito::Utf8(lap.data(), i, lap.size()) : 0;
        u = u != 0 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
                ? std::max<size_t>(u, 1)
                : 0;
        if (u == 0) {
            elvalaszt = !ki.empty();
            ++i;
            continue;
        }
        if (elvalaszt) {
            ki += '_';
            elvalaszt = false;
        }
        ki.append(lap, i, u);
        i += u;
    }
    return ki.empty() ? "lap" : ki;
}

// A file name as a shell takes it, in quotes where it needs them.
std::string Parancsban(const std::string& nev)
{
    if (nev.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_./") ==
        std::string::npos) {
        return nev;
    }
    std::string ki = "'";
    for (const char c : nev) {
        ki += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return ki + "'";
}

// A workbook's sheets, each a heat: read into scratch files of cells in
// one walk, then each mended as an export of that sheet is.
bool JavitMunkafuzet(const tars::Program& p, const std::string& nev, std::FILE* forras, const std::string& o,
                     const std::string& nevekO, bool felulir, const std::vector<std::string>& valasztott)
{
    uint64_t meret = 0;
    bool ismert = false;
    munkafuzet::Munkafuzet w;
    if (!fuggvenyek::rendszer::Meret(forras, meret, ismert) || !ismert) {
        std::cout << nev << ": nem olvashato: " << ellenor::RendszerOk(errno) << '\n';
        return false;
    }
    if (!w.Nyit(forras, meret)) {
        std::cout << nev << ": hiba: " << w.hiba() << "; nem irtam fajlt\n";
        return false;
    }
    struct Lap {
        std::string nev;
        std::unique_ptr<mentes::Mentes> cellak;
        std::unique_ptr<munkalap::Munkalap> m;
    };
    std::vector<Lap> lapok;
    std::vector<bool> megvan(valasztott.size(), false);
    std::vector<std::string> kihagyott;
    std::string osszes; // every sheet's name, for a --lap that names none
    // The cells wait beside the output: -o's where it is given (a pipe's
    // name, /dev/stdin, has no folder to write in).
    const std::string mellette = o.empty() ? Mellette(nev, "-javitott.txt") : o;
    bool irasHiba = false;
    struct Latogato {
        std::function<bool(const std::string&, bool)> lap;
        std::function<bool(uint32_t, const munkafuzet::Cella*, size_t)> sor;
        bool Lap(const std::string& n, bool rejtett) const { return lap(n, rejtett); }
        bool Sor(uint32_t s, const munkafuzet::Cella* c, size_t db) const { return sor(s, c, db); }
        static bool LapVege() { return true; }
    } l;
    size_t sorszam = 0;
    l.lap = [&](const std::string& n, bool rejtett) {
        ++sorszam;
        osszes += (osszes.empty() ? "" : ", ") + javito::Idez(n);
        bool kell = valasztott.empty() && !rejtett;
        for (size_t i = 0; i < valasztott.size(); ++i) {
            if (valasztott[i] == n || valasztott[i] == std::to_string(sorszam)) {
                kell = true;
                megvan[i] = true;
            }
        }
        if (!kell) {
            if (rejtett && valasztott.empty()) {
                kihagyott.push_back(nev + ":" + javito::Idez(n) +
                                    ": rejtett lap, kihagyva (--lap valasztja)");
            }
            return false;
        }
        Lap x;
        x.nev = n;
        // NOLINTNEXTLINE(modernize-make-unique): the programs build as C++11
        x.cellak.reset(new mentes::Mentes(mellette));
        if (!x.cellak->Nyit()) {
            irasHiba = true;
            return false;
        }
        // NOLINTNEXTLINE(modernize-make-unique): the programs build as C++11
        x.m.reset(new munkalap::Munkalap(nev + ":" + javito::Idez(n), x.cellak->f()));
        lapok.push_back(std::move(x));
        return true;
    };
    l.sor = [&](uint32_t s, const munkafuzet::Cella* c, size_t db) {
        if (mentes::Megszakithato::Jott() != 0 || !lapok.back().m->Sor(s, c, db)) {
            irasHiba = true;
            return false;
        }
        return true;
    };
    if (!w.Olvas(l)) {
        if (mentes::Megszakithato::Jott() != 0) {
            std::cout << nev << ": megszakitva, nem irtam fajlt\n";
        } else if (irasHiba) {
            std::cout << nev << ": a munkafuzet cellai nem irhatok at: " << Irhatatlan(errno)
                      << "; nem irtam fajlt\n";
        } else {
            std::cout << (lapok.empty() ? nev : lapok.back().m->hely()) << ": hiba: " << w.hiba()
                      << "; nem irtam fajlt\n";
        }
        return false;
    }
    for (size_t i = 0; i < valasztott.size(); ++i) {
        if (!megvan[i]) {
            std::cout << nev << ": hiba: nincs ilyen lap: " << javito::Idez(valasztott[i])
                      << " (a lapok: " << osszes << "); nem irtam fajlt\n";
            return false;
        }
    }
    for (const std::string& k : kihagyott) {
        std::cout << k << '\n';
    }
    std::vector<Lap*> futamok;
    for (Lap& x : lapok) {
        if (x.m->vanSzam()) {
            futamok.push_back(&x);
        } else {
            std::cout << x.m->hely() << ": "
                      << (x.m->ures() ? "ures lap" : "nincs rajta beirt szam, nem tablazat")
                      << ", kihagyva\n";
        }
    }
    if (futamok.empty()) {
        std::cout << nev << ": hiba: egyik lapjan sincs tablazat; nem irtam fajlt\n";
        return false;
    }
    if ((!o.empty() || !nevekO.empty()) && futamok.size() > 1) {
        std::cout
            << nev << ": hiba: a munkafuzet " << futamok.size()
            << " lapjan all tablazat: a -o es a --nevek egy lapra vonatkozhat, valasszon egyet (--lap); "
               "nem irtam fajlt\n";
        return false;
    }
    std::vector<std::string> celok;
    std::vector<std::string> nevekCelok;
    for (const Lap* x : futamok) {
        const bool egy = futamok.size() == 1;
        const std::string resz = egy ? std::string() : "-" + FajlResz(x->nev);
        celok.push_back(egy && !o.empty() ? o : Mellette(nev, (resz + "-javitott.txt").c_str()));
        nevekCelok.push_back(egy && !nevekO.empty() ? nevekO : Mellette(nev, (resz + "-nevek.lst").c_str()));
        for (size_t i = 0; i + 1 < celok.size(); ++i) {
            if (celok[i] == celok.back()) {
                std::cout << nev << ": hiba: a(z) " << javito::Idez(futamok[i]->nev) << " es a(z) "
                          << javito::Idez(x->nev) << " lap ugyanazt a fajlnevet kapna (" << celok.back()
                          << "); nevezze at az egyiket; nem irtam fajlt\n";
                return false;
            }
        }
    }
    bool mind = true;
    std::vector<std::string> mentve;
    for (size_t i = 0; i < futamok.size(); ++i) {
        munkalap::Munkalap& m = *futamok[i]->m;
        const std::string& cel = celok[i];
        const std::string& nevekCel = nevekCelok[i];
        mentes::Mentes sorok(cel);
        mentes::Mentes helyek(cel);
        if (!sorok.Nyit() || !helyek.Nyit()) {
            p.Uzenet(cel + ": " + Irhatatlan(errno));
            mind = false;
            continue;
        }
        if (!m.Kiir(sorok.f(), helyek.f())) {
            std::cout << m.hiba().hely << ": hiba: " << m.hiba().ok << "; nem irtam fajlt\n";
            mind = false;
            continue;
        }
        Lapja lap;
        lap.hely = [&m](uint64_t sor, uint64_t oszlop) { return m.Hely(sor, oszlop); };
        for (const auto& v : m.valtozasok()) {
            lap.valtozasok.push_back(m.hely() + "!" + v.cim + ": javitva: " + v.mi);
        }
        futamok[i]->cellak.reset();
        if (Ment(p, m.hely(), sorok.f(), cel, nevekCel, felulir, &lap)) {
            mentve.push_back(cel);
        } else {
            mind = false;
        }
        if (mentes::Megszakithato::Jott() != 0) {
            return false;
        }
    }
    if (mentve.size() > 1) {
        std::cout << nev << ": " << mentve.size()
                  << " futam mentve; a felev rangsora: korido-rangsor --osszesen";
        for (const std::string& c : mentve) {
            std::cout << ' ' << Parancsban(c);
        }
        std::cout << '\n';
    }
    return mind;
}
#endif

// Mends one file; true when it was mended or already well-formed.
bool Javit(const tars::Program& p, const std::string& nev, const std::string& cel,
           const std::string& nevekCel, bool felulir, const std::vector<std::string>& lapok)
{
    const fuggvenyek::Fajl be(fuggvenyek::rendszer::Megnyit(nev));
    if (!be) {
        std::cout << nev << ": nem nyithato meg: " << ellenor::RendszerOk(errno) << '\n';
        return false;
    }
    const std::string tablaNev = cel.empty() ? Mellette(nev, "-javitott.txt") : cel;
    // A signal while it reads stops it cleanly: the scratch files go.
    const mentes::Megszakithato megszakithato;
    // The input is read twice, by korido's reader and by the mend. A pipe,
    // a FIFO or a terminal gives its bytes once: they are kept in a scratch
    // file beside the output and read from there.
    mentes::Mentes masolat(tablaNev);
    std::FILE* const forras = Forras(nev, be.get(), masolat);
    if (forras == nullptr) {
        return false;
    }
    Lelet eleve;
    {
        fuggvenyek::Olvaso o(forras);
        eleve = ellenor::Vizsgal(o);
    }
    if (eleve.fajta == Lelet::Olvashatatlan) {
        std::cout << nev << ": " << eleve.ok << '\n';
        return false;
    }
    if (eleve.fajta == Lelet::Jo) {
        std::cout << nev << ": jo: " << eleve.n << " versenyzo, " << eleve.m
                  << " korido; nincs mit javitani, nem irtam fajlt\n";
        return true;
    }
    if (std::fseek(forras, 0, SEEK_SET) != 0) {
        std::cout << nev << ": nem olvashato: " << ellenor::RendszerOk(errno) << '\n';
        return false;
    }
    const Munka munka = Munkafuzet(forras);
#if defined(KORIDO_ZLIB)
    if (munka.zip) {
        return JavitMunkafuzet(p, nev, forras, cel, nevekCel, felulir, lapok);
    }
#endif
    if (munka.ok != nullptr) {
        std::cout << nev << ":1:1: hiba: " << munka.ok << "; nem irtam fajlt\n";
        return false;
    }
    if (!lapok.empty()) {
        std::cout << nev
                  << ": hiba: a --lap munkafuzet lapjat valasztja, ez nem munkafuzet; nem irtam fajlt\n";
        return false;
    }
    return Ment(p, nev, forras, tablaNev, nevekCel.empty() ? Mellette(nev, "-nevek.lst") : nevekCel, felulir);
}

bool Ment(const tars::Program& p, const std::string& hol, std::FILE* forras, const std::string& cel,
          const std::string& nevekCel, bool felulir, const Lapja* lap)
{
    if (mentes::EgyNev(cel, nevekCel)) {
        std::cout << hol << ": a javitott tablazat es a nevek fajlja ugyanaz volna (" << cel
                  << "); adjon meg masik nevet (-o vagy --nevek); nem irtam fajlt\n";
        return false;
    }
    p.Szokozos(cel, "vagy a javitas igy is elkeszul");
    // With --felulir an earlier mend's outputs may stand there; nothing
    // else ever does.
    bool regiTabla = false;
    bool regiNevek = false;
    for (const std::string* c : {&cel, &nevekCel}) {
        const int van = mentes::Van(*c);
        const bool sajat = van == 0 && felulir && (c == &cel ? SajatTabla(*c) : SajatNevek(*c));
        if (van != ENOENT && !sajat) {
            p.Uzenet(*c + ": " +
                     (van != 0  ? Irhatatlan(van)
                      : felulir ? std::string("mar letezik, es nem korido-javito kimenete: nem irom felul")
                                : std::string("mar letezik, nem irom felul (--felulir: a korabbi javitas "
                                              "kimenetet lecsereli)")) +
                     "; " + hol + " nincs javitva");
            return false;
        }
        (c == &cel ? regiTabla : regiNevek) = sajat;
    }
    mentes::Mentes sorok(cel); // the rows, until the counts are known
    mentes::Mentes nevek(nevekCel);
    mentes::Mentes ki(cel);
    if (!sorok.Nyit() || !nevek.Nyit() || !ki.Nyit()) {
        p.Uzenet(cel + ": " + Irhatatlan(errno));
        return false;
    }
    Javitas j(hol, forras);
    if (lap != nullptr) {
        j.munkafuzet = true;
        j.hely = lap->hely;
    }
    if (!j.Olvas(sorok.f(), nevek.f())) {
        std::cout << j.Hely(j.hiba().sor, j.hiba().oszlop) << ": hiba: " << j.hiba().ok
                  << "; nem irtam fajlt\n";
        return false;
    }
    if (!j.Kiir(ki.f()) || std::fflush(ki.f()) != 0) {
        p.Uzenet(cel + ": " + Irhatatlan(errno));
        return false;
    }
    // What was written is what korido reads, by the module's own reader,
    // before it gets its name.
    std::rewind(ki.f());
    fuggvenyek::Olvaso o(ki.f());
    const ellenor::Lelet l = ellenor::Vizsgal(o);
    if (l.fajta != ellenor::Lelet::Jo || static_cast<uint64_t>(l.n) != j.n() ||
        static_cast<uint64_t>(l.m) != j.m()) {
        p.Uzenet(cel + ": a javitott tablazat nem jo (" + l.ok + "); nem mentettem");
        return false;
    }
    if (mentes::Megszakithato::Jott() != 0) {
        p.Uzenet(cel + ": megszakitva, nem mentettem");
        return false;
    }
    j.Jelent(nevekCel);
    if (lap != nullptr) {
        for (const std::string& v : lap->valtozasok) {
            std::cout << v << '\n';
        }
    }
    bool nevekHelyen = true;
    int nevekHiba = 0;
    {
        const mentes::Vedelem vedelem;
        errno = 0;
        if (!(regiTabla ? ki.Csere(SajatTabla) : ki.Helyere())) {
            p.Uzenet(cel + ": " + Irhatatlan(errno));
            return false;
        }
        nevekHelyen = !j.vanNev() || (regiNevek ? nevek.Csere(SajatNevek) : nevek.Helyere());
        nevekHiba = errno;
        // Names an earlier mend wrote beside a table that now has none
        // would name its racers wrongly.
        if (!j.vanNev() && regiNevek) {
            mentes::Torol(nevekCel);
        }
    }
    // The table stands: it is said, also where its names could not follow.
    std::cout << "Mentve: " << cel << " (" << j.n() << " versenyzo, " << j.m() << " korido)\n";
    if (!nevekHelyen) {
        p.Uzenet(nevekCel + ": " + Irhatatlan(nevekHiba) + "; a nevek nem mentek el, a tablazat igen");
        return false;
    }
    if (j.vanNev()) {
        std::cout << "Mentve: " << nevekCel << " (" << j.n() << " nev)\n";
    } else if (regiNevek) {
        std::cout << "Torolve: " << nevekCel << " (a korabbi javitas nevei; az uj tablazatban nincs nev)\n";
    }
    return true;
}

} // namespace

namespace {

int Fut(int argc, char** argv)
{
    tars::Program p("korido-javito", kHasznalat);
    if (!p.Feldolgoz(argc, argv,
                     {{"-o", nullptr, "egy fajlnev"},
                      {"--nevek", nullptr, "egy fajlnev"},
                      {"--felulir", nullptr, nullptr},
                      {"--lap", nullptr, "egy lap neve vagy sorszama"}})) {
        return p.Kod();
    }
    if ((p.Van("-o") || p.Van("--nevek")) && p.Nevek().size() > 1) {
        p.Hiba("-o es --nevek csak egy FAJL mellett adhato meg");
        return p.Kod();
    }
    if (p.Van("-o") && p.Van("--nevek") && mentes::EgyNev(p.Ertek("-o"), p.Ertek("--nevek"))) {
        p.Hiba("a -o es a --nevek ugyanazt a fajlt nevezi meg: " + p.Ertek("-o"));
        return p.Kod();
    }
    mentes::Felkeszul();
    bool mind = true;
    const size_t db = p.Mindegyik(
        [&](const std::string& nev, bool hosszu) {
            if (hosszu) {
                std::cout << nev << ": nem nyithato meg: " << ellenor::RendszerOk(ENAMETOOLONG) << '\n';
                mind = false;
                return;
            }
            // A file too large for the memory left is refused alone, its
            // scratch files gone as Javit unwound; the next one goes on.
            try {
                mind = Javit(p, nev, p.Ertek("-o"), p.Ertek("--nevek"), p.Van("--felulir"),
                             p.Ertekek("--lap")) &&
                       mind;
            } catch (const std::bad_alloc&) {
                std::cout << nev << ": nem fer a memoriaba; nem irtam fajlt\n";
                mind = false;
            }
            // Stopped by a signal: its scratch files are gone, and the
            // program ends as the signal asked.
            const int jel = mentes::Megszakithato::Jott();
            if (jel != 0) {
                std::signal(jel, SIG_DFL);
                std::raise(jel);
            }
        },
        std::cout);
    return p.Vege(mind, db, "nincs mit javitani");
}

} // namespace

int main(int argc, char** argv)
{
    return tars::Vedve("korido-javito", [argc, argv] { return Fut(argc, argv); });
}
