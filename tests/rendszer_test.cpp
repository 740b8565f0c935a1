// The reader's platform doors through the module's interface: a file over
// 2 GiB, names that are not plain ASCII, pipes without a size, and a FIFO
// whose writer stays open. Every build must give the same answers, the one
// from the standard library alone included, except where a case says why.
#include "fuggvenyek.h"
#include "segito.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#if !defined(_WIN32) && __has_include(<unistd.h>) && __has_include(<poll.h>)
#define KORIDO_TEST_POSIX 1
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace {

using segito::kElozo;
using segito::kHibas;
using segito::Tabla;

struct Olvasott {
    bool jo;
    Tabla tabla;
    string hiba;
};

Olvasott Beolvas(const string& nev)
{
    Olvasott o{false, kElozo, ""};
    o.jo = segito::Hibakimenet(o.hiba, [&] { return AdatbeFajl(nev, o.tabla); });
    return o;
}

// Where a long is 32 bits (32-bit systems, Windows) ftell cannot tell a size
// past 2 GiB; the file must still read from its start, with its size or
// without.
TEST(RendszerMeret, FilesOver2GiBAreRead)
{
    const string nev = segito::Fajl("1 1\n5\n");
    std::error_code hiba;
    std::filesystem::resize_file(nev, uint64_t{3} << 30, hiba);
    if (hiba) {
        std::filesystem::remove(nev);
        GTEST_SKIP() << "this file system cannot hold a sparse file of 3 GiB: " << hiba.message();
    }
    const Olvasott o = Beolvas(nev);
    std::filesystem::remove(nev);
    EXPECT_TRUE(o.jo);
    EXPECT_EQ(o.tabla, (Tabla{{5}}));
    EXPECT_EQ(o.hiba, "");
}

// Names are bytes on POSIX systems; on Windows a name in UTF-8 and one in
// the ANSI code page both open the file.
TEST(RendszerNevek, NamesBeyondAscii)
{
    const std::filesystem::path mappa(segito::Mappa());
#ifdef _WIN32
    const std::filesystem::path fajl = mappa / L"\u00e9 \u0151.txt";
#else
    const std::filesystem::path fajl = mappa / "\xc3\xa9 \xc5\x91.txt";
#endif
    std::ofstream(fajl, std::ios::binary) << "1 2\n95 85\n";
    const Olvasott utf8 = Beolvas(segito::Mappa() + "/\xc3\xa9 \xc5\x91.txt");
    EXPECT_TRUE(utf8.jo) << utf8.hiba;
    EXPECT_EQ(utf8.tabla, (Tabla{{95, 85}}));
#ifdef _WIN32
    // A name in the ANSI code page, where that page has its letter.
    const std::filesystem::path fajl2 = mappa / L"\u00e9.txt";
    std::ofstream(fajl2, std::ios::binary) << "1 1\n80\n";
    char ansi[16];
    BOOL potolt = FALSE;
    const int db = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, L"\u00e9.txt", -1, ansi, sizeof ansi,
                                       nullptr, &potolt);
    if (db > 0 && !potolt) {
        const Olvasott a = Beolvas(segito::Mappa() + "/" + ansi);
        EXPECT_TRUE(a.jo) << "code page " << GetACP() << ": " << a.hiba;
        EXPECT_EQ(a.tabla, (Tabla{{80}}));
    } else {
        std::cout << "the ANSI code page " << GetACP() << " has no \u00e9: not tried\n";
    }
    std::filesystem::remove(fajl2);
#endif
    std::filesystem::remove(fajl);
}

#ifdef KORIDO_TEST_POSIX

// A pipe has no size to reserve by, so its rows grow as they are read; a row
// wider than the first reservation has to grow several times.
TEST(RendszerCso, PipesAreReadWithoutKnowingTheirSize)
{
    Tabla szeles(2, vector<int>(70000));
    string szoveg = "2 70000\n";
    for (size_t i = 0; i < szeles.size(); ++i) {
        for (size_t j = 0; j < szeles[i].size(); ++j) {
            szeles[i][j] = static_cast<int>((i * 7 + j * 13) % 71 + 60);
            szoveg += to_string(szeles[i][j]);
            szoveg += j + 1 < szeles[i].size() ? ' ' : '\n';
        }
    }
    const struct {
        string tartalom;
        bool jo;
    } esetek[] = {
        {szoveg, true},
        {szoveg.substr(0, szoveg.size() - 1) + " 5\n", false},
        {"2 2000000000\n1 2\n", false},
    };
    for (const auto& e : esetek) {
        const string fajl = segito::Fajl(e.tartalom);
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> cso(popen(("cat '" + fajl + "'").c_str(), "r"),
                                                                  pclose);
        ASSERT_TRUE(cso);
        const Olvasott o = Beolvas("/dev/fd/" + to_string(fileno(cso.get())));
        EXPECT_EQ(o.jo, e.jo);
        EXPECT_EQ(o.tabla, e.jo ? szeles : kElozo);
        EXPECT_EQ(o.hiba, e.jo ? "" : kHibas);
    }
}

// A writer that keeps its FIFO open (tail -f, a terminal) sends the rows
// and then nothing: the reader must answer once the rows are in, without
// waiting for the end of the data it never needs. The writer holds the FIFO
// open until the test lets it go, or for 20 s; its exit status says which.
TEST(RendszerCso, AFifoAnswersAsSoonAsItsRowsAreIn)
{
#ifdef KORIDO_SZABVANY
    const char* const miert = "fread waits for a whole block: the standard library has no read that returns "
                              "what is there";
    GTEST_SKIP() << miert;
#endif
    const string fifo = segito::Mappa() + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int vezerlo[2];
    ASSERT_EQ(pipe(vezerlo), 0);
    const pid_t iro = fork();
    ASSERT_GE(iro, 0);
    if (iro == 0) {
        close(vezerlo[1]);
        const int f = open(fifo.c_str(), O_WRONLY);
        const char sorok[] = "2 2\n85 95\n91 80\n";
        if (f < 0 || write(f, sorok, sizeof sorok - 1) != static_cast<ssize_t>(sizeof sorok - 1)) {
            _exit(2);
        }
        pollfd v{vezerlo[0], POLLIN, 0};
        _exit(poll(&v, 1, 20000) == 1 ? 0 : 1);
    }
    close(vezerlo[0]);
    const Olvasott o = Beolvas(fifo);
    close(vezerlo[1]); // lets the writer go
    int allapot = 0;
    ASSERT_EQ(waitpid(iro, &allapot, 0), iro);
    std::remove(fifo.c_str());
    EXPECT_TRUE(o.jo) << o.hiba;
    EXPECT_EQ(o.tabla, (Tabla{{85, 95}, {91, 80}}));
    ASSERT_TRUE(WIFEXITED(allapot));
    EXPECT_EQ(WEXITSTATUS(allapot), 0) << "the reader waited for the writer to close its FIFO";
}

// A large table is read with glibc's mmap threshold raised, so that its
// rows share the heap's huge pages; afterwards the allocator must be as a
// caller expects it, mapping a block of 1 MiB on its own, not taking it
// from the heap.
TEST(RendszerKupac, TheAllocatorIsPutBackAfterALargeTable)
{
#if !defined(__GLIBC__) || defined(KORIDO_SANITIZE) || defined(KORIDO_SZABVANY)
    GTEST_SKIP() << "the heap is tuned with glibc's own allocator only";
#else
    if (sizeof(void*) != 8) {
        GTEST_SKIP() << "the heap is tuned on 64-bit systems only";
    }
    string szoveg = "32 50000\n";
    for (int i = 0; i < 32; ++i) {
        for (int j = 0; j < 50000; ++j) {
            szoveg += j == 0 ? "85" : " 95";
        }
        szoveg += '\n';
    }
    const Olvasott o = Beolvas(segito::Fajl(szoveg));
    ASSERT_TRUE(o.jo) << o.hiba;
    ASSERT_EQ(o.tabla.size(), 32U);
    const std::unique_ptr<void, void (*)(void*)> blokk(std::malloc(size_t{1} << 20), std::free);
    ASSERT_TRUE(blokk);
    EXPECT_GT(blokk.get(), sbrk(0)) << "a block of 1 MiB came from the heap after the read";
#endif
}

#endif

} // namespace
