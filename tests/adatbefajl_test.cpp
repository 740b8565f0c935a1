#include "fuggvenyek.h"
#include "segito.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Tabla = vector<vector<int>>;

// What a reader call leaves behind when it refuses a file: the table it got.
const Tabla kElozo = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};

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

const string kHibas = "Hibas fajl!\n";
const string kUres = "Ures fajl!\n";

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
