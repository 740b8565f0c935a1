// The korido executable end to end, in a scratch folder of data files.
#include "segito.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using std::string;

// A cross-built korido runs under the target's emulator (a single word).
#ifdef KORIDO_EMULATOR
#define KORIDO_INDITAS KORIDO_EMULATOR " '" KORIDO_EXE "'"
#else
#define KORIDO_INDITAS "'" KORIDO_EXE "'"
#endif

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
    const string parancs = "cd '" + d + "' && " KORIDO_INDITAS;
    Futas f;
    const int s = std::system((parancs + " <be >ki 2>hiba " + atiranyitas).c_str());
    f.kod = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    EXPECT_EQ(std::system((parancs + " <be >egyben 2>&1 " + atiranyitas).c_str()), s);
    f.ki = segito::Olvas(d + "/ki");
    f.hiba = segito::Olvas(d + "/hiba");
    f.egyben = segito::Olvas(d + "/egyben");
    return f;
}

struct Csucs {
    int kod;
    string ki;
    long kib; // peak resident memory
};

// Starts korido in the scratch folder on its file be, standard output into
// ki and standard error into hiba, with its address space limited to kib
// KiB (0: no limit); the caller waits for it.
pid_t Indit(const string& be, long kib)
{
    const string& d = segito::Mappa();
    const pid_t pid = fork();
    if (pid == 0) {
        const int bef = open((d + "/" + be).c_str(), O_RDONLY);
        const int ki = open((d + "/ki").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int hiba = open((d + "/hiba").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (bef < 0 || ki < 0 || hiba < 0 || chdir(d.c_str()) != 0) {
            _exit(127);
        }
        dup2(bef, 0);
        dup2(ki, 1);
        dup2(hiba, 2);
        const rlimit l{static_cast<rlim_t>(kib) * 1024, static_cast<rlim_t>(kib) * 1024};
        if (kib != 0 && setrlimit(RLIMIT_AS, &l) != 0) {
            _exit(126);
        }
#ifdef KORIDO_EMULATOR
        execlp(KORIDO_EMULATOR, KORIDO_EMULATOR, KORIDO_EXE, static_cast<char*>(nullptr));
#else
        execl(KORIDO_EXE, KORIDO_EXE, static_cast<char*>(nullptr));
#endif
        _exit(127);
    }
    return pid;
}

// Runs korido on the given first line of input and reports the kernel's
// account of its peak resident memory.
Csucs CsucsMemoria(const string& nevek)
{
    const string& d = segito::Mappa();
    std::ofstream(d + "/be", std::ios::binary) << nevek << '\n';
    const pid_t pid = Indit("be", 0);
    int allapot = 0;
    rusage ru{};
    EXPECT_EQ(wait4(pid, &allapot, 0, &ru), pid);
    return {WIFEXITED(allapot) ? WEXITSTATUS(allapot) : -1, segito::Olvas(d + "/ki"), ru.ru_maxrss};
}

// An address space of 64 MiB: a few times what korido needs to start.
constexpr long kKorlat = 64L * 1024;

// Runs korido on the input file be under an address-space limit of kib KiB.
Futas Korlattal(const string& be, long kib)
{
    const string& d = segito::Mappa();
    const pid_t pid = Indit(be, kib);
    int allapot = 0;
    EXPECT_EQ(waitpid(pid, &allapot, 0), pid);
    Futas f;
    f.kod = WIFEXITED(allapot) ? WEXITSTATUS(allapot) : -1;
    f.ki = segito::Olvas(d + "/ki");
    f.hiba = segito::Olvas(d + "/hiba");
    return f;
}

// Sanitizers multiply memory use and an emulator adds its own, so those
// builds check the outcome only, on smaller files.
#if defined(KORIDO_SANITIZE) || defined(KORIDO_EMULATOR)
constexpr bool kMemoriaMerheto = false;
#else
constexpr bool kMemoriaMerheto = true;
#endif
constexpr const char* kNemMerheto = "peak memory is not measured under sanitizers or an emulator";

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

// A message that cannot be written is lost output as well: korido stops
// there and exits with 1. Results alone need no standard error.
TEST_F(KoridoTest, LostMessageIsAnError)
{
    const struct {
        const char* be;
        const char* ki;
        int kod;
    } esetek[] = {
        {"b.txt a.txt\n", "b.txt:", 1},
        {"a.txt u.txt c.txt\n", "a.txt:Eredmeny:2\nu.txt:", 1},
        {"a.txt c.txt\n", "a.txt:Eredmeny:2\nc.txt:nem volt\n", 0},
    };
    for (const auto& e : esetek) {
        const Futas f = Futtat(e.be, "2>/dev/full");
        EXPECT_EQ(f.kod, e.kod) << e.be;
        EXPECT_EQ(f.ki, e.ki) << e.be;
    }
}

TEST_F(KoridoTest, NamesThatAreNoDataFile)
{
    std::ofstream(segito::Mappa() + "/csonka.txt") << "2 3\n85 88 91\n92 9";
    const Futas f = Futtat(segito::Mappa() + " /dev/null nincs/a.txt csonka.txt\n");
    EXPECT_EQ(f.egyben,
              segito::Mappa() +
                  ":Hibas fajl!\n/dev/null:Ures fajl!\nnincs/a.txt:Hibas fajl!\ncsonka.txt:Hibas fajl!\n");
    EXPECT_EQ(f.kod, 0);
}

TEST_F(KoridoTest, HundredThousandNames)
{
    string nevek;
    string vart;
    for (int i = 0; i < 100000; ++i) {
        const char* nev = i % 3 == 0 ? "c.txt" : i % 3 == 1 ? "a.txt" : "nincs.txt";
        nevek += nev;
        nevek += ' ';
        vart += nev;
        vart += i % 3 == 0 ? ":nem volt\n" : i % 3 == 1 ? ":Eredmeny:2\n" : ":";
    }
    const Futas f = Futtat(nevek + "\n");
    EXPECT_EQ(f.ki, vart);
    EXPECT_EQ(f.kod, 0);
}

// A file that claims far more than it holds is refused without the memory
// its counts would need, also where its size seems to vouch for them: a
// sparse file of 2 GB, or a real one of 40 MB whose first row holds three
// numbers. Memory follows the numbers read, not the claims.
TEST_F(KoridoTest, HugeCountsAreRefusedInLittleMemory)
{
    const string& d = segito::Mappa();
    std::ofstream(d + "/nagy.txt") << "2000000000 2000000000\n85 80\n";
    std::ofstream(d + "/ritka.txt") << "1 2000000000\nx\n";
    const bool ritka = truncate((d + "/ritka.txt").c_str(), static_cast<off_t>(int64_t{2} << 30)) == 0;
    {
        std::ofstream suru(d + "/suru.txt");
        suru << "2 100000000\n1 2 3\n";
        string blokk;
        for (int i = 0; i < (1 << 19); ++i) {
            blokk += "9 ";
        }
        for (int i = 0; i < 20000000 / (1 << 19); ++i) {
            suru << blokk;
        }
    }
    const string nevek = ritka ? "nagy.txt ritka.txt suru.txt a.txt" : "nagy.txt suru.txt a.txt";
    const Csucs c = CsucsMemoria(nevek);
    std::remove((d + "/ritka.txt").c_str());
    std::remove((d + "/suru.txt").c_str());
    EXPECT_EQ(c.ki, ritka ? "nagy.txt:ritka.txt:suru.txt:a.txt:Eredmeny:2\n"
                          : "nagy.txt:suru.txt:a.txt:Eredmeny:2\n");
    EXPECT_EQ(c.kod, 0);
    if (!kMemoriaMerheto) {
        GTEST_SKIP() << kNemMerheto;
    }
    EXPECT_LT(c.kib, 32 * 1024);
    if (!ritka) {
        GTEST_SKIP() << "this file system cannot hold a sparse file of 2 GB; the rest was checked";
    }
}

// One line of several hundred MB: the reader holds the table and a block,
// never the line.
TEST_F(KoridoTest, LongSingleLineNeedsTheTablePlusAConstant)
{
    // A multiple of 3, so that the line is whole patterns; at least 24 MB
    // of table, past the memory bound's second question, whose sum with
    // "no bound" (a build that cannot ask) once wrapped into a refusal.
    const size_t db = kMemoriaMerheto ? 90'000'000 : 6'000'000;
    const string nev = segito::Mappa() + "/sor.txt";
    {
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(nev.c_str(), "wb"), std::fclose);
        ASSERT_TRUE(f);
        std::fprintf(f.get(), "1 %zu\n", db);
        const string minta = "91 89 95 ";
        string blokk;
        for (size_t i = 0; i < size_t{1} << 16; ++i) {
            blokk += minta;
        }
        for (size_t hatra = db; hatra > 0;) {
            const size_t most = std::min(hatra, size_t{3} << 16);
            std::fwrite(blokk.data(), 1, most / 3 * minta.size(), f.get());
            hatra -= most;
        }
        std::fputc('\n', f.get());
    }
    const Csucs c = CsucsMemoria("sor.txt");
    std::remove(nev.c_str());
    EXPECT_EQ(c.ki, "sor.txt:Eredmeny:0\n");
    EXPECT_EQ(c.kod, 0);
    if (!kMemoriaMerheto) {
        GTEST_SKIP() << kNemMerheto;
    }
    const double tabla = static_cast<double>(db) * 4 / 1024;
    EXPECT_LT(static_cast<double>(c.kib), 1.1 * tabla + 32 * 1024);
}

// The names line is read a word at a time: a name longer than any the
// system can open is passed on as it is read, never held, and standard
// input of any length takes a few MiB. Stand-ins for `korido < /dev/zero`.
TEST_F(KoridoTest, NamesOfAnyLengthInBoundedMemory)
{
    const size_t hossz = size_t{kMemoriaMerheto ? 100 : 4} << 20;
    const struct {
        const char* nev;
        char bajt;
        const char* utana; // standard input after the long name
        const char* ki;    // standard output after it
    } esetek[] = {
        {"letters", 'a', " a.txt\nc.txt\n", ":a.txt:Eredmeny:2\n"},
        {"NUL bytes, no line end", '\0', "", ":"},
    };
    for (const auto& e : esetek) {
        {
            std::ofstream be(segito::Mappa() + "/hosszu", std::ios::binary);
            const string blokk(1 << 20, e.bajt);
            for (size_t i = 0; i < hossz / blokk.size(); ++i) {
                be << blokk;
            }
            be << e.utana;
        }
        const Futas f = Korlattal("hosszu", kMemoriaMerheto ? kKorlat : 0);
        std::remove((segito::Mappa() + "/hosszu").c_str());
        EXPECT_EQ(f.kod, 0) << e.nev;
        EXPECT_EQ(f.hiba, "Hibas fajl!\n") << e.nev;
        ASSERT_EQ(f.ki.size(), hossz + std::strlen(e.ki)) << e.nev;
        EXPECT_EQ(f.ki.find_first_not_of(e.bajt), hossz) << e.nev;
        EXPECT_EQ(f.ki.substr(hossz), e.ki) << e.nev;
    }
    if (!kMemoriaMerheto) {
        GTEST_SKIP() << "the address space is not limited under sanitizers or an emulator";
    }
}

// The heap tuning for large tables pads the heap far ahead of the rows; it
// must not turn a file that fits under an address-space limit (ulimit -v)
// into a refusal. 300000 short rows take about 25 MiB.
TEST_F(KoridoTest, LargeTableUnderAnAddressSpaceLimit)
{
    if (!kMemoriaMerheto) {
        GTEST_SKIP() << "the address space is not limited under sanitizers or an emulator";
    }
    const string& d = segito::Mappa();
    {
        std::ofstream f(d + "/sorok.txt");
        f << "300000 10\n";
        for (int i = 0; i < 300000; ++i) {
            f << "95 95 95 95 95 95 95 95 95 " << (i == 123456 ? 80 : 95) << '\n';
        }
    }
    std::ofstream(d + "/be") << "sorok.txt\n";
    const Futas f = Korlattal("be", kKorlat);
    std::remove((d + "/sorok.txt").c_str());
    EXPECT_EQ(f.ki, "sorok.txt:Eredmeny:123456\n");
    EXPECT_EQ(f.hiba, "");
    EXPECT_EQ(f.kod, 0);
}

} // namespace
