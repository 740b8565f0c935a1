// korido-rangsor's workbook (--xlsx, --ods): the season and each heat as
// sheets of an Office Open XML workbook or an OpenDocument spreadsheet,
// which Excel and LibreOffice open by a double click with nothing to guess: names are text cells, counts are
// number cells, headers bold, columns as wide as their names. Every racer
// is in it, a sheet's rows written as they are made.
#ifndef KORIDO_FUZET_H
#define KORIDO_FUZET_H

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "mentes.h"
#include "oldal.h"
#include "rangsor.h"
#include "uzenet.h"
#include "xmliro.h"
#include "zipiro.h"

namespace fuzet {

// The first part of our workbooks, stored as it is so that its bytes at
// the file's start tell a workbook of ours, which may be replaced.
constexpr const char* kElsoNev = "docProps/app.xml";
constexpr const char* kElso =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "extended-properties\"><Application>korido-rangsor</Application></Properties>\n";

// What a sheet holds at most: its rows (three above the racers) and a
// cell's characters.
constexpr size_t kSorok = 1048576;
constexpr size_t kOszlopok = 16384;
constexpr size_t kCellaHossz = 32767;

// The UTF-16 units of UTF-8 text, as a spreadsheet counts a cell's length.
inline size_t Hossz(const std::string& s)
{
    size_t n = 0;
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        n += (u & 0xC0U) != 0x80U ? 1 : 0;
        n += u >= 0xF0U ? 1 : 0;
    }
    return n;
}

// A column's letters (0: A, 26: AA).
inline std::string Oszlop(size_t i)
{
    std::string s;
    for (++i; i > 0; i = (i - 1) / 26) {
        s.insert(s.begin(), static_cast<char>('A' + (i - 1) % 26));
    }
    return s;
}

// Text for a cell: escaped for XML, and an underscore that begins what
// the format reads as a character's code (_x0041_ for A) written as its
// own code, so that the text reads back as written.
inline std::string Cellaszoveg(const std::string& s)
{
    std::string v;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool kod = s[i] == '_' && i + 6 < s.size() && s[i + 1] == 'x' && s[i + 6] == '_' &&
                         std::all_of(s.begin() + static_cast<std::ptrdiff_t>(i) + 2,
                                     s.begin() + static_cast<std::ptrdiff_t>(i) + 6, [](char c) {
                                         return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                                     });
        v += kod ? "_x005F_" : std::string(1, s[i]);
    }
    return xml::Szoveg(v);
}

// A sheet's name as both programs take it: at most 31 characters, none of
// : \ / ? * [ ], no apostrophe at its ends, and none the same as another's
// (letters' case aside). The heat's whole title stands in its first row.
inline std::string Lapnev(const std::string& cim, std::vector<std::string>& foglalt)
{
    std::vector<std::string> jelek; // the name's characters
    for (size_t i = 0; i < cim.size();) {
        const auto u = static_cast<unsigned char>(cim[i]);
        const size_t k = u < 0x80 ? 1 : u < 0xE0 ? 2 : u < 0xF0 ? 3 : 4;
        const std::string c = cim.substr(i, k);
        jelek.push_back(c.size() == 1 && (std::strchr(":\\/?*[]", c[0]) != nullptr || u < 0x20) ? "_" : c);
        i += k;
    }
    while (!jelek.empty() && jelek.front() == "'") {
        jelek.erase(jelek.begin());
    }
    const auto kis = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        return s;
    };
    for (int k = 1;; ++k) {
        const std::string utotag = k == 1 ? std::string() : " (" + std::to_string(k) + ")";
        std::string v;
        size_t db = utotag.size();
        for (const std::string& c : jelek) {
            db += Hossz(c);
            if (db > 31) {
                break;
            }
            v += c;
        }
        while (!v.empty() && v.back() == '\'') {
            v.pop_back();
        }
        v = (v.empty() ? std::string("Futam") : v) + utotag;
        if (std::none_of(foglalt.begin(), foglalt.end(),
                         [&](const std::string& f) { return kis(f) == kis(v); })) {
            foglalt.push_back(v);
            return v;
        }
    }
}

// A sheet's rows as either format writes them: a row begins, its cells
// come by their column, and it ends.
class Iras {
public:
    Iras() = default;
    Iras(const Iras&) = delete;
    Iras& operator=(const Iras&) = delete;
    virtual ~Iras() = default;
    virtual void Sor(size_t sor) = 0;
    virtual void Szam(size_t oszlop, long long v) = 0;
    // stilus: 0 plain, 1 a bold header that wraps, 2 the title, 3 a name
    virtual void Szoveg(size_t oszlop, const std::string& s, int stilus) = 0;
    virtual void SorVege() = 0;
};

// A sheet's plan: its racers in rank order, its headers and their
// columns' widths in characters; false, with hiba, where a spreadsheet
// could not hold it.
struct Terv {
    std::vector<rangsor::Helyezett> h;
    std::vector<std::string> fejek;
    std::vector<size_t> szelessegek;
    bool sorszam = false; // korido's racer number: a heat's, or the season's without names
};

inline bool Tervez(const oldal::Resz& r, int hatar, Terv& t, std::string& hiba)
{
    const bool osszes = r.oszlopok != nullptr;
    const std::vector<std::string>* const nevek = r.nevek;
    const size_t futamok = osszes ? r.oszlopok->size() : 0;
    const std::string fej = oldal::Fejlec(r, hatar);
    if (r.n + 3 > kSorok) {
        hiba = fej + ": " + std::to_string(r.n) + " versenyzo nem fer egy munkalapra (legfeljebb " +
               std::to_string(kSorok - 3) + ")";
        return false;
    }
    if (futamok + 5 > kOszlopok) {
        hiba = fej + ": " + std::to_string(futamok) + " futam oszlopa nem fer egy munkalapra";
        return false;
    }
    // The columns: rank, korido's number, name, a heat each, the count,
    // and a heat's mark or the season's heats run.
    t.sorszam = !osszes || nevek == nullptr;
    t.fejek = {"Helyez\xC3\xA9s"};
    if (t.sorszam) {
        t.fejek.emplace_back("Sorsz\xC3\xA1m");
    }
    const size_t nevOszlop = t.fejek.size();
    if (nevek != nullptr) {
        t.fejek.emplace_back("N\xC3\xA9v");
    }
    const size_t futamOszlop = t.fejek.size();
    for (size_t k = 0; k < futamok; ++k) {
        t.fejek.push_back(oldal::Cim((*r.oszlopok)[k].nev));
    }
    t.fejek.emplace_back(osszes ? "\xC3\x96sszesen" : "Gyors k\xC3\xB6r\xC3\xB6k");
    t.fejek.emplace_back(osszes ? "Futamok" : "korido");
    size_t nevSzeles = 4;
    for (size_t i = 0; nevek != nullptr && i < nevek->size(); ++i) {
        const size_t n = Hossz((*nevek)[i]);
        if (n > kCellaHossz) {
            hiba = fej + ": a(z) " + std::to_string(i + 1) + ". nev " + std::to_string(n) +
                   " karakter, egy cellaba legfeljebb " + std::to_string(kCellaHossz) + " fer";
            return false;
        }
        nevSzeles = std::max(nevSzeles, n);
    }
    for (size_t k = 0; k < t.fejek.size(); ++k) {
        // A heat's title wraps in its bold header: its column as wide as a
        // short word or its counts.
        const size_t w = k == nevOszlop && nevek != nullptr ? nevSzeles
                         : k >= futamOszlop && k < futamOszlop + futamok
                             ? std::min<size_t>(Hossz(t.fejek[k]), 10)
                             : Hossz(t.fejek[k]);
        t.szelessegek.push_back(std::min<size_t>(std::max<size_t>(w, 4) + 2, 255));
    }
    t.h = rangsor::Rangsor(*r.gyors);
    return true;
}

// The ranking's sheet: its title, a line of what it holds, the bold
// header, then a row a racer in rank order.
inline void Munkalap(Iras& o, const oldal::Resz& r, const Terv& t, const std::string& cim, int hatar)
{
    const bool osszes = r.oszlopok != nullptr;
    const size_t futamok = osszes ? r.oszlopok->size() : 0;
    o.Sor(1);
    o.Szoveg(0, cim.empty() ? oldal::Felirat(hatar) : cim, 2);
    o.SorVege();
    o.Sor(2);
    o.Szoveg(0, oldal::Fejlec(r, hatar) + ". " + oldal::Leiras(r, hatar), 0);
    o.SorVege();
    o.Sor(3);
    for (size_t k = 0; k < t.fejek.size(); ++k) {
        o.Szoveg(k, t.fejek[k], 1);
    }
    o.SorVege();
    for (size_t j = 0; j < t.h.size(); ++j) {
        const rangsor::Helyezett& x = t.h[j];
        const auto i = static_cast<size_t>(x.versenyzo);
        o.Sor(j + 4);
        size_t k = 0;
        o.Szam(k++, x.helyezes);
        if (t.sorszam) {
            o.Szam(k++, x.versenyzo);
        }
        if (r.nevek != nullptr) {
            o.Szoveg(k++, (*r.nevek)[i], 3);
        }
        long long futott = 0;
        for (size_t f = 0; f < futamok; ++f, ++k) {
            const int g = (*r.oszlopok)[f].gyors[i];
            if (g >= 0) {
                o.Szam(k, g);
                ++futott;
            }
        }
        o.Szam(k++, x.gyors);
        if (osszes) {
            o.Szam(k, futott);
        } else if (r.van && x.versenyzo == r.ind) {
            o.Szoveg(k, "korido eredm\xC3\xA9nye", 0);
        }
        o.SorVege();
    }
}

// The notice in place of the season's sheet where the season was asked
// for and did not fit: a workbook of the heats alone is never taken for
// the term.
constexpr const char* kNemFert =
    "Az \xC3\xB6sszes\xC3\xADtett rangsor nem k\xC3\xA9sz\xC3\xBClt el: nem f\xC3\xA9rt a "
    "mem\xC3\xB3ri\xC3\xA1"
    "ba. Ez a munkaf\xC3\xBCzet csak az egyes futamokat tartalmazza, a "
    "f\xC3\xA9l\xC3\xA9v \xC3\xB6sszes\xC3\xADt\xC3\xA9s\xC3\xA9t nem.";

// That sheet: the title, and the notice.
inline void Hianylap(Iras& o, const std::string& cim, int hatar)
{
    o.Sor(1);
    o.Szoveg(0, cim.empty() ? oldal::Felirat(hatar) : cim, 2);
    o.SorVege();
    o.Sor(2);
    o.Szoveg(0, kNemFert, 0);
    o.SorVege();
}

// The notice sheet's one column, in characters.
constexpr size_t kHianySzeles = 100;

// A part's XML, gathered in a block and given to the zip as it fills.
class Blokk {
public:
    explicit Blokk(zip::Iro& z) : z_(z) {}
    Blokk& operator+=(const std::string& s)
    {
        b_ += s;
        if (b_.size() >= (size_t{1} << 16)) {
            Urit();
        }
        return *this;
    }
    bool Urit()
    {
        const bool jo = z_.Ir(b_);
        b_.clear();
        return jo;
    }

private:
    zip::Iro& z_;
    std::string b_;
};

// A sheet of the Office Open XML workbook: cells by their address.
class XlsxLap : public Iras {
public:
    explicit XlsxLap(Blokk& b) : b_(b) {}
    void Sor(size_t sor) override
    {
        sor_ = std::to_string(sor);
        b_ += "<row r=\"" + sor_ + "\">";
    }
    void Szam(size_t oszlop, long long v) override
    {
        b_ += "<c r=\"" + Oszlop(oszlop) + sor_ + "\"><v>" + std::to_string(v) + "</v></c>";
    }
    void Szoveg(size_t oszlop, const std::string& s, int stilus) override
    {
        b_ += "<c r=\"" + Oszlop(oszlop) + sor_ + "\" s=\"" + std::to_string(stilus) +
              R"(" t="inlineStr"><is><t xml:space="preserve">)" + Cellaszoveg(s) + "</t></is></c>";
    }
    void SorVege() override { b_ += "</row>"; }

private:
    Blokk& b_;
    std::string sor_;
};

// Styles: 0 plain, 1 a bold header that wraps, 2 the title, 3 a name (kept
// as text where it is edited).
constexpr const char* kStilusok =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"3\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
    "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font>"
    "<font><b/><sz val=\"14\"/><name val=\"Calibri\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"4\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\" "
    "applyAlignment=\"1\"><alignment wrapText=\"1\" vertical=\"bottom\"/></xf>"
    "<xf numFmtId=\"0\" fontId=\"2\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
    "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>\n";

// The whole workbook into z; nemFert: the season was asked for and did
// not fit, and a sheet in its place says so.
inline bool Irja(zip::Iro& z, const std::vector<oldal::Resz>& reszek, const std::string& cim, int hatar,
                 std::string& hiba, bool nemFert = false)
{
    const auto resz = [&z](const std::string& nev, const std::string& xml) {
        return z.Kezd(nev) && z.Ir(xml) && z.Zar();
    };
    std::vector<std::string> foglalt;
    std::string lapok;
    std::string kapcsolatok;
    std::string tipusok;
    if (!z.Kezd(kElsoNev, false) || !z.Ir(kElso) || !z.Zar()) {
        hiba = z.hiba();
        return false;
    }
    size_t db = 0; // the sheets so far
    // A sheet of that title and its columns' widths, its rows by ir.
    const auto lap = [&](const std::string& cimke, const std::vector<size_t>& szelessegek, const auto& ir) {
        const std::string n = std::to_string(++db);
        const std::string lapnev = Lapnev(cimke, foglalt);
        lapok += "<sheet name=\"" + xml::Szoveg(lapnev) + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        kapcsolatok +=
            "<Relationship Id=\"rId" + n +
            "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
            "Target=\"worksheets/sheet" +
            n + ".xml\"/>";
        tipusok +=
            "<Override PartName=\"/xl/worksheets/sheet" + n +
            ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+"
            "xml\"/>";
        if (!z.Kezd("xl/worksheets/sheet" + n + ".xml")) {
            hiba = z.hiba();
            return false;
        }
        Blokk b(z);
        b += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
             "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
             "<sheetViews><sheetView workbookViewId=\"0\"><pane ySplit=\"3\" topLeftCell=\"A4\" "
             "activePane=\"bottomLeft\" state=\"frozen\"/></sheetView></sheetViews><cols>";
        for (size_t k = 0; k < szelessegek.size(); ++k) {
            const std::string hanyadik = std::to_string(k + 1);
            b += "<col min=\"" + hanyadik + "\" max=\"" + hanyadik + "\" width=\"" +
                 std::to_string(szelessegek[k]) + R"(" customWidth="1"/>)";
        }
        b += "</cols><sheetData>";
        XlsxLap o(b);
        ir(o);
        b += "</sheetData></worksheet>\n";
        if (!b.Urit() || !z.Zar()) {
            hiba = z.hiba();
            return false;
        }
        return true;
    };
    if (nemFert && !lap("\xC3\x96sszesen", {kHianySzeles}, [&](Iras& o) { Hianylap(o, cim, hatar); })) {
        return false;
    }
    for (const oldal::Resz& r : reszek) {
        Terv t;
        if (!Tervez(r, hatar, t, hiba) ||
            !lap(r.oszlopok != nullptr ? std::string("\xC3\x96sszesen") : oldal::Cim(r.nev), t.szelessegek,
                 [&](Iras& o) { Munkalap(o, r, t, cim, hatar); })) {
            return false;
        }
    }
    const std::string fej = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    const std::string stilus = std::to_string(db + 1);
    const bool jo =
        resz("xl/workbook.xml",
             fej +
                 "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                 "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>" +
                 lapok + "</sheets></workbook>\n") &&
        resz("xl/_rels/workbook.xml.rels",
             fej + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
                 kapcsolatok + "<Relationship Id=\"rId" + stilus +
                 "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                 "Target=\"styles.xml\"/></Relationships>\n") &&
        resz("xl/styles.xml", kStilusok) &&
        resz("docProps/core.xml",
             fej +
                 "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/"
                 "core-properties\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>" +
                 xml::Szoveg(cim.empty() ? oldal::Felirat(hatar) : cim) +
                 "</dc:title></cp:coreProperties>\n") &&
        resz("_rels/.rels",
             fej + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                   "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                   "relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
                   "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                   "relationships/extended-properties\" Target=\"docProps/app.xml\"/>"
                   "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/package/2006/"
                   "relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
                   "</Relationships>\n") &&
        resz("[Content_Types].xml",
             fej +
                 "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                 "<Default Extension=\"rels\" "
                 "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                 "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                 "<Override PartName=\"/xl/workbook.xml\" "
                 "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/"
                 ">" +
                 tipusok +
                 "<Override PartName=\"/xl/styles.xml\" "
                 "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
                 "<Override PartName=\"/docProps/app.xml\" "
                 "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
                 "<Override PartName=\"/docProps/core.xml\" "
                 "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/></Types>\n") &&
        z.Vege();
    if (!jo) {
        hiba = z.hiba();
    }
    return jo;
}

// A sheet of the OpenDocument spreadsheet: cells by their place, the
// columns skipped written as empty cells.
class OdsLap : public Iras {
public:
    explicit OdsLap(Blokk& b) : b_(b) {}
    void Sor(size_t /*sor*/) override
    {
        b_ += "<table:table-row>";
        k_ = 0;
    }
    void Szam(size_t oszlop, long long v) override
    {
        Ide(oszlop);
        const std::string x = std::to_string(v);
        b_ += R"(<table:table-cell office:value-type="float" office:value=")" + x + "\"><text:p>" + x +
              "</text:p></table:table-cell>";
    }
    void Szoveg(size_t oszlop, const std::string& s, int stilus) override
    {
        Ide(oszlop);
        b_ += std::string("<table:table-cell") +
              (stilus == 1   ? " table:style-name=\"ce1\""
               : stilus == 2 ? " table:style-name=\"ce2\""
                             : "") +
              R"( office:value-type="string"><text:p>)" + Bekezdes(s) + "</text:p></table:table-cell>";
    }
    void SorVege() override { b_ += "</table:table-row>"; }

    // Text for a paragraph: XML escapes, and the blanks the format would
    // fold (at the start, a run, a tab) as its own elements.
    static std::string Bekezdes(const std::string& s)
    {
        std::string v;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\t') {
                v += "<text:tab/>";
                ++i;
                continue;
            }
            if (s[i] != ' ') {
                const size_t j = s.find_first_of(" \t", i);
                v += xml::Szoveg(s.substr(i, j == std::string::npos ? std::string::npos : j - i));
                i = j == std::string::npos ? s.size() : j;
                continue;
            }
            size_t j = s.find_first_not_of(' ', i);
            j = j == std::string::npos ? s.size() : j;
            // One blank between words stands as it is; the rest are counted.
            size_t db = j - i;
            if (i > 0 && s[i - 1] != '\t') {
                v += ' ';
                --db;
            }
            if (db > 0) {
                v += db == 1 ? std::string("<text:s/>") : "<text:s text:c=\"" + std::to_string(db) + "\"/>";
            }
            i = j;
        }
        return v;
    }

private:
    void Ide(size_t oszlop)
    {
        if (oszlop > k_) {
            b_ += oszlop - k_ == 1 ? std::string("<table:table-cell/>")
                                   : "<table:table-cell table:number-columns-repeated=\"" +
                                         std::to_string(oszlop - k_) + "\"/>";
        }
        k_ = oszlop + 1;
    }

    Blokk& b_;
    size_t k_ = 0;
};

// The OpenDocument spreadsheet's first two parts, stored: its type, as
// the format asks, and our meta.xml, whose bytes at the file's start tell
// a spreadsheet of ours.
constexpr const char* kOdsTipus = "application/vnd.oasis.opendocument.spreadsheet";
constexpr const char* kOdsMeta =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document-meta xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\" "
    "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" office:version=\"1.2\"><office:meta>"
    "<meta:generator>korido-rangsor</meta:generator>";

// The whole OpenDocument spreadsheet into z: every sheet in content.xml,
// their columns' widths as its styles.
inline bool IrjaOds(zip::Iro& z, const std::vector<oldal::Resz>& reszek, const std::string& cim, int hatar,
                    std::string& hiba, bool nemFert = false)
{
    std::vector<Terv> tervek(reszek.size());
    std::vector<size_t> szelessegek; // every width once, for its style
    if (nemFert) {
        szelessegek.push_back(kHianySzeles);
    }
    for (size_t i = 0; i < reszek.size(); ++i) {
        if (!Tervez(reszek[i], hatar, tervek[i], hiba)) {
            return false;
        }
        for (const size_t w : tervek[i].szelessegek) {
            if (std::find(szelessegek.begin(), szelessegek.end(), w) == szelessegek.end()) {
                szelessegek.push_back(w);
            }
        }
    }
    const std::string meta = std::string(kOdsMeta) + "<dc:title>" +
                             xml::Szoveg(cim.empty() ? oldal::Felirat(hatar) : cim) +
                             "</dc:title></office:meta></office:document-meta>\n";
    if (!z.Kezd("mimetype", false) || !z.Ir(kOdsTipus) || !z.Zar() || !z.Kezd("meta.xml", false) ||
        !z.Ir(meta) || !z.Zar() || !z.Kezd("content.xml")) {
        hiba = z.hiba();
        return false;
    }
    Blokk b(z);
    b += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
         "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
         "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
         "office:version=\"1.2\"><office:automatic-styles>";
    for (const size_t w : szelessegek) {
        // A character of 11-point type is about 0.2 cm.
        b += "<style:style style:name=\"co" + std::to_string(w) +
             R"(" style:family="table-column"><style:table-column-properties style:column-width=")" +
             std::to_string(w * 2 / 10) + "." + std::to_string(w * 2 % 10) + "cm\"/></style:style>";
    }
    b += "<style:style style:name=\"ce1\" style:family=\"table-cell\"><style:table-cell-properties "
         "fo:wrap-option=\"wrap\"/><style:text-properties fo:font-weight=\"bold\"/></style:style>"
         "<style:style style:name=\"ce2\" style:family=\"table-cell\"><style:text-properties "
         "fo:font-weight=\"bold\" fo:font-size=\"14pt\"/></style:style>"
         "</office:automatic-styles><office:body><office:spreadsheet>";
    std::vector<std::string> foglalt;
    if (nemFert) {
        b += "<table:table table:name=\"" + xml::Szoveg(Lapnev("\xC3\x96sszesen", foglalt)) +
             "\"><table:table-column table:style-name=\"co" + std::to_string(kHianySzeles) + "\"/>";
        OdsLap o(b);
        Hianylap(o, cim, hatar);
        b += "</table:table>";
    }
    for (size_t i = 0; i < reszek.size(); ++i) {
        const oldal::Resz& r = reszek[i];
        const std::string lapnev =
            Lapnev(r.oszlopok != nullptr ? std::string("\xC3\x96sszesen") : oldal::Cim(r.nev), foglalt);
        b += "<table:table table:name=\"" + xml::Szoveg(lapnev) + "\">";
        for (const size_t w : tervek[i].szelessegek) {
            b += "<table:table-column table:style-name=\"co" + std::to_string(w) + "\"/>";
        }
        OdsLap o(b);
        Munkalap(o, r, tervek[i], cim, hatar);
        b += "</table:table>";
    }
    b += "</office:spreadsheet></office:body></office:document-content>\n";
    const bool jo =
        b.Urit() && z.Zar() && z.Kezd("META-INF/manifest.xml") &&
        z.Ir(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
            "manifest:version=\"1.2\"><manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
            "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
            "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
            "<manifest:file-entry manifest:full-path=\"meta.xml\" manifest:media-type=\"text/xml\"/>"
            "</manifest:manifest>\n") &&
        z.Zar() && z.Vege();
    if (!jo) {
        hiba = z.hiba();
    }
    return jo;
}

// Whether nev is an OpenDocument spreadsheet of ours: its type, then our
// meta.xml, both stored, as its first parts.
inline bool SajatOds(const std::string& nev)
{
    const size_t tipus = 30 + 8 + std::strlen(kOdsTipus);
    const std::string meta = std::string("meta.xml") + kOdsMeta;
    const std::string e = mentes::Eleje(nev, tipus + 30 + meta.size());
    return e.size() == tipus + 30 + meta.size() && e.compare(0, 4, "PK\x03\x04", 4) == 0 &&
           e.compare(30, tipus - 30, std::string("mimetype") + kOdsTipus) == 0 &&
           e.compare(tipus, 4, "PK\x03\x04", 4) == 0 && e.compare(tipus + 30, std::string::npos, meta) == 0;
}

// Whether nev is a workbook of ours, which may be replaced: a regular file
// whose first zip entry is our stored docProps/app.xml.
inline bool Sajat(const std::string& nev)
{
    const std::string nevek = std::string(kElsoNev) + kElso;
    const std::string e = mentes::Eleje(nev, 30 + nevek.size());
    return e.size() == 30 + nevek.size() && e.compare(0, 4, "PK\x03\x04", 4) == 0 &&
           e.compare(30, std::string::npos, nevek) == 0;
}

// The workbook saved as nev, whole or not at all; an earlier workbook of
// ours by that name is replaced, nothing else is. False with the reason.
// nemFert: the season was asked for and did not fit (Irja).
inline bool Ment(const std::string& nev, const std::vector<oldal::Resz>& reszek, const std::string& cim,
                 int hatar, std::string& hiba, bool ods = false, bool nemFert = false)
{
    bool (*const sajat)(const std::string&) = ods ? SajatOds : Sajat;
    const int van = mentes::Van(nev);
    if (van != 0 && van != ENOENT) {
        hiba = "a munkafuzet nem irhato: " + uzenet::RendszerOk(van);
        return false;
    }
    if (van == 0 && !mentes::Kozonseges(nev)) {
        hiba = "mar letezik, es nem kozonseges fajl (mappa, FIFO vagy eszkoz): nem irom felul";
        return false;
    }
    if (van == 0 && !sajat(nev)) {
        hiba = "mar letezik, es nem korido-rangsor munkafuzet: nem irom felul";
        return false;
    }
    mentes::Mentes m(nev);
    errno = 0;
    if (!m.Nyit()) {
        hiba = "a munkafuzet nem irhato: " + uzenet::RendszerOk(errno);
        return false;
    }
    zip::Iro z(m.f());
    std::string ok;
    errno = 0;
    if (!(ods ? IrjaOds(z, reszek, cim, hatar, ok, nemFert) : Irja(z, reszek, cim, hatar, ok, nemFert))) {
        hiba = ok == "irasi hiba" && errno != 0 && errno != EIO
                   ? "a munkafuzet nem irhato: " + uzenet::RendszerOk(errno)
                   : "a munkafuzet nem irhato: " + ok;
        return false;
    }
    if (!m.Csere(sajat)) {
        if (errno == EEXIST) {
            hiba = "mas fajl kerult a helyere iras kozben, nem irom felul";
            return false;
        }
        hiba = "a munkafuzet nem irhato: " +
               (errno == 0 || errno == EIO ? std::string("irasi hiba") : uzenet::RendszerOk(errno));
        return false;
    }
    return true;
}

} // namespace fuzet

#endif
