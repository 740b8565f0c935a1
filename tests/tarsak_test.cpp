// The companion programs end to end: korido-ellenor's reports and exit
// statuses, and korido-bevitel's saved tables, which korido and the checker
// read back, and the files it must never leave behind.
#include "segito.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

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
const string kRangsor = KORIDO_FUT(KORIDO_RANGSOR_EXE);

class TarsakTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const string& d = segito::Mappa();
        std::ofstream(d + "/jo.txt") << "3 4\n95 88 91 87\n92 93 90 99\n85 80 91 89\n";
        std::ofstream(d + "/vesszo.txt") << "2 3\n85,88 91\n92 93 90\n";
        std::ofstream(d + "/ures.txt") << "";
        std::ofstream(d + "/kicsi.txt") << "1 3\n85 88 91\n92 93 90\n";
        std::ofstream(d + "/export.csv") << "2;3\n85;88;91\n92;93;90\n";
        std::ofstream(d + "/munka.xlsx", std::ios::binary) << std::string("PK\x03\x04\x14\0\x06\0", 8);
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
         "vesszo.txt:2:3: hiba: tizedesvesszo: a koridok egesz szamok (ha a vesszo elvalaszto, cserelje "
         "szokozre)\n"
         "nincs.txt: nem nyithato meg: nincs ilyen fajl vagy mappa\n",
         1},
        {" ures.txt", "", "ures.txt: ures: a fajlnak egy bajtja sincs\n", 1},
        // A spreadsheet's export, and a workbook, point to the mender.
        {" export.csv munka.xlsx", "",
         "export.csv:1:2: hiba: pontosvesszo (tablazatkezelo CSV-je?): mentse tabulatorral tagolt "
         "szovegkent, vagy "
         "cserelje a pontosvesszoket szokozre\n"
         "export.csv: tipp: tablazatkezelo exportjanak latszik; korido-javito export.csv jo tablazatot ir "
         "belole\n"
         "munka.xlsx:1:1: hiba: munkafuzet (.xlsx vagy .ods), nem szovegfajl: a tablazatkezeloben mentse "
         "CSV-kent\n"
         "munka.xlsx: tipp: korido-javito munka.xlsx a munkafuzet minden lapjabol jo tablazatot ir\n",
         1},
        {" kicsi.txt", "",
         "kicsi.txt: jo: 1 versenyzo, 3 korido\n"
         "kicsi.txt:3:1: figyelmeztetes: a(z) 1 versenyzo sora utan is szoveg all, amit korido nem olvas el "
         "(az elso sor kevesebb versenyzot mond, mint ahany sor van)\n",
         0},
        // The names as korido takes them, from the first line of input.
        {"", " jo.txt \t jo.txt\nvesszo.txt\n",
         "jo.txt: jo: 3 versenyzo, 4 korido\njo.txt: jo: 3 versenyzo, 4 korido\n", 0},
        {" -- -x", "", "-x: nem nyithato meg: nincs ilyen fajl vagy mappa\n", 1},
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

// The whole field ranked: ties, a limit of one's own, the table for a
// spreadsheet, the files it cannot rank and the calls it cannot serve.
TEST_F(TarsakTest, RankingOfTheWholeField)
{
    const string& d = segito::Mappa();
    std::ofstream(d + "/dontetlen.txt") << "4 3\n80 95 99\n85 99 70\n99 99 99\n1 2 3\n";
    std::ofstream(d + "/ketto.txt") << "2 3\n60 70 89\n85 86 87\n";
    std::ofstream(d + "/nulla.txt") << "0 4\n";
    const struct {
        const char* parancs;
        const char* be;
        const char* ki;
        const char* hiba;
        int kod;
    } esetek[] = {
        {" jo.txt", "",
         "jo.txt: 3 versenyzo, 4 korido, gyors kor: 90 alatt\n"
         "  1.  2. versenyzo 3 ###  <- korido: Eredmeny:2\n"
         "  2.  0. versenyzo 2 ##\n"
         "  3.  1. versenyzo 0\n",
         "", 0},
        {" dontetlen.txt", "",
         "dontetlen.txt: 4 versenyzo, 3 korido, gyors kor: 90 alatt\n"
         "  1.  3. versenyzo 3 ###  <- korido: Eredmeny:3\n"
         "  2.  1. versenyzo 2 ##\n"
         "  3.  0. versenyzo 1 #\n"
         "  4.  2. versenyzo 0\n",
         "", 0},
        // At another limit the mark stays with the racer korido names.
        {" --hatar 100 dontetlen.txt", "",
         "dontetlen.txt: 4 versenyzo, 3 korido, gyors kor: 100 alatt; <- jeloli, kit nevez meg korido (90 "
         "alatt)\n"
         "  1.  0. versenyzo 3 ###\n"
         "  1.  1. versenyzo 3 ###\n"
         "  1.  2. versenyzo 3 ###\n"
         "  1.  3. versenyzo 3 ###  <- korido, 90 alatt: Eredmeny:3\n",
         "", 0},
        {" --hatar 50 ketto.txt", "",
         "ketto.txt: 2 versenyzo, 3 korido, gyors kor: 50 alatt; <- jeloli, kit nevez meg korido (90 alatt)\n"
         "  nem volt gyors kor (korido, 90 alatt: Eredmeny:0)\n"
         "  1.  0. versenyzo 0  <- korido, 90 alatt: Eredmeny:0\n"
         "  1.  1. versenyzo 0\n",
         "", 0},
        {" nulla.txt", "",
         "nulla.txt: 0 versenyzo, 4 korido, gyors kor: 90 alatt\n  nem volt gyors kor (korido: nem volt)\n",
         "", 0},
        {" --tsv --hatar=86 jo.txt dontetlen.txt", "",
         "fajl\thelyezes\tversenyzo\tkorok_86_alatt\n"
         "jo.txt\t1\t2\t2\n"
         "jo.txt\t2\t0\t0\n"
         "jo.txt\t2\t1\t0\n"
         "dontetlen.txt\t1\t3\t3\n"
         "dontetlen.txt\t2\t1\t2\n"
         "dontetlen.txt\t3\t0\t1\n"
         "dontetlen.txt\t4\t2\t0\n",
         "", 0},
        {" --tsv vesszo.txt ures.txt nincs.txt", "", "fajl\thelyezes\tversenyzo\tkorok_90_alatt\n",
         "vesszo.txt: Hibas fajl! (hol es miert: korido-ellenor vesszo.txt)\n"
         "ures.txt: Ures fajl! (hol es miert: korido-ellenor ures.txt)\n"
         "nincs.txt: Hibas fajl! (hol es miert: korido-ellenor nincs.txt)\n",
         1},
        // The names as korido takes them, from the first line of input.
        {" --tsv", "jo.txt\njo.txt\n",
         "fajl\thelyezes\tversenyzo\tkorok_90_alatt\njo.txt\t1\t2\t3\njo.txt\t2\t0\t2\njo.txt\t3\t1\t0\n", "",
         0},
        {"", "", "", nullptr, 2},
        {" --hatar", "", "", nullptr, 2},
        {" --hatar 9x jo.txt", "", "", nullptr, 2},
        {" --hatar 2147483648 jo.txt", "", "", nullptr, 2},
        {" -x jo.txt", "", "", nullptr, 2},
    };
    for (const auto& e : esetek) {
        const Futas f = Futtat(kRangsor + e.parancs, e.be);
        EXPECT_EQ(f.ki, e.ki) << e.parancs;
        if (e.hiba != nullptr) {
            EXPECT_EQ(f.hiba, e.hiba) << e.parancs;
        }
        EXPECT_EQ(f.kod, e.kod) << e.parancs;
    }
}

// Generated tables of many ties: the racer marked is korido's answer, and
// counts so large that the bars are scaled keep to the width.
TEST_F(TarsakTest, RankingAgreesWithKorido)
{
    const string& d = segito::Mappa();
    for (int k = 0; k < 20; ++k) {
        const int n = 1 + k % 7;
        const int m = k < 18 ? 1 + k * 3 : 500;
        string s = std::to_string(n) + " " + std::to_string(m) + "\n";
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < m; ++j) {
                s += std::to_string(86 + (i * 7 + j * 3 + k) % (k % 3 + 5));
                s += j + 1 < m ? ' ' : '\n';
            }
        }
        const string nev = "gen" + std::to_string(k) + ".txt";
        std::ofstream(d + "/" + nev) << s;
        const Futas korido = Futtat(kKorido, nev + "\n");
        const Futas r = Futtat(kRangsor + " " + nev, "");
        ASSERT_EQ(r.kod, 0) << s;
        const size_t jel = r.ki.find("<- korido: ");
        if (korido.ki == nev + ":nem volt\n") {
            EXPECT_EQ(jel, string::npos) << s;
        } else {
            ASSERT_NE(jel, string::npos) << s;
            EXPECT_EQ(nev + ":" + r.ki.substr(jel + 11, r.ki.find('\n', jel) - jel - 11) + "\n", korido.ki)
                << s;
        }
        for (size_t p = r.ki.find('\n'); p != string::npos && p + 1 < r.ki.size();
             p = r.ki.find('\n', p + 1)) {
            const string sor = r.ki.substr(p + 1, r.ki.find('\n', p + 1) - p - 1);
            EXPECT_LE(std::count(sor.begin(), sor.end(), '#'), 50) << sor;
        }
    }
}

// Runs the command line on a pseudo-terminal, as someone at a terminal
// starts it, types gepel and then ends the input; everything the terminal
// showed.
string Terminalon(const string& parancs, const string& gepel = "")
{
    int mester = -1;
    const pid_t pid = forkpty(&mester, nullptr, nullptr, nullptr);
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", ("exec " + parancs).c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) {
        return "forkpty failed";
    }
    string lathato;
    char b[4096];
    bool zarva = gepel.size() != static_cast<size_t>(write(mester, gepel.data(), gepel.size()));
    for (int kor = 0; kor < 200; ++kor) {
        pollfd p{mester, POLLIN, 0};
        if (poll(&p, 1, 50) > 0) {
            const ssize_t r = read(mester, b, sizeof b);
            if (r <= 0) {
                break;
            }
            lathato.append(b, static_cast<size_t>(r));
        } else if (!zarva) {
            // Nothing more to show: end the input, as Ctrl-D at a line's start.
            const char eof = 4;
            zarva = write(mester, &eof, 1) == 1;
        }
    }
    close(mester);
    int allapot = 0;
    waitpid(pid, &allapot, 0);
    return lathato;
}

// At a terminal, a program that waits for the names says so on standard
// error; with its input from a pipe or a file it says nothing (the cases
// above and korido's own tests).
TEST_F(TarsakTest, AtATerminalTheWaitIsExplained)
{
#if defined(KORIDO_SZABVANY)
    GTEST_SKIP() << "the standard library alone cannot tell a terminal, so it gives no hint";
#endif
    const struct {
        string parancs;
        const char* tipp;
    } esetek[] = {
        {kKorido, "korido: a fajlok neveit varom a bemeneten (nem parameterkent)"},
        {kKorido + " a.txt --help", "korido: a fajlok neveit varom a bemeneten (nem parameterkent)"},
        {kEllenor, "korido-ellenor: a fajlok neveit varom egy sorban"},
        {kRangsor + " --tsv", "korido-rangsor: a fajlok neveit varom egy sorban"},
    };
    for (const auto& e : esetek) {
        const string l = Terminalon(e.parancs);
        EXPECT_NE(l.find(e.tipp), string::npos) << e.parancs << ": " << l;
        EXPECT_NE(l.find("nevek nelkul: Ctrl-D"), string::npos) << e.parancs << ": " << l;
    }
    // Names given as arguments need no hint.
    EXPECT_EQ(Terminalon(kEllenor + " jo.txt").find("varom"), string::npos);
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

// Nothing but the file itself may be left in the folder: no temporary of
// a save (named .korido-N where the system has no unnamed files).
bool CsakEz(const string& nev, const string& mappa = segito::Mappa())
{
    const std::filesystem::directory_iterator m(mappa);
    return std::none_of(begin(m), end(m), [&nev](const std::filesystem::directory_entry& f) {
        const string n = f.path().filename().string();
        return n.find(".korido-") == 0 || n.find(nev + ".") == 0;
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
    // No racers: the lap count answered stays in the counts line.
    const Futas ures = Futtat(kBevitel + " ures_tabla.txt", "0 5\n");
    EXPECT_EQ(ures.kod, 0);
    EXPECT_NE(ures.ki.find("Mentve: ures_tabla.txt (0 versenyzo, 5 korido)"), string::npos) << ures.ki;
    EXPECT_EQ(segito::Olvas(segito::Mappa() + "/ures_tabla.txt"), "0 5\n");
}

// Nothing typed is lost without a word: a refused answer says why, answers
// past the table's last cell are named, and a small table is shown as
// saved, so that a row shifted by an answer too many is seen.
TEST_F(TarsakTest, EntryTellsWhatItKept)
{
    const Futas tobb = Futtat(kBevitel + " tobb.txt", "2\n3\n85 88 91 99\n92 93 90\n");
    EXPECT_EQ(tobb.kod, 0) << tobb.hiba;
    EXPECT_EQ(tobb.hiba, "korido-bevitel: a tablazat megtelt, ez a valasz kimaradt: 90\n");
    EXPECT_NE(tobb.ki.find("Mentve: tobb.txt (2 versenyzo, 3 korido)\n  0. versenyzo: 85 88 91\n"
                           "  1. versenyzo: 99 92 93\n"),
              string::npos)
        << tobb.ki;
    // From a pipe nobody can answer again: a refused answer ends the
    // entry with its line, and nothing is written (the answers after it,
    // 91 88 91, would have filled the cells from lap 1 on).
    const Futas rossz = Futtat(kBevitel + " rossz.txt", "1\n3\n85 88,5 91\n88 91\n");
    EXPECT_EQ(rossz.kod, 1) << rossz.hiba;
    EXPECT_EQ(rossz.hiba,
              "Rossz valasz: 88,5 (egesz szam kell, -2147483648 es 2147483647 kozott)\n"
              "korido-bevitel: rossz.txt: a bemenet 3. soraban rossz valasz all (lasd fent), es a "
              "bemenet nem terminal, igy nem kerdezhetem ujra: nem irtam fajlt\n");
    EXPECT_FALSE(Van("rossz.txt"));
    const Futas darab = Futtat(kBevitel + " darab.txt", "2\nket\n85 88\n");
    EXPECT_EQ(darab.kod, 1) << darab.hiba;
    EXPECT_NE(darab.hiba.find("a bemenet 2. soraban rossz valasz"), string::npos) << darab.hiba;
    EXPECT_FALSE(Van("darab.txt"));
#if !defined(KORIDO_SZABVANY)
    // At a terminal a line with a word that is no number is refused whole,
    // and the question it began with is asked again: 85 is not kept, and
    // the line typed anew fills the row from lap 0.
    const string l =
        Terminalon(kBevitel + " '" + segito::Mappa() + "/rossz.txt'", "1\n3\n85 88,5 91\n85 88 91\n");
    EXPECT_NE(l.find("korido-bevitel: az egesz sor elmaradt, irja be ujra: 85 88,5 91"), string::npos) << l;
    EXPECT_NE(l.find("Mentve: "), string::npos) << l;
    EXPECT_EQ(segito::Olvas(segito::Mappa() + "/rossz.txt"), "1 3\n85 88 91\n");
    // A refused count at a terminal drops the rest of its line, as before.
    std::remove((segito::Mappa() + "/negativ.txt").c_str());
    const string n = Terminalon(kBevitel + " '" + segito::Mappa() + "/negativ.txt'", "-1 85\n1 1\n70\n");
    EXPECT_NE(n.find("a sor tobbi valasza is elmaradt, irja be ujra: 85"), string::npos) << n;
    EXPECT_EQ(segito::Olvas(segito::Mappa() + "/negativ.txt"), "1 1\n70\n") << n;
    // "6 kor" to the lap count: the count is asked again, not 6 taken and
    // "kor" refused as the first lap. A lap no race has is warned of once.
    std::remove((segito::Mappa() + "/kor.txt").c_str());
    const string k = Terminalon(kBevitel + " '" + segito::Mappa() + "/kor.txt'", "1\n6 kor\n2\n5 4000\n");
    EXPECT_NE(k.find("Hany mert korido?"), k.rfind("Hany mert korido?")) << k;
    EXPECT_EQ(segito::Olvas(segito::Mappa() + "/kor.txt"), "1 2\n5 4000\n") << k;
    const size_t figyelem = k.find("figyelem: 5 szokatlan koridonek tunik");
    EXPECT_NE(figyelem, string::npos) << k;
    EXPECT_EQ(k.find("szokatlan", figyelem + 20), string::npos) << k; // once, not for 4000 too
#endif
    // "<" asks the answer before again, across rows too; each row is shown
    // as it is complete.
    const Futas vissza = Futtat(kBevitel + " vissza.txt", "2 2\n85 86\n< 87\n< < 70 71 72 73\n");
    EXPECT_EQ(vissza.kod, 0) << vissza.hiba;
    EXPECT_EQ(segito::Olvas(segito::Mappa() + "/vissza.txt"), "2 2\n70 71\n72 73\n");
    EXPECT_NE(vissza.ki.find(
                  "a(z) 0. versenyzo 1. korideje?\n  0. versenyzo: 85 86\na(z) 1. versenyzo 0. korideje?\n"
                  "a(z) 0. versenyzo 1. korideje?\n  0. versenyzo: 85 87\n"),
              string::npos)
        << vissza.ki;
    // A table too large to read at a glance is only counted.
    string nagy = "1 21\n";
    for (int i = 0; i < 21; ++i) {
        nagy += "80\n";
    }
    const Futas hosszu = Futtat(kBevitel + " hosszu.txt", nagy);
    EXPECT_EQ(hosszu.kod, 0);
    EXPECT_EQ(hosszu.ki.find("versenyzo: "), string::npos);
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
    for (const char* be : {"", "2", "2 3\n85 90 91\n70", "2 3 85"}) {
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

// A name that cannot even be looked up is told by its reason, before
// anything is asked, not as a file that exists.
TEST_F(TarsakTest, EntryTellsWhyANameCannotBeUsed)
{
#if defined(KORIDO_SZABVANY)
    GTEST_SKIP() << "the standard library alone cannot look a name up without opening it";
#endif
    const string& d = segito::Mappa();
    std::filesystem::create_symlink("hurok-b", d + "/hurok-a");
    std::filesystem::create_symlink("hurok-a", d + "/hurok-b");
    const struct {
        string nev;
        const char* ok;
    } esetek[] = {
        {"jo.txt/uj.txt", "nem irhato: az utvonal egy resze nem mappa"},
        {string(300, 'a') + ".txt", "nem irhato: tul hosszu nev"},
        {"hurok-a/uj.txt", "nem irhato: a szimbolikus linkek korbe mutatnak"},
        {"nincs/uj.txt", "nem irhato: nincs ilyen fajl vagy mappa"},
    };
    for (const auto& e : esetek) {
        const Futas f = Futtat(kBevitel + " '" + e.nev + "'", "1 1\n5\n");
        EXPECT_EQ(f.kod, 1) << e.nev;
        EXPECT_EQ(f.ki, "") << e.nev;
        EXPECT_EQ(f.hiba, "korido-bevitel: " + e.nev + ": " + e.ok + "\n");
    }
    std::filesystem::remove(d + "/hurok-a");
    std::filesystem::remove(d + "/hurok-b");
}

// A name korido would read as two is warned of before the first question,
// and still saved.
TEST_F(TarsakTest, EntryWarnsOfABlankInTheName)
{
    const Futas f = Futtat(kBevitel + " 'uj verseny.txt'", "1 1\n5\n");
    EXPECT_EQ(f.kod, 0) << f.hiba;
    EXPECT_EQ(f.hiba.rfind("korido-bevitel: figyelem: a(z) \"uj verseny.txt\" nevben szokoz all", 0), 0U)
        << f.hiba;
    EXPECT_NE(f.hiba.find("uj_verseny.txt"), string::npos) << f.hiba;
    EXPECT_EQ(f.ki.find("Hany versenyzo van?"), 0U) << f.ki;
    EXPECT_EQ(segito::Olvas(segito::Mappa() + "/uj verseny.txt"), "1 1\n5\n");
}

// After the saved file gets its name, its folder is synced before
// "Mentve" is written, so that the name survives a power cut: seen in the
// system calls, where strace is there (not under an emulator).
TEST_F(TarsakTest, EntrySyncsTheFolderAfterTheName)
{
#ifdef KORIDO_EMULATOR
    GTEST_SKIP() << "strace sees the emulator's calls";
#endif
#ifdef KORIDO_SANITIZE
    GTEST_SKIP() << "LeakSanitizer does not run under strace";
#endif
#if defined(KORIDO_SZABVANY)
    GTEST_SKIP() << "the standard library alone has no folder to sync";
#endif
    if (std::system("strace -V >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no strace here";
    }
    const string& d = segito::Mappa();
    std::filesystem::create_directory(d + "/szinkron");
    const Futas f = Futtat("strace -o '" + d + "/nyom' -e trace=linkat,link,rename,openat,fsync,write " +
                               kBevitel + " szinkron/uj.txt",
                           "1 1\n5\n");
    ASSERT_EQ(f.kod, 0) << f.hiba;
    // The calls after the name is given, in order: the folder opened, that
    // descriptor synced, then "Mentve" written.
    std::istringstream nyom(segito::Olvas(d + "/nyom"));
    string sor;
    int lepes = 0;
    string fd;
    while (std::getline(nyom, sor)) {
        if (lepes == 0 && sor.find("\"szinkron/uj.txt\"") != string::npos &&
            sor.find("= 0") != string::npos) {
            lepes = 1;
        } else if (lepes == 1 && sor.rfind("openat(", 0) == 0 && sor.find("\"szinkron/\"") != string::npos &&
                   sor.find("O_DIRECTORY") != string::npos) {
            fd = sor.substr(sor.rfind("= ") + 2);
            lepes = 2;
        } else if (lepes == 2 && sor.rfind("fsync(" + fd + ")", 0) == 0 && sor.find("= 0") != string::npos) {
            lepes = 3;
        } else if (sor.find("Mentve") != string::npos) {
            break;
        }
    }
    EXPECT_EQ(lepes, 3) << segito::Olvas(d + "/nyom");
    std::filesystem::remove_all(d + "/szinkron");
}

// A name as long as the system allows saves: the file being written has
// no name of its own, or a short one.
TEST_F(TarsakTest, EntrySavesUnderTheLongestName)
{
    const string nev = string(250, 'h') + ".txt";
    const Futas f = Futtat(kBevitel + " " + nev, "1 2\n85 90\n");
    EXPECT_EQ(f.kod, 0) << f.hiba;
    EXPECT_EQ(segito::Olvas(segito::Mappa() + "/" + nev), "1 2\n85 90\n");
    EXPECT_TRUE(CsakEz(nev));
}

// Runs korido-bevitel on the answers in the file valasz, in folder d, and
// once the last question is out and kesleltetes has passed, sends jel (0:
// none); how long the run took from that question to its end, in seconds.
double Megszakit(const string& d, const string& valasz, const string& utolso, int jel, double kesleltetes)
{
    int cso[2];
    if (pipe(cso) != 0) {
        return -1;
    }
    const string parancs = "exec " + kBevitel + " uj.txt <'" + valasz + "' 2>/dev/null";
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(cso[1], 1);
        close(cso[0]);
        close(cso[1]);
        if (chdir(d.c_str()) == 0) {
            execl("/bin/sh", "sh", "-c", parancs.c_str(), static_cast<char*>(nullptr));
        }
        _exit(127);
    }
    close(cso[1]);
    string farok;
    char b[1 << 16];
    for (;;) {
        const ssize_t r = read(cso[0], b, sizeof b);
        if (r <= 0) {
            break;
        }
        farok.append(b, static_cast<size_t>(r));
        if (farok.find(utolso) != string::npos) {
            break;
        }
        farok.erase(0, farok.size() > utolso.size() ? farok.size() - utolso.size() : 0);
    }
    const auto kezd = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(kesleltetes));
    if (jel != 0) {
        kill(pid, jel);
    }
    while (read(cso[0], b, sizeof b) > 0) {
    }
    close(cso[0]);
    int allapot = 0;
    waitpid(pid, &allapot, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kezd).count();
}

// A signal at any moment of a save leaves the complete file or nothing:
// SIGINT, SIGTERM and SIGHUP wait until it is in place, and SIGKILL finds
// it either unnamed or complete. Each signal is sent once the last answer
// is due, at fractions of the time the rest of the run takes.
TEST_F(TarsakTest, EntrySavedWholeOrNotAtAll)
{
#if defined(KORIDO_SANITIZE) || defined(KORIDO_EMULATOR)
    const int n = 20;
#else
    const int n = 100;
#endif
    const int m = 1000;
    string tabla = std::to_string(n) + " " + std::to_string(m) + "\n";
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < m; ++j) {
            tabla += std::to_string(1000000000 + i * m + j);
            tabla += j + 1 < m ? ' ' : '\n';
        }
    }
    const string valasz = segito::Fajl(tabla);
    const string d = segito::Mappa() + "/jelek";
    const string utolso =
        "a(z) " + std::to_string(n - 1) + ". versenyzo " + std::to_string(m - 1) + ". korideje?\n";
    std::filesystem::create_directory(d);
    const double ido = Megszakit(d, valasz, utolso, 0, 0);
    ASSERT_EQ(segito::Olvas(d + "/uj.txt"), tabla);
    std::vector<int> jelek = {SIGINT, SIGTERM, SIGHUP};
#if !defined(KORIDO_SZABVANY)
    // From the standard library alone the file has a name while it is
    // written, which SIGKILL leaves behind.
    jelek.push_back(SIGKILL);
#endif
    for (const int jel : jelek) {
        for (const double resz :
             jel == SIGKILL ? std::vector<double>{0, 0.2, 0.4, 0.6, 0.8, 1} : std::vector<double>{0, 0.5}) {
            std::filesystem::remove(d + "/uj.txt");
            Megszakit(d, valasz, utolso, jel, ido * resz);
            const bool van = std::filesystem::exists(d + "/uj.txt");
            EXPECT_TRUE(!van || segito::Olvas(d + "/uj.txt") == tabla) << "signal " << jel << " at " << resz;
            EXPECT_TRUE(CsakEz("uj.txt", d)) << "signal " << jel << " at " << resz;
        }
    }
}

// A write that fails (here a file size limit, as a full disk would) leaves
// neither the file nor its temporary behind.
TEST_F(TarsakTest, EntryThatCannotWriteLeavesNothing)
{
    string sok = "300 300\n";
    for (int i = 0; i < 300 * 300; ++i) {
        sok += "95 ";
    }
    const Futas f = Futtat("ulimit -f 16; " + kBevitel + " tele.txt >/dev/null", sok);
    EXPECT_EQ(f.kod, 1) << f.hiba;
    EXPECT_NE(f.hiba.find("nem irhato"), string::npos) << f.hiba;
    EXPECT_FALSE(Van("tele.txt"));
    EXPECT_TRUE(CsakEz("tele.txt"));
}

} // namespace

namespace {

// The cells of a CSV as a spreadsheet reads them: separator ';', quoted
// cells with "" for a quote, CR LF line ends; the BOM first.
std::vector<std::vector<string>> CsvOlvas(const string& s, bool& bom)
{
    bom = s.compare(0, 3, "\xEF\xBB\xBF") == 0;
    std::vector<std::vector<string>> sorok(1);
    string cella;
    bool idezet = false;
    for (size_t i = bom ? 3 : 0; i < s.size(); ++i) {
        const char c = s[i];
        if (idezet) {
            if (c == '"' && i + 1 < s.size() && s[i + 1] == '"') {
                cella += '"';
                ++i;
            } else if (c == '"') {
                idezet = false;
            } else {
                cella += c;
            }
        } else if (c == '"') {
            idezet = true;
        } else if (c == ';') {
            sorok.back().push_back(cella);
            cella.clear();
        } else if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
            sorok.back().push_back(cella);
            cella.clear();
            sorok.emplace_back();
            ++i;
        } else {
            cella += c;
        }
    }
    sorok.pop_back(); // after the last line end
    return sorok;
}

std::vector<std::vector<string>> TsvOlvas(const string& s)
{
    std::vector<std::vector<string>> sorok;
    std::istringstream be(s);
    string sor;
    while (std::getline(be, sor)) {
        sorok.emplace_back();
        size_t i = 0;
        for (size_t j = sor.find('\t'); j != string::npos; i = j + 1, j = sor.find('\t', i)) {
            sorok.back().push_back(sor.substr(i, j - i));
        }
        sorok.back().push_back(sor.substr(i));
    }
    return sorok;
}

} // namespace

// Random heats of a season with names: every heat's ranking and the
// season's totals against a count of their own (ties ranked 1 2 2 4), the
// CSV read back cell by cell the same as the TSV, and the page's rows, as
// a browser reads them, the same too.
TEST_F(TarsakTest, TheSeasonByNameInEveryForm)
{
    const string& d = segito::Mappa();
    uint64_t x = 2026121712345U;
    const auto veletlen = [&x] {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    };
    for (int kor = 0; kor < 12; ++kor) {
        const auto n = static_cast<size_t>(1 + veletlen() % 9);
        const size_t futam = 1 + veletlen() % 4;
        string nevek;
        std::vector<string> nev(n);
        for (size_t i = 0; i < n; ++i) {
            nev[i] = i % 3 == 0 ? "Kov\xC3\xA1"
                                  "cs \"" +
                                      std::to_string(i) + "\"; \xC3\x89va"
                                : "Diak " + std::to_string(i);
            nevek += nev[i] + (kor % 2 == 0 ? "\r\n" : "\n");
        }
        std::ofstream(d + "/nevek.txt", std::ios::binary) << nevek << "\n\n";
        std::vector<long long> osszes(n, 0);
        std::vector<std::vector<long long>> heatok; // each heat's fast laps a racer
        string fajlok;
        std::vector<std::vector<string>> vart = {{"fajl", "helyezes", "versenyzo", "nev", "korok_90_alatt"}};
        const auto rangsorol = [&vart, &nev](const string& f, const std::vector<long long>& g) {
            std::vector<size_t> sorrend(g.size());
            for (size_t i = 0; i < g.size(); ++i) {
                sorrend[i] = i;
            }
            std::stable_sort(sorrend.begin(), sorrend.end(),
                             [&g](size_t a, size_t b) { return g[a] > g[b]; });
            for (size_t k = 0; k < sorrend.size(); ++k) {
                size_t elso = k;
                while (elso > 0 && g[sorrend[elso - 1]] == g[sorrend[k]]) {
                    --elso;
                }
                vart.push_back({f, std::to_string(elso + 1), std::to_string(sorrend[k]), nev[sorrend[k]],
                                std::to_string(g[sorrend[k]])});
            }
        };
        for (size_t f = 0; f < futam; ++f) {
            const auto m = static_cast<size_t>(veletlen() % 6);
            string s = std::to_string(n) + " " + std::to_string(m) + "\n";
            std::vector<long long> g(n, 0);
            for (size_t i = 0; i < n; ++i) {
                for (size_t j = 0; j < m; ++j) {
                    const int v = 80 + static_cast<int>(veletlen() % 20);
                    g[i] += v < 90 ? 1 : 0;
                    s += std::to_string(v) + (j + 1 < m ? " " : "");
                }
                s += "\n";
            }
            const string fn = "futam" + std::to_string(f) + ".txt";
            std::ofstream(d + "/" + fn) << s;
            fajlok += " " + fn;
            rangsorol(fn, g);
            for (size_t i = 0; i < n; ++i) {
                osszes[i] += g[i];
            }
            heatok.push_back(g);
        }
        rangsorol("osszesen", osszes);
        // The season's spreadsheet: a row a student in rank order, a column a heat.
        std::vector<std::vector<string>> vartCsv = {{"helyezes", "versenyzo", "nev"}};
        for (size_t f = 0; f < futam; ++f) {
            vartCsv[0].push_back("futam" + std::to_string(f));
        }
        vartCsv[0].insert(vartCsv[0].end(), {"osszesen", "futamok"});
        for (size_t k = vart.size() - n; k < vart.size(); ++k) {
            const size_t i = std::stoul(vart[k][2]);
            std::vector<string> sor = {vart[k][1], vart[k][2], vart[k][3]};
            for (const auto& g : heatok) {
                sor.push_back(std::to_string(g[i]));
            }
            sor.insert(sor.end(), {vart[k][4], std::to_string(futam)});
            vartCsv.push_back(sor);
        }
        const Futas tsv = Futtat(kRangsor + " --tsv --osszesen --nevek nevek.txt" + fajlok, "");
        ASSERT_EQ(tsv.kod, 0) << tsv.hiba;
        EXPECT_EQ(TsvOlvas(tsv.ki), vart) << tsv.ki;
        const Futas csv = Futtat(kRangsor + " --csv --osszesen --nevek nevek.txt" + fajlok, "");
        ASSERT_EQ(csv.kod, 0) << csv.hiba;
        bool bom = false;
        EXPECT_EQ(CsvOlvas(csv.ki, bom), vartCsv) << csv.ki;
        EXPECT_TRUE(bom);
        // The page, as a browser builds it: one row per racer and ranking,
        // each with its rank, number, name and count as text.
        std::remove((d + "/rangsor.html").c_str());
        const Futas html =
            Futtat(kRangsor + " --osszesen --nevek nevek.txt --html rangsor.html" + fajlok, "");
        ASSERT_EQ(html.kod, 0) << html.hiba;
        const string oldal = segito::Olvas(d + "/rangsor.html");
        EXPECT_EQ(oldal.find("<script"), string::npos);
        EXPECT_EQ(oldal.find("src="), string::npos);
        EXPECT_EQ(oldal.find("href="), string::npos);
        if (kor == 0 && std::system("chromium --version >/dev/null 2>&1") == 0) {
            const string dom = d + "/dom.html";
            ASSERT_EQ(std::system(("cd '" + d +
                                   "' && timeout 120 chromium --headless --no-sandbox --disable-gpu "
                                   "--dump-dom file://" +
                                   d + "/rangsor.html >dom.html 2>/dev/null")
                                      .c_str()),
                      0);
            std::vector<std::vector<string>> sorok;
            const string b = segito::Olvas(dom);
            for (size_t p = b.find("<tr data-helyezes=\""); p != string::npos;
                 p = b.find("<tr data-helyezes=\"", p + 1)) {
                const auto attr = [&b, p](const string& a) {
                    const size_t i = b.find(a + "=\"", p) + a.size() + 2;
                    return b.substr(i, b.find('"', i) - i);
                };
                const size_t td = b.find("<span class=\"n\">", p) + 16;
                string nv = b.substr(td, b.find("</span>", td) - td);
                for (const auto& [e, c] : std::vector<std::pair<string, string>>{
                         {"&quot;", "\""}, {"&#39;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
                    for (size_t k = nv.find(e); k != string::npos; k = nv.find(e, k + 1)) {
                        nv.replace(k, e.size(), c);
                    }
                }
                sorok.push_back({attr("data-helyezes"), attr("data-versenyzo"), nv, attr("data-gyors")});
            }
            // The season first, then each heat.
            ASSERT_EQ(sorok.size() + 1, vart.size());
            std::vector<std::vector<string>> oldalon(vart.end() - static_cast<std::ptrdiff_t>(n), vart.end());
            oldalon.insert(oldalon.end(), vart.begin() + 1, vart.end() - static_cast<std::ptrdiff_t>(n));
            for (size_t i = 0; i < sorok.size(); ++i) {
                EXPECT_EQ(sorok[i],
                          (std::vector<string>{oldalon[i][1], oldalon[i][2], oldalon[i][3], oldalon[i][4]}))
                    << i;
            }
            EXPECT_EQ(std::system(("cd '" + d +
                                   "' && timeout 120 chromium --headless --no-sandbox --disable-gpu "
                                   "--screenshot=" +
                                   d + "/kep.png --window-size=900,1200 file://" + d +
                                   "/rangsor.html >/dev/null 2>&1 && test -s kep.png")
                                      .c_str()),
                      0);
        }
    }
}

// What the ranking cannot serve: a names file that does not fit a table,
// heats of different fields in a season, a page over a data file.
// A season of heats whose sheets list the class in other orders, with a
// student absent from one, two students of one name and a newcomer: each
// student's total is the sum of their own heats, matched by name (and by
// order among one name), as an independent count by name gives it, from
// the names files beside the heats and from --nevek given per heat; the
// same heat given twice counts once.
TEST_F(TarsakTest, TheSeasonMatchesStudentsByName)
{
    const string& d = segito::Mappa();
    struct Futam {
        const char* nev;
        std::vector<std::pair<string, std::vector<int>>> sorok;
    };
    const std::vector<Futam> futamok = {
        {"f1",
         {{"Kiss Anna", {85, 88}}, {"Nagy Bela", {92, 93}}, {"Toth Ede", {70, 95}}, {"Toth Ede", {80, 81}}}},
        {"f2",
         {{"Toth Ede", {91, 60}}, {"Kiss Anna", {85, 70}}, {"Toth Ede", {99, 99}}, {"Uj Dani", {80, 80}}}},
        {"f3",
         {{"Nagy Bela", {10, 20}}, {"Toth Ede", {95, 95}}, {"Kiss Anna", {95, 95}}, {"Toth Ede", {1, 95}}}},
    };
    std::map<std::pair<string, int>, int> vart; // (name, its occurrence) -> fast laps over the season
    string fajlok;
    string nevekKapcsolok;
    for (const Futam& f : futamok) {
        string tabla = std::to_string(f.sorok.size()) + " 2\n";
        string nevek;
        std::map<string, int> hanyadik;
        for (const auto& sor : f.sorok) {
            tabla += std::to_string(sor.second[0]) + " " + std::to_string(sor.second[1]) + "\n";
            nevek += sor.first + "\n";
            vart[{sor.first, hanyadik[sor.first]++}] += (sor.second[0] < 90) + (sor.second[1] < 90);
        }
        std::ofstream(d + "/" + f.nev + "-javitott.txt") << tabla;
        // The mender's names beside each heat; an earlier version named them .txt.
        std::ofstream(d + "/" + f.nev + (string(f.nev) == "f3" ? "-nevek.txt" : "-nevek.lst")) << nevek;
        std::ofstream(d + "/" + f.nev + "-masnevek.txt") << nevek;
        fajlok += string(" ") + f.nev + "-javitott.txt";
        nevekKapcsolok += string(" --nevek ") + f.nev + "-masnevek.txt";
    }
    for (const string& forma : {string(""), nevekKapcsolok}) {
        const Futas r = Futtat(kRangsor + " --tsv --osszesen" + forma + fajlok + " f1-javitott.txt", "");
        EXPECT_EQ(r.kod, forma.empty() ? 0 : 2) << r.hiba; // per heat, the fourth has no names file
        std::map<std::pair<string, int>, int> kapott;
        for (const auto& sor : TsvOlvas(r.ki)) {
            if (sor[0] == "osszesen") {
                const size_t zarojel = sor[3].find(" (");
                const string nev = sor[3].substr(0, zarojel);
                const int hanyadik = zarojel == string::npos ? 0 : std::stoi(sor[3].substr(zarojel + 2)) - 1;
                kapott[{nev, hanyadik}] = std::stoi(sor[4]);
            }
        }
        if (!forma.empty()) {
            continue; // a wrong call: three names files for four heats
        }
        EXPECT_EQ(kapott, vart) << r.ki;
        EXPECT_NE(r.hiba.find("f1-javitott.txt: ugyanaz a futam, mint f1-javitott.txt"), string::npos)
            << r.hiba;
        EXPECT_NE(r.hiba.find("f2-javitott.txt: uj versenyzo a korabbi futamokhoz kepest: Uj Dani"),
                  string::npos)
            << r.hiba;
        EXPECT_NE(r.hiba.find("f2-javitott.txt: ebben a futamban nem futott: Nagy Bela"), string::npos)
            << r.hiba;
        EXPECT_NE(r.hiba.find("azonos nevek (Toth Ede)"), string::npos) << r.hiba;
    }
    const Futas nevenkent = Futtat(kRangsor + " --tsv --osszesen" + nevekKapcsolok + fajlok, "");
    EXPECT_EQ(nevenkent.kod, 0) << nevenkent.hiba;
    const Futas mellette = Futtat(kRangsor + " --tsv --osszesen" + fajlok, "");
    EXPECT_EQ(nevenkent.ki, mellette.ki);
    // On screen: a heat not run shows as "-", and the total says over how many.
    const Futas kep = Futtat(kRangsor + " --osszesen" + fajlok, "");
    EXPECT_NE(kep.ki.find(" 2 (- 2 -) 1/3 futam ##"), string::npos) << kep.ki;
    EXPECT_NE(kep.ki.find("Toth Ede (2.) 3 (2 0 1)"), string::npos) << kep.ki;
    // Without names anywhere, heats are matched by position as before.
    const Futas hely = Futtat(kRangsor + " --tsv --osszesen jo.txt jo.txt kicsi.txt", "");
    EXPECT_NE(hely.hiba.find("kicsi.txt: 1 versenyzo, a(z) jo.txt futamban 3"), string::npos) << hely.hiba;
}

// One student in two heats, her name written otherwise in the second: the
// season has one row for her where the teacher sees one name, and two,
// said side by side, where the names differ in letter case or accents.
TEST_F(TarsakTest, TheSeasonMatchesNamesAsTheTeacherSeesThem)
{
    const string& d = segito::Mappa();
    std::ofstream(d + "/s1-javitott.txt") << "1 2\n80 95\n";
    std::ofstream(d + "/s2-javitott.txt") << "1 2\n80 80\n";
    const string anna = "Kov\xC3\xA1"
                        "cs Anna";
    const struct {
        const char* mi;
        string masik; // the second heat's spelling
        size_t sorok; // the season's rows
    } esetek[] = {
        {"decomposed accents",
         "Kova\xCC\x81"
         "cs Anna",
         1},
        {"a no-break space",
         "Kov\xC3\xA1"
         "cs\xC2\xA0"
         "Anna",
         1},
        {"a narrow no-break space",
         "Kov\xC3\xA1"
         "cs\xE2\x80\xAF"
         "Anna",
         1},
        {"an ideographic space",
         "Kov\xC3\xA1"
         "cs\xE3\x80\x80"
         "Anna",
         1},
        {"a tab",
         "Kov\xC3\xA1"
         "cs\tAnna",
         1},
        {"a zero-width space",
         "Kov\xC3\xA1"
         "cs\xE2\x80\x8B Anna",
         1},
        {"a double blank",
         "Kov\xC3\xA1"
         "cs  Anna",
         1},
        {"blanks at the ends", " " + anna + " ", 1},
        {"a CR LF line end", anna + "\r", 1},
        {"letter case",
         "KOV\xC3\x81"
         "CS ANNA",
         2},
        {"an accent missing", "Kovacs Anna", 2},
        {"an accent missing and decomposed elsewhere", "Kovacs A\xCC\x81nna", 2},
        {"another name",
         "Kov\xC3\xA1"
         "cs Anita",
         2},
    };
    std::ofstream(d + "/s1-nevek.lst", std::ios::binary) << anna << "\n";
    for (const auto& e : esetek) {
        std::ofstream(d + "/s2-nevek.lst", std::ios::binary) << e.masik << "\n";
        const Futas f = Futtat(kRangsor + " --tsv --csak-osszesen s1-javitott.txt s2-javitott.txt", "");
        EXPECT_EQ(f.kod, 0) << e.mi << ": " << f.hiba;
        const std::vector<std::vector<string>> sorok = TsvOlvas(f.ki);
        ASSERT_EQ(sorok.size(), e.sorok + 1) << e.mi << ": " << f.ki;
        if (e.sorok == 1) {
            // Shown as first written.
            EXPECT_EQ(sorok[1][3], anna) << e.mi;
            EXPECT_EQ(sorok[1][4], "3") << e.mi;
            EXPECT_EQ(f.hiba, "") << e.mi;
        } else {
            // Her second heat's two fast laps rank first.
            EXPECT_EQ(sorok[1][3], e.masik) << e.mi;
            EXPECT_EQ(sorok[2][3], anna) << e.mi;
            const bool rokon = string(e.mi) != "another name";
            EXPECT_EQ(f.hiba.find(anna + " / " + e.masik + ": egy tanulo?") != string::npos, rokon)
                << e.mi << ": " << f.hiba;
        }
    }
}

// Two Kocsis Éva in a class, one written with a blank after her name, in
// both heats but sorted otherwise in the second: each keeps her own laps,
// as the bytes tell them apart; where nothing does (the same bytes), the
// order pairs them, and either is said with the heat.
TEST_F(TarsakTest, NamesakesAreMatchedByHowTheyAreWrittenThenByOrder)
{
    const string& d = segito::Mappa();
    const string eva = "Kocsis \xC3\x89va";
    std::ofstream(d + "/k1.txt") << "3 2\n80 80\n95 95\n85 95\n";
    std::ofstream(d + "/k2.txt") << "3 2\n95 95\n80 80\n85 95\n";
    std::ofstream(d + "/k1-nevek.lst") << eva << "\n" << eva << " \nNagy Bela\n";
    std::ofstream(d + "/k2-nevek.lst") << eva << " \n" << eva << "\nNagy Bela\n";
    const Futas f = Futtat(kRangsor + " --tsv --csak-osszesen k1.txt k2.txt", "");
    EXPECT_EQ(f.kod, 0) << f.hiba;
    EXPECT_EQ(TsvOlvas(f.ki),
              (std::vector<std::vector<string>>{{"fajl", "helyezes", "versenyzo", "nev", "korok_90_alatt"},
                                                {"osszesen", "1", "0", eva, "4"},
                                                {"osszesen", "2", "2", "Nagy Bela", "2"},
                                                {"osszesen", "3", "1", eva + "  (2.)", "0"}}))
        << f.ki;
    EXPECT_NE(f.hiba.find("k1-nevek.lst:2: \"" + eva + " \" ugyanaz a nev, mint a(z) 1. sore"), string::npos)
        << f.hiba;
    EXPECT_NE(f.hiba.find("k1.txt: azonos nevek (" + eva + " ): a futamok kozott sorrendjuk szerint"),
              string::npos)
        << f.hiba;
    EXPECT_NE(f.hiba.find("k2.txt: azonos nevek (" + eva + " ): a futamok kozott az irasuk"), string::npos)
        << f.hiba;
    // The same bytes twice: by order, said with the heat.
    std::ofstream(d + "/k2-nevek.lst") << eva << "\n" << eva << "\nNagy Bela\n";
    const Futas g = Futtat(kRangsor + " --tsv --csak-osszesen k1.txt k2.txt", "");
    EXPECT_NE(g.ki.find("osszesen\t1\t0\t" + eva + "\t2\n"), string::npos) << g.ki;
    EXPECT_NE(g.ki.find("osszesen\t1\t1\t" + eva + "  (2.)\t2\n"), string::npos) << g.ki;
    EXPECT_NE(g.hiba.find("k2.txt: azonos nevek (" + eva + "): a futamok kozott sorrendjuk szerint"),
              string::npos)
        << g.hiba;
}

// A heat's own names beside it win over --nevek where both name the same
// students, and a run where they differ is refused with the first
// difference and writes nothing: one class list applied to a re-sorted
// sheet would give every student another's laps.
TEST_F(TarsakTest, NamesBesideAHeatMustAgreeWithTheNamesGiven)
{
    const string& d = segito::Mappa();
    std::ofstream(d + "/m1-javitott.txt") << "2 1\n80\n95\n";
    std::ofstream(d + "/m2.txt") << "2 1\n95\n80\n";
    std::ofstream(d + "/m1-nevek.lst") << "Kiss \xC3\x81"
                                          "bel\nKov\xC3\xA1"
                                          "cs Anna\n";
    std::ofstream(d + "/m2-nevek.lst") << "Kov\xC3\xA1"
                                          "cs Anna\nKiss \xC3\x81"
                                          "bel\n";
    std::ofstream(d + "/osztaly.txt") << "Kiss A\xCC\x81"
                                         "bel \nKov\xC3\xA1"
                                         "cs Anna\n";
    // Beside X.txt as beside X-javitott.txt: the season by the names beside.
    const Futas sajat = Futtat(kRangsor + " --tsv --csak-osszesen m1-javitott.txt m2.txt", "");
    EXPECT_EQ(sajat.kod, 0) << sajat.hiba;
    EXPECT_NE(sajat.ki.find("\tKiss \xC3\x81"
                            "bel\t2\n"),
              string::npos)
        << sajat.ki;
    EXPECT_NE(sajat.ki.find("\tKov\xC3\xA1"
                            "cs Anna\t0\n"),
              string::npos)
        << sajat.ki;
    // Agreeing as the teacher sees them: the same ranking.
    const Futas egyezo = Futtat(kRangsor + " --tsv --csak-osszesen --nevek osztaly.txt m1-javitott.txt", "");
    EXPECT_EQ(egyezo.kod, 0) << egyezo.hiba;
    EXPECT_NE(egyezo.ki.find("\tKiss \xC3\x81"
                             "bel\t1\n"),
              string::npos)
        << egyezo.ki;
    for (const string& be : {string(""), string("m1-javitott.txt m2.txt")}) {
        std::ofstream(d + "/regi.tsv") << "fajl\thelyezes\tversenyzo\tkorok_90_alatt\n";
        const string fajlok = be.empty() ? " m1-javitott.txt m2.txt" : "";
        const Futas f =
            Futtat(kRangsor + " --tsv -o regi.tsv --osszesen --nevek osztaly.txt --html m.html" + fajlok, be);
        EXPECT_EQ(f.kod, 1) << be;
        EXPECT_NE(f.hiba.find("m2.txt: a --nevek fajlja (osztaly.txt) es a futam melletti (m2-nevek.lst) nem "
                              "ugyanazokat a neveket adja: a(z) 1. sorban Kiss A\xCC\x81"
                              "bel , ott Kov\xC3\xA1"
                              "cs Anna"),
                  string::npos)
            << be << ": " << f.hiba;
        EXPECT_EQ(segito::Olvas(d + "/regi.tsv"), "fajl\thelyezes\tversenyzo\tkorok_90_alatt\n") << be;
        EXPECT_FALSE(std::ifstream(d + "/m.html").good()) << be;
        if (be.empty()) {
            EXPECT_EQ(f.ki, "") << "named as arguments, nothing is ranked";
        }
    }
    std::ofstream(d + "/harom.txt") << "Kiss \xC3\x81"
                                       "bel\nKov\xC3\xA1"
                                       "cs Anna\nNagy Bela\n";
    const Futas tobb = Futtat(kRangsor + " --nevek harom.txt m1-javitott.txt", "");
    EXPECT_NE(tobb.hiba.find("nem ugyanazokat a neveket adja: 3 nev, ott 2"), string::npos) << tobb.hiba;
}

// The same heat given again is counted once and said, by any spelling of
// its file (./x, a hard link, a symbolic link) and as a copy under another
// name (the same table and names, also saved with other line ends); the
// same laps under other names are another heat.
TEST_F(TarsakTest, OneHeatIsCountedOnce)
{
    const string& d = segito::Mappa();
    namespace fs = std::filesystem;
    std::ofstream(d + "/e1.txt") << "2 2\n80 95\n80 80\n";
    std::ofstream(d + "/e1-nevek.lst") << "Kiss Anna\nNagy Bela\n";
    std::ofstream(d + "/e2.txt") << "2 1\n80\n95\n";
    std::ofstream(d + "/e2-nevek.lst") << "Kiss Anna\nNagy Bela\n";
    std::ofstream(d + "/e1 - Masolat.txt") << "2 2\n80 95\n80 80\n";
    std::ofstream(d + "/e1 - Masolat-nevek.lst") << "Kiss Anna\nNagy Bela \n";
    std::ofstream(d + "/e1crlf.txt") << "2 2\r\n80  95\r\n+80 080\r\n";
    std::ofstream(d + "/e1crlf-nevek.lst") << "Kiss Anna\r\nNagy Bela\r\n";
    std::ofstream(d + "/mas.txt") << "2 2\n80 95\n80 80\n";
    std::ofstream(d + "/mas-nevek.lst") << "Kiss Anna\nToth Ede\n";
    std::ofstream(d + "/e1m.txt") << "2 2\n80 95\n80 81\n";
    std::ofstream(d + "/e1m-nevek.lst") << "Kiss Anna\nNagy Bela\n";
    fs::remove(d + "/e1h.txt");
    fs::remove(d + "/e1s.txt");
    fs::create_hard_link(d + "/e1.txt", d + "/e1h.txt");
    fs::create_symlink("e1.txt", d + "/e1s.txt");
    const struct {
        const char* mi;
        string fajl;
        const char* mondja; // empty: another heat
    } esetek[] = {
        {"./x", "./e1.txt", "./e1.txt: ugyanaz a futam, mint e1.txt: az osszesitesben egyszer szamit"},
        {"a hard link", "e1h.txt", "e1h.txt: ugyanaz a futam, mint e1.txt"},
        {"a symbolic link", "e1s.txt", "e1s.txt: ugyanaz a futam, mint e1.txt"},
        {"a copy", "'e1 - Masolat.txt'",
         "e1 - Masolat.txt: ugyanaz a tablazat es ugyanazok a nevek, mint e1.txt (masolat?): az "
         "osszesitesben egyszer szamit"},
        {"a copy with other line ends", "e1crlf.txt", "e1crlf.txt: ugyanaz a tablazat es ugyanazok a nevek"},
        {"the same laps, other students", "mas.txt", ""},
        {"the same counts, another lap", "e1m.txt", ""},
    };
    for (const auto& e : esetek) {
#if defined(KORIDO_SZABVANY)
        if (string(e.mi).find("link") != string::npos) {
            continue; // the standard library alone tells two files only by their names
        }
#endif
        const Futas f = Futtat(kRangsor + " --tsv --csak-osszesen e1.txt e2.txt " + e.fajl, "");
        EXPECT_EQ(f.kod, 0) << e.mi << ": " << f.hiba;
        if (*e.mondja != '\0') {
            EXPECT_NE(f.hiba.find(e.mondja), string::npos) << e.mi << ": " << f.hiba;
            EXPECT_NE(f.ki.find("osszesen\t1\t0\tKiss Anna\t2\n"), string::npos) << e.mi << ": " << f.ki;
        } else {
            EXPECT_EQ(f.hiba.find("egyszer szamit"), string::npos) << e.mi << ": " << f.hiba;
            EXPECT_EQ(f.ki.find("osszesen\t1\t0\tKiss Anna\t2\n"), string::npos) << e.mi << ": " << f.ki;
        }
    }
    // Without names, a copy is the same table.
    const Futas nevtelen = Futtat("cat e1.txt > n1.txt && cp n1.txt n2.txt && " + kRangsor +
                                      " --tsv --csak-osszesen n1.txt n2.txt",
                                  "");
    EXPECT_NE(nevtelen.hiba.find("n2.txt: ugyanaz a tablazat, mint n1.txt (masolat?)"), string::npos)
        << nevtelen.hiba;
}

// Twelve heats through a wildcard come as its letters order them, futam10
// before futam2: they count in the order given, which is said; in the
// order of their numbers, or numbered in two digits, nothing is.
TEST_F(TarsakTest, HeatsOutOfTheirNumbersOrderAreSaid)
{
    const string& d = segito::Mappa();
    std::filesystem::create_directory(d + "/tizenketto");
    string szamok;
    for (int i = 1; i <= 12; ++i) {
        for (const string& nev :
             {"futam" + std::to_string(i), string(i < 10 ? "ketjegyu0" : "ketjegyu") + std::to_string(i)}) {
            std::ofstream(d + "/tizenketto/" + nev + ".txt") << "1 1\n" << 70 + i << "\n";
            std::ofstream(d + "/tizenketto/" + nev + "-nevek.lst") << "Kiss Anna\n";
        }
        szamok += " futam" + std::to_string(i) + ".txt";
    }
    const string mondja = "a futamok sorrendje: futam10.txt all futam2.txt elott";
    const Futas csillag = Futtat("cd tizenketto && LC_ALL=C " + kRangsor + " --csak-osszesen futam*.txt", "");
    EXPECT_EQ(csillag.kod, 0) << csillag.hiba;
    EXPECT_NE(csillag.hiba.find(mondja), string::npos) << csillag.hiba;
    EXPECT_NE(csillag.ki.find("Kiss Anna 12 (1 1 1 1 1 1 1 1 1 1 1 1)"), string::npos) << csillag.ki;
    const Futas rendben = Futtat("cd tizenketto && " + kRangsor + " --csak-osszesen" + szamok, "");
    EXPECT_EQ(rendben.hiba, "");
    const Futas ketjegyu =
        Futtat("cd tizenketto && LC_ALL=C " + kRangsor + " --csak-osszesen ketjegyu*.txt", "");
    EXPECT_EQ(ketjegyu.hiba, "");
    // A heat's own ranking does not depend on the order: nothing to say.
    const Futas futamonkent = Futtat("cd tizenketto && LC_ALL=C " + kRangsor + " futam*.txt", "");
    EXPECT_EQ(futamonkent.hiba, "");
}

// A table typed by hand beside the mended table of its stem (futam.txt,
// futam-javitott.txt): the names beside are the mended one's, its rows,
// and the typed table is ranked without them.
TEST_F(TarsakTest, ANamesFileBelongsToTheMendedTableOfItsStem)
{
    const string& d = segito::Mappa();
    std::ofstream(d + "/tors.txt") << "2 2\n95 95\n85 85\n";
    std::ofstream(d + "/tors-javitott.txt") << "2 1\n85\n95\n";
    std::ofstream(d + "/tors-nevek.lst") << "Kiss Anna\nNagy Bela\n";
    const Futas r = Futtat(kRangsor + " --tsv tors.txt tors-javitott.txt", "");
    EXPECT_EQ(r.kod, 0) << r.hiba;
    EXPECT_NE(r.ki.find("tors.txt\t1\t1\t\t2\n"), string::npos) << r.ki;
    EXPECT_NE(r.ki.find("tors-javitott.txt\t1\t0\tKiss Anna\t1\n"), string::npos) << r.ki;
    EXPECT_EQ(r.ki.find("tors.txt\t1\t1\tNagy Bela"), string::npos) << r.ki;
}

// korido-bevitel --nevek asks each racer's name before their laps, at a
// terminal again where the answer is no name (blank, or laps typed too
// soon), and writes the names beside the table as the mender does, where
// the ranking finds them. From a pipe a wrong answer ends the entry with
// nothing written.
TEST_F(TarsakTest, TheKeyboardEntryAsksNames)
{
    const string& d = segito::Mappa();
    for (const char* f : {"/nevvel.txt", "/nevvel-nevek.lst", "/cso.txt", "/cso-nevek.lst", "/masik.txt"}) {
        std::remove((d + f).c_str());
    }
#if !defined(KORIDO_SZABVANY)
    const string l =
        Terminalon(kBevitel + " --nevek '" + d + "/nevvel.txt'", "2 2\n\n80 85\nKiss \xC3\x81"
                                                                 "bel \n80 85\n< 95\n  Nagy  Bela\n70 71\n");
    EXPECT_NE(l.find("a(z) 0. versenyzo neve?"), string::npos) << l;
    EXPECT_NE(l.find("Rossz valasz: ures sor (a versenyzo neve kell"), string::npos) << l;
    EXPECT_NE(l.find("Rossz valasz: 80 85 (a versenyzo neve kell, sajat sorban, a koridei elott)"),
              string::npos)
        << l;
    EXPECT_NE(l.find("Mentve: " + d + "/nevvel-nevek.lst (2 nev)"), string::npos) << l;
    // "<" at a name goes back to the lap before, and the name comes again.
    EXPECT_NE(l.find("a(z) 1. versenyzo neve?"), l.rfind("a(z) 1. versenyzo neve?")) << l;
    EXPECT_EQ(segito::Olvas(d + "/nevvel.txt"), "2 2\n80 95\n70 71\n");
    EXPECT_EQ(segito::Olvas(d + "/nevvel-nevek.lst"), "Kiss \xC3\x81"
                                                      "bel\nNagy Bela\n");
    const Futas r = Futtat(kRangsor + " --tsv nevvel.txt", "");
    EXPECT_NE(r.ki.find("nevvel.txt\t1\t1\tNagy Bela\t2\n"), string::npos) << r.ki << r.hiba;
    // A names file already there is never written over, and is said first.
    std::ofstream(d + "/masik-nevek.lst") << "Anna\n";
    const Futas megvan = Futtat(kBevitel + " --nevek masik.txt", "1 1\nBela\n80\n");
    EXPECT_EQ(megvan.kod, 1);
    EXPECT_EQ(megvan.hiba, "korido-bevitel: masik-nevek.lst: mar letezik, nem irom felul (a nevek fajlja)\n");
    EXPECT_FALSE(std::ifstream(d + "/masik.txt").good());
#endif
    const Futas cso = Futtat(kBevitel + " --nevek cso.txt", "1 2\n80 90\nAnna\n");
    EXPECT_EQ(cso.kod, 1);
    EXPECT_NE(cso.hiba.find("Rossz valasz: 80 90 (a versenyzo neve kell"), string::npos) << cso.hiba;
    EXPECT_FALSE(std::ifstream(d + "/cso.txt").good());
    EXPECT_FALSE(std::ifstream(d + "/cso-nevek.lst").good());
    // Racers of no laps are named too.
    const Futas nulla = Futtat(kBevitel + " --nevek cso.txt", "2 0\nAnna\nBela\n");
    EXPECT_EQ(nulla.kod, 0) << nulla.hiba;
    EXPECT_EQ(segito::Olvas(d + "/cso-nevek.lst"), "Anna\nBela\n");
}

// Names files as the mender writes them and as people keep them: a BOM
// alone holds no name, a blank line between names is refused (every name
// after it would go to the wrong racer), a Windows code page becomes UTF-8
// and is said, a byte of no encoding and a folder are told; names line up
// on a terminal by the columns they take.
TEST_F(TarsakTest, NamesFilesAreReadAsTheyAreWritten)
{
    const string& d = segito::Mappa();
    std::ofstream(d + "/ketto.txt") << "2 1\n85\n95\n";
    const struct {
        const char* nev;
        string nevek;
        const char* mondja; // on standard error, or in the TSV
        int kod;
    } esetek[] = {
        {"a BOM alone", "\xEF\xBB\xBF", "a nevek fajljaban (n.txt) 0 nev all, a tablazatban 2 versenyzo", 1},
        {"blank lines after the names", "Anna\r\nBela\r\n\r\n \r\n", "\tAnna\t", 0},
        {"a blank line between names", "Anna\n\nBela\n", "n.txt:2: ures sor a nevek kozott", 1},
        {"Windows-1250", "V\xF6r\xF6s\n\xC1rp\xE1\x64\n", "a nevek Windows-1250 kodlapuak", 0},
        {"a byte of no encoding", "Anna\nB\xE9la\x81\n", "n.txt:2:5: a nevek fajljaban a(z) 0x81 bajt", 1},
        {"UTF-8, then another code page", "\xC3\x81rp\xC3\xA1\x64\nB\xE9la\n",
         "n.txt:2:2: a nevek fajljaban a(z) 0xE9", 1},
    };
    for (const auto& e : esetek) {
        std::ofstream(d + "/n.txt", std::ios::binary) << e.nevek;
        const Futas f = Futtat(kRangsor + " --tsv --nevek n.txt ketto.txt", "");
        EXPECT_EQ(f.kod, e.kod) << e.nev << ": " << f.hiba;
        EXPECT_NE((f.hiba + f.ki).find(e.mondja), string::npos) << e.nev << ": " << f.hiba << f.ki;
    }
    std::ofstream(d + "/n.txt", std::ios::binary) << "V\xF6r\xF6s\n\xC1rp\xE1\x64\n";
    EXPECT_NE(Futtat(kRangsor + " --tsv --nevek n.txt ketto.txt", "").ki.find("\tV\xC3\xB6r\xC3\xB6s\t"),
              string::npos);
    std::filesystem::create_directory(d + "/mappa");
    const Futas mappa = Futtat(kRangsor + " --nevek mappa ketto.txt", "");
    EXPECT_EQ(mappa.kod, 1);
    // Told as a folder: before it is opened, or (the standard library
    // alone) by the read that fails.
    const size_t hol = mappa.hiba.find("mappa: a nevek fajlja nem");
    EXPECT_NE(hol, string::npos) << mappa.hiba;
    EXPECT_NE(mappa.hiba.find("mappa", hol + 5), string::npos) << mappa.hiba;
    // A wide name and a name with a combining accent, aligned by columns.
    std::ofstream(d + "/n.txt", std::ios::binary) << "\xE6\x97\xA5\xE6\x9C\xAC\nEe\xCC\x81\n";
    const Futas kep = Futtat(kRangsor + " --nevek n.txt ketto.txt", "");
    const size_t a = kep.ki.find("\xE6\x97\xA5\xE6\x9C\xAC");
    const size_t b = kep.ki.find("Ee\xCC\x81");
    ASSERT_NE(a, string::npos) << kep.ki;
    ASSERT_NE(b, string::npos) << kep.ki;
    // The wide name's 6 bytes take 4 columns, the other's 4 bytes 2: each
    // count stands 7 bytes after its name's start.
    EXPECT_EQ(kep.ki.find_first_of("0123456789", a) - a, 7U) << kep.ki;
    EXPECT_EQ(kep.ki.find_first_of("0123456789", b) - b, 7U) << kep.ki;
}

// Names a spreadsheet would run as a formula stay text in the CSV, with
// the usual apostrophe before them, in bytes that are the same on every
// system; a tab or a line end inside a name cannot split a TSV line.
TEST_F(TarsakTest, SpreadsheetCellsStayText)
{
    const string& d = segito::Mappa();
    std::ofstream(d + "/keplet.txt") << "5 1\n85\n80\n95\n70\n99\n";
    std::ofstream(d + "/keplet-nevek.txt", std::ios::binary) << "=1+1\n+36 1 234\n-3\n@SUM(A1)\na\tb\n";
    const Futas csv = Futtat(kRangsor + " --csv --nevek keplet-nevek.txt keplet.txt", "");
    ASSERT_EQ(csv.kod, 0) << csv.hiba;
    bool bom = false;
    const std::vector<std::vector<string>> cellak = CsvOlvas(csv.ki, bom);
    ASSERT_EQ(cellak.size(), 6U) << csv.ki;
    for (size_t i = 1; i < cellak.size(); ++i) {
        const string& nev = cellak[i][3];
        EXPECT_TRUE(nev == "a\tb" || nev[0] == '\'') << nev;
    }
    EXPECT_EQ(csv.ki.find("\r\r"), string::npos);
    const Futas tsv = Futtat(kRangsor + " --tsv --nevek keplet-nevek.txt keplet.txt", "");
    ASSERT_EQ(tsv.kod, 0) << tsv.hiba;
    for (const auto& sor : TsvOlvas(tsv.ki)) {
        EXPECT_EQ(sor.size(), 5U) << tsv.ki;
    }
    EXPECT_NE(tsv.ki.find("\ta b\t"), string::npos) << tsv.ki;
}

TEST_F(TarsakTest, RankingRefusesWhatDoesNotFit)
{
    const string& d = segito::Mappa();
    std::ofstream(d + "/ket.txt") << "Anna\nBela\n";
    std::ofstream(d + "/h2.txt") << "2 1\n80\n95\n";
    const Futas nevek = Futtat(kRangsor + " --nevek ket.txt jo.txt h2.txt", "");
    EXPECT_EQ(nevek.kod, 1);
    EXPECT_NE(nevek.hiba.find("jo.txt: a nevek fajljaban (ket.txt) 2 nev all, a tablazatban 3 versenyzo"),
              string::npos)
        << nevek.hiba;
    EXPECT_NE(nevek.ki.find("h2.txt: 2 versenyzo"), string::npos) << nevek.ki;
    EXPECT_NE(nevek.ki.find("Anna"), string::npos) << nevek.ki;

    const Futas ideny = Futtat(kRangsor + " --osszesen jo.txt h2.txt vesszo.txt", "");
    EXPECT_EQ(ideny.kod, 1);
    EXPECT_NE(ideny.hiba.find("h2.txt: 2 versenyzo, a(z) jo.txt futamban 3: az osszesitesbol kimarad"),
              string::npos)
        << ideny.hiba;
    EXPECT_NE(ideny.hiba.find("vesszo.txt: Hibas fajl!"), string::npos) << ideny.hiba;
    EXPECT_NE(ideny.ki.find("osszesen: 1 futam, 3 versenyzo"), string::npos) << ideny.ki;

    const string regi = segito::Olvas(d + "/jo.txt");
    // A usage error where the system tells it is a data file given; from
    // the standard library alone, a file that is no page of its own.
    const Futas felul = Futtat(kRangsor + " --html ./jo.txt jo.txt", "");
    EXPECT_NE(felul.kod, 0);
    EXPECT_EQ(segito::Olvas(d + "/jo.txt"), regi);
    // Nor over any other file that is not a page of its own, whatever the
    // name; a report written again replaces the one before.
    std::ofstream(d + "/regi.html") << "regi";
    const Futas mas = Futtat(kRangsor + " --html regi.html jo.txt", "");
    EXPECT_EQ(mas.kod, 1);
    EXPECT_NE(mas.hiba.find("regi.html: mar letezik, es nem korido-rangsor oldal: nem irom felul"),
              string::npos)
        << mas.hiba;
    EXPECT_EQ(segito::Olvas(d + "/regi.html"), "regi");
    std::remove((d + "/regi.html").c_str());
    EXPECT_EQ(Futtat(kRangsor + " --html regi.html jo.txt", "").kod, 0);
    EXPECT_EQ(Futtat(kRangsor + " --html regi.html h2.txt", "").kod, 0);
    EXPECT_NE(segito::Olvas(d + "/regi.html").find("h2: 2 versenyző"), string::npos);
}

// -o replaces an earlier table only with a whole ranking that holds one:
// a run that ranked nothing (a missing heat, a names file of another
// class, a season of nothing) leaves the earlier table as it was, or
// writes none, and says so.
TEST_F(TarsakTest, ATableIsNeverReplacedByNothing)
{
    const string& d = segito::Mappa();
    std::ofstream(d + "/ket.txt") << "Anna\nBela\n";
    for (const char* forma : {"--tsv", "--csv", "--csv --osszesen", "--tsv --csak-osszesen"}) {
        std::remove((d + "/t.tab").c_str());
        ASSERT_EQ(Futtat(kRangsor + " " + forma + " -o t.tab jo.txt", "").kod, 0) << forma;
        const string jo = segito::Olvas(d + "/t.tab");
        for (const char* semmi : {"nincs.txt", "--nevek ket.txt jo.txt", "ures.txt vesszo.txt"}) {
            const string hol = string(forma) + " " + semmi;
            const Futas f = Futtat(kRangsor + " " + forma + " -o t.tab " + semmi, "");
            EXPECT_EQ(f.kod, 1) << hol;
            EXPECT_EQ(f.ki, "") << hol;
            EXPECT_NE(f.hiba.find("t.tab: nem keszult rangsor: a korabbi tablazat maradt"), string::npos)
                << hol << ": " << f.hiba;
            EXPECT_EQ(segito::Olvas(d + "/t.tab"), jo) << hol;
            std::remove((d + "/u.tab").c_str());
            const Futas u = Futtat(kRangsor + " " + forma + " -o u.tab " + semmi, "");
            EXPECT_EQ(u.kod, 1) << hol;
            EXPECT_NE(u.hiba.find("u.tab: nem keszult rangsor: nem irtam fajlt"), string::npos)
                << hol << ": " << u.hiba;
            EXPECT_FALSE(std::filesystem::exists(d + "/u.tab")) << hol;
        }
    }
    std::remove((d + "/t.tab").c_str());
}

namespace {

// Whether a program runs here (not under an emulator's shell).
bool Fut(const string& program)
{
    return std::system((program + " --version >/dev/null 2>&1").c_str()) == 0;
}

// The cells of a flat OpenDocument sheet as LibreOffice wrote them: each
// row's cells as type and text, repeated cells written out.
std::vector<std::vector<std::pair<string, string>>> FodsCellak(const string& x)
{
    std::vector<std::vector<std::pair<string, string>>> sorok;
    for (size_t p = x.find("<table:table-row"); p != string::npos; p = x.find("<table:table-row", p + 1)) {
        const size_t vege = x.find("</table:table-row>", p);
        sorok.emplace_back();
        for (size_t c = x.find("<table:table-cell", p); c < vege; c = x.find("<table:table-cell", c + 1)) {
            const size_t zar = x.find('>', c);
            const string fej = x.substr(c, zar - c);
            const auto attr = [&fej](const string& a) {
                const size_t i = fej.find(a + "=\"");
                return i == string::npos
                           ? string()
                           : fej.substr(i + a.size() + 2, fej.find('"', i + a.size() + 2) - i - a.size() - 2);
            };
            string szoveg;
            if (fej.back() != '/') {
                const size_t cv = x.find("</table:table-cell>", zar);
                for (size_t t = x.find("<text:p>", zar); t < cv; t = x.find("<text:p>", t + 1)) {
                    szoveg += x.substr(t + 8, x.find("</text:p>", t) - t - 8);
                }
            }
            for (const auto& [e, k] : std::vector<std::pair<string, string>>{
                     {"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
                for (size_t k0 = szoveg.find(e); k0 != string::npos; k0 = szoveg.find(e, k0 + 1)) {
                    szoveg.replace(k0, e.size(), k);
                }
            }
            const string ism = attr("table:number-columns-repeated");
            const int db = ism.empty() ? 1 : std::stoi(ism);
            for (int i = 0; i < db && i < 64; ++i) {
                sorok.back().emplace_back(attr("office:value-type"), szoveg);
            }
        }
    }
    return sorok;
}

} // namespace

// Names a spreadsheet would take for a formula, a number, a date, a time
// or a truth value stay text in the season's CSV, as LibreOffice Calc
// with Hungarian settings and special numbers detected opens it (where it
// is installed: a month's name makes a date there); every count
// stays a number. -o saves the same bytes, replaces an earlier table of
// its own and nothing else.
TEST_F(TarsakTest, TheSpreadsheetKeepsEveryNameAsText)
{
    const string& d = segito::Mappa();
    const std::vector<string> nevek = {"=1+1",       R"(=HYPERLINK("http://x";"y"))",
                                       "+36 1 234",  "-3",
                                       "@SUM(A1)",   "0012",
                                       "1,5",        "12:30",
                                       "2026.12.17", "IGAZ",
                                       "1e5",        "5 Ft",
                                       ".5",         "május 5.",
                                       "Május 1.",   "IX. 15",
                                       "MÁJUS 1",    "50%",
                                       "Kovács Éva", "Anna"};
    string nevekFajl;
    string f1 = std::to_string(nevek.size()) + " 2\n";
    string f2 = f1;
    for (size_t i = 0; i < nevek.size(); ++i) {
        nevekFajl += nevek[i] + "\n";
        f1 += std::to_string(80 + i) + " 95\n";
        f2 += std::to_string(70 + i) + " " + std::to_string(99 - i) + "\n";
    }
    std::ofstream(d + "/szoveg-nevek.txt", std::ios::binary) << nevekFajl;
    std::ofstream(d + "/sz1.txt") << f1;
    std::ofstream(d + "/sz2.txt") << f2;
    std::remove((d + "/szoveg.csv").c_str());
    const string parancs = kRangsor + " --csv --osszesen --nevek szoveg-nevek.txt sz1.txt sz2.txt";
    const Futas csv = Futtat(parancs, "");
    ASSERT_EQ(csv.kod, 0) << csv.hiba;
    const Futas o = Futtat(parancs + " -o szoveg.csv", "");
    ASSERT_EQ(o.kod, 0) << o.hiba;
    EXPECT_EQ(o.ki, "Mentve: szoveg.csv\n");
    EXPECT_EQ(segito::Olvas(d + "/szoveg.csv"), csv.ki);
    bool bom = false;
    const auto cellak = CsvOlvas(csv.ki, bom);
    ASSERT_EQ(cellak.size(), nevek.size() + 1) << csv.ki;
    for (size_t i = 1; i < cellak.size(); ++i) {
        const string& nev = cellak[i][2];
        const bool ismert = std::find(nevek.begin(), nevek.end(), nev) != nevek.end();
        const bool orzott =
            nev[0] == '\'' && std::find(nevek.begin(), nevek.end(), nev.substr(1)) != nevek.end();
        EXPECT_TRUE((ismert && (nev == "Kovács Éva" || nev == "Anna")) || orzott) << nev;
    }
    // Written again over its own table; never over another file.
    EXPECT_EQ(Futtat(parancs + " -o szoveg.csv", "").kod, 0);
    std::ofstream(d + "/mas.csv") << "mas\n";
    const Futas mas = Futtat(parancs + " -o mas.csv", "");
    EXPECT_EQ(mas.kod, 1);
    EXPECT_NE(mas.hiba.find("mas.csv: mar letezik, es nem korido-rangsor tablazat: nem irom felul"),
              string::npos)
        << mas.hiba;
    EXPECT_EQ(segito::Olvas(d + "/mas.csv"), "mas\n");
    for (const char* rossz : {" -o sz1.txt", " -o ./szoveg-nevek.txt", " --html szoveg.csv -o szoveg.csv"}) {
        const string elotte = segito::Olvas(d + "/sz1.txt");
        EXPECT_EQ(Futtat(parancs + rossz, "").kod, 2) << rossz;
        EXPECT_EQ(segito::Olvas(d + "/sz1.txt"), elotte) << rossz;
    }
    EXPECT_EQ(Futtat(kRangsor + " -o x.csv sz1.txt", "").kod, 2);
    if (!Fut("soffice")) {
        GTEST_SKIP()
            << "LibreOffice (soffice) is not installed: the CSV was read back by the test's own reader";
    }
    ASSERT_EQ(
        std::system(("cd '" + d + "' && timeout 300 soffice -env:UserInstallation=file://" + d +
                     "/lo --headless --infilter=CSV:59,34,76,1,,1038,false,true --convert-to fods szoveg.csv "
                     ">/dev/null 2>&1")
                        .c_str()),
        0);
    const auto lap = FodsCellak(segito::Olvas(d + "/szoveg.fods"));
    ASSERT_GE(lap.size(), nevek.size() + 1);
    for (size_t i = 1; i <= nevek.size(); ++i) {
        ASSERT_GE(lap[i].size(), 7U) << i;
        EXPECT_EQ(lap[i][2].first, "string") << lap[i][2].second;
        EXPECT_EQ(lap[i][2].second, cellak[i][2]);
        for (const size_t j : {0U, 1U, 3U, 4U, 5U, 6U}) {
            EXPECT_EQ(lap[i][j].first, "float") << i << ":" << j << " " << lap[i][j].second;
            EXPECT_EQ(lap[i][j].second, cellak[i][j]) << i << ":" << j;
        }
    }
}

// A class of n students over h heats of 12 laps, as pre1-javitott.txt ...
// and pre-nevek.txt: names of 31 characters or more, with accented
// capitals. The heats' names as one argument string.
string Osztaly(const string& pre, int n, int h)
{
    const string& d = segito::Mappa();
    const std::vector<string> elo = {"Szőke-Kovács Árpádné Benedek", "Ürményi-Felsőbüki Íris Zsófia",
                                     "Öveges-Nagy Őrs Ödön Zsigmond"};
    string nevek;
    for (int i = 0; i < n; ++i) {
        nevek += elo[static_cast<size_t>(i) % elo.size()] + " " + std::to_string(10 + i) + "\n";
    }
    std::ofstream(d + "/" + pre + "-nevek.txt", std::ios::binary) << nevek;
    string fajlok;
    for (int f = 1; f <= h; ++f) {
        string t = std::to_string(n) + " 12\n";
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < 12; ++j) {
                t += std::to_string(60 + (i * 7 + j * 13 + f * 5) % 70) + (j == 11 ? "\n" : " ");
            }
        }
        const string nev = pre + std::to_string(f) + "-javitott.txt";
        std::ofstream(d + "/" + nev) << t;
        fajlok += " " + nev;
    }
    return fajlok;
}

// The page for the wall, as a browser prints and shows it. The season of
// a class prints on the first A4 page with its title, in type as large as
// fits (a class of 30 over 12 heats in 14 points or more), every name
// whole; the heats follow, as many on a page as fit whole (5 x 3: one
// page; 30 x 12 and 40 x 12: a page each); --csak-osszesen prints the
// season alone. On screen at 400 and 1200 pixels no page is wider than
// the window, every bar shows, nothing clips a letter (the page looks the
// same as with nothing in its cells allowed to clip), and at 400 pixels
// a long name takes two lines. A run that ranks nothing leaves the page
// before it.
TEST_F(TarsakTest, ThePageIsForTheWall)
{
    const string& d = segito::Mappa();
    const string cim = "8.a osztály – 2026/27 őszi félév";
    struct Osztalya {
        string pre;
        int n;
        int h;
        size_t oldalak;
    };
    const std::vector<Osztalya> osztalyok = {{"ot", 5, 3, 2}, {"har", 30, 12, 13}, {"fal", 40, 12, 13}};
    for (const Osztalya& o : osztalyok) {
        const string fajlok = Osztaly(o.pre, o.n, o.h);
        std::remove((d + "/" + o.pre + ".html").c_str());
        const Futas f = Futtat(kRangsor + " --osszesen --nevek " + o.pre + "-nevek.txt --cim '" + cim +
                                   "' --html " + o.pre + ".html" + fajlok,
                               "");
        ASSERT_EQ(f.kod, 0) << f.hiba;
    }
    const string fajlok = Osztaly("fal", 40, 12);
    std::remove((d + "/fal1.html").c_str());
    ASSERT_EQ(Futtat(kRangsor + " --csak-osszesen --nevek fal-nevek.txt --html fal1.html" + fajlok, "").kod,
              0);
    ASSERT_EQ(Futtat(kRangsor + " --html kicsi.html jo.txt", "").kod, 0);
    // A count of 1 beside a leader's 300.
    {
        std::ofstream f(d + "/hosszu-sav.txt");
        f << "2 300\n";
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 300; ++j) {
                f << (i == 0 || j == 0 ? "1" : "95") << (j == 299 ? "\n" : " ");
            }
        }
    }
    ASSERT_EQ(Futtat(kRangsor + " --html sav.html hosszu-sav.txt", "").kod, 0);
    const string oldal = segito::Olvas(d + "/fal.html");
    EXPECT_LT(oldal.find("Összesen: 12 futam"), oldal.find("fal1: 40 versenyz"));
    const string egy = segito::Olvas(d + "/fal1.html");
    EXPECT_EQ(egy.find("fal1: 40 versenyz"), string::npos);
    // A wrong names file ranks nothing: the page stands as it was.
    std::ofstream(d + "/ket-nev.txt") << "A\nB\n";
    EXPECT_EQ(Futtat(kRangsor + " --nevek ket-nev.txt --html fal.html fal1-javitott.txt", "").kod, 1);
    EXPECT_EQ(segito::Olvas(d + "/fal.html"), oldal);
    if (!Fut("chromium")) {
        GTEST_SKIP() << "chromium is not installed: the page was not printed or shown";
    }
    const string chromium = "cd '" + d + "' && timeout 120 chromium --headless --no-sandbox --disable-gpu ";
    const auto Nyomtat = [&](const string& lap, const string& pdf) {
        std::remove((d + "/" + pdf).c_str());
        EXPECT_EQ(std::system((chromium + "--no-pdf-header-footer --print-to-pdf=" + d + "/" + pdf +
                               " file://" + d + "/" + lap + " >/dev/null 2>&1")
                                  .c_str()),
                  0);
        const string b = segito::Olvas(d + "/" + pdf);
        size_t db = 0;
        for (size_t p = b.find("/Type"); p != string::npos; p = b.find("/Type", p + 1)) {
            size_t q = p + 5;
            while (q < b.size() && (b[q] == ' ' || b[q] == '\n')) {
                ++q;
            }
            db += b.compare(q, 5, "/Page") == 0 && b.compare(q, 6, "/Pages") != 0 ? 1 : 0;
        }
        return db;
    };
    // The page in a frame as wide as the screen: its own scroll width
    // against the width it is given, its thinnest bar, and the most lines
    // a name takes.
    for (const int szeles : {400, 1200}) {
        for (const char* lap : {"fal.html", "kicsi.html", "sav.html"}) {
            std::ofstream(d + "/keret.html")
                << R"(<!DOCTYPE html><html><body style="margin:0"><iframe id="f" src=")" << lap
                << R"(" width=")" << szeles << R"(" height="800" style="border:0"></iframe><script>)"
                << "document.getElementById('f').addEventListener('load',function(){"
                   "var e=this.contentDocument.documentElement;"
                   "var s=Array.prototype.map.call(e.querySelectorAll('rect'),function(x){"
                   "return x.getBoundingClientRect().width;});"
                   "var n=Array.prototype.map.call(e.querySelectorAll('.n'),function(x){"
                   "return x.getClientRects().length;});"
                   "document.body.setAttribute('data-meret',e.scrollWidth+' '+e.clientWidth+' '+"
                   "Math.min.apply(null,s)+' '+Math.max.apply(null,n.concat([0])));});"
                   "</script></body></html>\n";
            ASSERT_EQ(std::system((chromium +
                                   "--allow-file-access-from-files --window-size=1400,900 "
                                   "--virtual-time-budget=5000 --dump-dom file://" +
                                   d + "/keret.html >keret.dom 2>/dev/null")
                                      .c_str()),
                      0);
            const string dom = segito::Olvas(d + "/keret.dom");
            const size_t i = dom.find("data-meret=\"");
            ASSERT_NE(i, string::npos) << dom.substr(0, 300);
            std::istringstream m(dom.substr(i + 12));
            int gorget = 0;
            int ablak = 0;
            double sav = 0;
            int sorok = -1;
            m >> gorget >> ablak >> sav >> sorok;
            EXPECT_GT(ablak, szeles - 30) << lap;
            EXPECT_LE(gorget, ablak) << lap << " at " << szeles << " px scrolls sideways";
            EXPECT_GE(sav, 1.5) << lap << " at " << szeles << " px: a bar too thin to see";
            if (string(lap) == "fal.html") {
                EXPECT_EQ(sorok, szeles == 400 ? 2 : 1)
                    << "the lines of the longest name at " << szeles << " px";
            }
        }
        // Shown as it is and with nothing in its cells allowed to clip:
        // the same pixels, the accents above capitals (Á, Í, Ö, Ő, Ü) and
        // the ends of names included.
        const string lap = segito::Olvas(d + "/har.html");
        const size_t fej = lap.find("</head>");
        ASSERT_NE(fej, string::npos);
        std::ofstream(d + "/har-egesz.html", std::ios::binary)
            << lap.substr(0, fej)
            << "<style>td,td span,th,th span{overflow:visible!important;text-overflow:clip!important}</style>"
            << lap.substr(fej);
        const auto Kep = [&](const string& html, const string& png) {
            std::remove((d + "/" + png).c_str());
            EXPECT_EQ(std::system((chromium + "--hide-scrollbars --screenshot=" + d + "/" + png +
                                   " --window-size=" + std::to_string(szeles) + ",900 file://" + d + "/" +
                                   html + " >/dev/null 2>&1")
                                      .c_str()),
                      0);
            return segito::Olvas(d + "/" + png);
        };
        const string kep = Kep("har.html", "har.png");
        ASSERT_GT(kep.size(), 1000U);
        EXPECT_TRUE(kep == Kep("har-egesz.html", "har-egesz.png"))
            << "something is clipped at " << szeles << " px";
    }
    // The print type is reckoned in the faces the page asks for; in a wider
    // one the season no longer fits its page.
    if (std::system(
            "fc-list 2>/dev/null | grep -qE 'DejaVu Sans Condensed|Arial|Liberation Sans|Helvetica'") != 0) {
        GTEST_SKIP()
            << "none of the page's faces (DejaVu Sans Condensed, Arial, Liberation Sans, Helvetica) is "
               "installed (Debian: fonts-dejavu-extra): the page was not printed";
    }
    for (const Osztalya& o : osztalyok) {
        EXPECT_EQ(Nyomtat(o.pre + ".html", o.pre + ".pdf"), o.oldalak) << o.pre;
    }
    EXPECT_EQ(Nyomtat("fal1.html", "fal1.pdf"), 1U);
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0) {
        GTEST_SKIP()
            << "pdftotext (Debian: poppler-utils) is not installed: the printed pages' text was not read";
    }
    // Each printed page's text, and the height of a name's first word on
    // the first page: a face's ascent and descent, 1.165 times
    // its type's size.
    const auto Szoveg = [&](const string& pdf, size_t lapszam) {
        EXPECT_EQ(std::system(("cd '" + d + "' && pdftotext -layout -f " + std::to_string(lapszam) + " -l " +
                               std::to_string(lapszam) + " " + pdf + " lap.txt")
                                  .c_str()),
                  0);
        return segito::Olvas(d + "/lap.txt");
    };
    const auto Betu = [&](const string& pdf) {
        EXPECT_EQ(std::system(("cd '" + d + "' && pdftotext -bbox -f 1 -l 1 " + pdf + " lap.bbox").c_str()),
                  0);
        const string b = segito::Olvas(d + "/lap.bbox");
        const size_t i = b.find(">Szőke-Kovács<");
        const size_t w = b.rfind("<word", i);
        if (i == string::npos || w == string::npos) {
            return 0.0;
        }
        const auto attr = [&b, w](const string& a) {
            return std::stod(b.substr(b.find(a + "=\"", w) + a.size() + 2));
        };
        return (attr("yMax") - attr("yMin")) / 1.165;
    };
    for (const Osztalya& o : osztalyok) {
        std::vector<string> nevek;
        std::istringstream be(segito::Olvas(d + "/" + o.pre + "-nevek.txt"));
        for (string n; std::getline(be, n);) {
            nevek.push_back(n);
        }
        const string elso = Szoveg(o.pre + ".pdf", 1);
        EXPECT_NE(elso.find(cim), string::npos) << o.pre << ":\n" << elso;
        EXPECT_NE(
            elso.find("Összesen: " + std::to_string(o.h) + " futam, " + std::to_string(o.n) + " versenyző"),
            string::npos)
            << o.pre << ":\n"
            << elso;
        EXPECT_EQ(elso.find(o.pre + "1:"), string::npos) << o.pre << ": a heat on the season's page";
        for (const string& n : nevek) {
            EXPECT_NE(elso.find(n), string::npos)
                << o.pre << ": " << n << " not whole on the season's page:\n"
                << elso;
        }
        const double pt = Betu(o.pre + ".pdf");
        // to a tenth of a point, as the box is rounded
        EXPECT_GE(pt + 0.1, o.n <= 30 ? 14.0 : 10.0) << o.pre << ": the season's type";
        for (int h = 1; h <= o.h; ++h) {
            const size_t hanyadik = o.oldalak == 2 ? 2 : static_cast<size_t>(h) + 1;
            const string t = Szoveg(o.pre + ".pdf", hanyadik);
            EXPECT_NE(t.find(o.pre + std::to_string(h) + ": " + std::to_string(o.n) + " versenyző, 12 kör"),
                      string::npos)
                << o.pre << " " << h << ":\n"
                << t;
            EXPECT_NE(t.find("– korido eredménye"), string::npos) << o.pre << " " << h;
            for (const string& n : nevek) {
                EXPECT_NE(t.find(n), string::npos) << o.pre << " " << h << ": " << n << " not whole";
            }
        }
    }
}

namespace {

// Each sheet of a flat OpenDocument file, by name: its rows' cells as type
// and text, the empty cells at a row's end left out.
std::map<string, std::vector<std::vector<std::pair<string, string>>>> FodsLapok(const string& x)
{
    std::map<string, std::vector<std::vector<std::pair<string, string>>>> lapok;
    const string jel = "<table:table table:name=\"";
    for (size_t p = x.find(jel); p != string::npos;) {
        const size_t n = p + jel.size();
        const string nev = x.substr(n, x.find('"', n) - n);
        const size_t kov = x.find(jel, n);
        auto sorok = FodsCellak(x.substr(p, kov == string::npos ? string::npos : kov - p));
        for (auto& s : sorok) {
            while (!s.empty() && s.back().first.empty() && s.back().second.empty()) {
                s.pop_back();
            }
            // A blank that would be lost in XML's text is LibreOffice's element.
            for (auto& c : s) {
                for (size_t k = c.second.find("<text:s/>"); k != string::npos;
                     k = c.second.find("<text:s/>", k)) {
                    c.second = c.second.substr(0, k) + " " + c.second.substr(k + 9);
                }
            }
        }
        while (!sorok.empty() && sorok.back().empty()) {
            sorok.pop_back();
        }
        lapok[nev] = sorok;
        p = kov;
    }
    return lapok;
}

// A Python that has openpyxl, or empty.
string Openpyxl()
{
    for (const char* py : {"python3", "/usr/bin/python3"}) {
        if (std::system((string(py) + " -c 'import openpyxl' >/dev/null 2>&1").c_str()) == 0) {
            return py;
        }
    }
    return {};
}

} // namespace

// The term as a workbook: the season and each heat a sheet, every cell as
// the ranking has it, whatever a name looks like (a formula, a number, a
// date, a format's own escape), read back by LibreOffice and by openpyxl
// cell by cell against the TSV's lines of the same run. It replaces its own
// earlier workbook, and nothing else.
TEST_F(TarsakTest, TheWorkbookKeepsEveryCellAsWritten)
{
    const string& d = segito::Mappa();
    const std::vector<string> nevek = {"=1+1",      "0012",     "május 1.",   "Május 1.",   "IX. 15",
                                       "1,5",       "12:30",    "IGAZ",       "TRUE",       "_x0041_",
                                       "50%",       " Anna",    "a<b>&\"c'",  "Kovács Éva", "Íris Ürményi",
                                       "+36 1 234", "@SUM(A1)", "2026.12.17", "Öt Ödön Őrs"};
    string nevekFajl;
    std::vector<string> heatek = {"8a_futam-1-javitott.txt", "8a_futam-2-javitott.txt",
                                  "x/8a_futam-3-javitott.txt"};
    std::filesystem::create_directories(d + "/x");
    for (const string& n : nevek) {
        nevekFajl += n + "\n";
    }
    std::ofstream(d + "/fuzet-nevek.txt", std::ios::binary) << nevekFajl;
    string fajlok;
    for (size_t f = 0; f < heatek.size(); ++f) {
        string t = std::to_string(nevek.size()) + " 4\n";
        for (size_t i = 0; i < nevek.size(); ++i) {
            for (size_t j = 0; j < 4; ++j) {
                t += std::to_string(80 + (i * 3 + j * 7 + f * 5) % 15) + (j == 3 ? "\n" : " ");
            }
        }
        std::ofstream(d + "/" + heatek[f]) << t;
        fajlok += " " + heatek[f];
    }
    const string cim = "8.a osztály – 2026/27 ősz";
    const string alap =
        kRangsor + " --osszesen --nevek fuzet-nevek.txt --nevek fuzet-nevek.txt --nevek fuzet-nevek.txt";
    std::remove((d + "/fuzet.xlsx").c_str());
    const Futas ir = Futtat(alap + " --cim '" + cim + "' --xlsx fuzet.xlsx" + fajlok, "");
    ASSERT_EQ(ir.kod, 0) << ir.hiba;
    const Futas tsv = Futtat(alap + " --tsv" + fajlok, "");
    ASSERT_EQ(tsv.kod, 0) << tsv.hiba;
    // What each sheet must hold, from the TSV's lines: n: a number, s: text.
    std::map<string, std::vector<std::vector<string>>> vart;
    std::map<string, std::map<string, string>> heatSzam; // heat title, name: count
    const std::vector<string> cimek = {"8a_futam-1", "8a_futam-2", "8a_futam-3"};
    for (const auto& sor : TsvOlvas(tsv.ki)) {
        if (sor[0] == "fajl") {
            continue;
        }
        if (sor[0] != "osszesen") {
            const string c = sor[0].substr(sor[0].rfind('/') + 1, sor[0].size() - sor[0].rfind('/') - 1 - 13);
            heatSzam[c][sor[3]] = sor[4];
            std::vector<string> r = {"n:" + sor[1], "n:" + sor[2], "s:" + sor[3], "n:" + sor[4]};
            // korido's racer: the first of the first rank, where it ran a fast lap.
            if (vart[c].empty() && sor[4] != "0") {
                r.emplace_back("s:korido eredménye");
            }
            vart[c].push_back(r);
        }
    }
    for (const auto& sor : TsvOlvas(tsv.ki)) {
        if (sor[0] == "osszesen") {
            std::vector<string> r = {"n:" + sor[1], "s:" + sor[3]};
            for (const string& c : cimek) {
                r.push_back("n:" + heatSzam[c][sor[3]]);
            }
            r.push_back("n:" + sor[4]);
            r.emplace_back("n:3");
            vart["Összesen"].push_back(r);
        }
    }
    ASSERT_EQ(vart["Összesen"].size(), nevek.size());
    const std::map<string, std::vector<string>> fejek = {
        {"Összesen", {"Helyezés", "Név", "8a_futam-1", "8a_futam-2", "8a_futam-3", "Összesen", "Futamok"}},
        {"8a_futam-1", {"Helyezés", "Sorszám", "Név", "Gyors körök", "korido"}}};
    // A sheet read back, against what it must hold.
    const auto Egyezik = [&](const string& olvaso, const string& lap,
                             const std::vector<std::vector<string>>& sorok) {
        const auto& v = vart[lap];
        ASSERT_EQ(sorok.size(), v.size() + 3) << olvaso << " " << lap;
        EXPECT_EQ(sorok[0], std::vector<string>{"s:" + cim}) << olvaso << " " << lap;
        ASSERT_EQ(sorok[1].size(), 1U) << olvaso << " " << lap;
        EXPECT_EQ(sorok[1][0].rfind("s:" + (lap == "Összesen" ? string("Összesen: 3 futam") : lap + ": "), 0),
                  0U)
            << olvaso << " " << sorok[1][0];
        std::vector<string> fej;
        for (const string& f : fejek.at(lap == "Összesen" ? lap : "8a_futam-1")) {
            fej.push_back("s:" + f);
        }
        EXPECT_EQ(sorok[2], fej) << olvaso << " " << lap;
        for (size_t i = 0; i < v.size(); ++i) {
            EXPECT_EQ(sorok[i + 3], v[i]) << olvaso << " " << lap << " row " << i + 4;
        }
    };
    // A write that fails (a file size limit) is told, and leaves nothing.
    std::filesystem::create_directories(d + "/tele");
    const Futas tele = Futtat(
        "(ulimit -f 1 && trap '' XFSZ && " + alap + " --xlsx tele/f.xlsx" + fajlok + " >/dev/null)", "");
    EXPECT_EQ(tele.kod, 1) << tele.hiba;
    EXPECT_NE(tele.hiba.find("tele/f.xlsx: a munkafuzet nem irhato: "), string::npos) << tele.hiba;
    EXPECT_TRUE(std::filesystem::is_empty(d + "/tele"));
    if (!Fut("soffice")) {
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: the workbook was not read back";
    }
    ASSERT_EQ(std::system(("cd '" + d + "' && timeout 300 soffice -env:UserInstallation=file://" + d +
                           "/lo --headless --convert-to fods fuzet.xlsx >/dev/null 2>&1")
                              .c_str()),
              0);
    // Each sheet LibreOffice read back, its cells as their type and text.
    const auto visszaolvasva = [&Egyezik](const char* ki, const string& fods) {
        const auto lapok = FodsLapok(segito::Olvas(fods));
        ASSERT_EQ(lapok.size(), 4U);
        for (const auto& [nev, sorok] : lapok) {
            std::vector<std::vector<string>> s;
            for (const auto& sor : sorok) {
                s.emplace_back();
                for (const auto& [tipus, szoveg] : sor) {
                    s.back().push_back((tipus == "float"    ? "n:"
                                        : tipus == "string" ? "s:"
                                                            : tipus + ":") +
                                       szoveg);
                }
            }
            Egyezik(ki, nev, s);
        }
    };
    visszaolvasva("soffice", d + "/fuzet.fods");
    // The same as an OpenDocument spreadsheet, which LibreOffice reads the
    // same, cell by cell.
    std::remove((d + "/fuzet.ods").c_str());
    const Futas ods = Futtat(alap + " --cim '" + cim + "' --ods fuzet.ods" + fajlok, "");
    ASSERT_EQ(ods.kod, 0) << ods.hiba;
    ASSERT_EQ(std::system(("cd '" + d + "' && timeout 300 soffice -env:UserInstallation=file://" + d +
                           "/lo --headless --convert-to fods --outdir ods fuzet.ods >/dev/null 2>&1")
                              .c_str()),
              0);
    visszaolvasva("soffice, ods", d + "/ods/fuzet.fods");
    // Each replaces only its own kind.
    const Futas masik = Futtat(alap + " --ods fuzet.xlsx" + fajlok, "");
    EXPECT_EQ(masik.kod, 1);
    EXPECT_NE(masik.hiba.find("fuzet.xlsx: mar letezik, es nem korido-rangsor munkafuzet"), string::npos)
        << masik.hiba;
    EXPECT_EQ(Futtat(alap + " --ods fuzet.ods" + fajlok, "").kod, 0);
    // Written again over its own; never over a file of another kind.
    EXPECT_EQ(Futtat(alap + " --cim '" + cim + "' --xlsx fuzet.xlsx" + fajlok, "").kod, 0);
    std::ofstream(d + "/mas.xlsx") << "mas\n";
    const Futas mas = Futtat(alap + " --xlsx mas.xlsx" + fajlok, "");
    EXPECT_EQ(mas.kod, 1);
    EXPECT_NE(mas.hiba.find("mas.xlsx: mar letezik, es nem korido-rangsor munkafuzet: nem irom felul"),
              string::npos)
        << mas.hiba;
    EXPECT_EQ(segito::Olvas(d + "/mas.xlsx"), "mas\n");
    for (const char* rossz : {" --xlsx 8a_futam-1-javitott.txt", " --xlsx ./fuzet-nevek.txt",
                              " --html f.x --xlsx f.x", " --xlsx f.x --ods g.x", " --xlsx="}) {
        const string elotte = segito::Olvas(d + "/8a_futam-1-javitott.txt");
        EXPECT_EQ(Futtat(alap + rossz + fajlok, "").kod, 2) << rossz;
        EXPECT_EQ(segito::Olvas(d + "/8a_futam-1-javitott.txt"), elotte) << rossz;
    }
    const string py = Openpyxl();
    if (py.empty()) {
        GTEST_SKIP() << "openpyxl is not installed (Debian: python3-openpyxl): the workbook was read back by "
                        "LibreOffice alone";
    }
    std::ofstream(d + "/olvas.py")
        << "import openpyxl, sys\n"
           "wb = openpyxl.load_workbook(sys.argv[1])\n"
           "for ws in wb:\n"
           "    sys.stdout.write('#' + ws.title + '\\x1e')\n"
           "    for row in ws.iter_rows(values_only=True):\n"
           "        c = list(row)\n"
           "        while c and c[-1] is None: c.pop()\n"
           "        sys.stdout.write('\\x1f'.join(('n:' + str(v)) if isinstance(v, int) "
           "else ('s:' + v) if isinstance(v, str) else ('?:' + repr(v)) for v in c) + "
           "'\\x1e')\n";
    const Futas o = Futtat(py + " olvas.py fuzet.xlsx", "");
    ASSERT_EQ(o.kod, 0) << o.hiba;
    string lap;
    std::map<string, std::vector<std::vector<string>>> olvasott;
    std::istringstream be(o.ki);
    for (string sor; std::getline(be, sor, '\x1e');) {
        if (sor[0] == '#') {
            lap = sor.substr(1);
            continue;
        }
        std::vector<string> cellak;
        std::istringstream s(sor);
        for (string c; std::getline(s, c, '\x1f');) {
            // openpyxl reads the format's escape of an underscore as it stands.
            const size_t k = c.find("_x005F_");
            cellak.push_back(k == string::npos ? c : c.substr(0, k) + "_" + c.substr(k + 7));
        }
        olvasott[lap].push_back(cellak);
    }
    ASSERT_EQ(olvasott.size(), 4U) << o.ki;
    for (const auto& [nev, sorok] : olvasott) {
        Egyezik("openpyxl", nev, sorok);
    }
}
