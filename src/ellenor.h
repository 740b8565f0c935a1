// The checker's findings, private to korido-ellenor: whether a data file is
// well-formed by korido's own rules, and where and why it is not. The
// verdict comes from the module's row reader, counting instead of holding
// the table, so it is korido's by construction; a faulty file is then read
// once more, byte by byte through the module's token rules, to find the
// line, the column and the reason.
#ifndef KORIDO_ELLENOR_H
#define KORIDO_ELLENOR_H

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "ablak.h"
#include "olvaso.h"
#include "rendszer.h"
#include "soriro.h"
#include "sorolvaso.h"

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
};

// The byte at p (the file's offset hol), which can stand neither in a
// number nor between numbers, named as people make the mistake.
// eleje holds the file's first bytes, elejeDb of them (up to 4), which tell
// its encoding.
inline std::string IdegenBajt(const char* p, uint64_t hol, const unsigned char* eleje, size_t elejeDb,
                              bool szamban)
{
    const auto c = static_cast<unsigned char>(*p);
    const bool bom = elejeDb >= 3 && eleje[0] == 0xEF && eleje[1] == 0xBB && eleje[2] == 0xBF;
    const bool utf16 =
        elejeDb >= 2 && ((eleje[0] == 0xFF && eleje[1] == 0xFE) || (eleje[0] == 0xFE && eleje[1] == 0xFF) ||
                         (eleje[0] != 0 && eleje[1] == 0) || (eleje[0] == 0 && eleje[1] != 0));
    if (hol < 3 && bom) {
        return "UTF-8 BOM a fajl elejen: mentse BOM nelkul, sima UTF-8 vagy ASCII kodolassal";
    }
    if (utf16 && (c == 0 || ((c == 0xFF || c == 0xFE) && hol < 2))) {
        return "UTF-16 (Unicode) kodolas: mentse sima UTF-8 vagy ASCII kodolassal";
    }
    switch (c) {
    case ',':
        return "vesszo: a szamokat csak szokoz vagy tabulator valaszthatja el";
    case '.':
        return "tizedespont: a koridok egesz szamok";
    case ':':
        return "kettospont: a koridok egesz szamok, nem perc:masodperc";
    case '#':
        return "megjegyzes vagy fejlec: a fajlban csak szamok allhatnak";
    case '+':
    case '-':
        return "elojel a szam belsejeben";
    case '\0':
        return "NUL bajt";
    default:
        break;
    }
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        return szamban ? "betu a szamban: a koridok tizes szamrendszerbeli egesz szamok"
                       : "szo vagy fejlec: a fajlban csak szamok allhatnak";
    }
    char s[64];
    if (c < 0x20 || c >= 0x7F) {
        std::snprintf(s, sizeof s, "varatlan bajt (0x%02X)", c);
    } else {
        std::snprintf(s, sizeof s, "varatlan karakter: '%c'", c);
    }
    return s;
}

constexpr const char* kNincsBajt = "a fajlnak egy bajtja sincs";
constexpr const char* kUresSor = "az elso sora ures, vagy csak szokozok allnak benne";

// The offset in the file of the reader's next byte.
inline uint64_t Hely(const Olvaso& o)
{
    return o.beolvasva - static_cast<uint64_t>(o.vege - o.p);
}

// The fault of a faulty file, read byte by byte through the module's own
// token rules (olvaso.h), counting lines and the bytes within each. Every
// fault lies on the line being read, so its column is its offset past the
// line's first byte.
class Kereso {
public:
    explicit Kereso(Olvaso& o) : o_(o) {}

    // What the file came to, with l filled: the counts of a table, why it
    // is empty, or its first fault. A table is then read up to its end.
    Eredmeny Keres(Lelet& l)
    {
        Elso();
        if (Ures(l)) {
            l.fajta = Lelet::Ures;
            return Eredmeny::Ures;
        }
        if (!Fejsor() || !Sorok()) {
            l.fajta = Lelet::Hibas;
            l.sor = sor_;
            l.oszlop = hiba_ - sorEleje_ + 1;
            l.ok = ok_;
            return Eredmeny::Hibas;
        }
        l.fajta = Lelet::Jo;
        l.n = n_;
        l.m = m_;
        return Eredmeny::Jo;
    }

private:
    // The file's first bytes, as far as the first block holds them.
    void Elso()
    {
        o_.Vegen();
        const auto db = static_cast<size_t>(o_.vege - o_.p);
        elejeDb_ = db < sizeof eleje_ ? db : sizeof eleje_;
        std::memcpy(eleje_, o_.p, elejeDb_);
    }

    bool Ures(Lelet& l)
    {
        if (o_.p == o_.vege) {
            l.ok = kNincsBajt;
            return true;
        }
        fuggvenyek::Atugor(o_);
        if (o_.p == o_.vege || *o_.p == '\n') {
            l.ok = kUresSor;
            return true;
        }
        return false;
    }

    bool Hiba(uint64_t hol, std::string ok)
    {
        hiba_ = hol;
        ok_ = std::move(ok);
        return false;
    }

    // The next number of the line into v. False at the line's end, with
    // nothing said, or on a faulty token, with its place and reason.
    bool Szam(int& v)
    {
        ok_.clear();
        fuggvenyek::Atugor(o_);
        if (o_.Vegen() || *o_.p == '\n') {
            hiba_ = Hely(o_);
            return false;
        }
        const uint64_t kezd = kezd_ = Hely(o_);
        const bool elojel = *o_.p == '+' || *o_.p == '-';
        if (fuggvenyek::Szam(o_, v)) {
            return true;
        }
        // Where the token's rules stopped tells which one it broke.
        const bool jegyek = Hely(o_) > kezd + (elojel ? 1 : 0);
        const bool vege = o_.p == o_.vege || fuggvenyek::Feher(*o_.p) || *o_.p == '\n';
        if (jegyek && (vege || static_cast<unsigned char>(*o_.p) - unsigned{'0'} < 10U)) {
            return Hiba(kezd, "a szam kivul esik a 32 bites tartomanyon (-2147483648 .. 2147483647)");
        }
        if (!jegyek && vege) {
            return Hiba(kezd, "magaban allo elojel, szamjegy nelkul");
        }
        return Hiba(Hely(o_), IdegenBajt(o_.p, Hely(o_), eleje_, elejeDb_, jegyek));
    }

    // A number that must be there: hianyzik says what was due.
    bool Kell(int& v, const std::string& hianyzik)
    {
        return Szam(v) || (ok_.empty() && Hiba(hiba_, hianyzik));
    }

    // After a line's numbers (vart of them, hol names the line): its line
    // feed or the file's end. A number more is told with the count of all.
    bool Zar(const std::string& hol, int vart)
    {
        int v = 0;
        if (Szam(v)) {
            const uint64_t elso = kezd_;
            int db = vart + 1;
            while (Szam(v)) {
                ++db;
            }
            return Hiba(elso, "tobb szam " + hol + ": " + std::to_string(db) + " szam all, " +
                                  std::to_string(vart) + " kell");
        }
        if (!ok_.empty()) {
            return false;
        }
        if (o_.p == o_.vege) {
            lezart_ = false;
            return true;
        }
        ++o_.p;
        ++sor_;
        sorEleje_ = Hely(o_);
        return true;
    }

    bool Fejsor()
    {
        const std::string fej = "az elso sor a versenyzok es a koridok szama: ";
        return Kell(n_, fej + "ures") && (n_ >= 0 || Hiba(kezd_, "negativ versenyzoszam")) &&
               Kell(m_, fej + "csak egy szam all, ket szam kell") &&
               (m_ >= 0 || Hiba(kezd_, "negativ koridoszam")) && Zar("az elso sorban", 2);
    }

    bool Sorok()
    {
        for (int i = 0; i < n_; ++i) {
            if (o_.Vegen()) {
                sor_ += lezart_ ? 0 : 1;
                sorEleje_ = Hely(o_);
                return Hiba(sorEleje_, "keves a sor: " + std::to_string(i) + " versenyzo sora all, " +
                                           std::to_string(n_) + " kell");
            }
            for (int j = 0; j < m_; ++j) {
                int v = 0;
                if (!Kell(v, "keves szam a sorban: " + std::to_string(j) + " all, " + std::to_string(m_) +
                                 " kell")) {
                    return false;
                }
            }
            if (!Zar("a sorban", m_)) {
                return false;
            }
        }
        return true;
    }

    Olvaso& o_;
    unsigned char eleje_[4] = {};
    size_t elejeDb_ = 0;
    uint64_t sor_ = 1;
    uint64_t sorEleje_ = 0; // the offset of the line's first byte
    bool lezart_ = true;    // the last line read ended with a line feed
    uint64_t kezd_ = 0;     // the offset of the last number's first byte
    uint64_t hiba_ = 0;     // the fault's offset
    std::string ok_;        // and its reason; empty: none
    int n_ = 0;
    int m_ = 0;
};

// The verdict of the module's row reader, counting: what AdatbeFajl says
// of the same bytes, in fixed memory.
inline Eredmeny Itelet(Olvaso& o, Lelet& l)
{
    const Eredmeny e = fuggvenyek::Fejsor(o, l.n, l.m);
    if (e != Eredmeny::Jo) {
        return e;
    }
    using Szamlalo = fuggvenyek::Sorolvaso<fuggvenyek::Szamlalo>;
    return Szamlalo(o, l.n, l.m, fuggvenyek::ablak::Valasztott(), static_cast<size_t>(l.m)).Olvas();
}

// After a well-formed table, whose last row ended with a line feed or the
// file: text that korido never reads, where it starts.
inline void Maradek(Olvaso& o, Lelet& l)
{
    uint64_t sor = static_cast<uint64_t>(l.n) + 2;
    uint64_t eleje = Hely(o);
    for (;;) {
        fuggvenyek::Atugor(o);
        if (o.Vegen()) {
            return;
        }
        if (*o.p != '\n') {
            l.maradek = true;
            l.sor = sor;
            l.oszlop = Hely(o) - eleje + 1;
            return;
        }
        ++o.p;
        ++sor;
        eleje = Hely(o);
    }
}

// The file of that name, with errno telling why where it cannot be opened.
inline fuggvenyek::Fajl Megnyit(const std::string& nev)
{
    errno = 0;
    return fuggvenyek::Fajl(fuggvenyek::rendszer::Megnyit(nev));
}

inline Lelet Olvashatatlan(const char* mi, int kod)
{
    Lelet l;
    l.fajta = Lelet::Olvashatatlan;
    l.ok = std::string(mi) + std::strerror(kod != 0 ? kod : EIO);
    return l;
}

// A faulty file read once more from its start, for the place of the fault.
inline Lelet Ujra(const std::string& nev)
{
    const fuggvenyek::Fajl f = Megnyit(nev);
    if (!f) {
        return Olvashatatlan("nem nyithato meg: ", errno);
    }
    Olvaso o(f.get());
    Lelet l;
    const Eredmeny e = Kereso(o).Keres(l);
    if (o.hiba) {
        return Olvashatatlan("nem olvashato: ", o.hibaKod);
    }
    if (e != Eredmeny::Hibas) {
        l = Lelet();
        l.ok = "hibas fajl, a hiba helye nem allapithato meg";
    }
    return l;
}

// A named file checked: by the row reader, and where it is faulty once
// more for the place. A file that cannot be read twice (a pipe) is read
// once, byte by byte.
inline Lelet Vizsgal(const std::string& nev)
{
    const fuggvenyek::Fajl f = Megnyit(nev);
    if (!f) {
        return Olvashatatlan("nem nyithato meg: ", errno);
    }
    Olvaso o(f.get());
    Lelet l;
    const Eredmeny e = o.ismertMeret ? Itelet(o, l) : Kereso(o).Keres(l);
    if (e == Eredmeny::Jo) {
        l.fajta = Lelet::Jo;
        Maradek(o, l);
    }
    if (o.hiba) {
        return Olvashatatlan("nem olvashato: ", o.hibaKod);
    }
    if (e == Eredmeny::Hibas && o.ismertMeret) {
        return Ujra(nev);
    }
    if (e == Eredmeny::Ures && o.ismertMeret) {
        l.fajta = Lelet::Ures;
        l.ok = o.meret == 0 ? kNincsBajt : kUresSor;
    }
    return l;
}

} // namespace ellenor

#endif
