// Names and letters beyond ASCII as the teacher typed them: the names line
// in each encoding Windows programs give it, text for a console as UTF-16,
// commands quoted for the system they are shown on, and one file by any
// spelling of its name.
#include "mentes.h"
#include "segito.h"
#include "tars.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// UTF-16 text as the bytes of a stream, low byte first or not.
std::string Bajtok(const std::u16string& s, bool le)
{
    std::string b;
    for (const char16_t u : s) {
        const char also = static_cast<char>(u & 0xFF);
        const char felso = static_cast<char>(u >> 8);
        b += le ? also : felso;
        b += le ? felso : also;
    }
    return b;
}

struct NevsorEset {
    const char* nev;
    std::string be;
    std::vector<std::string> szavak;
    std::string maradek; // what is left of the stream after the line
};

class NevsorKodolas : public ::testing::TestWithParam<NevsorEset> {};

// Whatever the line's encoding, its names come as UTF-8 where names are
// text (Windows), and nothing past its line feed is taken: korido-bevitel
// reads its answers after it.
TEST_P(NevsorKodolas, NamesComeAsUtf8)
{
    std::stringbuf be(GetParam().be);
    nevsor::Nevsor sor(&be, true);
    std::ostringstream tul;
    std::vector<std::string> szavak;
    while (sor.Kovetkezo(tul)) {
        szavak.push_back(sor.nev());
    }
    EXPECT_EQ(szavak, GetParam().szavak);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(&be), std::istreambuf_iterator<char>()),
              GetParam().maradek);
}

const std::string kOszi = "\xc5\x91szi.txt"; // őszi.txt
const std::string kKar = "K\xc3\xa1r";       // Kár

INSTANTIATE_TEST_SUITE_P(
    Esetek, NevsorKodolas,
    ::testing::Values(
        NevsorEset{"bytes", "a.txt  " + kOszi + "\nmaradek", {"a.txt", kOszi}, "maradek"},
        NevsorEset{"utf8_bom", "\xEF\xBB\xBF" + kOszi + " x\r\nmaradek", {kOszi, "x"}, "maradek"},
        // A first byte of a mark that is none belongs to the name.
        NevsorEset{"no_bom_ef", "\357a \357\273b\n", {"\357a", "\357\273b"}, ""},
        NevsorEset{"no_bom_efbb", "\357\273a\n", {"\357\273a"}, ""},
        NevsorEset{"utf16le_bom",
                   Bajtok(u"\uFEFF\u0151szi.txt K\u00e1r\r\n", true) + "maradek",
                   {kOszi, kKar},
                   "maradek"},
        NevsorEset{"utf16be_bom",
                   Bajtok(u"\uFEFF\u0151szi.txt\tK\u00e1r\n", false) + "maradek",
                   {kOszi, kKar},
                   "maradek"},
        // PowerShell's pipe and a Notepad file without the mark.
        NevsorEset{"utf16le", Bajtok(u"a.txt K\u00e1r\r\n", true) + "x", {"a.txt", kKar}, "x"},
        NevsorEset{"surrogates", Bajtok(u"\uFEFF\U0001F3C1.txt", true), {"\xF0\x9F\x8F\x81.txt"}, ""},
        // A lone half of a pair is no letter; the unit after it still is.
        NevsorEset{"lone_surrogates",
                   Bajtok(u"\uFEFF\xD800x\xDC00\u0062", true),
                   {"\357\277\275x\357\277\275b"},
                   ""},
        NevsorEset{"odd_byte", Bajtok(u"\uFEFFab", true) + "c", {"ab\xEF\xBF\xBD"}, ""},
        NevsorEset{"empty_line", std::string("\n").append(Bajtok(u"a", true)), {}, Bajtok(u"a", true)},
        NevsorEset{"utf16_empty_line", Bajtok(u"\uFEFF\n", true) + "a", {}, "a"}),
    segito::EsetNev<NevsorEset>);

// Where names are bytes, a mark or a zero byte is part of the name, as
// korido has always read it: the line is words of bytes.
TEST(NevsorKodolas, ElsewhereNamesAreTheirBytes)
{
    const std::string esetek[] = {"\xEF\xBB\xBF" + kOszi, std::string("a\0b", 3), "\xFF\xFE" + kOszi};
    for (const std::string& nev : esetek) {
        std::stringbuf be(nev + " x\nmaradek");
        nevsor::Nevsor sor(&be, false);
        std::ostringstream tul;
        std::vector<std::string> szavak;
        while (sor.Kovetkezo(tul)) {
            szavak.push_back(sor.nev());
        }
        EXPECT_EQ(szavak, (std::vector<std::string>{nev, "x"}));
    }
}

// What reaches the console's writer of the bytes written in the pieces
// given, each piece flushed.
std::u16string Konzolon(const std::vector<std::string>& darabok)
{
    std::u16string kapott;
    {
        nevsor::Utf16Puffer p([&kapott](const char16_t* t, size_t db) {
            kapott.append(t, db);
            return true;
        });
        std::ostream ki(&p);
        for (const std::string& d : darabok) {
            ki << d << std::flush;
        }
    }
    return kapott;
}

// Whole characters go on, however the bytes were split between flushes;
// bytes that are no UTF-8 show as U+FFFD, one for each broken character.
TEST(Konzol, Utf8GoesOutAsUtf16)
{
    const struct {
        std::vector<std::string> be;
        std::u16string ki;
    } esetek[] = {
        // Octal escapes, which end after three digits: a hex one would take
        // the letters after it.
        {{"Kov\303\241cs Anna\n"}, u"Kov\u00e1cs Anna\n"},
        {{"Kov\303", "\241cs ", "\305", "\221", "\n"}, u"Kov\u00e1cs \u0151\n"},
        {{"\xF0\x9F", "\x8F\x81"}, u"\U0001F3C1"},
        {{"\377a\300\257b"}, u"\uFFFDa\uFFFD\uFFFDb"},
        {{"\xe2\x82x\xed\xa0\x80"}, u"\uFFFDx\uFFFD\uFFFD\uFFFD"},
        {{"\xf4\x90\x80\x80"}, u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        // A character cut off by the end of the output.
        {{"a\xc5"}, u"a\uFFFD"},
    };
    for (const auto& e : esetek) {
        EXPECT_EQ(Konzolon(e.be), e.ki) << e.be.front();
    }
}

// A line goes out at its end, not before; a writer that fails is a failed
// write of the stream.
TEST(Konzol, LinesGoOutWhole)
{
    std::u16string kapott;
    bool jo = true;
    nevsor::Utf16Puffer p([&](const char16_t* t, size_t db) {
        kapott.append(t, db);
        return jo;
    });
    std::ostream ki(&p);
    ki << "abc";
    EXPECT_EQ(kapott, u"");
    ki << "\xc3\xa1\n";
    EXPECT_EQ(kapott, u"abc\u00e1\n");
    jo = false;
    ki << "x\n";
    EXPECT_TRUE(ki.fail());
}

// Pasted into the shell that shows it, the command names the same file:
// cmd keeps single quotes as part of a name.
TEST(Parancs, NamesQuotedForTheSystem)
{
    const struct {
        std::string nev;
        std::string posix;
        std::string windows;
    } esetek[] = {
        {"a-1_b.txt", "a-1_b.txt", "a-1_b.txt"},
        {"my race.txt", "'my race.txt'", "\"my race.txt\""},
        {"it's.txt", "'it'\\''s.txt'", "\"it's.txt\""},
        {"C:\\osztaly\\a.txt", "'C:\\osztaly\\a.txt'", "C:\\osztaly\\a.txt"},
        {kOszi, "'" + kOszi + "'", "\"" + kOszi + "\""},
    };
    for (const auto& e : esetek) {
#if defined(KORIDO_WINDOWS)
        EXPECT_EQ(tars::Parancsban(e.nev), e.windows);
#else
        EXPECT_EQ(tars::Parancsban(e.nev), e.posix);
#endif
    }
}

// One heat however its name is spelled: through the folder ., from the
// root, and on Windows with either slash and in another letter case.
TEST(EgyFajl, EverySpellingIsTheSameFile)
{
#if defined(KORIDO_SZABVANY)
    GTEST_SKIP() << "the standard library alone tells two files only by their names";
#endif
    const std::string& m = segito::Mappa();
    std::ofstream(m + "/futam.txt", std::ios::binary) << "1 1\n80\n";
    std::ofstream(m + "/masik.txt", std::ios::binary) << "1 1\n80\n";
    const std::string teljes = std::filesystem::absolute(m + "/futam.txt").string();
    std::vector<std::string> ugyanaz = {m + "/./futam.txt", teljes};
    std::vector<std::string> mas = {m + "/masik.txt", m + "/nincs.txt"};
#if defined(KORIDO_WINDOWS)
    ugyanaz.push_back(m + "\\FUTAM.TXT");
    ugyanaz.push_back(m + "\\.\\Futam.txt");
#else
    mas.push_back(m + "/FUTAM.txt");
#endif
    for (const std::string& n : ugyanaz) {
        EXPECT_TRUE(mentes::Ugyanaz(m + "/futam.txt", n)) << n;
        EXPECT_TRUE(mentes::EgyNev(m + "/futam.txt", n)) << n;
    }
    for (const std::string& n : mas) {
        EXPECT_FALSE(mentes::Ugyanaz(m + "/futam.txt", n)) << n;
    }
    // Two outputs not yet written: one file where the system ignores case.
#if defined(KORIDO_WINDOWS)
    EXPECT_TRUE(mentes::EgyNev(m + "/Futam-javitott.txt", m + "\\FUTAM-javitott.txt"));
    EXPECT_TRUE(mentes::EgyNev(m + "/\xc5\x90sz.txt", m + "/\xc5\x91SZ.txt")); // Ősz, őSZ
#else
    EXPECT_FALSE(mentes::EgyNev(m + "/Futam-javitott.txt", m + "/FUTAM-javitott.txt"));
#endif
    EXPECT_FALSE(mentes::EgyNev(m + "/a-javitott.txt", m + "/b-javitott.txt"));
}

#if defined(KORIDO_WINDOWS)
std::vector<std::string> gKapott;

int Felvesz(int argc, char** argv)
{
    gKapott.assign(argv, argv + argc);
    return argv[argc] == nullptr ? 0 : 1;
}

// The wide command line reaches the body as UTF-8, every letter kept.
TEST(WindowsNevek, ArgumentsComeAsUtf8)
{
    wchar_t program[] = L"korido-rangsor";
    wchar_t nev[] = L"\u0151szi-jav\u00edtott.txt";
    wchar_t* argv[] = {program, nev, nullptr};
    EXPECT_EQ(tars::Indit("korido-rangsor", Felvesz, 2, argv), 0);
    EXPECT_EQ(gKapott, (std::vector<std::string>{"korido-rangsor", "\xc5\x91szi-jav\xc3\xadtott.txt"}));
}

// A name in the ANSI code page (a file saved by Notepad, wine's dir) is
// held as UTF-8 and opens, where the page has its letters; UTF-8 stays.
TEST(WindowsNevek, AnsiNamesBecomeUtf8)
{
    const std::filesystem::path mappa(segito::Mappa());
    const struct {
        const wchar_t* szeles;
        std::string utf8;
    } esetek[] = {{L"\u00e9.txt", "\xc3\xa9.txt"}, {L"\u0151szi.txt", kOszi}};
    for (const auto& e : esetek) {
        std::ofstream(mappa / e.szeles, std::ios::binary) << "1 1\n80\n";
        EXPECT_EQ(fuggvenyek::rendszer::Utf8Nev(e.utf8), e.utf8);
        char ansi[32];
        BOOL potolt = FALSE;
        const int db = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, e.szeles, -1, ansi, sizeof ansi,
                                           nullptr, &potolt);
        if (db <= 0 || potolt) {
            std::cout << "the ANSI code page " << GetACP() << " cannot spell " << e.utf8 << ": not tried\n";
            continue;
        }
        EXPECT_EQ(fuggvenyek::rendszer::Utf8Nev(ansi), e.utf8) << "code page " << GetACP();
        std::FILE* f = fuggvenyek::rendszer::Megnyit(segito::Mappa() + "/" + ansi);
        EXPECT_NE(f, nullptr) << "code page " << GetACP() << ": " << e.utf8;
        if (f != nullptr) {
            std::fclose(f);
        }
    }
}
#endif

} // namespace
