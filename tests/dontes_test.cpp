// The mender's decision stage on rows of cells given in memory, with no
// file read: each small sheet's table, names and messages, or its refusal
// at the very cell (row:column, from 1).
#include "dontes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using std::string;

struct Eredmeny {
    bool jo = false;
    string tabla;    // the table as korido reads it
    string nevek;    // the names file
    string uzenetek; // what it says
    string hiba;     // ROW:COLUMN: reason
};

string Vissza(std::FILE* f)
{
    string s;
    std::fflush(f);
    std::rewind(f);
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) {
        s += static_cast<char>(c);
    }
    return s;
}

// The sheet's rows through the stage, each a Cellasor, as a caller that
// holds the cells gives them.
bool Dont(const std::vector<std::vector<string>>& sorok, Eredmeny& e)
{
    std::FILE* s = std::tmpfile();
    std::FILE* n = std::tmpfile();
    std::FILE* ki = std::tmpfile();
    if (s == nullptr || n == nullptr || ki == nullptr) {
        return false;
    }
    dontes::Dontes d(
        [](uint64_t sor, uint64_t oszlop) { return std::to_string(sor) + ":" + std::to_string(oszlop); }, s,
        n);
    e.jo = true;
    for (size_t i = 0; i < sorok.size() && e.jo; ++i) {
        dontes::Cellasor c;
        c.sor = i + 1;
        c.cellak = sorok[i];
        e.jo = d.Vesz(c);
    }
    e.jo = e.jo && d.Zar();
    if (e.jo) {
        EXPECT_TRUE(d.Kiir(ki));
        e.tabla = Vissza(ki);
        e.nevek = d.vanNev() ? Vissza(n) : string();
        testing::internal::CaptureStdout();
        d.Jelent("n.lst", [] {});
        e.uzenetek = testing::internal::GetCapturedStdout();
    } else {
        e.hiba = d.Hely(d.hiba().sor, d.hiba().oszlop) + ": " + d.hiba().ok;
    }
    for (std::FILE* f : {s, n, ki}) {
        std::fclose(f);
    }
    return true;
}

TEST(Dontes, EachSheetItsTableOrItsRefusalAtTheCell)
{
    const std::vector<string> fej = {"Nev", "1. kor", "2. kor", "3. kor"};
    const std::vector<string> anna = {"Anna", "85", "88", "91"};
    const std::vector<string> bela = {"Bela", "92", "93", "90"};
    const string tabla = "2 3\n85 88 91\n92 93 90\n";
    const struct {
        const char* nev;
        std::vector<std::vector<string>> sorok;
        const char* tabla;  // null where it is refused
        const char* mondja; // a line of what it says, or the refusal
    } esetek[] = {
        {"header, names, laps",
         {fej, anna, bela},
         tabla.c_str(),
         "1:1: javitva: fejlec sor elhagyva: Nev;1. kor"},
        {"the names in order",
         {fej, anna, bela},
         tabla.c_str(),
         "2:1: javitva: a nevek oszlopa (2 nev) a(z) n.lst fajlba kerult"},
        {"no header, no names",
         {{"85", "88", "91"}, {"92", "93", "90"}},
         tabla.c_str(),
         "1:1: javitva: a darabszamok sora hianyzott: 2 3"},
        {"the counts first", {{"2", "3"}, {"85", "88", "91"}, {"92", "93", "90"}}, tabla.c_str(), ""},
        {"an absent student",
         {fej, anna, {"Cili", "", "", ""}, bela},
         tabla.c_str(),
         "3:1: javitva: hianyzo versenyzok ebben a futamban (1): Cili"},
        {"felmentett is an absence",
         {fej, anna, {"Cili", "felmentett", "felmentett", "felmentett"}, bela},
         tabla.c_str(),
         "hianyzo versenyzok ebben a futamban (1): Cili"},
        {"empty cells at the row's end", {fej, {"Anna", "85", "88", "91", "", ""}, bela}, tabla.c_str(), ""},
        {"a sum column",
         {{"Nev", "1. kor", "2. kor", "3. kor", "Osszesen"},
          {"Anna", "85", "88", "91", "264"},
          {"Bela", "92", "93", "90", "275"}},
         tabla.c_str(),
         "1:5: javitva: a(z) Osszesen oszlop minden sorban a sor koridejeinek osszege"},
        {"an average of 17 digits",
         {{"Nev", "1. kor", "2. kor", "3. kor", "Atlag"},
          {"Anna", "85", "88", "91", "88"},
          {"Bela", "92", "93", "90", "91.666666666666671"}},
         tabla.c_str(),
         "javitva: a(z) Atlag oszlop minden sorban a sor koridejeinek atlaga"},
        {"a start number beside the names",
         {{"Nev", "Rajtsz\xC3\xA1m", "1. kor", "2. kor", "3. kor"},
          {"Anna", "7", "85", "88", "91"},
          {"Bela", "12", "92", "93", "90"}},
         tabla.c_str(),
         "1:2: javitva: a(z) Rajtsz\xC3\xA1m oszlop fejlece nem kort nevez"},
        {"a class and a grade",
         {{"Nev", "Oszt\xC3\xA1ly", "1. kor", "2. kor", "3. kor", "Jegy"},
          {"Anna", "9.A", "85", "88", "91", "5"},
          {"Bela", "", "92", "93", "90", "4"}},
         tabla.c_str(),
         "javitva: a(z) Jegy oszlop fejlece nem kort nevez"},
        {"a sum row last",
         {fej, anna, bela, {"Osszesen", "177", "181", "181"}},
         tabla.c_str(),
         "4:1: javitva: a(z) Osszesen sor az oszlopok osszege"},
        {"a lap of 0, which korido counts fast",
         {fej, {"Anna", "0", "88", "91"}, bela},
         "2 3\n0 88 91\n92 93 90\n",
         "2:2: figyelem: 0 masodperces koridok: korido a 0-t is 90 alatti, gyors kornek szamolja; ha a "
         "versenyzo nem futott, hagyja uresen a koreit (1 helyen: 2:2)"},
        {"laps below 10 s, each place",
         {fej, {"Anna", "5", "88", "-3"}, bela},
         "2 3\n5 88 -3\n92 93 90\n",
         "2:2: figyelem: 10 masodpercnel rovidebb koridok: ha elirta, javitsa ki (2 helyen: 2:2, 2:4)"},
        {"a lap above an hour",
         {fej, anna, {"Bela", "92", "3601", "90"}},
         "2 3\n85 88 91\n92 3601 90\n",
         "3:3: figyelem: egy oranal (3600 masodpercnel) hosszabb koridok"},
        {"an hour is no warning",
         {fej, anna, {"Bela", "92", "3600", "10"}},
         "2 3\n85 88 91\n92 3600 10\n",
         "1:1: javitva: fejlec sor elhagyva"},
        {"a row of 0 in every lap",
         {fej, anna, {"Bela", "0", "0", "0"}},
         "2 3\n85 88 91\n0 0 0\n",
         "3:1: figyelem: sorok, amelyekben minden korido 0"},
        {"a title row above the header",
         {{"2. futam, 2026. 12. 17."}, fej, anna, bela},
         tabla.c_str(),
         "1:1: javitva: cim sor a fejlec folott elhagyva: 2. futam, 2026. 12. 17."},
        {"an empty column between the names and the laps",
         {{"Nev", "", "1. kor", "2. kor", "3. kor"},
          {"Anna", "", "85", "88", "91"},
          {"Bela", "", "92", "93", "90"}},
         tabla.c_str(),
         "1:2: javitva: ures oszlop a nevek es a koridok kozott: elhagyva"},
        {"the same without a header",
         {{"Anna", "", "", "85", "88", "91"}, {"Bela", "", "", "92", "93", "90"}},
         tabla.c_str(),
         "1:3: javitva: ures oszlop a nevek es a koridok kozott"},
        {"a value in the empty column",
         {{"Nev", "", "1. kor", "2. kor", "3. kor"},
          {"Anna", "", "85", "88", "91"},
          {"Bela", "7", "92", "93", "90"}},
         nullptr,
         "3:2: ertek (7) az ures oszlopban a nevek es a koridok kozott"},
        {"without a header, an empty lap of the first row",
         {{"Anna", "", "85", "88"}, {"Bela", "92", "93", "90"}},
         nullptr,
         "1:2: ures cella a sor belsejeben (a(z) 2. sorban ugyanott ertek all)"},
        {"an empty first lap under its header is no empty column",
         {fej, {"Anna", "", "88", "91"}, bela},
         nullptr,
         "2:2: ures cella a sor belsejeben"},
        {"Ssz. instead of names",
         {{"Ssz.", "1. kor", "2. kor", "3. kor"}, {"1", "85", "88", "91"}, {"2", "92", "93", "90"}},
         tabla.c_str(),
         "1:1: javitva: a(z) Ssz. oszlop fejlece nem kort nevez"},
        {"Ssz. before the names",
         {{"Ssz.", "Nev", "1. kor", "2. kor", "3. kor"},
          {"1", "Anna", "85", "88", "91"},
          {"2", "Bela", "92", "93", "90"}},
         tabla.c_str(),
         "2:2: javitva: a nevek oszlopa (2 nev)"},
        {"a running number under an empty header",
         {{"", "Nev", "1. kor", "2. kor", "3. kor"},
          {"1", "Anna", "85", "88", "91"},
          {"2", "Bela", "92", "93", "90"}},
         tabla.c_str(),
         "2:1: javitva: fejlec nelkuli sorszamok oszlopa (1, 2, 3, ...): nem korido, elhagyva"},
        {"a running number without a header, a sum row unnumbered",
         {{"1", "Anna", "85", "88", "91"},
          {"2", "Bela", "92", "93", "90"},
          {"", "Osszesen", "177", "181", "181"}},
         tabla.c_str(),
         "1:1: javitva: fejlec nelkuli sorszamok oszlopa"},
        {"a running number that breaks",
         {{"1", "Anna", "85", "88", "91"}, {"3", "Bela", "92", "93", "90"}},
         nullptr,
         "2:1: a sorszamok oszlopaban itt 2 kellene (3)"},
        {"a sum row whose last figure is empty",
         {fej, anna, bela, {"Osszesen", "177", "181", ""}},
         tabla.c_str(),
         "4:1: javitva: a(z) Osszesen sor az oszlopok osszege"},
        {"a sum row wrong before its empty end",
         {fej, anna, bela, {"Osszesen", "170", "", ""}},
         nullptr,
         "4:1: a(z) Osszesen sor 1. korideje (170) nem az oszlop osszege"},
        {"a sum column typed over",
         {{"Nev", "1. kor", "2. kor", "3. kor", "Total"},
          {"Anna", "85", "88", "91", "264"},
          {"Bela", "92", "93", "90", "89"}},
         nullptr,
         "3:5: a(z) Total oszlop itt nem a sor koridejeinek osszege (89)"},
        {"a sum row inside",
         {fej, anna, {"Osszesen", "85", "88", "91"}, bela},
         nullptr,
         "3:1: osszesito sor (Osszesen) a tablazat belsejeben"},
        {"an empty lap inside",
         {fej, {"Anna", "85", "", "91"}, bela},
         nullptr,
         "2:3: ures cella a sor belsejeben"},
        {"an empty last lap",
         {fej, {"Anna", "85", "88", ""}, bela},
         nullptr,
         "2:4: a sorban 3 cella all, a fejlecben 4"},
        {"a decimal lap", {fej, anna, {"Bela", "92", "93,5", "90"}}, nullptr, "3:3: tizedes szam (93,5)"},
        {"a time", {fej, {"Anna", "1:25", "88", "91"}, bela}, nullptr, "2:2: ido (1:25)"},
        {"a word among laps",
         {fej, {"Anna", "85", "gyors", "91"}, bela},
         nullptr,
         "2:3: szo a koridok kozott (gyors)"},
        {"rows of other lengths",
         {{"85", "88", "91"}, {"92", "93"}},
         nullptr,
         "2:3: a sorban 2 korido all, az elso adatsorban 3"},
        {"an empty name", {fej, anna, {"", "92", "93", "90"}}, nullptr, "3:1: "},
        {"beyond 32 bits",
         {fej, {"Anna", "85", "2147483648", "91"}, bela},
         nullptr,
         "2:3: a szam kivul esik a 32 bites tartomanyon"},
    };
    for (const auto& e : esetek) {
        Eredmeny r;
        if (!Dont(e.sorok, r)) {
            GTEST_SKIP() << "no scratch file (tmpfile) on this system";
        }
        if (e.tabla == nullptr) {
            EXPECT_FALSE(r.jo) << e.nev << '\n' << r.tabla;
            EXPECT_EQ(r.hiba.compare(0, string(e.mondja).size(), e.mondja), 0) << e.nev << '\n' << r.hiba;
            continue;
        }
        ASSERT_TRUE(r.jo) << e.nev << '\n' << r.hiba;
        EXPECT_EQ(r.tabla, e.tabla) << e.nev;
        EXPECT_NE(r.uzenetek.find(e.mondja), string::npos) << e.nev << '\n' << r.uzenetek;
        if (string(e.mondja).find("figyelem") == string::npos) {
            EXPECT_EQ(r.uzenetek.find("figyelem"), string::npos) << e.nev << '\n' << r.uzenetek;
        }
        if (std::any_of(e.sorok.begin(), e.sorok.end(), [](const std::vector<string>& sor) {
                return std::find(sor.begin(), sor.end(), "Anna") != sor.end();
            })) {
            EXPECT_EQ(r.nevek, "Anna\nBela\n") << e.nev;
        }
    }
}

// A row written as text is told lap by lap as each lap alone would be
// (0, below 10 s, above an hour, a row of 0), its places too, wherever its
// laps fall against the eight bytes the common ones are passed over in.
TEST(Dontes, TheLapsOfARowTextAreToldAsEachLapAlone)
{
    const char* const korok[] = {"85", "90",  "130", "999", "10",   "99",   "100",  "0",     "00", "5",
                                 "05", "085", "009", "-3",  "1000", "3600", "3601", "12345", "+7"};
    uint64_t x = 88172645463325252ULL;
    const auto veletlen = [&x](uint64_t n) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x % n;
    };
    const auto hely = [](uint64_t sor, uint64_t oszlop) {
        return std::to_string(sor) + ":" + std::to_string(oszlop);
    };
    for (int k = 0; k < 400; ++k) {
        // Mostly the common laps, some rows of them alone, a few of 0.
        std::vector<string> sor;
        const size_t m = 1 + veletlen(40);
        const uint64_t furcsa = k % 4 == 0 ? 0 : 1 + veletlen(20);
        for (size_t j = 0; j < m; ++j) {
            sor.emplace_back(k % 13 == 0                            ? "0"
                             : furcsa != 0 && veletlen(furcsa) == 0 ? korok[veletlen(19)]
                                                                    : korok[veletlen(4)]);
        }
        string szoveg;
        for (const string& l : sor) {
            szoveg += (szoveg.empty() ? "" : " ") + l;
        }
        dontes::Dontes egyben(hely, nullptr, nullptr);
        dontes::Dontes kulon(hely, nullptr, nullptr);
        egyben.Laptok(szoveg.data(), szoveg.size(), 7, 1, [](size_t j, size_t) { return j + 2; });
        for (size_t j = 0; j < sor.size(); ++j) {
            kulon.Lap(sor[j].data(), sor[j].size(), 7, [j] { return j + 2; });
        }
        kulon.Sorvege(7, 1);
        testing::internal::CaptureStdout();
        egyben.Jelent("n.lst", [] {});
        const string a = testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        kulon.Jelent("n.lst", [] {});
        EXPECT_EQ(a, testing::internal::GetCapturedStdout()) << szoveg;
    }
}

} // namespace
