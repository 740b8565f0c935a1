// A workbook (.xlsx, .ods) read into its sheets' rows of cells, each cell
// with the type the workbook gives it and its text as the spreadsheet
// shows it. Nothing here knows a table of lap times: the mender decides
// what the cells make.
#ifndef KORIDO_MUNKAFUZET_H
#define KORIDO_MUNKAFUZET_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "memoria.h"
#include "soriro.h"
#include "xml.h"
#include "zip.h"

namespace munkafuzet {

enum class Tipus : unsigned char { Szam, Szoveg, Datum, Ido, Logikai, Hiba };

struct Cella {
    uint32_t oszlop = 0; // from 0 (A)
    Tipus tipus = Tipus::Szoveg;
    bool keplet = false;
    // Its row or its column is hidden (or filtered out): the teacher does
    // not see it on the sheet.
    bool rejtettSor = false;
    bool rejtettOszlop = false;
    std::string szoveg; // as shown: a number in digits, a decimal comma
    std::string kepletSzoveg;
};

// The most rows and columns a sheet may address: beyond what either
// spreadsheet makes (1,048,576 × 16,384): a column's tally is kept for
// each.
constexpr uint32_t kMaxSor = uint32_t{1} << 24;
// Columns: as many as both make.
constexpr uint32_t kMaxOszlop = uint32_t{1} << 14;

// A column's letters, from 0: A, Z, AA, XFD.
inline std::string Oszlopnev(uint32_t o)
{
    std::string s;
    uint64_t x = uint64_t{o} + 1;
    while (x != 0) {
        s.insert(s.begin(), static_cast<char>('A' + (x - 1) % 26));
        x = (x - 1) / 26;
    }
    return s;
}

// A cell's address as the spreadsheet shows it: C7.
inline std::string Cim(uint32_t oszlop, uint32_t sor)
{
    return Oszlopnev(oszlop) + std::to_string(uint64_t{sor} + 1);
}

// A number as the workbook writes it (85, 85.5, 8.55E1, -3) as digits
// and a decimal comma, exactly, without the locale's say: 85, 85,5. Text
// that is no such number comes back as it is.
// Whether the n bytes at v are a plain integer, which SzamSzoveg gives
// as it stands.
inline bool SimaEgesz(const char* v, size_t n)
{
    size_t d = n != 0 && v[0] == '-' ? 1 : 0;
    if (n > d && n < 16 && (v[d] != '0' || n == d + 1)) {
        while (d < n && v[d] >= '0' && v[d] <= '9') {
            ++d;
        }
        return d == n && (n != 2 || v[0] != '-' || v[1] != '0');
    }
    return false;
}

inline bool SimaEgesz(const std::string& v)
{
    return SimaEgesz(v.data(), v.size());
}

inline std::string SzamSzoveg(const std::string& v)
{
    // The common case, a plain integer, as it stands.
    if (SimaEgesz(v)) {
        return v;
    }
    size_t i = 0;
    const bool negativ = !v.empty() && v[0] == '-';
    i += !v.empty() && (v[0] == '-' || v[0] == '+') ? 1 : 0;
    std::string jegyek;
    long long egesz = 0; // the digits before the point
    bool pont = false;
    for (; i < v.size() && ((v[i] >= '0' && v[i] <= '9') || (v[i] == '.' && !pont)); ++i) {
        if (v[i] == '.') {
            pont = true;
        } else {
            jegyek += v[i];
            egesz += pont ? 0 : 1;
        }
    }
    if (jegyek.empty()) {
        return v;
    }
    if (i < v.size() && (v[i] == 'e' || v[i] == 'E')) {
        ++i;
        const bool kisebb = i < v.size() && v[i] == '-';
        i += i < v.size() && (v[i] == '-' || v[i] == '+') ? 1 : 0;
        long long k = 0;
        const size_t e = i;
        for (; i < v.size() && v[i] >= '0' && v[i] <= '9' && k < 100000; ++i) {
            k = k * 10 + (v[i] - '0');
        }
        if (i == e) {
            return v;
        }
        egesz += kisebb ? -k : k;
    }
    // Beyond what a lap or a spreadsheet's 15 digits hold: as written.
    if (i != v.size() || egesz > 40 || egesz < -40) {
        return v;
    }
    std::string eleje;
    std::string tort;
    for (long long k = 0; k < std::max<long long>(egesz, static_cast<long long>(jegyek.size())); ++k) {
        const char c = k < static_cast<long long>(jegyek.size()) ? jegyek[static_cast<size_t>(k)] : '0';
        (k < egesz ? eleje : tort) += c;
    }
    if (egesz < 0) {
        tort.insert(0, static_cast<size_t>(-egesz), '0');
    }
    eleje.erase(0, std::min(eleje.find_first_not_of('0'), eleje.size()));
    tort.erase(tort.find_last_not_of('0') + 1);
    if (eleje.empty()) {
        eleje = "0";
    }
    const bool nulla = eleje == "0" && tort.empty();
    return (negativ && !nulla ? "-" : "") + eleje + (tort.empty() ? "" : "," + tort);
}

// A day's serial number of a workbook as a date, 2026-12-17 (its 1900
// system counts a 29 February 1900 that was not, as Lotus 1-2-3 did).
inline std::string Datum(long long nap, bool rendszer1904)
{
    if (!rendszer1904 && nap == 60) {
        return "1900-02-29";
    }
    // Days from 1970-01-01 to the serial's origin.
    long long z = nap + (rendszer1904 ? -24107 : nap < 60 ? -25568 : -25569);
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char b[80];
    std::snprintf(b, sizeof b, "%04lld-%02lld-%02lld", y, m, d);
    return b;
}

// A serial number (days and their fraction) split without the locale: the
// whole days, and the fraction's seconds.
inline void Napok(const std::string& v, long long& nap, long long& mp)
{
    const std::string s = SzamSzoveg(v);
    const size_t vesszo = s.find(',');
    nap = 0;
    for (size_t i = s[0] == '-' ? 1 : 0; i < std::min(s.size(), vesszo) && i < 12; ++i) {
        nap = nap * 10 + (s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : 0);
    }
    long double tort = 0;
    long double hely = 0.1L;
    for (size_t i = vesszo == std::string::npos ? s.size() : vesszo + 1; i < s.size(); ++i, hely /= 10) {
        tort += static_cast<long double>(s[i] - '0') * hely;
    }
    mp = static_cast<long long>(tort * 86400 + 0.5L);
}

inline std::string Ido(long long mp)
{
    char b[80];
    std::snprintf(b, sizeof b, "%lld:%02lld:%02lld", mp / 3600, mp / 60 % 60, mp % 60);
    return b;
}

// What a number format shows: 0 a number, 1 a date, 2 a time of day or a
// duration. Quoted text, escaped letters and bracketed colours aside; an
// elapsed [h] or [mm] is a time.
inline int Formatum(const std::string& kod)
{
    bool d = false;
    bool t = false;
    bool m = false;
    for (size_t i = 0; i < kod.size(); ++i) {
        char c = kod[i];
        if (c == '"') {
            i = std::min(kod.find('"', i + 1), kod.size());
            continue;
        }
        if (c == '\\' || c == '_' || c == '*') {
            ++i;
            continue;
        }
        if (c == '[') {
            const size_t v = std::min(kod.find(']', i), kod.size());
            const std::string b = kod.substr(i + 1, v - i - 1);
            t = t || (!b.empty() && (b.find_first_not_of("hHmMsS") == std::string::npos));
            i = v;
            continue;
        }
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        d = d || c == 'y' || c == 'd';
        t = t || c == 'h' || c == 's';
        m = m || c == 'm';
    }
    return d ? 1 : t ? 2 : m ? 1 : 0;
}

// The built-in number formats of the xlsx format that show dates or times.
inline int BeepitettFormatum(unsigned id)
{
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58)) {
        return 1;
    }
    return (id >= 18 && id <= 21) || (id >= 45 && id <= 47) ? 2 : 0;
}

// An attribute's bytes where they stand, or none (p null).
struct Bajtok {
    const char* p = nullptr;
    size_t n = 0;
    Bajtok() = default;
    Bajtok(const char* eleje, size_t db) : p(eleje), n(db) {}
    explicit Bajtok(const std::string* s)
        : p(s != nullptr ? s->data() : nullptr), n(s != nullptr ? s->size() : 0)
    {
    }
    bool Egyenlo(const char* szo) const { return std::strlen(szo) == n && std::memcmp(p, szo, n) == 0; }
};

// A small unsigned decimal from an attribute, or def where it is none;
// at most hatar.
inline uint64_t Szam(Bajtok s, uint64_t def, uint64_t hatar)
{
    if (s.n == 0) {
        return def;
    }
    uint64_t x = 0;
    for (size_t i = 0; i < s.n; ++i) {
        const char c = s.p[i];
        if (c < '0' || c > '9') {
            return def;
        }
        // Held below hatar + 1, so that ten times it cannot wrap.
        x = std::min<uint64_t>(x * 10 + static_cast<uint64_t>(c - '0'), hatar + 1);
    }
    return x;
}

inline uint64_t Szam(const std::string* s, uint64_t def, uint64_t hatar)
{
    return Szam(Bajtok(s), def, hatar);
}

// The local part of an element's name: x:row and row alike.
inline const char* Helyi(const std::string& nev)
{
    const size_t k = nev.find(':');
    return nev.c_str() + (k == std::string::npos ? 0 : k + 1);
}

// An XML truth value: 1 or true.
inline bool Igaz(const std::string* v)
{
    return v != nullptr && (*v == "1" || *v == "true");
}

// A zip entry read as an XML stream's source.
struct Resz {
    zip::Tartalom t;
    size_t Olvas(char* hova, size_t n) { return t.Olvas(hova, n); }
};

enum class Fajta { Xlsx, Ods };

// The workbook in f. Olvas walks its sheets in their order and gives each
// one's rows to a Latogato:
//   bool Lap(const std::string& nev, bool rejtett): whether to read it;
//   bool Sor(uint32_t sor, const Cella* cellak, size_t db): a row (from 0)
//     with its non-empty cells by column, false to stop;
//   bool LapVege(): after its last row, false to stop.
class Munkafuzet {
public:
    // The bytes its XML is read in at a time; the fuzzer's are few, so
    // that its inputs cross every boundary.
    size_t blokk = size_t{1} << 18;

    // Whether f, of meret bytes, is a workbook this reads; false with
    // hiba() where it is not, or is one that cannot be read.
    bool Nyit(std::FILE* f, uint64_t meret)
    {
        f_ = f;
        if (!k_.Olvas(f, meret)) {
            return Hiba(k_.hiba());
        }
        if (k_.Keres("xl/workbook.xml") != nullptr) {
            fajta_ = Fajta::Xlsx;
            return Xlsx();
        }
        if (k_.Keres("content.xml") != nullptr) {
            fajta_ = Fajta::Ods;
            std::string mime;
            if (!Egesz("mimetype", mime, 256) ||
                mime.compare(0, 46, "application/vnd.oasis.opendocument.spreadsheet") != 0) {
                return Hiba(hiba_.empty()
                                ? "OpenDocument fajl, de nem munkafuzet (" + javito::Idez(mime) + ")"
                                : hiba_);
            }
            std::string manifest;
            if (k_.Keres("META-INF/manifest.xml") != nullptr &&
                Egesz("META-INF/manifest.xml", manifest, size_t{16} << 20) &&
                manifest.find("encryption-data") != std::string::npos) {
                return Hiba(zip::kJelszo);
            }
            return hiba_.empty() || Hiba(hiba_);
        }
        return Hiba("zip fajl, de nem .xlsx vagy .ods munkafuzet");
    }

    Fajta fajta() const { return fajta_; }
    const std::string& hiba() const { return hiba_; }
    // The part of the workbook the fault was found in.
    const std::string& resz() const { return resz_; }

    template <class Latogato> bool Olvas(Latogato& l)
    {
        return fajta_ == Fajta::Xlsx ? XlsxLapok(l) : OdsLapok(l);
    }

private:
    struct XlsxLap {
        std::string nev, resz;
        bool rejtett = false;
    };

    bool Hiba(const std::string& ok)
    {
        if (hiba_.empty()) {
            hiba_ = ok;
        }
        return false;
    }

    // An entry whole, of at most hatar bytes.
    bool Egesz(const char* nev, std::string& ki, size_t hatar)
    {
        const zip::Bejegyzes* x = k_.Keres(nev);
        Resz r;
        if (x == nullptr || !r.t.Nyit(f_, *x)) {
            return Hiba(x == nullptr ? std::string("hianyzik belole: ") + nev : r.t.hiba());
        }
        ki.clear();
        char b[4096];
        for (size_t db = 0; (db = r.Olvas(b, sizeof b)) != 0;) {
            if (ki.size() + db > hatar) {
                return Hiba(std::string("tul nagy resz: ") + nev);
            }
            ki.append(b, db);
        }
        return r.t.hiba().empty() || Hiba(r.t.hiba());
    }

    // Opens an entry for its XML.
    bool Megnyit(const std::string& nev, Resz& r)
    {
        resz_ = nev;
        const zip::Bejegyzes* x = k_.Keres(nev);
        if (x == nullptr) {
            return Hiba("hianyzik belole: " + nev);
        }
        return r.t.Nyit(f_, *x) || Hiba(r.t.hiba());
    }

    template <class X> bool XmlHiba(const X& x, const Resz& r)
    {
        return Hiba(!r.t.hiba().empty() ? r.t.hiba() : x.hiba() + " (" + resz_ + ")");
    }

    // Room for db more of v's items, asked of the memory question before
    // it is taken, the new block beside the old while they move: a
    // workbook's strings (a class's names, 200,000 of them 7 MB) were
    // once taken unasked up to 16 MiB, and a small cgroup killed the run.
    template <class V> bool Helyet(V& v, size_t db)
    {
        const size_t kell = v.size() + db;
        if (kell <= v.capacity()) {
            return true;
        }
        const size_t uj = std::max(kell, 2 * v.capacity());
        constexpr uint64_t kElem = sizeof(typename V::value_type);
        if (!keret_.Kell(uint64_t{uj} * kElem)) {
            kellett_ =
                szovegek_.capacity() + szovegKezdet_.capacity() * sizeof(uint64_t) + uint64_t{uj} * kElem;
            return false;
        }
        const size_t regi = v.capacity();
        v.reserve(uj);
        keret_.Vissza(uint64_t{regi} * kElem);
        return true;
    }

    // The strings' refusal with its figures: what they would take with
    // the block refused, and what is free.
    bool SzovegNemFer()
    {
        return Hiba("nem fer a memoriaba: a munkafuzet szovegeihez kb. " +
                    std::to_string((kellett_ >> 20) + 1) + " MiB kell, " +
                    std::to_string(fuggvenyek::rendszer::Szabad() >> 20) + " MiB szabad");
    }

    // Every tag and text of the part nev to f(e, x), which returns false
    // to stop (a fault it has told).
    template <class F> bool Bejar(const char* nev, F f)
    {
        Resz r;
        if (!Megnyit(nev, r)) {
            return false;
        }
        xml::Olvaso<Resz> x(r, blokk);
        for (xml::Esemeny e; (e = x.Kovetkezo()) != xml::Esemeny::Vege;) {
            if (e == xml::Esemeny::Hiba) {
                return XmlHiba(x, r);
            }
            if (!f(e, x)) {
                return false;
            }
        }
        return r.t.hiba().empty() || Hiba(r.t.hiba());
    }

    // xlsx: the workbook's sheets and their parts, the shared strings and
    // which cell styles show dates or times.
    bool Xlsx()
    {
        using X = xml::Olvaso<Resz>;
        std::vector<std::pair<std::string, std::string>> celok; // relationship id, part
        if (k_.Keres("xl/_rels/workbook.xml.rels") != nullptr &&
            !Bejar("xl/_rels/workbook.xml.rels", [&celok](xml::Esemeny e, const X& x) {
                if (e == xml::Esemeny::Nyito && std::strcmp(Helyi(x.nev()), "Relationship") == 0) {
                    const std::string* id = x.Ertek("Id");
                    const std::string* cel = x.Ertek("Target");
                    if (id != nullptr && cel != nullptr && celok.size() < 100000) {
                        celok.emplace_back(*id, cel->compare(0, 1, "/") == 0 ? cel->substr(1) : "xl/" + *cel);
                    }
                }
                return true;
            })) {
            return false;
        }
        const bool jo = Bejar("xl/workbook.xml", [this, &celok](xml::Esemeny e, const X& x) {
            if (e != xml::Esemeny::Nyito) {
                return true;
            }
            const char* helyi = Helyi(x.nev());
            if (std::strcmp(helyi, "workbookPr") == 0) {
                const std::string* d = x.Ertek("date1904");
                rendszer1904_ = Igaz(d);
            } else if (std::strcmp(helyi, "sheet") == 0 && lapok_.size() < 100000) {
                XlsxLap l;
                const std::string* nev = x.Ertek("name");
                const std::string* id = x.Vegu(":id");
                const std::string* allapot = x.Ertek("state");
                l.nev = nev != nullptr ? *nev : std::to_string(lapok_.size() + 1);
                l.rejtett = allapot != nullptr && *allapot != "visible";
                for (const auto& c : celok) {
                    if (id != nullptr && c.first == *id) {
                        l.resz = c.second;
                    }
                }
                lapok_.push_back(l);
            }
            return true;
        });
        if (!jo || (k_.Keres("xl/sharedStrings.xml") != nullptr && !Szovegek())) {
            return false;
        }
        return k_.Keres("xl/styles.xml") == nullptr || Stilusok();
    }

    bool Szovegek()
    {
        size_t fonetikus = 0; // inside a phonetic run, which is not shown
        bool t = false;
        const bool jo = Bejar("xl/sharedStrings.xml", [&](xml::Esemeny e, const xml::Olvaso<Resz>& x) {
            const char* helyi = Helyi(x.nev());
            if (e == xml::Esemeny::Nyito) {
                if (std::strcmp(helyi, "si") == 0) {
                    if (!Helyet(szovegKezdet_, 1)) {
                        return SzovegNemFer();
                    }
                    szovegKezdet_.push_back(szovegek_.size());
                } else if (std::strcmp(helyi, "rPh") == 0) {
                    ++fonetikus;
                } else if (std::strcmp(helyi, "t") == 0) {
                    t = true;
                }
            } else if (e == xml::Esemeny::Zaro) {
                if (std::strcmp(helyi, "rPh") == 0 && fonetikus != 0) {
                    --fonetikus;
                } else if (std::strcmp(helyi, "t") == 0) {
                    t = false;
                }
            } else if (t && fonetikus == 0 && !szovegKezdet_.empty()) {
                if (!Helyet(szovegek_, x.szoveg().size())) {
                    return SzovegNemFer();
                }
                szovegek_ += x.szoveg();
            }
            return true;
        });
        if (jo && !Helyet(szovegKezdet_, 1)) {
            return SzovegNemFer();
        }
        szovegKezdet_.push_back(szovegek_.size());
        return jo;
    }

    bool Stilusok()
    {
        std::vector<std::pair<unsigned, int>> formatumok;
        bool cellXfs = false;
        return Bejar("xl/styles.xml", [&](xml::Esemeny e, const xml::Olvaso<Resz>& x) {
            const char* helyi = Helyi(x.nev());
            if (e == xml::Esemeny::Zaro && std::strcmp(helyi, "cellXfs") == 0) {
                cellXfs = false;
            }
            if (e != xml::Esemeny::Nyito) {
                return true;
            }
            if (std::strcmp(helyi, "numFmt") == 0 && formatumok.size() < 100000) {
                const std::string* kod = x.Ertek("formatCode");
                formatumok.emplace_back(static_cast<unsigned>(Szam(x.Ertek("numFmtId"), 0, 100000)),
                                        kod != nullptr ? Formatum(*kod) : 0);
            } else if (std::strcmp(helyi, "cellXfs") == 0) {
                cellXfs = true;
            } else if (std::strcmp(helyi, "xf") == 0 && cellXfs && stilusok_.size() < 1000000) {
                const auto id = static_cast<unsigned>(Szam(x.Ertek("numFmtId"), 0, 100000));
                // A format of the workbook's own replaces a built-in one.
                const auto sajat =
                    std::find_if(formatumok.rbegin(), formatumok.rend(),
                                 [id](const std::pair<unsigned, int>& p) { return p.first == id; });
                const int f = sajat != formatumok.rend() ? sajat->second : BeepitettFormatum(id);
                stilusok_.push_back(static_cast<unsigned char>(f));
            }
            return true;
        });
    }

    // A cell reference's column and row (B7: 1, 6); false where it is none.
    static bool Hivatkozas(Bajtok r, uint32_t& oszlop, uint32_t& sor)
    {
        size_t i = 0;
        uint64_t o = 0;
        for (; i < r.n && r.p[i] >= 'A' && r.p[i] <= 'Z' && o <= kMaxOszlop; ++i) {
            o = o * 26 + static_cast<uint64_t>(r.p[i] - 'A' + 1);
        }
        if (i == 0 || o > kMaxOszlop) {
            return false;
        }
        uint64_t x = 0;
        const size_t j = i;
        for (; i < r.n && r.p[i] >= '0' && r.p[i] <= '9' && x <= kMaxSor; ++i) {
            x = x * 10 + static_cast<uint64_t>(r.p[i] - '0');
        }
        if (i == j || i != r.n || x == 0 || x > kMaxSor) {
            return false;
        }
        oszlop = static_cast<uint32_t>(o - 1);
        sor = static_cast<uint32_t>(x - 1);
        return true;
    }

    // The row's next cell's room, its text kept for reuse.
    Cella& Uj()
    {
        if (db_ == cellak_.size()) {
            cellak_.emplace_back();
        }
        Cella& c = cellak_[db_++];
        c.keplet = false;
        c.rejtettSor = rejtettSor_;
        c.rejtettOszlop = false;
        c.szoveg.clear();
        c.kepletSzoveg.clear();
        return c;
    }

    template <class Latogato> bool XlsxLapok(Latogato& l)
    {
        for (const XlsxLap& lap : lapok_) {
            if (!l.Lap(lap.nev, lap.rejtett)) {
                continue;
            }
            if (lap.resz.empty()) {
                // A chart sheet or a macro sheet: no cells.
                if (!l.LapVege()) {
                    return false;
                }
                continue;
            }
            if (!XlsxLap1(lap, l) || !l.LapVege()) {
                return false;
            }
        }
        return true;
    }

    template <class Latogato> bool XlsxLap1(const XlsxLap& lap, Latogato& l)
    {
        Resz r;
        if (!Megnyit(lap.resz, r)) {
            return false;
        }
        xml::Olvaso<Resz> x(r, blokk);
        int64_t sor = -1;
        int64_t oszlop = -1;
        bool adatok = false;
        std::string v;
        rejtettOszlop_.clear();
        rejtettSor_ = false;
        for (;;) {
            if (adatok && sor >= 0) {
                const int gy = GyorsCella(x, sor, oszlop, v);
                if (gy < 0) {
                    return false;
                }
                if (gy > 0) {
                    continue;
                }
            }
            const xml::Esemeny e = x.Kovetkezo();
            if (e == xml::Esemeny::Vege) {
                break;
            }
            if (e == xml::Esemeny::Hiba) {
                return XmlHiba(x, r);
            }
            const char* helyi = Helyi(x.nev());
            if (e == xml::Esemeny::Zaro) {
                if (std::strcmp(helyi, "sheetData") == 0) {
                    adatok = false;
                } else if (adatok && std::strcmp(helyi, "row") == 0 && db_ != 0) {
                    if (!l.Sor(static_cast<uint32_t>(sor), cellak_.data(), db_)) {
                        return false;
                    }
                    db_ = 0;
                }
                continue;
            }
            if (e != xml::Esemeny::Nyito) {
                continue;
            }
            if (std::strcmp(helyi, "sheetData") == 0) {
                adatok = true;
                continue;
            }
            if (!adatok) {
                // The columns' widths come before the rows: a hidden one
                // (min and max from 1) is told with each of its cells.
                if (std::strcmp(helyi, "col") == 0 && Igaz(x.Ertek("hidden"))) {
                    const uint64_t tol = Szam(x.Ertek("min"), 0, kMaxOszlop);
                    const uint64_t ig = Szam(x.Ertek("max"), tol, kMaxOszlop);
                    if (tol == 0 || ig < tol || ig > kMaxOszlop) {
                        return Hiba("hibas oszlopleiras a munkalapon (" + resz_ + ")");
                    }
                    if (rejtettOszlop_.size() < ig) {
                        rejtettOszlop_.resize(static_cast<size_t>(ig), char{0});
                    }
                    std::fill(rejtettOszlop_.begin() + static_cast<std::ptrdiff_t>(tol - 1),
                              rejtettOszlop_.begin() + static_cast<std::ptrdiff_t>(ig), char{1});
                }
                continue;
            }
            if (std::strcmp(helyi, "row") == 0) {
                const uint64_t s = Szam(x.Ertek("r"), static_cast<uint64_t>(sor + 1) + 1, kMaxSor);
                if (s == 0 || s > kMaxSor || static_cast<int64_t>(s) - 1 <= sor) {
                    return Hiba("hibas sorszam a munkalapon (" + resz_ + ")");
                }
                sor = static_cast<int64_t>(s) - 1;
                oszlop = -1;
                db_ = 0;
                rejtettSor_ = Igaz(x.Ertek("hidden"));
                continue;
            }
            if (std::strcmp(helyi, "c") != 0 || sor < 0) {
                continue;
            }
            CellaFej f;
            if (!CellaNyit(Bajtok(x.Ertek("r")), Bajtok(x.Ertek("t")), Bajtok(x.Ertek("s")), sor, oszlop,
                           f)) {
                return false;
            }
            Cella& c = *f.c;
            bool ertek = false;
            v.clear();
            // The cell's children: its formula, value or inline string.
            for (size_t mely = 1; mely != 0;) {
                const xml::Esemeny g = x.Kovetkezo();
                if (g == xml::Esemeny::Hiba || g == xml::Esemeny::Vege) {
                    return g == xml::Esemeny::Hiba ? XmlHiba(x, r) : Hiba("csonka munkalap (" + resz_ + ")");
                }
                if (g == xml::Esemeny::Zaro) {
                    --mely;
                    continue;
                }
                if (g != xml::Esemeny::Nyito) {
                    continue;
                }
                const char* gy = Helyi(x.nev());
                if (std::strcmp(gy, "f") == 0) {
                    c.keplet = true;
                    if (!x.Szovege(c.kepletSzoveg)) {
                        return XmlHiba(x, r);
                    }
                    c.kepletSzoveg.insert(0, "=");
                } else if (std::strcmp(gy, "v") == 0) {
                    if (!x.Szovege(v)) {
                        return XmlHiba(x, r);
                    }
                    ertek = true;
                } else if (std::strcmp(gy, "is") == 0) {
                    if (!InlineSzoveg(x, v)) {
                        return XmlHiba(x, r);
                    }
                    ertek = true;
                } else {
                    ++mely;
                }
            }
            if (!CellaZar(f, v, ertek, sor)) {
                return false;
            }
        }
        if (!r.t.hiba().empty()) {
            return Hiba(r.t.hiba());
        }
        if (db_ != 0) {
            return Hiba("csonka munkalap (" + resz_ + ")");
        }
        return true;
    }

    // What a cell's tag says: its room in the row, its type and style.
    struct CellaFej {
        Cella* c = nullptr;
        char t = 'n';
        bool ismert = true;
        size_t stilus = 0;
    };

    // The common reference, a column's one to three letters and the row's
    // number as written without leading zeros, told by comparing its
    // digits to the row's, not by reading them: o its column where so.
    bool SorbeliHivatkozas(Bajtok ref, int64_t sor, uint32_t& o)
    {
        if (sor != jegySor_) {
            jegySor_ = sor;
            jegyN_ = 0;
            char b[sizeof jegy_];
            for (auto x = static_cast<uint64_t>(sor) + 1; x != 0; x /= 10) {
                b[jegyN_++] = static_cast<char>('0' + x % 10);
            }
            std::reverse_copy(b, b + jegyN_, jegy_);
        }
        uint32_t x = 0;
        size_t i = 0;
        for (; i < ref.n && i < 3 && ref.p[i] >= 'A' && ref.p[i] <= 'Z'; ++i) {
            x = x * 26 + static_cast<uint32_t>(ref.p[i] - 'A' + 1);
        }
        if (i == 0 || x > kMaxOszlop || ref.n - i != jegyN_ || std::memcmp(ref.p + i, jegy_, jegyN_) != 0) {
            return false;
        }
        o = x - 1;
        return true;
    }

    // A cell opened by its attributes r, t and s (null where absent): its
    // column checked against the row's order and its room taken.
    bool CellaNyit(Bajtok ref, Bajtok tp, Bajtok st, int64_t sor, int64_t& oszlop, CellaFej& f)
    {
        auto o = static_cast<uint32_t>(oszlop + 1);
        auto s = static_cast<uint32_t>(sor);
        if (ref.p != nullptr && !SorbeliHivatkozas(ref, sor, o) &&
            (!Hivatkozas(ref, o, s) || s != static_cast<uint32_t>(sor))) {
            return Hiba("hibas cellahivatkozas (" + javito::Idez(std::string(ref.p, ref.n)) +
                        ") a munkalapon (" + resz_ + ")");
        }
        if (static_cast<int64_t>(o) <= oszlop || o >= kMaxOszlop) {
            return Hiba("hibas cellasorrend a munkalapon (" + resz_ + ")");
        }
        oszlop = o;
        // The cell's type by its attribute's value: s, str, inlineStr,
        // b, e, d, or n (the default) for a number.
        f.t = tp.n == 0                                      ? 'n'
              : tp.Egyenlo("str") || tp.Egyenlo("inlineStr") ? 'i'
              : tp.n == 1                                    ? tp.p[0]
                                                             : '?';
        // Told after the cell's children have taken the tag's place.
        f.ismert = std::strchr("sibedn", f.t) != nullptr && f.t != '\0';
        if (!f.ismert) {
            ismeretlen_.assign(tp.p, tp.n);
        }
        f.stilus = static_cast<size_t>(Szam(st, 0, 1000000));
        Cella& c = Uj();
        c.oszlop = o;
        c.rejtettOszlop = Rejtett(o);
        f.c = &c;
        return true;
    }

    // A cell closed with its value v (ertek: it had one) and its formula.
    bool CellaZar(const CellaFej& f, const std::string& v, bool ertek, int64_t sor)
    {
        Cella& c = *f.c;
        const uint32_t o = c.oszlop;
        const char t = f.t;
        if (!ertek && !c.keplet) {
            --db_; // styled, but empty
            return true;
        }
        if (t == 's') {
            const uint64_t i = Szam(&v, UINT64_MAX, UINT32_MAX);
            if (szovegKezdet_.empty() || i >= szovegKezdet_.size() - 1) {
                return Hiba("hibas szovegsorszam (" + javito::Idez(v) + ") a(z) " +
                            Cim(o, static_cast<uint32_t>(sor)) + " cellaban (" + resz_ + ")");
            }
            // Below the table's size, so an index on a 32-bit system too.
            const auto k = static_cast<size_t>(i);
            c.tipus = Tipus::Szoveg;
            c.szoveg.assign(szovegek_, static_cast<size_t>(szovegKezdet_[k]),
                            static_cast<size_t>(szovegKezdet_[k + 1] - szovegKezdet_[k]));
        } else if (t == 'i') {
            c.tipus = Tipus::Szoveg;
            c.szoveg = v;
        } else if (t == 'b') {
            c.tipus = Tipus::Logikai;
            c.szoveg = v == "1" || v == "true" ? "IGAZ" : "HAMIS";
        } else if (t == 'e') {
            c.tipus = Tipus::Hiba;
            c.szoveg = v;
        } else if (t == 'd') {
            c.tipus = Tipus::Datum;
            c.szoveg = v;
        } else if (!f.ismert) {
            return Hiba("ismeretlen cellatipus (" + javito::Idez(ismeretlen_) + ") a(z) " +
                        Cim(o, static_cast<uint32_t>(sor)) + " cellaban (" + resz_ + ")");
        } else {
            const int fm = f.stilus < stilusok_.size() ? stilusok_[f.stilus] : 0;
            long long nap = 0;
            long long mp = 0;
            if (fm != 0 && ertek) {
                Napok(v, nap, mp);
            }
            c.tipus = fm == 1 ? Tipus::Datum : fm == 2 ? Tipus::Ido : Tipus::Szam;
            if (fm == 0 && ertek && SimaEgesz(v)) {
                c.szoveg.assign(v); // into its room, no string made
                return true;
            }
            c.szoveg = !ertek    ? std::string()
                       : fm == 1 ? Datum(nap, rendszer1904_) + (mp != 0 ? " " + Ido(mp) : "")
                       : fm == 2 ? Ido(nap * 86400 + mp)
                                 : SzamSzoveg(v);
        }
        if (c.tipus == Tipus::Szoveg && c.szoveg.empty() && !c.keplet) {
            --db_;
        }
        return true;
    }

    // The bytes looked at for the common cell: more than any such cell's.
    static constexpr size_t kGyors = 256;

    // The common cell, <c r="B7" s="1" t="s"><v>3</v></c> or <c r="B7"
    // s="1"/> (attributes r, s and t alone, in any order, at most once
    // each, one blank apart; no reference in them or the value), read
    // straight from the block rather than through the tokenizer's
    // strings, and closed as the tokenizer's would be: 1 taken, -1
    // refused, 0 where the next bytes are no such whole cell (the
    // tokenizer reads them). On the benchmark's workbook of 40 million
    // cells it took the mend to 0.58 of its processor time (bench/README.md,
    // the mender).
    int GyorsCella(xml::Olvaso<Resz>& x, int64_t sor, int64_t& oszlop, std::string& v)
    {
        const std::pair<const char*, size_t> b = x.Nyers(kGyors);
        const char* const q = b.first;
        const size_t n = b.second;
        if (n < 4 || q[0] != '<' || q[1] != 'c' || q[2] != ' ') {
            return 0;
        }
        Bajtok a[3]; // r, s, t
        size_t i = 3;
        for (;;) {
            if (i + 4 > n) {
                return 0;
            }
            const int k = q[i] == 'r' ? 0 : q[i] == 's' ? 1 : q[i] == 't' ? 2 : -1;
            if (k < 0 || a[k].p != nullptr || q[i + 1] != '=' || q[i + 2] != '"') {
                return 0;
            }
            i += 3;
            const size_t eleje = i;
            // A few bytes each: a call to find their end would cost more.
            while (i < n && q[i] != '"' && q[i] != '&' && q[i] != '<') {
                ++i;
            }
            if (i == n || q[i] != '"') {
                return 0;
            }
            a[k] = Bajtok(q + eleje, i - eleje);
            ++i;
            if (i + 2 > n || q[i] != ' ') {
                break;
            }
            ++i;
        }
        const char* ertek = nullptr;
        size_t hossz = 0;
        if (i + 2 <= n && q[i] == '/' && q[i + 1] == '>') {
            i += 2;
        } else if (i + 4 <= n && std::memcmp(q + i, "><v>", 4) == 0) {
            i += 4;
            const size_t eleje = i;
            while (i < n && q[i] != '<' && q[i] != '&') {
                ++i;
            }
            if (i + 8 > n || std::memcmp(q + i, "</v></c>", 8) != 0) {
                return 0;
            }
            ertek = q + eleje;
            hossz = i - eleje;
            i += 8;
        } else {
            return 0;
        }
        CellaFej f;
        if (!CellaNyit(a[0], a[2], a[1], sor, oszlop, f)) {
            return -1;
        }
        // A plain integer of a number shown as a number, the bulk of a
        // sheet, straight into the cell, as CellaZar would put it.
        if (ertek != nullptr && f.t == 'n' && (f.stilus >= stilusok_.size() || stilusok_[f.stilus] == 0) &&
            SimaEgesz(ertek, hossz)) {
            f.c->tipus = Tipus::Szam;
            // Emptied by Uj: appended, without assign's checks for a
            // source within the string itself.
            f.c->szoveg.append(ertek, hossz);
            x.Tovabb(i);
            return 1;
        }
        v.assign(ertek != nullptr ? ertek : "", hossz);
        x.Tovabb(i);
        return CellaZar(f, v, ertek != nullptr, sor) ? 1 : -1;
    }

    // An inline string's shown text: its runs' text, its phonetic runs aside.
    template <class X> static bool InlineSzoveg(X& x, std::string& ki)
    {
        ki.clear();
        size_t fonetikus = 0;
        bool t = false;
        for (size_t mely = 1; mely != 0;) {
            const xml::Esemeny g = x.Kovetkezo();
            if (g == xml::Esemeny::Hiba || g == xml::Esemeny::Vege) {
                return false;
            }
            const char* helyi = Helyi(x.nev());
            if (g == xml::Esemeny::Nyito) {
                ++mely;
                fonetikus += std::strcmp(helyi, "rPh") == 0 ? 1 : 0;
                t = t || std::strcmp(helyi, "t") == 0;
            } else if (g == xml::Esemeny::Zaro) {
                --mely;
                fonetikus -= std::strcmp(helyi, "rPh") == 0 && fonetikus != 0 ? 1 : 0;
                t = t && std::strcmp(helyi, "t") != 0;
            } else if (t && fonetikus == 0) {
                ki += x.szoveg();
            }
        }
        return true;
    }

    // ods: every sheet is a table:table of content.xml, in order.
    template <class Latogato> bool OdsLapok(Latogato& l)
    {
        Resz r;
        if (!Megnyit("content.xml", r)) {
            return false;
        }
        xml::Olvaso<Resz> x(r, blokk);
        // A hidden sheet is one whose table style says so: the automatic
        // styles come before the sheets.
        std::vector<std::string> rejtettStilusok;
        std::string stilus; // the table style being read
        for (xml::Esemeny e; (e = x.Kovetkezo()) != xml::Esemeny::Vege;) {
            if (e == xml::Esemeny::Hiba) {
                return XmlHiba(x, r);
            }
            if (e != xml::Esemeny::Nyito) {
                continue;
            }
            if (x.nev() == "style:style") {
                const std::string* csalad = x.Ertek("style:family");
                const std::string* snev = x.Ertek("style:name");
                stilus = csalad != nullptr && *csalad == "table" && snev != nullptr ? *snev : std::string();
                continue;
            }
            if (x.nev() == "style:table-properties") {
                const std::string* d = x.Ertek("table:display");
                if (!stilus.empty() && d != nullptr && *d == "false" && rejtettStilusok.size() < 100000) {
                    rejtettStilusok.push_back(stilus);
                }
                continue;
            }
            if (x.nev() != "table:table") {
                continue;
            }
            const std::string* nev = x.Ertek("table:name");
            const std::string lapNev = nev != nullptr ? *nev : "";
            const std::string* lapStilus = x.Ertek("table:style-name");
            const bool rejtett = lapStilus != nullptr &&
                                 std::find(rejtettStilusok.begin(), rejtettStilusok.end(), *lapStilus) !=
                                     rejtettStilusok.end();
            if (!l.Lap(lapNev, rejtett)) {
                if (!x.Kihagy()) {
                    return XmlHiba(x, r);
                }
                continue;
            }
            if (!OdsLap(x, r, l) || !l.LapVege()) {
                return false;
            }
        }
        return r.t.hiba().empty() || Hiba(r.t.hiba());
    }

    // An ods row's or column's table:visibility: collapse and filter
    // hide it.
    static bool Elrejti(const std::string* v) { return v != nullptr && *v != "visible"; }

    bool Rejtett(uint32_t oszlop) const
    {
        return oszlop < rejtettOszlop_.size() && rejtettOszlop_[oszlop] != 0;
    }

    // The cells a sheet's repetitions may still make. A few bytes of
    // content.xml repeat a cell over 16,384 columns and a row over a
    // million: a sheet of values so repeated is no class's, and would
    // take hours to write out.
    static constexpr uint64_t kMaxIsmetelt = uint64_t{1} << 24;

    bool Ismetel(uint64_t db)
    {
        ismetelt_ += db;
        return ismetelt_ <= kMaxIsmetelt ||
               Hiba("tul sok ismetlodo cella a munkalapon (tobb mint " + std::to_string(kMaxIsmetelt) +
                    " ugyanolyan, nem ures cella): nem egy osztaly koridejei");
    }

    // One table:table, opened, to its end.
    template <class X, class Latogato> bool OdsLap(X& x, const Resz& r, Latogato& l)
    {
        uint64_t sor = 0;
        uint64_t oszlopok = 0; // the columns described so far
        ismetelt_ = 0;
        rejtettOszlop_.clear();
        for (size_t mely = 1; mely != 0;) {
            const xml::Esemeny e = x.Kovetkezo();
            if (e == xml::Esemeny::Hiba || e == xml::Esemeny::Vege) {
                return e == xml::Esemeny::Hiba ? XmlHiba(x, r) : Hiba("csonka munkalap (content.xml)");
            }
            if (e == xml::Esemeny::Zaro) {
                --mely;
                continue;
            }
            if (e != xml::Esemeny::Nyito) {
                continue;
            }
            const std::string& n = x.nev();
            if (n == "table:table-row") {
                const uint64_t ismetles = Szam(x.Ertek("table:number-rows-repeated"), 1, kMaxSor);
                rejtettSor_ = Elrejti(x.Ertek("table:visibility"));
                if (!OdsSor(x, r)) {
                    return false;
                }
                if (ismetles == 0 || sor + (db_ != 0 ? ismetles : 0) > kMaxSor) {
                    return Hiba("tul sok sor a munkalapon (content.xml)");
                }
                if (db_ != 0 && !Ismetel(db_ * (ismetles - 1))) {
                    return false;
                }
                for (uint64_t k = 0; k < ismetles && db_ != 0; ++k) {
                    if (!l.Sor(static_cast<uint32_t>(sor + k), cellak_.data(), db_)) {
                        return false;
                    }
                }
                sor = std::min<uint64_t>(sor + ismetles, kMaxSor);
                db_ = 0;
            } else if (n == "table:table-header-rows" || n == "table:table-row-group" ||
                       n == "table:table-rows" || n == "table:table-columns" ||
                       n == "table:table-header-columns" || n == "table:table-column-group") {
                ++mely;
            } else if (n == "table:table-column") {
                // A collapsed or filtered column is told with each of its cells.
                const uint64_t ismetles = Szam(x.Ertek("table:number-columns-repeated"), 1, kMaxOszlop);
                if (Elrejti(x.Ertek("table:visibility")) && oszlopok < kMaxOszlop) {
                    const uint64_t ig = std::min<uint64_t>(oszlopok + ismetles, kMaxOszlop);
                    rejtettOszlop_.resize(static_cast<size_t>(ig), char{0});
                    std::fill(rejtettOszlop_.begin() + static_cast<std::ptrdiff_t>(oszlopok),
                              rejtettOszlop_.end(), char{1});
                }
                oszlopok = std::min<uint64_t>(oszlopok + ismetles, kMaxOszlop);
                if (!x.Kihagy()) {
                    return XmlHiba(x, r);
                }
            } else if (!x.Kihagy()) {
                return XmlHiba(x, r);
            }
        }
        return true;
    }

    // A table:table-row, opened, to its end: its non-empty cells.
    template <class X> bool OdsSor(X& x, const Resz& r)
    {
        db_ = 0;
        uint64_t oszlop = 0;
        for (;;) {
            const xml::Esemeny e = x.Kovetkezo();
            if (e == xml::Esemeny::Hiba || e == xml::Esemeny::Vege) {
                return e == xml::Esemeny::Hiba ? XmlHiba(x, r) : Hiba("csonka munkalap (content.xml)");
            }
            if (e == xml::Esemeny::Zaro) {
                return true;
            }
            if (e != xml::Esemeny::Nyito) {
                continue;
            }
            const bool fedett = x.nev() == "table:covered-table-cell";
            if (!fedett && x.nev() != "table:table-cell") {
                if (!x.Kihagy()) {
                    return XmlHiba(x, r);
                }
                continue;
            }
            // The attributes are the tag's: taken before its content is read.
            const uint64_t ismetles = Szam(x.Ertek("table:number-columns-repeated"), 1, kMaxOszlop);
            const std::string* tipus = x.Ertek("office:value-type");
            const std::string* calc = x.Ertek("calcext:value-type");
            const std::string* keplet = x.Ertek("table:formula");
            const std::string* ertekp = x.Ertek("office:value");
            const bool vanErtek = ertekp != nullptr;
            const std::string ertek = vanErtek ? *ertekp : std::string();
            Cella& c = Uj();
            c.oszlop = static_cast<uint32_t>(std::min<uint64_t>(oszlop, kMaxOszlop));
            c.rejtettOszlop = Rejtett(c.oszlop);
            c.keplet = keplet != nullptr;
            if (c.keplet) {
                // of:=SUM([.B2:.D2]) as the spreadsheet shows it, nearly.
                const size_t k = keplet->find('=');
                c.kepletSzoveg = k == std::string::npos ? *keplet : keplet->substr(k);
            }
            const std::string t = calc != nullptr && *calc == "error" ? "error"
                                  : tipus != nullptr                  ? *tipus
                                                                      : "";
            std::string& szoveg = c.szoveg;
            if (!OdsSzoveg(x, szoveg)) {
                return XmlHiba(x, r);
            }
            if (t == "float" || t == "percentage" || t == "currency") {
                c.tipus = Tipus::Szam;
                szoveg = vanErtek ? SzamSzoveg(ertek) : szoveg;
            } else if (t == "date") {
                c.tipus = Tipus::Datum;
            } else if (t == "time") {
                c.tipus = Tipus::Ido;
            } else if (t == "boolean") {
                c.tipus = Tipus::Logikai;
            } else if (t == "error") {
                c.tipus = Tipus::Hiba;
            } else {
                c.tipus = Tipus::Szoveg;
            }
            if ((c.tipus == Tipus::Szoveg && szoveg.empty() && !c.keplet) || fedett) {
                --db_;
            } else {
                if (oszlop + ismetles > kMaxOszlop) {
                    return Hiba("tul sok oszlop a munkalapon (content.xml)");
                }
                if (!Ismetel(ismetles - 1)) {
                    return false;
                }
                for (uint64_t k = 1; k < ismetles; ++k) {
                    Cella masik = cellak_[db_ - 1];
                    masik.oszlop = static_cast<uint32_t>(oszlop + k);
                    masik.rejtettOszlop = Rejtett(masik.oszlop);
                    Uj() = masik;
                }
            }
            oszlop = std::min<uint64_t>(oszlop + ismetles, kMaxOszlop);
        }
    }

    // A cell's paragraphs as shown: one per line, its spaces and tabs
    // written out, notes aside. The cell's Zaro is consumed.
    template <class X> static bool OdsSzoveg(X& x, std::string& ki)
    {
        ki.clear();
        bool elso = true;
        for (size_t mely = 1; mely != 0;) {
            const xml::Esemeny e = x.Kovetkezo();
            if (e == xml::Esemeny::Hiba || e == xml::Esemeny::Vege) {
                return false;
            }
            if (e == xml::Esemeny::Zaro) {
                --mely;
                continue;
            }
            if (e == xml::Esemeny::Szoveg) {
                if (mely > 1) {
                    ki += x.szoveg();
                }
                continue;
            }
            const std::string& n = x.nev();
            if (n == "office:annotation") {
                if (!x.Kihagy()) {
                    return false;
                }
                continue;
            }
            ++mely;
            if (n == "text:p" || n == "text:h") {
                ki += elso ? "" : "\n";
                elso = false;
            } else if (n == "text:s") {
                ki.append(static_cast<size_t>(Szam(x.Ertek("text:c"), 1, 1000)), ' ');
            } else if (n == "text:tab") {
                ki += '\t';
            } else if (n == "text:line-break") {
                ki += '\n';
            }
            if (ki.size() > xml::Olvaso<Resz>::kMaxElem) {
                return false;
            }
        }
        return true;
    }

    std::FILE* f_ = nullptr;
    zip::Konyvtar k_;
    Fajta fajta_ = Fajta::Xlsx;
    std::vector<XlsxLap> lapok_;
    std::string szovegek_;               // the shared strings, one after another
    std::vector<uint64_t> szovegKezdet_; // each one's start, and the end
    // What the strings take, asked as the module asks for a table's rows
    // (under an address-space limit, of the address space left too).
    fuggvenyek::Keretes<fuggvenyek::rendszer::MemoriaEsCim> keret_;
    uint64_t kellett_ = 0;                // what the strings would have taken, refused
    std::vector<unsigned char> stilusok_; // each cell style's Formatum
    bool rendszer1904_ = false;
    uint64_t ismetelt_ = 0;     // cells the sheet's repetitions made
    std::vector<Cella> cellak_; // the row's cells, db_ of them in use
    // The sheet's hidden columns, from 0; bytes, not bits: looked at for
    // each cell.
    std::vector<char> rejtettOszlop_;
    // An unknown cell type's name, told after the cell's children: held
    // here, not with each cell's head, made for each cell.
    std::string ismeretlen_;
    int64_t jegySor_ = -1; // the row whose number's digits jegy_ holds
    char jegy_[12] = {};
    size_t jegyN_ = 0;
    bool rejtettSor_ = false; // the row being read is hidden
    size_t db_ = 0;
    std::string resz_;
    std::string hiba_;
};

} // namespace munkafuzet

#endif
