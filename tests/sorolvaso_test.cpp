// The row reader through every window kernel this machine runs, against a
// model of the file format written from its rules alone: every small file
// over a few bytes, and numbers of every length at every place of a window.
#include "fuggvenyek.h"
#include "kernelek.h"
#include "segito.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using kernelek::Eredmeny;
using segito::Tabla;

// The format as the README states it, slowly and plainly: lines end at a
// line feed (a last line may lack it), tokens are split on blanks, and
// every token must be an integer within the signed 32-bit range.
struct Modell {
    Eredmeny e = Eredmeny::Hibas;
    Tabla t;
};

bool Ures(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

std::vector<std::string> Sorok(const std::string& s)
{
    std::vector<std::string> sorok;
    size_t eleje = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\n') {
            sorok.push_back(s.substr(eleje, i - eleje));
            eleje = i + 1;
        }
    }
    if (eleje < s.size()) {
        sorok.push_back(s.substr(eleje));
    }
    return sorok;
}

std::vector<std::string> Szavak(const std::string& sor)
{
    std::vector<std::string> szavak(1);
    for (const char c : sor) {
        if (!Ures(c)) {
            szavak.back() += c;
        } else if (!szavak.back().empty()) {
            szavak.emplace_back();
        }
    }
    if (szavak.back().empty()) {
        szavak.pop_back();
    }
    return szavak;
}

bool Egesz(const std::string& w, int& v)
{
    size_t i = w[0] == '+' || w[0] == '-' ? 1 : 0;
    if (i == w.size()) {
        return false;
    }
    int64_t x = 0;
    for (; i < w.size(); ++i) {
        if (w[i] < '0' || w[i] > '9') {
            return false;
        }
        x = x * 10 + (w[i] - '0');
        if (x > int64_t{1} << 31) {
            return false;
        }
    }
    x = w[0] == '-' ? -x : x;
    if (x > INT32_MAX) {
        return false;
    }
    v = static_cast<int>(x);
    return true;
}

Modell Modellezes(const std::string& s)
{
    Modell r;
    const std::vector<std::string> sorok = Sorok(s);
    if (sorok.empty() || Szavak(sorok[0]).empty()) {
        r.e = Eredmeny::Ures;
        return r;
    }
    const std::vector<std::string> fej = Szavak(sorok[0]);
    int n = 0;
    int m = 0;
    if (fej.size() != 2 || !Egesz(fej[0], n) || !Egesz(fej[1], m) || n < 0 || m < 0 ||
        sorok.size() - 1 < static_cast<size_t>(n)) {
        return r;
    }
    for (size_t i = 1; i <= static_cast<size_t>(n); ++i) {
        const std::vector<std::string> szavak = Szavak(sorok[i]);
        if (szavak.size() != static_cast<size_t>(m)) {
            r.t.clear();
            return r;
        }
        r.t.emplace_back();
        for (const std::string& w : szavak) {
            int v = 0;
            if (!Egesz(w, v)) {
                r.t.clear();
                return r;
            }
            r.t.back().push_back(v);
        }
    }
    r.e = Eredmeny::Jo;
    return r;
}

// The reader must give the model's verdict, and its table on success.
void Egyezik(const std::string& s, size_t blokk, const kernelek::Leiras& k)
{
    static Tabla t;
    const Modell vart = Modellezes(s);
    const Eredmeny e = kernelek::Olvas(s, blokk, k.kernel, t);
    ASSERT_EQ(static_cast<int>(e), static_cast<int>(vart.e))
        << k.nev << ", block of " << blokk << ", file \"" << testing::PrintToString(s) << "\"";
    if (e == Eredmeny::Jo) {
        ASSERT_EQ(t, vart.t) << k.nev << ", block of " << blokk << ", file " << testing::PrintToString(s);
    }
}

// Calls f with every string of 0 to hossz bytes over the alphabet.
template <class F> void Mind(const std::string& abc, size_t hossz, F f)
{
    std::string s;
    std::vector<size_t> jegy;
    for (;;) {
        f(s);
        size_t i = 0;
        while (i < jegy.size() && jegy[i] + 1 == abc.size()) {
            jegy[i] = 0;
            s[i] = abc[0];
            ++i;
        }
        if (i == jegy.size()) {
            if (jegy.size() == hossz) {
                return;
            }
            jegy.push_back(0);
            s += abc[0];
        } else {
            s[i] = abc[++jegy[i]];
        }
    }
}

// Small files, exhaustively, where a fault of any rule shows: each file
// alone through blocks of 1 and 3 bytes, which split every token and line
// end, and each as the start of a long first row, which the kernels read.
// Sanitizers and emulators take one byte less.
#if defined(KORIDO_SANITIZE) || defined(KORIDO_EMULATOR)
constexpr size_t kHossz = 6;
#else
constexpr size_t kHossz = 7;
#endif
const std::string kAbc = "019- \r\na";

TEST(SorolvasoModell, EverySmallFileAlone)
{
    const kernelek::Leiras& portable = kernelek::Futtathatok()[0];
    Mind(kAbc, kHossz, [&](const std::string& s) {
        for (const size_t blokk : {1, 3}) {
            Egyezik(s, blokk, portable);
        }
    });
}

TEST(SorolvasoModell, EverySmallFileInAWindow)
{
    // 30 numbers after the small file's bytes, on the row of 31 it opens.
    std::string farok;
    for (int i = 0; i < 30; ++i) {
        farok += " 5";
    }
    farok += '\n';
    for (const kernelek::Leiras& k : kernelek::Futtathatok()) {
        Mind(kAbc, kHossz - 1, [&](const std::string& s) { Egyezik("1 31\n" + s + farok, 128, k); });
    }
}

// The files of up to four bytes through the module's interface as well,
// each into a table that a refusal must leave as it was.
TEST(SorolvasoModell, SmallFilesThroughTheInterface)
{
    const std::string nev = segito::Fajl("");
    Mind(kAbc, 4, [&](const std::string& s) {
        std::ofstream(nev, std::ios::binary | std::ios::trunc) << s;
        Tabla t = segito::kElozo;
        std::string hiba;
        const bool jo = segito::Hibakimenet(hiba, [&] { return AdatbeFajl(nev, t); });
        const Modell vart = Modellezes(s);
        ASSERT_EQ(jo, vart.e == Eredmeny::Jo) << testing::PrintToString(s);
        ASSERT_EQ(t, jo ? vart.t : segito::kElozo) << testing::PrintToString(s);
        ASSERT_EQ(hiba, jo ? "" : vart.e == Eredmeny::Ures ? segito::kUres : segito::kHibas)
            << testing::PrintToString(s);
    });
}

// Numbers of 1 to 10 digits, leading zeros among them, starting at every
// byte of the row's first window: up to three digits the kernel's packed
// values serve, unless a longer number shares the window, from four to
// eight the word conversions, and past that the byte-by-byte path. Read
// through a large block and one of 80 bytes, whose refills move every
// later window.
TEST(SorolvasoSzamjegyek, EveryLengthAtEveryOffset)
{
    const std::vector<std::string> szamok = {"7",        "0",         "89",        "09",        "123",
                                             "999",      "1234",      "0089",      "12345",     "98765",
                                             "123456",   "000001",    "1234567",   "9999999",   "0123456",
                                             "12345678", "99999999",  "00000009",  "123456789", "2147483647",
                                             "0000000089"};
    for (const kernelek::Leiras& k : kernelek::Futtathatok()) {
        for (const std::string& sz : szamok) {
            for (int eltolas = 0; eltolas < 64; ++eltolas) {
                for (const std::string elso : {"5", "1000"}) {
                    std::string sor = std::string(static_cast<size_t>(eltolas), ' ') + sz + " " + elso;
                    for (int i = 0; i < 40; ++i) {
                        sor += " 5";
                    }
                    const std::string fajl = "2 42\n" + sor + "\n" + sor + "\n";
                    for (const size_t blokk : {size_t{1} << 17, size_t{80}}) {
                        Tabla t;
                        ASSERT_EQ(static_cast<int>(kernelek::Olvas(fajl, blokk, k.kernel, t)),
                                  static_cast<int>(Eredmeny::Jo))
                            << k.nev << " " << sz << " at " << eltolas;
                        ASSERT_EQ(t[0][0], std::stoi(sz)) << k.nev << " " << sz << " at " << eltolas;
                        ASSERT_EQ(t[1][0], std::stoi(sz)) << k.nev << " " << sz << " at " << eltolas;
                        ASSERT_EQ(t[0][1], std::stoi(elso)) << k.nev << " " << sz << " at " << eltolas;
                    }
                }
            }
        }
    }
}

} // namespace
