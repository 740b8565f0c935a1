// korido-rangsor: ranks every racer of each data file by the laps below 90
// (or another limit), with a bar per racer and the one korido names marked;
// by name, over a season of heats, for a spreadsheet and as a page.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "bitek.h"
#include "ellenor.h"
#include "fuggvenyek.h"
#include "fuzet.h"
#include "javito.h"
#include "memoria.h"
#include "mentes.h"
#include "nevkulcs.h"
#include "oldal.h"
#include "rangsor.h"
#include "szam.h"
#include "tars.h"
#if defined(KORIDO_ZLIB)
#include "munkalap.h"
#endif

namespace {

const char* const kHasznalat =
    "Hasznalat: korido-rangsor [--hatar N] [--nevek NEVEK] [--osszesen | --csak-osszesen]\n"
    "                          [--tsv | --csv] [-o FAJL] [--html OLDAL] [--xlsx | --ods MUNKAFUZET]\n"
    "                          [--cim SZOVEG] [--lap LAP]... [FAJL]...\n"
    "Minden adatfajl minden versenyzojet rangsorolja a 90 alatti (--hatar N: az N alatti)\n"
    "korok szama szerint; a holtversenyben levok helyezese azonos (1 2 2 4). Egy munkafuzet\n"
    "(.xlsx, .ods) minden tablazatot tarto lapja egy futam, a munkafuzet rendjeben, a lap\n"
    "nevevel, ahogy korido-javito olvassa.\n"
    "  --hatar N      az N-nel kisebb koridok szamitanak gyorsnak (alapertelmezes: 90)\n"
    "  --nevek NEVEK  a versenyzok nevei, soronkent egy, a sorok rendjeben\n"
    "  --osszesen     a futamok (FAJL-ok) gyors koreinek osszege szerinti rangsor is\n"
    "  --csak-osszesen  csak az osszesitett rangsor, a futamoke nelkul\n"
    "  --tsv          tabulatorral tagolt sorok: fajl, helyezes, versenyzo, [nev,] gyors korok\n"
    "  --csv          ugyanez pontosvesszovel, UTF-8 BOM-mal es CR LF sorvegekkel, ahogy\n"
    "                 a magyar tablazatkezelo kozvetlenul megnyitja\n"
    "  -o FAJL        a --tsv vagy --csv sorai ebbe a fajlba (egy korabbi ilyen\n"
    "                 korido-rangsor tablazatot felulir, mas fajlt nem)\n"
    "  --html OLDAL   a rangsor onallo weboldalkent, oszlopdiagrammal, nyomtathato\n"
    "  --xlsx MUNKAFUZET  a rangsorok egy munkafuzet lapjaikent (Excel, LibreOffice)\n"
    "  --ods MUNKAFUZET   ugyanez OpenDocument munkafuzetkent (LibreOffice)\n"
    "  --cim SZOVEG   az oldal es a munkafuzet cime (pl. az osztaly es a felev)\n"
    "  --lap LAP      a munkafuzetbol csak ezt a lapot (nevvel vagy 1-tol szamolt\n"
    "                 sorszammal; tobbszor is megadhato); alapertelmezes: minden lap\n"
    "Fajlnev nelkul a standard bemenet elso sorabol veszi a neveket.\n"
    "Kilepesi kod: 0 ha minden fajl jo, 1 ha valamelyik nem, 2 ha hibas a hivas.\n";

// The longest bar; larger counts are scaled to it.
constexpr int kSav = 50;

// A heat's names as its file has them, and the key of each row whose text
// is not its own key (a blank too many, a decomposed accent): a few rows
// in a class, so the rest cost nothing.
struct Nevlista {
    std::vector<std::string> nevek;
    std::vector<std::pair<size_t, std::string>> kulcsok; // by row
};

struct Beallitas {
    int hatar = rangsor::kAlapHatar;
    bool tsv = false;
    bool csv = false;
    bool osszesen = false;
    bool csakOsszesen = false; // the season alone: no heat's ranking of its own
    bool vanNevek = false;     // a names column in the spreadsheet's lines
    // The names files given: one for every heat, or one for each heat in
    // order; none: each heat's own beside it, where the mender wrote one.
    std::vector<std::string> nevekFajlok;
    std::vector<Nevlista> nevek;
    std::string html;
    std::string xlsx;
    bool egyeztetve = false; // the names beside every heat checked against --nevek before the run
    bool elutasitva = false; // a heat's names beside it disagree with --nevek: the run is refused
    bool ods = false;        // the workbook as OpenDocument
    std::string cim;         // the page's and the workbook's title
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

// Two digits for each value below 100, a number written two at a time.
const char kParok[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546"
    "474849505152535455565758596061626364656667686970717273747576777879808182838485868788899091"
    "9293949596979899";

// How many decimal digits v has.
inline size_t Jegyek(uint64_t v)
{
    size_t k = 1;
    for (uint64_t h = 10; k < 20 && v >= h; h *= 10) {
        ++k;
    }
    return k;
}

// v's digits ending just before vege; returns where they begin.
inline char* Hatulrol(char* vege, uint64_t v)
{
    while (v >= 100) {
        const uint64_t q = v / 100;
        vege -= 2;
        std::memcpy(vege, kParok + 2 * (v - q * 100), 2);
        v = q;
    }
    if (v >= 10) {
        vege -= 2;
        std::memcpy(vege, kParok + 2 * v, 2);
    } else {
        *--vege = static_cast<char>('0' + v);
    }
    return vege;
}

// The most bytes Jobbra writes past p: its digits and blanks, or the
// sixteen blanks it lays down in one store.
inline size_t JobbraHossz(size_t szeles)
{
    return std::max<size_t>(szeles, 20) + 16;
}

// v right-aligned in szeles places (more where it has more digits), from p
// on; returns the end. The blanks go as one store of sixteen where they
// are no more, which the digits then overwrite.
inline char* Jobbra(char* p, uint64_t v, size_t szeles)
{
    const size_t k = Jegyek(v);
    const size_t ures = szeles > k ? szeles - k : 0;
    if (ures <= 16) {
        std::memset(p, ' ', 16);
    } else {
        std::memset(p, ' ', ures);
    }
    char* const vege = p + ures + k;
    Hatulrol(vege, v);
    return vege;
}

// v's digits from p on; returns the end.
inline char* Jegy(char* p, uint64_t v)
{
    char* const vege = p + Jegyek(v);
    Hatulrol(vege, v);
    return vege;
}

// A short literal's bytes from p on; returns the end.
template <size_t N> char* Szo(char* p, const char (&s)[N])
{
    std::memcpy(p, s, N - 1);
    return p + N - 1;
}

// The report's lines, gathered in a buffer of their own and written in
// large pieces: a large field is a million lines, which the stream's
// formatting line by line took three times the reading for. A line's
// fixed parts are written straight into the buffer (Ho, Le), with one
// test for room, not one a field.
class Kimenet {
public:
    Kimenet() : b_(new char[kMeret]), p_(b_.get()) {}
    ~Kimenet() { Kiir(); }
    Kimenet(const Kimenet&) = delete;
    Kimenet& operator=(const Kimenet&) = delete;

    Kimenet& operator<<(const std::string& s) { return Ir(s.data(), s.size()); }
    Kimenet& operator<<(const char* s) { return Ir(s, std::strlen(s)); }
    Kimenet& operator<<(char c)
    {
        Hely(1);
        *p_++ = c;
        return *this;
    }
    // A number, with its sign.
    Kimenet& Szam(long long v)
    {
        char d[24];
        const size_t k = fuggvenyek::Tizes(v, d);
        return Ir(d, k);
    }
    Kimenet& Jelek(size_t db) { return Tolt('#', db); }
    Kimenet& Szokoz(size_t db) { return Tolt(' ', db); }

    // Room for n more bytes (n a line's fixed part, far below the
    // buffer's size), written by the caller from the pointer returned;
    // Le(end) takes them.
    char* Ho(size_t n)
    {
        Hely(n);
        return p_;
    }
    void Le(char* p) { p_ = p; }

private:
    static constexpr size_t kMeret = size_t{1} << 16;

    // Room for n more bytes, where n fits the buffer at all.
    void Hely(size_t n)
    {
        if (n > static_cast<size_t>(b_.get() + kMeret - p_)) {
            Kiir();
        }
    }
    Kimenet& Ir(const char* s, size_t n)
    {
        Hely(n);
        if (n > kMeret) {
            std::cout.write(s, static_cast<std::streamsize>(n));
            return *this;
        }
        std::memcpy(p_, s, n);
        p_ += n;
        return *this;
    }
    Kimenet& Tolt(char c, size_t n)
    {
        while (n != 0) {
            Hely(std::min(n, kMeret));
            const size_t k = std::min(n, static_cast<size_t>(b_.get() + kMeret - p_));
            std::memset(p_, c, k);
            p_ += k;
            n -= k;
        }
        return *this;
    }
    void Kiir()
    {
        std::cout.write(b_.get(), static_cast<std::streamsize>(p_ - b_.get()));
        p_ = b_.get();
    }
    std::unique_ptr<char[]> b_;
    char* p_;
};

// One heat as read: every racer's fast laps and korido's own answer.
struct Futam {
    std::string nev;       // where it was read, as messages name it
    std::string lap;       // the workbook's sheet it was read from, its title; empty for a table's file
    std::string fajl;      // the file it was read from: the table's, or the workbook's
    std::string masolatja; // the title of the heat it repeats, where the season counts it once
    size_t m = 0;
    std::vector<int> gyors;
    bool van = false; // korido names a racer
    int ind = 0;
    std::vector<std::string>* nevek = nullptr; // its racers' names, in row order
    Nevlista* lista = nullptr;                 // and their keys
    int lenyomat = 0;                          // its table's fingerprint: 0 not asked, 1 read, -1 unreadable
    uint64_t hash = 0;
};

// A heat's title on the page, in a spreadsheet's lines and in the term's
// workbook: its sheet's name, or its file's.
const std::string& Cime(const Futam& f)
{
    return f.lap.empty() ? f.nev : f.lap;
}

// Whether two heats are one heat read twice: the same file by any of its
// names, and the same sheet of it.
bool UgyanazAFutam(const Futam& a, const Futam& b)
{
    return a.lap == b.lap && mentes::EgyNev(a.fajl, b.fajl);
}

// Whether two heats name the same students row by row, as the teacher
// sees the names (or neither has names).
bool UgyanazokANevek(const Futam& a, const Futam& b)
{
    if (a.nevek == b.nevek) {
        return true;
    }
    if (a.nevek == nullptr || b.nevek == nullptr || a.nevek->size() != b.nevek->size()) {
        return false;
    }
    for (size_t i = 0; i < a.nevek->size(); ++i) {
        if ((*a.nevek)[i] != (*b.nevek)[i] &&
            nevkulcs::Kulcs((*a.nevek)[i]) != nevkulcs::Kulcs((*b.nevek)[i])) {
            return false;
        }
    }
    return true;
}

// Whether two heats are one table under two names (a copy, "futam2 -
// Másolat"): the same counts first, which costs nothing, then the same
// names and every lap time the same, read again only then.
bool Masolat(Futam& a, Futam& b)
{
    if (a.m != b.m || a.gyors != b.gyors || !UgyanazokANevek(a, b)) {
        return false;
    }
    for (Futam* f : {&a, &b}) {
        if (f->lenyomat == 0) {
            f->lenyomat = rangsor::Lenyomat(f->nev, f->hash) ? 1 : -1;
        }
    }
    return a.lenyomat == 1 && b.lenyomat == 1 && a.hash == b.hash;
}

using rangsor::Oszlop;

// How many columns of a terminal the UTF-8 text takes: a combining mark
// none, a wide character (CJK, Hangul, full-width forms, most emoji) two.
size_t Szelesseg(const std::string& s)
{
    // The ASCII a name begins with, a column a byte, told eight bytes at a
    // time, the last eight (or a shorter name whole) at once: most names
    // are nothing else.
    constexpr uint64_t kFelso = 0x8080808080808080ULL;
    uint64_t w = 0;
    if (s.size() < 8) {
        std::memcpy(&w, s.data(), s.size());
        if ((w & kFelso) == 0) {
            return s.size();
        }
    }
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::memcpy(&w, s.data() + i, 8);
        if ((w & kFelso) != 0) {
            break;
        }
    }
    if (i + 8 > s.size() && i >= 8) {
        std::memcpy(&w, s.data() + s.size() - 8, 8);
        if ((w & kFelso) == 0) {
            return s.size();
        }
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) {
        ++i;
    }
    size_t szeles = i;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t u = c >= 0x80 ? javito::Utf8(s.data(), i, s.size()) : 1;
        if (u <= 1) {
            szeles += 1;
            i += 1;
            continue;
        }
        uint32_t k = c & (u == 2 ? 0x1FU : u == 3 ? 0x0FU : 0x07U);
        for (size_t j = 1; j < u; ++j) {
            k = (k << 6U) | (static_cast<unsigned char>(s[i + j]) & 0x3FU);
        }
        i += u;
        const bool kombinalo = (k >= 0x300 && k <= 0x36F) || (k >= 0x1AB0 && k <= 0x1AFF) ||
                               (k >= 0x1DC0 && k <= 0x1DFF) || (k >= 0x20D0 && k <= 0x20FF) ||
                               (k >= 0xFE20 && k <= 0xFE2F) || k == 0x200B || k == 0x200D;
        const bool szeles2 = (k >= 0x1100 && k <= 0x115F) || (k >= 0x2E80 && k <= 0xA4CF && k != 0x303F) ||
                             (k >= 0xAC00 && k <= 0xD7A3) || (k >= 0xF900 && k <= 0xFAFF) ||
                             (k >= 0xFE30 && k <= 0xFE4F) || (k >= 0xFF00 && k <= 0xFF60) ||
                             (k >= 0xFFE0 && k <= 0xFFE6) || (k >= 0x1F300 && k <= 0x1F64F) ||
                             (k >= 0x1F900 && k <= 0x1F9FF) || (k >= 0x20000 && k <= 0x3FFFD);
        szeles += kombinalo ? 0 : szeles2 ? 2 : 1;
    }
    return szeles;
}

// What the mark beside korido's racer means: at another limit the first of
// the field is not korido's answer, which counts below 90.
std::string Jeloles(const Beallitas& b, bool van, int ind)
{
    if (!van) {
        return b.hatar == rangsor::kAlapHatar ? "korido: nem volt" : "korido, 90 alatt: nem volt";
    }
    return (b.hatar == rangsor::kAlapHatar ? "korido: Eredmeny:" : "korido, 90 alatt: Eredmeny:") +
           std::to_string(ind);
}

// Lines read ahead: in rank order a racer's name and heats lie anywhere in
// lists larger than the cache, and a line waiting for its name alone took
// half of a season's report. What the next kSorElore lines will read is
// asked for first: where the compiler has a prefetch, without waiting for
// it; elsewhere read, all at once, so that the waits overlap.
constexpr size_t kSorElore = 16;

// What lines [i, i + kSorElore) of r read: each name and each heat's
// count. Without a prefetch, the sum of what was read, so that the reads
// are made.
unsigned Elore(const std::vector<rangsor::Helyezett>& r, size_t i, const std::vector<std::string>* nevek,
               const std::vector<Oszlop>& oszlopok)
{
    unsigned x = 0;
    for (size_t j = i; j < std::min(r.size(), i + kSorElore); ++j) {
        const auto v = static_cast<size_t>(r[j].versenyzo);
#ifdef KORIDO_BEEPITETT
        if (nevek != nullptr) {
            // Both ends: half of the names lie across two cache lines, a
            // short one's text in the second.
            const char* const n = reinterpret_cast<const char*>(&(*nevek)[v]);
            __builtin_prefetch(n);
            __builtin_prefetch(n + sizeof(std::string) - 1);
        }
        for (const Oszlop& o : oszlopok) {
            __builtin_prefetch(&o.gyors[v]);
        }
#else
        if (nevek != nullptr) {
            x += static_cast<unsigned>((*nevek)[v].size());
        }
        x = std::accumulate(oszlopok.begin(), oszlopok.end(), x, [v](unsigned a, const Oszlop& o) {
            return a + static_cast<unsigned>(o.gyors[v]);
        });
#endif
    }
    return x;
}

// The report of one ranking, for people: a line of what it holds, then one
// line a racer in rank order, by name where nevek has them. oszlopok: each
// racer's counts in the heats of a season, shown beside its total ("-"
// for a heat not run).
void Jelentes(const std::string& fej, const std::vector<int>& gyors, const Beallitas& b, bool jelol, bool van,
              int ind, const std::vector<std::string>* nevek, const std::vector<Oszlop>& oszlopok = {})
{
    const std::vector<rangsor::Helyezett> r = rangsor::Rangsor(gyors);
    const int legtobb = r.empty() ? 0 : r[0].gyors;
    const int egy = legtobb > kSav ? (legtobb + kSav - 1) / kSav : 1; // laps a mark stands for
    Kimenet ki;
    ki << fej << ", gyors kor: ";
    ki.Szam(b.hatar) << " alatt";
    if (egy > 1) {
        ki << ", egy # = ";
        ki.Szam(egy) << " gyors kor";
    }
    if (jelol && b.hatar != rangsor::kAlapHatar) {
        ki << "; <- jeloli, kit nevez meg korido (90 alatt)";
    }
    ki << '\n';
    if (legtobb == 0) {
        ki << "  nem volt gyors kor";
        if (jelol) {
            ki << " (" << Jeloles(b, van, ind) << ")";
        }
        ki << '\n';
    }
    // Columns as wide as their largest number or name.
    const size_t szeles = std::to_string(r.size()).size();
    const size_t gyorsSzeles = std::to_string(legtobb).size();
    size_t nevSzeles = 0;
    for (size_t i = 0; nevek != nullptr && i < nevek->size(); ++i) {
        nevSzeles = std::max(nevSzeles, Szelesseg((*nevek)[i]));
    }
    // A line's bytes but for a long name: two numbers in their columns and
    // the words between, a short name and its blanks, the count, the heats'
    // summary and the bar (at most kSav marks, laid down as one store of 64).
    static_assert(kSav <= 64, "the bar is one store of 64 marks");
    constexpr size_t kRovidNev = 32;
    const size_t hossz = 2 * JobbraHossz(szeles) + JobbraHossz(gyorsSzeles) + 2 * kRovidNev + 64 + 128;
    volatile unsigned erintve = 0; // what the lines ahead read, kept so that the reads are made
    const bool elore = nevek != nullptr || !oszlopok.empty();
    // A rank is the same for every racer of its count: its column is
    // written once (its digits had been a tenth of a line's time).
    char helyezes[64] = {};
    size_t helyezesHossz = 0;
    int utolso = -1;
    for (size_t i = 0; i < r.size(); ++i) {
        if (elore && i % kSorElore == 0) {
            erintve = erintve + Elore(r, i + kSorElore, nevek, oszlopok);
        }
        const rangsor::Helyezett& h = r[i];
        if (h.helyezes != utolso) {
            utolso = h.helyezes;
            helyezesHossz =
                static_cast<size_t>(Jobbra(helyezes, static_cast<uint64_t>(h.helyezes), szeles) - helyezes);
        }
        char* p = ki.Ho(hossz);
        p = Szo(p, "  ");
        // The whole block (the line's room holds it), not its length.
        std::memcpy(p, helyezes, sizeof helyezes);
        p += helyezesHossz;
        p = Szo(p, ".  ");
        p = Jobbra(p, static_cast<uint64_t>(h.versenyzo), szeles);
        p = Szo(p, ". versenyzo ");
        if (nevek != nullptr) {
            // A short name and its blanks (most are) in the line's room, the
            // blanks as one store of kRovidNev; a longer one of any length
            // through the buffer's own writes.
            const std::string& n = (*nevek)[static_cast<size_t>(h.versenyzo)];
            const size_t ures = nevSzeles - Szelesseg(n) + 1;
            if (n.size() <= kRovidNev && ures <= kRovidNev) {
                p = std::copy(n.begin(), n.end(), p);
                std::memset(p, ' ', kRovidNev);
                p += ures;
            } else {
                ki.Le(p);
                ki << n;
                ki.Szokoz(ures);
                p = ki.Ho(hossz);
            }
        }
        p = Jobbra(p, static_cast<uint64_t>(h.gyors), gyorsSzeles);
        if (!oszlopok.empty()) {
            p = Szo(p, " (");
            size_t futott = 0;
            for (size_t k = 0; k < oszlopok.size(); ++k) {
                // A heat's count or its mark, with its blank: room asked
                // for each, as a season may have any number of heats.
                ki.Le(p);
                p = ki.Ho(32);
                const int g = oszlopok[k].gyors[static_cast<size_t>(h.versenyzo)];
                if (k != 0) {
                    *p++ = ' ';
                }
                if (g < 0) {
                    *p++ = '-';
                } else {
                    p = Jegy(p, static_cast<uint64_t>(g));
                    ++futott;
                }
            }
            ki.Le(p);
            p = ki.Ho(hossz);
            *p++ = ')';
            if (futott != oszlopok.size()) {
                *p++ = ' ';
                p = Jegy(p, futott);
                *p++ = '/';
                p = Jegy(p, oszlopok.size());
                p = Szo(p, " futam");
            }
        }
        if (h.gyors > 0) {
            *p++ = ' ';
            std::memset(p, '#', 64);
            p += static_cast<size_t>(egy == 1 ? h.gyors : (h.gyors + egy - 1) / egy);
        }
        if (jelol && van && h.versenyzo == ind) {
            ki.Le(p);
            ki << "  <- " << Jeloles(b, van, ind);
            p = ki.Ho(1);
        }
        *p++ = '\n';
        ki.Le(p);
    }
}

// Whether a spreadsheet opening the CSV would take the text for anything
// but text: a formula (=, +, -, @, a tab or a CR first), or what looks like
// a number, a date, a time, a percentage, a sum of money or a truth value
// (LibreOffice Calc with Hungarian settings made 0012 into 12, 1,5 into
// 1.5, 12:30 into a time, 2026.12.17 into a date, and, where it detects
// special numbers, május 5. and IX. 15 into dates). Told by its first
// byte (a digit, a decimal mark, a bracket, %, a currency sign, a blank),
// as a whole word, or by a month's name, its short form or a Roman month
// number as its first word beside a digit: text that begins so is rare in
// a name and is guarded even where a spreadsheet would have kept it.
bool NemSzoveg(const std::string& s)
{
    if (s.empty()) {
        return false;
    }
    const auto c = static_cast<unsigned char>(s[0]);
    if (std::strchr("=+-@\t\r .,(%$", static_cast<char>(c)) != nullptr || (c >= '0' && c <= '9') ||
        s.rfind("\xE2\x82\xAC", 0) == 0 || s.rfind("\xC2\xA3", 0) == 0 || s.rfind("\xC2\xA0", 0) == 0) {
        return true;
    }
    // In small letters, the accented capitals of Latin-1 too (Á to á).
    std::string kis;
    for (size_t i = 0; i < s.size(); ++i) {
        const char b = s[i];
        const auto u = static_cast<unsigned char>(b);
        if (i > 0 && static_cast<unsigned char>(s[i - 1]) == 0xC3 && u >= 0x80 && u <= 0x9E && u != 0x97) {
            kis += static_cast<char>(u + 0x20);
        } else {
            kis += b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b;
        }
    }
    if (kis == "igaz" || kis == "hamis" || kis == "true" || kis == "false") {
        return true;
    }
    if (s.find_first_of("0123456789") == std::string::npos) {
        return false;
    }
    const std::string szo = kis.substr(0, kis.find_first_of(" .,-/\t"));
    static const char* const kHonapok[] = {"jan",
                                           "janu\xC3\xA1r",
                                           "febr",
                                           "feb",
                                           "febru\xC3\xA1r",
                                           "m\xC3\xA1rc",
                                           "m\xC3\xA1rcius",
                                           "\xC3\xA1pr",
                                           "\xC3\xA1prilis",
                                           "m\xC3\xA1j",
                                           "m\xC3\xA1jus",
                                           "j\xC3\xBAn",
                                           "j\xC3\xBAnius",
                                           "j\xC3\xBAl",
                                           "j\xC3\xBAlius",
                                           "aug",
                                           "augusztus",
                                           "szept",
                                           "szeptember",
                                           "okt",
                                           ("okt\xC3\xB3"
                                            "ber"),
                                           "nov",
                                           "november",
                                           "dec",
                                           "december",
                                           "january",
                                           "february",
                                           "mar",
                                           "march",
                                           "apr",
                                           "april",
                                           "may",
                                           "jun",
                                           "june",
                                           "jul",
                                           "july",
                                           "august",
                                           "sep",
                                           "sept",
                                           "september",
                                           "oct",
                                           "october",
                                           "i",
                                           "ii",
                                           "iii",
                                           "iv",
                                           "v",
                                           "vi",
                                           "vii",
                                           "viii",
                                           "ix",
                                           "x",
                                           "xi",
                                           "xii"};
    return std::any_of(std::begin(kHonapok), std::end(kHonapok), [&szo](const char* h) { return szo == h; });
}

// A cell of the CSV, quoted as RFC 4180 asks where it holds the separator,
// a quote or a line end. Text a spreadsheet would not keep as text gets an
// apostrophe first, the usual guard: Calc and Excel show it, and keep the
// rest as it was written.
std::string CsvCella(const std::string& szoveg)
{
    std::string s = NemSzoveg(szoveg) ? "'" + szoveg : szoveg;
    if (s.find_first_of(";\"\r\n") == std::string::npos) {
        return s;
    }
    std::string q = "\"";
    for (const char c : s) {
        q += c == '"' ? "\"\"" : std::string(1, c);
    }
    return q + "\"";
}

// A cell of the TSV: a tab or a line end inside it would split its line,
// and becomes a blank.
std::string TsvCella(std::string s)
{
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return s;
}

// A name's cell, written as it is where it needs nothing: a class of a
// million names is mostly such, and each made again took a tenth of the
// season's time.
void Cella(Kimenet& ki, const std::string& s, bool csv)
{
    if (csv ? NemSzoveg(s) || s.find_first_of(";\"\r\n") != std::string::npos
            : s.find_first_of("\t\r\n") != std::string::npos) {
        ki << (csv ? CsvCella(s) : TsvCella(s));
    } else {
        ki << s;
    }
}

// The rows for a spreadsheet: tab- or semicolon-separated, in rank order.
void Sorok(const std::string& nev, const std::vector<int>& gyors, const Beallitas& b,
           const std::vector<std::string>* nevek)
{
    const char sep = b.csv ? ';' : '\t';
    const std::string fajl = b.csv ? CsvCella(nev) : TsvCella(nev);
    Kimenet ki;
    const std::vector<rangsor::Helyezett> r = rangsor::Rangsor(gyors);
    const std::vector<std::string>* const elore = b.vanNevek ? nevek : nullptr;
    volatile unsigned erintve = 0; // what the lines ahead read, kept so that the reads are made
    for (size_t i = 0; i < r.size(); ++i) {
        if (elore != nullptr && i % kSorElore == 0) {
            erintve = erintve + Elore(r, i + kSorElore, elore, {});
        }
        const rangsor::Helyezett& h = r[i];
        ki << fajl;
        // Each part of the line but the file's and the name's cells: three
        // numbers, their separators and the line's end.
        char* p = ki.Ho(64);
        *p++ = sep;
        p = Jegy(p, static_cast<uint64_t>(h.helyezes));
        *p++ = sep;
        p = Jegy(p, static_cast<uint64_t>(h.versenyzo));
        *p++ = sep;
        if (b.vanNevek && nevek != nullptr) {
            ki.Le(p);
            Cella(ki, (*nevek)[static_cast<size_t>(h.versenyzo)], b.csv);
            p = ki.Ho(64);
        }
        if (b.vanNevek) {
            *p++ = sep;
        }
        p = Jegy(p, static_cast<uint64_t>(h.gyors));
        p = b.csv ? Szo(p, "\r\n") : Szo(p, "\n");
        ki.Le(p);
    }
}

// Two rows of a names file that the teacher sees as one name, written in
// other bytes ("Kocsis Éva" and "Kocsis Éva " with a blank at its end):
// said with both rows, as they count as namesakes from here on. Only
// the rows whose text is not their key can make such a pair, a few in a
// class, so a list without them costs one look.
void EgyKulcs(const std::string& nev, const Nevlista& lista)
{
    // Said once a run, however often the file is read.
    static std::vector<std::string> mondott;
    if (lista.kulcsok.empty() || std::any_of(mondott.begin(), mondott.end(), [&nev](const std::string& m) {
            return mentes::Ugyanaz(m, nev);
        })) {
        return;
    }
    mondott.push_back(nev);
    std::map<std::string, size_t> elso; // each such key's first row
    for (const std::pair<size_t, std::string>& k : lista.kulcsok) {
        elso.emplace(k.second, SIZE_MAX);
    }
    auto k = lista.kulcsok.begin();
    for (size_t i = 0; i < lista.nevek.size(); ++i) {
        const bool mas = k != lista.kulcsok.end() && k->first == i;
        const std::string& kulcs = mas ? (k++)->second : lista.nevek[i];
        const auto x = elso.find(kulcs);
        if (x == elso.end()) {
            continue;
        }
        if (x->second == SIZE_MAX) {
            x->second = i;
        } else if (lista.nevek[x->second] != lista.nevek[i]) {
            std::cout.flush();
            std::cerr << nev << ":" << i + 1 << ": \"" << lista.nevek[i] << "\" ugyanaz a nev, mint a(z) "
                      << x->second + 1 << ". sore (\"" << lista.nevek[x->second]
                      << "\"), csak szokozben, lathatatlan jelben vagy az ekezet kodolasaban mas: "
                         "ket azonos nevu tanulo?\n";
        }
    }
}

// The names in f, one name a line, in row order, nev their place in
// messages; CR LF accepted, blank lines at its end ignored, a UTF-8 BOM
// dropped. lapon: they are a sheet's names column, written out by the
// decision stage, and said as the sheet's.
bool NevekOlvas(const std::string& nev, std::FILE* f, Nevlista& lista, std::string& hiba, bool lapon = false)
{
    std::vector<std::string>& nevek = lista.nevek;
    // Read as the mender reads a spreadsheet's text: a BOM, UTF-16, CR LF,
    // and a Windows code page's bytes, which become UTF-8.
    javito::Bemenet be(f);
    // Room for as many names as the file can hold (a byte and its line's
    // end each), as address space: a list grown by doubling took fresh
    // pages twice over and copied every name it held, a third of the time
    // a million names took to read. The pages are backed as names come,
    // each asked of the memory question as before. Not under an
    // address-space limit, where the room for names a file of that size
    // could hold would take what the names themselves and the season need.
    uint64_t meret = 0;
    bool ismert = false;
    // From the standard library alone there is never such a limit.
    // cppcheck-suppress knownConditionTrueFalse
    if (!fuggvenyek::rendszer::CimKorlat() && fuggvenyek::rendszer::Meret(f, meret, ismert) && ismert) {
        fuggvenyek::Foglal(nevek, static_cast<size_t>(std::min<uint64_t>(meret / 2 + 1, SIZE_MAX)));
    }
    std::string sor;
    uint64_t hanyadik = 0;
    uint64_t uresek = 0; // blank lines since the last name
    rangsor::Keret keret;
    while (be.Sor(sor)) {
        ++hanyadik;
        if (be.rossz != 0) {
            char x[8];
            std::snprintf(x, sizeof x, "0x%02X", static_cast<unsigned>(be.rosszBajt));
            hiba = nev + ":" + std::to_string(hanyadik) + ":" + std::to_string(be.rossz) +
                   ": a nevek fajljaban a(z) " + x + " bajt nem " +
                   (be.cp1250 ? "Windows-1250, es nem " : "") +
                   "UTF-8 karakter: mentse a fajlt UTF-8 kodolassal";
            return false;
        }
        // A line of blanks and what shows as nothing is blank to the
        // teacher.
        const bool kesz = nevkulcs::Sajat(sor);
        std::string kulcs = kesz ? std::string() : nevkulcs::Kulcs(sor);
        if (!kesz && kulcs.empty()) {
            ++uresek;
            continue;
        }
        if (uresek != 0) {
            // A name missing between names would give every name after it
            // to the racer after its own.
            hiba = nev + ":" + std::to_string(hanyadik - uresek) +
                   ": ures sor a nevek kozott: minden versenyzonek nev kell, a sorok rendjeben";
            return false;
        }
        // Each name asked of the memory question before it is kept: its
        // string, its text where that is longer than the string holds
        // itself, and the list's move to a larger block.
        const uint64_t koltozes =
            nevek.size() == nevek.capacity() ? static_cast<uint64_t>(nevek.size()) * sizeof(std::string) : 0;
        const bool sajat = kesz || kulcs == sor;
        const auto szoveg = [](const std::string& x) {
            return sizeof(std::string) +
                   (x.size() < sizeof(std::string) / 2 ? 0 : fuggvenyek::rendszer::Blokk(x.size() + 1));
        };
        const uint64_t kell = szoveg(sor) + (sajat ? 0 : 2 * (szoveg(kulcs) + sizeof(size_t)));
        if (!keret.Kell(koltozes + kell)) {
            hiba = nev +
                   (lapon ? ": nem fer a memoriaba: a lap nevei kozul "
                          : ": a nevek fajlja nem fer a memoriaba: ") +
                   std::to_string(nevek.size()) + (lapon ? " utan " : " nev utan ") +
                   std::to_string(fuggvenyek::rendszer::Szabad() >> 20) + " MiB szabad";
            return false;
        }
        nevek.push_back(sor);
        if (!sajat) {
            lista.kulcsok.emplace_back(nevek.size() - 1, std::move(kulcs));
        }
        keret.Vissza(koltozes);
    }
    if (be.memoria || be.hiba || be.paratlan) {
        hiba = nev + ": a nevek fajlja nem olvashato: " +
               (be.memoria ? std::string("nem fer a memoriaba") : ellenor::RendszerOk(errno));
        return false;
    }
    if (be.cp1250) {
        std::cout.flush();
        std::cerr << nev << ": a nevek Windows-1250 kodlapuak: UTF-8-kent olvasom oket\n";
    }
    EgyKulcs(nev, lista);
    return true;
}

// The names file nev.
bool NevekOlvas(const std::string& nev, Nevlista& lista, std::string& hiba)
{
    if (mentes::Van(nev) == 0 && !mentes::Kozonseges(nev)) {
        hiba =
            nev +
            ": a nevek fajlja nem kozonseges fajl (mappa?): a nevek szoveges fajlja kell, soronkent egy nev";
        return false;
    }
    const fuggvenyek::Fajl f(fuggvenyek::rendszer::Megnyit(nev));
    if (!f) {
        hiba = nev + ": a nevek fajlja nem nyithato meg: " + ellenor::RendszerOk(errno);
        return false;
    }
    return NevekOlvas(nev, f.get(), lista, hiba);
}

// The names file beside a heat: the one the mender wrote beside a heat it
// mended (X-javitott.txt: X-nevek.lst, or an earlier version's
// X-nevek.txt), and korido-bevitel's or the teacher's beside X.txt alike;
// empty where there is none. Where X-javitott.txt stands beside X.txt the
// names are the mended table's, its rows, and never X.txt's.
std::string Mellette(const std::string& nev)
{
    const auto vegzodik = [&nev](const std::string& vege) {
        return nev.size() > vege.size() && nev.compare(nev.size() - vege.size(), vege.size(), vege) == 0;
    };
    const std::string javitott = "-javitott.txt";
    const std::string alap = vegzodik(javitott) ? nev.substr(0, nev.size() - javitott.size())
                             : vegzodik(".txt") ? nev.substr(0, nev.size() - 4)
                                                : std::string();
    if (alap.empty() || (!vegzodik(javitott) && mentes::Van(alap + javitott) == 0)) {
        return {};
    }
    static const char* const kNevek[] = {"-nevek.lst", "-nevek.txt"};
    const auto* talalt = std::find_if(std::begin(kNevek), std::end(kNevek),
                                      [&alap](const char* kit) { return mentes::Van(alap + kit) == 0; });
    return talalt != std::end(kNevek) ? alap + *talalt : std::string();
}

// The order's memory a racer: its place, and the counting sort's two.
constexpr uint64_t Sajat()
{
    return sizeof(rangsor::Helyezett) + 2 * sizeof(size_t);
}

// Whether the ranking of n racers fits what the machine has left: its own
// memory, a few words a racer (the order, the counting sort's places), is
// asked for before it is taken, as past a cgroup's limit the kernel would
// kill it. Told with its figures where it does not.
bool Fer(const std::string& nev, size_t n)
{
    const uint64_t kell = static_cast<uint64_t>(n) * Sajat();
    const uint64_t szabad = fuggvenyek::rendszer::Szabad();
    if (szabad >= fuggvenyek::rendszer::kTartalek && kell <= szabad - fuggvenyek::rendszer::kTartalek) {
        return true;
    }
    std::cout.flush();
    std::cerr << nev << ": nem fer a memoriaba: a rangsorhoz kb. " << (kell >> 20) + 1 << " MiB kell, "
              << (szabad >> 20) << " MiB szabad\n";
    return false;
}

// Where a heat has its own names (a names file beside it, its sheet's
// names column) and --nevek gives it a list as well, the two must name
// the same students row by row (as the teacher sees the names): one list
// applied to a heat whose rows were sorted otherwise would give every
// student another's laps. False with the first difference where they do
// not. sajat: the heat's own, read from honnan (the names file beside
// it, or its sheet: lapon).
bool Egyeznek(const std::string& nev, const Nevlista& sajat, const std::string& honnan, bool lapon,
              size_t sorszam, const Beallitas& b, std::string& hiba)
{
    if (b.nevek.empty() || (b.nevek.size() > 1 && sorszam >= b.nevek.size())) {
        return true;
    }
    const size_t j = b.nevek.size() == 1 ? 0 : sorszam;
    const std::vector<std::string>& adott = b.nevek[j].nevek;
    const std::string fej =
        nev + ": a --nevek fajlja (" + b.nevekFajlok[j] +
        (lapon ? ") es a futam lapjan allo nevek" : ") es a futam melletti (" + honnan + ")") +
        " nem ugyanazokat a neveket adja: ";
    const std::string vege = std::string("; a futam ") + (lapon ? "lapjan" : "mellett") +
                             " allo nevek a futam sajatjai: hagyja el a --nevek-et, vagy javitsa az egyiket";
    for (size_t i = 0; i < std::min(adott.size(), sajat.nevek.size()); ++i) {
        if (nevkulcs::Kulcs(adott[i]) != nevkulcs::Kulcs(sajat.nevek[i])) {
            hiba = fej + "a(z) " + std::to_string(i + 1) + ". sorban " + adott[i] + ", ott " +
                   sajat.nevek[i] + vege;
            return false;
        }
    }
    if (adott.size() != sajat.nevek.size()) {
        hiba = fej + std::to_string(adott.size()) + " nev, ott " + std::to_string(sajat.nevek.size()) + vege;
        return false;
    }
    return true;
}

// The names file beside the table nev against --nevek; false also where
// it cannot be read.
bool Egyezik(const std::string& nev, size_t sorszam, const Beallitas& b, std::string& hiba)
{
    const std::string fajl = Mellette(nev);
    if (b.nevek.empty() || fajl.empty() || (b.nevek.size() > 1 && sorszam >= b.nevek.size())) {
        return true;
    }
    Nevlista lista;
    return NevekOlvas(fajl, lista, hiba) && Egyeznek(nev, lista, fajl, false, sorszam, b, hiba);
}

// A heat read, o, ranked and kept for the season, the page and the
// workbook: f its name and place, lista its own names (or none: those
// --nevek gives it), read from nevekFajl.
bool Rangsorolt(Futam f, rangsor::Olvasas& o, Nevlista* lista, std::string nevekFajl, Beallitas& b,
                std::vector<Futam>& futamok, size_t sorszam)
{
    const std::string& nev = f.nev;
    const size_t n = o.gyors.size();
    if (lista == nullptr && (b.nevek.size() == 1 || sorszam < b.nevek.size())) {
        lista = &b.nevek[b.nevek.size() == 1 ? 0 : sorszam];
        nevekFajl = b.nevekFajlok[b.nevek.size() == 1 ? 0 : sorszam];
    } else if (lista == nullptr && !b.nevek.empty()) {
        std::cout.flush();
        std::cerr << nev
                  << ": ehhez a futamhoz nincs nevek fajlja (a --nevek egyszer, vagy futamonkent egyszer "
                  << "adhato meg): nem rangsorolom\n";
        return false;
    }
    std::vector<std::string>* const nevek = lista != nullptr ? &lista->nevek : nullptr;
    if (nevek != nullptr && nevek->size() != n) {
        std::cout.flush();
        std::cerr << nev << ": a nevek fajljaban (" << nevekFajl << ") " << nevek->size()
                  << " nev all, a tablazatban " << n << " versenyzo: nem rangsorolom\n";
        return false;
    }
    if (!Fer(nev, n)) {
        return false;
    }
    f.m = static_cast<size_t>(o.m);
    f.gyors.swap(o.gyors);
    f.van = o.van;
    f.ind = o.ind;
    f.nevek = nevek;
    f.lista = lista;
    if ((b.csv && b.osszesen) || b.csakOsszesen) {
        // The season's one table stands for the heats.
    } else if (b.tsv || b.csv) {
        Sorok(Cime(f), f.gyors, b, nevek);
    } else {
        Jelentes(nev + ": " + std::to_string(n) + " versenyzo, " + std::to_string(f.m) + " korido", f.gyors,
                 b, true, f.van, f.ind, nevek);
    }
    if (b.osszesen || !b.html.empty() || !b.xlsx.empty()) {
        futamok.push_back(std::move(f));
    }
    return true;
}

bool Rangsorol(const std::string& nev, bool olvashato, Beallitas& b, std::vector<Futam>& futamok,
               size_t sorszam, std::deque<Nevlista>& mellette)
{
    rangsor::Olvasas o;
    const fuggvenyek::Eredmeny e = olvashato ? rangsor::Olvas(nev, b.hatar, o) : fuggvenyek::Eredmeny::Hibas;
    if (e != fuggvenyek::Eredmeny::Jo) {
        std::cout.flush();
        std::cerr << nev << ": ";
        if (o.memoria) {
            // What the ranking of the racers the file's first line counts
            // takes, its counts and their order, beside what the machine
            // has once the counts read are given back.
            std::vector<int>().swap(o.gyors);
            const uint64_t kell = static_cast<uint64_t>(std::max(o.n, 0)) * (sizeof(int) + Sajat());
            std::cerr << "nem fer a memoriaba: a rangsorhoz kb. " << (kell >> 20) + 1 << " MiB kell, "
                      << (fuggvenyek::rendszer::Szabad() >> 20) << " MiB szabad\n";
        } else if (!olvashato) {
            std::cerr << "Hibas fajl!\n";
        } else if (mentes::Eleje(nev, 8) == std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) {
            // A compound file: an old Excel workbook, or a password-protected
            // .xlsx, which is such a file around the workbook.
            std::cerr << "regi Excel munkafuzet (.xls) vagy jelszoval vedett munkafuzet, nem tablazat: a "
                         "tablazatkezeloben mentse .xlsx munkafuzetkent, jelszo nelkul, es azt rangsorolja\n";
        } else {
            std::cerr << (e == fuggvenyek::Eredmeny::Ures ? "Ures fajl!" : "Hibas fajl!")
                      << " (hol es miert: korido-ellenor " << (nev.size() > 1 && nev[0] == '-' ? "-- " : "")
                      << tars::Parancsban(nev) << ")\n";
        }
        return false;
    }
    std::string hiba;
    if (!b.egyeztetve && !Egyezik(nev, sorszam, b, hiba)) {
        std::cout.flush();
        std::cerr << hiba << ": nem rangsorolok\n";
        b.elutasitva = true;
        return false;
    }
    // The heat's names: its own beside it, or given once for every heat
    // or once for each (where they agree with its own, its own are used).
    Nevlista* lista = nullptr;
    std::string nevekFajl;
    if (!Mellette(nev).empty()) {
        nevekFajl = Mellette(nev);
        mellette.emplace_back();
        if (!NevekOlvas(nevekFajl, mellette.back(), hiba)) {
            std::cout.flush();
            std::cerr << hiba << '\n';
            return false;
        }
        lista = &mellette.back();
    }
    Futam f;
    f.nev = nev;
    f.fajl = nev;
    return Rangsorolt(std::move(f), o, lista, nevekFajl, b, futamok, sorszam);
}

// A heat read from a workbook's sheet: its table as the mender's decision
// stage makes it, held as the ranking holds a table, its counts and its
// names.
struct Lapfutam {
    std::string lap;  // the sheet's name, the heat's title
    std::string hely; // the workbook and the sheet, as the mender names it
    rangsor::Olvasas o;
    bool vanNev = false;
    Nevlista nevek;
    bool lenyomat = false; // its table's fingerprint was made
    uint64_t hash = 0;
};

// Whether nev is a workbook (.xlsx, .ods): a regular file that begins as
// a zip does. A pipe gives its bytes once, and is read as a table.
bool Munkafuzetnek(const std::string& nev)
{
    return mentes::Eleje(nev, 4) == std::string("PK\x03\x04", 4);
}

// Says mit on standard error, after what the report has written.
void Mond(const std::string& mit)
{
    std::cout.flush();
    std::cerr << mit << '\n';
}

#if defined(KORIDO_ZLIB)
// The stage's warnings of a sheet (a lap of 0, which korido counts as a
// fast lap; one below 10 s or above an hour; a row of 0 in every lap),
// said as the mender says them: the teacher sees no mend of the sheet,
// and a term counts those laps as typed. Its mends are not said again.
void Figyelmeztet(const dontes::Dontes& d)
{
    std::ostringstream jelentes;
    {
        // The stage says its decisions on standard output: caught here,
        // and the report's stream given back however it ends.
        struct Vissza {
            std::streambuf* regi;
            ~Vissza() { std::cout.rdbuf(regi); }
        } vissza{std::cout.rdbuf(jelentes.rdbuf())};
        d.Jelent(std::string(), [] {});
    }
    std::istringstream be(jelentes.str());
    for (std::string sor; std::getline(be, sor);) {
        // The kind follows the place: a mend's text may hold any words.
        const size_t figyelem = sor.find(": figyelem: ");
        if (figyelem != std::string::npos && figyelem < sor.find(": javitva: ")) {
            Mond(sor);
        }
    }
}

// The workbook nev's sheets that hold a table, each a heat, in the
// workbook's order, through the mender's own reading of a sheet and its
// decision stage: a hidden sheet left out and said, --lap's choice
// (valasztott) as the mender takes it. A sheet the mender would refuse is
// told with its place. Nothing is written but scratch files of this
// process, which go as they are closed. False where the workbook or one
// of its sheets cannot be used; lapok then holds the sheets that can.
bool LapokOlvas(const std::string& nev, const std::vector<std::string>& valasztott, int hatar,
                std::vector<Lapfutam>& lapok)
{
    const fuggvenyek::Fajl f(fuggvenyek::rendszer::Megnyit(nev));
    uint64_t meret = 0;
    bool ismert = false;
    if (!f || !fuggvenyek::rendszer::Meret(f.get(), meret, ismert) || !ismert) {
        Mond(nev + ": nem olvashato: " + ellenor::RendszerOk(errno));
        return false;
    }
    munkafuzet::Munkafuzet w;
    if (!w.Nyit(f.get(), meret)) {
        Mond(nev + ": hiba: " + w.hiba() + "; nem rangsorolom");
        return false;
    }
    struct Lap {
        std::string nev;
        fuggvenyek::Fajl cellak;
        std::unique_ptr<munkalap::Munkalap> m;
    };
    std::vector<Lap> olvasott;
    std::vector<bool> megvan(valasztott.size(), false);
    std::vector<std::string> kihagyott;
    std::string osszes; // every sheet's name, for a --lap that names none
    bool irasHiba = false;
    munkalap::Latogato l;
    size_t sorszam = 0;
    l.lap = [&](const std::string& n, bool rejtett) {
        ++sorszam;
        osszes += (osszes.empty() ? "" : ", ") + javito::Idez(n);
        const bool kell = munkalap::Valasztja(valasztott, megvan, n, sorszam, rejtett);
        if (!kell) {
            if (rejtett && valasztott.empty()) {
                kihagyott.push_back(nev + ":" + javito::Idez(n) +
                                    ": rejtett lap, kihagyva (--lap valasztja)");
            }
            return false;
        }
        Lap x;
        x.nev = n;
        x.cellak.reset(fuggvenyek::rendszer::Ideiglenes());
        if (!x.cellak) {
            irasHiba = true;
            return false;
        }
        // NOLINTNEXTLINE(modernize-make-unique): the programs build as C++11
        x.m.reset(new munkalap::Munkalap(nev + ":" + javito::Idez(n), x.cellak.get()));
        olvasott.push_back(std::move(x));
        return true;
    };
    l.sor = [&](uint32_t s, const munkafuzet::Cella* c, size_t db) {
        if (!olvasott.back().m->Sor(s, c, db)) {
            irasHiba = true;
            return false;
        }
        return true;
    };
    if (!w.Olvas(l)) {
        Mond(irasHiba ? nev + ": a munkafuzet cellai nem irhatok at atmeneti fajlba: " +
                            uzenet::IrasiOk(errno) + "; nem rangsorolom"
                      : (olvasott.empty() ? nev : olvasott.back().m->hely()) + ": hiba: " + w.hiba() +
                            "; nem rangsorolom");
        return false;
    }
    for (size_t i = 0; i < valasztott.size(); ++i) {
        if (!megvan[i]) {
            Mond(nev + ": hiba: nincs ilyen lap: " + javito::Idez(valasztott[i]) + " (a lapok: " + osszes +
                 "); nem rangsorolom");
            return false;
        }
    }
    for (const std::string& k : kihagyott) {
        Mond(k);
    }
    bool jo = true;
    bool van = false; // a sheet holds a table
    for (Lap& x : olvasott) {
        munkalap::Munkalap& m = *x.m;
        if (!m.vanSzam()) {
            Mond(m.hely() + ": " + (m.ures() ? "ures lap" : "nincs rajta beirt szam, nem tablazat") +
                 ", kihagyva");
            continue;
        }
        van = true;
        // The stage's rows and names, and its table whole, as the mender
        // writes them.
        const fuggvenyek::Fajl sorok(fuggvenyek::rendszer::Ideiglenes());
        const fuggvenyek::Fajl nevek(fuggvenyek::rendszer::Ideiglenes());
        const fuggvenyek::Fajl tabla(fuggvenyek::rendszer::Ideiglenes());
        if (!sorok || !nevek || !tabla) {
            Mond(m.hely() + ": nem keszitheto atmeneti fajl: " + uzenet::RendszerOk(errno) +
                 "; nem rangsorolom");
            jo = false;
            continue;
        }
        dontes::Dontes d([&m](uint64_t sor, uint64_t oszlop) { return m.Hely(sor, oszlop); }, sorok.get(),
                         nevek.get());
        if (!m.Dont(d)) {
            Mond(d.Hely(d.hiba().sor, d.hiba().oszlop) + ": hiba: " + d.hiba().ok + "; nem rangsorolom");
            jo = false;
            x.cellak.reset();
            continue;
        }
        x.cellak.reset();
        Figyelmeztet(d);
        if (!d.Kiir(tabla.get()) || std::fflush(tabla.get()) != 0 || std::fflush(nevek.get()) != 0) {
            Mond(m.hely() + ": a tablazat nem irhato at atmeneti fajlba: " + uzenet::IrasiOk(errno) +
                 "; nem rangsorolom");
            jo = false;
            continue;
        }
        Lapfutam h;
        h.lap = x.nev;
        h.hely = m.hely();
        std::rewind(tabla.get());
        const fuggvenyek::Eredmeny e = rangsor::Olvas(tabla.get(), hatar, h.o);
        if (e != fuggvenyek::Eredmeny::Jo || h.o.gyors.size() != d.n()) {
            Mond(h.hely + ": " +
                 (h.o.memoria ? "nem fer a memoriaba: a rangsorhoz kb. " +
                                    std::to_string(
                                        (static_cast<uint64_t>(d.n()) * (sizeof(int) + Sajat()) >> 20) + 1) +
                                    " MiB kell, " + std::to_string(fuggvenyek::rendszer::Szabad() >> 20) +
                                    " MiB szabad"
                              : std::string("a lap tablazata nem olvashato vissza")) +
                 "; nem rangsorolom");
            jo = false;
            continue;
        }
        std::rewind(tabla.get());
        h.lenyomat = rangsor::Lenyomat(tabla.get(), h.hash);
        h.vanNev = d.vanNev();
        std::string hiba;
        std::rewind(nevek.get());
        if (h.vanNev && !NevekOlvas(h.hely, nevek.get(), h.nevek, hiba, true)) {
            Mond(hiba + "; nem rangsorolom");
            jo = false;
            continue;
        }
        lapok.push_back(std::move(h));
    }
    if (!van) {
        Mond(nev + ": hiba: egyik lapjan sincs tablazat; nem rangsorolom");
        return false;
    }
    return jo;
}
#endif

// The workbook nev's heats into lapok; false, said, where it or a sheet
// cannot be used, or where this build reads no workbook.
bool Munkafuzet(const std::string& nev, const std::vector<std::string>& valasztott, int hatar,
                std::vector<Lapfutam>& lapok)
{
#if defined(KORIDO_ZLIB)
    try {
        return LapokOlvas(nev, valasztott, hatar, lapok);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    std::vector<Lapfutam>().swap(lapok);
    Mond(nev + ": nem fer a memoriaba: a munkafuzet olvasasa tobbet kert, mint a szabad " +
         std::to_string(fuggvenyek::rendszer::Szabad() >> 20) + " MiB; nem rangsorolom");
#else
    static_cast<void>(valasztott);
    static_cast<void>(hatar);
    static_cast<void>(lapok);
    Mond(nev + ": munkafuzet (.xlsx vagy .ods), es ez a korido-rangsor zlib nelkul keszult: a "
               "tablazatkezeloben mentse minden lapjat kulon CSV fajlba, javitsa oket (korido-javito), es "
               "azokat rangsorolja");
#endif
    return false;
}

// A sheet's heat ranked as a table's is, with its own names where it has
// them: these and --nevek must agree.
bool RangsorolLap(Lapfutam& l, const std::string& fajl, Beallitas& b, std::vector<Futam>& futamok,
                  size_t sorszam, std::deque<Nevlista>& mellette)
{
    std::string hiba;
    if (l.vanNev && !b.egyeztetve && !Egyeznek(l.hely, l.nevek, std::string(), true, sorszam, b, hiba)) {
        Mond(hiba + ": nem rangsorolok");
        b.elutasitva = true;
        return false;
    }
    Nevlista* lista = nullptr;
    if (l.vanNev) {
        mellette.push_back(std::move(l.nevek));
        lista = &mellette.back();
    }
    Futam f;
    f.nev = l.hely;
    f.lap = l.lap;
    f.fajl = fajl;
    f.lenyomat = l.lenyomat ? 1 : -1;
    f.hash = l.hash;
    return Rangsorolt(std::move(f), l.o, lista, std::string(), b, futamok, sorszam);
}

// Up to ten names of a list, for a message, and how many it had.
struct Lista {
    std::vector<std::string> elso;
    size_t db = 0;
    void Hozza(const std::string& nev)
    {
        if (db++ < 10) {
            elso.push_back(nev);
        }
    }
    bool Teli() const { return db >= 10; }
};

std::string Felsorol(const Lista& l)
{
    std::string s;
    for (size_t i = 0; i < l.elso.size(); ++i) {
        s += (i == 0 ? "" : ", ") + l.elso[i];
    }
    return s + (l.db > 10 ? ", ... (" + std::to_string(l.db) + ")" : "");
}

// The season's racers by name while the heats are matched: each the place
// of its name in a heat's list, its key (the name as the teacher sees it)
// and its occurrence among the racers of that key, looked up by a hash of
// key and occurrence in a table of their numbers and hashes (the hash compared
// first, so that a name's text is read only where it is likely the one).
// A name is held once, in the heat that brought it, until the season's
// list takes it. A few machine words a racer, each asked of the memory
// question as racers come.
class Nevsor {
public:
    static constexpr uint32_t kNincs = UINT32_MAX;

    // A slot of the table: a racer and its key's hash.
    struct Hely {
        uint32_t versenyzo; // racer + 1, 0 for an empty slot
        uint32_t hash;
    };

    // Room for db racers in all without the table or the racers' list
    // growing, in huge pages: a million racers' 40 MB in fresh 4 KiB pages,
    // and the list's moves as it doubled, were a fifth of the season's page
    // faults. False where the machine has no room for the table.
    bool Helyet(size_t db, rangsor::Keret& keret)
    {
        size_t kell = 1024;
        while (kell < 2 * db) {
            kell *= 2;
        }
        if (kell > hely_.size() && !Atrak(kell, keret)) {
            return false;
        }
        if (db > v_.capacity()) {
            // Address space: each racer's part is asked as it comes (Uj).
            fuggvenyek::Foglal(v_, db);
            fuggvenyek::rendszer::HugePages(v_.data(), v_.capacity() * sizeof(Versenyzo));
        }
        return true;
    }

    // The racer of key kulcs's k-th occurrence (from 0), or kNincs; h is
    // their Hash.
    uint32_t Keres(const std::string& kulcs, uint32_t k) const { return Keres(kulcs, k, Hash(kulcs, k)); }
    uint32_t Keres(const std::string& kulcs, uint32_t k, uint32_t h) const
    {
        if (hely_.empty()) {
            return kNincs;
        }
        const size_t maszk = hely_.size() - 1;
        for (size_t i = h & maszk;; i = (i + 1) & maszk) {
            const Hely& x = hely_[i];
            if (x.versenyzo == 0) {
                return kNincs;
            }
            const Versenyzo& v = v_[x.versenyzo - 1];
            if (x.hash == h && v.k == k && *v.kulcs == kulcs) {
                return x.versenyzo - 1;
            }
        }
    }

    // What a racer takes in all, in a season of that many heats with names.
    static constexpr uint64_t Versenyzonkent(size_t futamok)
    {
        return sizeof(Versenyzo) + 2 * sizeof(Hely) + futamok * sizeof(int) + sizeof(uint32_t) +
               sizeof(std::string);
    }

    // A new racer, the k-th of its key (h their Hash); false where the
    // machine has no room for it.
    bool Uj(std::string& nev, const std::string& kulcs, uint32_t k, uint32_t h, size_t futamok,
            rangsor::Keret& keret)
    {
        // The racer, its column in each heat, its name's place in the
        // season's list and the heat's map; twice what grows by moving
        // (the racers' list only where it was not reserved). The table's
        // slots are asked as it grows.
        const uint64_t kell = (v_.size() < v_.capacity() ? 1 : 2) * sizeof(Versenyzo) +
                              2 * (futamok * sizeof(int) + sizeof(uint32_t)) + sizeof(std::string);
        if (v_.size() >= kNincs - 1 || !keret.Kell(kell)) {
            return false;
        }
        if ((v_.size() + 1) * 2 > hely_.size() && !Atrak(std::max<size_t>(1024, hely_.size() * 2), keret)) {
            return false;
        }
        if (k != 0) {
            v_[Keres(kulcs, k - 1)].tobb = true;
        }
        v_.push_back({&nev, &kulcs, k, false});
        Betesz(static_cast<uint32_t>(v_.size() - 1), h);
        return true;
    }

    // The slots of the hashes h[0, db) asked for ahead of their looks:
    // they lie anywhere in a table larger than the cache, and a name's
    // look waiting for its slot alone took most of the season's matching
    // time. Where the compiler has a prefetch, without waiting for it, so
    // that the rows before are matched meanwhile; elsewhere read, all at
    // once, so that the waits overlap.
    void Elore(const uint32_t* h, size_t db)
    {
        if (hely_.empty()) {
            return;
        }
        const size_t maszk = hely_.size() - 1;
#ifdef KORIDO_BEEPITETT
        for (size_t i = 0; i < db; ++i) {
            __builtin_prefetch(&hely_[h[i] & maszk]);
        }
#else
        uint32_t x = 0;
        for (size_t i = 0; i < db; ++i) {
            x += hely_[h[i] & maszk].hash;
        }
        erintve_ += x;
#endif
    }

    // The hash of key kulcs's k-th occurrence: its bytes eight at a time
    // (a byte at a time, as FNV-1a takes them, the hashes had been a tenth
    // of the season's time).
    static uint32_t Hash(const std::string& kulcs, uint32_t k)
    {
        nevkulcs::Hasito h;
        h.Nyolc(k);
        h.Bajtok(reinterpret_cast<const unsigned char*>(kulcs.data()), kulcs.size());
        const uint64_t x = h.Vege();
        return static_cast<uint32_t>(x ^ (x >> 32U));
    }

    // The table's block, once the heats are matched and no racer is looked
    // up again: its memory is used again for the season's hint.
    std::vector<Hely> Tabla()
    {
        std::vector<Hely> t;
        t.swap(hely_);
        return t;
    }

    size_t Db() const
    {
        return v_.size();
    }
    uint32_t K(size_t i) const
    {
        return v_[i].k;
    }
    // Whether a racer of the same key comes after it.
    bool Tobb(size_t i) const
    {
        return v_[i].tobb;
    }
    // Racer i's name as first written, and its key.
    const std::string& Irva(size_t i) const
    {
        return *v_[i].nev;
    }
    const std::string& Kulcs(size_t i) const
    {
        return *v_[i].kulcs;
    }

    // Racer i as shown: "Kiss Anna (2.)" for the second of a name in a
    // class.
    std::string Nev(size_t i) const
    {
        const Versenyzo& v = v_[i];
        return v.k == 0 ? *v.nev : *v.nev + " (" + std::to_string(v.k + 1) + ".)";
    }

    // The season's names, as each racer is shown. Where nothing needs the
    // heats' names after (elvihet), the heats' names are taken, not
    // copied, and the list of the heat whose rows are the first racers
    // (elso) becomes the season's list itself: a namesake's number is
    // written into its row and the later heats' racers are added, so a
    // class of a million names takes no fresh page for them (a third of
    // the season's page faults had been its list built anew).
    void Nevek(std::vector<std::string>& nevek, bool elvihet, std::vector<std::string>* elso) const
    {
        size_t i = 0;
        if (elvihet && elso != nullptr && elso->size() <= v_.size()) {
            nevek.swap(*elso);
            for (; i < nevek.size(); ++i) {
                if (v_[i].k != 0) {
                    nevek[i] = Nev(i);
                }
            }
        }
        // The rows' names held in the list's old block are read no more.
        rangsor::Fenntart(nevek, v_.size());
        for (; i < v_.size(); ++i) {
            if (elvihet && v_[i].k == 0) {
                nevek.push_back(std::move(*v_[i].nev));
            } else {
                nevek.push_back(Nev(i));
            }
        }
    }

private:
    struct Versenyzo {
        std::string* nev;         // in the list of the heat that brought it
        const std::string* kulcs; // the same, or the key beside it there
        uint32_t k;
        bool tobb;
    };

    // The table at meret slots, asked first: the new one beside the old
    // while the slots move.
    bool Atrak(size_t meret, rangsor::Keret& keret)
    {
        const uint64_t uj = static_cast<uint64_t>(meret) * sizeof(Hely);
        if (!keret.Kell(uj)) {
            keret.Vissza(uj);
            return false;
        }
        std::vector<Hely> regi;
        rangsor::Meretez(regi, meret);
        regi.swap(hely_);
        for (const Hely& x : regi) {
            if (x.versenyzo != 0) {
                Betesz(x.versenyzo - 1, x.hash);
            }
        }
        keret.Vissza(static_cast<uint64_t>(regi.size()) * sizeof(Hely));
        return true;
    }

    void Betesz(uint32_t j, uint32_t h)
    {
        const size_t maszk = hely_.size() - 1;
        size_t i = h & maszk;
        while (hely_[i].versenyzo != 0) {
            i = (i + 1) & maszk;
        }
        hely_[i] = {j + 1, h};
    }

    std::vector<Versenyzo> v_;
    std::vector<Hely> hely_;
#ifndef KORIDO_BEEPITETT
    uint32_t erintve_ = 0; // what Elore read, kept so that its reads are made
#endif
};

// Names of the season that differ only by letter case or accents
// (Kovács Anna, Kovacs Anna): two students to the ranking, as a class may
// have both, but said side by side, as they may be one child written two
// ways, in the order of their first racers. Found by a hash of what is
// left of each key, sorted, so that a class of a million names needs no
// table of strings; the hashes lie in the block of the matching's table,
// which has a slot for every two racers at least and is needed no more,
// so the hint takes no memory of its own.
template <class Mond> void Rokonok(Nevsor& ns, const Mond& mond)
{
    std::vector<Nevsor::Hely> t = ns.Tabla();
    t.clear();
    for (size_t i = 0; i < ns.Db(); ++i) {
        // Namesakes of one key are one name here.
        if (ns.K(i) == 0) {
            const uint64_t x = nevkulcs::LazaHash(ns.Kulcs(i));
            t.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(x ^ (x >> 32U))});
        }
    }
    // Sorted by hash, each hash's racers in their order, by three stable
    // passes of eleven bits between the block's two halves (the table had
    // two slots a racer, so the second half takes no memory more): a
    // third of the time a comparison sort took.
    const size_t n = t.size();
    t.resize(2 * n);
    Nevsor::Hely* h = t.data();
    Nevsor::Hely* masik = h + n;
    for (unsigned lepes = 0; lepes < 33; lepes += 11) {
        std::vector<size_t> hol(2049, 0);
        for (size_t i = 0; i < n; ++i) {
            ++hol[((h[i].hash >> lepes) & 0x7FFU) + 1];
        }
        std::partial_sum(hol.begin(), hol.end(), hol.begin());
        for (size_t i = 0; i < n; ++i) {
            masik[hol[(h[i].hash >> lepes) & 0x7FFU]++] = h[i];
        }
        std::swap(h, masik);
    }
    std::vector<std::pair<uint32_t, std::string>> mondani; // by the first racer of each
    for (size_t i = 0; i < n;) {
        size_t j = i + 1;
        while (j < n && h[j].hash == h[i].hash) {
            ++j;
        }
        // The hash's group, checked by the text itself: a name alone in it
        // is no one's other spelling.
        std::vector<bool> kesz(j - i > 1 ? j - i : 0, false);
        for (size_t a = i; a < j && j - i > 1; ++a) {
            if (kesz[a - i]) {
                continue;
            }
            const std::string la = nevkulcs::Laza(ns.Kulcs(h[a].versenyzo));
            std::string sor = ns.Irva(h[a].versenyzo);
            bool tobb = false;
            for (size_t b = a + 1; b < j; ++b) {
                if (!kesz[b - i] && nevkulcs::Laza(ns.Kulcs(h[b].versenyzo)) == la) {
                    kesz[b - i] = true;
                    sor += " / " + ns.Irva(h[b].versenyzo);
                    tobb = true;
                }
            }
            if (tobb) {
                mondani.emplace_back(h[a].versenyzo, sor + ": egy tanulo?");
            }
        }
        i = j;
    }
    std::sort(mondani.begin(), mondani.end());
    for (const auto& m : mondani) {
        mond(m.second);
    }
}

// A season that does not fit, refused: about what it takes in all (kell
// bytes for its racers, their totals and their order, and the margin a
// question keeps), beside what the machine has once the season's part is
// given back, and where it stopped (utan: "N versenyzo", "N futam").
// False.
bool IdenyNemFer(uint64_t versenyzok, uint64_t kell, const std::string& utan, std::vector<Oszlop>& oszlopok)
{
    std::vector<Oszlop>().swap(oszlopok);
    kell += versenyzok * (sizeof(int) + Sajat()) + fuggvenyek::rendszer::kTartalek;
    std::cout.flush();
    std::cerr << "osszesen: nem fer a memoriaba: az osszesiteshez kb. " << (kell >> 20) + 1 << " MiB kell, "
              << (fuggvenyek::rendszer::Szabad() >> 20) << " MiB szabad (" << utan << " utan)\n";
    return false;
}

// The season's racers and, for each heat counted, their fast laps (-1
// where they did not run it). With names, a racer is the same in every
// heat where the same name stands as the teacher sees it (its key),
// matched by how each is written, then by their order among that name,
// where a class has two; a heat without names is left out. Without names
// in any heat, racers are matched by position, which needs the same
// number of racers in every heat. The same heat given twice, by any
// name or as a copy, is counted once. False where a heat was left out, or the season did not fit (said
// with its figures); every difference is said. elvihet: the heats' names
// are not needed after, and become the season's.
bool Ideny(std::vector<Futam>& futamok, std::vector<std::string>& nevek, std::vector<Oszlop>& oszlopok,
           bool elvihet)
{
    bool jo = true;
    const auto mond = [](const std::string& mit) {
        std::cout.flush();
        std::cerr << mit << '\n';
    };
    std::vector<Futam*> szamolt;
    for (Futam& f : futamok) {
        const auto ugyanaz = std::find_if(szamolt.begin(), szamolt.end(),
                                          [&f](const Futam* g) { return UgyanazAFutam(f, *g); });
        const auto masolat =
            ugyanaz != szamolt.end()
                ? ugyanaz
                : std::find_if(szamolt.begin(), szamolt.end(), [&f](Futam* g) { return Masolat(*g, f); });
        if (ugyanaz != szamolt.end()) {
            mond(f.nev + ": ugyanaz a futam, mint " + (*ugyanaz)->nev + ": az osszesitesben egyszer szamit");
            f.masolatja = Cime(**ugyanaz);
        } else if (masolat != szamolt.end()) {
            mond(f.nev + ": ugyanaz a tablazat" + (f.nevek != nullptr ? " es ugyanazok a nevek" : "") +
                 ", mint " + (*masolat)->nev + " (masolat?): az osszesitesben egyszer szamit");
            f.masolatja = Cime(**masolat);
        } else {
            szamolt.push_back(&f);
        }
    }
    const bool nevvel =
        std::any_of(szamolt.begin(), szamolt.end(), [](const Futam* f) { return f->nevek != nullptr; });
    if (!nevvel) {
        const size_t n = szamolt.empty() ? 0 : szamolt[0]->gyors.size();
        rangsor::Keret keret;
        for (const Futam* f : szamolt) {
            // Each heat's column, a count a racer, asked before it is kept.
            if (f->gyors.size() == n && !keret.Kell(static_cast<uint64_t>(n) * sizeof(int))) {
                return IdenyNemFer(n, static_cast<uint64_t>(n) * sizeof(int) * szamolt.size(),
                                   std::to_string(oszlopok.size()) + " futam", oszlopok);
            }
            if (f->gyors.size() != n) {
                mond(f->nev + ": " + std::to_string(f->gyors.size()) + " versenyzo, a(z) " + szamolt[0]->nev +
                     " futamban " + std::to_string(n) +
                     ": az osszesitesbol kimarad (nevek nelkul a versenyzok "
                     "csak a sorrendjuk szerint parosithatok)");
                jo = false;
            } else {
                oszlopok.push_back({Cime(*f), f->gyors});
            }
        }
        return jo;
    }
    const auto nevesek = static_cast<size_t>(
        std::count_if(szamolt.begin(), szamolt.end(), [](const Futam* f) { return f->nevek != nullptr; }));
    oszlopok.reserve(nevesek);
    Nevsor ns;
    rangsor::Keret keret;
    // Each names list's rows as the season's racers: a list given for
    // several heats (one --nevek for all) is matched once, and its later
    // heats take the same racers row by row.
    std::vector<std::pair<const std::vector<std::string>*, std::vector<uint32_t>>> kiosztva;
    // The season at most: every row of each list a racer of its own.
    uint64_t legfeljebb = 0;
    for (size_t i = 0; i < szamolt.size(); ++i) {
        const std::vector<std::string>* const l = szamolt[i]->nevek;
        if (l != nullptr && std::none_of(szamolt.begin(), szamolt.begin() + static_cast<std::ptrdiff_t>(i),
                                         [l](const Futam* g) { return g->nevek == l; })) {
            legfeljebb += l->size();
        }
    }
    const auto nemFer = [&] {
        const size_t db = ns.Db();
        ns = Nevsor();
        kiosztva.clear();
        return IdenyNemFer(legfeljebb, legfeljebb * Nevsor::Versenyzonkent(nevesek),
                           std::to_string(db) + " versenyzo", oszlopok);
    };
    std::vector<std::string>* elsoLista = nullptr; // the list whose rows are the first racers
    for (Futam* f : szamolt) {
        if (f->nevek == nullptr) {
            mond(f->nev +
                 ": a futamnak nincsenek nevei, a tobbinek igen: az osszesitesbol kimarad (adja meg a "
                 "nevek fajljat: --nevek futamonkent)");
            jo = false;
            continue;
        }
        Oszlop o{Cime(*f), std::vector<int>(ns.Db(), -1)};
        Lista ujak;
        Lista ketszer;                 // namesakes matched by their order
        Lista irasuk;                  // namesakes told apart by how each is written
        std::vector<uint32_t> mondott; // the namesakes' first racers said for this heat
        // A namesake said once a heat, under its first racer's name.
        const auto azonos = [&ns, &mondott](Lista& l, uint32_t x, const std::string& nev) {
            const uint32_t elso = ns.Keres(ns.Kulcs(x), 0);
            if (std::find(mondott.begin(), mondott.end(), elso) == mondott.end()) {
                mondott.push_back(elso);
                l.Hozza(nev);
            }
        };
        const auto volt =
            std::find_if(kiosztva.begin(), kiosztva.end(),
                         [f](const std::pair<const std::vector<std::string>*, std::vector<uint32_t>>& k) {
                             return k.first == f->nevek;
                         });
        if (volt != kiosztva.end()) {
            for (size_t i = 0; i < volt->second.size(); ++i) {
                const uint32_t x = volt->second[i];
                if (ns.K(x) != 0 || ns.Tobb(x)) {
                    azonos(ketszer, x, (*f->nevek)[i]);
                }
                o.gyors[x] = f->gyors[i];
            }
        } else {
            if (ns.Db() == 0) {
                // The first heat's racers are its rows, in order: their
                // column and the racers come to its size.
                if (!ns.Helyet(f->nevek->size(), keret)) {
                    return nemFer();
                }
                elsoLista = f->nevek;
                rangsor::Fenntart(o.gyors, f->nevek->size());
            }
            kiosztva.emplace_back(f->nevek, std::vector<uint32_t>());
            std::vector<uint32_t>& sorok = kiosztva.back().second;
            rangsor::Fenntart(sorok, f->nevek->size());
            // The rows whose key is not their text, in row order.
            auto mas = f->lista->kulcsok.cbegin();
            auto masElore = mas;
            const auto kulcsa =
                [f](size_t i,
                    std::vector<std::pair<size_t, std::string>>::const_iterator& m) -> const std::string& {
                return m != f->lista->kulcsok.cend() && m->first == i ? (m++)->second : (*f->nevek)[i];
            };
            // The hashes of the rows' keys sixteen at a time, made a batch
            // ahead: the next batch's slots are asked for while this one
            // is matched.
            constexpr size_t kElore = 16;
            uint32_t hashek[2 * kElore];
            const size_t sorDb = f->nevek->size();
            const auto elore = [&](size_t tol) {
                uint32_t* const h = hashek + tol / kElore % 2 * kElore;
                const size_t db = tol < sorDb ? std::min(kElore, sorDb - tol) : 0;
                for (size_t j = 0; j < db; ++j) {
                    h[j] = Nevsor::Hash(kulcsa(tol + j, masElore), 0);
                }
                ns.Elore(h, db);
            };
            elore(0);
            for (size_t i = 0; i < sorDb; ++i) {
                if (i % kElore == 0) {
                    elore(i + kElore);
                }
                const uint32_t hash = hashek[i / kElore % 2 * kElore + i % kElore];
                std::string& nev = (*f->nevek)[i];
                const std::string& kulcs = kulcsa(i, mas);
                // The racers of this key not yet in this heat's column: the
                // one written in the same bytes where there is one (two
                // Kocsis Éva, one with a blank after her name, in each
                // heat), else the first of them, by their order.
                uint32_t szabad = Nevsor::kNincs;
                uint32_t irva = Nevsor::kNincs;
                uint32_t db = 0; // the key's racers looked at
                for (uint32_t x = ns.Keres(kulcs, 0, hash); x != Nevsor::kNincs;) {
                    ++db;
                    if (o.gyors[x] < 0) {
                        szabad = szabad == Nevsor::kNincs ? x : szabad;
                        if (ns.Irva(x) == nev) {
                            irva = x;
                            break;
                        }
                    }
                    x = ns.Tobb(x) ? ns.Keres(kulcs, db) : Nevsor::kNincs;
                }
                uint32_t x = irva != Nevsor::kNincs ? irva : szabad;
                if (x == Nevsor::kNincs) {
                    if (!ns.Uj(nev, kulcs, db, db == 0 ? hash : Nevsor::Hash(kulcs, db), nevesek, keret)) {
                        return nemFer();
                    }
                    x = static_cast<uint32_t>(ns.Db() - 1);
                    o.gyors.push_back(-1);
                    for (Oszlop& elotte : oszlopok) {
                        elotte.gyors.push_back(-1);
                    }
                    if (!oszlopok.empty()) {
                        ujak.Hozza(nev);
                    }
                }
                if (ns.K(x) != 0 || ns.Tobb(x)) {
                    azonos(irva != Nevsor::kNincs && irva != szabad ? irasuk : ketszer, x, nev);
                }
                sorok.push_back(x);
                o.gyors[x] = f->gyors[i];
            }
        }
        Lista hianyzok;
        for (size_t i = 0; i < ns.Db() && !oszlopok.empty(); ++i) {
            if (o.gyors[i] < 0) {
                // Past ten only counted: no name is made for the message.
                if (hianyzok.Teli()) {
                    ++hianyzok.db;
                } else {
                    hianyzok.Hozza(ns.Nev(i));
                }
            }
        }
        if (ketszer.db != 0) {
            mond(f->nev + ": azonos nevek (" + Felsorol(ketszer) +
                 "): a futamok kozott sorrendjuk szerint parositva");
        }
        if (irasuk.db != 0) {
            mond(f->nev + ": azonos nevek (" + Felsorol(irasuk) +
                 "): a futamok kozott az irasuk (szokozeik, lathatatlan jeleik) szerint parositva");
        }
        if (ujak.db != 0) {
            mond(f->nev + ": uj versenyzo a korabbi futamokhoz kepest: " + Felsorol(ujak));
        }
        if (hianyzok.db != 0) {
            mond(f->nev + ": ebben a futamban nem futott: " + Felsorol(hianyzok));
        }
        oszlopok.push_back(std::move(o));
    }
    Rokonok(ns, mond);
    ns.Nevek(nevek, elvihet, elsoLista);
    for (const Futam* f : szamolt) {
        if (elvihet && f->nevek != nullptr) {
            std::vector<std::string>().swap(*f->nevek);
            std::vector<std::pair<size_t, std::string>>().swap(f->lista->kulcsok);
        }
    }
    return jo;
}

// The season for a spreadsheet: one row a student in rank order, with
// their rank, number, name, a column for each heat (titled by it; empty
// where they did not run it), the total and the heats they ran.
void IdenyCsv(const std::vector<int>& osszes, const std::vector<std::string>* nevek,
              const std::vector<Oszlop>& oszlopok)
{
    Kimenet ki;
    ki << "helyezes;versenyzo;" << (nevek != nullptr ? "nev;" : "");
    for (const Oszlop& o : oszlopok) {
        ki << CsvCella(oldal::Cim(o.nev)) << ';';
    }
    ki << "osszesen;futamok\r\n";
    const std::vector<rangsor::Helyezett> r = rangsor::Rangsor(osszes);
    volatile unsigned erintve = 0; // what the lines ahead read, kept so that the reads are made
    for (size_t j = 0; j < r.size(); ++j) {
        if (j % kSorElore == 0) {
            erintve = erintve + Elore(r, j + kSorElore, nevek, oszlopok);
        }
        const rangsor::Helyezett& h = r[j];
        const auto i = static_cast<size_t>(h.versenyzo);
        char* p = ki.Ho(64);
        p = Jegy(p, static_cast<uint64_t>(h.helyezes));
        *p++ = ';';
        p = Jegy(p, static_cast<uint64_t>(h.versenyzo));
        *p++ = ';';
        if (nevek != nullptr) {
            ki.Le(p);
            Cella(ki, (*nevek)[i], true);
            p = ki.Ho(64);
            *p++ = ';';
        }
        uint64_t futott = 0;
        for (const Oszlop& o : oszlopok) {
            // Room for each heat's cell: a season may have any number.
            ki.Le(p);
            p = ki.Ho(32);
            if (o.gyors[i] >= 0) {
                p = Jegy(p, static_cast<uint64_t>(o.gyors[i]));
                ++futott;
            }
            *p++ = ';';
        }
        ki.Le(p);
        p = ki.Ho(64);
        p = Jegy(p, static_cast<uint64_t>(h.gyors));
        *p++ = ';';
        p = Jegy(p, futott);
        p = Szo(p, "\r\n");
        ki.Le(p);
    }
}

// The season: every racer's fast laps summed over the heats they ran.
// False where a heat was left out of it.
bool Osszesit(std::vector<Futam>& futamok, const Beallitas& b, std::vector<int>& osszes,
              std::vector<std::string>& nevek, std::vector<Oszlop>& oszlopok)
{
    if (futamok.empty()) {
        return true;
    }
    // The page and the workbook show each heat by name after the season.
    const bool jo = Ideny(futamok, nevek, oszlopok, (b.html.empty() && b.xlsx.empty()) || b.csakOsszesen);
    if (!jo && oszlopok.empty()) {
        // The season could not be gathered, as said: no season of no heat.
        return false;
    }
    const size_t n = oszlopok.empty() ? 0 : oszlopok[0].gyors.size();
    if (!Fer("osszesen", n + n / 4)) {
        oszlopok.clear();
        return false;
    }
    osszes.assign(n, 0);
    for (const Oszlop& o : oszlopok) {
        for (size_t i = 0; i < n; ++i) {
            // Saturated: no season has two billion fast laps.
            const long long x = static_cast<long long>(osszes[i]) + std::max(0, o.gyors[i]);
            osszes[i] = static_cast<int>(std::min<long long>(x, INT_MAX));
        }
    }
    const std::vector<std::string>* const nv = nevek.empty() ? nullptr : &nevek;
    if (b.csv) {
        IdenyCsv(osszes, nv, oszlopok);
    } else if (b.tsv) {
        Sorok("osszesen", osszes, b, nv);
    } else {
        Jelentes("osszesen: " + std::to_string(oszlopok.size()) + " futam, " + std::to_string(n) +
                     " versenyzo",
                 osszes, b, false, false, 0, nv, oszlopok);
    }
    return jo;
}

} // namespace

namespace {

// Whether a comes before b by its numbers: runs of digits compared as
// numbers (futam2 before futam10), everything else by its bytes.
bool SzamSzerint(const std::string& a, const std::string& b)
{
    const auto szamjegy = [](char c) { return c >= '0' && c <= '9'; };
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (szamjegy(a[i]) && szamjegy(b[j])) {
            const size_t ai = i;
            const size_t bj = j;
            while (i < a.size() && szamjegy(a[i])) {
                ++i;
            }
            while (j < b.size() && szamjegy(b[j])) {
                ++j;
            }
            // Leading zeros change no number.
            const size_t xa = std::min(a.find_first_not_of('0', ai), i);
            const size_t yb = std::min(b.find_first_not_of('0', bj), j);
            if (i - xa != j - yb) {
                return i - xa < j - yb;
            }
            const int c = a.compare(xa, i - xa, b, yb, j - yb);
            if (c != 0) {
                return c < 0;
            }
            continue;
        }
        if (a[i] != b[j]) {
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        }
        ++i;
        ++j;
    }
    // A name that is the start of the other comes first.
    return i == a.size() && j < b.size();
}

// The heats count in the order given. Where that is the order of their
// names' letters (as a wildcard gives them) but not of their numbers,
// futam10 comes before futam2, and a student who joined late reads as if
// they ran the first heats: said with the first heat out of place.
void Sorrend(const std::vector<Futam>& futamok)
{
    // A workbook's sheets come in its own order.
    std::vector<std::string> adott;
    for (const Futam& f : futamok) {
        if (f.lap.empty()) {
            adott.push_back(f.nev);
        }
    }
    if (!std::is_sorted(adott.begin(), adott.end())) {
        return;
    }
    std::vector<std::string> szamok(adott);
    std::stable_sort(szamok.begin(), szamok.end(), SzamSzerint);
    const auto elter = std::mismatch(adott.begin(), adott.end(), szamok.begin());
    if (elter.first == adott.end()) {
        return;
    }
    std::cout.flush();
    std::cerr << "a futamok sorrendje: " << *elter.first << " all " << *elter.second
              << " elott, ahogy a betuk rendje (a * is) adja, nem a szamuk szerint; a futamok a megadott "
                 "rendben szamitanak: sorolja fel oket a szamuk rendjeben, vagy szamozza ket jeggyel (02)\n";
}

// Standard output's stream into the file -o saves, as it is written; the
// system's reason for the first write that failed is kept for the message.
class FajlKimenet : public std::streambuf {
public:
    explicit FajlKimenet(std::FILE* f) : f_(f) {}
    bool Jo() const { return jo_; }
    int Kod() const { return kod_; }

protected:
    int_type overflow(int_type c) override
    {
        if (c != traits_type::eof()) {
            const char b = traits_type::to_char_type(c);
            Ir(&b, 1);
        }
        return jo_ ? traits_type::not_eof(c) : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        Ir(s, static_cast<size_t>(n));
        return jo_ ? n : 0;
    }

private:
    void Ir(const char* s, size_t n)
    {
        if (jo_) {
            errno = 0;
            jo_ = std::fwrite(s, 1, n, f_) == n;
            kod_ = jo_ ? 0 : errno;
        }
    }

    std::FILE* f_;
    bool jo_ = true;
    int kod_ = 0;
};

// Standard output back on the console when the run ends, however it ends:
// the stream into -o's file goes with the file.
class Visszaallit {
public:
    explicit Visszaallit(std::streambuf* konzol) : konzol_(konzol) {}
    ~Visszaallit() { std::cout.rdbuf(konzol_); }
    Visszaallit(const Visszaallit&) = delete;
    Visszaallit& operator=(const Visszaallit&) = delete;

private:
    std::streambuf* const konzol_;
};

// Whether nev is a table of ours, which -o may replace: a regular file
// that begins as our TSV or CSV, of heats or of a season, begins.
bool SajatTablazat(const std::string& nev)
{
    const std::string eleje = mentes::Eleje(nev, 32);
    return eleje.rfind("fajl\thelyezes\tversenyzo\t", 0) == 0 ||
           eleje.rfind("\xEF\xBB\xBF"
                       "fajl;helyezes;versenyzo;",
                       0) == 0 ||
           eleje.rfind("\xEF\xBB\xBF"
                       "helyezes;versenyzo;",
                       0) == 0;
}

int Fut(int argc, char** argv)
{
    // A large field is a million lines: cout on its own buffer.
    std::ios::sync_with_stdio(false);
    mentes::Felkeszul();
    tars::Program p("korido-rangsor", kHasznalat);
    if (!p.Feldolgoz(argc, argv,
                     {{"--hatar", nullptr, "egy egesz szam"},
                      {"--tsv", nullptr, nullptr},
                      {"--csv", nullptr, nullptr},
                      {"--osszesen", nullptr, nullptr},
                      {"--csak-osszesen", nullptr, nullptr},
                      {"--nevek", nullptr, "a nevek fajlja"},
                      {"--html", nullptr, "az oldal fajlneve"},
                      {"--xlsx", nullptr, "a munkafuzet fajlneve"},
                      {"--ods", nullptr, "a munkafuzet fajlneve"},
                      {"--cim", nullptr, "a cim szovege"},
                      {"--lap", nullptr, "egy lap neve vagy sorszama"},
                      {"-o", nullptr, "a tablazat fajlneve"}})) {
        return p.Kod();
    }
    Beallitas b;
    b.tsv = p.Van("--tsv");
    b.csv = p.Van("--csv");
    b.csakOsszesen = p.Van("--csak-osszesen");
    b.osszesen = p.Van("--osszesen") || b.csakOsszesen;
    b.html = p.Ertek("--html");
    b.ods = p.Van("--ods");
    b.xlsx = p.Ertek(b.ods ? "--ods" : "--xlsx");
    b.cim = p.Ertek("--cim");
    if (p.Van("--hatar") && !Egesz(p.Ertek("--hatar"), b.hatar)) {
        p.Hiba("a --hatar erteke nem egesz szam: " + p.Ertek("--hatar"));
        return p.Kod();
    }
    if (b.tsv && b.csv) {
        p.Hiba("a --tsv es a --csv kozul csak az egyik adhato meg");
        return p.Kod();
    }
    if (p.Van("--html") && b.html.empty()) {
        p.Hiba("a --html utan az oldal fajlneve kell");
        return p.Kod();
    }
    if (p.Van("--cim") && b.html.empty() && b.xlsx.empty()) {
        p.Hiba("a --cim az oldal (--html) vagy a munkafuzet (--xlsx, --ods) cime");
        return p.Kod();
    }
    if (p.Van("--xlsx") && p.Van("--ods")) {
        p.Hiba("a --xlsx es az --ods kozul csak az egyik adhato meg");
        return p.Kod();
    }
    if ((p.Van("--xlsx") || p.Van("--ods")) && b.xlsx.empty()) {
        p.Hiba(std::string("a ") + (b.ods ? "--ods" : "--xlsx") + " utan a munkafuzet fajlneve kell");
        return p.Kod();
    }
    // The page and the workbook are never written over a table, nor one
    // over the other.
    if (!b.html.empty() && std::any_of(p.Nevek().begin(), p.Nevek().end(),
                                       [&b](const std::string& n) { return mentes::Ugyanaz(n, b.html); })) {
        p.Hiba("az oldal neve (" + b.html + ") egy adatfajle: azt nem irom felul");
        return p.Kod();
    }
    if (!b.xlsx.empty()) {
        const std::vector<std::string> nevekFajlok = p.Ertekek("--nevek");
        if (std::any_of(p.Nevek().begin(), p.Nevek().end(),
                        [&b](const std::string& n) { return mentes::EgyNev(n, b.xlsx); }) ||
            std::any_of(nevekFajlok.begin(), nevekFajlok.end(),
                        [&b](const std::string& n) { return mentes::EgyNev(n, b.xlsx); }) ||
            (!b.html.empty() && mentes::EgyNev(b.html, b.xlsx)) ||
            (p.Van("-o") && mentes::EgyNev(p.Ertek("-o"), b.xlsx))) {
            p.Hiba("a munkafuzet neve (" + b.xlsx +
                   ") egy bemenet, az oldal vagy a tablazat neve: azt nem irom felul");
            return p.Kod();
        }
    }
    const std::string ki = p.Ertek("-o");
    if (p.Van("-o") && (ki.empty() || !(b.tsv || b.csv))) {
        p.Hiba(ki.empty() ? "a -o utan a tablazat fajlneve kell"
                          : "a -o a --tsv vagy a --csv sorait irja fajlba");
        return p.Kod();
    }
    if (!ki.empty()) {
        const bool adat = std::any_of(p.Nevek().begin(), p.Nevek().end(),
                                      [&ki](const std::string& n) { return mentes::EgyNev(n, ki); });
        const std::vector<std::string> nevekFajlok = p.Ertekek("--nevek");
        if (adat || (!b.html.empty() && mentes::EgyNev(ki, b.html)) ||
            std::any_of(nevekFajlok.begin(), nevekFajlok.end(),
                        [&ki](const std::string& n) { return mentes::EgyNev(n, ki); })) {
            p.Hiba("a -o fajlja (" + ki + ") egy bemenet vagy az oldal neve: azt nem irom felul");
            return p.Kod();
        }
        const int van = mentes::Van(ki);
        if (van != 0 && van != ENOENT) {
            p.Uzenet(ki + ": a tablazat nem irhato: " + uzenet::RendszerOk(van));
            return tars::kHibas;
        }
        if (van == 0 && !SajatTablazat(ki)) {
            p.Uzenet(ki + ": mar letezik, es nem korido-rangsor tablazat: nem irom felul");
            return tars::kHibas;
        }
    }
    b.nevekFajlok = p.Ertekek("--nevek");
    if (b.nevekFajlok.size() > 1 && p.Parameterek() && b.nevekFajlok.size() != p.Nevek().size()) {
        p.Hiba("a --nevek egyszer (minden futamhoz) vagy futamonkent egyszer adhato meg: " +
               std::to_string(b.nevekFajlok.size()) + " nevek fajlja, " + std::to_string(p.Nevek().size()) +
               " futam");
        return p.Kod();
    }
    for (const std::string& f : b.nevekFajlok) {
        std::string hiba;
        b.nevek.emplace_back();
        if (!NevekOlvas(f, b.nevek.back(), hiba)) {
            p.Uzenet(hiba);
            return tars::kHibas;
        }
    }
    const std::vector<std::string> lapok = p.Ertekek("--lap");
    // Named as arguments, the workbooks are read and every heat's own
    // names (beside it, on its sheet) checked against --nevek before a
    // line is written: a refused run writes nothing, and a term that lacks
    // a heat (a sheet refused) ranks nothing.
    std::map<size_t, std::pair<bool, std::vector<Lapfutam>>> fuzetek; // by argument: read whole, its heats
    bool voltFuzet = false;                                           // a workbook was given
    bool vanLapNeve = false;                                          // and a sheet of it had names
    if (p.Parameterek()) {
        size_t sorszam = 0; // the heat's, as --nevek gives each its own
        for (size_t i = 0; i < p.Nevek().size(); ++i) {
            const std::string& nev = p.Nevek()[i];
            std::string hiba;
            if (!Munkafuzetnek(nev)) {
                if (!b.nevek.empty() && !Egyezik(nev, sorszam, b, hiba)) {
                    p.Uzenet(hiba + ": nem rangsorolok");
                    return tars::kHibas;
                }
                ++sorszam;
                continue;
            }
            voltFuzet = true;
            std::pair<bool, std::vector<Lapfutam>>& x = fuzetek[i];
            x.first = Munkafuzet(nev, lapok, b.hatar, x.second);
            if (!x.first && b.osszesen) {
                p.Uzenet(
                    "osszesen: a(z) " + nev +
                    " munkafuzet egy futama sem hianyozhat a felev rangsorabol: nem rangsorolok; javitsa "
                    "ki, es futtassa ujra");
                return tars::kHibas;
            }
            for (const Lapfutam& l : x.second) {
                vanLapNeve = vanLapNeve || l.vanNev;
                if (l.vanNev && !Egyeznek(l.hely, l.nevek, std::string(), true, sorszam, b, hiba)) {
                    p.Uzenet(hiba + ": nem rangsorolok");
                    return tars::kHibas;
                }
                ++sorszam;
            }
        }
        b.egyeztetve = !b.nevek.empty();
        if (!lapok.empty() && !voltFuzet) {
            p.Hiba("a --lap munkafuzet lapjat valasztja, es egyik FAJL sem munkafuzet");
            return p.Kod();
        }
    }
    // The spreadsheet's lines have a names column where a heat has names:
    // given, the mender's beside a heat named as an argument, or a sheet's.
    b.vanNevek = !b.nevek.empty() || vanLapNeve ||
                 std::any_of(p.Nevek().begin(), p.Nevek().end(),
                             [](const std::string& n) { return !Mellette(n).empty(); });
    // -o: the lines into a file that takes its name only once whole.
    std::unique_ptr<mentes::Mentes> mentes;
    std::unique_ptr<FajlKimenet> fajlKi;
    std::streambuf* const konzolKi = std::cout.rdbuf();
    const Visszaallit visszaallit(konzolKi);
    if (!ki.empty()) {
        mentes.reset(new mentes::Mentes(ki)); // NOLINT(modernize-make-unique)
        errno = 0;
        if (!mentes->Nyit()) {
            p.Uzenet(ki + ": a tablazat nem irhato: " + uzenet::RendszerOk(errno));
            return tars::kHibas;
        }
        fajlKi.reset(new FajlKimenet(mentes->f())); // NOLINT(modernize-make-unique)
        std::cout.rdbuf(fajlKi.get());
    }
    if (b.csv && ki.empty()) {
        // Exactly these bytes on every system: CR LF is the file's own.
        fuggvenyek::rendszer::BinarisKimenet();
    }
    if (b.csv) {
        std::cout << "\xEF\xBB\xBF";
    }
    if ((b.tsv || b.csv) && !(b.csv && b.osszesen)) {
        const char* const sep = b.csv ? ";" : "\t";
        std::cout << "fajl" << sep << "helyezes" << sep << "versenyzo" << sep << (b.vanNevek ? "nev" : "")
                  << (b.vanNevek ? sep : "") << "korok_" << b.hatar << "_alatt" << (b.csv ? "\r\n" : "\n");
    }
    std::vector<Futam> futamok;
    std::deque<Nevlista> mellette; // the names files found beside the heats
    size_t sorszam = 0;
    bool mind = true;
    size_t rangsorolt = 0; // the heats ranked
    bool csonka = false;   // a ranking stopped part-written, where memory ran out
    size_t hanyadik = 0;   // the name's place among those given
    // A name too long to open is told on standard error, as it goes.
    const size_t db = p.Mindegyik(
        [&](const std::string& nev, bool hosszu) {
            // A ranking the memory left cannot hold is refused alone, and
            // the next file goes on with its memory given back. After a
            // refused heat's names the run ranks nothing more.
            if (b.elutasitva) {
                return;
            }
            const size_t i = hanyadik++;
            try {
                // A workbook's sheets, each a heat: read before the run
                // where named as arguments, else here.
                std::vector<Lapfutam> helyben;
                std::vector<Lapfutam>* lapfutamok = nullptr;
                bool olvasva = true;
                const auto x = fuzetek.find(i);
                if (x != fuzetek.end()) {
                    olvasva = x->second.first;
                    lapfutamok = &x->second.second;
                } else if (!p.Parameterek() && !hosszu && Munkafuzetnek(nev)) {
                    voltFuzet = true;
                    olvasva = Munkafuzet(nev, lapok, b.hatar, helyben);
                    lapfutamok = &helyben;
                    if (!olvasva && b.osszesen) {
                        Mond("osszesen: a(z) " + nev +
                             " munkafuzet egy futama sem hianyozhat a felev rangsorabol: nem rangsorolok; "
                             "javitsa ki, es futtassa ujra");
                        b.elutasitva = true;
                        return;
                    }
                }
                if (lapfutamok != nullptr) {
                    mind = olvasva && mind;
                    for (Lapfutam& l : *lapfutamok) {
                        if (b.elutasitva) {
                            return;
                        }
                        const bool jo = RangsorolLap(l, nev, b, futamok, sorszam++, mellette);
                        rangsorolt += jo ? 1 : 0;
                        mind = jo && mind;
                    }
                    std::vector<Lapfutam>().swap(*lapfutamok);
                    return;
                }
                const bool jo = Rangsorol(nev, !hosszu, b, futamok, sorszam++, mellette);
                rangsorolt += jo ? 1 : 0;
                mind = jo && mind;
            } catch (const std::bad_alloc&) {
                csonka = true;
                std::cout.flush();
                std::cerr << nev << ": nem fer a memoriaba: a rangsora nem keszult el\n";
                mind = false;
            }
        },
        std::cerr);
    if (!lapok.empty() && !voltFuzet && !p.Parameterek()) {
        Mond("korido-rangsor: a --lap munkafuzet lapjat valasztja, es egyik fajl sem volt munkafuzet");
        mind = false;
    }
    if (b.elutasitva) {
        // Nothing of a refused run is saved: no season, page, workbook or
        // table.
        return tars::kHibas;
    }
    if (b.osszesen || !b.html.empty() || !b.xlsx.empty()) {
        Sorrend(futamok);
    }
    std::vector<int> osszes;
    std::vector<std::string> idenyNevek;
    std::vector<Oszlop> oszlopok;
    if (b.osszesen) {
        try {
            mind = Osszesit(futamok, b, osszes, idenyNevek, oszlopok) && mind;
        } catch (const std::bad_alloc&) {
            csonka = true;
            std::vector<int>().swap(osszes);
            std::vector<std::string>().swap(idenyNevek);
            std::vector<Oszlop>().swap(oszlopok);
            std::cout.flush();
            std::cerr << "osszesen: nem fer a memoriaba: az osszesites nem keszult el\n";
            mind = false;
        }
        // A season that did not fit is a ranking not whole.
        csonka = csonka || (!futamok.empty() && oszlopok.empty());
        if ((b.tsv || b.csv) && !futamok.empty() && oszlopok.empty()) {
            // Where the season's rows would stand, a row that says why
            // there are none: a sheet of the heats alone (or of nothing)
            // is never taken for the term.
            const char* const miert = "nem keszult el: nem fert a memoriaba";
            if (b.csv) {
                std::cout << "helyezes;versenyzo;" << (b.vanNevek ? "nev;" : "") << "osszesen;futamok\r\n;;"
                          << (b.vanNevek ? ";" : "") << miert << ";\r\n";
            } else {
                std::cout << "osszesen\t\t\t" << (b.vanNevek ? "\t" : "") << miert << '\n';
            }
        }
    }
    // A page and a workbook only where a heat was ranked: a run that
    // ranks nothing (a wrong names file) leaves the ones before standing.
    // The season first, as the term is what the class looks for; where it
    // was asked for and did not fit, the page and the workbook say so in
    // its place.
    std::vector<oldal::Resz> reszek;
    const bool nemFert = b.osszesen && csonka;
    if (b.osszesen && !csonka) {
        reszek.push_back({"osszesen", osszes.size(), 0, &osszes, false, 0,
                          idenyNevek.empty() ? nullptr : &idenyNevek, &oszlopok, std::string()});
    }
    if (!b.csakOsszesen) {
        std::transform(futamok.begin(), futamok.end(), std::back_inserter(reszek), [](const Futam& f) {
            return oldal::Resz{
                Cime(f),  f.gyors.size(), f.m,
                &f.gyors, f.van,          f.ind,
                f.nevek,  nullptr,        f.masolatja.empty() ? f.masolatja : oldal::Cim(f.masolatja)};
        });
    }
    if ((!b.html.empty() || !b.xlsx.empty()) && !futamok.empty() && reszek.empty()) {
        // The season alone was asked for, and it did not fit: a page or a
        // workbook of no table would replace the earlier one for nothing.
        for (const std::string& nev : {b.html, b.xlsx}) {
            if (!nev.empty()) {
                p.Uzenet(nev + ": az osszesites nem fert a memoriaba, nem irtam " +
                         (mentes::Van(nev) == 0 ? "felul: a korabbi maradt" : "fajlt"));
            }
        }
        mind = false;
    } else if ((!b.html.empty() || !b.xlsx.empty()) && !futamok.empty()) {
        // Each part is ranked again as the page is written, one at a time.
        size_t legtobb = 0;
        for (const oldal::Resz& r : reszek) {
            legtobb = std::max(legtobb, r.gyors->size());
        }
        std::string hiba;
        if (!Fer(b.html.empty() ? b.xlsx : b.html, legtobb)) {
            mind = false;
        } else if (!b.html.empty() && !oldal::Ment(b.html, reszek, b.hatar, hiba, b.cim, nemFert)) {
            p.Uzenet(b.html + ": " + hiba);
            mind = false;
        }
        if (!b.xlsx.empty() && !fuzet::Ment(b.xlsx, reszek, b.cim, b.hatar, hiba, b.ods, nemFert)) {
            p.Uzenet(b.xlsx + ": " + hiba);
            mind = false;
        }
    }
    if (mentes) {
        std::cout.flush();
        std::cout.rdbuf(konzolKi);
        // Only a whole ranking with a table in it replaces what the name
        // held: a run that ranked nothing, or stopped part-written, leaves
        // an earlier table standing.
        const bool volt = mentes::Van(ki) == 0;
        errno = 0;
        if (!fajlKi->Jo()) {
            p.Uzenet(ki + ": a tablazat nem irhato: " + uzenet::IrasiOk(fajlKi->Kod()) +
                     (volt ? "; a korabbi tablazat maradt" : ""));
            mind = false;
        } else if (rangsorolt == 0 || csonka) {
            p.Uzenet(ki + ": " + (csonka ? "a rangsor nem keszult el" : "nem keszult rangsor") +
                     (volt ? ": a korabbi tablazat maradt" : ": nem irtam fajlt"));
            mind = false;
        } else if (!mentes->Csere(SajatTablazat)) {
            p.Uzenet(ki + ": " +
                     (errno == EEXIST ? std::string("mas fajl kerult a helyere iras kozben, nem irom felul")
                                      : "a tablazat nem irhato: " + uzenet::IrasiOk(errno)));
            mind = false;
        } else {
            std::cout << "Mentve: " << ki << '\n';
        }
    }
    return p.Vege(mind, db, "nincs mit rangsorolni");
}

} // namespace

#if defined(KORIDO_WINDOWS)
int wmain(int argc, wchar_t** argv)
#else
int main(int argc, char** argv)
#endif
{
    return tars::Indit("korido-rangsor", Fut, argc, argv);
}
