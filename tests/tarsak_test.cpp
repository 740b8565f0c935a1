// The companion programs end to end: korido-ellenor's reports and exit
// statuses, and korido-bevitel's saved tables, which korido and the checker
// read back, and the files it must never leave behind.
#include "segito.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

using std::string;

#ifdef KORIDO_EMULATOR
#define KORIDO_FUT(exe) KORIDO_EMULATOR " '" exe "'"
#else
#define KORIDO_FUT(exe) "'" exe "'"
#endif

struct Futas {
    string ki;
    string hiba;
    int kod;
};

// Runs the command line in the scratch folder with the given input.
Futas Futtat(const string& parancs, const string& bemenet)
{
    const string& d = segito::Mappa();
    std::ofstream(d + "/be", std::ios::binary) << bemenet;
    const int s = std::system(
        ("cd '" + d + "' && " + parancs + " <'" + d + "/be' >'" + d + "/ki' 2>'" + d + "/hiba'").c_str());
    return {segito::Olvas(d + "/ki"), segito::Olvas(d + "/hiba"), WIFEXITED(s) ? WEXITSTATUS(s) : -1};
}

const string kEllenor = KORIDO_FUT(KORIDO_ELLENOR_EXE);
const string kBevitel = KORIDO_FUT(KORIDO_BEVITEL_EXE);
const string kKorido = KORIDO_FUT(KORIDO_EXE);

class TarsakTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const string& d = segito::Mappa();
        std::ofstream(d + "/jo.txt") << "3 4\n95 88 91 87\n92 93 90 99\n85 80 91 89\n";
        std::ofstream(d + "/vesszo.txt") << "2 3\n85,88 91\n92 93 90\n";
        std::ofstream(d + "/ures.txt") << "";
        std::ofstream(d + "/kicsi.txt") << "1 3\n85 88 91\n92 93 90\n";
    }
};

TEST_F(TarsakTest, CheckerReportsEachFileAndExitsByTheWorst)
{
    const struct {
        const char* parancs;
        const char* be;
        const char* ki;
        int kod;
    } esetek[] = {
        {" jo.txt", "", "jo.txt: jo: 3 versenyzo, 4 korido\n", 0},
        {" jo.txt vesszo.txt nincs.txt", "",
         "jo.txt: jo: 3 versenyzo, 4 korido\n"
         "vesszo.txt:2:3: hiba: vesszo: a szamokat csak szokoz vagy tabulator valaszthatja el\n"
         "nincs.txt: nem nyithato meg: No such file or directory\n",
         1},
        {" ures.txt", "", "ures.txt: ures: a fajlnak egy bajtja sincs\n", 1},
        {" kicsi.txt", "",
         "kicsi.txt: jo: 1 versenyzo, 3 korido\n"
         "kicsi.txt:3:1: figyelmeztetes: a(z) 1 versenyzo sora utan is szoveg all, amit korido nem olvas el "
         "(kevesebb versenyzo all az elso sorban, mint ahany sor van?)\n",
         0},
        // The names as korido takes them, from the first line of input.
        {"", " jo.txt \t jo.txt\nvesszo.txt\n",
         "jo.txt: jo: 3 versenyzo, 4 korido\njo.txt: jo: 3 versenyzo, 4 korido\n", 0},
        {" -- -x", "", "-x: nem nyithato meg: No such file or directory\n", 1},
        {"", "", "", 2},
        {" --", "jo.txt\n", "", 2},
        {" -x", "", "", 2},
    };
    for (const auto& e : esetek) {
        const Futas f = Futtat(kEllenor + e.parancs, e.be);
        EXPECT_EQ(f.ki, e.ki) << e.parancs;
        EXPECT_EQ(f.kod, e.kod) << e.parancs;
    }
}

// The bundled examples, as a user would first try them.
TEST_F(TarsakTest, CheckerOnTheExamples)
{
    const string p = string("cd '") + KORIDO_PELDAK + "' && " + kEllenor;
    const Futas f = Futtat(p + " verseny.txt lassu.txt hibas.txt ures.txt", "");
    EXPECT_EQ(f.ki, "verseny.txt: jo: 3 versenyzo, 4 korido\n"
                    "lassu.txt: jo: 2 versenyzo, 3 korido\n"
                    "hibas.txt:2:6: hiba: keves szam a sorban: 2 all, 3 kell\n"
                    "ures.txt: ures: a fajlnak egy bajtja sincs\n");
    EXPECT_EQ(f.kod, 1);
}

bool Van(const string& nev)
{
    return std::filesystem::exists(segito::Mappa() + "/" + nev);
}

// Nothing but the file itself may be left in the folder.
bool CsakEz(const string& nev)
{
    const std::filesystem::directory_iterator mappa(segito::Mappa());
    return std::none_of(begin(mappa), end(mappa), [&nev](const std::filesystem::directory_entry& f) {
        return f.path().filename().string().find(nev + ".") == 0;
    });
}

TEST_F(TarsakTest, EntrySavesWhatKoridoReadsBack)
{
    const Futas f = Futtat(kBevitel + " bevitt.txt", "2 3\n85 90 91\n-70 2147483647 -2147483648\n");
    EXPECT_EQ(f.kod, 0) << f.hiba;
    EXPECT_EQ(segito::Olvas(segito::Mappa() + "/bevitt.txt"), "2 3\n85 90 91\n-70 2147483647 -2147483648\n");
    EXPECT_NE(f.ki.find("a(z) 1. versenyzo 2. korideje?\n"), string::npos);
    EXPECT_TRUE(CsakEz("bevitt.txt"));
    EXPECT_EQ(Futtat(kKorido, "bevitt.txt\n").ki, "bevitt.txt:Eredmeny:1\n");
    EXPECT_EQ(Futtat(kEllenor + " bevitt.txt", "").kod, 0);
    // No racers: the lap count is asked and gone with the rows.
    EXPECT_EQ(Futtat(kBevitel + " ures_tabla.txt", "0 5\n").kod, 0);
    EXPECT_EQ(segito::Olvas(segito::Mappa() + "/ures_tabla.txt"), "0 0\n");
}

// A file that exists is never overwritten, and the dialogue does not start;
// input that ends before the last answer saves nothing.
TEST_F(TarsakTest, EntryLosesNothing)
{
    const string regi = segito::Olvas(segito::Mappa() + "/jo.txt");
    const Futas letezik = Futtat(kBevitel + " jo.txt", "1 1\n5\n");
    EXPECT_EQ(letezik.kod, 1);
    EXPECT_EQ(letezik.ki, "");
    EXPECT_NE(letezik.hiba.find("mar letezik"), string::npos);
    EXPECT_EQ(segito::Olvas(segito::Mappa() + "/jo.txt"), regi);
    for (const char* be : {"", "2", "2 3\n85 90 91\n70", "2 3 x"}) {
        const Futas f = Futtat(kBevitel + " fel.txt", be);
        EXPECT_EQ(f.kod, 1) << be;
        EXPECT_NE(f.hiba.find("veget ert"), string::npos) << be;
        EXPECT_FALSE(Van("fel.txt")) << be;
        EXPECT_TRUE(CsakEz("fel.txt")) << be;
    }
    const Futas szabaly = Futtat(kBevitel, "");
    EXPECT_EQ(szabaly.kod, 2);
    // A folder that does not exist is told before anything is asked.
    const Futas mappa = Futtat(kBevitel + " nincs/uj.txt", "1 1\n5\n");
    EXPECT_EQ(mappa.kod, 1);
    EXPECT_EQ(mappa.ki, "");
    EXPECT_NE(mappa.hiba.find("nem irhato"), string::npos);
}

// A write that fails (here a file size limit, as a full disk would) leaves
// neither the file nor its temporary behind.
TEST_F(TarsakTest, EntryThatCannotWriteLeavesNothing)
{
    string sok = "300 300\n";
    for (int i = 0; i < 300 * 300; ++i) {
        sok += "95 ";
    }
    const Futas f = Futtat("trap '' XFSZ; ulimit -f 16; " + kBevitel + " nagy.txt >/dev/null", sok);
    EXPECT_EQ(f.kod, 1) << f.hiba;
    EXPECT_NE(f.hiba.find("nem irhato"), string::npos) << f.hiba;
    EXPECT_FALSE(Van("nagy.txt"));
    EXPECT_TRUE(CsakEz("nagy.txt"));
}

} // namespace
