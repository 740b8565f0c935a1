/*
 * Feeds scripted answers to AdatbeBill through a redirected cin and checks both the exact text it
 * writes to cout and the table it leaves behind. Parbeszed does the swapping of stream buffers,
 * and every test goes through it. Expected dialogues are built by joining kN, kM and K, so a
 * question asked again appears as a repeated piece. The later tests add the reasons given for
 * refused answers and counts too large for a vector.
 */
#include "fuggvenyek.h"
#include "segito.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <sstream>

namespace {

using Tabla = vector<vector<int>>;

const string kN = "Hany versenyzo van?\n";
const string kM = "Hany mert korido?\n";

// Indices are zero-based in the text too: K(0, 1) asks for lap 1 of racer 0.
string K(int i, int j)
{
    return "a(z) " + to_string(i) + ". versenyzo " + to_string(j) + ". korideje?\n";
}

// Runs the dialogue on the given answers and returns everything it wrote.
string Parbeszed(const string& valaszok, Tabla& t)
{
    std::istringstream be(valaszok);
    std::ostringstream ki;
    std::streambuf* regiBe = cin.rdbuf(be.rdbuf());
    std::streambuf* regiKi = cout.rdbuf(ki.rdbuf());
    AdatbeBill(t);
    // The old buffers must be back before be and ki are destroyed, or cin and cout would point at
    // dead objects.
    cin.rdbuf(regiBe);
    cout.rdbuf(regiKi);
    cin.clear();
    return ki.str();
}

struct Eset {
    const char* nev;
    string valaszok;
    Tabla elotte;
    string kerdesek;
    Tabla utana;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const Eset& e, std::ostream* os)
{
    *os << e.nev;
}

class AdatbeBillTest : public ::testing::TestWithParam<Eset> {};

TEST_P(AdatbeBillTest, AsksAndFills)
{
    const Eset& e = GetParam();
    Tabla t = e.elotte;
    EXPECT_EQ(Parbeszed(e.valaszok, t), e.kerdesek);
    EXPECT_EQ(t, e.utana);
}

// Larger than the tables asked for, so leftovers show. With "2 2 5" the table is cut to 2 by 2, 5
// replaces the 1, and the unanswered cells keep 2, 4 and 5.
const Tabla kRegi = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};

// One case a line reads best as a table.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Valaszok, AdatbeBillTest,
    ::testing::Values(
        Eset{"all_on_one_line", "2 2 85 90 91 -70\n", {}, kN + kM + K(0, 0) + K(0, 1) + K(1, 0) + K(1, 1),
             {{85, 90}, {91, -70}}},
        Eset{"one_per_line", "1\n3\n+80\n007\n99\n", {}, kN + kM + K(0, 0) + K(0, 1) + K(0, 2), {{80, 7, 99}}},
        Eset{"no_racers", "0 5\n", kRegi, kN + kM, {}},
        Eset{"no_laps", "2 0\n", kRegi, kN + kM, {{}, {}}},
        Eset{"bad_cell_asked_again", "1 2 x 5 6", {}, kN + kM + K(0, 0) + K(0, 0) + K(0, 1), {{5, 6}}},
        Eset{"out_of_range_asked_again", "1 1 2147483648 89.5 -2147483648", {},
             kN + kM + K(0, 0) + K(0, 0) + K(0, 0), {{-2147483648}}},
        Eset{"bad_counts_asked_again", "-1 ket 1 - -3 1x 1 9", {}, kN + kN + kN + kM + kM + kM + kM + K(0, 0),
             {{9}}},
        Eset{"input_ends_in_cells", "2 2 5", kRegi, kN + kM + K(0, 0) + K(0, 1), {{5, 2}, {4, 5}}},
        Eset{"input_ends_after_first_count", "3", kRegi, kN + kM, kRegi},
        Eset{"no_input", "", kRegi, kN, kRegi}),
    segito::EsetNev<Eset>);
// clang-format on

// Every refused answer is told on standard error with the reason, so that
// an answer lost in silence cannot shift the ones after it unseen.
TEST(AdatbeBillIndok, EveryRefusedAnswerIsToldWhy)
{
    const string kEgesz = "egesz szam kell, -2147483648 es 2147483647 kozott";
    const string kDarab = "egesz szam kell, 0 vagy tobb, amennyi a memoriaba fer";
    // In the third case -2 and x are refused as the first count and 1 is taken, -1 is refused as
    // the second and 1 is taken, then 2147483648 is refused as a cell before 7 fills it.
    const struct {
        const char* valaszok;
        string indokok;
    } esetek[] = {
        {"1 3 85 88 91", ""},
        {"1 3 85 88,5 91 89", "Rossz valasz: 88,5 (" + kEgesz + ")\n"},
        {"-2 x 1 -1 1 2147483648 7",
         "Rossz valasz: -2 (nem lehet negativ: 0 vagy tobb kell)\nRossz valasz: x (" + kDarab +
             ")\nRossz valasz: -1 (nem lehet negativ: 0 vagy tobb kell)\nRossz valasz: 2147483648 (" +
             kEgesz + ")\n"},
        {"1 1 - +", "Rossz valasz: - (" + kEgesz + ")\nRossz valasz: + (" + kEgesz + ")\n"},
    };
    for (const auto& e : esetek) {
        Tabla t;
        string indokok;
        segito::Hibakimenet(indokok, [&] { return Parbeszed(e.valaszok, t); });
        EXPECT_EQ(indokok, e.indokok) << e.valaszok;
    }
}

// A count beyond what a 32-bit system's vectors hold is asked again, as one
// whose memory cannot be had.
TEST(AdatbeBillKorlat, CountsBeyondWhatAVectorHoldsAreAskedAgain)
{
    // The smallest count a vector cannot hold, added in 64 bits so that the sum cannot wrap where
    // size_t has 32.
    const uint64_t sorok = Tabla().max_size() + uint64_t{1};
    const uint64_t cellak = vector<int>().max_size() + uint64_t{1};
    bool probalt = false;
    // A count above INT_MAX would be refused for its range, never reaching the limit tested here.
    if (sorok <= static_cast<uint64_t>(INT_MAX)) {
        probalt = true;
        Tabla t = kRegi;
        EXPECT_EQ(Parbeszed(to_string(sorok) + " 1 1 7", t), kN + kN + kM + K(0, 0));
        EXPECT_EQ(t, (Tabla{{7}}));
    }
    if (cellak <= static_cast<uint64_t>(INT_MAX)) {
        probalt = true;
        Tabla t = kRegi;
        // The row count 1 stands, so only kM repeats.
        EXPECT_EQ(Parbeszed("1 " + to_string(cellak) + " 1 7", t), kN + kM + kM + K(0, 0));
        EXPECT_EQ(t, (Tabla{{7}}));
    }
    if (!probalt) {
        GTEST_SKIP() << "every count fits this system's vectors";
    }
}

} // namespace
