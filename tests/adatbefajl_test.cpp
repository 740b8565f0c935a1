#include "fuggvenyek.h"
#include "segito.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

using segito::kElozo;
using segito::kHibas;
using segito::kUres;
using segito::Tabla;

struct Eset {
    const char* nev;
    string tartalom;
    bool jo;
    Tabla tabla;   // on success
    string uzenet; // on failure
};

void PrintTo(const Eset& e, std::ostream* os)
{
    *os << e.nev;
}

string Ismetel(const string& s, size_t db)
{
    string r;
    r.reserve(s.size() * db);
    for (size_t i = 0; i < db; ++i) {
        r += s;
    }
    return r;
}

// Every case reads into a table that already holds a larger one, so a
// success must replace it wholly and a failure must leave it as it was.
class AdatbeFajlTest : public ::testing::TestWithParam<Eset> {};

TEST_P(AdatbeFajlTest, ReadsOrRefuses)
{
    const Eset& e = GetParam();
    const string fajl = segito::Fajl(e.tartalom);
    Tabla t = kElozo;
    string hiba;
    const bool eredmeny = segito::Hibakimenet(hiba, [&] { return AdatbeFajl(fajl, t); });
    EXPECT_EQ(eredmeny, e.jo);
    if (e.jo) {
        EXPECT_EQ(t, e.tabla);
        EXPECT_EQ(hiba, "");
    } else {
        EXPECT_EQ(t, kElozo);
        EXPECT_EQ(hiba, e.uzenet);
    }
}

// One case a line reads best as a table.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    JoFajlok, AdatbeFajlTest,
    ::testing::Values(
        Eset{"example", "3 4\n95 88 91 87\n92 93 90 99\n85 80 91 89\n", true,
             {{95, 88, 91, 87}, {92, 93, 90, 99}, {85, 80, 91, 89}}, ""},
        Eset{"any_blanks_and_crlf", " \t2\v 2 \f\r\n\t1\t 2 \r\n  3 4", true, {{1, 2}, {3, 4}}, ""},
        Eset{"signs_zeros_and_limits", "2 3\n+7 -0 007\n2147483647 -2147483648 -5\n", true,
             {{7, 0, 7}, {INT_MAX, INT_MIN, -5}}, ""},
        Eset{"no_rows", "0 5\n", true, {}, ""},
        Eset{"no_rows_no_line_feed", "0 0", true, {}, ""},
        Eset{"empty_rows_are_lines", "2 0\n\n  \r\n", true, {{}, {}}, ""},
        // Enough of them to fill whole windows, whose rows have no storage.
        Eset{"many_empty_rows", "300 0\n" + Ismetel(" \n", 300), true, Tabla(300), ""},
        Eset{"rest_of_file_never_read", string("1 2\n3 4\nx y z\n\0", 15), true, {{3, 4}}, ""},
        // Leading zeros are digits, so a valid number may span refills.
        Eset{"number_longer_than_a_block", "1 2\n" + string(300000, '0') + "89 " + string(300000, ' ') + "-91\n",
             true, {{89, -91}}, ""}),
    segito::EsetNev<Eset>);
// clang-format on

// One case a line reads best as a table.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    HibasFajlok, AdatbeFajlTest,
    ::testing::Values(
        Eset{"row_too_short", "2 3\n85 88\n91 87 93\n", false, {}, kHibas},
        Eset{"row_too_long", "2 3\n85 88 90 6\n85 87 93\n", false, {}, kHibas},
        Eset{"letter", "1 2\n85 x\n", false, {}, kHibas},
        Eset{"decimal_point", "1 2\n89.5 90\n", false, {}, kHibas},
        Eset{"letters_after_digits", "1 2\n12abc 90\n", false, {}, kHibas},
        Eset{"hexadecimal", "1 1\n0x1A\n", false, {}, kHibas},
        Eset{"lone_sign", "1 3\n95 - 9\n", false, {}, kHibas},
        Eset{"double_sign", "1 1\n+-5\n", false, {}, kHibas},
        Eset{"nul_byte", string("1 2\n85 \0 90\n", 11), false, {}, kHibas},
        // Text mode on Windows would end the file at this byte and accept it.
        Eset{"ctrl_z_byte", "1 2\n85 80\x1a\n", false, {}, kHibas},
        Eset{"above_range", "1 2\n95 2147483648\n", false, {}, kHibas},
        Eset{"below_range", "1 2\n95 -2147483649\n", false, {}, kHibas},
        Eset{"far_above_range", "1 1\n" + string(40, '9') + "\n", false, {}, kHibas},
        Eset{"rows_missing", "3 2\n1 2\n3 4\n", false, {}, kHibas},
        Eset{"rows_missing_no_line_feed", "3 2\n1 2\n3 4", false, {}, kHibas},
        // Counts alone define no row; read as zeros they would all be fast laps.
        Eset{"counts_only", "3 4", false, {}, kHibas},
        Eset{"counts_only_with_line_feed", "3 4\n", false, {}, kHibas},
        Eset{"empty_row_line_missing", "1 0\n", false, {}, kHibas},
        Eset{"one_count", "3\n1 2 3\n", false, {}, kHibas},
        Eset{"three_counts", "1 2 3\n4 5\n", false, {}, kHibas},
        Eset{"negative_rows", "-1 2\n", false, {}, kHibas},
        Eset{"negative_columns", "1 -2\n5 6\n", false, {}, kHibas},
        Eset{"counts_word", "harom negy\n", false, {}, kHibas},
        Eset{"huge_counts", "2000000000 2000000000\n1 2\n", false, {}, kHibas},
        Eset{"many_empty_rows_claimed", "2000000000 0\n" + Ismetel("\n", 1000), false, {}, kHibas}),
    segito::EsetNev<Eset>);
// clang-format on

// One case a line reads best as a table.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    UresFajlok, AdatbeFajlTest,
    ::testing::Values(Eset{"empty_file", "", false, {}, kUres},
                      Eset{"empty_first_line", "\n3 4\n", false, {}, kUres},
                      Eset{"blank_first_line", " \t \n1 1\n5\n", false, {}, kUres},
                      Eset{"carriage_return_only", "\r\n", false, {}, kUres},
                      Eset{"blanks_without_line_feed", "   ", false, {}, kUres}),
    segito::EsetNev<Eset>);
// clang-format on

// Files of a few bytes never reach the reader's 64-byte scan; these cases
// have long rows of numbers of every width, so faults land inside windows,
// across their edges and between lines that share one.
using Szavak = vector<vector<string>>;

Szavak Szamok(int n, int m)
{
    Szavak w(static_cast<size_t>(n));
    uint32_t x = 2026;
    for (auto& sor : w) {
        for (int j = 0; j < m; ++j) {
            x = x * 1103515245U + 12345U;
            const uint32_t r = x >> 8;
            switch (r % 8) {
            case 0:
                sor.push_back(to_string(-1 - static_cast<int>(r % 100)));
                break;
            case 1:
                sor.push_back(to_string(1000000000U + r % 1147483647U));
                break;
            case 2:
                sor.push_back(string("+00").append(to_string(r % 1000)));
                break;
            case 3:
                sor.push_back(to_string(r % 100000));
                break;
            default:
                sor.push_back(to_string(60 + r % 71));
                break;
            }
        }
    }
    return w;
}

Eset Hosszu(const char* nev, const Szavak& w, int n, int m, const string& kozt, const string& sorveg, bool jo)
{
    string szoveg = to_string(n) + " " + to_string(m) + sorveg;
    Tabla t;
    for (const auto& sor : w) {
        t.emplace_back();
        for (size_t j = 0; j < sor.size(); ++j) {
            if (j != 0) {
                szoveg += kozt;
            }
            szoveg += sor[j];
            t.back().push_back(jo ? std::stoi(sor[j]) : 0);
        }
        szoveg += sorveg;
    }
    return Eset{nev, szoveg, jo, jo ? t : Tabla{}, jo ? "" : kHibas};
}

Szavak Csere(Szavak w, size_t i, size_t j, const string& szo)
{
    w[i][j] = szo;
    return w;
}

const Szavak kSzeles = Szamok(3, 120);
const Szavak kMagas = Szamok(200, 3);

Szavak Hozza(Szavak w, size_t i, const string& szo)
{
    w[i].push_back(szo);
    return w;
}

Szavak Elvesz(Szavak w, size_t i)
{
    w[i].pop_back();
    return w;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    HosszuSorok, AdatbeFajlTest,
    ::testing::Values(
        Hosszu("wide_rows", kSzeles, 3, 120, " ", "\n", true),
        Hosszu("wide_rows_tabs_crlf", kSzeles, 3, 120, "\t ", "\r\n", true),
        Hosszu("tall_rows", kMagas, 200, 3, " ", "\n", true),
        Hosszu("long_leading_zeros", Csere(kSzeles, 1, 60, string(100, '0') + "42"), 3, 120, " ", "\n", true),
        Hosszu("letter_inside", Csere(kSzeles, 1, 60, "8x"), 3, 120, " ", "\n", false),
        Hosszu("vertical_tab_inside", Csere(kSzeles, 1, 60, "\v85"), 3, 120, " ", "\n", true),
        Hosszu("nul_inside", Csere(kSzeles, 1, 60, string(1, '\0')), 3, 120, " ", "\n", false),
        Hosszu("out_of_range_inside", Csere(kSzeles, 2, 100, "2147483648"), 3, 120, " ", "\n", false),
        Hosszu("one_too_many", Hozza(kSzeles, 1, "5"), 3, 120, " ", "\n", false),
        Hosszu("one_too_few", Elvesz(kSzeles, 1), 3, 120, " ", "\n", false),
        Hosszu("short_row_among_tall", Elvesz(kMagas, 150), 200, 3, " ", "\n", false),
        Hosszu("long_row_among_tall", Hozza(kMagas, 150, "7"), 200, 3, " ", "\n", false),
        Hosszu("tall_rows_missing", kMagas, 201, 3, " ", "\n", false)),
    segito::EsetNev<Eset>);
// clang-format on

TEST(AdatbeFajlNevek, UnreadableNamesAreFaulty)
{
    const string& mappa = segito::Mappa();
    const string vanFajl = segito::Fajl("1 1\n5\n");
    for (const string& nev : {mappa + "/nincs.txt", mappa, vanFajl + string(1, '\0') + "x"}) {
        Tabla t = kElozo;
        string hiba;
        EXPECT_FALSE(segito::Hibakimenet(hiba, [&] { return AdatbeFajl(nev, t); })) << nev;
        EXPECT_EQ(hiba, kHibas) << nev;
        EXPECT_EQ(t, kElozo) << nev;
    }
}

// A 32-bit system's vectors hold fewer items than a count may name: such a
// count is refused like one whose memory cannot be had, and the file's size
// is made to vouch for it, so that the reader would otherwise reserve it.
TEST(AdatbeFajlKorlat, CountsBeyondWhatAVectorHolds)
{
    const uint64_t sorok = Tabla().max_size() + uint64_t{1};
    const uint64_t cellak = vector<int>().max_size() + uint64_t{1};
    const struct {
        const char* nev;
        uint64_t db;
        string szamlalok;
        uint64_t meret;
    } esetek[] = {
        {"rows", sorok, to_string(sorok) + " 0\n", sorok + 64},
        {"cells", cellak, "1 " + to_string(cellak) + "\n", 2 * cellak + 64},
    };
    bool probalt = false;
    for (const auto& e : esetek) {
        if (e.db > static_cast<uint64_t>(INT_MAX)) {
            continue; // a 64-bit system: no count can name that many
        }
        probalt = true;
        const string fajl = segito::Fajl(e.szamlalok);
        std::error_code baj;
        std::filesystem::resize_file(fajl, e.meret, baj);
        ASSERT_FALSE(baj) << e.nev << ": " << baj.message();
        Tabla t = kElozo;
        string hiba;
        EXPECT_FALSE(segito::Hibakimenet(hiba, [&] { return AdatbeFajl(fajl, t); })) << e.nev;
        EXPECT_EQ(hiba, kHibas) << e.nev;
        EXPECT_EQ(t, kElozo) << e.nev;
        std::filesystem::remove(fajl);
    }
    if (!probalt) {
        GTEST_SKIP() << "every count fits this system's vectors";
    }
}

// A file cut short is faulty at every cut, unless what is left happens to be
// a whole table: the cut inside the last number, which leaves 9 for 90.
TEST(AdatbeFajlCsonka, CutFilesAreFaulty)
{
    const string egesz = "2 3\n85 88 91\n92 93 90\n";
    const size_t utolso = egesz.rfind("90");
    for (size_t hossz = 0; hossz < egesz.size(); ++hossz) {
        Tabla t = kElozo;
        string hiba;
        const string fajl = segito::Fajl(egesz.substr(0, hossz));
        const bool jo = segito::Hibakimenet(hiba, [&] { return AdatbeFajl(fajl, t); });
        if (hossz > utolso) {
            EXPECT_TRUE(jo) << hossz;
            EXPECT_EQ(t, (Tabla{{85, 88, 91}, {92, 93, hossz == utolso + 1 ? 9 : 90}})) << hossz;
        } else {
            EXPECT_FALSE(jo) << hossz;
            EXPECT_EQ(hiba, hossz == 0 ? kUres : kHibas) << hossz;
            EXPECT_EQ(t, kElozo) << hossz;
        }
    }
}

} // namespace
