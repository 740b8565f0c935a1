// korido-rangsor's workbook and page from the inside: the article before a
// number, the sheets' names both spreadsheets take, and the zip the writer
// makes read back by the mender's own reader, every part's CRC checked.
#include "fuzet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#if defined(KORIDO_ZLIB)
#include "zip.h"
#endif

namespace {

TEST(Fuzet, TheArticleIsAsTheNumberIsRead)
{
    const struct {
        long long szam;
        const char* nevelo;
    } esetek[] = {{0, "a"},      {1, "az"},       {2, "a"},        {5, "az"},       {10, "a"},
                  {11, "a"},     {15, "a"},       {50, "az"},      {55, "az"},      {100, "a"},
                  {150, "a"},    {500, "az"},     {1000, "az"},    {1999, "az"},    {10000, "a"},
                  {100000, "a"}, {1000000, "az"}, {5000000, "az"}, {10000000, "a"}, {1000000000, "az"}};
    for (const auto& e : esetek) {
        EXPECT_STREQ(oldal::Nevelo(e.szam), e.nevelo) << e.szam;
    }
}

// At most 31 characters (a character beyond the BMP counts two), no
// character either program refuses, no apostrophe at the ends, and each
// name once whatever its letters' case.
TEST(Fuzet, SheetNamesAreOnesBothSpreadsheetsTake)
{
    std::vector<std::string> foglalt = {"\xC3\x96sszesen"};
    EXPECT_EQ(fuzet::Lapnev("8a_futamok-1_futam", foglalt), "8a_futamok-1_futam");
    EXPECT_EQ(fuzet::Lapnev("8A_FUTAMOK-1_FUTAM", foglalt), "8A_FUTAMOK-1_FUTAM (2)");
    EXPECT_EQ(fuzet::Lapnev("a:b\\c/d?e*f[g]h", foglalt), "a_b_c_d_e_f_g_h");
    EXPECT_EQ(fuzet::Lapnev("'idezet'", foglalt), "idezet");
    EXPECT_EQ(fuzet::Lapnev("", foglalt), "Futam");
    EXPECT_EQ(fuzet::Lapnev("", foglalt), "Futam (2)");
    const std::string hosszu = "\xC5\x90szi f\xC3\xA9l\xC3\xA9v nagyon hossz\xC3\xBA futam neve 1";
    const std::string elso = fuzet::Lapnev(hosszu, foglalt);
    EXPECT_EQ(fuzet::Hossz(elso), 31U) << elso;
    EXPECT_EQ(hosszu.rfind(elso, 0), 0U);
    const std::string masodik = fuzet::Lapnev(hosszu, foglalt);
    EXPECT_LE(fuzet::Hossz(masodik), 31U) << masodik;
    EXPECT_EQ(masodik.substr(masodik.size() - 4), " (2)");
    EXPECT_EQ(fuzet::Hossz("\xF0\x9F\x8F\x81"), 2U); // a flag: two UTF-16 units
}

// An OpenDocument paragraph keeps every blank: one between words as it
// is, those at the start and the rest of a run counted, a tab as its own.
TEST(Fuzet, OpenDocumentTextKeepsItsBlanks)
{
    const struct {
        const char* be;
        const char* ki;
    } esetek[] = {{"Anna", "Anna"},
                  {" Anna", "<text:s/>Anna"},
                  {"a b", "a b"},
                  {"a  b", "a <text:s/>b"},
                  {"a    b ", "a <text:s text:c=\"3\"/>b "},
                  {"a\tb", "a<text:tab/>b"},
                  {"a\t b", "a<text:tab/><text:s/>b"},
                  {"x<y&z", "x&lt;y&amp;z"}};
    for (const auto& e : esetek) {
        EXPECT_EQ(fuzet::OdsLap::Bekezdes(e.be), e.ki) << e.be;
    }
}

#if defined(KORIDO_ZLIB)
// A workbook of one heat written (with the season's notice where it did
// not fit) and read back.
void Visszaolvas(bool nemFert)
{
    std::vector<int> gyors = {3, 0, 5};
    const std::vector<std::string> nevek = {"=1+1", "a<b>&\"c", "_x0041_"};
    std::vector<oldal::Resz> reszek = {{"x/h1-javitott.txt", 3, 4, &gyors, true, 2, &nevek, nullptr}};
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    zip::Iro z(f);
    std::string hiba;
    ASSERT_TRUE(fuzet::Irja(z, reszek, "8.a", 90, hiba, nemFert)) << hiba;
    std::fflush(f);
    std::fseek(f, 0, SEEK_END);
    const auto meret = static_cast<uint64_t>(std::ftell(f));
    zip::Konyvtar k;
    ASSERT_TRUE(k.Olvas(f, meret)) << k.hiba();
    const auto Resz = [&](const std::string& nev) {
        const zip::Bejegyzes* b = k.Keres(nev);
        EXPECT_NE(b, nullptr) << nev;
        if (b == nullptr) {
            return std::string();
        }
        zip::Tartalom t;
        EXPECT_TRUE(t.Nyit(f, *b)) << t.hiba();
        std::string s;
        char buf[4096];
        for (size_t n = t.Olvas(buf, sizeof buf); n != 0; n = t.Olvas(buf, sizeof buf)) {
            s.append(buf, n);
        }
        EXPECT_EQ(t.hiba(), "") << nev;
        return s;
    };
    EXPECT_EQ(Resz("docProps/app.xml"), fuzet::kElso);
    EXPECT_EQ(k.Keres("docProps/app.xml")->modszer, 0U);
    EXPECT_EQ(k.Keres("docProps/app.xml")->hely, 0U);
    for (const char* r : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml",
                          "xl/_rels/workbook.xml.rels", "xl/styles.xml", "docProps/core.xml"}) {
        EXPECT_NE(Resz(r).find("<?xml"), std::string::npos) << r;
    }
    const std::string h = nemFert ? "2" : "1"; // the heat's sheet
    EXPECT_NE(
        Resz("xl/workbook.xml").find("<sheet name=\"h1\" sheetId=\"" + h + "\" r:id=\"rId" + h + "\"/>"),
        std::string::npos);
    if (nemFert) {
        EXPECT_NE(Resz("xl/workbook.xml").find("<sheets><sheet name=\"\xC3\x96sszesen\" sheetId=\"1\""),
                  std::string::npos);
        const std::string elso = Resz("xl/worksheets/sheet1.xml");
        EXPECT_NE(elso.find(">8.a</t>"), std::string::npos) << elso;
        EXPECT_NE(elso.find(std::string(">") + fuzet::kNemFert + "</t>"), std::string::npos) << elso;
        EXPECT_NE(Resz("[Content_Types].xml").find("/xl/worksheets/sheet2.xml"), std::string::npos);
        EXPECT_NE(Resz("xl/_rels/workbook.xml.rels")
                      .find("Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/"
                            "officeDocument/2006/relationships/styles\""),
                  std::string::npos);
    }
    const std::string lap = Resz("xl/worksheets/sheet" + h + ".xml");
    EXPECT_NE(lap.find("<t xml:space=\"preserve\">=1+1</t>"), std::string::npos) << lap;
    EXPECT_NE(lap.find("<t xml:space=\"preserve\">a&lt;b&gt;&amp;&quot;c</t>"), std::string::npos) << lap;
    EXPECT_NE(lap.find("<t xml:space=\"preserve\">_x005F_x0041_</t>"), std::string::npos) << lap;
    // Rank 1, korido's racer 2 with 5 laps and its mark.
    EXPECT_NE(lap.find("<row r=\"4\"><c r=\"A4\"><v>1</v></c><c r=\"B4\"><v>2</v></c>"), std::string::npos)
        << lap;
    EXPECT_NE(lap.find("korido eredm\xC3\xA9nye"), std::string::npos);
    std::fclose(f);
}

// The writer's zip as the mender's reader takes it: every part there, in
// the bytes written (its CRC checked at its end), the first stored so that
// a workbook of ours is told by its first bytes; a text cell's escapes.
// Where the season was asked for and did not fit, its sheet says so, first,
// and the heat's sheet follows.
TEST(Fuzet, TheZipReadsBackWhole)
{
    for (const bool nemFert : {false, true}) {
        SCOPED_TRACE(nemFert ? "the season did not fit" : "no season asked for");
        Visszaolvas(nemFert);
    }
}

// The same as OpenDocument.
void OdsVisszaolvas(bool nemFert)
{
    std::vector<int> gyors = {3, 0};
    std::vector<oldal::Resz> reszek = {{"h1.txt", 2, 4, &gyors, true, 0, nullptr, nullptr}};
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    zip::Iro z(f);
    std::string hiba;
    ASSERT_TRUE(fuzet::IrjaOds(z, reszek, std::string(), 90, hiba, nemFert)) << hiba;
    std::fflush(f);
    std::fseek(f, 0, SEEK_END);
    zip::Konyvtar k;
    ASSERT_TRUE(k.Olvas(f, static_cast<uint64_t>(std::ftell(f)))) << k.hiba();
    const zip::Bejegyzes* tipus = k.Keres("mimetype");
    ASSERT_NE(tipus, nullptr);
    EXPECT_EQ(tipus->hely, 0U);
    EXPECT_EQ(tipus->modszer, 0U);
    for (const char* r : {"meta.xml", "content.xml", "META-INF/manifest.xml"}) {
        const zip::Bejegyzes* b = k.Keres(r);
        ASSERT_NE(b, nullptr) << r;
        zip::Tartalom t;
        ASSERT_TRUE(t.Nyit(f, *b)) << t.hiba();
        std::string s;
        char buf[4096];
        for (size_t n = t.Olvas(buf, sizeof buf); n != 0; n = t.Olvas(buf, sizeof buf)) {
            s.append(buf, n);
        }
        EXPECT_EQ(t.hiba(), "") << r;
        EXPECT_NE(s.find("<?xml"), std::string::npos) << r;
        if (std::string(r) == "content.xml") {
            const size_t futam = s.find("<table:table table:name=\"h1\">");
            EXPECT_NE(futam, std::string::npos) << s;
            const size_t hiany = s.find(std::string("<text:p>") + fuzet::kNemFert + "</text:p>");
            EXPECT_EQ(hiany != std::string::npos, nemFert) << s;
            if (nemFert) {
                EXPECT_LT(s.find("<table:table table:name=\"\xC3\x96sszesen\"><table:table-column"), hiany)
                    << s;
                EXPECT_LT(hiany, futam) << s;
            }
            EXPECT_NE(s.find(R"(office:value-type="float" office:value="3")"), std::string::npos) << s;
        }
    }
    std::fclose(f);
}

// The OpenDocument spreadsheet: its type stored first as the format asks,
// then our meta.xml, the sheets in content.xml, the season's notice first
// where it did not fit.
TEST(Fuzet, TheOpenDocumentZipReadsBackWhole)
{
    for (const bool nemFert : {false, true}) {
        SCOPED_TRACE(nemFert ? "the season did not fit" : "no season asked for");
        OdsVisszaolvas(nemFert);
    }
}
#endif

} // namespace
