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

#include "dontes.h"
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
    "Hasznalat: korido-javito [-o KIMENET] [--nevek NEVEK] [--felulir] [--lap LAP]... [--kimaradt-lassu MP] "
    "FAJL...\n"
    "Egy tablazatkezelo exportjabol (CSV pontosvesszovel vagy vesszovel, fejlec,\n"
    "nevek oszlopa, BOM, UTF-16, CR LF) vagy munkafuzetebol (.xlsx, .ods: minden\n"
    "lapja egy futam) korido szamara olvashato tablazatot ir, es megmondja, mit\n"
    "valtoztatott. Ami talalgatast kivanna (tizedes szam, ido, datum, ures\n"
    "cella, kulonbozo hosszu sorok), azt a helyevel visszautasitja.\n"
    "  -o KIMENET      a javitott tablazat neve (egy FAJL eseten);\n"
    "                  alapertelmezes: NEV-javitott.txt a FAJL mellett\n"
    "  --nevek NEVEK   a nevek fajlja (egy FAJL eseten); alapertelmezes: NEV-nevek.lst\n"
    "  --lap LAP       munkafuzetbol csak ezt a lapot (nevvel vagy 1-tol szamolt\n"
    "                  sorszammal; tobbszor is megadhato); alapertelmezes: minden\n"
    "                  lap, NEV-NN-LAP-javitott.txt es NEV-NN-LAP-nevek.lst neven\n"
    "                  (NN a lap helye a munkafuzetben: 01, 02, ...)\n"
    "  --kimaradt-lassu MP  egy kimaradt kort (ures cella a sor belsejeben vagy\n"
    "                  a vegen) MP masodperces lassu korkent ir, es helyenkent\n"
    "                  megmondja; alapertelmezes: visszautasitja\n"
    "  --felulir       a korabbi javitas kimeneteit (egy jo tablazatot es egy nevek\n"
    "                  fajljat ugyanott) lecsereli, es a munkafuzet azon korabbi\n"
    "                  kimeneteit, amelyeket ma egy lapja sem ad, torli; mas\n"
    "                  letezo fajlt soha nem ir felul es nem torol\n"
    "Letezo fajlt enelkul soha nem ir felul.\n"
    "Kilepesi kod: 0 ha minden fajl javitva vagy eleve jo, 1 ha valamelyik nem,\n"
    "2 ha hibas a hivas.\n";

using dontes::Elutasitas;
using dontes::Valtozas;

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

// One line of an export, as the decision stage's row: its cells by the
// file's separator, its places the line's character columns.
struct Sorja {
    const std::string& szoveg;
    javito::Elvalaszto e;
    uint64_t sor;
    bool szokoz;

    Sorja(const std::string& s, javito::Elvalaszto el, uint64_t n)
        : szoveg(s), e(el), sor(n), szokoz(el == javito::Elvalaszto::Szokoz)
    {
    }
    template <class V> void Cellak(Cella& c, javito::Nyomok& ny, V v) const
    {
        javito::Cellak(szoveg, e, c, ny, v);
    }
    uint64_t Oszlop(size_t bajt) const { return javito::Oszlop(szoveg, bajt); }
    uint64_t Benne(const Cella& c) const { return javito::Oszlop(szoveg, c.bajt) + c.rossz; }
    // Where the cell after the last begins: past its separator, or past
    // the line's end where none follows.
    uint64_t Utana(const javito::Nyomok& ny) const
    {
        const char sep = e == javito::Elvalaszto::Pontosvesszo ? ';'
                         : e == javito::Elvalaszto::Tab        ? '\t'
                         : e == javito::Elvalaszto::Vesszo     ? ','
                                                               : ' ';
        size_t i = ny.utolso;
        if (i < szoveg.size() && szoveg[i] == '"') {
            for (++i;
                 i < szoveg.size() && !(szoveg[i] == '"' && (i + 1 == szoveg.size() || szoveg[i + 1] != '"'));
                 i += szoveg[i] == '"' ? 2 : 1) {
            }
        }
        i = szoveg.find(sep, i);
        return javito::Oszlop(szoveg, i == std::string::npos ? szoveg.size() : i + 1);
    }
    std::string Szoveg() const { return javito::Idez(szoveg); }
};

// An export read as rows of cells for the decision stage: its encoding,
// line ends, separator and quotes, each mend said.
class Javitas {
public:
    Javitas(const std::string& nev, std::FILE* be) : nev_(nev), be_(be) {}

    std::string Hely(uint64_t sor, uint64_t oszlop) const
    {
        return nev_ + ':' + std::to_string(sor) + ':' + std::to_string(oszlop);
    }

    // Reads the whole input into d: false with d.hiba() where it must be
    // refused.
    bool Olvas(dontes::Dontes& d)
    {
        d_ = &d;
        std::string& sor = sor_;
        bool felismerve = false;
        javito::Elvalaszto e = javito::Elvalaszto::Szokoz;
        while (be_.Sor(sor)) {
            if (mentes::Megszakithato::Jott() != 0) {
                return d.Elutasit(sorSzam_, 1, "megszakitva");
            }
            ++sorSzam_;
            if (be_.rossz != 0) {
                return d.Elutasit(sorSzam_, be_.rossz, Kodolatlan(be_.rosszBajt, be_.cp1250));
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
            d.Nez(Sorja(sor, e, sorSzam_), ny);
            // A quoted cell holding a line end (a header or a name typed
            // with Alt+Enter) goes on in the next line: joined by a blank,
            // the row told at its first line.
            const uint64_t kezdet = sorSzam_;
            while (ny.nyitott) {
                if (sorSzam_ - kezdet == kCellaSorok || !be_.Folytat(sor)) {
                    if (be_.memoria) {
                        break;
                    }
                    return d.Elutasit(kezdet, 1,
                                      "lezaratlan idezojel: egy idezojelben kezdodo cella " +
                                          std::string(sorSzam_ - kezdet == kCellaSorok
                                                          ? "tul sok sorban folytatodik"
                                                          : "a fajl vegeig tart") +
                                          "; a cellak idezojele zarja a cellat");
                }
                ++sorSzam_;
                if (be_.rossz != 0) {
                    return d.Elutasit(sorSzam_, be_.rossz, Kodolatlan(be_.rosszBajt, be_.cp1250));
                }
                ny = javito::Nyomok();
                d.Nez(Sorja(sor, e, kezdet), ny);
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
                    sorSzam_, [&] { return javito::Oszlop(sor, d.elso().bajt); }, ny.nbsp);
            }
            if (ny.vegen != 0) {
                vegen_.Hol(sorSzam_, [&] { return javito::Oszlop(sor, ny.utolso); });
            }
            if (ny.elvalaszto != 0) {
                elvalaszto_.Hol(
                    sorSzam_,
                    [&] {
                        return ny.db > 1 ? javito::Oszlop(sor, d.masodik().bajt) - 1
                                         : javito::Oszlop(sor, d.elso().bajt);
                    },
                    ny.elvalaszto);
                elvalasztoJel_ = e;
            }
            tizedes_ += ny.tizedes;
            if (!d.Sor(Sorja(sor, e, sorSzam_), ny)) {
                return Tizedesek(e, sor);
            }
            sorSzam_ = vege;
            felismerve = felismerve || d.Kezdodott();
        }
        if (d.hiba()) {
            return false;
        }
        if (be_.memoria) {
            return d.Elutasit(sorSzam_ + 1, 1,
                              "nem fer a memoriaba: a sor legalabb " +
                                  std::to_string((be_.kellett >> 20) + 1) + " MiB memoriat kivanna, " +
                                  std::to_string(be_.szabad >> 20) + " MiB szabad");
        }
        if (be_.hiba) {
            return d.Elutasit(std::max<uint64_t>(sorSzam_, 1), 1, "nem olvashato: olvasasi hiba");
        }
        if (be_.paratlan) {
            return d.Elutasit(sorSzam_, 1, "UTF-16 fajl paratlan szamu bajttal a vegen: csonka fajl?");
        }
        if (!d.Kezdodott()) {
            return d.Elutasit(std::max<uint64_t>(sorSzam_, 1), 1, "nincs egy adatsor sem");
        }
        return d.Zar();
    }

    static uint64_t Egy() { return 1; }

    // After a decimal number: how many cells of the whole file are decimal,
    // so that the user knows what converting them means. False.
    bool Tizedesek(javito::Elvalaszto e, std::string& sor)
    {
        if (!d_->tizedesHiba()) {
            return false;
        }
        while (be_.Sor(sor)) {
            javito::Nyomok ny;
            javito::Cellak(sor, e, cella_, ny, [](const Cella&, size_t) {});
            tizedes_ += ny.tizedes;
        }
        d_->hiba().ok += "; " + std::to_string(tizedes_) + " cella tizedes";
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
        d_->Jelent(nevekNev, [&] {
            const char* jel = elvalasztoJel_ == javito::Elvalaszto::Pontosvesszo ? "pontosvesszo"
                              : elvalasztoJel_ == javito::Elvalaszto::Tab        ? "tabulator"
                                                                                 : "vesszo";
            tobb(elvalaszto_, std::string(jel) + " elvalasztok szokozre cserelve", "helyen");
            tobb(nbsp_, "nem tores szokozok sima szokozre cserelve", "helyen");
            tobb(d_->idezet(), "idezojelek elhagyva", "cellaban");
            tobb(vegen_, "ures cellak a sorok vegen elhagyva", "sorban");
        });
    }

private:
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

    // A row of plain integers between separators, once the table's shape
    // is known: written without cells (the bulk of a large export). False
    // where the line needs the cells' reading.
    bool Gyorsan(std::string& sor, javito::Elvalaszto e)
    {
        // The first row too, where nothing before it (a header, a names
        // column) asks for the cells' reading.
        dontes::Dontes& d = *d_;
        const bool elso = d.n() == 0;
        if (!d.Egyszeru() || e == javito::Elvalaszto::Szokoz) {
            return false;
        }
        const char sep = e == javito::Elvalaszto::Pontosvesszo ? ';'
                         : e == javito::Elvalaszto::Tab        ? '\t'
                                                               : ',';
        size_t tol = 0;
        size_t nevVege = 0;
        if (d.vanNev()) {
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
                dontes::Dontes::OsszesitoSor(sor.data(), nevVege)) {
                return false;
            }
            tol = nevVege + 1;
        }
        size_t db = 0;
        size_t vegen = 0;
        // The first row's two numbers may be the counts line: the cells'
        // reading decides.
        const auto elfogad = [&d, elso](size_t n) {
            return elso ? n > 2 : static_cast<int64_t>(n) == d.hossz();
        };
        const size_t elsoSep = sor.find(sep, tol);
        // A line longer than the room a line takes unasked is written over
        // itself, as a second copy would take memory the question does not
        // cover: one line of 20,000,000 laps took 1.2 s through its cells,
        // 0.15 s so, in the line's own memory.
        const bool helyben = sor.size() > javito::kKerdezetlen;
        // The first row, but for a line too long to walk twice, goes to
        // the stage's cells: a running number, the laps' numbers as a
        // header, its end's place where a longer row follows.
        if (elso && !helyben) {
            return false;
        }
        size_t hossz = 0;
        bool kozonseges = false;
        if (helyben) {
            if (!javito::GyorsHelyben(sor, tol, sep, elfogad, hossz, db, vegen, kozonseges)) {
                return false;
            }
        } else {
            sorSzoveg_.clear();
            if (!javito::Gyors(sor, tol, sep, sorSzoveg_, db, vegen, kozonseges) || !elfogad(db)) {
                return false;
            }
            sorSzoveg_.pop_back();
        }
        const char* const sorSzoveg = helyben ? sor.data() + tol : sorSzoveg_.data();
        const size_t sorHossz = helyben ? hossz : sorSzoveg_.size();
        if (elso) {
            elvalasztoJel_ = e;
            elvalaszto_.Hol(
                sorSzam_, [&] { return javito::Oszlop(sor, elsoSep); }, db - 1 + vegen);
        } else {
            elvalaszto_.Hol(sorSzam_, Egy, db - 1 + vegen + (d.vanNev() ? 1 : 0));
        }
        if (vegen != 0) {
            vegen_.Hol(sorSzam_, [&] { return javito::Oszlop(sor, sor.size() - vegen); });
        }
        std::FILE* const sorok = d.sorok();
        std::FILE* const nevek = d.nevek();
        if (std::fwrite(sorSzoveg, 1, sorHossz, sorok) != sorHossz || std::fputc('\n', sorok) == EOF ||
            (d.vanNev() &&
             (std::fwrite(sor.data(), 1, nevVege, nevek) != nevVege || std::fputc('\n', nevek) == EOF))) {
            // Told once the reading ends.
            d.Elutasit(sorSzam_, 1, "a javitott tablazat nem irhato: " + uzenet::RendszerOk(errno));
        }
        // Its cells are the line's bytes from tol on, one for one. Where
        // the reading saw every lap between 10 and 999 there is nothing to
        // tell, and no second look: on a 344 MB export of such laps the
        // mend took 0.57 s of processor time so, 0.80 s with the look.
        if (kozonseges && !d.Kovetendo()) {
            d.Kozonsegesek(sorSzoveg, sorHossz, db, sorSzam_, 1);
        } else {
            d.Laptok(sorSzoveg, sorHossz, sorSzam_, 1,
                     [&sor, tol](size_t, size_t i) { return javito::Oszlop(sor, tol + i); });
        }
        d.Irt(db);
        return true;
    }

    const std::string& nev_;
    javito::Bemenet be_;
    dontes::Dontes* d_ = nullptr;
    std::string sor_; // the line being read
    uint64_t sorSzam_ = 0;
    // The most lines a quoted cell may run over: a name or a header typed
    // with line breaks, not a quote left open that would join the file.
    static constexpr uint64_t kCellaSorok = 100;
    Cella cella_; // a cell of the lines counted after a refusal
    std::string sorSzoveg_;
    javito::Elvalaszto elvalasztoJel_ = javito::Elvalaszto::Szokoz;
    Valtozas kodlap_; // the first line read as Windows-1250
    Valtozas uresSorok_, elvalaszto_, nbsp_, vegen_;
    uint64_t tizedes_ = 0; // decimal cells so far
};

// The names file beside the table cel, as the ranking looks for it:
// X-javitott.txt and X.txt both have X-nevek.lst.
std::string NevekMellett(const std::string& cel)
{
    const std::string javitott = "-javitott.txt";
    const bool mendett = cel.size() > javitott.size() &&
                         cel.compare(cel.size() - javitott.size(), javitott.size(), javitott) == 0;
    return mendett ? cel.substr(0, cel.size() - javitott.size()) + "-nevek.lst" : Mellette(cel, "-nevek.lst");
}

// Why a save failed, in the system's reason.
std::string Irhatatlan(int kod)
{
    return kod == EEXIST ? "mar letezik, nem irom felul" : "nem irhato: " + uzenet::IrasiOk(kod);
}

// Where the input's bytes are read from, from the start as often as
// needed: the file itself where it has a size, else a copy in kopia of
// everything it gives. Null where that fails, which has been told.
std::FILE* Forras(const std::string& nev, std::FILE* be, mentes::Munkafajl& kopia)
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

// What gives the decision stage its rows: an export's lines, or a
// workbook's sheet. hely names a place (row and column from 1) of it;
// olvas gives every row to the stage, false where it is refused (with the
// stage's hiba()); jelent says the mends, once the table is saved.
struct Sorforras {
    std::function<std::string(uint64_t, uint64_t)> hely;
    std::function<bool(dontes::Dontes&)> olvas;
    std::function<void(const dontes::Dontes&, const std::string&)> jelent;
};

// What became of a workbook's sheet, for the run's last lines.
struct Eredmeny {
    enum Allapot { Mentve, Elutasitva, NemMentve, Rejtett, Ures, NincsTabla };
    Allapot allapot = NemMentve;
    std::string hely; // Elutasitva: the place the refusal names
    std::string ok;   // NemMentve: why, as told
    std::string fajl; // Mentve: the table's file
    uint64_t n = 0;   // Mentve: racers
    uint64_t m = 0;   // Mentve: laps

    std::string Szoveg() const
    {
        switch (allapot) {
        case Mentve:
            return "mentve, " + std::to_string(n) + " x " + std::to_string(m) + ": " + fajl;
        case Elutasitva:
            return "elutasitva itt: " + hely;
        case NemMentve:
            return ok.empty() ? std::string("nem mentve") : "nem mentve: " + ok;
        case Rejtett:
            return "rejtett lap";
        case Ures:
            return "ures lap";
        case NincsTabla:
            break;
        }
        return "nincs rajta tablazat";
    }
};

// Mends what f gives into cel and nevekCel; hol names the input in
// messages. true when saved; what became of it in e, where given.
bool Ment(const tars::Program& p, const std::string& hol, const Sorforras& f, const std::string& cel,
          const std::string& nevekCel, bool felulir, Eredmeny* e = nullptr);

#if defined(KORIDO_ZLIB)
// Whether x could be the part a sheet gives a file name (FajlResz): a
// run of letters, digits (of any script), '-' and '_'.
bool ReszAlaku(const std::string& x)
{
    for (size_t i = 0; i < x.size();) {
        const auto c = static_cast<unsigned char>(x[i]);
        const size_t u = c >= 0x80 ? javito::Utf8(x.data(), i, x.size())
                         : (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                 c == '-' || c == '_'
                             ? 1
                             : 0;
        if (u == 0) {
            return false;
        }
        i += u;
    }
    return !x.empty();
}

// The earlier outputs of the workbook nev beside it that this run did not
// write (maradnak): a sheet renamed, moved, hidden, refused or emptied
// since. Removed with --felulir, and said; said without it. Only what the
// mender's names look like and its checks know as its own: NAME-NN-PART
// (NN a sheet's place) or an earlier version's NAME-PART of one of the
// workbook's sheets (reszek), or NAME where it had one heat, each
// -javitott.txt a table korido reads or -nevek.lst a names file, and
// none the mend of another input beside it (NAME-PART.csv): never a file
// the teacher made. Beside another input of the workbook's name
// (NAME.csv, NAME.ods) nothing is removed, as its outputs are named alike.
void Regiek(const std::string& nev, const std::vector<std::string>& reszek,
            const std::vector<std::string>& maradnak, bool felulir)
{
    const std::string alap = Mellette(nev, "");
#if defined(_WIN32)
    const size_t per = alap.find_last_of("/\\");
#else
    const size_t per = alap.find_last_of('/');
#endif
    const std::string mappa = per == std::string::npos ? std::string() : alap.substr(0, per + 1);
    const std::string tor = alap.substr(mappa.size());
    std::vector<std::string> bejegyzesek;
    if (!mentes::Bejegyzesek(mappa, bejegyzesek)) {
        return;
    }
    std::sort(bejegyzesek.begin(), bejegyzesek.end());
    const std::string sajat = nev.substr(std::min(nev.size(), mappa.size()));
    // Another input NAME-PART.x, whose mend the file may be, or NAME.x
    // beside the workbook (futamok.ods by futamok.xlsx), whose outputs
    // begin as this one's do.
    std::string tars;
    const auto masik = [&](const std::string& kozep) {
        const std::string bemenet = tor + kozep + ".";
        const auto i = std::find_if(bejegyzesek.begin(), bejegyzesek.end(), [&](const std::string& b) {
            return b != sajat && b.compare(0, bemenet.size(), bemenet) == 0;
        });
        tars = i != bejegyzesek.end() ? *i : std::string();
        return i != bejegyzesek.end();
    };
    if (masik("")) {
        if (felulir) {
            std::cout << nev << ": a korabbi kimenetek maradnak: mellette all a(z) " << mappa + tars
                      << " is, amelynek kimenetei ugyanigy kezdodnek\n";
        }
        return;
    }
    for (const std::string& b : bejegyzesek) {
        bool tabla = false;
        bool vegzodik = false;
        std::string kozep; // between the workbook's name and the ending
        for (const char* vege : {"-javitott.txt", "-nevek.lst"}) {
            const size_t h = std::strlen(vege);
            if (!vegzodik && b.size() >= tor.size() + h && b.compare(0, tor.size(), tor) == 0 &&
                b.compare(b.size() - h, h, vege) == 0) {
                vegzodik = true;
                tabla = vege[1] == 'j';
                kozep = b.substr(tor.size(), b.size() - tor.size() - h);
            }
        }
        if (!vegzodik || (!kozep.empty() && kozep[0] != '-')) {
            continue;
        }
        // -NN-PART of a sheet's place, or -PART of one of its sheets.
        const std::string resz = kozep.empty() ? kozep : kozep.substr(1);
        size_t jegyek = 0;
        while (jegyek < resz.size() && resz[jegyek] >= '0' && resz[jegyek] <= '9') {
            ++jegyek;
        }
        const bool szamozott =
            jegyek != 0 && jegyek < resz.size() && resz[jegyek] == '-' && ReszAlaku(resz.substr(jegyek + 1));
        const bool regi = std::find(reszek.begin(), reszek.end(), resz) != reszek.end();
        const std::string teljes = mappa + b;
        if ((!kozep.empty() && !szamozott && !regi) || masik(kozep) ||
            std::any_of(maradnak.begin(), maradnak.end(),
                        [&teljes](const std::string& m) { return mentes::EgyNev(m, teljes); }) ||
            !(tabla ? SajatTabla(teljes) : SajatNevek(teljes))) {
            continue;
        }
        if (!felulir) {
            std::cout << "Korabbi kimenet: " << teljes
                      << " (a munkafuzet egy lapja mar nem ad ilyet; a --felulir torli)\n";
            continue;
        }
        errno = 0;
        mentes::Torol(teljes);
        const int ok = errno;
        if (mentes::Van(teljes) == ENOENT) {
            std::cout << "Torolve: " << teljes
                      << " (a munkafuzet korabbi kimenete; ma egy lapja sem ad ilyet)\n";
        } else {
            std::cout << "Nem torolheto: " << teljes << ": " << uzenet::IrasiOk(ok) << '\n';
        }
    }
}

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
        size_t sorszam = 0; // its place among the workbook's sheets, from 1
        std::unique_ptr<mentes::Munkafajl> cellak;
        std::unique_ptr<munkalap::Munkalap> m;
        Eredmeny eredmeny;
    };
    std::vector<Lap> lapok;
    std::vector<bool> megvan(valasztott.size(), false);
    std::vector<std::string> kihagyott;
    std::string osszes; // every sheet's name, for a --lap that names none
    // The cells wait beside the output: -o's where it is given (a pipe's
    // name, /dev/stdin, has no folder to write in), or in the system's
    // temporary folder where that folder takes no file.
    const std::string mellette = o.empty() ? Mellette(nev, "-javitott.txt") : o;
    bool irasHiba = false;
    int irasOk = 0;
    munkalap::Latogato l;
    size_t sorszam = 0;
    l.lap = [&](const std::string& n, bool rejtett) {
        ++sorszam;
        osszes += (osszes.empty() ? "" : ", ") + javito::Idez(n);
        const bool kell = munkalap::Valasztja(valasztott, megvan, n, sorszam, rejtett);
        Lap x;
        x.nev = n;
        x.sorszam = sorszam;
        if (!kell) {
            // A hidden sheet is in the run's last lines; one --lap did not
            // choose is not.
            if (rejtett && valasztott.empty()) {
                kihagyott.push_back(nev + ":" + javito::Idez(n) +
                                    ": rejtett lap, kihagyva (--lap valasztja)");
                x.eredmeny.allapot = Eredmeny::Rejtett;
                lapok.push_back(std::move(x));
            }
            return false;
        }
        // NOLINTNEXTLINE(modernize-make-unique): the programs build as C++11
        x.cellak.reset(new mentes::Munkafajl(mellette));
        if (!x.cellak->Nyit()) {
            irasHiba = true;
            irasOk = errno;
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
            irasOk = errno;
            return false;
        }
        return true;
    };
    // A sheet whose cells found no scratch file is told by that reason,
    // never as a sheet without a table.
    const bool olvasva = w.Olvas(l);
    if (!olvasva || irasHiba) {
        if (mentes::Megszakithato::Jott() != 0) {
            std::cout << nev << ": megszakitva, nem irtam fajlt\n";
        } else if (irasHiba) {
            std::cout << nev << ": a munkafuzet cellai nem irhatok at: " << Irhatatlan(irasOk)
                      << "; nem irtam fajlt\n";
        } else {
            std::cout << (lapok.empty() ? nev : nev + ":" + javito::Idez(lapok.back().nev))
                      << ": hiba: " << w.hiba() << "; nem irtam fajlt\n";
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
        if (x.m == nullptr) {
            continue;
        }
        if (x.m->vanSzam()) {
            futamok.push_back(&x);
        } else {
            x.eredmeny.allapot = x.m->ures() ? Eredmeny::Ures : Eredmeny::NincsTabla;
            std::cout << x.m->hely() << ": "
                      << (x.m->ures() ? "ures lap" : "nincs rajta beirt szam, nem tablazat")
                      << ", kihagyva\n";
        }
    }
    // The run ends with what became of each sheet, in the workbook's order.
    const auto osszegez = [&] {
        for (const Lap& x : lapok) {
            std::cout << nev << ":" << javito::Idez(x.nev) << ": " << x.eredmeny.Szoveg() << '\n';
        }
    };
    if (futamok.empty()) {
        osszegez();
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
    // A file's name holds its sheet's place in the workbook, zero-padded
    // (futamok-01-1_futam-javitott.txt), so that a wildcard gives the heats
    // in the workbook's order and no two sheets share a file, whatever
    // letter case a system tells apart.
    const size_t szeles = std::max<size_t>(2, std::to_string(sorszam).size());
    std::vector<std::string> celok;
    std::vector<std::string> nevekCelok;
    for (const Lap* x : futamok) {
        const bool egy = futamok.size() == 1;
        std::string hanyadik = std::to_string(x->sorszam);
        hanyadik.insert(0, szeles - hanyadik.size(), '0');
        const std::string resz = egy ? std::string() : "-" + hanyadik + "-" + FajlResz(x->nev);
        celok.push_back(egy && !o.empty() ? o : Mellette(nev, (resz + "-javitott.txt").c_str()));
        nevekCelok.push_back(egy && !nevekO.empty() ? nevekO : Mellette(nev, (resz + "-nevek.lst").c_str()));
    }
    bool mind = true;
    std::vector<std::string> mentve;
    std::vector<std::string> maradnak; // the outputs of this run, which stay
    std::string javitando;             // the heats not saved
    for (size_t i = 0; i < futamok.size(); ++i) {
        munkalap::Munkalap& m = *futamok[i]->m;
        const std::string& cel = celok[i];
        const std::string& nevekCel = nevekCelok[i];
        Sorforras f;
        f.hely = [&m](uint64_t sor, uint64_t oszlop) { return m.Hely(sor, oszlop); };
        f.olvas = [&m](dontes::Dontes& d) { return m.Dont(d); };
        f.jelent = [&m](const dontes::Dontes& d, const std::string& nevek) {
            d.Jelent(nevek, [&m] { m.Jelent(); });
            for (const auto& v : m.valtozasok()) {
                std::cout << m.hely() << "!" << v.cim << ": javitva: " << v.mi << '\n';
            }
        };
        const bool jo = Ment(p, m.hely(), f, cel, nevekCel, felulir, &futamok[i]->eredmeny);
        futamok[i]->cellak.reset();
        // A sheet refused leaves its earlier outputs behind it; one that
        // was not saved for another reason (a name taken) keeps them.
        if (futamok[i]->eredmeny.allapot != Eredmeny::Elutasitva) {
            maradnak.push_back(cel);
            maradnak.push_back(nevekCel);
        }
        if (jo) {
            mentve.push_back(cel);
        } else {
            mind = false;
            javitando += (javitando.empty() ? "" : ", ") + javito::Idez(futamok[i]->nev);
        }
        if (mentes::Megszakithato::Jott() != 0) {
            return false;
        }
    }
    if (o.empty() && nevekO.empty() && valasztott.empty()) {
        std::vector<std::string> reszek(lapok.size());
        std::transform(lapok.begin(), lapok.end(), reszek.begin(),
                       [](const Lap& x) { return FajlResz(x.nev); });
        Regiek(nev, reszek, maradnak, felulir);
    }
    osszegez();
    // A term without one of its heats would rank the class wrongly: its
    // command waits until every heat is saved.
    if (!javitando.empty() && futamok.size() > 1) {
        std::cout
            << nev << ": " << mentve.size() << " futam mentve, nem mentett: " << javitando
            << "; javitsa ki, es futtassa ujra (--felulir): a felev rangsoranak parancsa minden futammal "
               "keszul\n";
    } else if (mentve.size() > 1) {
        // The ranking reads the workbook itself, its sheets in its order
        // under their names: the term is one command from it.
        std::cout << nev << ": " << mentve.size()
                  << " futam mentve; a felev rangsora: korido-rangsor --osszesen";
        for (const std::string& v : valasztott) {
            std::cout << " --lap " << tars::Parancsban(v);
        }
        std::cout << (nev.size() > 1 && nev[0] == '-' ? " -- " : " ") << tars::Parancsban(nev) << '\n';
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
    // Standard input or a descriptor by its name (/dev/stdin, /dev/fd/0)
    // has no folder of the user's: nothing of the mend goes beside it.
    const bool mappa = nev.compare(0, 5, "/dev/") != 0 && nev.compare(0, 6, "/proc/") != 0;
    const std::string tablaNev = cel.empty() ? Mellette(nev, "-javitott.txt") : cel;
    // Its names beside the output, where the ranking finds them.
    const std::string nevekNev = !nevekCel.empty() || mappa ? nevekCel : NevekMellett(tablaNev);
    // A signal while it reads stops it cleanly: the scratch files go.
    const mentes::Megszakithato megszakithato;
    // The input is read twice, by korido's reader and by the mend. A pipe,
    // a FIFO or a terminal gives its bytes once: they are kept in a scratch
    // file beside the output (or in the system's temporary folder) and read
    // from there.
    mentes::Munkafajl masolat(mappa || !cel.empty() ? tablaNev : std::string());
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
    if (cel.empty() && !mappa) {
        std::cout << nev
                  << ": hiba: nem fajl egy mappaban (cso vagy eszkoz), melle nem irhatok: adja meg "
                     "a kimenetet (-o KIMENET); nem irtam fajlt\n";
        return false;
    }
    const Munka munka = Munkafuzet(forras);
#if defined(KORIDO_ZLIB)
    if (munka.zip) {
        return JavitMunkafuzet(p, nev, forras, cel, nevekNev, felulir, lapok);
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
    Javitas j(nev, forras);
    Sorforras f;
    f.hely = [&j](uint64_t sor, uint64_t oszlop) { return j.Hely(sor, oszlop); };
    f.olvas = [&j](dontes::Dontes& d) { return j.Olvas(d); };
    f.jelent = [&j](const dontes::Dontes&, const std::string& nevek) { j.Jelent(nevek); };
    return Ment(p, nev, f, tablaNev, nevekNev.empty() ? Mellette(nev, "-nevek.lst") : nevekNev, felulir);
}

bool Ment(const tars::Program& p, const std::string& hol, const Sorforras& f, const std::string& cel,
          const std::string& nevekCel, bool felulir, Eredmeny* e)
{
    // A save that fails is told as it happens, and again in the
    // workbook's last lines.
    const auto nemMentve = [&p, e](const std::string& uzenet) {
        p.Uzenet(uzenet);
        if (e != nullptr) {
            e->allapot = Eredmeny::NemMentve;
            e->ok = uzenet;
        }
    };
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
            nemMentve(*c + ": " +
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
        nemMentve(cel + ": " + Irhatatlan(errno));
        return false;
    }
    dontes::Dontes j(f.hely, sorok.f(), nevek.f());
    if (p.Van("--kimaradt-lassu")) {
        j.KimaradtLassu(std::stoll(p.Ertek("--kimaradt-lassu")));
    }
    if (!f.olvas(j)) {
        std::cout << j.Hely(j.hiba().sor, j.hiba().oszlop) << ": hiba: " << j.hiba().ok
                  << "; nem irtam fajlt\n";
        if (e != nullptr) {
            e->allapot = Eredmeny::Elutasitva;
            e->hely = j.Hely(j.hiba().sor, j.hiba().oszlop);
        }
        return false;
    }
    if (!j.Kiir(ki.f()) || std::fflush(ki.f()) != 0) {
        nemMentve(cel + ": " + Irhatatlan(errno));
        return false;
    }
    // What was written is what korido reads, by the module's own reader,
    // before it gets its name.
    std::rewind(ki.f());
    fuggvenyek::Olvaso o(ki.f());
    const ellenor::Lelet l = ellenor::Vizsgal(o);
    if (l.fajta != ellenor::Lelet::Jo || static_cast<uint64_t>(l.n) != j.n() ||
        static_cast<uint64_t>(l.m) != j.m()) {
        nemMentve(cel + ": a javitott tablazat nem jo (" + l.ok + "); nem mentettem");
        return false;
    }
    if (mentes::Megszakithato::Jott() != 0) {
        nemMentve(cel + ": megszakitva, nem mentettem");
        return false;
    }
    f.jelent(j, nevekCel);
    bool nevekHelyen = true;
    int nevekHiba = 0;
    {
        const mentes::Vedelem vedelem;
        errno = 0;
        if (!(regiTabla ? ki.Csere(SajatTabla) : ki.Helyere())) {
            nemMentve(cel + ": " + Irhatatlan(errno));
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
    if (e != nullptr) {
        e->allapot = Eredmeny::Mentve;
        e->fajl = cel;
        e->n = j.n();
        e->m = j.m();
    }
    if (!nevekHelyen) {
        nemMentve(nevekCel + ": " + Irhatatlan(nevekHiba) + "; a nevek nem mentek el, a tablazat igen");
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
                      {"--lap", nullptr, "egy lap neve vagy sorszama"},
                      {"--kimaradt-lassu", nullptr, "egy lassu kor masodpercben (90 vagy tobb)"}})) {
        return p.Kod();
    }
    if (p.Van("--kimaradt-lassu")) {
        // A slow lap: 90 or more, so that korido never counts it fast.
        const std::string& v = p.Ertek("--kimaradt-lassu");
        const bool jo = !v.empty() && v.size() <= 9 &&
                        std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                        std::stoll(v) >= 90;
        if (!jo) {
            p.Hiba("a --kimaradt-lassu erteke egy egesz szam, legalabb 90 (masodperc): " + v);
            return p.Kod();
        }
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

#if defined(KORIDO_WINDOWS)
int wmain(int argc, wchar_t** argv)
#else
int main(int argc, char** argv)
#endif
{
    return tars::Indit("korido-javito", Fut, argc, argv);
}
