// The row reader through every window kernel this machine runs, against a
// model of the file format written from its rules alone: every small file
// over a few bytes, and numbers of every length at every place of a window.
#include "fuggvenyek.h"
#include "kernelek.h"
#include "modell.h"
#include "segito.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using kernelek::Eredmeny;
using modell::Mind;
using modell::Modell;
using modell::Modellezes;
using segito::Tabla;

// The reader must give the model's verdict, and its table on success.
void Egyezik(const std::string& s, const Modell& vart, size_t blokk, const kernelek::Leiras& k)
{
    static Tabla t;
    const Eredmeny e = kernelek::Olvas(s, blokk, k, t);
    ASSERT_EQ(static_cast<int>(e), static_cast<int>(vart.e))
        << k.nev << ", block of " << blokk << ", file \"" << testing::PrintToString(s) << "\"";
    if (e == Eredmeny::Jo) {
        ASSERT_EQ(t, vart.t) << k.nev << ", block of " << blokk << ", file " << testing::PrintToString(s);
    }
}

void Egyezik(const std::string& s, size_t blokk, const kernelek::Leiras& k)
{
    Egyezik(s, Modellezes(s), blokk, k);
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
    const kernelek::Leiras& bajtok = kernelek::Futtathatok()[0];
    Mind(kAbc, kHossz, [&](const std::string& s) {
        for (const size_t blokk : {size_t{1}, size_t{3}}) {
            Egyezik(s, blokk, bajtok);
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
        ASSERT_EQ(hiba, jo                         ? ""
                        : vart.e == Eredmeny::Ures ? segito::kUres
                                                   : segito::kHibas)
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
    const std::vector<std::string> szamok = {
        "7",       "0",        "89",       "09",       "123",       "999",        "1234",
        "0089",    "12345",    "98765",    "123456",   "000001",    "1234567",    "9999999",
        "0123456", "12345678", "99999999", "00000009", "123456789", "2147483647", "0000000089"};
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
                        ASSERT_EQ(static_cast<int>(kernelek::Olvas(fajl, blokk, k, t)),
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

// Rows long enough for the kernels' run over whole windows: numbers of one
// to three digits with blanks of every kind between them, at every
// alignment of the windows, so that a run reaches a window's last byte at
// every place; and, in the middle row, what the run must stop at and the
// window path take (a sign, a long number, a letter) before the run starts
// again. Through a large block and through blocks of 128 to 199 bytes,
// whose ends fall on every byte of a window: a run of digits at a block's
// end may go on in the next one. Sanitizers and emulation take every fifth.
#if defined(KORIDO_SANITIZE) || defined(KORIDO_EMULATOR) || defined(KORIDO_EMULALT)
constexpr size_t kBlokkLepes = 5;
#else
constexpr size_t kBlokkLepes = 1;
#endif

TEST(SorolvasoFutam, LongRowsAgainstTheModel)
{
    const std::vector<std::string> szamok = {"7", "0", "89", "09", "123", "999", "001", "5", "42", "100"};
    const std::vector<std::string> kozok = {" ", "  ", "\t", " \r ", "   ", " "};
    const std::vector<std::string> megallok = {"5", "-5", "+7", "1234", "00000", "x"};
    constexpr int kSzamok = 150;
    for (const kernelek::Leiras& k : kernelek::Futtathatok()) {
        for (int eltolas = 0; eltolas < 64; ++eltolas) {
            for (const std::string& megallo : megallok) {
                std::string fajl =
                    "3 " + std::to_string(kSzamok) + "\n" + std::string(static_cast<size_t>(eltolas), ' ');
                for (size_t sor = 0; sor < 3; ++sor) {
                    for (size_t i = 0; i < kSzamok; ++i) {
                        fajl += sor == 1 && i == 70 ? megallo : szamok[(i * 7 + sor) % szamok.size()];
                        fajl += i + 1 == kSzamok ? "\n"
                                                 : kozok[(i + static_cast<size_t>(eltolas)) % kozok.size()];
                    }
                }
                for (size_t blokk = 128; blokk < 200; blokk += kBlokkLepes) {
                    Egyezik(fajl, blokk, k);
                }
                Egyezik(fajl, size_t{1} << 17, k);
            }
        }
    }
}

// Short strings over signs, digits, a blank, a line feed and a letter,
// glued after the digit of a row's number wherever the kernels' run may
// stop: at every offset of a window, so that the string straddles each
// seam (the run stops before the window that holds a foreign byte); at
// the end of a block, which the run never crosses; and where the row has
// too few cells of room left for another window. A sign glued after
// digits makes one faulty token, wherever the reader stops and resumes.
// Sanitizers and emulation take every fifth offset.
#if defined(KORIDO_SANITIZE) || defined(KORIDO_EMULATOR) || defined(KORIDO_EMULALT)
constexpr size_t kEltolasLepes = 5;
#else
constexpr size_t kEltolasLepes = 1;
#endif

// A one-row table: e blanks, elotte numbers, s glued to the last of them,
// then utana numbers. The counts line claims the first line's tokens, or
// one more, which a reader that split a glued token would find.
struct Ragasztott {
    std::string fajl[2];
    Modell vart[2];
    size_t hol; // where the string starts in the file
};

Ragasztott Ragaszt(size_t e, size_t elotte, const std::string& s, size_t utana)
{
    std::string sor(e, ' ');
    for (size_t i = 0; i < elotte; ++i) {
        sor += i == 0 ? "5" : " 5";
    }
    const size_t hol = sor.size();
    sor += s;
    for (size_t i = 0; i < utana; ++i) {
        sor += " 7";
    }
    sor += '\n';
    const size_t db = modell::Szavak(sor.substr(0, sor.find('\n'))).size();
    Ragasztott r;
    for (size_t i = 0; i < 2; ++i) {
        const std::string fej = "1 " + std::to_string(db + i) + "\n";
        r.fajl[i] = fej + sor;
        r.vart[i] = Modellezes(r.fajl[i]);
        r.hol = fej.size() + hol;
    }
    return r;
}

TEST(SorolvasoFutam, GluedTokensWhereTheRunStops)
{
    const std::vector<kernelek::Leiras>& kernelek = kernelek::Futtathatok();
    Mind("+-19 \na", 3, [&](const std::string& s) {
        for (size_t e = 0; e < 64; e += kEltolasLepes) {
            // The next window holds the string's foreign byte.
            const Ragasztott a = Ragaszt(e, 100, s, 100);
            // The block ends a few bytes around the string, 0 to 3 past it.
            const Ragasztott b = Ragaszt(e, 60, s, 100);
            for (size_t i = 0; i < 2; ++i) {
                for (const kernelek::Leiras& k : kernelek) {
                    Egyezik(a.fajl[i], a.vart[i], size_t{1} << 17, k);
                    for (size_t d = b.hol - 2; d < b.hol + 3; ++d) {
                        Egyezik(b.fajl[i], b.vart[i], d, k);
                    }
                }
            }
            // Fewer than a window's worth of cells left in the row.
            constexpr size_t kHely = fuggvenyek::ablak::kLepHely;
            for (size_t utana = kHely - 2; utana < kHely + 18; ++utana) {
                const Ragasztott c = Ragaszt(e, 100, s, utana);
                for (size_t i = 0; i < 2; ++i) {
                    for (const kernelek::Leiras& k : kernelek) {
                        Egyezik(c.fajl[i], c.vart[i], size_t{1} << 17, k);
                    }
                }
            }
        }
        // A row longer than the writers' block, whose room runs out and
        // starts over in the middle of the row: the run stops there too,
        // reading the table and counting.
        constexpr size_t kBlokk = fuggvenyek::TablaIro::kBlokk;
        for (size_t elotte = kBlokk - 40; elotte < kBlokk + 8; elotte += 3 * kEltolasLepes) {
            const Ragasztott d = Ragaszt(elotte % 2, elotte, s, 200);
            for (size_t i = 0; i < 2; ++i) {
                for (const kernelek::Leiras& k : kernelek) {
                    Egyezik(d.fajl[i], d.vart[i], size_t{1} << 17, k);
                    ASSERT_EQ(static_cast<int>(kernelek::Szamol(d.fajl[i], size_t{1} << 17, k)),
                              static_cast<int>(d.vart[i].e))
                        << k.nev << ", counting, file " << testing::PrintToString(d.fajl[i]);
                }
            }
        }
    });
}

// What a window may yield, from its masks alone: up to the first foreign
// byte, and short of a digit run that reaches that limit, whose end is not
// in sight. Each case is a window of text (padded with blanks to 64 bytes).
TEST(SorolvasoHozam, WhatAWindowMayYield)
{
    const struct {
        const char* nev;
        std::string ablak;
        unsigned hatar;
        uint64_t kezd;
        uint64_t veg;
        uint64_t sorveg;
        bool harmas;
    } esetek[] = {
        {"a window of blanks", "", 64, 0, 0, 0, true},
        {"a lone line feed", "\n", 64, 0, 0, 1, true},
        {"a foreign byte at 0", "-5 6", 0, 0, 0, 0, true},
        {"digits, then a letter", "12x 3\n", 0, 0, 0, 0, true},
        {"a number, then digits and a letter", "7 12x", 2, 1, 1, 0, true},
        {"three short numbers and a line feed", "1 22 333\n4", 64, 0x1 | 0x4 | 0x20 | 0x200,
         0x1 | 0x8 | 0x80 | 0x200, 0x100, true},
        {"a run of four digits", "1234 5", 64, 0x1 | 0x20, 0x8 | 0x20, 0, false},
        {"a run touching byte 63", std::string(61, ' ') + "789", 61, 0, 0, 0, true},
        {"a run ending at byte 62", std::string(60, ' ') + "789 ", 64, uint64_t{1} << 60, uint64_t{1} << 62,
         0, true},
        {"a run filling the window", std::string(64, '9'), 0, 0, 0, 0, true},
        {"a run up to a foreign byte", "5 67-", 2, 1, 1, 0, true},
    };
    for (const auto& e : esetek) {
        std::string b = "  " + e.ablak + std::string(64 - e.ablak.size(), ' ');
        fuggvenyek::ablak::Ablak k{};
        kernelek::Minta(b.data() + 2, k);
        const fuggvenyek::Hozam h = fuggvenyek::Hozama(k);
        EXPECT_EQ(h.hatar, e.hatar) << e.nev;
        EXPECT_EQ(h.ervenyes, fuggvenyek::Alsok(e.hatar)) << e.nev;
        EXPECT_EQ(h.kezd, e.kezd) << e.nev;
        EXPECT_EQ(h.veg, e.veg) << e.nev;
        EXPECT_EQ(h.sorveg, e.sorveg) << e.nev;
        EXPECT_EQ(h.harmas, e.harmas) << e.nev;
    }
}

} // namespace

// Tall tables, whose plain lines the kernels' run over short rows takes
// many at a time: rows of 0 to 9 numbers and of 63 to 65 (the longest it
// takes, and one past), with one line in each that the run must not take
// and the window path must judge as the model does (too few or too many
// numbers, a blank line, a sign, a long number, a letter, a vertical tab),
// or that it may take (CR LF, tabs, blanks before the numbers), or an end
// it must stop at (text after the table, no line feed at the end, rows
// missing). The line is put near the start, in the middle and at the end,
// so that it falls where a run starts, runs out of room for values or
// notes, or ends the block. Each file is read through a large block and
// blocks of 128 to 199 bytes, and counted; where a file is faulty, every
// kernel must stop where the byte rules alone do, as the checker words it.
struct Olvasat {
    Eredmeny e;
    fuggvenyek::Tores tores;
};

Olvasat Olvasva(const std::string& s, size_t blokk, const kernelek::Leiras& k, bool szamol, Tabla& t)
{
    fuggvenyek::Olvaso o(s.data(), s.size(), blokk);
    t.clear();
    int n = 0;
    int m = 0;
    const Eredmeny e = szamol ? fuggvenyek::Szamol(o, n, m, k) : fuggvenyek::Beolvas(o, t, k);
    return {e, o.tores};
}

std::string Tores(const fuggvenyek::Tores& t)
{
    return std::to_string(t.fajta) + " at " + std::to_string(t.bajt) + ", line " + std::to_string(t.sor) +
           " from " + std::to_string(t.sorEleje) + ", " + std::to_string(t.szamok) + " numbers, " +
           std::to_string(t.sorok) + " rows";
}

TEST(SorolvasoSorfutam, TallTablesAgainstTheModel)
{
    const std::vector<std::string> szamok = {"7", "0", "89", "09", "123", "999", "001", "5", "42", "100"};
    const std::vector<kernelek::Leiras>& kernelek = kernelek::Futtathatok();
    enum Fajta {
        Semmi,
        Keves,
        Tobb,
        Ures,
        Elojel,
        Hosszu,
        Betu,
        Fuggoleges,
        CrLf,
        Tab,
        Elotte,
        Utana,
        Vegen,
        Hiany
    };
    for (const size_t m : std::initializer_list<size_t>{0, 1, 2, 3, 5, 9, 63, 64, 65}) {
        // Enough rows for more values than the writer's block holds and
        // more line feeds than a run notes.
        const size_t n = std::max<size_t>(600, 4500 / std::max<size_t>(m, 1));
        for (int fajta = Semmi; fajta <= Hiany; ++fajta) {
            for (const size_t hol : {size_t{1}, n / 2, n - 1}) {
                std::string fajl = std::to_string(n) + " " + std::to_string(m) + "\n";
                for (size_t i = 0; i < n; ++i) {
                    std::string sor;
                    const bool itt = i == hol;
                    if (itt && fajta == Elotte) {
                        sor += "  ";
                    }
                    const size_t db = !itt             ? m
                                      : fajta == Keves ? (m == 0 ? 0 : m - 1)
                                      : fajta == Tobb  ? m + 1
                                                       : m;
                    for (size_t j = 0; j < db; ++j) {
                        std::string sz = szamok[(i * 3 + j * 7) % szamok.size()];
                        if (itt && j + 1 == db) {
                            sz = fajta == Elojel   ? "-" + sz
                                 : fajta == Hosszu ? "1234"
                                 : fajta == Betu   ? sz + "x"
                                                   : sz;
                        }
                        sor += (j == 0                ? ""
                                : itt && fajta == Tab ? "\t"
                                : (i + j) % 5 == 0    ? "  "
                                                      : " ") +
                               sz;
                    }
                    if (itt && fajta == Ures) {
                        sor.clear();
                    }
                    if (itt && fajta == Fuggoleges) {
                        sor += " \v";
                    }
                    if (itt && fajta == CrLf) {
                        sor += "\r";
                    }
                    if (!(fajta == Hiany && i + 1 == n)) {
                        fajl += sor + (fajta == Vegen && i + 1 == n ? "" : "\n");
                    }
                }
                if (fajta == Utana) {
                    // Plain rows the run could take, then words.
                    for (size_t i = 0; i < 40; ++i) {
                        for (size_t j = 0; j < m; ++j) {
                            fajl += j == 0 ? "1" : " 1";
                        }
                        fajl += "\n";
                    }
                    fajl += "szoveg\n";
                }
                const Modell vart = Modellezes(fajl);
                for (const bool szamol : {false, true}) {
                    Tabla alap;
                    const Olvasat bajtok = Olvasva(fajl, size_t{1} << 17, kernelek[0], szamol, alap);
                    for (const kernelek::Leiras& k : kernelek) {
                        for (size_t blokk = 127; blokk < 200; blokk += blokk == 127 ? 1 : 13 * kBlokkLepes) {
                            const size_t b = blokk == 127 ? size_t{1} << 17 : blokk;
                            Tabla t;
                            const Olvasat o = Olvasva(fajl, b, k, szamol, t);
                            const std::string mi = std::string(k.nev) + (szamol ? ", counting" : "") +
                                                   ", block of " + std::to_string(b) + ", " +
                                                   std::to_string(m) + " numbers a row, case " +
                                                   std::to_string(fajta) + " at row " + std::to_string(hol);
                            ASSERT_EQ(static_cast<int>(o.e), static_cast<int>(vart.e)) << mi;
                            if (!szamol && o.e == Eredmeny::Jo) {
                                ASSERT_EQ(t, vart.t) << mi;
                            }
                            if (o.e == Eredmeny::Hibas) {
                                ASSERT_EQ(Tores(o.tores), Tores(bajtok.tores)) << mi;
                            }
                        }
                    }
                }
            }
        }
    }
}
