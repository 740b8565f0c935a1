// The checker's findings, private to korido-ellenor: whether a data file is
// well-formed by korido's own rules, and where and why it is not. The
// module's row reader reads the file once, counting instead of holding the
// table, so the verdict is korido's by construction, from a pipe as from
// a disk; where it stops, it tells which rule broke and where, and the
// checker words that from the bytes there.
#ifndef KORIDO_ELLENOR_H
#define KORIDO_ELLENOR_H

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "ablak.h"
#include "olvaso.h"
#include "rendszer.h"
#include "sorolvaso.h"
#include "uzenet.h"

namespace ellenor {

using fuggvenyek::Eredmeny;
using fuggvenyek::Olvaso;

// What a file came to, with the place and the reason where it is faulty.
struct Lelet {
    enum Fajta {
        Jo,            // well-formed: n and m
        Ures,          // empty: ok says why
        Olvashatatlan, // cannot be opened or read: ok is the system's reason
        Hibas          // faulty at sor:oszlop, for the reason ok
    } fajta = Hibas;
    int n = 0;
    int m = 0;
    uint64_t sor = 0;    // from 1
    uint64_t oszlop = 0; // the byte within the line, from 1
    std::string ok;
    // Well-formed with text after row n, at sor:oszlop, which korido never
    // reads.
    bool maradek = false;
    bool ismertMeret = false; // read from a file of known size, not a pipe
};

// The file's first bytes, read until there are four or the file ends: they
// tell its encoding.
struct Eleje {
    unsigned char b[4] = {};
    size_t db = 0;
};

inline Eleje Elso(Olvaso& o)
{
    Eleje e;
    o.Vegen();
    o.Elore(o.p, sizeof e.b);
    const auto db = static_cast<size_t>(o.vege - o.p);
    e.db = db < sizeof e.b ? db : sizeof e.b;
    std::memcpy(e.b, o.p, e.db); // o.p points into a block, or at the empty one
    return e;
}

// A character that is not ASCII, by its code point where its bytes are
// valid UTF-8 (b holds up to four, zero past the file's end), named as a
// word processor or spreadsheet puts it in; empty for bytes that are no
// UTF-8 at all.
inline std::string Karakter(const unsigned char* b)
{
    const unsigned c = b[0];
    const size_t hossz = c >= 0xC2 && c < 0xE0   ? 2
                         : c >= 0xE0 && c < 0xF0 ? 3
                         : c >= 0xF0 && c < 0xF5 ? 4
                                                 : 0;
    uint32_t u = hossz == 2 ? c & 0x1FU : hossz == 3 ? c & 0x0FU : c & 0x07U;
    for (size_t i = 1; i < hossz; ++i) {
        if ((b[i] & 0xC0U) != 0x80) {
            return "";
        }
        u = (u << 6U) | (b[i] & 0x3FU);
    }
    if (hossz == 0 || (hossz == 3 && u < 0x800) || (hossz == 4 && (u < 0x10000 || u > 0x10FFFF)) ||
        (u >= 0xD800 && u < 0xE000)) {
        return "";
    }
    char kod[16];
    std::snprintf(kod, sizeof kod, "U+%04X", static_cast<unsigned>(u));
    const std::string k(kod);
    struct Nev {
        uint32_t u;
        const char* nev;
    };
    static const Nev kKotojelek[] = {{0x2212, "minuszjel"},        {0x2013, "nagykotojel"},
                                     {0x2012, "szamjegy-kotojel"}, {0x2014, "gondolatjel"},
                                     {0x2010, "elvalasztojel"},    {0x2011, "nem tores kotojel"}};
    const auto* kotojel =
        std::find_if(std::begin(kKotojelek), std::end(kKotojelek), [u](const Nev& n) { return n.u == u; });
    if (kotojel != std::end(kKotojelek)) {
        return std::string("nem kotojel/minuszjel, hanem ") + kotojel->nev + " (" + k +
               "): irjon sima '-' jelet (a szovegszerkeszto csereli le)";
    }
    if (u == 0x201C || u == 0x201D || u == 0x201E || u == 0x2018 || u == 0x2019 || u == 0x201A || u == 0xAB ||
        u == 0xBB) {
        return "tipografiai idezojel (" + k + "): a fajlban csak szamok allhatnak";
    }
    if (u == 0xFEFF) {
        return "BOM (" + k + ") a fajl belsejeben: fajlok osszefuzesekor maradt? torolje";
    }
    if ((u >= 0x2000 && u <= 0x200B) || u == 0x202F || u == 0x205F || u == 0x3000) {
        return "kulonleges szokoz (" + k + "): cserelje sima szokozre";
    }
    if (u == 0xB7 || u == 0x2026) {
        return "kulonleges irasjel (" + k + "): a fajlban csak szamok allhatnak";
    }
    return "nem ASCII karakter (" + k + "): a fajlban csak szamok, szokozok es sorvegek allhatnak";
}

// The byte b[0] at the file's offset hol, which can stand neither in a
// number nor between numbers, named as people make the mistake; b holds
// it and up to three bytes after it, zero past the file's end.
inline std::string IdegenBajt(const unsigned char* b, uint64_t hol, const Eleje& e, bool szamban)
{
    const unsigned char c = b[0];
    const unsigned char utana = b[1];
    const unsigned char* f = e.b;
    const bool bom = e.db >= 3 && f[0] == 0xEF && f[1] == 0xBB && f[2] == 0xBF;
    const bool utf16 = e.db >= 2 && ((f[0] == 0xFF && f[1] == 0xFE) || (f[0] == 0xFE && f[1] == 0xFF) ||
                                     (f[0] != 0 && f[1] == 0) || (f[0] == 0 && f[1] != 0));
    if (hol == 0 && e.db == 4 && std::memcmp(f, "PK\x03\x04", 4) == 0) {
        return "munkafuzet (.xlsx vagy .ods), nem szovegfajl: a tablazatkezeloben mentse CSV-kent";
    }
    if (hol == 0 && e.db == 4 && std::memcmp(f, "\xD0\xCF\x11\xE0", 4) == 0) {
        return "regi Excel munkafuzet (.xls), nem szovegfajl: a tablazatkezeloben mentse CSV-kent";
    }
    if (hol < 3 && bom) {
        return "UTF-8 BOM a fajl elejen: mentse BOM nelkul, sima UTF-8 vagy ASCII kodolassal";
    }
    if (utf16 && (c == 0 || ((c == 0xFF || c == 0xFE) && hol < 2))) {
        return "UTF-16 (Unicode) kodolas: mentse sima UTF-8 vagy ASCII kodolassal";
    }
    if (c == ',' && szamban && utana >= '0' && utana <= '9') {
        return "tizedesvesszo: a koridok egesz szamok (ha a vesszo elvalaszto, cserelje szokozre)";
    }
    struct Nev {
        unsigned char c;
        const char* ok;
    };
    static const Nev kNevek[] = {
        {',', "vesszo: a szamokat csak szokoz vagy tabulator valaszthatja el"},
        {';', "pontosvesszo (tablazatkezelo CSV-je?): mentse tabulatorral tagolt szovegkent, vagy cserelje a "
              "pontosvesszoket szokozre"},
        {'.', "tizedespont: a koridok egesz szamok"},
        {':', "kettospont: a koridok egesz szamok, nem perc:masodperc"},
        {'#', "megjegyzes vagy fejlec: a fajlban csak szamok allhatnak"},
        {'+', "elojel a szam belsejeben"},
        {'-', "elojel a szam belsejeben"},
        {'\0', "NUL bajt"},
    };
    const auto* n =
        std::find_if(std::begin(kNevek), std::end(kNevek), [c](const Nev& k) { return k.c == c; });
    if (n != std::end(kNevek)) {
        return n->ok;
    }
    if ((c == 0xC2 && utana == 0xA0) || c == 0xA0) {
        return c == 0xA0 ? "nem tores szokoz (0xA0): cserelje sima szokozre"
                         : "nem tores szokoz (UTF-8 C2 A0): cserelje sima szokozre";
    }
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        return szamban ? "betu a szamban: a koridok tizes szamrendszerbeli egesz szamok"
                       : "szo vagy fejlec: a fajlban csak szamok allhatnak";
    }
    std::string k = c >= 0x80 ? Karakter(b) : std::string();
    if (!k.empty()) {
        return k;
    }
    char s[64];
    std::snprintf(s, sizeof s, c < 0x20 || c >= 0x7F ? "varatlan bajt (0x%02X)" : "varatlan karakter: '%c'",
                  c);
    return s;
}

constexpr const char* kNincsBajt = "a fajlnak egy bajtja sincs";
constexpr const char* kUresSor = "az elso sora ures, vagy csak szokozok allnak benne";

// The byte at the file's offset hol, where the reader stopped (it is still
// in the block), and up to three after it: read on for them where the
// block ended there. Zero past the file's end.
struct Bajtok {
    unsigned char b[4] = {};
};
inline Bajtok Ott(Olvaso& o, uint64_t hol)
{
    Bajtok k;
    const auto blokkban = static_cast<uint64_t>(o.vege - o.adat);
    if (hol + blokkban < o.beolvasva || hol >= o.beolvasva) {
        return k;
    }
    const char* const q = o.vege - (o.beolvasva - hol);
    o.Elore(q, sizeof k.b);
    const auto db = std::min(sizeof k.b, static_cast<size_t>(o.vege - q));
    std::memcpy(k.b, q, db);
    return k;
}

// The rule the reader found broken, in words. n and m are the counts, as
// far as they were read; a number too many starts a count of the line's
// numbers, which goes on through the module's own token rules.
inline std::string Ok(Olvaso& o, const Eleje& eleje, int n, int m)
{
    const fuggvenyek::Tores& t = o.tores;
    const bool fej = t.sor == 1;
    switch (t.fajta) {
    case fuggvenyek::Tores::Bajt:
        return IdegenBajt(Ott(o, t.bajt).b, t.bajt, eleje, t.szamban);
    case fuggvenyek::Tores::Tartomany:
        return "a szam kivul esik a 32 bites tartomanyon (-2147483648 .. 2147483647)";
    case fuggvenyek::Tores::Elojel:
        return "magaban allo elojel, szamjegy nelkul";
    case fuggvenyek::Tores::Negativ:
        return t.szamok == 0 ? "negativ versenyzoszam" : "negativ koridoszam";
    case fuggvenyek::Tores::Keves:
        return fej ? "az elso sor a versenyzok es a koridok szama: csak egy szam all, ket szam kell"
                   : "keves szam a sorban: " + std::to_string(t.szamok) + " all, " + std::to_string(m) +
                         " kell";
    case fuggvenyek::Tores::Tobb: {
        size_t db = t.szamok + 1;
        int v = 0;
        while (fuggvenyek::SorSzam(o, v)) {
            ++db;
        }
        return std::string("tobb szam ") + (fej ? "az elso sorban" : "a sorban") + ": " + std::to_string(db) +
               " szam all, " + std::to_string(t.szamok) + " kell";
    }
    case fuggvenyek::Tores::Sorhiany:
        return "keves a sor: " + std::to_string(t.sorok) + " versenyzo sora all, " + std::to_string(n) +
               " kell";
    case fuggvenyek::Tores::Nincs:
        break;
    }
    return "hibas fajl, a hiba helye nem allapithato meg";
}

// The system's reason in the checker's words: a read that failed without
// one, or with the device's, is a read error.
inline std::string RendszerOk(int kod)
{
    return kod == 0 || kod == EIO ? "olvasasi hiba" : uzenet::RendszerOk(kod);
}

inline Lelet Olvashatatlan(const char* mi, int kod)
{
    Lelet l;
    l.fajta = Lelet::Olvashatatlan;
    l.ok = mi + RendszerOk(kod);
    return l;
}

// After an empty first line: the line where a counts line stands, with
// only empty or blank lines before it, as korido reads the first alone; 0
// where there is none. The reader's own counts line says so.
inline uint64_t Kezdet(Olvaso& o)
{
    uint64_t sor = 1;
    while (!o.Vegen() && *o.p == '\n') {
        ++o.p;
        ++sor;
        int n = 0;
        int m = 0;
        const Eredmeny e = fuggvenyek::Fejsor(o, n, m);
        if (e != Eredmeny::Ures) {
            return e == Eredmeny::Jo ? sor : 0;
        }
    }
    return 0;
}

// What the bytes o reads come to, read once by the module's row reader.
inline Lelet Vizsgal(Olvaso& o)
{
    Lelet l;
    const Eleje eleje = Elso(o);
    const Eredmeny e = fuggvenyek::Szamol(o, l.n, l.m, fuggvenyek::ablak::Valasztott());
    fuggvenyek::Tores hol = o.tores; // a fault's place, or text after a table
    if (e == Eredmeny::Jo) {
        l.fajta = Lelet::Jo;
        l.ismertMeret = o.ismertMeret;
        l.maradek = fuggvenyek::Maradek(o, l.n, hol);
    } else if (e == Eredmeny::Ures) {
        l.fajta = Lelet::Ures;
        l.ok = o.beolvasva == 0 ? kNincsBajt : kUresSor;
        const uint64_t kezdet = o.beolvasva == 0 ? 0 : Kezdet(o);
        if (kezdet != 0) {
            l.ok += "; a tablazat mintha a(z) " + std::to_string(kezdet) +
                    ". sorban kezdodne: torolje az elotte allo ures sorokat";
        }
    } else {
        l.ok = Ok(o, eleje, l.n, l.m);
    }
    if (l.maradek || (e == Eredmeny::Hibas && hol.fajta != fuggvenyek::Tores::Nincs)) {
        l.sor = hol.sor;
        l.oszlop = hol.bajt - hol.sorEleje + 1;
    }
    return o.hiba ? Olvashatatlan("nem olvashato: ", o.hibaKod) : l;
}

// Whether the named file is well-formed with its two counts exchanged.
inline bool Felcserelve(const std::string& nev)
{
    const fuggvenyek::Fajl f(fuggvenyek::rendszer::Megnyit(nev));
    if (!f) {
        return false;
    }
    Olvaso o(f.get());
    int n = 0;
    int m = 0;
    return fuggvenyek::Szamol(o, n, m, fuggvenyek::ablak::Valasztott(), true) == Eredmeny::Jo && !o.hiba;
}

// A named file checked, with errno telling why where it cannot be opened.
// A file whose rows do not fit its counts, but would with the two counts
// exchanged, is told so at the counts: read once more, where it can be (a
// file on disk, not a pipe). Only where the exchange gives rows with laps:
// a count of 0 reads almost anything as a table of nothing.
inline Lelet Vizsgal(const std::string& nev)
{
    errno = 0;
    const fuggvenyek::Fajl f(fuggvenyek::rendszer::Megnyit(nev));
    if (!f) {
        return Olvashatatlan("nem nyithato meg: ", errno);
    }
    Olvaso o(f.get());
    Lelet l = Vizsgal(o);
    if (l.fajta == Lelet::Hibas && l.sor > 1 && l.n != l.m && l.n > 0 && l.m > 0 && o.ismertMeret &&
        Felcserelve(nev)) {
        l.sor = 1;
        l.oszlop = 1;
        l.ok = "felcserelt szamok? az elso sor " + std::to_string(l.n) + " versenyzot es " +
               std::to_string(l.m) + " koridot mond, de a fajl " + std::to_string(l.m) + " versenyzovel es " +
               std::to_string(l.n) + " koridovel jo volna: elobb a versenyzok, aztan a koridok szama all";
    }
    return l;
}

} // namespace ellenor

#endif
