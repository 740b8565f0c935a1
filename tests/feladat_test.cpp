/*
 * Checks Hany and Feladat on small tables: a row's count is its values below 90, and the leader is
 * the lowest-indexed row with the highest count above zero. Each case runs through one
 * parameterised body, which compares the counts first, then the leader.
 */
#include "fuggvenyek.h"
#include "segito.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Tabla = vector<vector<int>>;

struct Eset {
    const char* nev;
    Tabla tabla;
    // Needs an entry for each row of tabla, since the test indexes it by row without a bounds
    // check.
    vector<int> hany; // Hany of every row
    bool van;
    int ind; // when van
};

void PrintTo(const Eset& e, std::ostream* os)
{
    *os << e.nev;
}

class FeladatTest : public ::testing::TestWithParam<Eset> {};

TEST_P(FeladatTest, CountsAndPicksLeader)
{
    const Eset& e = GetParam();
    // The calls get a copy, so the last check can show that neither changed the table.
    Tabla t = e.tabla;
    for (size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(Hany(t, static_cast<int>(i)), e.hany[i]) << "row " << i;
    }
    // No row has index -77, so a write to ind shows even when there is no leader.
    int ind = -77;
    EXPECT_EQ(Feladat(t, ind), e.van);
    EXPECT_EQ(ind, e.van ? e.ind : -77);
    EXPECT_EQ(t, e.tabla);
}

// One case a line reads best as a table.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Tablak, FeladatTest,
    ::testing::Values(
        Eset{"example", {{95, 88, 91, 87}, {92, 93, 90, 99}, {85, 80, 91, 89}}, {2, 0, 3}, true, 2},
        Eset{"empty_table", {}, {}, false, 0},
        Eset{"nobody_below_90", {{90, 91}, {INT_MAX, 90}}, {0, 0}, false, 0},
        Eset{"boundary_89_90", {{90, 89, 90}}, {1}, true, 0},
        Eset{"zero_and_negatives_are_fast", {{90, 95}, {0, INT_MIN, -1}}, {0, 3}, true, 1},
        Eset{"late_tie_keeps_lower_index", {{95, 95}, {80, 95}, {95, 95}, {95, 70}}, {0, 1, 0, 1}, true, 1},
        Eset{"later_strictly_more_wins", {{80, 95, 95}, {81, 82, 95}, {1, 2, 95}}, {1, 2, 2}, true, 1},
        Eset{"empty_rows_skipped", {{}, {}, {89}}, {0, 0, 1}, true, 2},
        Eset{"rows_of_own_length", {{80}, {80, 80, 80}, {80, 80}}, {1, 3, 2}, true, 1}),
    segito::EsetNev<Eset>);
// clang-format on

} // namespace
