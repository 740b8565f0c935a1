// korido and korido-bevitel in a memory cgroup of their own, as in a
// container or a CI job with a memory limit: a table beyond the limit is
// refused and a count beyond it asked again, where the kernel would
// otherwise kill the process. Making a cgroup needs root and a memory
// controller; elsewhere the tests say why they skipped.
#include "segito.h"
#if defined(KORIDO_ZLIB)
#include "zipiro.h"
#endif

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using std::string;

// A memory cgroup with a limit, made for one test and removed after it:
// under the v1 memory hierarchy, or at the top of the v2 one where its
// memory controller is on.
class Csoport {
public:
    // szulo: the limit on a parent group, the process in a child without one.
    explicit Csoport(unsigned long long bajt, bool szulo = false) : szulo_(szulo)
    {
        std::ifstream mountinfo("/proc/self/mountinfo");
        string sor;
        string v1;
        string v2;
        while (std::getline(mountinfo, sor)) {
            std::istringstream m(sor);
            string mezo[5];
            for (string& x : mezo) {
                m >> x;
            }
            string szo;
            while (m >> szo && szo != "-") {
            }
            string tipus;
            string forras;
            string opciok;
            m >> tipus >> forras >> opciok;
            if (tipus == "cgroup" && ("," + opciok + ",").find(",memory,") != string::npos) {
                v1 = mezo[4];
            } else if (tipus == "cgroup2") {
                v2 = mezo[4];
            }
        }
        const string nev = "/korido-teszt-" + std::to_string(getpid());
        if (!v1.empty() && Keszit(v1 + nev, "memory.limit_in_bytes", bajt)) {
            return;
        }
        if (!v2.empty() && Keszit(v2 + nev, "memory.max", bajt)) {
            return;
        }
        miert_ =
            "no memory cgroup can be made here (it needs root and a memory controller, v1 or on at the top "
            "of v2)";
    }
    ~Csoport()
    {
        if (!mappa_.empty()) {
            rmdir(mappa_.c_str());
            rmdir(felso_.c_str());
        }
    }
    Csoport(const Csoport&) = delete;
    Csoport& operator=(const Csoport&) = delete;

    const string& Miert() const { return miert_; }

    // A new limit, as when a container is resized while it runs; none.
    void Korlat(unsigned long long bajt) const { std::ofstream(korlatFajl_) << bajt; }
    void Korlatlan() const
    {
        std::ofstream(korlatFajl_) << (korlatFajl_.find("memory.max") != string::npos ? "max" : "-1");
    }

    // The command line, run inside the cgroup with standard input from be;
    // its standard output, standard error and exit status.
    struct Futas {
        string ki;
        string hiba;
        int kod;
    };
    Futas Futtat(const string& parancs, const string& be) const
    {
        const string& d = segito::Mappa();
        std::ofstream(d + "/cso-be", std::ios::binary) << be;
        const string sh = "cd '" + d + "' && sh -c 'echo $$ >\"" + mappa_ + "/cgroup.procs\" && exec " +
                          parancs + "' <cso-be >cso-ki 2>cso-hiba";
        const int s = std::system(sh.c_str());
        return {segito::Olvas(d + "/cso-ki"), segito::Olvas(d + "/cso-hiba"),
                WIFEXITED(s) ? WEXITSTATUS(s) : -1};
    }

private:
    bool Keszit(const string& mappa, const char* korlat, unsigned long long bajt)
    {
        if (mkdir(mappa.c_str(), 0755) != 0) {
            return false;
        }
        std::ofstream(mappa + "/" + korlat) << bajt;
        std::ifstream vissza(mappa + "/" + korlat);
        unsigned long long van = 0;
        if (!(vissza >> van) || van > bajt || (szulo_ && mkdir((mappa + "/gyerek").c_str(), 0755) != 0)) {
            rmdir(mappa.c_str());
            return false;
        }
        felso_ = mappa;
        korlatFajl_ = mappa + "/" + korlat;
        mappa_ = szulo_ ? mappa + "/gyerek" : mappa;
        return true;
    }

    const bool szulo_;
    string felso_; // the group with the limit
    string mappa_; // the group the process joins
    string korlatFajl_;
    string miert_;
};

// What the memory bound needs: the cgroup door, and a process whose memory
// is its own (sanitizers and emulators add theirs).
#if defined(KORIDO_SZABVANY) || !defined(__linux__)
constexpr const char* kNincs =
    "the memory bound is asked on Linux only, and not from the standard library alone";
#elif defined(KORIDO_SANITIZE) || defined(KORIDO_EMULATOR)
constexpr const char* kNincs = "sanitizers and emulators take memory of their own within the limit";
#else
constexpr const char* kNincs = nullptr;
#endif

constexpr unsigned long long kKorlat = 64ULL << 20;

// A well-formed table of one row of 40 million laps: 160 MB as a table,
// beyond a 64 MiB limit; then a small one, which the run still answers.
TEST(Csoport, ATableBeyondTheCgroupIsRefused)
{
    if (kNincs != nullptr) {
        GTEST_SKIP() << kNincs;
    }
    const Csoport c(kKorlat);
    if (!c.Miert().empty()) {
        GTEST_SKIP() << c.Miert();
    }
    const string& d = segito::Mappa();
    {
        std::ofstream f(d + "/nagy.txt", std::ios::binary);
        f << "1 40000000\n";
        string blokk;
        for (int i = 0; i < 500000; ++i) {
            blokk += "1 ";
        }
        for (int i = 0; i < 80; ++i) {
            f << blokk;
        }
        f << '\n';
    }
    std::ofstream(d + "/kicsi.txt") << "1 2\n85 95\n";
    const Csoport::Futas f = c.Futtat("'" KORIDO_EXE "'", "nagy.txt kicsi.txt\n");
    // The ranking holds a count a racer, not the table: it ranks it.
    const Csoport::Futas r = c.Futtat("'" KORIDO_RANGSOR_EXE "' nagy.txt kicsi.txt", "");
    const Csoport::Futas e = c.Futtat("'" KORIDO_ELLENOR_EXE "' nagy.txt", "");
    std::remove((d + "/nagy.txt").c_str());
    EXPECT_EQ(f.kod, 0);
    EXPECT_EQ(f.ki, "nagy.txt:kicsi.txt:Eredmeny:0\n");
    EXPECT_EQ(f.hiba, "Hibas fajl!\n");
    EXPECT_EQ(r.kod, 0) << r.hiba;
    EXPECT_NE(r.ki.find("nagy.txt: 1 versenyzo, 40000000 korido"), string::npos) << r.ki;
    EXPECT_NE(r.ki.find("kicsi.txt: 1 versenyzo"), string::npos) << r.ki;
    EXPECT_EQ(
        e.ki.rfind(
            "nagy.txt: jo: 1 versenyzo, 40000000 korido\nnagy.txt: figyelmeztetes: a tablazat nem fer a "
            "memoriaba (kb. 158 MiB kell, ",
            0),
        0U)
        << e.ki;
}

// 3 racers of 100 million laps would take 1.2 GB: the count is refused,
// and as a pipe cannot answer it again, the entry ends and writes nothing
// (the answers after it would have become the counts).
TEST(Csoport, ACountBeyondTheCgroupEndsAPipedEntry)
{
    if (kNincs != nullptr) {
        GTEST_SKIP() << kNincs;
    }
    const Csoport c(kKorlat);
    if (!c.Miert().empty()) {
        GTEST_SKIP() << c.Miert();
    }
    std::remove((segito::Mappa() + "/csoport.txt").c_str());
    const Csoport::Futas f =
        c.Futtat("'" KORIDO_BEVITEL_EXE "' csoport.txt", "3\n100000000\n2\n1 2 3 4 5 6\n");
    EXPECT_EQ(f.kod, 1) << f.hiba;
    EXPECT_NE(f.hiba.find("Rossz valasz: 100000000 (ekkora tablazat nem fer a memoriaba)"), string::npos)
        << f.hiba;
    EXPECT_NE(f.hiba.find("a bemenet 2. soraban rossz valasz"), string::npos) << f.hiba;
    EXPECT_FALSE(std::filesystem::exists(segito::Mappa() + "/csoport.txt"));
}

// Tables of every shape under limits from far too small to ample, from a
// disk and through a pipe (whose rows and row list grow by moving), with
// the limit on the process's group or a parent's: korido answers or says
// "Hibas fajl!", never killed, and once a limit has read a table every
// larger one reads it too.
TEST(Csoport, EveryShapeAnswersOrIsRefusedUnderEveryLimit)
{
    if (kNincs != nullptr) {
        GTEST_SKIP() << kNincs;
    }
    if (!Csoport(kKorlat).Miert().empty()) {
        GTEST_SKIP() << Csoport(kKorlat).Miert();
    }
    const string& d = segito::Mappa();
    const struct {
        const char* nev;
        int n;
        int m;
        const char* sor;
        const char* valasz;
    } alakok[] = {
        {"tall", 2000000, 2, "85 95\n", "Eredmeny:0\n"},       // 56 bytes a row: 112 MB
        {"tall, one lap", 2000000, 1, "85\n", "Eredmeny:0\n"}, // a 4-byte row in a 32-byte block
        {"no laps", 4000000, 0, "\n", "nem volt\n"},           // the row list alone: 96 MB
        {"one line", 1, 25000000, nullptr, "Eredmeny:0\n"},    // 100 MB in one row
        {"wide", 250, 100000, nullptr, "Eredmeny:0\n"},        // 100 MB in rows of 400 KB
    };
    const unsigned long long korlatok[] = {24, 48, 80, 112, 144, 192, 256};
    for (const auto& a : alakok) {
        {
            std::ofstream f(d + "/alak.txt", std::ios::binary);
            f << a.n << ' ' << a.m << '\n';
            string sor;
            if (a.sor != nullptr) {
                sor = a.sor;
            } else {
                for (int j = 0; j < a.m; ++j) {
                    sor += j == 0 ? "85" : " 1";
                }
                sor += '\n';
            }
            string blokk;
            const int egyszerre = a.n < 1000 ? 1 : 1000;
            for (int i = 0; i < egyszerre; ++i) {
                blokk += sor;
            }
            for (int i = 0; i < a.n / egyszerre; ++i) {
                f << blokk;
            }
        }
        std::ofstream(d + "/cso.sh") << "cat alak.txt | { echo /dev/fd/3 | exec '" KORIDO_EXE "'; } 3<&0\n";
        for (const bool cso : {false, true}) {
            for (const bool szulo : {false, true}) {
                bool olvasta = false;
                for (const unsigned long long k : korlatok) {
                    const Csoport c(k << 20, szulo);
                    if (!c.Miert().empty()) {
                        GTEST_SKIP() << c.Miert();
                    }
                    const Csoport::Futas f =
                        cso ? c.Futtat("sh cso.sh", "") : c.Futtat("'" KORIDO_EXE "'", "alak.txt\n");
                    const string nev = cso ? "/dev/fd/3:" : "alak.txt:";
                    const bool jo = f.ki == nev + a.valasz && f.hiba.empty();
                    const string hol = string(a.nev) + (cso ? " through a pipe" : " from a disk") +
                                       (szulo ? ", the limit on a parent" : "") + ", " + std::to_string(k) +
                                       " MiB";
                    EXPECT_EQ(f.kod, 0) << hol << " (137: killed)";
                    EXPECT_TRUE(jo || (f.ki == nev && f.hiba == "Hibas fajl!\n"))
                        << hol << ": " << f.ki << f.hiba;
                    EXPECT_FALSE(olvasta && !jo) << hol << " refused what a smaller limit read";
                    olvasta = olvasta || jo;
                }
                EXPECT_TRUE(olvasta) << a.nev << ": no limit up to 256 MiB read it";
            }
        }
    }
    std::remove((d + "/alak.txt").c_str());
}

// A count whose table the group cannot hold is refused, for rows without
// laps too (their vectors alone), never killed; from a pipe the entry then
// ends with nothing written.
TEST(Csoport, HugeCountsAreRefusedUnderEveryLimit)
{
    if (kNincs != nullptr) {
        GTEST_SKIP() << kNincs;
    }
    for (const unsigned long long k : {24ULL, 64ULL, 160ULL}) {
        const Csoport c(k << 20);
        if (!c.Miert().empty()) {
            GTEST_SKIP() << c.Miert();
        }
        for (const char* valaszok :
             {"100000000\n1\n1\n70\n", "3\n100000000\n2\n1 2 3 4 5 6\n", "40000000\n0\n1\n1\n70\n"}) {
            std::remove((segito::Mappa() + "/csoport.txt").c_str());
            const Csoport::Futas f = c.Futtat("'" KORIDO_BEVITEL_EXE "' csoport.txt", valaszok);
            EXPECT_EQ(f.kod, 1) << k << " MiB, " << valaszok << f.hiba;
            EXPECT_NE(f.hiba.find("nem fer a memoriaba"), string::npos)
                << k << " MiB, " << valaszok << f.hiba;
            EXPECT_NE(f.hiba.find("nem kerdezhetem ujra"), string::npos)
                << k << " MiB, " << valaszok << f.hiba;
            EXPECT_FALSE(std::filesystem::exists(segito::Mappa() + "/csoport.txt"))
                << k << " MiB, " << valaszok;
        }
    }
}

#if defined(KORIDO_ZLIB)
// A workbook of one sheet written through the ranking's zip writer:
// sheet1.xml, and the shared strings where they are given.
void Fuzet(const string& nev, const string& lap, const string& szovegek)
{
    std::FILE* f = std::fopen(nev.c_str(), "wb");
    ASSERT_NE(f, nullptr) << nev;
    zip::Iro z(f);
    const auto resz = [&z](const char* r, const string& s) { return z.Kezd(r) && z.Ir(s) && z.Zar(); };
    EXPECT_TRUE(
        resz("xl/workbook.xml", "<workbook xmlns:r=\"r\"><sheets><sheet name=\"Lap1\" "
                                "sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>") &&
        resz("xl/_rels/workbook.xml.rels",
             R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)") &&
        resz("xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + lap + "</sheetData></worksheet>") &&
        (szovegek.empty() || resz("xl/sharedStrings.xml", "<sst>" + szovegek + "</sst>")) && z.Vege())
        << nev;
    std::fclose(f);
}
#endif

// The mender under limits from too small to ample, on one long line and
// on a tall export, from a disk and through a pipe, and on workbooks of a
// million named rows (their names a store of shared strings) and of one
// name of 15 MiB: it mends, or refuses for memory with its figures and
// nothing written, and is never killed. What it takes unasked (a MiB of
// a line, of the shared strings, of an XML element) fits the smallest
// limit: a line's first 16 MiB, taken so, were killed from 16 to 18 MiB.
TEST(Csoport, TheMenderIsNeverKilled)
{
    if (kNincs != nullptr) {
        GTEST_SKIP() << kNincs;
    }
    const string& d = segito::Mappa();
    std::vector<string> bemenetek = {"hosszu.csv", "magas.csv"};
    {
        std::ofstream hosszu(d + "/hosszu.csv", std::ios::binary);
        std::string sor;
        for (int j = 0; j < 30000000; ++j) {
            sor += j != 0 ? ";" : "";
            sor += std::to_string(60 + j % 60);
        }
        hosszu << sor << "\n";
        std::ofstream magas(d + "/magas.csv", std::ios::binary);
        magas << "Nev;1. kor;2. kor\r\n";
        for (int i = 0; i < 1500000; ++i) {
            magas << "Diak " << i << ';' << 60 + i % 60 << ';' << 95 << "\r\n";
        }
    }
#if defined(KORIDO_ZLIB)
    {
        string lap = R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>)";
        string szovegek = "<si><t>Nev</t></si><si><t>kor</t></si>";
        for (int i = 2; i <= 1000001; ++i) {
            const string n = std::to_string(i);
            szovegek += "<si><t>Diak " + n + "</t></si>";
            lap += R"(<row r=")" + n + R"("><c r="A)" + n + R"(" t="s"><v>)" + std::to_string(i) +
                   R"(</v></c><c r="B)" + n + R"("><v>)" + std::to_string(60 + i % 60) + "</v></c></row>";
        }
        Fuzet(d + "/millio.xlsx", lap, szovegek);
        Fuzet(
            d + "/nev.xlsx",
            R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Nev</t></is></c><c r="B1" t="inlineStr"><is><t>kor</t></is></c></row>)"
            R"(<row r="2"><c r="A2" t="inlineStr"><is><t>)" +
                string(size_t{15} << 20, 'a') + R"(</t></is></c><c r="B2"><v>85</v></c></row>)",
            "");
        bemenetek.insert(bemenetek.end(), {"millio.xlsx", "nev.xlsx"});
    }
#endif
    for (const unsigned long long k : {12ULL, 14ULL, 16ULL, 18ULL, 20ULL, 40ULL, 80ULL, 160ULL}) {
        const Csoport c(k << 20);
        if (!c.Miert().empty()) {
            GTEST_SKIP() << c.Miert();
        }
        for (const string& be : bemenetek) {
            // A workbook through a pipe is copied as a CSV is: from a disk
            // here, and up to where it would mend (a million names take
            // some 50 MiB, and seconds to read).
            const bool fuzet = be.find(".xlsx") != string::npos;
            if (fuzet && k > 40) {
                continue;
            }
            for (const bool cso : {false, true}) {
                if (cso && fuzet) {
                    continue;
                }
                std::remove((d + "/ki.txt").c_str());
                std::remove((d + "/nevek.txt").c_str());
                const string p = string(cso ? "cat " + be + " | " : "") +
                                 "'" KORIDO_JAVITO_EXE "' -o ki.txt --nevek nevek.txt " +
                                 (cso ? "/dev/stdin" : be);
                const Csoport::Futas f = c.Futtat("sh -c \"" + p + "\"", "");
                const string hol = std::to_string(k) + " MiB, " + p;
                EXPECT_TRUE(f.kod == 0 || f.kod == 1) << hol << ": exit " << f.kod << f.hiba;
                if (f.kod == 0) {
                    EXPECT_NE(f.ki.find("Mentve: ki.txt"), string::npos) << hol << f.ki;
                } else {
                    EXPECT_NE(f.ki.find("nem fer a memoriaba: "), string::npos) << hol << f.ki << f.hiba;
                    EXPECT_NE(f.ki.find(" MiB szabad"), string::npos) << hol << ": no figures: " << f.ki;
                    EXPECT_FALSE(std::filesystem::exists(d + "/ki.txt")) << hol;
                }
            }
        }
    }
    for (const string& be : bemenetek) {
        std::remove((d + "/" + be).c_str());
    }
    std::remove((d + "/ki.txt").c_str());
    std::remove((d + "/nevek.txt").c_str());
}

// The ranking under limits around what its table needs, in every form: it
// ranks, or says the file does not fit and goes on, and is never killed
// once the table was read.
TEST(Csoport, TheRankingIsNeverKilled)
{
    if (kNincs != nullptr) {
        GTEST_SKIP() << kNincs;
    }
    const string& d = segito::Mappa();
    {
        std::ofstream magas(d + "/magas.txt", std::ios::binary);
        magas << "3000000 2\n";
        for (int i = 0; i < 3000000; ++i) {
            magas << 60 + i % 60 << ' ' << 95 << '\n';
        }
    }
    const char* const formak[] = {"", "--tsv --html oldal.html", "--osszesen --tsv --html oldal.html"};
    for (const unsigned long long k : {120ULL, 180ULL, 200ULL, 260ULL}) {
        const Csoport c(k << 20);
        if (!c.Miert().empty()) {
            GTEST_SKIP() << c.Miert();
        }
        for (const char* forma : formak) {
            std::remove((d + "/oldal.html").c_str());
            const Csoport::Futas f =
                c.Futtat("'" KORIDO_RANGSOR_EXE "' " + string(forma) + " magas.txt magas.txt >/dev/null", "");
            const string hol = std::to_string(k) + " MiB, " + forma;
            EXPECT_TRUE(f.kod == 0 || f.kod == 1) << hol << ": exit " << f.kod << f.hiba;
            if (f.kod == 1) {
                EXPECT_NE(f.hiba.find("nem fer a memoriaba"), string::npos) << hol << f.hiba;
            }
        }
    }
    std::remove((d + "/magas.txt").c_str());
    std::remove((d + "/oldal.html").c_str());
}

// A well-formed table korido cannot hold gets the checker's memory warning
// at every limit where korido refuses it, in a cgroup and under an
// address-space limit, and the warning ends within a few MiB of where
// korido begins to answer: "jo" alone means korido will answer.
TEST(Csoport, TheCheckersWarningIsKoridosAnswer)
{
    if (kNincs != nullptr) {
        GTEST_SKIP() << kNincs;
    }
    if (!Csoport(kKorlat).Miert().empty()) {
        GTEST_SKIP() << Csoport(kKorlat).Miert();
    }
    const string& d = segito::Mappa();
    const struct {
        const char* nev;
        int n;
        int m;
        unsigned long long tol; // MiB: below where either turns
    } alakok[] = {
        {"tall", 1000000, 2, 54},      // 56 bytes a row
        {"one line", 1, 12000000, 46}, // 48 MB in one row
        {"wide", 10000, 500, 20},      // rows of 2 KB
    };
    // MiB the warning may come early: what the kernel charges beside the
    // table differs between machines by a MiB or two
    constexpr unsigned long long kSav = 6;
    for (const auto& a : alakok) {
        {
            std::ofstream f(d + "/alak.txt", std::ios::binary);
            f << a.n << ' ' << a.m << '\n';
            string sor;
            for (int j = 0; j < a.m; ++j) {
                sor += j == 0 ? "85" : " 95";
            }
            sor += '\n';
            for (int i = 0; i < a.n; ++i) {
                f << sor;
            }
        }
        for (const bool cim : {false, true}) {
            unsigned long long valaszol = 0; // the first limit korido answers at
            unsigned long long csendes = 0;  // the first the checker does not warn at
            for (unsigned long long k = a.tol; k < a.tol + 24 && (valaszol == 0 || csendes == 0); ++k) {
                const Csoport c(cim ? 4096ULL << 20 : k << 20);
                if (!c.Miert().empty()) {
                    GTEST_SKIP() << c.Miert();
                }
                const string elotte = cim ? "ulimit -v " + std::to_string(k << 10) + " && " : "";
                const Csoport::Futas f =
                    c.Futtat("sh -c \"" + elotte + "exec '" KORIDO_EXE "'\"", "alak.txt\n");
                const Csoport::Futas e =
                    c.Futtat("sh -c \"" + elotte + "exec '" KORIDO_ELLENOR_EXE "' alak.txt\"", "");
                const string hol =
                    string(a.nev) + (cim ? ", ulimit -v " : ", cgroup ") + std::to_string(k) + " MiB";
                ASSERT_EQ(f.kod, 0) << hol << " (137: killed)";
                const bool valasz = f.hiba.empty();
                const bool figyel =
                    e.ki.find("figyelmeztetes: a tablazat nem fer a memoriaba") != string::npos;
                EXPECT_FALSE(!valasz && !figyel) << hol << ": korido refuses what the checker calls jo";
                if (valasz && valaszol == 0) {
                    valaszol = k;
                }
                if (!figyel && csendes == 0) {
                    csendes = k;
                }
            }
            const string hol = string(a.nev) + (cim ? ", ulimit -v" : ", cgroup");
            EXPECT_GT(valaszol, a.tol) << hol << ": korido answered at the first limit tried";
            EXPECT_NE(csendes, 0U) << hol << ": the checker still warns " << 24 << " MiB above";
            EXPECT_LE(csendes, valaszol + kSav) << hol;
        }
    }
    std::remove((d + "/alak.txt").c_str());
}

// The limit lowered while korido reads a table from a FIFO (a container
// resized), or set on a group that had none when korido started: korido
// sees it within its next questions and refuses the table, where asking
// only once half of the first headroom was spent, with the limit read
// once, let the table grow past the new limit and the kernel kill it.
TEST(Csoport, ALimitLoweredDuringTheReadIsSeen)
{
    if (kNincs != nullptr) {
        GTEST_SKIP() << kNincs;
    }
    for (const bool volt : {true, false}) {
        const Csoport c(600ULL << 20);
        if (!c.Miert().empty()) {
            GTEST_SKIP() << c.Miert();
        }
        if (!volt) {
            c.Korlatlan();
        }
        const string& d = segito::Mappa();
        const string fifo = d + "/lejjebb.fifo";
        std::remove(fifo.c_str());
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        constexpr int kSorok = 6000000; // 336 MB as a table
        Csoport::Futas f;
        std::thread korido([&c, &f] { f = c.Futtat("'" KORIDO_EXE "'", "lejjebb.fifo\n"); });
        const int ki = open(fifo.c_str(), O_WRONLY);
        ASSERT_GE(ki, 0);
        string blokk;
        for (int i = 0; i < 100000; ++i) {
            blokk += "85\n";
        }
        const auto Ir = [ki](const string& s) {
            for (size_t i = 0; i < s.size();) {
                const ssize_t db = write(ki, s.data() + i, s.size() - i);
                if (db <= 0) {
                    return false;
                }
                i += static_cast<size_t>(db);
            }
            return true;
        };
        // korido stops reading once it refuses: the write that follows fails.
        const auto sigpipe = std::signal(SIGPIPE, SIG_IGN);
        bool irta = Ir(std::to_string(kSorok) + " 1\n");
        for (int i = 0; irta && i < kSorok / 100000; ++i) {
            if (i == kSorok / 100000 / 2) {
                c.Korlat(250ULL << 20); // 168 MB of table read, the rest would not fit
            }
            irta = Ir(blokk);
        }
        close(ki);
        std::signal(SIGPIPE, sigpipe);
        korido.join();
        std::remove(fifo.c_str());
        const string hol = volt ? "the limit lowered" : "a limit set where there was none";
        EXPECT_EQ(f.kod, 0) << hol << " (137: killed)";
        EXPECT_EQ(f.ki, "lejjebb.fifo:") << hol;
        EXPECT_EQ(f.hiba, "Hibas fajl!\n") << hol;
    }
}

// A heat of n racers with lap times spread by seed, and a names file of
// their names ("Diak i"), written as a block at a time.
void Futamot(const string& nev, int n, int seed)
{
    std::ofstream f(segito::Mappa() + "/" + nev, std::ios::binary);
    f << n << " 4\n";
    string blokk;
    unsigned x = static_cast<unsigned>(seed) * 2654435761U + 1U;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < 4; ++j) {
            x = x * 1103515245U + 12345U;
            blokk += std::to_string(60 + (x >> 16) % 60);
            blokk += j == 3 ? '\n' : ' ';
        }
        if (blokk.size() > (1U << 16)) {
            f << blokk;
            blokk.clear();
        }
    }
    f << blokk;
}

void Nevek(const string& nev, int n)
{
    std::ofstream f(segito::Mappa() + "/" + nev, std::ios::binary);
    string blokk;
    for (int i = 0; i < n; ++i) {
        blokk += "Diak Hosszabb Nevvel " + std::to_string(i) + "\n";
    }
    f << blokk;
}

// The season by name over 3 heats of 200,000 racers and 12 of 20,000,
// under limits from far too small to ample: it ranks, or says what does
// not fit with its figures, never killed; once a limit ranked the season,
// every larger one does; -o's table is whole or not there.
TEST(Csoport, TheSeasonByNameIsNeverKilled)
{
    if (kNincs != nullptr) {
        GTEST_SKIP() << kNincs;
    }
    if (!Csoport(kKorlat).Miert().empty()) {
        GTEST_SKIP() << Csoport(kKorlat).Miert();
    }
    const string& d = segito::Mappa();
    const struct {
        int futamok;
        int n;
    } idenyek[] = {{3, 200000}, {12, 20000}};
    for (const auto& i : idenyek) {
        string fajlok;
        for (int k = 0; k < i.futamok; ++k) {
            Futamot("ideny" + std::to_string(k) + ".txt", i.n, k);
            fajlok += " ideny" + std::to_string(k) + ".txt";
        }
        Nevek("ideny.lst", i.n);
        for (const char* forma : {"--osszesen", "--osszesen --csv -o ideny.csv", "--csak-osszesen --tsv"}) {
            bool rangsorolta = false;
            for (const unsigned long long k : {12ULL, 20ULL, 28ULL, 40ULL, 64ULL, 128ULL}) {
                const Csoport c(k << 20);
                if (!c.Miert().empty()) {
                    GTEST_SKIP() << c.Miert();
                }
                std::remove((d + "/ideny.csv").c_str());
                const Csoport::Futas f = c.Futtat("'" KORIDO_RANGSOR_EXE "' --nevek ideny.lst " +
                                                      string(forma) + fajlok + " >/dev/null",
                                                  "");
                const string hol =
                    std::to_string(i.futamok) + " heats, " + forma + ", " + std::to_string(k) + " MiB";
                ASSERT_TRUE(f.kod == 0 || f.kod == 1)
                    << hol << ": exit " << f.kod << " (137: killed) " << f.hiba;
                if (f.kod == 1) {
                    EXPECT_NE(f.hiba.find("nem fer a memoriaba"), string::npos) << hol << f.hiba;
                    EXPECT_NE(f.hiba.find("MiB"), string::npos) << hol << ": no figures: " << f.hiba;
                    EXPECT_FALSE(std::filesystem::exists(d + "/ideny.csv")) << hol;
                    EXPECT_FALSE(rangsorolta) << hol << " refused what a smaller limit ranked";
                } else {
                    EXPECT_TRUE(f.hiba.empty()) << hol << f.hiba;
                }
                rangsorolta = rangsorolta || f.kod == 0;
            }
            EXPECT_TRUE(rangsorolta) << i.futamok << " heats, " << forma << ": no limit ranked it";
        }
        for (int k = 0; k < i.futamok; ++k) {
            std::remove((d + "/ideny" + std::to_string(k) + ".txt").c_str());
        }
    }
    std::remove((d + "/ideny.lst").c_str());
    std::remove((d + "/ideny.csv").c_str());
}

// A FIFO, and a pipe, whose counts do not fit: the ranking reads it once,
// says so with its figures and goes on to the next heat, never waiting
// on a second open (a FIFO opened again waits for a writer forever).
TEST(Csoport, AFifoThatDoesNotFitIsReadOnce)
{
    if (kNincs != nullptr) {
        GTEST_SKIP() << kNincs;
    }
    const Csoport c(24ULL << 20);
    if (!c.Miert().empty()) {
        GTEST_SKIP() << c.Miert();
    }
    const string& d = segito::Mappa();
    std::ofstream(d + "/kicsi.txt") << "1 2\n85 95\n";
    constexpr int kSorok = 10000000; // 40 MB of counts: racers without laps
    {
        std::ofstream f(d + "/ures-sorok.txt", std::ios::binary);
        f << kSorok << " 0\n" << string(kSorok, '\n');
    }
    const string fifo = d + "/rangsor.fifo";
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The writer: the FIFO's reader stops once it refuses, and the writer
    // then ends; timeout ends a ranking that would wait forever.
    std::thread iro([&d, &fifo] {
        const string sh = "cat '" + d + "/ures-sorok.txt' >'" + fifo + "' 2>/dev/null";
        static_cast<void>(std::system(sh.c_str()));
    });
    const Csoport::Futas f = c.Futtat("timeout 60 '" KORIDO_RANGSOR_EXE "' rangsor.fifo kicsi.txt", "");
    iro.join();
    const Csoport::Futas cso = c.Futtat(
        "sh -c \"cat ures-sorok.txt | timeout 60 '" KORIDO_RANGSOR_EXE "' /dev/stdin kicsi.txt\"", "");
    std::remove(fifo.c_str());
    std::remove((d + "/ures-sorok.txt").c_str());
    for (const auto& [hol, r, nev] : {std::make_tuple("a FIFO", f, string("rangsor.fifo")),
                                      std::make_tuple("a pipe", cso, string("/dev/stdin"))}) {
        EXPECT_EQ(r.kod, 1) << hol << " (124: hung, 137: killed) " << r.hiba;
        EXPECT_NE(r.hiba.find(nev + ": nem fer a memoriaba: a rangsorhoz kb. 306 MiB kell, "), string::npos)
            << hol << ": " << r.hiba;
        EXPECT_EQ(r.hiba.find("Hibas fajl"), string::npos) << hol << ": " << r.hiba;
        EXPECT_NE(r.ki.find("kicsi.txt: 1 versenyzo"), string::npos) << hol << ": " << r.ki;
    }
}

// The limit lowered while the ranking reads a FIFO of many racers: seen at
// the module's cadence and refused, never killed.
TEST(Csoport, ALimitLoweredDuringTheRankingIsSeen)
{
    if (kNincs != nullptr) {
        GTEST_SKIP() << kNincs;
    }
    const Csoport c(600ULL << 20);
    if (!c.Miert().empty()) {
        GTEST_SKIP() << c.Miert();
    }
    const string& d = segito::Mappa();
    const string fifo = d + "/lejjebb.fifo";
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    constexpr int kSorok = 60000000; // 240 MB of counts
    Csoport::Futas f;
    std::thread r([&c, &f] { f = c.Futtat("timeout 120 '" KORIDO_RANGSOR_EXE "' --tsv lejjebb.fifo", ""); });
    const int ki = open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(ki, 0);
    const string blokk(1000000, '\n');
    const auto Ir = [ki](const string& s) {
        for (size_t i = 0; i < s.size();) {
            const ssize_t db = write(ki, s.data() + i, s.size() - i);
            if (db <= 0) {
                return false;
            }
            i += static_cast<size_t>(db);
        }
        return true;
    };
    const auto sigpipe = std::signal(SIGPIPE, SIG_IGN);
    bool irta = Ir(std::to_string(kSorok) + " 0\n");
    for (int i = 0; irta && i < kSorok / 1000000; ++i) {
        if (i == 20) {
            c.Korlat(120ULL << 20); // 80 MB of counts read; the rest would not fit
        }
        irta = Ir(blokk);
    }
    close(ki);
    std::signal(SIGPIPE, sigpipe);
    r.join();
    std::remove(fifo.c_str());
    EXPECT_EQ(f.kod, 1) << "(137: killed, 124: hung) " << f.hiba;
    EXPECT_FALSE(irta) << "the ranking read on past the new limit";
    // The counts and their order, 32 bytes a racer.
    EXPECT_NE(f.hiba.find("lejjebb.fifo: nem fer a memoriaba: a rangsorhoz kb. 1832 MiB kell"), string::npos)
        << f.hiba;
}

// A shell command line outside any cgroup of the tests': its output,
// errors and exit status (-1 where a signal ended it).
Csoport::Futas Sh(const string& parancs)
{
    const string& d = segito::Mappa();
    const string sh = "cd '" + d + "' && sh -c \"" + parancs + "\" </dev/null >sh-ki 2>sh-hiba";
    const int s = std::system(sh.c_str());
    return {segito::Olvas(d + "/sh-ki"), segito::Olvas(d + "/sh-hiba"), WIFEXITED(s) ? WEXITSTATUS(s) : -1};
}

// Under address-space limits from too small to ample, the season by name
// saved with -o (where a bad_alloc once unwound past the file's stream and
// crashed the run): it saves a whole table or says what did not fit, and
// no partial table is left; never a signal.
TEST(Csoport, TheSeasonUnderAnAddressSpaceLimit)
{
    if (kNincs != nullptr) {
        GTEST_SKIP() << kNincs;
    }
    const string& d = segito::Mappa();
    for (int k = 0; k < 3; ++k) {
        Futamot("cim" + std::to_string(k) + ".txt", 200000, k);
    }
    Nevek("cim.lst", 200000);
    bool mentette = false;
    for (const char* forma : {"--tsv", "--csv"}) {
        for (const int mib : {16, 24, 32, 40, 48, 64, 96, 128, 256}) {
            std::remove((d + "/cim.tab").c_str());
            const Csoport::Futas f = Sh("ulimit -v " + std::to_string(mib << 10) +
                                        " && exec '" KORIDO_RANGSOR_EXE "' --osszesen " + forma +
                                        " --nevek cim.lst -o cim.tab cim0.txt cim1.txt cim2.txt");
            const string hol = string(forma) + ", ulimit -v " + std::to_string(mib) + " MiB";
            ASSERT_TRUE(f.kod == 0 || f.kod == 1) << hol << ": exit " << f.kod << f.hiba;
            if (f.kod == 0) {
                EXPECT_EQ(f.ki, "Mentve: cim.tab\n") << hol;
                mentette = true;
            } else {
                EXPECT_NE(f.hiba.find("nem fer a memoriaba"), string::npos) << hol << f.hiba;
                EXPECT_FALSE(std::filesystem::exists(d + "/cim.tab")) << hol;
            }
        }
    }
    EXPECT_TRUE(mentette) << "no limit up to 256 MiB saved the season";
    for (int k = 0; k < 3; ++k) {
        std::remove((d + "/cim" + std::to_string(k) + ".txt").c_str());
    }
    std::remove((d + "/cim.lst").c_str());
    std::remove((d + "/cim.tab").c_str());
}

// A file-size limit (ulimit -f) and a full disk (a small tmpfs): -o and
// --html say why in Hungarian and in the same words, exit 1, never killed
// by SIGXFSZ, and an earlier table or page of their own stays as it was.
TEST(Csoport, AFullDiskAndAFileSizeLimitAreTold)
{
    if (kNincs != nullptr) {
        GTEST_SKIP() << kNincs;
    }
    const string& d = segito::Mappa();
    Futamot("nagy.txt", 200000, 1);
    std::ofstream(d + "/kicsi.txt") << "1 2\n85 95\n";
    const string lemez = d + "/lemez";
    mkdir(lemez.c_str(), 0755);
    const bool tmpfs =
        std::system(("mount -t tmpfs -o size=128k korido-teszt '" + lemez + "' 2>/dev/null").c_str()) == 0;
    const struct {
        const char* nev;
        string mappa;
        string elotte;
        const char* ok;
    } esetek[] = {
        {"ulimit -f", ".", "ulimit -f 128 && ", "a fajl elerte a megengedett legnagyobb meretet"},
        {"a full disk", "lemez", "", "megtelt a lemez"},
    };
    for (const auto& e : esetek) {
        if (e.mappa == "lemez" && !tmpfs) {
            continue; // no tmpfs can be mounted here
        }
        // The earlier table and page, from a small heat.
        const string tab = e.mappa + "/r.tsv";
        const string lap = e.mappa + "/r.html";
        std::remove((d + "/" + tab).c_str());
        std::remove((d + "/" + lap).c_str());
        ASSERT_EQ(Sh("'" KORIDO_RANGSOR_EXE "' --tsv -o " + tab + " --html " + lap + " kicsi.txt").kod, 0);
        const string regiTab = segito::Olvas(d + "/" + tab);
        const string regiLap = segito::Olvas(d + "/" + lap);
        for (const string& forma : {"--tsv -o " + tab, "--html " + lap}) {
            const Csoport::Futas f =
                Sh(e.elotte + "exec '" KORIDO_RANGSOR_EXE "' " + forma + " nagy.txt >/dev/null");
            const string hol = string(e.nev) + ", " + forma;
            EXPECT_EQ(f.kod, 1) << hol << " (-1: a signal) " << f.hiba;
            EXPECT_NE(f.hiba.find(string("nem irhato: ") + e.ok), string::npos) << hol << ": " << f.hiba;
            EXPECT_EQ(segito::Olvas(d + "/" + tab), regiTab) << hol;
            EXPECT_EQ(segito::Olvas(d + "/" + lap), regiLap) << hol;
        }
    }
    if (tmpfs) {
        static_cast<void>(std::system(("umount '" + lemez + "'").c_str()));
    }
    rmdir(lemez.c_str());
    std::remove((d + "/nagy.txt").c_str());
    std::remove((d + "/r.tsv").c_str());
    std::remove((d + "/r.html").c_str());
}

} // namespace
