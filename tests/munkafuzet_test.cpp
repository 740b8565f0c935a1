// korido-javito on workbooks end to end: a teacher's workbook of three
// heats, as LibreOffice Calc and python3-xlsxwriter write it, gives each
// sheet the very table and names its CSV export gives, and the term's
// ranking follows from the command the mender prints; each refusal names
// its sheet and cell; hostile zips are refused with their reason, bounded.
// korido-rangsor reads the workbook itself, and ranks what the mender's
// tables rank.
#include "segito.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "zip.h"
#include "zipkeszit.h"

namespace {

using std::string;

#ifdef KORIDO_EMULATOR
const string kJavito = KORIDO_EMULATOR " '" KORIDO_JAVITO_EXE "'";
const string kRangsor = KORIDO_EMULATOR " '" KORIDO_RANGSOR_EXE "'";
#else
const string kJavito = "'" KORIDO_JAVITO_EXE "'";
const string kRangsor = "'" KORIDO_RANGSOR_EXE "'";
#endif
const string kFuzetek = KORIDO_MUNKAFUZETEK;

struct Futas {
    string ki;
    string hiba;
    int kod;
};

// A folder of its own, made anew, holding copies of the fixtures named.
string Mappa(const std::vector<string>& fajlok = {})
{
    string d = segito::Mappa() + "/fuzet";
    std::filesystem::remove_all(d);
    std::filesystem::create_directory(d);
    for (const string& f : fajlok) {
        std::filesystem::copy_file(kFuzetek + "/" + f, d + "/" + f);
    }
    return d;
}

Futas Fut(const string& d, const string& parancs)
{
    const int s = std::system(
        ("cd '" + d + "' && " + parancs + " >'" + d + "/../fki' 2>'" + d + "/../fhiba' </dev/null").c_str());
    return {segito::Olvas(d + "/../fki"), segito::Olvas(d + "/../fhiba"), WIFEXITED(s) ? WEXITSTATUS(s) : -1};
}

size_t Fajlok(const string& d)
{
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(d)) {
        n += e.is_regular_file() ? 1 : 0;
    }
    return n;
}

// Each sheet mended from the workbook is byte for byte what its CSV
// export mends to (a formula column in each, a row of sums under the
// third: dropped by their formulas here, by their values there); the
// mender's closing line is the term's command, and the term it gives
// matches the students by name across heats sorted their own way, one
// absent from the second.
TEST(Munkafuzet, EachSheetIsItsCsvExport)
{
    for (const string fuzet : {"futamok.xlsx", "futamok.ods", "futamok-xlsxwriter.xlsx"}) {
        const string d = Mappa({fuzet, "futamok-1.csv", "futamok-2.csv", "futamok-3.csv"});
        const Futas f = Fut(d, kJavito + " " + fuzet);
        ASSERT_EQ(f.kod, 0) << fuzet << '\n' << f.ki << f.hiba;
        EXPECT_NE(
            f.ki.find(fuzet +
                      ":1. futam!E1: javitva: a(z) Összesen oszlop minden sorban a sor koridejeinek osszege"),
            string::npos)
            << f.ki;
        EXPECT_NE(
            f.ki.find(fuzet + ":2. futam!A6: javitva: hianyzo versenyzok ebben a futamban (1): Tóth Éva"),
            string::npos)
            << f.ki;
        EXPECT_NE(f.ki.find(fuzet + ":3. futam!A7: javitva: a(z) Összesen sor az oszlopok osszege"),
                  string::npos)
            << f.ki;
        const string alap = fuzet.substr(0, fuzet.rfind('.'));
        for (int i = 1; i <= 3; ++i) {
            const string csv = "futamok-" + std::to_string(i);
            ASSERT_EQ(Fut(d, kJavito + " " + csv + ".csv").kod, 0) << csv;
            const string lap = alap + "-0" + std::to_string(i) + "-" + std::to_string(i) + "_futam";
            EXPECT_EQ(segito::Olvas(d + "/" + lap + "-javitott.txt"),
                      segito::Olvas(d + "/" + csv + "-javitott.txt"))
                << fuzet << ' ' << i;
            EXPECT_EQ(segito::Olvas(d + "/" + lap + "-nevek.lst"),
                      segito::Olvas(d + "/" + csv + "-nevek.lst"))
                << fuzet << ' ' << i;
        }
        const string jel = "a felev rangsora: korido-rangsor";
        const size_t p = f.ki.find(jel);
        ASSERT_NE(p, string::npos) << f.ki;
        const string tobbi = f.ki.substr(p + jel.size(), f.ki.find('\n', p) - p - jel.size());
        const Futas r = Fut(d, kRangsor + tobbi);
        ASSERT_EQ(r.kod, 0) << r.ki << r.hiba;
        const size_t felev = r.ki.find("osszesen: 3 futam, 5 versenyzo");
        ASSERT_NE(felev, string::npos) << r.ki;
        const string elso = r.ki.substr(r.ki.find('\n', felev) + 1, 60);
        EXPECT_NE(elso.find("1."), string::npos) << r.ki;
        EXPECT_NE(elso.find("Tóth Éva"), string::npos) << r.ki;
        EXPECT_NE(elso.find(" 6 (3 - 3) 2/3 futam"), string::npos) << r.ki;
    }
}

// Every refusal names the sheet and the cell, the other sheets go on, and
// nothing is written for a refused sheet.
TEST(Munkafuzet, EachRefusalAtItsCell)
{
    const struct {
        const char* lap;
        const char* cim;
        const char* ok;
    } hibak[] = {
        {"tizedes", "C3", "tizedes szam (85,5): "},
        {"datum", "C2", "datum ("},
        {"ido", "B3", "ido ("},
        {"hibaertek", "C3", "hibaertek (#DIV/0!): "},
        {"logikai", "B2", "logikai ertek ("},
        {"hossz", "C3", "a sorban 2 cella all, a fejlecben 3"},
    };
    for (const string fuzet : {"hibak.xlsx", "hibak.ods"}) {
        const string d = Mappa({fuzet});
        const Futas f = Fut(d, kJavito + " " + fuzet);
        EXPECT_EQ(f.kod, 1) << f.ki << f.hiba;
        for (const auto& h : hibak) {
            EXPECT_NE(f.ki.find(fuzet + ":" + h.lap + "!" + h.cim + ": hiba: " + h.ok), string::npos)
                << fuzet << ' ' << h.lap << '\n'
                << f.ki;
        }
        // A lap computed by a formula is a lap, and a student whose every
        // lap is one is a student, typed or computed alike.
        const string alap = fuzet.substr(0, fuzet.rfind('.'));
        EXPECT_EQ(segito::Olvas(d + "/" + alap + "-06-keplet-javitott.txt"), "3 2\n85 88\n90 87\n85 86\n")
            << f.ki;
        EXPECT_EQ(segito::Olvas(d + "/" + alap + "-07-kepletsor-javitott.txt"), "3 2\n85 88\n85 88\n90 87\n")
            << f.ki;
        // The term's command waits for every heat; the sheets to fix are named.
        EXPECT_EQ(f.ki.find("korido-rangsor"), string::npos) << f.ki;
        EXPECT_NE(f.ki.find(fuzet +
                            ": 2 futam mentve, nem mentett: tizedes, datum, ido, hibaertek, logikai, hossz;"),
                  string::npos)
            << f.ki;
        EXPECT_EQ(Fajlok(d), 5U) << f.ki;
        for (const char* lap : {"06-keplet", "07-kepletsor"}) {
            for (const char* vege : {"-javitott.txt", "-nevek.lst"}) {
                std::filesystem::remove(d + "/" + alap + "-" + lap + vege);
            }
        }
        // One sheet, by its name or its number.
        const Futas egy = Fut(d, kJavito + " --lap 2 --lap tizedes " + fuzet);
        EXPECT_EQ(egy.kod, 1);
        EXPECT_NE(egy.ki.find(fuzet + ":datum!C2: hiba: "), string::npos) << egy.ki;
        EXPECT_NE(egy.ki.find(fuzet + ":tizedes!C3: hiba: "), string::npos) << egy.ki;
        EXPECT_EQ(egy.ki.find("hibaertek"), string::npos) << egy.ki;
        const Futas nincs = Fut(d, kJavito + " --lap 9. " + fuzet);
        EXPECT_EQ(nincs.kod, 1);
        EXPECT_NE(nincs.ki.find("nincs ilyen lap: 9. (a lapok: tizedes, datum, ido,"), string::npos)
            << nincs.ki;
        EXPECT_EQ(Fajlok(d), 1U);
    }
}

// The forms Calc does not write: inline strings, rich and phonetic runs, a
// text formula's result, rows and cells without their address, numbers in
// exponent form, character references in a sheet's name, a table away from
// A1 and a used range beyond it; the workbook from a pipe.
TEST(Munkafuzet, TheFormsOtherWritersUse)
{
    const string d = Mappa({"kezi.xlsx"});
    const Futas f = Fut(d, kJavito + " kezi.xlsx");
    ASSERT_EQ(f.kod, 0) << f.ki << f.hiba;
    EXPECT_EQ(segito::Olvas(d + "/kezi-javitott.txt"), "3 2\n85 91\n78 84\n-3 0\n");
    EXPECT_EQ(segito::Olvas(d + "/kezi-nevek.lst"), "Kovács Anna\nNagy\nTóth\n");
    EXPECT_NE(f.ki.find("kezi.xlsx:Kézi & <lap>!B2: javitva: fejlec sor elhagyva"), string::npos) << f.ki;
    // -o with a workbook of one table: that name.
    EXPECT_EQ(Fut(d, kJavito + " -o sajat.txt --nevek sajat.lst kezi.xlsx").kod, 0);
    EXPECT_EQ(segito::Olvas(d + "/sajat.txt"), "3 2\n85 91\n78 84\n-3 0\n");
    // From a pipe, whose name has no folder to wait in: beside -o.
    EXPECT_EQ(Fut(d, "(cat kezi.xlsx | " + kJavito + " -o pipa.txt --nevek pipa.lst /dev/stdin)").kod, 0);
    EXPECT_EQ(segito::Olvas(d + "/pipa.txt"), "3 2\n85 91\n78 84\n-3 0\n");
    // With several: which one is not guessed.
    std::filesystem::copy_file(kFuzetek + "/futamok.ods", d + "/futamok.ods");
    const Futas o = Fut(d, kJavito + " -o egy.txt futamok.ods");
    EXPECT_EQ(o.kod, 1);
    EXPECT_NE(o.ki.find("valasszon egyet (--lap)"), string::npos) << o.ki;
    EXPECT_FALSE(std::filesystem::exists(d + "/egy.txt"));
}

using zipkeszit::Resz;
using zipkeszit::Zip;

// An xlsx of one sheet of that XML, its sheet entry as given.
string Xlsx(Resz lap)
{
    lap.nev = "xl/worksheets/sheet1.xml";
    return Zip(
        {{"xl/workbook.xml",
          "<workbook xmlns:r=\"r\"><sheets><sheet name=\"Lap1\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
          "</workbook>"},
         {"xl/_rels/workbook.xml.rels",
          R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"},
         lap});
}

string Ods(const string& tablak, const string& manifest = "<manifest:manifest/>")
{
    return Zip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false},
                {"content.xml", "<office:document-content><office:body><office:spreadsheet>" + tablak +
                                    "</office:spreadsheet></office:body></office:document-content>"},
                {"META-INF/manifest.xml", manifest}});
}

const char* const kSorok = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Nev</t></is></c><c r=\"B1\" "
                           "t=\"inlineStr\"><is><t>kor</t></is></c></row><row r=\"2\"><c r=\"A2\" "
                           "t=\"inlineStr\"><is><t>Anna</t></is></c><c r=\"B2\"><v>85</v></c></row>";

string Lap(const string& sorok)
{
    return "<worksheet><sheetData>" + sorok + "</sheetData></worksheet>";
}

// A hostile or damaged workbook is refused with its reason, within a
// small address space, and leaves nothing; a sheet of a million empty
// rows and sixteen thousand empty columns around a small table mends (its
// lap's text in a span of its own, whose attributes took the place of the
// cell's while it was read).
TEST(Munkafuzet, HostileWorkbooksAreRefusedBounded)
{
    const string ep = segito::Olvas(kFuzetek + "/futamok.xlsx");
    string ole = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + string(2000, '\0');
    for (const char c : string("EncryptedPackage")) {
        ole += c;
        ole += '\0';
    }
    const string hosszu(size_t{40} << 20, 'a');
    string sokJellemzo;
    for (int i = 0; i < 1000000; ++i) {
        sokJellemzo += " a" + std::to_string(i) + "=''";
    }
    const string ures = "<table:table-cell table:number-columns-repeated=\"16384\"/>";
    const string tabla =
        "<table:table table:name=\"T\"><table:table-row><table:table-cell "
        "office:value-type=\"string\"><text:p>Nev"
        "</text:p></table:table-cell><table:table-cell office:value-type=\"string\"><text:p>kor</text:p>"
        "</table:table-cell>" +
        ures +
        "</table:table-row><table:table-row><table:table-cell "
        "office:value-type=\"string\"><text:p>Anna</text:p>"
        "</table:table-cell><table:table-cell office:value-type=\"float\" "
        "office:value=\"85\"><text:p><text:span "
        "text:style-name=\"T1\">85</text:span></text:p>"
        "</table:table-cell>" +
        ures + "</table:table-row><table:table-row table:number-rows-repeated=\"1048574\">" + ures +
        "</table:table-row></table:table>";
    const struct {
        const char* nev;
        string bajtok;
        const char* ok; // in the message; null: mended
    } esetek[] = {
        {"cut in half", ep.substr(0, ep.size() / 2), "csonka zip fajl"},
        {"cut before the end record", ep.substr(0, ep.size() - 10), "csonka zip fajl"},
        {"CRC", Xlsx({"", Lap(kSorok), true, 0, true}), "ellenorzo osszege (CRC) nem egyezik"},
        {"more than declared", Xlsx({"", Lap(kSorok), true, -10}),
         "tobb bajt, mint amennyit a zip konyvtara mond"},
        {"less than declared", Xlsx({"", Lap(kSorok), false, 10}), "rovidebb, mint amennyit"},
        {"encrypted entry", Xlsx({"", Lap(kSorok), true, 0, false, true}), "jelszoval vedett munkafuzet"},
        {"encrypted ods", Ods(tabla, "<manifest:encryption-data/>"), "jelszoval vedett munkafuzet"},
        {"encrypted xlsx", ole, "jelszoval vedett munkafuzet"},
        {"other zip", Zip({{"word/document.xml", "<w/>"}}), "zip fajl, de nem .xlsx vagy .ods munkafuzet"},
        {"bomb of one text", Xlsx({"", Lap(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)" + hosszu)}),
         "tul hosszu XML elem"},
        {"doctype", Xlsx({"", "<!DOCTYPE x [<!ENTITY a \"aaaa\">]>" + Lap(kSorok)}), "dokumentumtipus"},
        {"shared string without its number",
         Xlsx({"", Lap(R"(<row r="1"><c r="A1" t="s"><f>A2</f></c></row>)")}),
         "hibas szovegsorszam () a(z) A1 cellaban"},
        // Told after its value's tag, with attributes of its own, was read.
        {"unknown cell type",
         Xlsx({"", Lap(R"(<row r="1"><c r="A1" t="zz"><v a="1" b="2" c="3" d="4">1</v></c></row>)")}),
         "ismeretlen cellatipus (zz) a(z) A1 cellaban"},
        {"a tag of a million attributes", Xlsx({"", "<worksheet" + sokJellemzo + "/>"}),
         "jellemzo egy cimkeben"},
        {"far cell",
         Xlsx({"", Lap(string(kSorok) + R"(<row r="1048576"><c r="XFD1048576"><v>5</v></c></row>)")}),
         "f.xlsx:Lap1!XFD1048576: hiba: a cella messze all a tablazat tobbi cellajatol"},
        {"repeated values",
         Ods("<table:table table:name=\"T\"><table:table-row "
             "table:number-rows-repeated=\"1048576\"><table:table-"
             "cell table:number-columns-repeated=\"16384\" office:value-type=\"float\" office:value=\"1\"/>"
             "</table:table-row></table:table>"),
         "tul sok ismetlodo cella"},
        {"hidden columns from column 0",
         Xlsx({"", R"(<worksheet><cols><col min="0" max="2" hidden="1"/></cols><sheetData>)" +
                       string(kSorok) + "</sheetData></worksheet>"}),
         "hibas oszlopleiras a munkalapon"},
        {"empty around", Ods(tabla), nullptr},
    };
    for (const auto& e : esetek) {
        const string d = Mappa();
        std::ofstream(d + "/f.xlsx", std::ios::binary) << e.bajtok;
#ifdef KORIDO_SANITIZE
        const string korlat;
#else
        const string korlat = "ulimit -v 262144 && ";
#endif
        const Futas f = Fut(d, korlat + kJavito + " f.xlsx");
        if (e.ok == nullptr) {
            EXPECT_EQ(f.kod, 0) << e.nev << '\n' << f.ki << f.hiba;
            EXPECT_EQ(segito::Olvas(d + "/f-javitott.txt"), "1 1\n85\n") << e.nev;
            EXPECT_EQ(segito::Olvas(d + "/f-nevek.lst"), "Anna\n") << e.nev;
            continue;
        }
        EXPECT_EQ(f.kod, 1) << e.nev << '\n' << f.ki << f.hiba;
        EXPECT_NE(f.ki.find(e.ok), string::npos) << e.nev << '\n' << f.ki << f.hiba;
        EXPECT_EQ(f.ki.find("Mentve"), string::npos) << e.nev;
        EXPECT_EQ(Fajlok(d), 1U) << e.nev;
        // The ranking reads it as the mender does, in the same bounds.
        const Futas r = Fut(d, korlat + kRangsor + " --osszesen f.xlsx");
        EXPECT_EQ(r.kod, 1) << e.nev << '\n' << r.ki << r.hiba;
        EXPECT_NE(r.hiba.find(e.ok), string::npos) << e.nev << '\n' << r.hiba;
        EXPECT_EQ(r.ki, "") << e.nev;
        EXPECT_EQ(Fajlok(d), 1U) << e.nev;
    }
}

// What a sheet hides, the teacher does not see: a column of notes, a
// student filtered out and last year's heat on a hidden sheet, as four
// writers store them (LibreOffice's .xlsx and .ods, openpyxl,
// xlsxwriter), are left out and said with their places; the table is the
// visible laps.
TEST(Munkafuzet, WhatTheSheetHidesIsLeftOut)
{
    for (const string fuzet :
         {"rejtett-lo.xlsx", "rejtett-lo.ods", "rejtett-openpyxl.xlsx", "rejtett-xlsxwriter.xlsx"}) {
        const string d = Mappa({fuzet});
        const Futas f = Fut(d, kJavito + " " + fuzet);
        ASSERT_EQ(f.kod, 0) << fuzet << '\n' << f.ki << f.hiba;
        const string alap = fuzet.substr(0, fuzet.rfind('.'));
        EXPECT_EQ(segito::Olvas(d + "/" + alap + "-javitott.txt"), "2 3\n85 92 88\n78 84 90\n") << fuzet;
        EXPECT_EQ(segito::Olvas(d + "/" + alap + "-nevek.lst"), "Anna\nCili\n") << fuzet;
        for (const string uzenet : {":Regi: rejtett lap, kihagyva (--lap valasztja)",
                                    ":Futam!C1: javitva: rejtett oszlopok elhagyva (1 oszlop: C)",
                                    ":Futam!A3: javitva: rejtett vagy szurt sorok elhagyva (1 sor: 3)"}) {
            EXPECT_NE(f.ki.find(fuzet + uzenet), string::npos) << fuzet << '\n' << f.ki;
        }
        EXPECT_EQ(f.ki.find("Regi-javitott"), string::npos) << f.ki;
        EXPECT_EQ(f.ki.find("korido-rangsor"), string::npos) << f.ki;
    }
}

// Two sheets whose names differ in case alone, which would share one
// file where the system does not tell case apart, get files of their own
// on every system: a file's name holds its sheet's place.
TEST(Munkafuzet, SheetsWhoseNamesDifferInCaseAloneGetFilesOfTheirOwn)
{
    const auto tabla = [](const string& nev, const char* kor) {
        const string szoveg = R"(<table:table-cell office:value-type="string"><text:p>)";
        const string szam = string(R"(<table:table-cell office:value-type="float" office:value=")") + kor +
                            "\"><text:p>" + kor + "</text:p>";
        return "<table:table table:name=\"" + nev + "\"><table:table-row>" + szoveg +
               "Nev</text:p></table:table-cell>" + szoveg +
               "kor</text:p></table:table-cell></table:table-row>" + "<table:table-row>" + szoveg +
               "Anna</text:p></table:table-cell>" + szam +
               "</table:table-cell></table:table-row></table:table>";
    };
    const string d = Mappa();
    std::ofstream(d + "/f.ods", std::ios::binary)
        << Ods(tabla("Futam \xC3\x81", "85") + tabla("FUTAM \xC3\xA1", "92"));
    const Futas f = Fut(d, kJavito + " f.ods");
    EXPECT_EQ(f.kod, 0) << f.ki;
    EXPECT_EQ(segito::Olvas(d + "/f-01-Futam_\xC3\x81-javitott.txt"), "1 1\n85\n");
    EXPECT_EQ(segito::Olvas(d + "/f-02-FUTAM_\xC3\xA1-javitott.txt"), "1 1\n92\n");
    for (const string lap : {"Futam \xC3\x81: mentve, 1 x 1: f-01-Futam_\xC3\x81-javitott.txt",
                             "FUTAM \xC3\xA1: mentve, 1 x 1: f-02-FUTAM_\xC3\xA1-javitott.txt"}) {
        EXPECT_NE(f.ki.find("f.ods:" + lap + "\n"), string::npos) << f.ki;
    }
    EXPECT_EQ(Fajlok(d), 5U);
}

// An .ods sheet of one student's laps (cells as Calc writes them), or of
// a note without numbers where laps is empty; a style of the name ta2
// hides it.
string OdsLap(const string& nev, const string& laps, bool rejtett = false)
{
    const string szoveg = R"(<table:table-cell office:value-type="string"><text:p>)";
    string t = "<table:table table:name=\"" + nev + "\"" + (rejtett ? " table:style-name=\"ta2\"" : "") +
               "><table:table-row>" + szoveg + (laps.empty() ? "Jegyzet" : "Nev") +
               "</text:p></table:table-cell>";
    if (!laps.empty()) {
        t += szoveg + "kor</text:p></table:table-cell></table:table-row><table:table-row>" + szoveg +
             R"(Anna</text:p></table:table-cell><table:table-cell office:value-type="float" office:value=")" +
             laps + R"("><text:p>)" + laps + "</text:p></table:table-cell>";
    }
    return t + "</table:table-row></table:table>";
}
const char* const kRejtoStilus = R"(<style:style style:name="ta2" style:family="table">)"
                                 R"(<style:table-properties table:display="false"/></style:style>)";

// Twelve heats: the README's wildcard gives them in the workbook's order
// (a name holds its sheet's place, zero-padded: f-01-1_futam before
// f-10-10_futam), ranked as the workbook is.
TEST(Munkafuzet, TheWildcardGivesTheHeatsInTheWorkbooksOrder)
{
    string lapok;
    string vart;
    for (int i = 1; i <= 12; ++i) {
        const string n = std::to_string(i);
        lapok += OdsLap(n + ". futam", std::to_string(80 + i));
        vart += "f-" + string(i < 10 ? "0" : "") + n + "-" + n + "_futam-javitott.txt\n";
    }
    const string d = Mappa();
    std::ofstream(d + "/f.ods", std::ios::binary) << Ods(lapok);
    const Futas f = Fut(d, kJavito + " f.ods");
    ASSERT_EQ(f.kod, 0) << f.ki;
    EXPECT_EQ(Fut(d, "printf '%s\\n' f-*-javitott.txt").ki, vart);
    for (int i = 1; i <= 12; ++i) {
        const string n = std::to_string(i);
        EXPECT_EQ(segito::Olvas(d + "/f-" + string(i < 10 ? "0" : "") + n + "-" + n + "_futam-javitott.txt"),
                  "1 1\n" + std::to_string(80 + i) + "\n")
            << i;
    }
    EXPECT_NE(f.ki.find("\nf.ods: 12 futam mentve; a felev rangsora: korido-rangsor --osszesen f.ods\n"),
              string::npos)
        << f.ki;
    // The wildcard's heats ranked are the workbook's, in its order.
    const Futas fajlok = Fut(d, kRangsor + " --osszesen --tsv f-*-javitott.txt");
    const Futas fuzet = Fut(d, kRangsor + " --osszesen --tsv f.ods");
    ASSERT_EQ(fajlok.kod, 0) << fajlok.hiba;
    ASSERT_EQ(fuzet.kod, 0) << fuzet.hiba;
    EXPECT_EQ(fajlok.hiba.find("sorrend"), string::npos) << fajlok.hiba;
    // Each row less its heat's title, which is the file's or the sheet's.
    const auto pontok = [](const string& tsv) {
        string ki;
        for (size_t i = tsv.find('\n') + 1; i < tsv.size(); i = tsv.find('\n', i) + 1) {
            ki += tsv.substr(tsv.find('\t', i), tsv.find('\n', i) + 1 - tsv.find('\t', i));
        }
        return ki;
    };
    EXPECT_EQ(pontok(fajlok.ki), pontok(fuzet.ki)) << fajlok.ki << fuzet.ki;
}

// After the workbook was edited, --felulir removes the outputs of its
// earlier mend that no sheet gives now (a sheet renamed, hidden or now
// refused, an earlier version's name of a sheet) and says so, and the
// run ends with a line a sheet and no term command while a heat is
// refused; what is not the mender's stays: a note under such a name, a
// table whose name is no sheet's, the mend of an export beside it.
// Without --felulir the earlier outputs are only said.
TEST(Munkafuzet, RewritingAWorkbookRemovesWhatNoSheetGivesNow)
{
    const string d = Mappa();
    std::ofstream(d + "/f.ods", std::ios::binary) << Ods(OdsLap("1. futam", "85") + OdsLap("2. futam", "92") +
                                                         OdsLap("3. futam", "88") + OdsLap("4. futam", "90"));
    ASSERT_EQ(Fut(d, kJavito + " f.ods").kod, 0);
    const std::vector<std::pair<string, string>> idegenek = {
        {"f-05-x-javitott.txt", "a teacher's notes\n"},
        {"f-osszes-javitott.txt", "1 1\n85\n"},
        {"f-1_futam.csv", "85\n"},
        {"f-1_futam-javitott.txt", "1 1\n85\n"},
    };
    for (const auto& i : idegenek) {
        std::ofstream(d + "/" + i.first, std::ios::binary) << i.second;
    }
    // What an earlier version named the fourth sheet's table.
    std::ofstream(d + "/f-4_futam-javitott.txt", std::ios::binary) << "1 1\n90\n";
    // Renamed, hidden, refused, and a sheet of notes after them.
    std::ofstream(d + "/f.ods", std::ios::binary)
        << Ods(string(kRejtoStilus) + OdsLap("1. futam", "85") + OdsLap("Második", "93") +
               OdsLap("3. futam", "88", true) + OdsLap("4. futam", "90.5") + OdsLap("Jegyzet", ""));
    const std::vector<string> regiek = {"f-02-2_futam-javitott.txt", "f-02-2_futam-nevek.lst",
                                        "f-03-3_futam-javitott.txt", "f-03-3_futam-nevek.lst",
                                        "f-04-4_futam-javitott.txt", "f-04-4_futam-nevek.lst",
                                        "f-4_futam-javitott.txt"};
    // Without --felulir the sheet now refused is not read (its output's
    // name is taken): its outputs are not said.
    const Futas elotte = Fut(d, kJavito + " f.ods");
    EXPECT_EQ(elotte.kod, 1) << elotte.ki;
    for (const string& r : regiek) {
        EXPECT_TRUE(std::filesystem::exists(d + "/" + r)) << r;
        EXPECT_EQ(elotte.ki.find("Korabbi kimenet: " + r + " (") != string::npos,
                  r.find("-04-") == string::npos)
            << r << '\n'
            << elotte.ki;
    }
    const Futas f = Fut(d, kJavito + " --felulir f.ods");
    EXPECT_EQ(f.kod, 1) << f.ki;
    for (const string& r : regiek) {
        EXPECT_FALSE(std::filesystem::exists(d + "/" + r)) << r;
        EXPECT_NE(f.ki.find("Torolve: " + r + " ("), string::npos) << r << '\n' << f.ki;
    }
    for (const auto& i : idegenek) {
        EXPECT_EQ(segito::Olvas(d + "/" + i.first), i.second) << i.first;
        EXPECT_EQ(f.ki.find(i.first), string::npos) << i.first << '\n' << f.ki;
    }
    EXPECT_EQ(segito::Olvas(d + "/f-01-1_futam-javitott.txt"), "1 1\n85\n");
    EXPECT_EQ(segito::Olvas(d + "/f-02-M\xC3\xA1sodik-javitott.txt"), "1 1\n93\n");
    EXPECT_EQ(Fajlok(d), 1 + idegenek.size() + 4) << f.ki;
    const string vege = f.ki.substr(f.ki.find("f.ods:1. futam: "));
    EXPECT_EQ(vege,
              "f.ods:1. futam: mentve, 1 x 1: f-01-1_futam-javitott.txt\n"
              "f.ods:Második: mentve, 1 x 1: f-02-Második-javitott.txt\n"
              "f.ods:3. futam: rejtett lap\n"
              "f.ods:4. futam: elutasitva itt: f.ods:4. futam!B2\n"
              "f.ods:Jegyzet: nincs rajta tablazat\n"
              "f.ods: 2 futam mentve, nem mentett: 4. futam; javitsa ki, es futtassa ujra (--felulir): a "
              "felev rangsoranak parancsa minden futammal keszul\n")
        << f.ki;
    // Beside another input of its name, whose outputs begin alike, nothing
    // is removed, and that is said.
    std::ofstream(d + "/f.csv") << "85\n";
    std::ofstream(d + "/f.ods", std::ios::binary) << Ods(OdsLap("1. futam", "85") + OdsLap("Harmadik", "88"));
    const Futas tars = Fut(d, kJavito + " --felulir f.ods");
    EXPECT_EQ(tars.kod, 0) << tars.ki;
    EXPECT_TRUE(std::filesystem::exists(d + "/f-02-M\xC3\xA1sodik-javitott.txt")) << tars.ki;
    EXPECT_NE(tars.ki.find("f.ods: a korabbi kimenetek maradnak: mellette all a(z) f.csv is"), string::npos)
        << tars.ki;
}

// A workbook in a folder the user may not write, and on a read-only file
// system: each sheet is told by that reason (its cells wait in the
// system's temporary folder), never as a sheet without a table, and
// nothing is written.
TEST(Munkafuzet, AFolderThatTakesNoFileIsToldByItsReason)
{
    const string d = Mappa({"futamok.xlsx"});
    string ki;
    const bool nemRoot = segito::NemRoot(ki, kJavito, d);
    chmod(d.c_str(), 0555);
    if (nemRoot) {
        const Futas f = Fut(d, ki + kJavito + " futamok.xlsx");
        EXPECT_EQ(f.kod, 1) << f.ki << f.hiba;
        EXPECT_NE(f.hiba.find("futamok-01-1_futam-javitott.txt: nem irhato: nincs hozza jogosultsag"),
                  string::npos)
            << f.hiba;
        EXPECT_EQ(f.ki.find("sincs tablazat"), string::npos) << f.ki;
        EXPECT_NE(f.ki.find("futamok.xlsx:3. futam: nem mentve: futamok-03-3_futam-javitott.txt: nem irhato: "
                            "nincs hozza jogosultsag\n"),
                  string::npos)
            << f.ki;
        EXPECT_EQ(Fajlok(d), 1U);
    }
    chmod(d.c_str(), 0755);
    // A mount of its own, read-only, where root may make one (another user
    // in a namespace of their own, where the system allows one); an export
    // in it and one piped from it, the same.
    std::ofstream(d + "/x.csv") << "Nev;1. kor\nAnna;85\n";
    const string unshare = geteuid() == 0 ? "unshare -m" : "unshare -rm";
    const Futas ro = Fut(d, unshare + " sh -c \"mount --bind -o ro . . && cd . && " + kJavito +
                                " futamok.xlsx x.csv; cat x.csv | " + kJavito + " -o y.txt /dev/stdin\"");
    if (ro.hiba.find("unshare") != string::npos || ro.hiba.find("mount") != string::npos) {
        GTEST_SKIP() << (nemRoot ? "" : "not as a user who is not root (setpriv, or the build's folder); ")
                     << "no read-only mount can be made here: " << ro.hiba;
    }
    EXPECT_EQ(ro.kod, 1) << ro.ki << ro.hiba;
    for (const char* kimenet : {"futamok-01-1_futam-javitott.txt", "x-javitott.txt", "y.txt"}) {
        EXPECT_NE(ro.hiba.find(string(kimenet) + ": nem irhato: csak olvashato a fajlrendszer"), string::npos)
            << kimenet << '\n'
            << ro.hiba;
    }
    EXPECT_EQ(ro.ki.find("sincs tablazat"), string::npos) << ro.ki;
    EXPECT_EQ(ro.ki.find("masolhato"), string::npos) << ro.ki;
    EXPECT_EQ(Fajlok(d), 2U);
    if (!nemRoot) {
        GTEST_SKIP()
            << "not as a user who is not root: none can run the mender here (setpriv, or the build's "
               "folder)";
    }
}

// Laps computed from split times typed in (=C2-B2) are the laps, the
// splits left out and said; a column of formulas beside laps typed in that
// is not their differences (a best lap) is no lap.
TEST(Munkafuzet, ComputedLapsAreLaps)
{
    for (const string fuzet : {"reszidok.xlsx", "reszidok.ods"}) {
        const string d = Mappa({fuzet});
        const Futas f = Fut(d, kJavito + " " + fuzet);
        ASSERT_EQ(f.kod, 0) << fuzet << '\n' << f.ki << f.hiba;
        const string alap = fuzet.substr(0, fuzet.rfind('.'));
        EXPECT_EQ(segito::Olvas(d + "/" + alap + "-javitott.txt"), "2 3\n85 88 91\n92 93 90\n") << f.ki;
        EXPECT_NE(f.ki.find(fuzet +
                            ":Futam!B1: javitva: a(z) Rész 1 .. Rész 3 oszlop minden sorban a(z) 1. kör .. "
                            "3. kör koridok futo osszege (reszidok): nem korido, elhagyva (3 oszlop)"),
                  string::npos)
            << f.ki;
    }
    const string d = Mappa();
    const auto sor = [](int r, const char* nev, int a, int b, int legjobb) {
        const string n = std::to_string(r);
        return "<row r=\"" + n + "\"><c r=\"A" + n + R"(" t="inlineStr"><is><t>)" + nev +
               R"(</t></is></c><c r="B)" + n + "\"><v>" + std::to_string(a) + "</v></c><c r=\"C" + n +
               "\"><v>" + std::to_string(b) + "</v></c><c r=\"D" + n + "\"><f>MIN(B" + n + ":C" + n +
               ")</f><v>" + std::to_string(legjobb) + "</v></c></row>";
    };
    const string fej = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Nev</t></is></c><c r=\"B1\" "
                       "t=\"inlineStr\"><is><t>1. kor</t></is></c><c r=\"C1\" t=\"inlineStr\"><is><t>2. "
                       "kor</t></is></c><c r=\"D1\" t=\"inlineStr\"><is><t>Legjobb kor</t></is></c></row>";
    std::ofstream(d + "/legjobb.xlsx", std::ios::binary)
        << Xlsx({"", Lap(fej + sor(2, "Anna", 85, 88, 85) + sor(3, "Bela", 92, 93, 92))});
    const Futas f = Fut(d, kJavito + " legjobb.xlsx");
    ASSERT_EQ(f.kod, 0) << f.ki << f.hiba;
    EXPECT_EQ(segito::Olvas(d + "/legjobb-javitott.txt"), "2 2\n85 88\n92 93\n") << f.ki;
    EXPECT_NE(f.ki.find("legjobb.xlsx:Lap1!D1: javitva: a(z) Legjobb kor oszlop minden sorban a sor legjobb "
                        "(legrovidebb) korideje: nem korido, elhagyva"),
              string::npos)
        << f.ki;
    // Its export decides the same by the values.
    std::ofstream(d + "/export.csv", std::ios::binary)
        << "Nev;1. kor;2. kor;Legjobb kor\nAnna;85;88;85\nBela;92;93;92\n";
    const Futas c = Fut(d, kJavito + " export.csv");
    ASSERT_EQ(c.kod, 0) << c.ki << c.hiba;
    EXPECT_EQ(segito::Olvas(d + "/export-javitott.txt"), "2 2\n85 88\n92 93\n") << c.ki;
    // A numbered lap computed beside laps typed in is that lap; a sheet
    // whose laps are all computed is a heat like any, never skipped.
    const auto kepletes = [](int r, const char* nev, int a, int b, bool mind) {
        const string n = std::to_string(r);
        const auto cella = [&n](const char* o, int v, bool keplet) {
            return string("<c r=\"") + o + n + "\">" +
                   (keplet ? "<f>80+" + std::to_string(v - 80) + "</f>" : "") + "<v>" + std::to_string(v) +
                   "</v></c>";
        };
        return "<row r=\"" + n + "\"><c r=\"A" + n + R"(" t="inlineStr"><is><t>)" + nev + "</t></is></c>" +
               cella("B", a, mind) + cella("C", b, true) + "</row>";
    };
    const string ketkor = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Nev</t></is></c><c r=\"B1\" "
                          "t=\"inlineStr\"><is><t>1. kor</t></is></c><c r=\"C1\" t=\"inlineStr\"><is><t>2. "
                          "kor</t></is></c></row>";
    for (const bool mind : {false, true}) {
        std::ofstream(d + "/kepletes.xlsx", std::ios::binary) << Xlsx(
            {"", Lap(ketkor + kepletes(2, "Anna", 85, 95, mind) + kepletes(3, "Bela", 95, 81, mind))});
        const Futas k = Fut(d, kJavito + " --felulir kepletes.xlsx");
        ASSERT_EQ(k.kod, 0) << k.ki << k.hiba;
        EXPECT_EQ(segito::Olvas(d + "/kepletes-javitott.txt"), "2 2\n85 95\n95 81\n") << k.ki;
        EXPECT_EQ(k.ki.find("kihagyva"), string::npos) << k.ki;
        EXPECT_EQ(k.ki.find("nem koridok"), string::npos) << k.ki;
    }
}

// What stands beside the laps and is none (a running number under an
// empty header, after a class, without a header; a register number before
// numbered laps), split times beside the laps computed from them, and a
// header word beside a number ("Kor 3,90 alatt" in a comma export), a row
// of sums without a name under the table (formulas or typed): each
// sheet by every writer (openpyxl's split times typed, as it saves no
// formula's value) and its export by ';' and by ',' give the visible laps,
// each left-out column said at its cell.
TEST(Munkafuzet, WhatStandsBesideTheLapsIsLeftOutByEveryWriter)
{
    const struct {
        const char* lap;  // the sheet, as its file names it
        const char* cim;  // the place it is said at, and what
        const char* hely; // the same in the export
        const char* mi;
    } lapok[] = {
        {"ures_fejlec", "ures fejlec!B2", ":2:13",
         "fejlec nelkuli sorszamok oszlopa (1, 2, 3, ...): nem korido"},
        {"osztaly", "osztaly!C2", ":2:17", "fejlec nelkuli sorszamok oszlopa (1, 2, 3, ...): nem korido"},
        {"sorszam", "sorszam!B1", ":1:5", "a(z) Sorszám oszlop fejlece nem kort nevez"},
        {"fejlec_nelkul", "fejlec nelkul!B1", ":1:13",
         "fejlec nelkuli sorszamok oszlopa (1, 2, 3, ...): nem korido"},
        {"reszidok", "reszidok!B1", ":1:5",
         "a(z) Rész 1 .. Rész 3 oszlop minden sorban a(z) 1. kör .. 3. kör koridok futo osszege (reszidok): "
         "nem "
         "korido, elhagyva (3 oszlop)"},
        {"alatt", "alatt!E1", ":1:23", "a(z) 90 alatt oszlop minden sorban a sor 90 alatti koreinek szama"},
        {"nev_nelkul", "nev nelkul!A4", ":4:1",
         "a nev nelkuli sor az oszlopok osszege: nem versenyzo, elhagyva"},
    };
    const string tabla = "2 3\n85 88 91\n92 93 90\n";
    const string nevek = "Kovács Anna\nNagy Béla\n";
    for (const string fuzet :
         {"kozott-lo.xlsx", "kozott-lo.ods", "kozott-xlsxwriter.xlsx", "kozott-openpyxl.xlsx"}) {
        const string d = Mappa({fuzet});
        const Futas f = Fut(d, kJavito + " " + fuzet);
        ASSERT_EQ(f.kod, 0) << fuzet << '\n' << f.ki << f.hiba;
        const string alap = fuzet.substr(0, fuzet.rfind('.'));
        for (size_t i = 0; i < std::size(lapok); ++i) {
            const auto& l = lapok[i];
            // Its name holds the sheet's place, zero-padded.
            const string nev = alap + "-0" + std::to_string(i + 1) + "-" + l.lap;
            EXPECT_EQ(segito::Olvas(d + "/" + nev + "-javitott.txt"), tabla) << fuzet << ' ' << l.lap;
            EXPECT_EQ(segito::Olvas(d + "/" + nev + "-nevek.lst"), nevek) << fuzet << ' ' << l.lap;
            EXPECT_NE(f.ki.find(fuzet + ":" + l.cim + ": javitva: " + l.mi), string::npos) << l.lap << '\n'
                                                                                           << f.ki;
        }
        EXPECT_NE(
            f.ki.find(fuzet + ":ures fejlec!A3: javitva: hianyzo versenyzok ebben a futamban (1): Tóth Éva"),
            string::npos)
            << f.ki;
    }
    for (size_t i = 0; i < std::size(lapok); ++i) {
        for (const string vege : {"", "-vesszo"}) {
            const string csv = "kozott-" + std::to_string(i + 1) + vege;
            const string d = Mappa({csv + ".csv"});
            const Futas f = Fut(d, kJavito + " " + csv + ".csv");
            ASSERT_EQ(f.kod, 0) << csv << '\n' << f.ki << f.hiba;
            EXPECT_EQ(segito::Olvas(d + "/" + csv + "-javitott.txt"), tabla) << csv << '\n' << f.ki;
            EXPECT_EQ(segito::Olvas(d + "/" + csv + "-nevek.lst"), nevek) << csv;
            EXPECT_NE(f.ki.find(csv + ".csv" + lapok[i].hely + ": javitva: " + lapok[i].mi), string::npos)
                << csv << '\n'
                << f.ki;
        }
    }
}

// Laps korido takes but a teacher looks at twice (a 0, which it counts a
// fast lap, below 10 s, above an hour, a row of 0 in every lap) are said
// once a sheet at their cells, in the rows the stage writes without their
// cells' walk too; the workbook and its export say the same rows.
TEST(Munkafuzet, StrangeLapsAreSaidAtTheirCells)
{
    const std::vector<std::vector<string>> sorok = {{"Nev", "1. kor", "2. kor", "3. kor"},
                                                    {"Anna", "85", "88", "91"},
                                                    {"Bela", "0", "0", "0"},
                                                    {"Cili", "92", "4000", "5"},
                                                    {"Dani", "90", "0", "89"}};
    string xml;
    string csv;
    for (size_t r = 0; r < sorok.size(); ++r) {
        const string n = std::to_string(r + 1);
        xml += "<row r=\"" + n + "\">";
        for (size_t o = 0; o < sorok[r].size(); ++o) {
            const string cim = string(1, static_cast<char>('A' + o)) + n;
            const string& t = sorok[r][o];
            xml += r == 0 || o == 0 ? "<c r=\"" + cim + R"(" t="inlineStr"><is><t>)" + t + "</t></is></c>"
                                    : "<c r=\"" + cim + "\"><v>" + t + "</v></c>";
            csv += (o == 0 ? "" : ";") + t;
        }
        xml += "</row>";
        csv += "\n";
    }
    const string d = Mappa();
    std::ofstream(d + "/furcsa.xlsx", std::ios::binary) << Xlsx({"", Lap(xml)});
    std::ofstream(d + "/export.csv", std::ios::binary) << csv;
    const Futas x = Fut(d, kJavito + " furcsa.xlsx");
    ASSERT_EQ(x.kod, 0) << x.ki << x.hiba;
    EXPECT_EQ(segito::Olvas(d + "/furcsa-javitott.txt"), "4 3\n85 88 91\n0 0 0\n92 4000 5\n90 0 89\n")
        << x.ki;
    const Futas c = Fut(d, kJavito + " export.csv");
    ASSERT_EQ(c.kod, 0) << c.ki << c.hiba;
    const struct {
        const char* xlsx;
        const char* csv;
    } esetek[] = {
        {"furcsa.xlsx:Lap1!B3: figyelem: 0 masodperces koridok", "(4 helyen: furcsa.xlsx:Lap1!B3, "
                                                                 "furcsa.xlsx:Lap1!C3, furcsa.xlsx:Lap1!D3, "
                                                                 "furcsa.xlsx:Lap1!C5)"},
        {"furcsa.xlsx:Lap1!D4: figyelem: 10 masodpercnel rovidebb",
         "export.csv:4:14: figyelem: 10 masodpercnel"},
        {"furcsa.xlsx:Lap1!C4: figyelem: egy oranal", "export.csv:4:9: figyelem: egy oranal"},
        {"furcsa.xlsx:Lap1!A3: figyelem: sorok, amelyekben minden korido 0",
         "(1 sorban: furcsa.xlsx:Lap1!A3)"},
        {"", "export.csv:3:1: figyelem: sorok, amelyekben minden korido 0"},
        {"", "export.csv:3:6: figyelem: 0 masodperces koridok"},
    };
    for (const auto& e : esetek) {
        EXPECT_NE(x.ki.find(e.xlsx), string::npos) << e.xlsx << '\n' << x.ki;
        const bool sajat = string(e.csv).find("export.csv") != string::npos;
        EXPECT_NE((sajat ? c.ki : x.ki).find(e.csv), string::npos) << e.csv << '\n' << c.ki;
    }
    // The ranking, reading the workbook itself, says them too.
    const Futas r = Fut(d, kRangsor + " furcsa.xlsx");
    ASSERT_EQ(r.kod, 0) << r.hiba;
    for (const auto& e : esetek) {
        EXPECT_NE(r.hiba.find(e.xlsx), string::npos) << e.xlsx << '\n' << r.hiba;
    }
    EXPECT_EQ(r.hiba.find("javitva"), string::npos) << r.hiba;
}

// Lines without their first field (a heat's title: its sheet's name or
// its file's), and the report's lines without their headings.
string Torzs(const string& ki, bool tsv)
{
    std::istringstream be(ki);
    string t;
    for (string sor; std::getline(be, sor);) {
        if (tsv) {
            t += sor.substr(sor.find('\t')) + '\n';
        } else if (sor.rfind("  ", 0) == 0) {
            t += sor + '\n';
        }
    }
    return t;
}

// The first field of each line, once each in the order they come.
std::vector<string> Cimek(const string& tsv)
{
    std::vector<string> c;
    std::istringstream be(tsv);
    for (string sor; std::getline(be, sor);) {
        const string x = sor.substr(0, sor.find('\t'));
        if (c.empty() || c.back() != x) {
            c.push_back(x);
        }
    }
    return c;
}

// What a zip's entries hold, one after another, read by the mender's own
// reader.
string Kibont(const string& nev)
{
    const string z = segito::Olvas(nev);
    std::FILE* f = std::fopen(nev.c_str(), "rb");
    EXPECT_NE(f, nullptr) << nev;
    if (f == nullptr) {
        return {};
    }
    zip::Konyvtar k;
    string s;
    if (k.Olvas(f, z.size())) {
        for (const char* r :
             {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml", "xl/worksheets/sheet3.xml",
              "xl/worksheets/sheet4.xml", "xl/worksheets/sheet5.xml", "content.xml"}) {
            const zip::Bejegyzes* b = k.Keres(r);
            zip::Tartalom t;
            if (b != nullptr && t.Nyit(f, *b)) {
                char buf[4096];
                for (size_t n = t.Olvas(buf, sizeof buf); n != 0; n = t.Olvas(buf, sizeof buf)) {
                    s.append(buf, n);
                }
            }
        }
    }
    std::fclose(f);
    return s;
}

// The ranking given the workbook itself (LibreOffice's .xlsx and .ods,
// xlsxwriter's, openpyxl's with a hidden sheet, row and column) ranks
// what the mender's tables of its sheets rank: the same marks, the same
// season, the heats in the sheets' order under their names, and writes
// nothing; the mender's closing line is that one command.
TEST(Munkafuzet, TheRankingReadsTheWorkbookAsTheMenderMendsIt)
{
    const struct {
        const char* fuzet;
        std::vector<string> lapok;
    } esetek[] = {
        {"futamok.xlsx", {"1. futam", "2. futam", "3. futam", "osszesen"}},
        {"futamok.ods", {"1. futam", "2. futam", "3. futam", "osszesen"}},
        {"futamok-xlsxwriter.xlsx", {"1. futam", "2. futam", "3. futam", "osszesen"}},
        {"rejtett-openpyxl.xlsx", {"Futam", "osszesen"}},
        {"rejtett-lo.ods", {"Futam", "osszesen"}},
    };
    for (const auto& e : esetek) {
        const string fuzet = e.fuzet;
        const string d = Mappa({fuzet});
        const Futas tsv = Fut(d, kRangsor + " --tsv --osszesen " + fuzet);
        ASSERT_EQ(tsv.kod, 0) << fuzet << '\n' << tsv.ki << tsv.hiba;
        const Futas jelentes = Fut(d, kRangsor + " --osszesen " + fuzet);
        ASSERT_EQ(jelentes.kod, 0) << jelentes.hiba;
        EXPECT_EQ(Fajlok(d), 1U) << fuzet;
        std::vector<string> vart = {"fajl"};
        vart.insert(vart.end(), e.lapok.begin(), e.lapok.end());
        EXPECT_EQ(Cimek(tsv.ki), vart) << tsv.ki;
        if (e.lapok.size() == 2) {
            EXPECT_NE(tsv.hiba.find(fuzet + ":Regi: rejtett lap, kihagyva (--lap valasztja)"), string::npos)
                << tsv.hiba;
        }
        // The mender's tables, in the order it saved them.
        const Futas j = Fut(d, kJavito + " " + fuzet);
        ASSERT_EQ(j.kod, 0) << j.ki;
        string fajlok;
        for (size_t p = j.ki.find("Mentve: "); p != string::npos; p = j.ki.find("Mentve: ", p + 1)) {
            const string nev = j.ki.substr(p + 8, j.ki.find(' ', p + 8) - p - 8);
            if (nev.find("-javitott.txt") != string::npos) {
                fajlok += " " + nev;
            }
        }
        const Futas tablak = Fut(d, kRangsor + " --tsv --osszesen" + fajlok);
        ASSERT_EQ(tablak.kod, 0) << tablak.hiba;
        EXPECT_EQ(Torzs(tsv.ki, true), Torzs(tablak.ki, true)) << fuzet;
        EXPECT_EQ(Torzs(jelentes.ki, false), Torzs(Fut(d, kRangsor + " --osszesen" + fajlok).ki, false))
            << fuzet;
        if (e.lapok.size() > 2) {
            EXPECT_NE(j.ki.find(fuzet + ": 3 futam mentve; a felev rangsora: korido-rangsor --osszesen " +
                                fuzet + "\n"),
                      string::npos)
                << j.ki;
        }
    }
}

// Twelve sheets, a heat each: the README's command ranks them in the
// workbook's order (not 10, 11, 12, 1, ...) under their names, a late
// joiner's heats the last two, and writes the page alone; the mender's
// closing line names the workbook, quoted for the shell.
TEST(Munkafuzet, TwelveSheetsThroughTheReadmeCommand)
{
    const auto cella = [](const string& x) {
        return x[0] >= '0' && x[0] <= '9' ? R"(<table:table-cell office:value-type="float" office:value=")" +
                                                x + "\"><text:p>" + x + "</text:p></table:table-cell>"
                                          : R"(<table:table-cell office:value-type="string"><text:p>)" + x +
                                                "</text:p></table:table-cell>";
    };
    string tablak;
    for (int i = 1; i <= 12; ++i) {
        const auto sor = [&](const std::vector<string>& c) {
            string s = "<table:table-row>";
            for (const string& x : c) {
                s += cella(x);
            }
            return s + "</table:table-row>";
        };
        tablak += "<table:table table:name=\"" + std::to_string(i) + ". futam\">" +
                  sor({"Név", "1. kör", "2. kör"}) + sor({"Kovács Anna", "85", i % 2 == 0 ? "95" : "88"}) +
                  sor({"Kiss Ábel", "92", std::to_string(90 + i)});
        if (i > 10) {
            tablak += sor({"Új Ödön", "80", "81"});
        }
        tablak += "</table:table>";
    }
    const string d = Mappa();
    std::ofstream(d + "/8a futamok.ods", std::ios::binary) << Ods(tablak);
    const Futas f = Fut(d, kRangsor + " --osszesen --html rangsor.html '8a futamok.ods'");
    ASSERT_EQ(f.kod, 0) << f.ki << f.hiba;
    EXPECT_EQ(f.hiba.find("sorrend"), string::npos) << f.hiba;
    EXPECT_NE(f.ki.find("osszesen: 12 futam, 3 versenyzo"), string::npos) << f.ki;
    EXPECT_NE(f.ki.find("Kovács Anna 18 (2 1 2 1 2 1 2 1 2 1 2 1) "), string::npos) << f.ki;
    EXPECT_NE(f.ki.find("Új Ödön      4 (- - - - - - - - - - 2 2) 2/12 futam "), string::npos) << f.ki;
    EXPECT_NE(f.hiba.find("8a futamok.ods:11. futam: uj versenyzo a korabbi futamokhoz kepest: Új Ödön"),
              string::npos)
        << f.hiba;
    const string oldal = segito::Olvas(d + "/rangsor.html");
    size_t elozo = oldal.find("<h2");
    ASSERT_NE(elozo, string::npos);
    for (int i = 1; i <= 12; ++i) {
        const size_t p = oldal.find(">" + std::to_string(i) + ". futam: ", elozo);
        ASSERT_NE(p, string::npos) << i;
        EXPECT_EQ(oldal.find('>', oldal.rfind("<h2", p)), p) << i; // the heading itself
        EXPECT_GT(p, elozo) << i;
        elozo = p;
    }
    EXPECT_EQ(Fajlok(d), 2U);
    const Futas j = Fut(d, kJavito + " '8a futamok.ods'");
    ASSERT_EQ(j.kod, 0) << j.ki;
    EXPECT_NE(j.ki.find("8a futamok.ods: 12 futam mentve; a felev rangsora: korido-rangsor --osszesen '8a "
                        "futamok.ods'\n"),
              string::npos)
        << j.ki;
}

// A sheet the mender refuses is told at its cell: without the season the
// other sheets are ranked, with it nothing is, and nothing is written, by
// arguments or names on standard input alike.
TEST(Munkafuzet, ARefusedSheetGivesNoTerm)
{
    for (const string fuzet : {"hibak.xlsx", "hibak.ods"}) {
        const string d = Mappa({fuzet, "futamok.ods"});
        const Futas heti = Fut(d, kRangsor + " --tsv " + fuzet);
        EXPECT_EQ(heti.kod, 1);
        EXPECT_NE(heti.hiba.find(fuzet + ":tizedes!C3: hiba: tizedes szam (85,5): "), string::npos)
            << heti.hiba;
        EXPECT_NE(heti.hiba.find(fuzet + ":logikai!B2: hiba: logikai ertek ("), string::npos) << heti.hiba;
        EXPECT_EQ(Cimek(heti.ki), (std::vector<string>{"fajl", "keplet", "kepletsor"})) << heti.ki;
        const string parancsok[] = {
            kRangsor + " --osszesen --tsv -o t.tsv --html t.html futamok.ods " + fuzet,
            "(echo futamok.ods " + fuzet + " | " + kRangsor + " --osszesen --html t.html)",
        };
        for (const string& be : parancsok) {
            const Futas f = Fut(d, be);
            EXPECT_EQ(f.kod, 1) << be;
            EXPECT_NE(f.hiba.find(fuzet + ":datum!C2: hiba: datum ("), string::npos) << f.hiba;
            EXPECT_NE(
                f.hiba.find("osszesen: a(z) " + fuzet +
                            " munkafuzet egy futama sem hianyozhat a felev rangsorabol: nem rangsorolok"),
                string::npos)
                << f.hiba;
            EXPECT_EQ(f.ki.find("osszesen"), string::npos) << f.ki;
            EXPECT_EQ(Fajlok(d), 2U) << be;
        }
    }
}

// --lap chooses sheets as the mender does, by name or number, in the
// workbook's order; one that names none is told with the sheets there;
// without a workbook it is a wrong call. A sheet's names are its own, as
// a names file beside a table is.
TEST(Munkafuzet, TheRankingsLapChoosesSheets)
{
    const string d = Mappa({"futamok.ods", "futamok-1.csv"});
    const Futas f = Fut(d, kRangsor + " --tsv --osszesen --lap 3 --lap '1. futam' futamok.ods");
    ASSERT_EQ(f.kod, 0) << f.hiba;
    EXPECT_EQ(Cimek(f.ki), (std::vector<string>{"fajl", "1. futam", "3. futam", "osszesen"})) << f.ki;
    const Futas nincs = Fut(d, kRangsor + " --osszesen --lap 4 futamok.ods");
    EXPECT_EQ(nincs.kod, 1);
    EXPECT_NE(
        nincs.hiba.find("futamok.ods: hiba: nincs ilyen lap: 4 (a lapok: 1. futam, 2. futam, 3. futam)"),
        string::npos)
        << nincs.hiba;
    EXPECT_EQ(nincs.ki, "");
    EXPECT_EQ(Fut(d, kRangsor + " --lap 1 futamok-1.csv").kod, 2);
    // A class list in another order than the sheet's own names refuses the
    // run before a line is written.
    std::ofstream(d + "/osztaly.txt") << "Kiss Ábel\nKovács Anna\nNagy Péter\nSzabó Ödön\nTóth Éva\n";
    const Futas lista = Fut(d, kRangsor + " --osszesen --nevek osztaly.txt futamok.ods");
    EXPECT_EQ(lista.kod, 1);
    EXPECT_NE(
        lista.hiba.find("futamok.ods:1. futam: a --nevek fajlja (osztaly.txt) es a futam lapjan allo nevek "
                        "nem ugyanazokat a neveket adja: a(z) 1. sorban Kiss Ábel, ott Kovács Anna"),
        string::npos)
        << lista.hiba;
    EXPECT_EQ(lista.ki, "");
}

// A heat given twice (the workbook again, or a sheet beside its mended
// table) counts once in the season, and the page and the term's workbook
// show it as such.
TEST(Munkafuzet, ACopiedHeatShowsAsCountedOnce)
{
    const string d = Mappa({"futamok.ods"});
    ASSERT_EQ(Fut(d, kJavito + " futamok.ods").kod, 0);
    const Futas f = Fut(
        d, kRangsor + " --osszesen --html p.html --xlsx t.xlsx futamok.ods futamok-01-1_futam-javitott.txt");
    ASSERT_EQ(f.kod, 0) << f.hiba;
    EXPECT_NE(f.hiba.find("futamok-01-1_futam-javitott.txt: ugyanaz a tablazat es ugyanazok a nevek, mint "
                          "futamok.ods:1. futam (masolat?): az osszesitesben egyszer szamit"),
              string::npos)
        << f.hiba;
    EXPECT_NE(f.ki.find("osszesen: 3 futam, 5 versenyzo"), string::npos) << f.ki;
    const string jel =
        "futamok-01-1_futam: 5 versenyző, 3 kör (ugyanaz, mint 1. futam: az összesítésben egyszer "
        "számít)";
    EXPECT_NE(segito::Olvas(d + "/p.html").find(jel), string::npos);
    EXPECT_NE(Kibont(d + "/t.xlsx").find(jel), string::npos);
    const Futas ketszer = Fut(d, kRangsor + " --osszesen --ods t.ods futamok.ods ./futamok.ods");
    ASSERT_EQ(ketszer.kod, 0) << ketszer.hiba;
    EXPECT_NE(ketszer.hiba.find("./futamok.ods:2. futam: ugyanaz a futam, mint futamok.ods:2. futam"),
              string::npos)
        << ketszer.hiba;
    EXPECT_NE(Kibont(d + "/t.ods").find("2. futam: 4 versenyző, 3 kör (ugyanaz, mint 2. futam: "),
              string::npos);
}

// A row of formulas is a row like any: under a table without names a
// last row that is the columns' sums or averages is dropped by its
// values, a student whose laps were computed is a student, last or among
// typed rows, and a sum column with a cell typed over is checked by its
// values, refused at that cell only where it is wrong; a running number
// before the laps and a title of a heat and
// its date above the header are left out; a value alone below the table
// (in the names' column or beside it) and a first row shorter than the
// rest are refused at their own cells. Each sheet mends as its export
// does, said at the same cell.
TEST(Munkafuzet, RowsAreDecidedByWhatTheTeacherSees)
{
    // A cell "=F|V" is the formula F showing V; a number is typed, other
    // text a string; an empty cell is not there.
    using Sorok = std::vector<std::vector<string>>;
    const struct {
        const char* nev;
        Sorok sorok;
        const char* tabla; // null where it is refused
        const char* cim;   // where it is said, in the workbook and the export
        const char* hely;
        const char* mi;
    } esetek[] = {
        {"the sums of a table without names",
         {{"85", "88", "91"}, {"92", "93", "90"}, {"=A1+A2|177", "=B1+B2|181", "=C1+C2|181"}},
         "2 3\n85 88 91\n92 93 90\n",
         "A3",
         "3:1",
         "javitva: az utolso sor az oszlopok osszege: nem versenyzo, elhagyva"},
        {"the averages of a table without names",
         {{"85", "88", "91"}, {"92", "93", "90"}, {"=(A1+A2)/2|88.5", "=(B1+B2)/2|90.5", "=(C1+C2)/2|90.5"}},
         "2 3\n85 88 91\n92 93 90\n",
         "A3",
         "3:1",
         "javitva: a nev nelkuli sor az oszlopok atlaga: nem versenyzo, elhagyva"},
        {"the last student computed",
         {{"85", "88", "91"}, {"92", "93", "90"}, {"=80+8|88", "=80+9|89", "=80+12|92"}},
         "3 3\n85 88 91\n92 93 90\n88 89 92\n",
         "A1",
         "1:1",
         "javitva: a darabszamok sora hianyzott: 3 3"},
        {"a student computed among typed ones",
         {{"85", "88", "91"}, {"=80+8|88", "=80+9|89", "=80+12|92"}, {"92", "93", "90"}},
         "3 3\n85 88 91\n88 89 92\n92 93 90\n",
         "A1",
         "1:1",
         "javitva: a darabszamok sora hianyzott: 3 3"},
        {"a running number before laps without names",
         {{"1", "85", "88", "91"}, {"2", "92", "93", "90"}},
         "2 3\n85 88 91\n92 93 90\n",
         "A1",
         "1:1",
         "javitva: fejlec nelkuli sorszamok oszlopa (1, 2, 3, ...): nem korido, elhagyva"},
        {"a sum column, one cell typed over with its value",
         {{"Nev", "1. kor", "2. kor", "Osszesen"},
          {"Anna", "85", "88", "=B2+C2|173"},
          {"Bela", "92", "93", "185"},
          {"Cili", "88", "89", "=B4+C4|177"}},
         "3 2\n85 88\n92 93\n88 89\n",
         "D1",
         "1:19",
         "javitva: a(z) Osszesen oszlop minden sorban a sor koridejeinek osszege: nem korido, elhagyva"},
        {"the same typed over wrong",
         {{"Nev", "1. kor", "2. kor", "Osszesen"},
          {"Anna", "85", "88", "=B2+C2|173"},
          {"Bela", "92", "93", "180"},
          {"Cili", "88", "89", "=B4+C4|177"}},
         nullptr,
         "D3",
         "3:12",
         "hiba: a(z) Osszesen oszlop itt nem a sor koridejeinek osszege (180)"},
        {"a title and its date above the header",
         {{"2. futam", "", "2026.12.17."},
          {"Nev", "1. kor", "2. kor"},
          {"Anna", "85", "88"},
          {"Bela", "92", "93"}},
         "2 2\n85 88\n92 93\n",
         "A1",
         "1:1",
         "javitva: cim sor a fejlec folott elhagyva: 2. futam;;2026.12.17."},
        {"a first row shorter than the rest",
         {{"85", "88", "91"}, {"92", "93", "90", "89"}, {"70", "71", "72", "73"}},
         nullptr,
         "D1",
         "1:9",
         "hiba: a sorban 3 korido all, a kovetkezo sorokban 4"},
        {"a value alone below the laps",
         {{"Nev", "1. kor", "2. kor"}, {"Anna", "85", "88"}, {"Bela", "92", "93"}, {}, {}, {"", "", "7"}},
         nullptr,
         "C6",
         "6:3",
         "hiba: egyetlen ertek (7) a sorban: ha elszort cella"},
        {"a number alone below the names",
         {{"Nev", "1. kor", "2. kor"}, {"Anna", "85", "88"}, {"Bela", "92", "93"}, {}, {}, {"5"}},
         nullptr,
         "A6",
         "6:1",
         "hiba: magaban allo szam (5) a nevek oszlopaban, koridok nelkul"},
    };
    for (const auto& e : esetek) {
        string xml;
        string csv;
        for (size_t r = 0; r < e.sorok.size(); ++r) {
            const string n = std::to_string(r + 1);
            xml += e.sorok[r].empty() ? "" : "<row r=\"" + n + "\">";
            for (size_t o = 0; o < e.sorok[r].size(); ++o) {
                const string cim = string(1, static_cast<char>('A' + o)) + n;
                const string& t = e.sorok[r][o];
                const size_t v = t.find('|');
                const bool szam = !t.empty() && t.find_first_not_of("0123456789") == string::npos;
                xml += t.empty()           ? ""
                       : v != string::npos ? "<c r=\"" + cim + "\"><f>" + t.substr(1, v - 1) + "</f><v>" +
                                                 t.substr(v + 1) + "</v></c>"
                       : szam ? "<c r=\"" + cim + "\"><v>" + t + "</v></c>"
                              : "<c r=\"" + cim + R"(" t="inlineStr"><is><t>)" + t + "</t></is></c>";
                csv += (o == 0 ? "" : ";") + (v != string::npos ? t.substr(v + 1) : t);
            }
            xml += e.sorok[r].empty() ? "" : "</row>";
            csv += "\n";
        }
        const string d = Mappa();
        std::ofstream(d + "/lap.xlsx", std::ios::binary) << Xlsx({"", Lap(xml)});
        std::ofstream(d + "/be.csv", std::ios::binary) << csv;
        const Futas x = Fut(d, kJavito + " lap.xlsx");
        const Futas c = Fut(d, kJavito + " be.csv");
        EXPECT_EQ(x.kod, e.tabla == nullptr ? 1 : 0) << e.nev << '\n' << x.ki << x.hiba;
        EXPECT_EQ(c.kod, e.tabla == nullptr ? 1 : 0) << e.nev << '\n' << c.ki << c.hiba;
        EXPECT_NE(x.ki.find(string("lap.xlsx:Lap1!") + e.cim + ": " + e.mi), string::npos) << e.nev << '\n'
                                                                                           << x.ki;
        EXPECT_NE(c.ki.find(string("be.csv:") + e.hely + ": " + e.mi), string::npos) << e.nev << '\n' << c.ki;
        if (e.tabla != nullptr) {
            EXPECT_EQ(segito::Olvas(d + "/lap-javitott.txt"), e.tabla) << e.nev << '\n' << x.ki;
            EXPECT_EQ(segito::Olvas(d + "/be-javitott.txt"), e.tabla) << e.nev << '\n' << c.ki;
        }
    }
}

// The common cell (attributes r, s and t in double quotes, one blank
// apart, a value or none) is read straight from the XML's block; the same
// sheet with its attributes in single quotes goes through the tokenizer.
// Each sheet below mends, or is refused, the same both ways: its table,
// its names and every line the mender says.
TEST(Munkafuzet, TheCommonCellIsReadAsTheTokenizerReadsIt)
{
    const string fej =
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Nev</t></is></c><c r="B1" t="inlineStr">)"
        R"(<is><t>1. kor</t></is></c><c r="C1" t="inlineStr"><is><t>2. kor</t></is></c></row>)";
    const auto sor = [](int r, const string& cellak) {
        const string n = std::to_string(r);
        return "<row r=\"" + n + "\"><c r=\"A" + n + R"(" t="inlineStr"><is><t>Diak )" + n + "</t></is></c>" +
               cellak + "</row>";
    };
    const string lapok[] = {
        // Plain laps, a style, t="n", an empty styled cell at the end.
        sor(2, R"(<c r="B2"><v>85</v></c><c r="C2" s="0"><v>88</v></c>)") +
            sor(3,
                R"(<c r="B3" t="n" s="0"><v>90</v></c><c r="C3" s="0" t="n"><v>87</v></c><c r="D3" s="0"/>)"),
        // Numbers not plain: a leading 0, an exponent, -0, an empty value.
        sor(2, R"(<c r="B2"><v>085</v></c><c r="C2"><v>8.8E1</v></c>)") +
            sor(3, R"(<c r="B3"><v>-0</v></c><c r="C3"><v>87</v></c>)"),
        sor(2, R"(<c r="B2"><v></v></c><c r="C2"><v>88</v></c>)"),
        // Laps of 0, below 10 and above an hour: said at their cells.
        sor(2, R"(<c r="B2"><v>0</v></c><c r="C2"><v>5</v></c>)") +
            sor(3, R"(<c r="B3"><v>4000</v></c><c r="C3"><v>87</v></c>)"),
        // Cells without an address, and one away from the rest.
        sor(2, R"(<c><v>85</v></c><c><v>88</v></c>)") +
            sor(3, R"(<c r="B3"><v>90</v></c><c r="E3"><v>87</v></c>)"),
        // Types: a truth value, an error, a date, one unknown, a text.
        sor(2, R"(<c r="B2" t="b"><v>1</v></c><c r="C2"><v>88</v></c>)"),
        sor(2, R"(<c r="B2" t="e"><v>#N/A</v></c><c r="C2"><v>88</v></c>)"),
        sor(2, R"(<c r="B2" t="d"><v>2026-01-04</v></c><c r="C2"><v>88</v></c>)"),
        sor(2, R"(<c r="B2" t="q"><v>85</v></c><c r="C2"><v>88</v></c>)"),
        sor(2, R"(<c r="B2" t="str"><v>85</v></c><c r="C2" t="str"><v></v></c>)"),
        // Addresses out of order, of another row, or no address at all.
        sor(2, R"(<c r="C2"><v>85</v></c><c r="B2"><v>88</v></c>)"),
        sor(2, R"(<c r="B3"><v>85</v></c><c r="C2"><v>88</v></c>)"),
        sor(2, R"(<c r="2B"><v>85</v></c><c r="C2"><v>88</v></c>)"),
        sor(2, R"(<c r=""><v>85</v></c><c r="C2"><v>88</v></c>)"),
        // A shared string's index with no shared strings.
        sor(2, R"(<c r="B2" t="s"><v>0</v></c><c r="C2"><v>88</v></c>)"),
        // A reference in a value, and a cell with a formula.
        sor(2, R"(<c r="B2"><v>&#56;5</v></c><c r="C2"><f>B2+3</f><v>88</v></c>)"),
    };
    size_t k = 0;
    for (const string& lap : lapok) {
        ++k;
        string egyes = lap;
        for (size_t i = 0; (i = egyes.find('"', i)) != string::npos; ++i) {
            egyes[i] = '\'';
        }
        Futas f[2];
        string tabla[2];
        for (int m = 0; m < 2; ++m) {
            const string d = Mappa();
            std::ofstream(d + "/lap.xlsx", std::ios::binary) << Xlsx({"", Lap(fej + (m == 0 ? lap : egyes))});
            f[m] = Fut(d, kJavito + " lap.xlsx");
            tabla[m] = segito::Olvas(d + "/lap-javitott.txt") + "|" + segito::Olvas(d + "/lap-nevek.lst");
        }
        EXPECT_EQ(f[0].kod, f[1].kod) << k << ' ' << lap;
        EXPECT_EQ(f[0].ki, f[1].ki) << k << ' ' << lap;
        EXPECT_EQ(f[0].hiba, f[1].hiba) << k << ' ' << lap;
        EXPECT_EQ(tabla[0], tabla[1]) << k << ' ' << lap;
    }
}

} // namespace
