// korido and korido-bevitel in a memory cgroup of their own, as in a
// container or a CI job with a memory limit: a table beyond the limit is
// refused and a count beyond it asked again, where the kernel would
// otherwise kill the process. Making a cgroup needs root and a memory
// controller; elsewhere the tests say why they skipped.
#include "segito.h"
#if defined(KORIDO_ZLIB)
#include "zip.h"
#include "zipiro.h"
#include "zipkeszit.h"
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
// crashed the run) and written to standard output: it saves a whole table
// or says what did not fit with its figures, what it needs and what is
// free (the memory question once saw only the machine's memory, and an
// allocation it allowed failed unexplained), and no partial table is left;
// once a limit ranked the season, every larger one does (the names file's
// room, reserved as address space, once made 96 MiB refuse what 64 MiB
// ranked); never a signal.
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
    for (const char* forma : {"--tsv -o cim.tab", "--csv -o cim.tab", "", "--html cim.html"}) {
        bool mentette = false;
        for (const int mib : {16, 24, 32, 40, 48, 64, 96, 128, 256}) {
            std::remove((d + "/cim.tab").c_str());
            std::remove((d + "/cim.html").c_str());
            const Csoport::Futas f = Sh("ulimit -v " + std::to_string(mib << 10) +
                                        " && exec '" KORIDO_RANGSOR_EXE "' --osszesen " + forma +
                                        " --nevek cim.lst cim0.txt cim1.txt cim2.txt >/dev/null");
            const string hol = string(forma) + ", ulimit -v " + std::to_string(mib) + " MiB";
            ASSERT_TRUE(f.kod == 0 || f.kod == 1) << hol << ": exit " << f.kod << f.hiba;
            if (f.kod == 0) {
                EXPECT_EQ(std::filesystem::exists(d + "/cim.tab"), string(forma).find("-o") != string::npos)
                    << hol;
                mentette = true;
                continue;
            }
            EXPECT_FALSE(mentette) << hol << " refused what a smaller limit ranked: " << f.hiba;
            EXPECT_FALSE(std::filesystem::exists(d + "/cim.tab")) << hol;
            EXPECT_NE(f.hiba.find("nem fer a memoriaba"), string::npos) << hol << f.hiba;
            std::istringstream sorok(f.hiba);
            for (string sor; std::getline(sorok, sor);) {
                if (sor.find("nem fer a memoriaba") != string::npos) {
                    EXPECT_NE(sor.find(" MiB szabad"), string::npos) << hol << ": no figures: " << sor;
                    EXPECT_TRUE(sor.find(" MiB kell") != string::npos ||
                                sor.find(" nev utan") != string::npos)
                        << hol << ": not what it needs: " << sor;
                }
            }
        }
        EXPECT_TRUE(mentette) << forma << ": no limit up to 256 MiB ranked the season";
    }
    std::remove((d + "/cim.html").c_str());
    for (int k = 0; k < 3; ++k) {
        std::remove((d + "/cim" + std::to_string(k) + ".txt").c_str());
    }
    std::remove((d + "/cim.lst").c_str());
    std::remove((d + "/cim.tab").c_str());
}

#if defined(KORIDO_ZLIB)
// A workbook as Calc writes a class's heats: each sheet a header of names
// and laps, then a row a student, the names among the shared strings,
// each sheet's rows in an order of its own.
void Munkafuzet(const string& nev, int futamok, int n)
{
    string szovegek = "<sst><si><t>Nev</t></si>";
    for (int j = 1; j <= 4; ++j) {
        szovegek += "<si><t>" + std::to_string(j) + ". kor</t></si>";
    }
    for (int i = 0; i < n; ++i) {
        szovegek += "<si><t>Diak Hosszabb Nevvel " + std::to_string(i) + "</t></si>";
    }
    szovegek += "</sst>";
    string lapok;
    string kapcsolatok;
    std::vector<zipkeszit::Resz> reszek;
    unsigned x = 1;
    for (int k = 1; k <= futamok; ++k) {
        const string s = std::to_string(k);
        lapok += "<sheet name=\"" + s + ". futam\" sheetId=\"" + s + "\" r:id=\"rId" + s + "\"/>";
        kapcsolatok += "<Relationship Id=\"rId" + s + "\" Target=\"worksheets/sheet" + s + ".xml\"/>";
        string lap = "<worksheet><sheetData><row r=\"1\">";
        for (int j = 0; j < 5; ++j) {
            lap += "<c r=\"" + string(1, static_cast<char>('A' + j)) + R"(1" t="s"><v>)" + std::to_string(j) +
                   "</v></c>";
        }
        lap += "</row>";
        for (int i = 0; i < n; ++i) {
            const string r = std::to_string(i + 2);
            // 7919 is prime to the class's size: each student once.
            const auto diak = (static_cast<uint64_t>(i) * 7919U + static_cast<uint64_t>(k) * 12345U) %
                              static_cast<uint64_t>(n);
            lap += "<row r=\"" + r + "\"><c r=\"A" + r + R"(" t="s"><v>)" + std::to_string(5 + diak) +
                   "</v></c>";
            for (int j = 1; j <= 4; ++j) {
                x = x * 1103515245U + 12345U;
                lap += "<c r=\"" + string(1, static_cast<char>('A' + j)) + r + "\"><v>" +
                       std::to_string(60 + (x >> 16) % 60) + "</v></c>";
            }
            lap += "</row>";
        }
        reszek.push_back({"xl/worksheets/sheet" + s + ".xml", lap + "</sheetData></worksheet>"});
    }
    reszek.push_back(
        {"xl/workbook.xml", "<workbook xmlns:r=\"r\"><sheets>" + lapok + "</sheets></workbook>"});
    reszek.push_back({"xl/_rels/workbook.xml.rels", "<Relationships>" + kapcsolatok + "</Relationships>"});
    reszek.push_back({"xl/sharedStrings.xml", szovegek});
    std::ofstream(segito::Mappa() + "/" + nev, std::ios::binary) << zipkeszit::Zip(reszek);
}

// The ranking given a workbook itself, 3 sheets of 200,000 named students,
// in a cgroup and under an address-space limit from far too small to
// ample: it ranks, or says what did not fit with its figures, never
// killed (its shared strings, a class's names, were once taken unasked up
// to 16 MiB, and an 8 MiB group killed it); once a limit ranked the
// season, every larger one does; -o's table is whole or not there.
TEST(Csoport, TheWorkbookIsRankedBounded)
{
    if (kNincs != nullptr) {
        GTEST_SKIP() << kNincs;
    }
    if (!Csoport(kKorlat).Miert().empty()) {
        GTEST_SKIP() << Csoport(kKorlat).Miert();
    }
    const string& d = segito::Mappa();
    Munkafuzet("osztaly.xlsx", 3, 200000);
    const struct {
        const char* korlat;
        std::vector<int> mib;
    } korlatok[] = {{"cgroup", {8, 10, 16, 40, 80, 128}}, {"ulimit -v", {16, 32, 64, 128, 256}}};
    for (const auto& k : korlatok) {
        for (const char* forma : {"--osszesen", "--csak-osszesen --tsv -o osztaly.tab"}) {
            bool rangsorolta = false;
            for (const int mib : k.mib) {
                std::remove((d + "/osztaly.tab").c_str());
                const string parancs =
                    "'" KORIDO_RANGSOR_EXE "' " + string(forma) + " osztaly.xlsx >/dev/null";
                const string hol = string(k.korlat) + " " + std::to_string(mib) + " MiB, " + forma;
                Csoport::Futas f;
                if (k.korlat == string("cgroup")) {
                    const Csoport c(static_cast<unsigned long long>(mib) << 20);
                    ASSERT_TRUE(c.Miert().empty()) << c.Miert();
                    f = c.Futtat(parancs, "");
                } else {
                    f = Sh("ulimit -v " + std::to_string(mib << 10) + " && exec " + parancs);
                }
                ASSERT_TRUE(f.kod == 0 || f.kod == 1)
                    << hol << ": exit " << f.kod << " (137: killed) " << f.hiba;
                if (f.kod == 1) {
                    EXPECT_NE(f.hiba.find("nem fer a memoriaba"), string::npos) << hol << f.hiba;
                    EXPECT_NE(f.hiba.find(" MiB szabad"), string::npos) << hol << ": no figures: " << f.hiba;
                    EXPECT_EQ(f.hiba.find("Hibas fajl"), string::npos) << hol << f.hiba;
                    EXPECT_FALSE(std::filesystem::exists(d + "/osztaly.tab")) << hol;
                    EXPECT_FALSE(rangsorolta) << hol << " refused what a smaller limit ranked: " << f.hiba;
                } else {
                    EXPECT_EQ(std::filesystem::exists(d + "/osztaly.tab"),
                              string(forma).find(" -o ") != string::npos)
                        << hol;
                }
                rangsorolta = rangsorolta || f.kod == 0;
            }
            EXPECT_TRUE(rangsorolta) << k.korlat << ", " << forma << ": no limit ranked it";
        }
    }
    std::remove((d + "/osztaly.xlsx").c_str());
    std::remove((d + "/osztaly.tab").c_str());
}
#endif

// A season asked for that does not fit, under an address-space limit
// where the heats still rank: the page says so framed at its top, the
// workbook in a sheet before the heats', the TSV and the CSV in a row where
// the season's would stand, so that a printed wall of heats is never
// taken for the term; where the season fits, none of them says it. The
// season alone that did not fit leaves the page before as it was.
TEST(Csoport, ASeasonThatDidNotFitIsSaidOnThePage)
{
    if (kNincs != nullptr) {
        GTEST_SKIP() << kNincs;
    }
    const string& d = segito::Mappa();
    for (int k = 0; k < 3; ++k) {
        Futamot("hiany" + std::to_string(k) + ".txt", 100000, k);
    }
    Nevek("hiany.lst", 100000);
    const string fajlok = " --nevek hiany.lst hiany0.txt hiany1.txt hiany2.txt";
    const string hianyzik = "<p class=\"hiany\" role=\"alert\">Az &ouml;sszes&iacute;tett rangsor nem "
                            "k&eacute;sz&uuml;lt el: nem f&eacute;rt a mem&oacute;ri&aacute;ba.";
    const string nemFer = "osszesen: nem fer a memoriaba";
    // Whether each form was seen with the heats ranked and the season
    // not, and with the season.
    bool oldalNem = false;
    bool oldalIgen = false;
    bool csvNem = false;
    bool csakNem = false;
    for (int mib = 24; mib <= 160 && !(oldalNem && oldalIgen && csvNem && csakNem); mib += 4) {
        std::remove((d + "/hiany.html").c_str());
        std::remove((d + "/hiany.xlsx").c_str());
        const string korlat = "ulimit -v " + std::to_string(mib << 10) + " && exec '" KORIDO_RANGSOR_EXE "' ";
        const string hol = "ulimit -v " + std::to_string(mib) + " MiB";
        const Csoport::Futas f = Sh(korlat + "--osszesen --tsv --html hiany.html --xlsx hiany.xlsx" + fajlok);
        ASSERT_TRUE(f.kod == 0 || f.kod == 1) << hol << ": exit " << f.kod << f.hiba;
        const string oldal = segito::Olvas(d + "/hiany.html");
        const bool ideny = f.hiba.find(nemFer) == string::npos;
        if (!oldal.empty()) {
            (ideny ? oldalIgen : oldalNem) = true;
            EXPECT_EQ(oldal.find(hianyzik) == string::npos, ideny) << hol << f.hiba;
            const string sor = "osszesen\t\t\t\tnem keszult el: nem fert a memoriaba\n";
            EXPECT_EQ(f.ki.size() >= sor.size() &&
                          f.ki.compare(f.ki.size() - sor.size(), sor.size(), sor) == 0,
                      !ideny)
                << hol;
            EXPECT_EQ(f.ki.find("\nosszesen\t1\t") != string::npos, ideny) << hol;
#if defined(KORIDO_ZLIB)
            std::FILE* const x = std::fopen((d + "/hiany.xlsx").c_str(), "rb");
            ASSERT_NE(x, nullptr) << hol;
            std::fseek(x, 0, SEEK_END);
            zip::Konyvtar k;
            ASSERT_TRUE(k.Olvas(x, static_cast<uint64_t>(std::ftell(x)))) << hol << k.hiba();
            const zip::Bejegyzes* const b = k.Keres("xl/worksheets/sheet1.xml");
            ASSERT_NE(b, nullptr) << hol;
            zip::Tartalom t;
            ASSERT_TRUE(t.Nyit(x, *b)) << hol << t.hiba();
            string lap;
            char buf[4096];
            for (size_t n = t.Olvas(buf, sizeof buf); n != 0; n = t.Olvas(buf, sizeof buf)) {
                lap.append(buf, n);
            }
            std::fclose(x);
            EXPECT_EQ(lap.find("nem k\xC3\xA9sz\xC3\xBClt el: nem f\xC3\xA9rt a mem\xC3\xB3ri\xC3\xA1"
                               "ba") == string::npos,
                      ideny)
                << hol;
#endif
        }
        // The CSV, whose one table is the season's.
        const Csoport::Futas csv = Sh(korlat + "--osszesen --csv" + fajlok);
        if (csv.hiba.find(nemFer) != string::npos && csv.ki.size() > 3) {
            csvNem = true;
            EXPECT_EQ(csv.ki, "\xEF\xBB\xBFhelyezes;versenyzo;nev;osszesen;futamok\r\n;;;nem keszult el: nem "
                              "fert a memoriaba;\r\n")
                << hol;
        } else if (csv.kod == 0) {
            EXPECT_EQ(csv.ki.find("nem keszult el"), string::npos) << hol;
        }
        // The season alone, over a page of ours: kept where the season
        // did not fit.
        if (!oldal.empty()) {
            const Csoport::Futas csak = Sh(korlat + "--csak-osszesen --html hiany.html" + fajlok);
            if (csak.hiba.find(nemFer) != string::npos && csak.hiba.find("hiany0.txt") == string::npos) {
                csakNem = true;
                EXPECT_EQ(csak.kod, 1) << hol;
                EXPECT_NE(
                    csak.hiba.find(
                        "hiany.html: az osszesites nem fert a memoriaba, nem irtam felul: a korabbi maradt"),
                    string::npos)
                    << hol << csak.hiba;
                EXPECT_EQ(segito::Olvas(d + "/hiany.html"), oldal) << hol;
            }
        }
    }
    EXPECT_TRUE(oldalNem && csvNem && csakNem) << "no limit ranked the heats without the season";
    EXPECT_TRUE(oldalIgen) << "no limit up to 160 MiB ranked the season";
    for (const char* n :
         {"hiany0.txt", "hiany1.txt", "hiany2.txt", "hiany.lst", "hiany.html", "hiany.xlsx"}) {
        std::remove((d + "/" + n).c_str());
    }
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
