// korido-rangsor's page: the rankings as one self-contained HTML file, a
// table per heat (and the season's) with a bar per racer in inline SVG,
// for the screen, a projector and one printed A4 page for a class. No
// script and nothing fetched: styles and bars are in the page, and every
// number stands as text beside its bar, for a screen reader.
#ifndef KORIDO_OLDAL_H
#define KORIDO_OLDAL_H

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "mentes.h"
#include "rangsor.h"
#include "uzenet.h"

namespace oldal {

// One ranking on the page: a heat (m its laps), or the season (m 0) whose
// columns are the heats before it.
struct Resz {
    std::string nev;
    size_t n;
    size_t m;
    const std::vector<int>* gyors;
    bool van; // korido names a racer (a heat only)
    int ind;
    const std::vector<std::string>* nevek = nullptr;        // the racers' names, where there are
    const std::vector<rangsor::Oszlop>* oszlopok = nullptr; // the season's: its heats
    std::string masolatja =
        std::string(); // the title of the heat this one repeats, counted once in the season
};

// Text for HTML: the five characters that could end or open markup.
inline std::string Html(const std::string& s)
{
    std::string h;
    h.reserve(s.size());
    for (const char c : s) {
        switch (c) {
        case '&':
            h += "&amp;";
            break;
        case '<':
            h += "&lt;";
            break;
        case '>':
            h += "&gt;";
            break;
        case '"':
            h += "&quot;";
            break;
        case '\'':
            h += "&#39;";
            break;
        default:
            h += c;
        }
    }
    return h;
}

// The most racers a table of the page shows: a page is read on a wall or
// a screen, and a field of a million is a spreadsheet's work (--tsv,
// --csv). Past them the page says how many more there are, so that its
// memory and size stay those of this many rows whatever the field.
constexpr size_t kLegfeljebb = 1000;

// The page written as it is made, through one buffer: memory stays that
// of the buffer, whatever the page holds.
class Lap {
public:
    explicit Lap(std::FILE* f) : f_(f) { b_.reserve(kMeret + 4096); }
    Lap(const Lap&) = delete;
    Lap& operator=(const Lap&) = delete;

    Lap& operator+=(const std::string& s) { return Tesz(s.data(), s.size()); }
    Lap& operator+=(const char* s) { return Tesz(s, std::strlen(s)); }

    // Everything written; false where a write failed.
    bool Vege()
    {
        Urit();
        return jo_;
    }

private:
    static constexpr size_t kMeret = size_t{1} << 16;
    Lap& Tesz(const char* s, size_t db)
    {
        b_.append(s, db);
        if (b_.size() >= kMeret) {
            Urit();
        }
        return *this;
    }
    void Urit()
    {
        if (!b_.empty() && std::fwrite(b_.data(), 1, b_.size(), f_) != b_.size()) {
            jo_ = false;
        }
        b_.clear();
    }
    std::FILE* f_;
    std::string b_;
    bool jo_ = true;
};

// The page's first line: what an earlier page of ours begins with.
constexpr const char* kKezdet = "<!DOCTYPE html>\n<html lang=\"hu\">\n";

// A heat's title: its file's name without the folder and the mender's
// -javitott.txt (or .txt).
inline std::string Cim(const std::string& nev)
{
    const size_t per = nev.find_last_of("/\\");
    std::string c = per == std::string::npos ? nev : nev.substr(per + 1);
    for (const char* vege : {"-javitott.txt", ".txt"}) {
        const size_t n = std::strlen(vege);
        if (c.size() > n && c.compare(c.size() - n, n, vege) == 0) {
            c.resize(c.size() - n);
            break;
        }
    }
    return c;
}

// The article before a number as it is read aloud: az before one read
// with a vowel first (1 egy, 5 öt, 1000 ezer, 1000000 egymillió), a
// before the rest.
inline const char* Nevelo(long long v)
{
    const std::string s = std::to_string(v < 0 ? -v : v);
    return s[0] == '5' || (s[0] == '1' && s.size() % 3 == 1) ? "az" : "a";
}

// The default title: what the rankings count.
inline std::string Felirat(int hatar)
{
    return "Rangsor: gyors k\xC3\xB6r\xC3\xB6k " + std::to_string(hatar) + " alatt";
}

// A ranking's heading, as UTF-8 text.
inline std::string Fejlec(const Resz& r, int /*hatar*/)
{
    if (r.oszlopok != nullptr) {
        return "\xC3\x96sszesen: " + std::to_string(r.oszlopok->size()) + " futam, " + std::to_string(r.n) +
               " versenyz\xC5\x91";
    }
    // A heat given twice counts once, and says so where it shows.
    return Cim(r.nev) + ": " + std::to_string(r.n) + " versenyz\xC5\x91, " + std::to_string(r.m) +
           " k\xC3\xB6r" +
           (r.masolatja.empty()
                ? std::string()
                : " (ugyanaz, mint " + r.masolatja +
                      ": az \xC3\xB6sszes\xC3\xADt\xC3\xA9sben egyszer sz\xC3\xA1m\xC3\xADt)");
}

// What a ranking holds, in words: the limit, and whom korido names, by
// name where there is one (for the page, in HTML with the name strong).
inline std::string Leiras(const Resz& r, int hatar, bool html = false)
{
    const auto szoveg = [html](const std::string& s) { return html ? Html(s) : s; };
    std::string s = "Gyors k\xC3\xB6r: " + std::to_string(hatar) + " alatt. ";
    if (r.oszlopok != nullptr) {
        s += "A futamok gyors k\xC3\xB6reinek \xC3\xB6sszege szerint.";
    } else if (!r.van) {
        s += "A korido eredm\xC3\xA9nye (90 alatt): senki sem futott 90 alatti k\xC3\xB6rt.";
    } else {
        const std::string szam = std::string(Nevelo(r.ind)) + " " + std::to_string(r.ind) +
                                 ". sorsz\xC3\xA1m\xC3\xBA versenyz\xC5\x91";
        const std::string ki = r.nevek != nullptr ? (*r.nevek)[static_cast<size_t>(r.ind)] : szam;
        s += "A korido eredm\xC3\xA9nye (90 alatt): " + std::string(html ? "<strong>" : "") + szoveg(ki) +
             (html ? "</strong>" : "") + (r.nevek != nullptr ? " \xE2\x80\x93 " + szam : std::string()) +
             " (Eredmeny:" + std::to_string(r.ind) +
             "), a t\xC3\xA1"
             "bl\xC3\xA1zatban kiemelve.";
    }
    const bool gyors = std::any_of(r.gyors->begin(), r.gyors->end(), [](int g) { return g > 0; });
    return gyors ? s : s + " Nem volt gyors k\xC3\xB6r.";
}

// How wide text prints, in em of its type: by the wider of the faces the
// page asks for (DejaVu Sans Condensed, Arial and their kin), with a few
// hundredths to spare; measured in Chromium, DejaVu Sans Condensed's
// names of a class come out 3 to 11 % narrower.
inline double Em(const std::string& s)
{
    double w = 0;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            w += std::strchr(" .,:;'!|", c) != nullptr  ? 0.3
                 : std::strchr("ijl", c) != nullptr     ? 0.28
                 : std::strchr("ftrI-()", c) != nullptr ? 0.38
                 : std::strchr("mwMW", c) != nullptr    ? 0.84
                 : c >= 'A' && c <= 'Z'                 ? 0.68
                 : c >= '0' && c <= '9'                 ? 0.58
                                                        : 0.53;
            ++i;
            continue;
        }
        // Beyond ASCII by its code point: the accented capitals of
        // Latin-1 and of Latin Extended-A (Á É Ö Ő Ű...) as capitals.
        const size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        uint32_t k = c & (n == 2 ? 0x1FU : n == 3 ? 0x0FU : 0x07U);
        for (size_t j = 1; j < n && i + j < s.size(); ++j) {
            k = (k << 6U) | (static_cast<unsigned char>(s[i + j]) & 0x3FU);
        }
        i += n;
        const bool nagy = (k >= 0xC0 && k <= 0xDE && k != 0xD7) || (k >= 0x100 && k <= 0x17F && k % 2 == 0);
        w += nagy ? 0.68 : 0.54;
    }
    return w * 1.04;
}

// A table as it prints, by the page's print styles below: what its
// columns and lines take, read once from the table.
class Nyomat {
public:
    static constexpr double kSzeles = 515; // A4 within 12 mm margins, in points, less a margin
    static constexpr double kMagas = 750;

    explicit Nyomat(const Resz& r)
        : r_(r), sorok_(std::min(r.n, kLegfeljebb)), futamok_(r.oszlopok != nullptr ? r.oszlopok->size() : 0),
          fejlec_(Em(Fejlec(r, 0))), leiras_(Em(Leiras(r, 90)))
    {
        int legtobb = 0;
        for (const int g : *r.gyors) {
            legtobb = std::max(legtobb, g);
        }
        szam_ = Em(std::to_string(legtobb));
        if (r.nevek != nullptr) {
            for (const std::string& n : *r.nevek) {
                nev_ = std::max(nev_, Em(n));
            }
            nev_ *= r.van && r.oszlopok == nullptr ? 1.15 : 1.0; // korido's racer is bold
        } else {
            nev_ = Em(std::to_string(r.n) + ".");
        }
        for (size_t k = 0; k < futamok_; ++k) {
            cimek_ = std::max(cimek_, Em(Cim((*r.oszlopok)[k].nev)));
        }
        for (const char* c : {"Helyez\xC3\xA9s", "Gyors k\xC3\xB6r\xC3\xB6k", "\xC3\x96sszesen"}) {
            cimek_ = std::max(cimek_, Em(c));
        }
    }

    // In type of f points: the width of the columns but the names', in
    // points.
    double Tobbi(double f) const
    {
        const double fej = 0.75 * f; // the headers' and the heats' counts' type
        // rank, the name's padding, count, each heat, the bar's least
        return ((Em("=.") + Em(std::to_string(r_.n))) * f + 6) + 6 + std::max(szam_ * f + 6, 1.2 * fej + 6) +
               static_cast<double>(futamok_) * std::max(Em("99") * fej + 2, 1.2 * fej + 2) + 30;
    }

    // The height, in points, with a title of cim em above it where elso.
    double Magas(double f, double cim, bool elso) const
    {
        const double fej = 0.75 * f;
        const double felirat = elso ? 1.4 * f * 1.2 * std::ceil(cim * 1.4 * f / kSzeles) + 8 + 30 : 0;
        const double szoveg = 1.15 * f * 1.2 * std::ceil(fejlec_ * 1.15 * f / kSzeles) +
                              0.85 * f * 1.2 * std::ceil(leiras_ * 0.85 * f / kSzeles) + 14;
        const bool jel = r_.van && r_.oszlopok == nullptr;
        return felirat + szoveg + (cimek_ * fej + 6) + static_cast<double>(sorok_) * (1.15 * f + 2) +
               (jel ? 0.8 * f : 0) + (r_.n > sorok_ ? 3 * f : 0);
    }

    // The widest name, in em.
    double Nev() const { return nev_; }

private:
    const Resz& r_;
    size_t sorok_;
    size_t futamok_;
    double fejlec_;
    double leiras_;
    double szam_ = 0;
    double nev_ = 0;
    double cimek_ = 0; // the longest upright title, in em of the headers' type
};

// The printed type of a table, in tenths of a point: as large as lets the
// table fit one A4 page (a season's with the title above it), from 20
// points down to 8; a table that does not fit at 8 gets 10, and goes on
// to the next page.
inline int Betu(const Resz& r, const std::string& cim, bool elso)
{
    const Nyomat m(r);
    const double c = Em(cim);
    for (int t = 200; t >= 80; t -= 5) {
        const double f = t / 10.0;
        if (m.Tobbi(f) + m.Nev() * f <= Nyomat::kSzeles && m.Magas(f, c, elso) <= Nyomat::kMagas) {
            return t;
        }
    }
    return 100;
}

// The names' printed width in type of t tenths of a point, in em: the
// widest name, or what the page leaves, where a name then wraps.
inline double NevHely(const Resz& r, int t)
{
    const double f = t / 10.0;
    const Nyomat m(r);
    return std::max(4.0, std::min(m.Nev(), (Nyomat::kSzeles - m.Tobbi(f)) / f));
}

inline void Tablazat(Lap& o, const Resz& r, int hatar, size_t sorszam, int betu)
{
    const bool osszes = r.oszlopok != nullptr;
    const std::vector<std::string>* const nevek = r.nevek;
    static const std::vector<rangsor::Oszlop> kNincs;
    const std::vector<rangsor::Oszlop>& futamok = osszes ? *r.oszlopok : kNincs;
    const std::vector<rangsor::Helyezett> h = rangsor::Rangsor(*r.gyors);
    const int legtobb = h.empty() ? 0 : h[0].gyors;
    const std::string id = "r" + std::to_string(sorszam);
    // The names' column as wide as the longest name, up to 20 em, so that
    // a shorter one stays on its line; on a phone 11 em, where a long
    // name takes two lines.
    double nev = 4;
    for (size_t i = 0; nevek != nullptr && i < nevek->size(); ++i) {
        nev = std::max(nev, Em((*nevek)[i]));
    }
    nev *= r.van && !osszes ? 1.15 : 1.0; // korido's racer is bold
    const int nevEm = static_cast<int>(std::ceil(std::min(nev, 20.0)));
    const auto nevp = static_cast<int>(NevHely(r, betu) * 10);
    o += "<section aria-labelledby=\"" + id + "\" class=\"" + (osszes ? "ideny" : "futam") +
         "\" style=\"--b:" + std::to_string(betu / 10) + "." + std::to_string(betu % 10) +
         "pt;--nev:" + std::to_string(nevEm) + "em;--nevp:" + std::to_string(nevp / 10) + "." +
         std::to_string(nevp % 10) + "em\">\n<h2 id=\"" + id + "\">" + Html(Fejlec(r, hatar)) + "</h2>\n<p>" +
         Leiras(r, hatar, true) + "</p>\n";
    // With names, people are their rank and name; korido's racer number
    // stays in a heat's row's tooltip (a season's matches names, and its
    // racers have no number of their own).
    o += "<div class=\"gorget\"><table>\n<thead><tr><th scope=\"col\">Helyez&eacute;s</th>";
    o += nevek != nullptr ? R"(<th scope="col" class="nv">N&eacute;v</th>)"
                          : "<th scope=\"col\">Sorsz&aacute;m</th>";
    o += "<th scope=\"col\">Gyors k&ouml;r&ouml;k</th>";
    if (osszes) {
        for (const rangsor::Oszlop& f : futamok) {
            // cppcheck-suppress useStlAlgorithm ; written to the page as it goes
            o += R"(<th scope="col" class="futam">)" + Html(Cim(f.nev)) + "</th>";
        }
    }
    o += "<th scope=\"col\" class=\"sav\"><span class=\"rejtett\">S&aacute;v</span></th></tr></thead>\n"
         "<tbody>\n";
    const size_t mutat = std::min(h.size(), kLegfeljebb);
    for (size_t k = 0; k < mutat; ++k) {
        const rangsor::Helyezett& x = h[k];
        const bool holtverseny =
            (k > 0 && h[k - 1].gyors == x.gyors) || (k + 1 < h.size() && h[k + 1].gyors == x.gyors);
        const bool korido = !osszes && r.van && x.versenyzo == r.ind;
        o += "<tr data-helyezes=\"" + std::to_string(x.helyezes) + "\" data-versenyzo=\"" +
             std::to_string(x.versenyzo) + "\" data-gyors=\"" + std::to_string(x.gyors) + "\"";
        if (nevek != nullptr && !osszes) {
            o += " title=\"" + std::string(Nevelo(x.versenyzo)) + " " + std::to_string(x.versenyzo) +
                 ". sorsz&aacute;m&uacute; versenyz&#337;\"";
        }
        o += korido ? " class=\"korido\">" : ">";
        o +=
            "<td class=\"sz\">" + std::string(holtverseny ? "=" : "") + std::to_string(x.helyezes) + ".</td>";
        // korido's racer is told in words beside the name (or number),
        // where it takes no room from the bars' common scale.
        const char* const jel = korido ? " <span class=\"jel\">&ndash; korido eredm&eacute;nye</span>" : "";
        if (nevek != nullptr) {
            o += R"(<td class="nev"><span class="n">)" + Html((*nevek)[static_cast<size_t>(x.versenyzo)]) +
                 "</span>" + jel + "</td>";
        } else {
            o += "<td class=\"sz\">" + std::to_string(x.versenyzo) + "." + jel + "</td>";
        }
        o += "<td class=\"sz\">" + std::to_string(x.gyors) + "</td>";
        if (osszes) {
            for (const rangsor::Oszlop& f : futamok) {
                const int g = f.gyors[static_cast<size_t>(x.versenyzo)];
                o += "<td class=\"sz f\">" + (g < 0 ? std::string("&ndash;") : std::to_string(g)) + "</td>";
            }
        }
        // A bar's length is its share of the leader's, of the room the
        // column has left, on paper and on a phone alike; a count above 0
        // always shows at least two pixels, however long the leader's.
        o += "<td class=\"sav\">";
        if (legtobb > 0 && x.gyors > 0) {
            const long long ezred = static_cast<long long>(x.gyors) * 1000 / legtobb;
            o += "<svg width=\"" + std::to_string(ezred / 10) + "." + std::to_string(ezred % 10) +
                 R"(%" height="10" aria-hidden="true"><rect width="100%" height="10"/></svg>)";
        }
        o += "</td></tr>\n";
    }
    o += "</tbody>\n</table></div>\n";
    if (mutat < h.size()) {
        o += "<p>Az els&#337; " + std::to_string(mutat) + " helyezett l&aacute;tszik, &eacute;s m&eacute;g " +
             std::to_string(h.size() - mutat) +
             " versenyz&#337;. A teljes rangsor: korido-rangsor --xlsx, --tsv vagy --csv.</p>\n";
    }
    o += "</section>\n";
}

// The whole page, into o: cim its title, or what it ranks by. nemFert:
// the season was asked for and did not fit, which the page says at its
// top, framed, on screen and on paper: a printed wall of the heats alone
// is never taken for the term.
inline void Oldal(Lap& o, const std::vector<Resz>& reszek, int hatar, const std::string& cim = std::string(),
                  bool nemFert = false)
{
    const std::string felirat = Html(cim.empty() ? Felirat(hatar) : cim);
    o += std::string(kKezdet) +
         "<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<title>" +
         felirat +
         "</title>\n<style>\n"
         "body{font-family:\"DejaVu Sans Condensed\",Arial,\"Liberation Sans\",Helvetica,sans-serif;"
         "margin:1.5em;color:#111;background:#fff;overflow-wrap:anywhere}\n"
         "h1{font-size:1.4em;margin:0 0 .4em}h2{font-size:1.1em;margin:1.1em 0 .2em}p{margin:.2em 0 .4em}\n"
         /* A wide table scrolls inside its own box, never the page. */
         ".gorget{overflow-x:auto;max-width:100%}\n"
         "table{border-collapse:collapse;width:100%;max-width:56em}\n"
         "th,td{padding:1px 5px;font-size:10pt;text-align:left;white-space:nowrap;overflow-wrap:normal}\n"
         "th{border-bottom:1px solid #888;vertical-align:bottom}"
         "td.sz{text-align:right;font-variant-numeric:tabular-nums}\n"
         /* A name whole, never cut: as wide as the longest, up to 20 em,
            and past that on two lines. Nothing clips the accents of its
            capitals. */
         "td.nev{white-space:normal;overflow-wrap:anywhere;min-width:var(--nev)}\n"
         /* The heats' titles stand upright, whole, so that twelve columns fit. */
         "th.futam{writing-mode:vertical-rl;transform:rotate(180deg);padding:2px 1px;font-weight:normal}\n"
         "th.sav,td.sav{width:100%;min-width:3em}svg{display:block;height:10px;min-width:2px}\n"
         "tbody tr:nth-child(even){background:#f3f3f3}rect{fill:#2a6fb0}\n"
         "tr.korido{font-weight:bold}tr.korido "
         "rect{fill:#c8641e}.jel{color:#c8641e;display:block;font-size:.85em}\n"
         ".rejtett{position:absolute;left:-9999px}\n"
         ".hiany{border:2pt solid #b00000;color:#b00000;font-weight:bold;padding:.3em .5em;margin:.4em 0;"
         "max-width:56em}\n"
         "@media (max-width:30em){body{margin:.5em}td.nev{min-width:min(var(--nev),11em)}"
         "th{white-space:normal}}\n"
         /* On paper: the season alone on its page, in type as large as
            lets it fit there (--b, reckoned for each table); the heats
            after it, as many on a page as fit whole. */
         "@page{size:A4;margin:12mm}@media print{body{margin:0;font-size:10pt}"
         "h1{margin:0 0 4pt}p{margin:0 0 4pt}h2{margin:6pt 0 2pt}"
         "header,section{font-size:var(--b)}header "
         "p{font-size:.7em}section{break-inside:avoid}section.ideny{break-after:page}"
         "section h2{font-size:1.15em}section p{font-size:.85em}"
         ".gorget{overflow:visible}table{max-width:none}"
         "th,td{font-size:1em;line-height:1.15;padding:.5pt "
         "3pt}th{font-size:.75em;writing-mode:vertical-rl;transform:rotate(180deg);white-space:nowrap}th.nv,"
         "th.sav{writing-mode:horizontal-tb;transform:none}"
         "td.nev{min-width:var(--nevp);overflow-wrap:normal}td.f,th.futam{font-size:.75em;padding:.5pt 1pt}"
         "th.sav,td.sav{min-width:26pt}svg{height:.6em}"
         ".jel{display:block;font-size:.8em}tbody tr:nth-child(even){background:none}"
         "tbody tr{border-bottom:.5pt solid #ccc}}\n"
         "</style>\n</head>\n<body>\n";
    // The heats share one type, so that they fit their pages alike.
    int futamBetu = 140;
    for (const Resz& r : reszek) {
        if (r.oszlopok == nullptr) {
            futamBetu = std::min(futamBetu, Betu(r, cim.empty() ? Felirat(hatar) : cim, &r == reszek.data()));
        }
    }
    // The title prints in the type of the first table: large above a
    // season seen from afar.
    const bool ideny = !reszek.empty() && reszek[0].oszlopok != nullptr;
    const int elso = ideny ? Betu(reszek[0], cim.empty() ? Felirat(hatar) : cim, true) : futamBetu;
    o +=
        "<header style=\"--b:" + std::to_string(elso / 10) + "." + std::to_string(elso % 10) + "pt\">\n<h1>" +
        felirat +
        "</h1>\n<p>Az azonos helyez&eacute;s&#369;ek holtversenyben vannak (=). A kiemelt "
        "versenyz&#337;t nevezi meg a korido program.</p>\n" +
        (nemFert
             ? "<p class=\"hiany\" role=\"alert\">Az &ouml;sszes&iacute;tett rangsor nem k&eacute;sz&uuml;lt "
               "el: nem f&eacute;rt a mem&oacute;ri&aacute;ba. Ez az oldal csak az egyes futamokat "
               "mutatja, a f&eacute;l&eacute;v &ouml;sszes&iacute;t&eacute;s&eacute;t nem.</p>\n"
             : "") +
        "</header>\n";
    for (size_t i = 0; i < reszek.size(); ++i) {
        Tablazat(o, reszek[i], hatar, i, reszek[i].oszlopok != nullptr ? elso : futamBetu);
    }
    o += "</body>\n</html>\n";
}

// Whether nev is a page of ours, which may be replaced: a regular file
// (a FIFO, a device or a folder is never opened) that begins as our pages
// begin.
inline bool Sajat(const std::string& nev)
{
    return mentes::Eleje(nev, std::strlen(kKezdet)) == kKezdet;
}

// The page saved as nev, whole or not at all; an earlier page of that name
// is replaced, nothing else is. False with the reason in hiba.
inline bool Ment(const std::string& nev, const std::vector<Resz>& reszek, int hatar, std::string& hiba,
                 const std::string& cim = std::string(), bool nemFert = false)
{
    const int van = mentes::Van(nev);
    if (van != 0 && van != ENOENT) {
        hiba = "az oldal nem irhato: " + uzenet::RendszerOk(van);
        return false;
    }
    if (van == 0 && !mentes::Kozonseges(nev)) {
        hiba = "mar letezik, es nem kozonseges fajl (mappa, FIFO vagy eszkoz): nem irom felul";
        return false;
    }
    if (van == 0 && !Sajat(nev)) {
        hiba = "mar letezik, es nem korido-rangsor oldal: nem irom felul";
        return false;
    }
    mentes::Mentes m(nev);
    errno = 0;
    if (!m.Nyit()) {
        hiba = "az oldal nem irhato: " + uzenet::RendszerOk(errno);
        return false;
    }
    Lap o(m.f());
    Oldal(o, reszek, hatar, cim, nemFert);
    if (!o.Vege()) {
        hiba = "az oldal nem irhato: " +
               (errno == 0 || errno == EIO ? std::string("irasi hiba") : uzenet::RendszerOk(errno));
        return false;
    }
    if (!m.Csere(Sajat)) {
        if (errno == EEXIST) {
            hiba = "mas fajl kerult a helyere iras kozben, nem irom felul";
            return false;
        }
        hiba = "az oldal nem irhato: " +
               (errno == 0 || errno == EIO ? std::string("irasi hiba") : uzenet::RendszerOk(errno));
        return false;
    }
    return true;
}

} // namespace oldal

#endif
