// korido-rangsor's page: the rankings as one self-contained HTML file, a
// table per heat (and the season's) with a bar per racer in inline SVG,
// for the screen, a projector and one printed A4 page for a class. No
// script and nothing fetched: styles and bars are in the page, and every
// number stands as text beside its bar, for a screen reader.
#ifndef KORIDO_OLDAL_H
#define KORIDO_OLDAL_H

#include <algorithm>
#include <cerrno>
#include <cstddef>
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

inline void Tablazat(Lap& o, const Resz& r, int hatar, size_t sorszam)
{
    const bool osszes = r.oszlopok != nullptr;
    const std::vector<std::string>* const nevek = r.nevek;
    static const std::vector<rangsor::Oszlop> kNincs;
    const std::vector<rangsor::Oszlop>& futamok = osszes ? *r.oszlopok : kNincs;
    const std::vector<rangsor::Helyezett> h = rangsor::Rangsor(*r.gyors);
    const int legtobb = h.empty() ? 0 : h[0].gyors;
    const std::string id = "r" + std::to_string(sorszam);
    o += "<section aria-labelledby=\"" + id + "\">\n<h2 id=\"" + id + "\">";
    if (osszes) {
        o += "&Ouml;sszesen: " + std::to_string(futamok.size()) + " futam, " + std::to_string(r.n) +
             " versenyz&#337;";
    } else {
        o += Html(Cim(r.nev)) + ": " + std::to_string(r.n) + " versenyz&#337;, " + std::to_string(r.m) +
             " k&ouml;r";
    }
    o += "</h2>\n<p>Gyors k&ouml;r: " + std::to_string(hatar) + " alatt. ";
    if (!osszes) {
        o += r.van
                 ? "A korido eredm&eacute;nye (90 alatt): <strong>a " + std::to_string(r.ind) +
                       ". sorsz&aacute;m&uacute; versenyz&#337;</strong> (Eredmeny:" + std::to_string(r.ind) +
                       "), a t&aacute;bl&aacute;zatban kiemelve."
                 : "A korido eredm&eacute;nye (90 alatt): senki sem futott 90 alatti k&ouml;rt.";
    } else {
        o += "A futamok gyors k&ouml;reinek &ouml;sszege szerint.";
    }
    if (legtobb == 0) {
        o += " Nem volt gyors k&ouml;r.";
    }
    // With names, people are their rank and name; korido's racer number
    // stays in the row's tooltip.
    o += "</p>\n<div class=\"gorget\"><table>\n<thead><tr><th scope=\"col\">Helyez&eacute;s</th>";
    o += nevek != nullptr ? "<th scope=\"col\">N&eacute;v</th>" : "<th scope=\"col\">Sorsz&aacute;m</th>";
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
        if (nevek != nullptr) {
            o += " title=\"a(z) " + std::to_string(x.versenyzo) + ". sorsz&aacute;m&uacute; versenyz&#337;\"";
        }
        o += korido ? " class=\"korido\">" : ">";
        o +=
            "<td class=\"sz\">" + std::string(holtverseny ? "=" : "") + std::to_string(x.helyezes) + ".</td>";
        // korido's racer is told in words beside the name (or number),
        // where it takes no room from the bars' common scale.
        const char* const jel = korido ? " <span class=\"jel\">&larr; a korido eredm&eacute;nye</span>" : "";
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
                o += "<td class=\"sz\">" + (g < 0 ? std::string("&ndash;") : std::to_string(g)) + "</td>";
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
             " versenyz&#337;. A teljes rangsor: korido-rangsor --tsv vagy --csv.</p>\n";
    }
    o += "</section>\n";
}

// The whole page, into o.
inline void Oldal(Lap& o, const std::vector<Resz>& reszek, int hatar)
{
    o += std::string(kKezdet) +
         "<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<title>Rangsor: gyors k&ouml;r&ouml;k " +
         std::to_string(hatar) +
         " alatt</title>\n<style>\n"
         "body{font-family:sans-serif;margin:1.5em;color:#111;background:#fff;overflow-wrap:anywhere}\n"
         "h1{font-size:1.3em;margin:0 0 .4em}h2{font-size:1.05em;margin:1.1em 0 .2em}p{margin:.2em 0 .4em}\n"
         /* A wide table scrolls inside its own box, never the page. */
         ".gorget{overflow-x:auto;max-width:100%}\n"
         "table{border-collapse:collapse;width:100%;max-width:52em}\n"
         "th,td{padding:1px 5px;font-size:10pt;text-align:left;white-space:nowrap;overflow-wrap:normal}\n"
         "th{border-bottom:1px solid #888}td.sz{text-align:right;font-variant-numeric:tabular-nums}\n"
         /* A name on one line, cut with an ellipsis where it is too long. */
         "td.nev .n{display:inline-block;max-width:16em;overflow:hidden;text-overflow:ellipsis;"
         "vertical-align:bottom}\n"
         /* The heats' titles stand upright, so that twelve columns fit. */
         "th.futam{writing-mode:vertical-rl;transform:rotate(180deg);max-height:9em;overflow:hidden;"
         "text-overflow:ellipsis;padding:2px 1px;font-weight:normal}\n"
         "th.sav,td.sav{width:100%;min-width:3em}svg{display:block;height:10px;min-width:2px}\n"
         "tbody tr:nth-child(even){background:#f3f3f3}rect{fill:#2a6fb0}\n"
         "tr.korido{font-weight:bold}tr.korido rect{fill:#c8641e}.jel{color:#c8641e}\n"
         ".rejtett{position:absolute;left:-9999px}\n"
         "@media (max-width:30em){body{margin:.5em}td.nev .n{max-width:8em}.jel{display:block;font-size:9pt}"
         "th{white-space:normal}}\n"
         /* On paper a table a page, whole. */
         "@page{size:A4;margin:12mm}@media print{body{margin:0}section{break-inside:avoid}"
         "section+section{break-before:page}.gorget{overflow:visible}"
         "tbody tr:nth-child(even){background:none}}\n"
         "</style>\n</head>\n<body>\n<h1>Rangsor: gyors k&ouml;r&ouml;k " +
         std::to_string(hatar) +
         " alatt</h1>\n<p>Az azonos helyez&eacute;s&#369;ek holtversenyben vannak (=). A kiemelt "
         "versenyz&#337;t nevezi meg a korido program.</p>\n";
    for (size_t i = 0; i < reszek.size(); ++i) {
        Tablazat(o, reszek[i], hatar, i);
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
inline bool Ment(const std::string& nev, const std::vector<Resz>& reszek, int hatar, std::string& hiba)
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
    Oldal(o, reszek, hatar);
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
