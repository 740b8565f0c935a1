// Allocation and read failures injected at every point of a read and of the
// dialogue (see csapda.h): the module must refuse cleanly or succeed
// exactly, and nothing may escape, leak or terminate.
#include "csapda.h"
#include "fuggvenyek.h"
#include "memoria.h"
#include "segito.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using segito::kElozo;
using segito::kHibas;
using segito::Tabla;

struct Kimenet {
    bool jo;
    string uzenet;
    Tabla tabla;
    bool elsult; // the trap fired
};

// One reader call on a table that holds kElozo, with cerr captured into
// storage that needs no allocation. The name is moved into the call, so
// that the parameter's copy is not one of the allocations counted.
template <class Elesit, class Elsult> Kimenet Olvas(const string& nev, Elesit elesit, Elsult elsult)
{
    csapda::Tar tar;
    Tabla t = kElozo;
    string atadott = nev;
    std::streambuf* regi = cerr.rdbuf(&tar);
    elesit();
    const bool jo = AdatbeFajl(std::move(atadott), t);
    const bool e = elsult();
    cerr.rdbuf(regi);
    return {jo, string(tar.Szoveg(), tar.Hossz()), std::move(t), e};
}

// A name for the pipe that cat feeds with the file, and the pipe to close.
using Cso = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

Cso CsoFajlbol(const string& fajl, string& nev)
{
    Cso cso(popen(("cat '" + fajl + "'").c_str(), "r"), pclose);
    nev = cso ? "/dev/fd/" + to_string(fileno(cso.get())) : "";
    return cso;
}

string Tablazat(int n, int m)
{
    string s = to_string(n) + " " + to_string(m) + "\n";
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < m; ++j) {
            s += to_string(60 + (i * 31 + j * 17) % 71);
            s += j + 1 < m ? ' ' : '\n';
        }
    }
    return s;
}

struct Fajl {
    const char* nev;
    string tartalom;
    bool cso;
};

void PrintTo(const Fajl& f, std::ostream* os)
{
    *os << f.nev;
}

class FoglalasHibaTest : public ::testing::TestWithParam<Fajl> {};

// For every k the k-th allocation fails: the outcome is the normal one (a
// reservation that fails costs only speed) or a clean refusal.
TEST_P(FoglalasHibaTest, EveryAllocationMayFail)
{
    const Fajl& f = GetParam();
    const string fajl = segito::Fajl(f.tartalom);
    auto olvas = [&](long k) {
        string nev = fajl;
        Cso cso(nullptr, pclose);
        if (f.cso) {
            cso = CsoFajlbol(fajl, nev);
        }
        return Olvas(
            nev, [k] { csapda::FoglalasHiba(k); }, csapda::FoglalasElsult);
    };
    const Kimenet rendes = olvas(0);
    long k = 1;
    for (;; ++k) {
        const Kimenet e = olvas(k);
        if (!e.elsult) {
            EXPECT_EQ(e.jo, rendes.jo);
            EXPECT_EQ(e.tabla, rendes.tabla);
            break;
        }
        const bool mintRendes = e.jo == rendes.jo && e.uzenet == rendes.uzenet && e.tabla == rendes.tabla;
        const bool elutasit = !e.jo && e.uzenet == kHibas && e.tabla == kElozo;
        EXPECT_TRUE(mintRendes || elutasit) << "allocation " << k << ": " << e.uzenet;
    }
    // The read allocates at least its block, so the trap must have fired.
    EXPECT_GT(k, 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Fajlok, FoglalasHibaTest,
    ::testing::Values(Fajl{"well_formed", Tablazat(3, 4), false},
                      Fajl{"wide_rows", Tablazat(3, 300), false},
                      Fajl{"faulty", "2 3\n85 88 91\n92 x 90\n", false},
                      Fajl{"empty", "", false},
                      Fajl{"pipe", Tablazat(2, 70000), true}),
    segito::EsetNev<Fajl>);
// clang-format on

// The dialogue on answers that are all valid integers; once a count fails
// to allocate, that question is asked again and takes the next answer.
struct Parbeszed {
    string kerdesek;
    Tabla tabla;
    bool cinRossz;
    bool elsult;
};

Parbeszed Kerdez(const string& valaszok, long k)
{
    std::istringstream be(valaszok);
    csapda::Tar ki;
    Tabla t = kElozo;
    std::streambuf* regiBe = cin.rdbuf(be.rdbuf());
    std::streambuf* regiKi = cout.rdbuf(&ki);
    csapda::FoglalasHiba(k);
    AdatbeBill(t);
    const bool elsult = csapda::FoglalasElsult();
    cin.rdbuf(regiBe);
    cout.rdbuf(regiKi);
    const bool rossz = cin.bad();
    cin.clear();
    return {string(ki.Szoveg(), ki.Hossz()), std::move(t), rossz, elsult};
}

// What the dialogue must give when the racer count was asked ujN extra
// times and the lap count ujM extra times: the answers are consumed in order.
Parbeszed Varhato(const vector<int>& v, size_t ujN, size_t ujM)
{
    const string kN = "Hany versenyzo van?\n";
    const string kM = "Hany mert korido?\n";
    Parbeszed p{"", kElozo, false, false};
    size_t s = 0;
    // A count's question, written 1 + uj times, takes the answer after the
    // uj it gave up; false when the answers run out first.
    const auto szamlalo = [&](const string& kerdes, size_t uj, size_t& db) {
        for (size_t i = 0; i <= uj; ++i) {
            p.kerdesek += kerdes;
        }
        s += uj;
        if (s >= v.size()) {
            return false;
        }
        db = static_cast<size_t>(v[s++]);
        return true;
    };
    size_t n = 0;
    size_t m = 0;
    if (!szamlalo(kN, ujN, n) || !szamlalo(kM, ujM, m)) {
        return p;
    }
    p.tabla.resize(n);
    for (auto& sor : p.tabla) {
        sor.resize(m);
    }
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < m; ++j) {
            p.kerdesek += "a(z) " + to_string(i) + ". versenyzo " + to_string(j) + ". korideje?\n";
            if (s == v.size()) {
                return p;
            }
            p.tabla[i][j] = v[s++];
        }
    }
    return p;
}

TEST(FoglalasHibaBill, CountsThatFailToAllocateAreAskedAgain)
{
    const vector<vector<int>> esetek = {
        {2, 50, 2, 3, 85, 90, 91, -70, 7, 8, 9, 10, 11, 12}, // a count fails: the next answer is the count
        {6, 40, 1, 3, 5},                                    // more rows than before; input ends in the cells
        {2, 2},                                              // fewer rows, no cell answered
    };
    for (const auto& v : esetek) {
        std::ostringstream s;
        for (const int x : v) {
            s << x << ' ';
        }
        for (long k = 1;; ++k) {
            const Parbeszed p = Kerdez(s.str(), k);
            EXPECT_FALSE(p.cinRossz) << k;
            const size_t ujN = p.kerdesek.rfind("Hany versenyzo van?\n", 0) == 0 &&
                                       p.kerdesek.find("Hany versenyzo van?\n", 1) != string::npos
                                   ? 1
                                   : 0;
            const size_t elsoM = p.kerdesek.find("Hany mert korido?\n");
            const size_t ujM =
                elsoM != string::npos && p.kerdesek.find("Hany mert korido?\n", elsoM + 1) != string::npos
                    ? 1
                    : 0;
            const Parbeszed vart = Varhato(v, ujN, ujM);
            EXPECT_EQ(p.kerdesek, vart.kerdesek) << s.str() << "allocation " << k;
            EXPECT_EQ(p.tabla, vart.tabla) << s.str() << "allocation " << k;
            // Nothing of a failed attempt stays behind: no row keeps the
            // room taken for a lap count that was given up.
            if (ujM == 1 && v.size() > ujN + 2) {
                const auto feladott = static_cast<size_t>(v[ujN + 1]);
                for (const auto& sor : p.tabla) {
                    EXPECT_LT(sor.capacity(), feladott) << s.str() << "allocation " << k;
                }
            }
            if (!p.elsult) {
                EXPECT_EQ(ujN + ujM, 0U);
                EXPECT_GT(k, 1);
                break;
            }
        }
    }
}

// Where allocations succeed beyond what the machine can back (Linux
// overcommits), a table or count that would outgrow the machine's memory
// is refused as if an allocation had failed, instead of the process being
// killed as it fills the rows. The machine here has less to give than it
// says only through the module's question to it.
#if defined(KORIDO_SZABVANY) || !defined(__linux__)
constexpr const char* kNincsKorlat = "the machine's memory is asked on Linux only, and not from the standard "
                                     "library alone";
#endif

TEST(SzabadMemoria, ATableBeyondTheMachineIsRefused)
{
#if defined(KORIDO_SZABVANY) || !defined(__linux__)
    GTEST_SKIP() << kNincsKorlat;
#endif
    // 5 million laps: 20 MB of table, past the reader's first question.
    string tartalom = "1 5000000\n";
    for (int i = 0; i < 5000000; ++i) {
        tartalom += "1 ";
    }
    const string fajl = segito::Fajl(tartalom + "\n");
    const struct {
        uint64_t szabad;
        bool jo;
    } esetek[] = {{uint64_t{1} << 20, false}, {uint64_t{15} << 20, false}, {uint64_t{1} << 40, true}};
    for (const auto& e : esetek) {
        for (const bool cso : {false, true}) {
            string nev = fajl;
            const Cso c = cso ? CsoFajlbol(fajl, nev) : Cso(nullptr, pclose);
            const Kimenet k = Olvas(
                nev, [&e] { csapda::SzabadMemoria(e.szabad); },
                [] {
                    csapda::ValodiMemoria();
                    return true;
                });
            EXPECT_EQ(k.jo, e.jo) << e.szabad << (cso ? " through a pipe" : "");
            if (e.jo) {
                ASSERT_EQ(k.tabla.size(), 1U);
                EXPECT_EQ(k.tabla[0], vector<int>(5000000, 1));
            } else {
                EXPECT_EQ(k.uzenet, kHibas);
                EXPECT_EQ(k.tabla, kElozo);
            }
        }
    }
}

TEST(SzabadMemoria, CountsBeyondTheMachineAreAskedAgain)
{
#if defined(KORIDO_SZABVANY) || !defined(__linux__)
    GTEST_SKIP() << kNincsKorlat;
#endif
    const struct {
        vector<int> valaszok;
        size_t ujN;
        size_t ujM;
    } esetek[] = {
        {{3, 100000000, 2, 85, 90, 91, 92, 93, 94}, 0, 1}, // 3 x 100 M laps: 1.2 GB
        {{2000000000, 2, 1, 80, 81}, 1, 0},                // 2 G rows without laps: 48 GB
        {{2, 8000000, 1, 70, 71}, 0, 0},                   // 64 MB fits
    };
    csapda::SzabadMemoria(uint64_t{1} << 30);
    for (const auto& e : esetek) {
        std::ostringstream s;
        for (const int x : e.valaszok) {
            s << x << ' ';
        }
        const Parbeszed p = Kerdez(s.str(), 0);
        const Parbeszed vart = Varhato(e.valaszok, e.ujN, e.ujM);
        EXPECT_EQ(p.kerdesek, vart.kerdesek) << s.str();
        EXPECT_EQ(p.tabla, vart.tabla) << s.str();
    }
    csapda::ValodiMemoria();
}

// The bound counts the process's memory cgroups, v2 and v1, from their
// mounts and its groups as the system files name them: the smallest
// headroom of its group, each parent's and the machine's.
TEST(SzabadMemoria, TheCgroupsBoundIt)
{
#if defined(KORIDO_SZABVANY) || !defined(__linux__)
    GTEST_SKIP() << kNincsKorlat;
#endif
    constexpr uint64_t kMiB = uint64_t{1} << 20;
    const string v2 = "30 23 0:26 / /nincs/cg2 rw,nosuid - cgroup2 cgroup2 rw\n";
    const string v1 = "36 32 0:33 / /nincs/cg1 rw,relatime shared:5 - cgroup cgroup rw,memory\n";
    const string doboz = "36 32 0:33 /docker/ab /nincs/cg1 rw - cgroup cgroup rw,memory,hugetlb\n";
    const struct {
        const char* nev;
        string mountinfo;
        string cgroup;
        vector<std::pair<string, uint64_t>> fajlok; // MiB; 0: "max"
        uint64_t vart;                              // MiB
    } esetek[] = {
        {"no cgroup", "", "", {}, 1024},
        {"v2, the group's headroom",
         v2,
         "0::/a/b\n",
         {{"/nincs/cg2/a/b/memory.max", 300}, {"/nincs/cg2/a/b/memory.current", 200}},
         100},
        {"v2, a parent's is smaller",
         v2,
         "0::/a/b\n",
         {{"/nincs/cg2/a/b/memory.max", 300},
          {"/nincs/cg2/a/b/memory.current", 200},
          {"/nincs/cg2/a/memory.max", 250},
          {"/nincs/cg2/a/memory.current", 240}},
         10},
        {"v2, over its limit",
         v2,
         "0::/a\n",
         {{"/nincs/cg2/a/memory.max", 300}, {"/nincs/cg2/a/memory.current", 301}},
         0},
        {"v2, no limit (max)",
         v2,
         "0::/a\n",
         {{"/nincs/cg2/a/memory.max", 0}, {"/nincs/cg2/a/memory.current", 50}},
         1024},
        {"v2, the machine is smaller",
         v2,
         "0::/a\n",
         {{"/nincs/cg2/a/memory.max", 5000}, {"/nincs/cg2/a/memory.current", 10}},
         1024},
        {"v1, the memory hierarchy",
         v1 + v2,
         "4:memory:/x\n0::/\n",
         {{"/nincs/cg1/x/memory.limit_in_bytes", 300}, {"/nincs/cg1/x/memory.usage_in_bytes", 290}},
         10},
        {"v1, another controller's line is not it",
         v1,
         "3:cpu,cpuacct:/x\n",
         {{"/nincs/cg1/x/memory.limit_in_bytes", 300}, {"/nincs/cg1/x/memory.usage_in_bytes", 290}},
         1024},
        {"v1 in a container: the mount's root is its group",
         doboz,
         "4:memory:/docker/ab\n",
         {{"/nincs/cg1/memory.limit_in_bytes", 300}, {"/nincs/cg1/memory.usage_in_bytes", 100}},
         200},
    };
    for (const auto& e : esetek) {
        csapda::SzabadMemoria(1024 * kMiB);
        csapda::HamisFajl("/proc/self/mountinfo", e.mountinfo);
        csapda::HamisFajl("/proc/self/cgroup", e.cgroup);
        for (const auto& f : e.fajlok) {
            csapda::HamisFajl(f.first, f.second == 0 ? "max\n" : std::to_string(f.second * kMiB) + "\n");
        }
        EXPECT_EQ(fuggvenyek::rendszer::SzabadMemoria(), e.vart * kMiB) << e.nev;
        csapda::ValodiMemoria();
    }
}

// A read that fails after any number of bytes refuses the file and leaves
// the table alone, and the next read of the same file is unharmed.
void OlvasasHibaMindenhol(const string& tartalom, const vector<uint64_t>& hatarok, const Tabla& vart)
{
    const string fajl = segito::Fajl(tartalom);
    for (const uint64_t h : hatarok) {
        const Kimenet e = Olvas(
            fajl, [h] { csapda::OlvasasHiba(h); }, csapda::OlvasasElsult);
        EXPECT_TRUE(e.elsult) << "after " << h << " bytes";
        EXPECT_FALSE(e.jo) << "after " << h << " bytes";
        EXPECT_EQ(e.uzenet, kHibas) << "after " << h << " bytes";
        EXPECT_EQ(e.tabla, kElozo) << "after " << h << " bytes";
        const Kimenet utana = Olvas(
            fajl, [] {}, [] { return false; });
        EXPECT_TRUE(utana.jo) << "after " << h << " bytes";
        EXPECT_EQ(utana.tabla, vart) << "after " << h << " bytes";
    }
}

Tabla Ertekek(int n, int m)
{
    Tabla t(static_cast<size_t>(n), vector<int>(static_cast<size_t>(m)));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < m; ++j) {
            t[static_cast<size_t>(i)][static_cast<size_t>(j)] = 60 + (i * 31 + j * 17) % 71;
        }
    }
    return t;
}

TEST(OlvasasHiba, AtEveryByteOfASmallTable)
{
    const string tartalom = Tablazat(3, 4);
    vector<uint64_t> hatarok;
    for (uint64_t h = 0; h < tartalom.size(); ++h) {
        hatarok.push_back(h);
    }
    OlvasasHibaMindenhol(tartalom, hatarok, Ertekek(3, 4));
}

TEST(OlvasasHiba, AtEveryBlockBoundaryOfALargeTable)
{
    // About six blocks of the reader's 128 KiB.
    const string tartalom = Tablazat(300, 800);
    ASSERT_GT(tartalom.size(), 5U << 17);
    vector<uint64_t> hatarok;
    for (uint64_t b = uint64_t{1} << 17; b < tartalom.size(); b += uint64_t{1} << 17) {
        for (const uint64_t h : {b - 1, b, b + 1}) {
            hatarok.push_back(h);
        }
    }
    hatarok.push_back(tartalom.size() - 1);
    OlvasasHibaMindenhol(tartalom, hatarok, Ertekek(300, 800));
}

} // namespace
