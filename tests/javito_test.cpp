// korido-javito end to end: each dialect of a spreadsheet's export mended
// alone and together, each refusal at its place with nothing written, and
// random tables rendered through every dialect mended back to themselves,
// which korido's reader reads as they were.
#include "fuggvenyek.h"
#include "javito.h"
#include "segito.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using std::string;

// A large export's common line is read eight bytes at a time where they
// are digits and single separators, the rest byte by byte: every line,
// wherever a sign, an empty cell, a long number or the line's end falls
// against the eight-byte pieces, gives what the cell reading gives, or
// is left to it.
TEST(Javito, TheFastLineReadingIsTheCellReading)
{
    const string hosszu = [] {
        string s;
        for (int i = 0; i < 40; ++i) {
            if (i != 0) {
                s += ';';
            }
            s += std::to_string(60 + i * 7 % 70);
        }
        return s;
    }();
    const struct {
        const char* sor;
        bool gyors; // read by the fast path at all
    } esetek[] = {
        {"12345678;1;2;3;4;5;6;7;8", true},    // a cell of the first piece whole
        {"123456789;1;2;3;4;5;6;7;8", true},   // nine digits across a piece's end
        {"1234567890;1;2;3;4;5;6;7", true},    // ten, for the byte loop's range check
        {"2147483647;1;2;3;4;5;6;7", true},    // the largest lap
        {"2147483648;1;2;3;4;5;6;7", false},   // beyond it
        {"1;2;3;4;5;6;-2147483648;7;8", true}, // a sign inside a piece
        {"-85;90;91;92;93;94;95;96;97", true}, // a sign first
        {"85;90;91;-;93;94;95;96;97", false},  // a sign alone
        {"85;90;91;+93;94;95;96;97;98", true},
        {"85;90;91;;93;94;95;96;97;98", false}, // an empty cell inside
        {"1234567;;8;9;10;11;12;13;14", false}, // the empty cell at a piece's end
        {"85;90;91;92;93;94;95;96;;;", true},   // empty cells at the end
        {"85;90;91;92;93;94;95;96;", true},
        {";85;90;91;92;93;94;95;96;97", false},
        {"85;90;91;92;93;94;95;96;97 ", false}, // a blank
        {"85;90;91;92;93;94;95;96;9\x80", false},
        {"12345678901;1;2;3;4;5;6;7;8", false}, // eleven digits
        {"00000000085;1;2;3;4;5;6;7;8", false},
    };
    std::vector<std::pair<string, bool>> sorok;
    for (const auto& e : esetek) {
        sorok.emplace_back(e.sor, e.gyors);
    }
    sorok.emplace_back(hosszu, true);
    // A lap the stage tells of (or one it would not, but of another
    // form), among common ones, wherever it falls against the pieces.
    for (const char* furcsa : {"0", "5", "05", "085", "100", "999", "1000", "3601", "-85", "+85", "10"}) {
        for (size_t k = 0; k < 8; ++k) {
            const size_t hol = hosszu.find(';', 3 * k + 1);
            sorok.emplace_back(hosszu.substr(0, hol) + ";" + furcsa + hosszu.substr(hol), true);
        }
        sorok.emplace_back(string(furcsa) + ";" + hosszu, true);
        sorok.emplace_back(hosszu + ";" + furcsa, true);
    }
    sorok.emplace_back(hosszu + ";;;", true);
    sorok.emplace_back(hosszu + ";x", false);
    for (const char sep : {';', ',', '\t'}) {
        const javito::Elvalaszto e = sep == ';'   ? javito::Elvalaszto::Pontosvesszo
                                     : sep == ',' ? javito::Elvalaszto::Vesszo
                                                  : javito::Elvalaszto::Tab;
        for (const auto& [alap, gyors] : sorok) {
            for (size_t elotte = 0; elotte < 9; ++elotte) {
                // The same line shifted against the pieces.
                string sor(elotte, '1');
                if (elotte != 0) {
                    sor += ';';
                }
                sor += alap;
                std::replace(sor.begin(), sor.end(), ';', sep);
                string ki = "x";
                size_t db = 0;
                size_t vegen = 0;
                bool kozonseges = false;
                const bool jo = javito::Gyors(sor, 0, sep, ki, db, vegen, kozonseges);
                EXPECT_EQ(jo, gyors) << sor;
                // Written over the line itself: the same text, or the line
                // as it was where it fails or its count is not taken.
                for (const bool elfogad : {true, false}) {
                    string helyben = sor;
                    helyben.reserve(sor.size() + 1);
                    size_t hossz = 0;
                    size_t db2 = 0;
                    size_t vegen2 = 0;
                    bool kozonseges2 = false;
                    const bool jo2 = javito::GyorsHelyben(
                        helyben, 0, sep, [elfogad](size_t) { return elfogad; }, hossz, db2, vegen2,
                        kozonseges2);
                    EXPECT_EQ(jo2, jo && elfogad) << sor;
                    if (jo2) {
                        EXPECT_EQ(string("x").append(helyben, 0, hossz).append(" "), ki) << sor;
                        EXPECT_EQ(db2, db) << sor;
                        EXPECT_EQ(vegen2, vegen) << sor;
                        EXPECT_EQ(kozonseges2, kozonseges) << sor;
                    } else {
                        EXPECT_EQ(helyben, sor) << sor;
                    }
                }
                if (!jo) {
                    EXPECT_EQ(ki, "x") << sor;
                    continue;
                }
                javito::Cella c;
                javito::Nyomok ny;
                string vart = "x";
                // Told common where every lap is two or three digits, the
                // first no 0: the stage has nothing to say of them.
                bool kozonsegesek = true;
                javito::Cellak(sor, e, c, ny, [&vart, &kozonsegesek](const javito::Cella& x, size_t) {
                    vart += x.szoveg + " ";
                    kozonsegesek = kozonsegesek && (x.szoveg.size() == 2 || x.szoveg.size() == 3) &&
                                   x.szoveg.find_first_not_of("0123456789") == string::npos &&
                                   x.szoveg[0] != '0';
                });
                EXPECT_EQ(ki, vart) << sor;
                EXPECT_EQ(kozonseges, kozonsegesek) << sor;
                EXPECT_EQ(db, ny.db) << sor;
                EXPECT_EQ(vegen, ny.vegen) << sor;
            }
        }
    }
}

#ifdef KORIDO_EMULATOR
const string kJavito = KORIDO_EMULATOR " '" KORIDO_JAVITO_EXE "'";
#else
const string kJavito = "'" KORIDO_JAVITO_EXE "'";
#endif

struct Futas {
    string ki;
    string hiba;
    int kod;
};

// Mends the bytes as be.csv in a folder of its own; the output files are
// read back, and the folder then holds nothing else.
struct Javitott {
    Futas f;
    bool tabla = false; // be-javitott.txt was written
    string tartalom;
    bool nevek = false; // be-nevek.lst was written
    string nevsor;
    size_t fajlok = 0; // files in the folder besides be.csv
};

// The folder d, made anew, for be.csv.
string Ures()
{
    string d = segito::Mappa() + "/javito";
    std::filesystem::remove_all(d);
    std::filesystem::create_directory(d);
    return d;
}

// Runs the mender on be.csv in d, and reads back what it left.
Javitott Futtat(const string& d, const string& kapcsolok)
{
    const int s = std::system(("cd '" + d + "' && " + kJavito + kapcsolok + " be.csv >'" + d +
                               "/../jki' 2>'" + d + "/../jhiba' </dev/null")
                                  .c_str());
    Javitott j;
    j.f = {segito::Olvas(d + "/../jki"), segito::Olvas(d + "/../jhiba"), WIFEXITED(s) ? WEXITSTATUS(s) : -1};
    j.tabla = std::filesystem::exists(d + "/be-javitott.txt");
    j.tartalom = j.tabla ? segito::Olvas(d + "/be-javitott.txt") : "";
    j.nevek = std::filesystem::exists(d + "/be-nevek.lst");
    j.nevsor = j.nevek ? segito::Olvas(d + "/be-nevek.lst") : "";
    for (const auto& e : std::filesystem::directory_iterator(d)) {
        j.fajlok += e.path().filename() != "be.csv" ? 1 : 0;
    }
    return j;
}

Javitott Javit(const string& bajtok, const string& kapcsolok = "")
{
    const string d = Ures();
    std::ofstream(d + "/be.csv", std::ios::binary) << bajtok;
    return Futtat(d, kapcsolok);
}

// Little-endian UTF-16 of UTF-8 text of up to three bytes a character, with or without
// its mark; big-endian where asked.
string Utf16(const string& s, bool jel, bool nagy = false)
{
    string ki = jel ? (nagy ? string("\xFE\xFF") : string("\xFF\xFE")) : string();
    for (size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned>(static_cast<unsigned char>(s[i]));
        const auto tovabb = [&s, &i] { return static_cast<unsigned char>(s[++i]) & 0x3FU; };
        if (c >= 0xE0 && i + 2 < s.size()) {
            c = ((c & 0x0FU) << 12U) | (tovabb() << 6U);
            c |= tovabb();
        } else if (c >= 0xC0 && i + 1 < s.size()) {
            c = ((c & 0x1FU) << 6U) | tovabb();
        }
        const char lo = static_cast<char>(c & 0xFFU);
        const char hi = static_cast<char>(c >> 8U);
        ki += nagy ? string{hi, lo} : string{lo, hi};
    }
    return ki;
}

TEST(Javito, EachDialectMended)
{
    const string tabla = "2 3\n85 88 91\n92 -93 90\n";
    const struct {
        const char* nev;
        string be;
        string tabla;       // the mended table
        string nevek;       // the names file, empty for none
        const char* mondja; // a word of what it says it changed
    } esetek[] = {
        {"semicolons", "85;88;91\n92;-93;90\n", tabla, "", "pontosvesszo elvalasztok"},
        {"commas", "85,88,91\n92,-93,90\n", tabla, "", "vesszo elvalasztok"},
        {"commas and blanks", "85, 88, 91\n92, -93, 90\n", tabla, "", "vesszo elvalasztok"},
        {"tabs", "85\t88\t91\n92\t-93\t90\n", tabla, "", "tabulator elvalasztok"},
        {"blanks, no counts line", "85  88 91\n92 -93   90\n", tabla, "", "darabszamok sora hianyzott"},
        {"the counts swapped", "3 2\n85 88 91\n92 -93 90\n", tabla, "", "felcserelt"},
        {"the counts right, semicolons", "2;3\n85;88;91\n92;-93;90\n", tabla, "", "pontosvesszo"},
        {"two numbers first are a row", "85 88\n92 93\n70 71\n", "3 2\n85 88\n92 93\n70 71\n", "",
         "hianyzott"},
        {"UTF-8 BOM",
         "\xEF\xBB\xBF"
         "85;88;91\n92;-93;90\n",
         tabla, "", "BOM"},
        {"CR LF", "85;88;91\r\n92;-93;90\r\n", tabla, "", "CR LF"},
        {"lone CR", "85;88;91\r92;-93;90\r", tabla, "", "CR sorvegek"},
        {"no line end at the end", "85;88;91\n92;-93;90", tabla, "", "pontosvesszo"},
        {"blank lines", "\n\n85;88;91\n\n;;\n92;-93;90\n\n", tabla, "", "ures sorok"},
        {"quotes", "\"85\";\"88\";91\n92;\"-93\";90\n", tabla, "", "idezojelek"},
        {"padding", "85;88;91;;;\n92;-93;90;;;\n", tabla, "", "ures cellak a sorok vegen"},
        {"a separator at the end", "85;88;91;\n92;-93;90;\n", tabla, "", "ures cellak a sorok vegen"},
        {"non-breaking spaces",
         "85\xC2\xA0"
         "88 91\n92 -93\xA0"
         "90\n",
         tabla, "", "nem tores szokoz"},
        {"a word processor's minus",
         "85;88;91\n92;\xE2\x88\x92"
         "93;90\n",
         tabla, "", "minuszjele"},
        {"an en dash",
         "85 88 91\n92 \xE2\x80\x93"
         "93 90\n",
         tabla, "", "minuszjele"},
        {"a header", "kor1;kor2;kor3\n85;88;91\n92;-93;90\n", tabla, "",
         "fejlec sor elhagyva: kor1;kor2;kor3"},
        {"a header of numbered laps over names", "Nev 1 2 3\nAnna 85 88 91\nBela 92 -93 90\n", tabla,
         "Anna\nBela\n", "fejlec sor elhagyva: Nev 1 2 3"},
        {"names", "Anna;85;88;91\nBela;92;-93;90\n", tabla, "Anna\nBela\n", "a nevek oszlopa (2 nev)"},
        // The header's "Kor 3,90 alatt" is two cells, not a decimal comma.
        {"commas, a header word beside a number",
         "Nev,Kor 1,Kor 2,Kor 3,90 alatt\nAnna,85,88,91,2\nBela,92,-93,90,1\n", tabla, "Anna\nBela\n",
         "be.csv:1:23: javitva: a(z) 90 alatt oszlop minden sorban a sor 90 alatti koreinek szama"},
        {"names with blanks and quotes, a header",
         "Nev;1. kor;2. kor;3. kor\n\"Kiss Anna\";85;88;91\n\"Nagy, \"\"B\"\" Bela\";92;-93;90\n", tabla,
         "Kiss Anna\nNagy, \"B\" Bela\n", "fejlec"},
        {"line breaks in a quoted header and name",
         "Nev;\"1.\nkor\";2. kor;\"3.\r\nkor\"\n\"Kiss\nAnna\";85;88;91\nBela;92;-93;90\n", tabla,
         "Kiss Anna\nBela\n", "be.csv:4:1: javitva: a nevek oszlopa"},
        {"the counts, then names", "2 3\nAnna 85 88 91\nBela 92 -93 90\n", tabla, "Anna\nBela\n", "nevek"},
        {"accented names in UTF-16 with a mark",
         Utf16("Nev\tk1\tk2\tk3\r\nKov\xC3\xA1"
               "cs \xC3\x89va\t85\t88\t91\r\nB\xC3\xA9la\t92\t-93\t90\r\n",
               true),
         tabla,
         "Kov\xC3\xA1"
         "cs \xC3\x89va\nB\xC3\xA9la\n",
         "UTF-16 LE"},
        {"UTF-16 without a mark", Utf16("85;88;91\n92;-93;90\n", false), tabla, "", "UTF-16 LE"},
        {"UTF-16 big-endian", Utf16("85;88;91\n92;-93;90\n", true, true), tabla, "", "UTF-16 BE"},
        {"everything at once, as a spreadsheet saves",
         "\xEF\xBB\xBFNev;1. kor;2. kor;3. kor;;\r\n\"Kiss Anna\";85;88;\"91\";;\r\n\r\n"
         "Nagy Bela;92;\xE2\x88\x92"
         "93;90\xC2\xA0;;\r\n;;;;;\r\n",
         tabla, "Kiss Anna\nNagy Bela\n", "BOM"},
    };
    for (const auto& e : esetek) {
        const Javitott j = Javit(e.be);
        EXPECT_EQ(j.f.kod, 0) << e.nev << ": " << j.f.ki << j.f.hiba;
        EXPECT_EQ(j.tartalom, e.tabla) << e.nev << ": " << j.f.ki;
        EXPECT_EQ(j.nevsor, e.nevek) << e.nev;
        EXPECT_EQ(j.nevek, !e.nevek.empty()) << e.nev;
        EXPECT_NE(j.f.ki.find(e.mondja), string::npos) << e.nev << ": " << j.f.ki;
        EXPECT_NE(j.f.ki.find("Mentve: be-javitott.txt ("), string::npos) << e.nev << ": " << j.f.ki;
        EXPECT_EQ(j.fajlok, j.nevek ? 2U : 1U) << e.nev << ": scratch files left";
    }
}

TEST(Javito, WhatNeedsAGuessIsRefusedAtItsPlace)
{
    const struct {
        const char* nev;
        string be;
        const char* hol; // be.csv:LINE:COLUMN
        const char* ok;
    } esetek[] = {
        {"a decimal comma", "85;88,5;91\n92;93;90,25\n", "be.csv:1:4:", "tizedes szam (88,5)"},
        {"decimal commas are counted", "85;88,5;91\n92;93;90,25\n", "be.csv:1:4:", "2 cella tizedes"},
        {"a decimal point", "85 88.5 91\n", "be.csv:1:4:", "tizedes szam (88.5)"},
        {"a decimal comma between blanks", "2 3\n85,5 88 91\n92 93 90\n",
         "be.csv:2:1:", "tizedes szam (85,5)"},
        {"a decimal comma after a name between blanks", "Anna 85 88,5 91\nBela 92 93 90\n",
         "be.csv:1:9:", "tizedes szam (88,5)"},
        {"a time", "85;1:25;91\n", "be.csv:1:4:", "ido (1:25)"},
        {"an empty cell inside a row", "85;;91\n92;93;90\n", "be.csv:1:4:", "ures cella a sor belsejeben"},
        {"rows of different lengths", "85;88;91\n92;93\n",
         "be.csv:2:6:", "a sorban 2 korido all, az elso adatsorban 3"},
        // A second row longer than the first: the third tells which is
        // wrong, the first short at its cell after its last, or the second.
        {"a short first row of three", "85;88;91\n92;93;90;89\n70;71;72;73\n",
         "be.csv:1:9:", "a sorban 3 korido all, a kovetkezo sorokban 4"},
        {"a long second row", "85;88;91\n92;93;90;89\n70;71;72\n",
         "be.csv:2:10:", "a sorban 4 korido all, az elso adatsorban 3"},
        {"a long second row last", "85;88;91\n92;93;90;89\n",
         "be.csv:2:10:", "a sorban 4 korido all, az elso adatsorban 3"},
        {"a short first row of names", "Anna;85;88\nBela;92;93;90\nCili;70;71;72\n",
         "be.csv:1:11:", "a sorban 2 korido all, a kovetkezo sorokban 3"},
        {"beyond the 32-bit range", "85;2147483648;91\n", "be.csv:1:4:", "32 bites"},
        {"a second line of words", "a;b;c\n85;88;91\nx;y;z\n", "be.csv:3:1:", "szo a koridok kozott"},
        {"a word among the laps", "85;88;91\n92;93;kilenc\n", "be.csv:2:7:", "szo a koridok kozott (kilenc)"},
        {"a semicolon in a blank-separated file", "85 88 91\n92 93;90\n", "be.csv:2:6:", "pontosvesszo"},
        {"another byte", "85;8#8;91\n", "be.csv:1:5:", "megjegyzes vagy fejlec"},
        {"no rows at all", "Nev;kor\n", "be.csv:1:1:", "nincs egy adatsor sem"},
        // Two numbers before longer rows are the counts line only where
        // they are its counts: a first student who ran fewer laps, or a
        // stale counts line, is not guessed at.
        {"a short first row", "85 88\n92 93 90\n70 71 72\n",
         "be.csv:1:1:", "a sorban 2 szam all (85 88), a tobbi sorban 3 korido"},
        {"the counts wrong", "5 7\n85 88 91\n92 -93 90\n", "be.csv:1:1:", "a darabszamok sora, 2 3 kellene"},
        {"a control byte in a name", "Nev;1. kor\nAn\x01na;85\nBela;92\n",
         "be.csv:2:1:", "vezerlo karakter (0x01) a nevben"},
        {"a quote never closed", "Nev;1. kor\n\"Anna;85\nBela;92\n", "be.csv:2:1:", "lezaratlan idezojel"},
        {"a quote left open over the file", "Nev;1. kor\n\"Anna;85\n" + std::string(2000, '\n'),
         "be.csv:2:1:", "tul sok sorban"},
    };
    for (const auto& e : esetek) {
        const Javitott j = Javit(e.be);
        EXPECT_EQ(j.f.kod, 1) << e.nev;
        EXPECT_NE(j.f.ki.find(string(e.hol) + " hiba: "), string::npos) << e.nev << ": " << j.f.ki;
        EXPECT_NE(j.f.ki.find(e.ok), string::npos) << e.nev << ": " << j.f.ki;
        EXPECT_EQ(j.fajlok, 0U) << e.nev << ": something was written";
    }
}

// A first row is a student when it holds a name and numbers: a faulty
// cell in it is refused at that cell, for the same reason as in any other
// row, with a header above it or without.
TEST(Javito, AFaultyCellIsRefusedAtItsPlaceInEveryRow)
{
    const struct {
        const char* cella;
        const char* ok;
    } cellak[] = {
        {"DNF", "szo a koridok kozott (DNF)"},
        {"85,5", "tizedes szam (85,5)"},
        {"", "ures cella a sor belsejeben"},
        {"-", "magaban allo elojel"},
        {"1:25", "ido (1:25)"},
    };
    const string jo[] = {"Nagy Bela;92;93", "Szabo Cili;80;81"};
    for (const auto& c : cellak) {
        const string rossz = string("Kiss Anna;") + c.cella + ";91";
        const struct {
            string be;
            int sor;
        } helyek[] = {
            {rossz + "\n" + jo[0] + "\n" + jo[1] + "\n", 1},
            {"Nev;1. kor;2. kor\n" + rossz + "\n" + jo[0] + "\n" + jo[1] + "\n", 2},
            {jo[0] + "\n" + jo[1] + "\n" + rossz + "\n", 3},
        };
        for (const auto& h : helyek) {
            const Javitott j = Javit(h.be);
            EXPECT_EQ(j.f.kod, 1) << c.cella << " in line " << h.sor;
            EXPECT_NE(j.f.ki.find("be.csv:" + std::to_string(h.sor) + ":11: hiba: " + c.ok), string::npos)
                << c.cella << " in line " << h.sor << ": " << j.f.ki;
            EXPECT_EQ(j.fajlok, 0U) << c.cella << " in line " << h.sor;
        }
    }
    // Headers still go, also between blanks with the laps' numbers.
    for (const char* fej : {"Nev;1. kor;2. kor\n", "Nev;1.;2.\n", "Nev  kor 1  kor 2\n", ";Elso;Masodik\n"}) {
        const Javitott j = Javit(string(fej) + "Anna;85;91\nBela;92;80\n");
        EXPECT_EQ(j.f.kod, 0) << fej << j.f.ki;
        EXPECT_NE(j.f.ki.find("fejlec sor elhagyva"), string::npos) << fej << j.f.ki;
        EXPECT_EQ(j.tartalom, "2 2\n85 91\n92 80\n") << fej;
    }
    const Javitott ures = Javit("");
    EXPECT_NE(ures.f.ki.find("be.csv:1:1: hiba: nincs egy adatsor sem"), string::npos) << ures.f.ki;
}

// Bytes beyond UTF-8 are a Windows code page's: Windows-1250 (and
// ISO-8859-2, whose Hungarian letters stand at the same places) become
// UTF-8 names. A byte that no encoding of the file explains is refused at
// its place, and so is a workbook; no message carries a raw byte.
TEST(Javito, EncodingsAreReadOrRefusedNeverPassedOn)
{
    const Javitott ablak =
        Javit("Nev;1. kor;2. kor\r\nV\xF6r\xF6s J\xE1zmin;85;91\r\n\xC1rp\xE1\x64 \xDB\x62\xF5;92;80\r\n");
    EXPECT_EQ(ablak.f.kod, 0) << ablak.f.ki;
    EXPECT_NE(ablak.f.ki.find("be.csv:2:1: javitva: Windows-1250 kodlap: UTF-8 lett belole"), string::npos)
        << ablak.f.ki;
    EXPECT_EQ(ablak.nevsor,
              "V\xC3\xB6r\xC3\xB6s J\xC3\xA1zmin\n\xC3\x81rp\xC3\xA1\x64 \xC5\xB0\x62\xC5\x91\n");
    EXPECT_EQ(ablak.tartalom, "2 2\n85 91\n92 80\n");

    const struct {
        const char* nev;
        string be;
        const char* hol;
        const char* ok;
    } esetek[] = {
        {"a byte Windows-1250 leaves undefined", "Anna;85;91\nB\xE9la\x81;92;80\n",
         "be.csv:2:5:", "0x81 bajt sem UTF-8, sem Windows-1250"},
        {"UTF-8, then a byte of another code page", "Kov\xC3\xA1\x63s;85;91\nSz\xFB\x63s;92;80\n",
         "be.csv:2:3:", "ervenytelen UTF-8 bajt (0xFB)"},
        {"a BOM, then a byte of another code page", "\xEF\xBB\xBF\x41nna;85;91\nB\xE9la;92;80\n",
         "be.csv:2:2:", "ervenytelen UTF-8 bajt (0xE9)"},
#ifdef KORIDO_ZLIB
        // Read as the zip it says it is, which it is not.
        {"an .xlsx or .ods workbook", string("PK\x03\x04\x14\0\x08\0", 8) + "\xFF\x01\x9B[31m;85\n",
         "be.csv:", "csonka zip fajl"},
#else
        {"an .xlsx or .ods workbook", string("PK\x03\x04\x14\0\x08\0", 8) + "\xFF\x01\x9B[31m;85\n",
         "be.csv:1:1:", "munkafuzet (.xlsx vagy .ods"},
#endif
        {"an .xls workbook", string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10),
         "be.csv:1:1:", "regi Excel munkafuzet (.xls)"},
        {"control bytes in a cell", "85;9\x1B[2J;91\n", "be.csv:1:4:", "szo a koridok kozott (9\\x1B[2J)"},
    };
    for (const auto& e : esetek) {
        const Javitott j = Javit(e.be);
        EXPECT_EQ(j.f.kod, 1) << e.nev;
        EXPECT_NE(j.f.ki.find(string(e.hol) + " hiba: "), string::npos) << e.nev << ": " << j.f.ki;
        EXPECT_NE(j.f.ki.find(e.ok), string::npos) << e.nev << ": " << j.f.ki;
        EXPECT_EQ(j.fajlok, 0U) << e.nev;
        for (const char c : j.f.ki + j.f.hiba) {
            EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << e.nev << ": byte " << int(c) << " told";
        }
    }
}

// The same bytes from a FIFO, written in pieces of a given size, as
// Javit mends them from a file: the input is then read as it comes, once.
Javitott JavitCsobol(const string& bajtok, size_t darab)
{
    const string d = Ures();
    const string be = d + "/be.csv";
    if (mkfifo(be.c_str(), 0600) != 0) {
        return {};
    }
    std::thread iro([&] {
        const int fd = open(be.c_str(), O_WRONLY);
        for (size_t i = 0; fd >= 0 && i < bajtok.size(); i += darab) {
            const size_t db = std::min(darab, bajtok.size() - i);
            if (write(fd, bajtok.data() + i, db) != static_cast<ssize_t>(db)) {
                break;
            }
        }
        close(fd);
    });
    Javitott j = Futtat(d, "");
    iro.join();
    return j;
}

// Exports of every size, mended, refused or already well-formed, give the
// same files and words through a FIFO at every piece size as from a disk.
TEST(Javito, APipeGivesWhatAFileGives)
{
    std::mt19937 g(1217);
    std::vector<string> exportok;
    for (const size_t n : {size_t{3}, size_t{900}, size_t{5000}, size_t{40000}}) {
        string s = "\xEF\xBB\xBFNev;1. kor;2. kor;3. kor\r\n";
        for (size_t i = 0; i < n; ++i) {
            s += "Diak " + std::to_string(i);
            for (int j = 0; j < 3; ++j) {
                s += ';' + std::to_string(60 + g() % 60);
            }
            s += "\r\n";
        }
        exportok.push_back(s);
        exportok.push_back(s + "Utolso;85,5;90;91\r\n"); // refused at its last line
    }
    exportok.emplace_back("2 2\n1 2\n3 4\n"); // well-formed already
    for (const string& e : exportok) {
        const Javitott f = Javit(e);
        ASSERT_NE(f.f.ki.find("be.csv"), string::npos) << f.f.ki;
        for (const size_t darab : {size_t{1}, size_t{7}, size_t{4096}, size_t{65536}, size_t{1} << 20}) {
            if (darab < 64 && e.size() > 200000) {
                continue; // a write for every few bytes of megabytes
            }
            const Javitott p = JavitCsobol(e, darab);
            EXPECT_EQ(p.f.ki, f.f.ki) << e.size() << " bytes in pieces of " << darab;
            EXPECT_EQ(p.f.hiba, f.f.hiba) << e.size() << " bytes in pieces of " << darab;
            EXPECT_EQ(p.f.kod, f.f.kod) << e.size() << " bytes in pieces of " << darab;
            EXPECT_EQ(p.tartalom, f.tartalom) << e.size() << " bytes in pieces of " << darab;
            EXPECT_EQ(p.nevsor, f.nevsor) << e.size() << " bytes in pieces of " << darab;
            EXPECT_EQ(p.fajlok, f.fajlok) << e.size() << " bytes in pieces of " << darab;
        }
    }
}

// A pipe mended by a user who is not root, from a folder they may not
// write (the README's cat x.csv | korido-javito -o x.txt /dev/stdin): its
// scratch file and its names go beside the output, never beside the
// input's name (/dev); an output folder they may not write is told by its
// own reason, and an input already well-formed is still said to be; a
// pipe without -o has no folder to write beside, and is told so.
TEST(Javito, APipeWritesBesideItsOutputAlone)
{
    const string d = segito::Mappa() + "/cso";
    string ki;
    if (!segito::NemRoot(ki, kJavito, segito::Mappa())) {
        GTEST_SKIP() << "no user who is not root can run the mender in " << segito::Mappa()
                     << " here (setpriv, or the build's folder)";
    }
    std::filesystem::remove_all(d);
    for (const char* m : {"", "/be", "/ki", "/zart"}) {
        std::filesystem::create_directory(d + m);
    }
    std::ofstream(d + "/be/x.csv") << "Nev;1. kor\nAnna;85\nBela;92\n";
    std::ofstream(d + "/be/jo.txt") << "1 1\n85\n";
    chmod((d + "/be").c_str(), 0555);
    chmod((d + "/ki").c_str(), 0777);
    chmod((d + "/zart").c_str(), 0555);
    const auto fut = [&](const string& parancs) {
        const int k = std::system(("cd '" + d + "/be' && " + ki + "sh -c \"" + parancs + "\" >'" + d +
                                   "/../cki' 2>'" + d + "/../chiba' </dev/null")
                                      .c_str());
        return std::make_pair(WIFEXITED(k) ? WEXITSTATUS(k) : -1,
                              segito::Olvas(d + "/../cki") + segito::Olvas(d + "/../chiba"));
    };
    const auto mend = fut("cat x.csv | " + kJavito + " -o ../ki/x.txt /dev/stdin");
    EXPECT_EQ(mend.first, 0) << mend.second;
    EXPECT_EQ(segito::Olvas(d + "/ki/x.txt"), "2 1\n85\n92\n") << mend.second;
    EXPECT_EQ(segito::Olvas(d + "/ki/x-nevek.lst"), "Anna\nBela\n") << mend.second;
    EXPECT_NE(mend.second.find("Mentve: ../ki/x-nevek.lst (2 nev)"), string::npos) << mend.second;
    size_t db = 0;
    for (const auto& e : std::filesystem::directory_iterator(d + "/be")) {
        db += e.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(db, 2U);

    const auto zart = fut("cat x.csv | " + kJavito + " -o ../zart/x.txt /dev/stdin");
    EXPECT_EQ(zart.first, 1) << zart.second;
    EXPECT_NE(zart.second.find("../zart/x.txt: nem irhato: nincs hozza jogosultsag"), string::npos)
        << zart.second;
    EXPECT_EQ(zart.second.find("masolhato"), string::npos) << zart.second;
    const auto jo = fut("cat jo.txt | " + kJavito + " -o ../zart/x.txt /dev/stdin");
    EXPECT_EQ(jo.first, 0) << jo.second;
    EXPECT_NE(jo.second.find("/dev/stdin: jo: 1 versenyzo, 1 korido"), string::npos) << jo.second;
    EXPECT_TRUE(std::filesystem::is_empty(d + "/zart"));

    const auto nincs = fut("cat x.csv | " + kJavito + " /dev/stdin");
    EXPECT_EQ(nincs.first, 1) << nincs.second;
    EXPECT_NE(
        nincs.second.find("/dev/stdin: hiba: nem fajl egy mappaban (cso vagy eszkoz), melle nem irhatok: "
                          "adja meg a kimenetet (-o KIMENET)"),
        string::npos)
        << nincs.second;
    chmod((d + "/be").c_str(), 0755);
    chmod((d + "/zart").c_str(), 0755);
}

// A column or a last row that a header names as a figure of the laps (a
// sum, an average, a count of fast laps) is dropped where every value is
// that figure, and refused at the first value that is not: nothing is
// dropped on its name alone, and no figure becomes a lap or a student.
TEST(Javito, FiguresOfTheLapsAreNeverLaps)
{
    const string fej = "Nev;1. kor;2. kor;3. kor";
    const string sorok[] = {"Anna;85;88;91", "Bela;92;93;90"};
    const struct {
        const char* nev;
        string be;
        const char* mondja; // what it says: javitva for a drop, else the refusal's place and reason
    } esetek[] = {
        {"a sum column", fej + ";\xC3\x96sszesen\nAnna;85;88;91;264\nBela;92;93;90;275\n",
         "be.csv:1:26: javitva: a(z) \xC3\x96sszesen oszlop minden sorban a sor koridejeinek osszege"},
        {"an average column, rounded as shown",
         fej + ";\xC3\x81tlag\nAnna;85;88;91;88\nBela;92;93;90;91,67\n",
         "javitva: a(z) \xC3\x81tlag oszlop minden sorban a sor koridejeinek atlaga"},
        // As the spreadsheet stores the double: 15 significant digits as
        // LibreOffice writes them (its last digit off by more than half),
        // 17 as an .xlsx holds them; 15 digits wrong at the 14th are not it.
        {"an average column of 15 digits", fej + ";Atlag\nAnna;85;88;91;88\nBela;92;93;90;91,6666666666666\n",
         "javitva: a(z) Atlag oszlop minden sorban a sor koridejeinek atlaga"},
        {"an average column of 17 digits",
         fej + ";Atlag\nAnna;85;88;91;88.000000000000000\nBela;92;93;90;91.666666666666671\n",
         "javitva: a(z) Atlag oszlop minden sorban a sor koridejeinek atlaga"},
        {"an average of 15 digits that is not the average",
         fej + ";Atlag\nAnna;85;88;91;88\nBela;92;93;90;91,6666666666660\n",
         "be.csv:3:15: hiba: a(z) Atlag oszlop itt nem a sor koridejeinek atlaga (91,6666666666660)"},
        {"a count of fast laps", fej + ";Gyors k\xC3\xB6r\xC3\xB6k\nAnna;85;88;91;2\nBela;92;93;90;0\n",
         "javitva: a(z) Gyors k\xC3\xB6r\xC3\xB6k oszlop minden sorban a sor 90 alatti koreinek szama"},
        {"a sum row", fej + "\n" + sorok[0] + "\n" + sorok[1] + "\nOsszesen;177;181;181\n",
         "be.csv:4:1: javitva: a(z) Osszesen sor az oszlopok osszege"},
        {"an average row", fej + "\n" + sorok[0] + "\n" + sorok[1] + "\n\xC3\x81tlag;88,5;90,5;90,5\n",
         "be.csv:4:1: javitva: a(z) \xC3\x81tlag sor az oszlopok atlaga"},
        {"a sum column whose value is a lap", fej + ";Total\nAnna;85;88;91;264\nBela;92;93;90;89\n",
         "be.csv:3:15: hiba: a(z) Total oszlop itt nem a sor koridejeinek osszege (89)"},
        {"an empty cell in a sum column", "Nev;Sum;1. kor;2. kor;3. kor\nAnna;264;85;88;91\nBela;;92;93;90\n",
         "be.csv:3:6: hiba: ures cella a(z) Sum oszlopban"},
        {"a sum row that is not the sum",
         fej + "\n" + sorok[0] + "\n" + sorok[1] + "\n\xC3\x96sszesen;177;181;180\n",
         "be.csv:4:1: hiba: a(z) \xC3\x96sszesen sor 3. korideje (180) nem az oszlop osszege"},
        {"a sum row inside the table", fej + "\n" + sorok[0] + "\nOsszesen;85;88;91\n" + sorok[1] + "\n",
         "be.csv:3:1: hiba: osszesito sor (Osszesen) a tablazat belsejeben"},
    };
    for (const auto& e : esetek) {
        const Javitott j = Javit(e.be);
        EXPECT_NE(j.f.ki.find(e.mondja), string::npos) << e.nev << ": " << j.f.ki;
        if (string(e.mondja).find("javitva") != string::npos) {
            EXPECT_EQ(j.f.kod, 0) << e.nev << ": " << j.f.ki;
            EXPECT_EQ(j.tartalom, "2 3\n85 88 91\n92 93 90\n") << e.nev;
            EXPECT_EQ(j.nevsor, "Anna\nBela\n") << e.nev;
        } else {
            EXPECT_EQ(j.f.kod, 1) << e.nev;
            EXPECT_EQ(j.fajlok, 0U) << e.nev;
        }
    }
}

// A named row with no lap in it (all empty, or a word a teacher writes for
// an absence) is a racer absent from the heat: left out of the table and
// the names, and named. A row with some laps and a gap is refused: a
// missing lap has no value korido can hold, and 0 or 999 would rank.
TEST(Javito, AnAbsentRacerIsLeftOutAndNamed)
{
    const string fej = "Nev;1. kor;2. kor\n";
    for (const char* tavol : {";", "hianyzott;hianyzott", "Hi\xC3\xA1nyzott;", "-;-", "beteg;",
                              ";\xE2\x80\x93", "Felmentett;felmentett"}) {
        const Javitott j = Javit(fej + "Anna;85;88\nBela;" + tavol + "\nCili;92;80\n");
        EXPECT_EQ(j.f.kod, 0) << tavol << ": " << j.f.ki;
        EXPECT_EQ(j.tartalom, "2 2\n85 88\n92 80\n") << tavol;
        EXPECT_EQ(j.nevsor, "Anna\nCili\n") << tavol;
        EXPECT_NE(j.f.ki.find("be.csv:3:1: javitva: hianyzo versenyzok ebben a futamban (1): Bela;"),
                  string::npos)
            << tavol << ": " << j.f.ki;
    }
    const Javitott elso = Javit(fej + "Bela;;\nAnna;85;88\n");
    EXPECT_EQ(elso.tartalom, "1 2\n85 88\n") << elso.f.ki;
    const struct {
        string be;
        const char* hol;
        bool tipp; // says what to write for a missing lap
    } rosszak[] = {
        {fej + "Anna;85;\nCili;92;80\n", "be.csv:2:9: hiba: a sorban 2 cella all, a fejlecben 3", true},
        {fej + "Anna;;85\nCili;92;80\n", "be.csv:2:6: hiba: ures cella a sor belsejeben", true},
        {fej + "Anna;85;hianyzott\nCili;92;80\n", "be.csv:2:9: hiba: szo a koridok kozott (hianyzott)",
         false},
    };
    for (const auto& r : rosszak) {
        const Javitott j = Javit(r.be);
        EXPECT_EQ(j.f.kod, 1) << r.be;
        EXPECT_NE(j.f.ki.find(r.hol), string::npos) << r.be << j.f.ki;
        EXPECT_EQ(j.f.ki.find("kimaradt kornak nincs erteke") != string::npos, r.tipp) << j.f.ki;
        EXPECT_EQ(j.fajlok, 0U) << r.be;
    }
    // Asked for, a missed lap is a slow lap of the value given, said at
    // each place; a word among the laps is still refused; the value must
    // be a slow lap.
    const Javitott lassu = Javit(fej + "Anna;85;\nBela;;88\nCili;92;80\n", " --kimaradt-lassu 120");
    EXPECT_EQ(lassu.f.kod, 0) << lassu.f.ki;
    EXPECT_EQ(lassu.tartalom, "3 2\n85 120\n120 88\n92 80\n") << lassu.f.ki;
    EXPECT_NE(lassu.f.ki.find(
                  "javitva: kimaradt korok lassu korkent (120) irva, ahogy kerte (2 helyen: be.csv:2:9, "
                  "be.csv:3:6)"),
              string::npos)
        << lassu.f.ki;
    const Javitott szo = Javit(fej + "Anna;;gyors\nCili;92;80\n", " --kimaradt-lassu 120");
    EXPECT_EQ(szo.f.kod, 1);
    EXPECT_NE(szo.f.ki.find("be.csv:2:7: hiba: szo a koridok kozott (gyors)"), string::npos) << szo.f.ki;
    for (const char* rossz : {" --kimaradt-lassu 89", " --kimaradt-lassu x", " --kimaradt-lassu -5"}) {
        const Javitott j = Javit(fej + "Anna;85;\n", rossz);
        EXPECT_EQ(j.f.kod, 2) << rossz << j.f.ki << j.f.hiba;
        EXPECT_EQ(j.fajlok, 0U) << rossz;
    }
}

// A well-formed table is left alone; an output that exists is never
// written over; a wrong call says why.
TEST(Javito, WritesNothingItShouldNot)
{
    const Javitott jo = Javit("2 2\n1 2\n3 4\n");
    EXPECT_EQ(jo.f.kod, 0);
    EXPECT_NE(jo.f.ki.find("be.csv: jo: 2 versenyzo, 2 korido; nincs mit javitani"), string::npos) << jo.f.ki;
    EXPECT_EQ(jo.fajlok, 0U);

    const string d = segito::Mappa() + "/javito";
    std::ofstream(d + "/be-javitott.txt") << "regi\n";
    std::ofstream(d + "/be.csv") << "85;88\n";
    const int s =
        std::system(("cd '" + d + "' && " + kJavito + " be.csv >/dev/null 2>'" + d + "/../jhiba'").c_str());
    EXPECT_EQ(WIFEXITED(s) ? WEXITSTATUS(s) : -1, 1);
    EXPECT_EQ(segito::Olvas(d + "/be-javitott.txt"), "regi\n");
    EXPECT_NE(segito::Olvas(d + "/../jhiba").find("be-javitott.txt: mar letezik, nem irom felul"),
              string::npos);

    // The table and the names under one name, by any spelling: a wrong
    // call, before anything is written; a derived name the same: refused.
    std::ofstream(d + "/be.csv") << "Anna;85\nBela;91\n";
    std::filesystem::remove(d + "/be-javitott.txt");
    std::vector<const char*> hivasok = {" -o x.txt --nevek ./x.txt", " -o x.txt --nevek sub/../x.txt",
                                        " -o be-nevek.lst"};
#if !defined(KORIDO_SZABVANY)
    // Through the folder's own name: only the system can tell.
    hivasok.push_back(" -o x.txt --nevek ../javito/x.txt");
#endif
    for (const char* hivas : hivasok) {
        const int k =
            std::system(("cd '" + d + "' && " + kJavito + hivas + " be.csv >/dev/null 2>&1").c_str());
        EXPECT_EQ(WIFEXITED(k) ? WEXITSTATUS(k) : -1, hivas[4] == 'b' ? 1 : 2) << hivas;
        EXPECT_FALSE(std::filesystem::exists(d + "/x.txt")) << hivas;
        EXPECT_FALSE(std::filesystem::exists(d + "/be-nevek.lst")) << hivas;
        EXPECT_FALSE(std::filesystem::exists(d + "/be-javitott.txt")) << hivas;
    }

    for (const char* hivas : {" -o", " -o a.txt be.csv b.csv", " --xyz be.csv"}) {
        const int k = std::system(("cd '" + d + "' && " + kJavito + hivas + " >/dev/null 2>&1").c_str());
        EXPECT_EQ(WIFEXITED(k) ? WEXITSTATUS(k) : -1, 2) << hivas;
    }
}

// Mending again after the sheet was edited: --felulir replaces what an
// earlier mend wrote (a table korido reads, a names file of text) and
// nothing else; names left from a mend with names go when the new table
// has none.
TEST(Javito, MendingAgainReplacesOnlyItsOwnOutputs)
{
    const string d = segito::Mappa() + "/javito";
    const auto futtat = [&d](const string& kapcsolok) {
        const int k = std::system(
            ("cd '" + d + "' && " + kJavito + kapcsolok + " be.csv >'" + d + "/../jki' 2>&1").c_str());
        return WIFEXITED(k) ? WEXITSTATUS(k) : -1;
    };
    Javit("Nev;1. kor\nAnna;85\n");
    std::ofstream(d + "/be.csv") << "Nev;1. kor\nAnna;85\nBela;70\n";
    EXPECT_EQ(futtat(""), 1);
    EXPECT_EQ(segito::Olvas(d + "/be-javitott.txt"), "1 1\n85\n");
    EXPECT_EQ(futtat(" --felulir"), 0) << segito::Olvas(d + "/../jki");
    EXPECT_EQ(segito::Olvas(d + "/be-javitott.txt"), "2 1\n85\n70\n");
    EXPECT_EQ(segito::Olvas(d + "/be-nevek.lst"), "Anna\nBela\n");
    std::ofstream(d + "/be.csv") << "85\n70\n";
    EXPECT_EQ(futtat(" --felulir"), 0);
    EXPECT_FALSE(std::filesystem::exists(d + "/be-nevek.lst"));
    for (const auto& idegen : {std::make_pair(string("be-javitott.txt"), string("a teacher's notes\n")),
                               std::make_pair(string("be-nevek.lst"), string("Anna\0\x01\xFF\n", 8))}) {
        std::ofstream(d + "/" + idegen.first, std::ios::binary) << idegen.second;
        std::ofstream(d + "/be.csv") << "Nev;1. kor\nAnna;85\n";
        EXPECT_EQ(futtat(" --felulir"), 1) << idegen.first;
        EXPECT_EQ(segito::Olvas(d + "/" + idegen.first), idegen.second) << idegen.first;
        EXPECT_NE(segito::Olvas(d + "/../jki").find("nem korido-javito kimenete"), string::npos)
            << idegen.first;
        std::filesystem::remove(d + "/" + idegen.first);
    }
}

// Random tables, rendered as a spreadsheet would save them in every
// combination of dialects, mend back to exactly themselves, and korido's
// reader reads the mended file as the table.
TEST(Javito, RandomTablesThroughEveryDialectComeBack)
{
    std::mt19937 g(20261217);
    const char* const elvalasztok[] = {";", ",", "\t", "  "};
    for (int proba = 0; proba < 120; ++proba) {
        const size_t n = 1 + g() % 12;
        const size_t m = 1 + g() % 7;
        segito::Tabla t(n, std::vector<int>(m));
        for (auto& sor : t) {
            for (int& v : sor) {
                const auto r = g() % 10;
                v = r == 0   ? static_cast<int>(g()) // anywhere in the range
                    : r == 1 ? -static_cast<int>(g() % 100)
                             : static_cast<int>(60 + g() % 60);
            }
        }
        const string sep = elvalasztok[g() % 4];
        const bool fejlec = g() % 2 == 0;
        const bool nevek = g() % 2 == 0;
        const bool idezet = g() % 2 == 0 && sep != "  ";
        const bool crlf = g() % 2 == 0;
        const bool parna = g() % 3 == 0 && sep != "  ";
        const bool minusz = g() % 3 == 0;
        const unsigned kodolas = g() % 4; // UTF-8, BOM, UTF-16 LE, UTF-16 BE
        const string vege = crlf ? "\r\n" : "\n";
        string s;
        if (fejlec) {
            s += nevek ? "Nev" + sep : "";
            for (size_t j = 0; j < m; ++j) {
                s += (j != 0 ? sep : "") + "kor " + std::to_string(j + 1);
            }
            s += vege;
        }
        string vartNevek;
        for (size_t i = 0; i < n; ++i) {
            if (nevek) {
                const string nev = string("Diak ") + static_cast<char>('A' + i);
                s += (idezet || sep == "  " ? "\"" + nev + "\"" : nev) + sep;
                vartNevek += nev + "\n";
            }
            for (size_t j = 0; j < m; ++j) {
                string v = std::to_string(t[i][j]);
                if (minusz && v[0] == '-') {
                    v = "\xE2\x88\x92" + v.substr(1);
                }
                s += (j != 0 ? sep : "") + (idezet ? "\"" + v + "\"" : v);
            }
            s += (parna ? sep + sep : "") + vege;
            if (g() % 5 == 0) {
                s += vege; // a blank line between rows
            }
        }
        if (kodolas == 1) {
            s = "\xEF\xBB\xBF" + s;
        } else if (kodolas >= 2) {
            s = Utf16(s, g() % 2 == 0, kodolas == 3);
        }
        const Javitott j = Javit(s);
        ASSERT_EQ(j.f.kod, 0) << proba << ": " << j.f.ki << j.f.hiba << "\n" << s;
        EXPECT_EQ(j.nevsor, vartNevek) << proba;
        vector<vector<int>> olvasott;
        ASSERT_TRUE(AdatbeFajl(segito::Fajl(j.tartalom), olvasott)) << proba << ": " << j.tartalom;
        EXPECT_EQ(olvasott, t) << proba << ": " << j.f.ki << "\n" << s;
    }
}

} // namespace

namespace {

// Runs the mender on be.csv in d and sends jel after kesleltetes seconds
// (0: none); the seconds the run took.
double Megszakit(const std::string& d, int jel, double kesleltetes)
{
    const auto kezd = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(d.c_str()) == 0) {
            execl("/bin/sh", "sh", "-c", ("exec " + kJavito + " be.csv >/dev/null 2>&1").c_str(),
                  static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    if (jel != 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(kesleltetes));
        kill(pid, jel);
    }
    int allapot = 0;
    waitpid(pid, &allapot, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kezd).count();
}

} // namespace

// Whatever signal stops the mender, at any point of its run, the mended
// file is whole or not there, and no scratch file is left.
TEST(Javito, SavedWholeOrNotAtAll)
{
#if defined(KORIDO_SANITIZE) || defined(KORIDO_EMULATOR)
    const int n = 200;
#else
    const int n = 2000;
#endif
    const std::string d = segito::Mappa() + "/javito-jelek";
    std::filesystem::create_directory(d);
    {
        std::ofstream f(d + "/be.csv", std::ios::binary);
        f << "Nev;1. kor;2. kor\r\n";
        std::string sor;
        for (int j = 0; j < 1000; ++j) {
            sor += ';';
            sor += std::to_string(60 + j % 60);
        }
        for (int i = 0; i < n; ++i) {
            f << "Diak " << i << sor << "\r\n";
        }
    }
    const double ido = Megszakit(d, 0, 0);
    const std::string tabla = segito::Olvas(d + "/be-javitott.txt");
    ASSERT_EQ(tabla.rfind(std::to_string(n) + " 1000\n", 0), 0U);
    std::vector<int> jelek = {SIGINT, SIGTERM, SIGHUP};
#if !defined(KORIDO_SZABVANY)
    // From the standard library alone the scratch files have names, which
    // SIGKILL leaves behind.
    jelek.push_back(SIGKILL);
#endif
    for (const int jel : jelek) {
        for (const double resz : {0.0, 0.3, 0.6, 0.9}) {
            std::filesystem::remove(d + "/be-javitott.txt");
            std::filesystem::remove(d + "/be-nevek.lst");
            Megszakit(d, jel, ido * resz);
            const bool van = std::filesystem::exists(d + "/be-javitott.txt");
            EXPECT_TRUE(!van || segito::Olvas(d + "/be-javitott.txt") == tabla)
                << "signal " << jel << " at " << resz;
            size_t mas = 0;
            for (const auto& e : std::filesystem::directory_iterator(d)) {
                const std::string nev = e.path().filename().string();
                mas += nev != "be.csv" && nev != "be-javitott.txt" && nev != "be-nevek.lst" ? 1 : 0;
            }
            EXPECT_EQ(mas, 0U) << "signal " << jel << " at " << resz;
        }
    }
}

// Under an address-space limit every companion answers, refuses for
// memory or tells the memory it lacked, and never aborts; a file being
// saved is whole or not there.
TEST(Javito, NoCompanionAbortsUnderAnAddressSpaceLimit)
{
#if defined(KORIDO_SANITIZE) || defined(KORIDO_EMULATOR)
    GTEST_SKIP() << "the sanitizers and the emulator reserve more address space than the limits";
#endif
    const std::string d = segito::Mappa() + "/javito-ulimit";
    std::filesystem::create_directory(d);
    {
        std::ofstream hosszu(d + "/hosszu.csv", std::ios::binary);
        for (int j = 0; j < 3000000; ++j) {
            hosszu << (j != 0 ? ";" : "") << 60 + j % 60;
        }
        hosszu << "\n";
        std::ofstream magas(d + "/magas.txt", std::ios::binary);
        magas << "2000000 2\n";
        for (int i = 0; i < 2000000; ++i) {
            magas << 80 + i % 20 << ' ' << 95 << '\n';
        }
    }
    const std::string parancsok[] = {
        kJavito + " hosszu.csv",
        "'" KORIDO_RANGSOR_EXE "' --tsv --html oldal.html --osszesen magas.txt magas.txt",
        "'" KORIDO_RANGSOR_EXE "' magas.txt",
        "'" KORIDO_ELLENOR_EXE "' magas.txt",
    };
    for (const unsigned long long mib : {24ULL, 48ULL, 96ULL, 192ULL}) {
        for (const std::string& p : parancsok) {
            std::filesystem::remove(d + "/hosszu-javitott.txt");
            std::filesystem::remove(d + "/oldal.html");
            const int s = std::system(("cd '" + d + "' && ulimit -v " + std::to_string(mib << 10) + " && " +
                                       p + " >/dev/null 2>'" + d + "/hiba' </dev/null")
                                          .c_str());
            const int kod = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
            const std::string hiba = segito::Olvas(d + "/hiba");
            EXPECT_TRUE(kod == 0 || kod == 1) << mib << " MiB: " << p << ": exit " << kod << ": " << hiba;
            EXPECT_EQ(hiba.find("terminate"), std::string::npos) << mib << " MiB: " << p << ": " << hiba;
            if (std::filesystem::exists(d + "/hosszu-javitott.txt")) {
                EXPECT_EQ(segito::Olvas(d + "/hosszu-javitott.txt").rfind("1 3000000\n", 0), 0U) << mib;
            }
            for (const auto& e : std::filesystem::directory_iterator(d)) {
                EXPECT_NE(e.path().filename().string().rfind(".korido-", 0), 0U) << mib << " MiB: " << p;
            }
        }
    }
}
