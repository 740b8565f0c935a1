// The korido executable end to end, in a scratch folder of data files.
#include "segito.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

using std::string;

struct Futas {
    string ki;
    string hiba;
    string egyben; // both streams into one file
    int kod;
};

// Runs korido in the scratch folder with the given standard input, once with
// the two streams apart and once with both into one file; atiranyitas comes
// last, so it can override either.
Futas Futtat(const string& bemenet, const string& atiranyitas = "")
{
    const string& d = segito::Mappa();
    std::ofstream(d + "/be", std::ios::binary) << bemenet;
    const string parancs = "cd '" + d + "' && '" KORIDO_EXE "'";
    Futas f;
    const int s = std::system((parancs + " <be >ki 2>hiba " + atiranyitas).c_str());
    f.kod = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    EXPECT_EQ(std::system((parancs + " <be >egyben 2>&1 " + atiranyitas).c_str()), s);
    f.ki = segito::Olvas(d + "/ki");
    f.hiba = segito::Olvas(d + "/hiba");
    f.egyben = segito::Olvas(d + "/egyben");
    return f;
}

class KoridoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const string& d = segito::Mappa();
        std::ofstream(d + "/a.txt") << "3 4\n95 88 91 87\n92 93 90 99\n85 80 91 89\n";
        std::ofstream(d + "/c.txt") << "2 2\n90 91\n95 90\n";
        std::ofstream(d + "/x.txt") << "2 2\n80 81\n82\n";
        std::ofstream(d + "/u.txt") << "\n";
        // A wider table first, so that a leftover cell would change d's answer.
        std::ofstream(d + "/w.txt") << "2 3\n95 95 95\n80 80 80\n";
        std::ofstream(d + "/d.txt") << "2 1\n80\n95\n";
    }
};

TEST_F(KoridoTest, OneResultPerNameInOrder)
{
    const Futas f = Futtat("a.txt b.txt c.txt\n");
    EXPECT_EQ(f.ki, "a.txt:Eredmeny:2\nb.txt:c.txt:nem volt\n");
    EXPECT_EQ(f.hiba, "Hibas fajl!\n");
    EXPECT_EQ(f.egyben, "a.txt:Eredmeny:2\nb.txt:Hibas fajl!\nc.txt:nem volt\n");
    EXPECT_EQ(f.kod, 0);
}

TEST_F(KoridoTest, EveryMessageOnTheSharedStream)
{
    const Futas f = Futtat("x.txt u.txt w.txt d.txt d.txt\n");
    EXPECT_EQ(f.egyben, "x.txt:Hibas fajl!\nu.txt:Ures fajl!\nw.txt:Eredmeny:1\nd.txt:Eredmeny:0\n"
                        "d.txt:Eredmeny:0\n");
    EXPECT_EQ(f.hiba, "Hibas fajl!\nUres fajl!\n");
    EXPECT_EQ(f.kod, 0);
}

TEST_F(KoridoTest, NamesAreWhitespaceSeparatedWordsOfTheFirstLineOnly)
{
    const string vart = "c.txt:nem volt\na.txt:Eredmeny:2\n";
    for (const string be : {"c.txt a.txt", " \t c.txt \t\v\f  a.txt \r\n", "c.txt a.txt\na.txt c.txt\n"}) {
        const Futas f = Futtat(be);
        EXPECT_EQ(f.ki, vart) << be;
        EXPECT_EQ(f.hiba, "") << be;
        EXPECT_EQ(f.kod, 0) << be;
    }
}

TEST_F(KoridoTest, NoNamesNoOutput)
{
    for (const string be : {"", "\n", " \t \r\n", "\na.txt\n"}) {
        const Futas f = Futtat(be);
        EXPECT_EQ(f.egyben, "") << be;
        EXPECT_EQ(f.kod, 0) << be;
    }
    const Futas zart = Futtat("", "<&-");
    EXPECT_EQ(zart.egyben, "");
    EXPECT_EQ(zart.kod, 0);
}

TEST_F(KoridoTest, LostOutputIsAnError)
{
    for (const string be : {"a.txt\n", "c.txt\n", "b.txt a.txt\n"}) {
        const Futas f = Futtat(be, ">/dev/full");
        EXPECT_EQ(f.kod, 1) << be;
        EXPECT_NE(f.hiba.find("Irasi hiba!\n"), string::npos) << be;
    }
}

} // namespace
