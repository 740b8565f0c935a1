// The ranking of korido-rangsor: ties share a rank, a limit of one's own
// counts other laps, and the first of the field is the racer korido names.
#include "rangsor.h"
#include "segito.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Tabla = std::vector<std::vector<int>>;

// helyezes, versenyzo, gyors of each racer in the order of the ranking.
std::vector<std::vector<int>> Sorrend(Tabla t, int hatar)
{
    std::vector<std::vector<int>> r;
    for (const rangsor::Helyezett& h : rangsor::Rangsor(t, hatar)) {
        r.push_back({h.helyezes, h.versenyzo, h.gyors});
    }
    return r;
}

TEST(Rangsor, TiesShareARankAndTheNextRankSkips)
{
    const struct {
        const char* nev;
        Tabla t;
        int hatar;
        std::vector<std::vector<int>> vart;
    } esetek[] = {
        {"the example",
         {{95, 88, 91, 87}, {92, 93, 90, 99}, {85, 80, 91, 89}},
         90,
         {{1, 2, 3}, {2, 0, 2}, {3, 1, 0}}},
        {"a tie for first, by number", {{80, 95}, {85, 99}, {70, 71}}, 90, {{1, 2, 2}, {2, 0, 1}, {2, 1, 1}}},
        {"1 2 2 4",
         {{1, 1, 1}, {1, 1, 99}, {1, 99, 1}, {99, 99, 1}},
         90,
         {{1, 0, 3}, {2, 1, 2}, {2, 2, 2}, {4, 3, 1}}},
        {"nobody fast", {{90, 91}, {95, 90}}, 90, {{1, 0, 0}, {1, 1, 0}}},
        {"90 itself is not below 90", {{90}, {89}}, 90, {{1, 1, 1}, {2, 0, 0}}},
        {"a limit of one's own",
         {{95, 88, 91, 87}, {92, 93, 90, 99}, {85, 80, 91, 89}},
         92,
         {{1, 2, 4}, {2, 0, 3}, {3, 1, 1}}},
        {"a negative limit", {{-5, -1}, {-2, 0}}, -1, {{1, 0, 1}, {1, 1, 1}}},
        {"no racers", {}, 90, {}},
        {"racers without laps", {{}, {}}, 90, {{1, 0, 0}, {1, 1, 0}}},
        // More fast laps than racers and the counting's margin: sorted by
        // comparison, equals still by number.
        {"counts beyond the racers",
         {std::vector<int>(1100, 80), std::vector<int>(1200, 80), std::vector<int>(1100, 80)},
         90,
         {{1, 1, 1200}, {2, 0, 1100}, {2, 2, 1100}}},
    };
    for (const auto& e : esetek) {
        EXPECT_EQ(Sorrend(e.t, e.hatar), e.vart) << e.nev;
    }
}

// On tables of every kind of tie, the first of the field at korido's limit
// is Feladat's answer, and every count is Hany's.
TEST(Rangsor, TheFirstIsKoridosAnswer)
{
    uint64_t x = 88172645463325252U;
    const auto veletlen = [&x] {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    };
    for (int kor = 0; kor < 2000; ++kor) {
        Tabla t(static_cast<size_t>(veletlen() % 12));
        const auto m = static_cast<size_t>(veletlen() % 6);
        for (std::vector<int>& sor : t) {
            for (size_t j = 0; j < m; ++j) {
                sor.push_back(static_cast<int>(85 + veletlen() % 10));
            }
        }
        const std::vector<rangsor::Helyezett> r = rangsor::Rangsor(t, 90);
        int ind = -1;
        const bool volt = Feladat(t, ind);
        ASSERT_EQ(volt, !r.empty() && r[0].gyors > 0) << kor;
        if (volt) {
            ASSERT_EQ(r[0].versenyzo, ind) << kor;
        }
        for (const rangsor::Helyezett& h : r) {
            ASSERT_EQ(h.gyors, Hany(t, h.versenyzo)) << kor;
        }
    }
}

// The ranking's own reading, which holds no table: on files of every
// shape the module's reader takes a row by (runs of short rows, rows
// across the writer's block, no laps, no racers) and on faulty ones, its
// verdict is AdatbeFajl's, each count the row's laps below the limit, and
// korido's answer Feladat's, at 90 and at another limit.
TEST(Rangsor, TheReadingIsKoridosReading)
{
    uint64_t x = 2463534242U;
    const auto veletlen = [&x] {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    };
    const struct {
        size_t n;
        size_t m;
        const char* vege; // what the file ends with, after its rows
    } alakok[] = {{3000, 3, ""}, {40, 9000, ""}, {2, 20000, ""}, {50, 0, ""},
                  {0, 5, ""},    {7, 1, ""},     {500, 2, "x"},  {20, 40, ""}};
    for (const auto& a : alakok) {
        for (const bool hibas : {false, true}) {
            Tabla t(a.n, std::vector<int>(a.m));
            std::string fajl = std::to_string(a.n) + " " + std::to_string(a.m) + "\n";
            for (size_t i = 0; i < a.n; ++i) {
                for (size_t j = 0; j < a.m; ++j) {
                    const uint64_t r = veletlen();
                    // Mostly short numbers, some long and negative ones.
                    t[i][j] = r % 7 == 0 ? -static_cast<int>(r % 100000) : static_cast<int>(60 + r % 60);
                    fajl += std::to_string(t[i][j]) + (j + 1 == a.m ? "" : " ");
                }
                // A faulty file drops the last number of a row near the end.
                if (hibas && a.m != 0 && i == a.n - 1) {
                    fajl.erase(fajl.find_last_of(' ') == std::string::npos ? fajl.size()
                                                                           : fajl.find_last_of(' '));
                }
                fajl += "\n";
            }
            fajl += a.vege;
            const std::string nev = segito::Fajl(fajl);
            Tabla korido;
            const bool olvasta = AdatbeFajl(nev, korido);
            for (const int hatar : {90, 100}) {
                const std::string hol = std::to_string(a.n) + " x " + std::to_string(a.m) +
                                        (hibas ? " faulty" : "") + ", limit " + std::to_string(hatar);
                rangsor::Olvasas o;
                const bool jo = rangsor::Olvas(nev, hatar, o) == fuggvenyek::Eredmeny::Jo;
                ASSERT_EQ(jo, olvasta) << hol;
                EXPECT_FALSE(o.memoria) << hol;
                if (!jo) {
                    continue;
                }
                EXPECT_EQ(o.gyors, rangsor::Szamok(t, hatar)) << hol;
                int ind = -1;
                const bool volt = Feladat(t, ind);
                EXPECT_EQ(o.van, volt) << hol;
                if (volt) {
                    EXPECT_EQ(o.ind, ind) << hol;
                }
                EXPECT_EQ(o.m, static_cast<int>(a.m)) << hol;
            }
        }
    }
}

} // namespace
