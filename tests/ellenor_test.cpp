// The checker's findings: its verdict is the reader's on every small file,
// and each kind of mistake is named at its place.
#include "ellenor.h"
#include "kernelek.h"
#include "modell.h"
#include "segito.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

using ellenor::Lelet;
using kernelek::Eredmeny;

Lelet::Fajta Fajta(Eredmeny e)
{
    return e == Eredmeny::Jo ? Lelet::Jo : e == Eredmeny::Ures ? Lelet::Ures : Lelet::Hibas;
}

// The checker's findings on the bytes, read through a block of blokk bytes.
Lelet Vizsgal(const std::string& s, size_t blokk)
{
    fuggvenyek::Olvaso o(s.data(), s.size(), blokk);
    return ellenor::Vizsgal(o);
}

#if defined(KORIDO_SANITIZE) || defined(KORIDO_EMULATOR)
constexpr size_t kHossz = 6;
#else
constexpr size_t kHossz = 7;
#endif

// Every file of up to seven bytes over digits, signs, blanks, line ends and
// a letter: the checker calls well-formed, empty and faulty exactly what
// the reader does, and a fault has its place within the file and a reason.
TEST(EllenorItelet, AgreesWithTheReaderOnEverySmallFile)
{
    segito::Tabla t;
    const kernelek::Leiras& k = kernelek::Futtathatok().back();
    modell::Mind("01-+ \r\na", kHossz, [&](const std::string& s) {
        const Eredmeny olvaso = kernelek::Olvas(s, 64, k, t);
        for (const size_t blokk : {size_t{64}, size_t{2}}) {
            const Lelet l = Vizsgal(s, blokk);
            ASSERT_EQ(l.fajta, Fajta(olvaso)) << testing::PrintToString(s);
            if (olvaso == Eredmeny::Hibas) {
                ASSERT_GE(l.sor, 1U) << testing::PrintToString(s);
                ASSERT_GE(l.oszlop, 1U) << testing::PrintToString(s);
                ASSERT_LE(l.oszlop, s.size() + 1) << testing::PrintToString(s);
                ASSERT_EQ(l.ok.find("nem allapithato"), std::string::npos) << testing::PrintToString(s);
            }
        }
    });
}

// A name for a pipe that holds the bytes, which must fit its buffer, and
// whose writing end is closed; the reading end is closed when it goes.
#ifndef _WIN32
struct Cso {
    int fd[2] = {-1, -1};
    explicit Cso(const std::string& s)
    {
        if (pipe(fd) == 0) {
            const bool irva = write(fd[1], s.data(), s.size()) == static_cast<ssize_t>(s.size());
            close(fd[1]);
            if (!irva) {
                close(fd[0]);
                fd[0] = -1;
            }
        }
    }
    ~Cso()
    {
        if (fd[0] >= 0) {
            close(fd[0]);
        }
    }
    Cso(const Cso&) = delete;
    Cso& operator=(const Cso&) = delete;
    std::string Nev() const { return "/dev/fd/" + std::to_string(fd[0]); }
};
#endif

// Tokens glued after a number's digits (a sign, a letter), at every count
// of numbers before them in a row long enough for the reader's run over
// whole windows, so that they meet each place where it stops; the row's
// count claims its tokens, or one more. From a file and from a pipe the
// checker's verdict is the format's.
TEST(EllenorItelet, FileAndPipeAgreeWithTheFormat)
{
    for (const std::string ragasz : {"-3", "+9", "-", "a", "1-2", " -3", "-3-4"}) {
        for (size_t elotte = 1; elotte < 300; ++elotte) {
            std::string sor;
            for (size_t i = 0; i < elotte; ++i) {
                sor += i == 0 ? "5" : " 5";
            }
            sor += ragasz;
            for (size_t i = 0; i < 40; ++i) {
                sor += " 7";
            }
            const size_t db = modell::Szavak(sor).size();
            for (size_t tobb = 0; tobb < 2; ++tobb) {
                const std::string s = "1 " + std::to_string(db + tobb) + "\n" + sor + "\n";
                const Lelet::Fajta vart = Fajta(modell::Modellezes(s).e);
                ASSERT_EQ(ellenor::Vizsgal(segito::Fajl(s)).fajta, vart) << "file " << s;
#ifndef _WIN32
                const Cso cso(s);
                ASSERT_GE(cso.fd[0], 0);
                ASSERT_EQ(ellenor::Vizsgal(cso.Nev()).fajta, vart) << "pipe " << s;
#endif
            }
        }
    }
}

// The mistakes people make in files written by hand, each at its place and
// for its reason (a word of it), through a large block and through reads of
// one to seven bytes, however they cut the bytes that tell the file's
// encoding or a character.
TEST(EllenorHely, EachMistakeAtItsPlace)
{
    const struct {
        const char* nev;
        std::string tartalom;
        Lelet::Fajta fajta;
        uint64_t sor;
        uint64_t oszlop;
        const char* ok;
    } esetek[] = {
        {"comma", "2 3\n85, 88 91\n92 93 90\n", Lelet::Hibas, 2, 3, "vesszo: a szamokat csak szokoz"},
        {"decimal comma", "2 3\n85,5 88 91\n92 93 90\n", Lelet::Hibas, 2, 3,
         "tizedesvesszo: a koridok egesz"},
        {"a word processor's minus",
         "1 2\n85 \xE2\x88\x92"
         "5\n",
         Lelet::Hibas, 2, 4, "nem kotojel/minuszjel, hanem minuszjel (U+2212): irjon sima '-' jelet"},
        {"an en dash",
         "1 2\n85 \xE2\x80\x93"
         "5\n",
         Lelet::Hibas, 2, 4, "hanem nagykotojel (U+2013)"},
        {"an em dash",
         "1 2\n85 \xE2\x80\x94"
         "5\n",
         Lelet::Hibas, 2, 4, "hanem gondolatjel (U+2014)"},
        {"typographic quotes",
         "1 2\n85 \xE2\x80\x9E"
         "5\n",
         Lelet::Hibas, 2, 4, "tipografiai idezojel (U+201E)"},
        {"a thin space",
         "1 2\n85\xE2\x80\x89"
         "5\n",
         Lelet::Hibas, 2, 3, "kulonleges szokoz (U+2009)"},
        {"an accented letter", "1 2\n85 \xC3\xA9\n", Lelet::Hibas, 2, 4, "nem ASCII karakter (U+00E9)"},
        {"bytes that are no UTF-8", "1 2\n85 \xE2\x28\n", Lelet::Hibas, 2, 4, "varatlan bajt (0xE2)"},
        {"semicolon, as a spreadsheet saves", "1 2\n85;88\n", Lelet::Hibas, 2, 3, "pontosvesszo"},
        {"non-breaking space, UTF-8",
         "1 2\n85\xC2\xA0"
         "88\n",
         Lelet::Hibas, 2, 3, "nem tores szokoz (UTF-8"},
        {"non-breaking space, one byte",
         "1 2\n85\xA0"
         "88\n",
         Lelet::Hibas, 2, 3, "nem tores szokoz (0xA0)"},
        {"a number missing on a CR LF line", "1 3\r\n85 88\r\n", Lelet::Hibas, 2, 6, "2 all, 3 kell"},
        {"decimal point", "1 2\n85.5 90\n", Lelet::Hibas, 2, 3, "tizedespont"},
        {"minutes and seconds", "1 2\n90 1:25\n", Lelet::Hibas, 2, 5, "kettospont"},
        {"one too many", "1 2\n3 4 5\n", Lelet::Hibas, 2, 5, "3 szam all, 2 kell"},
        {"two too many", "1 2\n3 4 5 6\n", Lelet::Hibas, 2, 5, "4 szam all, 2 kell"},
        {"one too few", "1 3\n3 4\n", Lelet::Hibas, 2, 4, "2 all, 3 kell"},
        {"word", "1 2\n3 x\n", Lelet::Hibas, 2, 3, "szo"},
        {"heading", "N M\n1 2\n", Lelet::Hibas, 1, 1, "fejlec"},
        {"comment", "# korok\n1 2\n", Lelet::Hibas, 1, 1, "megjegyzes"},
        {"letters after digits", "1 2\n12abc 90\n", Lelet::Hibas, 2, 3, "betu a szamban"},
        {"beyond the range", "1 2\n3 99999999999\n", Lelet::Hibas, 2, 3, "32 bites"},
        {"just beyond the range", "1 1\n2147483648\n", Lelet::Hibas, 2, 1, "32 bites"},
        {"lone sign", "1 3\n95 - 9\n", Lelet::Hibas, 2, 4, "elojel"},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "2 3\n85 88 91\n92 93 90\n",
         Lelet::Hibas, 1, 1, "BOM"},
        {"UTF-16",
         std::string("\xFF\xFE"
                     "1\0 \0"
                     "1\0\n\0",
                     10),
         Lelet::Hibas, 1, 1, "UTF-16"},
        {"UTF-16 without a mark",
         std::string("1\0 \0"
                     "1\0",
                     6),
         Lelet::Hibas, 1, 2, "UTF-16"},
        {"NUL byte", std::string("1 2\n85 \0 90\n", 11), Lelet::Hibas, 2, 4, "NUL"},
        {"rows missing", "3 2\n1 2\n3 4\n", Lelet::Hibas, 4, 1, "2 versenyzo sora all, 3 kell"},
        {"rows missing, no last line feed", "3 2\n1 2\n3 4", Lelet::Hibas, 4, 1,
         "2 versenyzo sora all, 3 kell"},
        {"one count", "3\n1 2 3\n", Lelet::Hibas, 1, 2, "csak egy szam"},
        {"three counts", "1 2 3\n4 5\n", Lelet::Hibas, 1, 5, "3 szam all, 2 kell"},
        {"negative count", "1 -2\n", Lelet::Hibas, 1, 3, "negativ"},
        {"fault on a long line", "1 40\n" + std::string(200, ' ') + "x\n", Lelet::Hibas, 2, 201, "szo"},
        {"no bytes", "", Lelet::Ures, 0, 0, "bajtja"},
        {"blank first line", " \t\r\n1 1\n5\n", Lelet::Ures, 0, 0,
         "a tablazat mintha a(z) 2. sorban kezdodne"},
        {"blank lines, then words", "\n\nN M\n", Lelet::Ures, 0, 0, "csak szokozok allnak benne"},
        {"well-formed", "2 2\n1 2\n3 4\n", Lelet::Jo, 0, 0, ""},
    };
    for (const auto& e : esetek) {
        for (const size_t blokk :
             {size_t{1} << 17, size_t{1}, size_t{2}, size_t{3}, size_t{4}, size_t{5}, size_t{7}}) {
            const Lelet l = Vizsgal(e.tartalom, blokk);
            EXPECT_EQ(l.fajta, e.fajta) << e.nev;
            if (e.fajta == Lelet::Hibas) {
                EXPECT_EQ(l.sor, e.sor) << e.nev;
                EXPECT_EQ(l.oszlop, e.oszlop) << e.nev;
            }
            EXPECT_NE(l.ok.find(e.ok), std::string::npos) << e.nev << ": " << l.ok;
        }
    }
}

// The reason and place of a fault come from the bytes, not from where the
// reads ended: a mark or character cut by a read, a carriage return read
// before its line feed, at every offset against every read size from 1 to
// 70 bytes and a large block, give what the large block gives.
TEST(EllenorHely, TheSameWhereverAReadEnds)
{
    std::vector<std::string> fajlok = {
        "\xEF\xBB\xBF"
        "1 1\n5\n",
        std::string("\xFE\xFF\0"
                    "1\0 \0"
                    "1",
                    8),
        std::string("1\0 \0"
                    "1\0\n\0",
                    8),
    };
    for (size_t elotte = 0; elotte < 70; ++elotte) {
        const std::string sor(elotte, ' ');
        fajlok.push_back("1 2\n" + sor +
                         "85\xC2\xA0"
                         "88\n");
        fajlok.push_back("1 3\r\n" + sor + "85 88\r\n");
        fajlok.push_back("1 2\n" + sor + "85 88 x\r\n");
        fajlok.push_back("1 2\n" + sor +
                         "85 \xE2\x88\x92"
                         "5\n");
        fajlok.push_back("1 2\n" + sor + "85,5 88\n");
    }
    for (const std::string& f : fajlok) {
        const Lelet vart = Vizsgal(f, size_t{1} << 17);
        ASSERT_EQ(vart.fajta, Lelet::Hibas) << f;
        for (size_t blokk = 1; blokk <= 70; ++blokk) {
            const Lelet l = Vizsgal(f, blokk);
            EXPECT_EQ(l.ok, vart.ok) << blokk << "-byte reads of " << f;
            EXPECT_EQ(l.sor, vart.sor) << blokk << "-byte reads of " << f;
            EXPECT_EQ(l.oszlop, vart.oszlop) << blokk << "-byte reads of " << f;
        }
    }
}

// Counts written the other way round: pointed at the counts line, from a
// file, which can be read again with them exchanged; a pipe gets the
// fault where it stands.
TEST(EllenorHely, CountsSwapped)
{
    const struct {
        std::string tartalom;
        uint64_t sor;
        uint64_t oszlop;
        const char* ok;
    } esetek[] = {
        {"3 2\n85 88 91\n92 93 90\n", 1, 1, "felcserelt szamok? az elso sor 3 versenyzot es 2 koridot mond"},
        {"2 3\n85 88\n92 93\n90 91\n", 1, 1, "de a fajl 3 versenyzovel es 2 koridovel jo volna"},
        // Not well-formed the other way either: the fault itself.
        {"3 2\n85 88 91\n92 93\n", 2, 7, "tobb szam a sorban"},
        {"2 2\n85 88 91\n92 93\n", 2, 7, "tobb szam a sorban"},
        // A count of 0 exchanged reads any text as a table of nothing: no hint.
        {"4 0\n1\n2\n3\n4\n", 2, 1, "tobb szam a sorban: 1 szam all, 0 kell"},
    };
    for (const auto& e : esetek) {
        const Lelet l = ellenor::Vizsgal(segito::Fajl(e.tartalom));
        EXPECT_EQ(l.fajta, Lelet::Hibas) << e.tartalom;
        EXPECT_EQ(l.sor, e.sor) << e.tartalom;
        EXPECT_EQ(l.oszlop, e.oszlop) << e.tartalom;
        EXPECT_NE(l.ok.find(e.ok), std::string::npos) << e.tartalom << ": " << l.ok;
    }
}

// The system's reasons in the checker's words.
TEST(EllenorHely, TheSystemsReasons)
{
    EXPECT_EQ(ellenor::Vizsgal(segito::Mappa() + "/nincs.txt").ok,
              "nem nyithato meg: nincs ilyen fajl vagy mappa");
#ifndef _WIN32
    EXPECT_EQ(ellenor::Vizsgal(segito::Mappa()).ok, "nem olvashato: ez egy mappa, nem fajl");
#endif
}

// Text after the last row is no fault, but korido never reads it: the
// checker says where it starts (the rows that N leaves out).
TEST(EllenorHely, TextAfterTheLastRow)
{
    const struct {
        std::string tartalom;
        bool maradek;
        uint64_t sor;
        uint64_t oszlop;
    } esetek[] = {
        {"1 3\n85 88 91\n92 93 90\n", true, 3, 1},
        {"1 1\n5\n\n \n  x\n", true, 5, 3},
        {"0 1\n5\n", true, 2, 1},
        {"1 1\n5\n\n \t\n", false, 0, 0},
        {"1 1\n5", false, 0, 0},
    };
    for (const auto& e : esetek) {
        const std::string nev = segito::Fajl(e.tartalom);
        const Lelet l = ellenor::Vizsgal(nev);
        EXPECT_EQ(l.fajta, Lelet::Jo) << e.tartalom;
        EXPECT_EQ(l.maradek, e.maradek) << e.tartalom;
        EXPECT_EQ(l.sor, e.sor) << e.tartalom;
        EXPECT_EQ(l.oszlop, e.oszlop) << e.tartalom;
    }
}

} // namespace
