// The mender's decision stage on rows of cells given in memory, with no
// file read: each small sheet's table, names and messages, or its refusal
// at the very cell (row:column, from 1).
#include "dontes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using std::string;

// What one run of Dont leaves behind, in two exclusive shapes: with jo true, tabla, nevek and
// uzenetek are filled and hiba stays empty; with jo false, only hiba is. Dont sets the strings it
// needs and clears none of the others, so each run wants a fresh one.
struct Eredmeny {
    // True only once every row was taken by Vesz and Zar agreed too. It tells of the sheet, not of
    // the run: whether the run took place at all is Dont's return value.
    bool jo = false;
    // Counts first, then a line for each student with single spaces between the laps: two students
    // of three laps give "2 3", then "85 88 91" and "92 93 90".
    string tabla;    // the table as korido reads it
    // One name to a line, in the order of the table's rows; empty when the stage reports that it
    // found no names.
    string nevek;    // the names file
    // Everything Jelent printed, corrections (javitva) and warnings (figyelem) alike, in one
    // string, so a single message has to be searched for in it.
    string uzenetek; // what it says
    // The place has the same form as in the messages, so a refusal at row 3, column 5 begins "3:5:
    // ".
    string hiba;     // ROW:COLUMN: reason
};

// Gives back all that was written to f, from its first byte, wherever the position stood. The
// stream stays open with its position at the end; closing it is left to the caller.
string Vissza(std::FILE* f)
{
    string s;
    // A stream that was just written may not be read until it is flushed or repositioned. Without
    // this step the last buffered bytes could be missing from what is read back.
    std::fflush(f);
    std::rewind(f);
    // c has to be an int: held in a char, either the byte 0xFF would look like EOF or EOF would
    // never be recognised, depending on whether char is signed. A read error ends the loop too and
    // gives a shorter string, which the comparison in the test would then show.
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) {
        // fgetc returns the byte as an unsigned value; the cast restores it, so the two bytes of
        // an accented letter come back unchanged.
        s += static_cast<char>(c);
    }
    return s;
}

// The sheet's rows through the stage, each a Cellasor, as a caller that
// holds the cells gives them.
bool Dont(const std::vector<std::vector<string>>& sorok, Eredmeny& e)
{
    // tmpfile opens for both writing and reading, which Vissza depends on, and the file vanishes
    // when it is closed. s and n go to the stage for its own use, ki receives the finished table.
    // Only n and ki are read back here.
    std::FILE* s = std::tmpfile();
    std::FILE* n = std::tmpfile();
    std::FILE* ki = std::tmpfile();
    // tmpfile gives null where the system allows no scratch file. That says nothing about the
    // sheet, so it is told by the return value and e is left untouched.
    if (s == nullptr || n == nullptr || ki == nullptr) {
        return false;
    }
    // The stage leaves the form of a place to its caller. Here it is row, colon, column, so (2, 4)
    // becomes "2:4"; a caller reading a spreadsheet could give cell names instead. The expected
    // texts in the table below are written in this form.
    dontes::Dontes d(
        [](uint64_t sor, uint64_t oszlop) { return std::to_string(sor) + ":" + std::to_string(oszlop); }, s,
        n);
    // Set before the loop because the loop's own condition reads it; a sheet without rows would
    // thus go straight on to Zar.
    e.jo = true;
    // Stops at the first row refused, so no later row can reach the stage after a refusal and
    // hiba() still speaks of that row.
    for (size_t i = 0; i < sorok.size() && e.jo; ++i) {
        dontes::Cellasor c;
        // Rows are numbered from 1, and empty ones count as well: in the sheet with two empty rows
        // under Bela, the lone 5 is the sixth row and is refused at 6:1.
        c.sor = i + 1;
        // Each row keeps its own width and nothing is padded here: {"92", "93"} under a row of
        // three laps arrives as two cells, and the refusal is expected at 2:3, the cell that is
        // not there.
        c.cellak = sorok[i];
        e.jo = d.Vesz(c);
    }
    // Zar ends the sheet and may refuse it as well, since some things can be judged only when no
    // more rows follow, such as whether a row of sums is the last. It is not called after a
    // refusal by Vesz.
    e.jo = e.jo && d.Zar();
    if (e.jo) {
        // The table is written only after Zar has accepted the sheet. A failed write is noted
        // without ending the run, so the comparison of the table still shows how much of it
        // arrived.
        EXPECT_TRUE(d.Kiir(ki));
        e.tabla = Vissza(ki);
        // n is read only when the stage says it has names; a sheet of laps alone gives an empty
        // string here.
        e.nevek = d.vanNev() ? Vissza(n) : string();
        // Jelent prints to standard output, so the capture has to start before it and be fetched
        // right after. Only one capture can be open at a time.
        testing::internal::CaptureStdout();
        // "n.lst" is only the name to be quoted in the message about the names; no file of that
        // name is opened here, the names themselves being in n. The callback has nothing to do in
        // this test.
        d.Jelent("n.lst", [] {});
        e.uzenetek = testing::internal::GetCapturedStdout();
    } else {
        // Place, colon, space and reason, put together in the same order as the messages, so one
        // kind of expected text serves both: "3:3: tizedes szam (93,5)".
        e.hiba = d.Hely(d.hiba().sor, d.hiba().oszlop) + ": " + d.hiba().ok;
    }
    // Reached by accepted and refused sheets alike, after the last read of n and ki; closing also
    // removes the scratch files.
    for (std::FILE* f : {s, n, ki}) {
        std::fclose(f);
    }
    // True says that the stage was run, even where it refused the sheet; the verdict is in e.jo.
    return true;
}

// One table of sheets, each run through a new stage. An accepted sheet must give its exact table,
// one chosen message and, if it names Anna, the exact names; a refused one must fail at the chosen
// cell. A new rule of the stage is covered by adding a row to esetek, usually a pair: the sheet
// that just passes and the one that just fails.
TEST(Dontes, EachSheetItsTableOrItsRefusalAtTheCell)
{
    // The usual header. With the names in column 1 the laps stand in columns 2 to 4, so Anna's
    // first lap, in the row under it, is at 2:2.
    const std::vector<string> fej = {"Nev", "1. kor", "2. kor", "3. kor"};
    // The derived figures in the cases come from these laps: the sum is 85 + 88 + 91 = 264, the
    // average exactly 88 and the best lap 85. Changing a lap here means changing those columns and
    // the sum rows as well.
    const std::vector<string> anna = {"Anna", "85", "88", "91"};
    // The sum is 275 and the average 275 / 3, which has no finite decimal form, hence the case
    // with 91.666666666666671. The best lap, 90, is the last and not the first, so a column giving
    // 92 must be refused. With Anna's laps the column sums are 177, 181, 181 and the averages
    // 88.5, 90.5, 90.5.
    const std::vector<string> bela = {"Bela", "92", "93", "90"};
    // What most accepted sheets have to come down to, whatever header, title, number column, sum
    // or absent student surrounded the laps: the counts 2 and 3, then the two rows.
    const string tabla = "2 3\n85 88 91\n92 93 90\n";
    // Header for split times before the laps: splits in columns 2 to 4, laps in 5 to 7. A split is
    // the running sum of the laps, for Anna 85, 85 + 88 = 173 and 173 + 91 = 264. In the case
    // where Bela's last split is 276 instead of 275, the refusal is expected at 3:7, the last lap
    // of the sum, and not at the split's own column.
    const std::vector<string> resz = {"Nev", "Resz 1", "Resz 2", "Resz 3", "1. kor", "2. kor", "3. kor"};
    const struct {
        // Printed with every failed check, as all the cases share the same few lines of checking
        // and the line number alone would not tell them apart.
        const char* nev;
        // Exactly the cells a sheet would hold, header and title rows included, so the places in
        // mondja can be counted off here: first the row, then the cell in it, both from 1.
        std::vector<std::vector<string>> sorok;
        // Many of these point into the string tabla above. That is valid because tabla is const
        // and declared before the array, so it outlives it.
        const char* tabla;  // null where it is refused
        // For a refusal this is the beginning of the text, place included, and may stop early:
        // "3:1: " checks the cell alone. For an accepted sheet it may be any part of the output.
        // The word figyelem in it has a further effect: it permits warnings for that sheet.
        const char* mondja; // a line of what it says, or the refusal
    } esetek[] = {
        {"header, names, laps",
         {fej, anna, bela},
         tabla.c_str(),
         "1:1: javitva: fejlec sor elhagyva: Nev;1. kor"},
        {"the names in order",
         {fej, anna, bela},
         tabla.c_str(),
         "2:1: javitva: a nevek oszlopa (2 nev) a(z) n.lst fajlba kerult"},
        {"no header, no names",
         {{"85", "88", "91"}, {"92", "93", "90"}},
         tabla.c_str(),
         "1:1: javitva: a darabszamok sora hianyzott: 2 3"},
        {"the laps' numbers alone head a table without names",
         {{"1", "2", "3"}, {"85", "88", "91"}, {"92", "93", "90"}},
         tabla.c_str(),
         "1:1: javitva: fejlec sor elhagyva: 1;2;3"},
        {"after the counts, 1 2 3 is a row",
         {{"1", "3"}, {"1", "2", "3"}},
         "1 3\n1 2 3\n",
         "2:1: figyelem: 10 masodpercnel rovidebb koridok"},
        {"the counts first", {{"2", "3"}, {"85", "88", "91"}, {"92", "93", "90"}}, tabla.c_str(), ""},
        {"an absent student",
         {fej, anna, {"Cili", "", "", ""}, bela},
         tabla.c_str(),
         "3:1: javitva: hianyzo versenyzok ebben a futamban (1): Cili"},
        {"felmentett is an absence",
         {fej, anna, {"Cili", "felmentett", "felmentett", "felmentett"}, bela},
         tabla.c_str(),
         "hianyzo versenyzok ebben a futamban (1): Cili"},
        {"empty cells at the row's end", {fej, {"Anna", "85", "88", "91", "", ""}, bela}, tabla.c_str(), ""},
        {"a sum column",
         {{"Nev", "1. kor", "2. kor", "3. kor", "Osszesen"},
          {"Anna", "85", "88", "91", "264"},
          {"Bela", "92", "93", "90", "275"}},
         tabla.c_str(),
         "1:5: javitva: a(z) Osszesen oszlop minden sorban a sor koridejeinek osszege"},
        {"an average of 17 digits",
         {{"Nev", "1. kor", "2. kor", "3. kor", "Atlag"},
          {"Anna", "85", "88", "91", "88"},
          {"Bela", "92", "93", "90", "91.666666666666671"}},
         tabla.c_str(),
         "javitva: a(z) Atlag oszlop minden sorban a sor koridejeinek atlaga"},
        {"a start number beside the names",
         {{"Nev", "Rajtsz\xC3\xA1m", "1. kor", "2. kor", "3. kor"},
          {"Anna", "7", "85", "88", "91"},
          {"Bela", "12", "92", "93", "90"}},
         tabla.c_str(),
         "1:2: javitva: a(z) Rajtsz\xC3\xA1m oszlop fejlece nem kort nevez"},
        {"a class and a grade",
         {{"Nev", "Oszt\xC3\xA1ly", "1. kor", "2. kor", "3. kor", "Jegy"},
          {"Anna", "9.A", "85", "88", "91", "5"},
          {"Bela", "", "92", "93", "90", "4"}},
         tabla.c_str(),
         "javitva: a(z) Jegy oszlop fejlece nem kort nevez"},
        {"a column whose header names no lap beside laps",
         {{"Nev", "1. kor", "2. kor", "3. kor", "Pont"},
          {"Anna", "85", "88", "91", "5"},
          {"Bela", "92", "93", "90", "3"}},
         tabla.c_str(),
         "1:5: javitva: a(z) Pont oszlop fejlece nem kort nevez"},
        {"notes beside the laps",
         {{"Nev", "1. kor", "2. kor", "3. kor", "Megjegyzes"},
          {"Anna", "85", "88", "91", "7"},
          {"Bela", "92", "93", "90", "beteg volt"}},
         tabla.c_str(),
         "1:5: javitva: a(z) Megjegyzes oszlop fejlece nem kort nevez"},
        {"headers that name no lap at all head laps",
         {{"Nev", "A", "B", "C"}, anna, bela},
         tabla.c_str(),
         "1:1: javitva: fejlec sor elhagyva"},
        {"a best lap column",
         {{"Nev", "1. kor", "2. kor", "3. kor", "Legjobb kor"},
          {"Anna", "85", "88", "91", "85"},
          {"Bela", "92", "93", "90", "90"}},
         tabla.c_str(),
         "1:5: javitva: a(z) Legjobb kor oszlop minden sorban a sor legjobb (legrovidebb) korideje"},
        {"a best lap that is not",
         {{"Nev", "1. kor", "2. kor", "3. kor", "Leggyorsabb"},
          {"Anna", "85", "88", "91", "85"},
          {"Bela", "92", "93", "90", "92"}},
         nullptr,
         "3:5: a(z) Leggyorsabb oszlop itt nem a sor legjobb (legrovidebb) korideje (92)"},
        {"a sum row last",
         {fej, anna, bela, {"Osszesen", "177", "181", "181"}},
         tabla.c_str(),
         "4:1: javitva: a(z) Osszesen sor az oszlopok osszege"},
        {"a lap of 0, which korido counts fast",
         {fej, {"Anna", "0", "88", "91"}, bela},
         "2 3\n0 88 91\n92 93 90\n",
         "2:2: figyelem: 0 masodperces koridok: korido a 0-t is 90 alatti, gyors kornek szamolja; ha a "
         "versenyzo nem futott, hagyja uresen a koreit (1 helyen: 2:2)"},
        {"laps below 10 s, each place",
         {fej, {"Anna", "5", "88", "-3"}, bela},
         "2 3\n5 88 -3\n92 93 90\n",
         "2:2: figyelem: 10 masodpercnel rovidebb koridok: ha elirta, javitsa ki (2 helyen: 2:2, 2:4)"},
        {"a lap above an hour",
         {fej, anna, {"Bela", "92", "3601", "90"}},
         "2 3\n85 88 91\n92 3601 90\n",
         "3:3: figyelem: egy oranal (3600 masodpercnel) hosszabb koridok"},
        {"an hour is no warning",
         {fej, anna, {"Bela", "92", "3600", "10"}},
         "2 3\n85 88 91\n92 3600 10\n",
         "1:1: javitva: fejlec sor elhagyva"},
        {"a row of 0 in every lap",
         {fej, anna, {"Bela", "0", "0", "0"}},
         "2 3\n85 88 91\n0 0 0\n",
         "3:1: figyelem: sorok, amelyekben minden korido 0"},
        {"a title row above the header",
         {{"2. futam, 2026. 12. 17."}, fej, anna, bela},
         tabla.c_str(),
         "1:1: javitva: cim sor a fejlec folott elhagyva: 2. futam, 2026. 12. 17."},
        {"a title and its date above the header, as wide",
         {{"Futam", "", "", "2026. 12. 17."}, fej, anna, bela},
         tabla.c_str(),
         "1:1: javitva: cim sor a fejlec folott elhagyva: Futam;;;2026. 12. 17."},
        {"the same over an empty column between the names and the laps",
         {{"2. futam", "2026. 12. 17."},
          {"Nev", "", "1. kor", "2. kor", "3. kor"},
          {"Anna", "", "85", "88", "91"},
          {"Bela", "", "92", "93", "90"}},
         tabla.c_str(),
         "2:2: javitva: ures oszlop a nevek es a koridok kozott: elhagyva"},
        {"an absent first student under the header is no header",
         {fej, {"Cili", "beteg", "beteg", "beteg"}, anna, bela},
         tabla.c_str(),
         "2:1: javitva: hianyzo versenyzok ebben a futamban (1): Cili"},
        {"an empty column between the names and the laps",
         {{"Nev", "", "1. kor", "2. kor", "3. kor"},
          {"Anna", "", "85", "88", "91"},
          {"Bela", "", "92", "93", "90"}},
         tabla.c_str(),
         "1:2: javitva: ures oszlop a nevek es a koridok kozott: elhagyva"},
        {"the same without a header",
         {{"Anna", "", "", "85", "88", "91"}, {"Bela", "", "", "92", "93", "90"}},
         tabla.c_str(),
         "1:3: javitva: ures oszlop a nevek es a koridok kozott"},
        {"a value in the empty column",
         {{"Nev", "", "1. kor", "2. kor", "3. kor"},
          {"Anna", "", "85", "88", "91"},
          {"Bela", "7", "92", "93", "90"}},
         nullptr,
         "3:2: ertek (7) az ures oszlopban a nevek es a koridok kozott"},
        {"without a header, an empty lap of the first row",
         {{"Anna", "", "85", "88"}, {"Bela", "92", "93", "90"}},
         nullptr,
         "1:2: ures cella a sor belsejeben (a(z) 2. sorban ugyanott ertek all)"},
        {"an empty first lap under its header is no empty column",
         {fej, {"Anna", "", "88", "91"}, bela},
         nullptr,
         "2:2: ures cella a sor belsejeben"},
        {"Ssz. instead of names",
         {{"Ssz.", "1. kor", "2. kor", "3. kor"}, {"1", "85", "88", "91"}, {"2", "92", "93", "90"}},
         tabla.c_str(),
         "1:1: javitva: a(z) Ssz. oszlop fejlece nem kort nevez"},
        {"Ssz. before the names",
         {{"Ssz.", "Nev", "1. kor", "2. kor", "3. kor"},
          {"1", "Anna", "85", "88", "91"},
          {"2", "Bela", "92", "93", "90"}},
         tabla.c_str(),
         "2:2: javitva: a nevek oszlopa (2 nev)"},
        {"a running number under an empty header",
         {{"", "Nev", "1. kor", "2. kor", "3. kor"},
          {"1", "Anna", "85", "88", "91"},
          {"2", "Bela", "92", "93", "90"}},
         tabla.c_str(),
         "2:1: javitva: fejlec nelkuli sorszamok oszlopa (1, 2, 3, ...): nem korido, elhagyva"},
        {"a running number under an empty header, a sum column after the laps",
         {{"", "Nev", "1. kor", "2. kor", "3. kor", "Osszesen", "Pont"},
          {"1", "Anna", "85", "88", "91", "264", "5"},
          {"2", "Bela", "92", "93", "90", "275", "3"}},
         tabla.c_str(),
         "1:6: javitva: a(z) Osszesen oszlop minden sorban a sor koridejeinek osszege"},
        {"a running number without a header, a sum row unnumbered",
         {{"1", "Anna", "85", "88", "91"},
          {"2", "Bela", "92", "93", "90"},
          {"", "Osszesen", "177", "181", "181"}},
         tabla.c_str(),
         "1:1: javitva: fejlec nelkuli sorszamok oszlopa"},
        {"a running number before laps without names",
         {{"1", "85", "88", "91"}, {"2", "92", "93", "90"}},
         tabla.c_str(),
         "1:1: javitva: fejlec nelkuli sorszamok oszlopa (1, 2, 3, ...): nem korido, elhagyva"},
        {"the same, a sum row under it unnumbered",
         {{"1", "85", "88", "91"}, {"2", "92", "93", "90"}, {"", "177", "181", "181"}},
         tabla.c_str(),
         "3:1: javitva: az utolso sor az oszlopok osszege"},
        {"the counts, then a running number",
         {{"2", "3"}, {"1", "85", "88", "91"}, {"2", "92", "93", "90"}},
         tabla.c_str(),
         "2:1: javitva: fejlec nelkuli sorszamok oszlopa"},
        {"the same that breaks",
         {{"1", "85", "88", "91"}, {"5", "92", "93", "90"}},
         nullptr,
         "2:1: a sorszamok oszlopaban itt 2 kellene (5)"},
        {"a running number that breaks",
         {{"1", "Anna", "85", "88", "91"}, {"3", "Bela", "92", "93", "90"}},
         nullptr,
         "2:1: a sorszamok oszlopaban itt 2 kellene (3)"},
        {"a running number between the names and the laps, no header",
         {{"Anna", "1", "85", "88", "91"}, {"Cili", "2", "", "", ""}, {"Bela", "3", "92", "93", "90"}},
         tabla.c_str(),
         "1:2: javitva: fejlec nelkuli sorszamok oszlopa (1, 2, 3, ...): nem korido, elhagyva"},
        {"a running number between that breaks",
         {{"Anna", "1", "85", "88", "91"}, {"Bela", "3", "92", "93", "90"}},
         nullptr,
         "2:2: a sorszamok oszlopaban itt 2 kellene (3)"},
        {"a first row of words and a 1, words alone without it, is no row of a running number",
         {{"Naplo", "1", "x"}, {"Anna", "", "85"}},
         nullptr,
         "1:3: szo a koridok kozott (x)"},
        {"the same above a row of laps",
         {{"Naplo", "1", "2"}, {"Anna", "", "85", "86"}},
         nullptr,
         "2:2: ures cella a sor belsejeben"},
        {"a word, an empty cell and a 1, a header without the empty column",
         {{"Osztaly", "", "1"}, {"Anna", "", "85"}},
         nullptr,
         "1:2: ures cella a sor belsejeben"},
        {"a running number under an empty header between the names and the laps",
         {{"Nev", "", "1. kor", "2. kor", "3. kor"},
          {"Anna", "1", "85", "88", "91"},
          {"Bela", "2", "92", "93", "90"}},
         tabla.c_str(),
         "2:2: javitva: fejlec nelkuli sorszamok oszlopa"},
        {"the same after a class",
         {{"Nev", "Oszt\xC3\xA1ly", "", "1. kor", "2. kor", "3. kor"},
          {"Anna", "9.A", "1", "85", "88", "91"},
          {"Bela", "9.B", "2", "92", "93", "90"}},
         tabla.c_str(),
         "2:3: javitva: fejlec nelkuli sorszamok oszlopa"},
        {"a register number under an empty header is no running number",
         {{"Nev", "", "1. kor", "2. kor", "3. kor"},
          {"Anna", "1", "85", "88", "91"},
          {"Bela", "7", "92", "93", "90"}},
         nullptr,
         "3:2: a sorszamok oszlopaban itt 2 kellene (7)"},
        {"a register number before numbered laps",
         {{"Nev", "Sorsz\xC3\xA1m", "1", "2", "3"},
          {"Anna", "12", "85", "88", "91"},
          {"Bela", "3", "92", "93", "90"}},
         tabla.c_str(),
         "1:2: javitva: a(z) Sorsz\xC3\xA1m oszlop fejlece nem kort nevez"},
        {"split times, then the laps their differences",
         {resz,
          {"Anna", "85", "173", "264", "85", "88", "91"},
          {"Bela", "92", "185", "275", "92", "93", "90"}},
         tabla.c_str(),
         "1:2: javitva: a(z) Resz 1 .. Resz 3 oszlop minden sorban a(z) 1. kor .. 3. kor koridok futo "
         "osszege (reszidok): nem korido, elhagyva (3 oszlop)"},
        {"the laps, then their running sums",
         {{"Nev", "1. kor", "2. kor", "3. kor", "Kumulalt 1", "Kumulalt 2", "Kumulalt 3"},
          {"Anna", "85", "88", "91", "85", "173", "264"},
          {"Bela", "92", "93", "90", "92", "185", "275"}},
         tabla.c_str(),
         "1:5: javitva: a(z) Kumulalt 1 .. Kumulalt 3 oszlop"},
        {"a split above an hour is no lap's",
         {resz,
          {"Anna", "1300", "2600", "3900", "1300", "1300", "1300"},
          {"Bela", "92", "185", "275", "92", "93", "90"}},
         "2 3\n1300 1300 1300\n92 93 90\n",
         "elhagyva (3 oszlop)"},
        {"a lap of 0 told at the lap, not at its split",
         {resz, {"Anna", "0", "88", "179", "0", "88", "91"}, {"Bela", "92", "185", "275", "92", "93", "90"}},
         "2 3\n0 88 91\n92 93 90\n",
         "2:5: figyelem: 0 masodperces koridok: korido a 0-t is 90 alatti, gyors kornek szamolja; ha a "
         "versenyzo nem futott, hagyja uresen a koreit (1 helyen: 2:5)"},
        {"a sum row under split times",
         {resz,
          {"Anna", "85", "173", "264", "85", "88", "91"},
          {"Bela", "92", "185", "275", "92", "93", "90"},
          {"Osszesen", "177", "358", "539", "177", "181", "181"}},
         tabla.c_str(),
         "4:1: javitva: a(z) Osszesen sor az oszlopok osszege"},
        {"split times without a header",
         {{"Anna", "85", "173", "264", "85", "88", "91"}, {"Bela", "92", "185", "275", "92", "93", "90"}},
         nullptr,
         "1:2: a sorok 1-3. korido minden sorban a(z) 4-6. koridok futo osszege: reszidok?"},
        {"split times under headers that name neither",
         {{"Nev", "A", "B", "C", "D", "E", "F"},
          {"Anna", "85", "173", "264", "85", "88", "91"},
          {"Bela", "92", "185", "275", "92", "93", "90"}},
         nullptr,
         "1:2: a sorok 1-3. korido minden sorban"},
        {"a split mistyped in one row",
         {resz,
          {"Anna", "85", "173", "264", "85", "88", "91"},
          {"Bela", "92", "185", "276", "92", "93", "90"}},
         nullptr,
         "3:7: 1 sorban a(z) 1-3. korido a(z) 4-6. koridok futo osszege (reszidok), ebben a sorban nem: a(z) "
         "3. korido 276, a(z) 4-6. koridok osszege 275"},
        {"split times alone",
         {{"Nev", "Reszido 1", "Reszido 2", "Reszido 3"},
          {"Anna", "85", "173", "264"},
          {"Bela", "92", "185", "275"}},
         nullptr,
         "1:2: a(z) Reszido 1 oszlop fejlece reszidot nevez, es az ertekek minden sorban nonek"},
        {"laps a teacher heads as parts of the race",
         {{"Nev", "Reszido 1", "Reszido 2", "Reszido 3"}, anna, bela},
         tabla.c_str(),
         "1:1: javitva: fejlec sor elhagyva"},
        {"a row of 0 among four laps is no split time",
         {{"Nev", "1. kor", "2. kor", "3. kor", "4. kor"},
          {"Anna", "85", "88", "91", "87"},
          {"Bela", "0", "0", "0", "0"}},
         "2 4\n85 88 91 87\n0 0 0 0\n",
         "3:1: figyelem: sorok, amelyekben minden korido 0"},
        {"a sum row without a name",
         {fej, anna, bela, {"", "177", "181", "181"}},
         tabla.c_str(),
         "4:1: javitva: a nev nelkuli sor az oszlopok osszege: nem versenyzo, elhagyva"},
        {"an average row without a name",
         {fej, anna, bela, {"", "88.5", "90,5", "90.5"}},
         tabla.c_str(),
         "4:1: javitva: a nev nelkuli sor az oszlopok atlaga"},
        {"a row without a name that is no figure",
         {fej, anna, bela, {"", "177", "181", "180"}},
         nullptr,
         "4:1: ures nev a nevek oszlopaban (a sor nem is az oszlopok osszege"},
        {"a sum row under a table without names",
         {{"85", "88", "91"}, {"92", "93", "90"}, {"177", "181", "181"}},
         tabla.c_str(),
         "3:1: javitva: az utolso sor az oszlopok osszege: nem versenyzo, elhagyva"},
        {"its sums above an hour are no lap's",
         {{"1900", "1850", "1800"}, {"1800", "1950", "1700"}, {"3700", "3800", "3500"}},
         "2 3\n1900 1850 1800\n1800 1950 1700\n",
         "3:1: javitva: az utolso sor az oszlopok osszege"},
        {"the counts, then a sum row",
         {{"2", "3"}, {"85", "88", "91"}, {"92", "93", "90"}, {"177", "181", "181"}},
         tabla.c_str(),
         "4:1: javitva: az utolso sor az oszlopok osszege"},
        {"a sum row under split times without names",
         {{"Resz 1", "Resz 2", "Resz 3", "1. kor", "2. kor", "3. kor"},
          {"85", "173", "264", "85", "88", "91"},
          {"92", "185", "275", "92", "93", "90"},
          {"177", "358", "539", "177", "181", "181"}},
         tabla.c_str(),
         "4:1: javitva: az utolso sor az oszlopok osszege"},
        {"an average row under a table without names",
         {{"85", "88", "91"}, {"92", "93", "90"}, {"88.5", "90,5", "90.5"}},
         tabla.c_str(),
         "3:1: javitva: a nev nelkuli sor az oszlopok atlaga: nem versenyzo, elhagyva"},
        {"a last row of decimals not the averages",
         {{"85", "88", "91"}, {"92", "93", "90"}, {"88.5", "90.5", "90.7"}},
         nullptr,
         "3:1: tizedes szam (88.5)"},
        {"a row of decimals inside",
         {{"85", "88", "91"}, {"92", "93", "90"}, {"88", "90.5", "90"}, {"90", "91", "92"}},
         nullptr,
         "3:2: tizedes szam (90.5)"},
        {"a last row not the sums is a student",
         {{"85", "88", "91"}, {"92", "93", "90"}, {"177", "181", "180"}},
         "3 3\n85 88 91\n92 93 90\n177 181 180\n",
         "1:1: javitva: a darabszamok sora hianyzott: 3 3"},
        {"a last row the sum of one lap alone in a column is a student",
         {{"85", "0", "91"}, {"0", "88", "0"}, {"85", "88", "91"}},
         "3 3\n85 0 91\n0 88 0\n85 88 91\n",
         "1:2: figyelem: 0 masodperces koridok"},
        {"a row without a name inside",
         {fej, anna, {"", "85", "88", "91"}, bela},
         nullptr,
         "3:1: ures nev a nevek oszlopaban"},
        {"a sum row whose last figure is empty",
         {fej, anna, bela, {"Osszesen", "177", "181", ""}},
         tabla.c_str(),
         "4:1: javitva: a(z) Osszesen sor az oszlopok osszege"},
        {"a sum row wrong before its empty end",
         {fej, anna, bela, {"Osszesen", "170", "", ""}},
         nullptr,
         "4:1: a(z) Osszesen sor 1. korideje (170) nem az oszlop osszege"},
        {"a sum column typed over",
         {{"Nev", "1. kor", "2. kor", "3. kor", "Total"},
          {"Anna", "85", "88", "91", "264"},
          {"Bela", "92", "93", "90", "89"}},
         nullptr,
         "3:5: a(z) Total oszlop itt nem a sor koridejeinek osszege (89)"},
        {"a sum row inside",
         {fej, anna, {"Osszesen", "85", "88", "91"}, bela},
         nullptr,
         "3:1: osszesito sor (Osszesen) a tablazat belsejeben"},
        {"an empty lap inside",
         {fej, {"Anna", "85", "", "91"}, bela},
         nullptr,
         "2:3: ures cella a sor belsejeben"},
        {"an empty last lap",
         {fej, {"Anna", "85", "88", ""}, bela},
         nullptr,
         "2:4: a sorban 3 cella all, a fejlecben 4"},
        {"a decimal lap", {fej, anna, {"Bela", "92", "93,5", "90"}}, nullptr, "3:3: tizedes szam (93,5)"},
        {"a time", {fej, {"Anna", "1:25", "88", "91"}, bela}, nullptr, "2:2: ido (1:25)"},
        {"a word among laps",
         {fej, {"Anna", "85", "gyors", "91"}, bela},
         nullptr,
         "2:3: szo a koridok kozott (gyors)"},
        {"rows of other lengths",
         {{"85", "88", "91"}, {"92", "93"}},
         nullptr,
         "2:3: a sorban 2 korido all, az elso adatsorban 3"},
        {"a first row shorter than the rest",
         {{"85", "88", "91"}, {"92", "93", "90", "89"}, {"70", "71", "72", "73"}},
         nullptr,
         "1:4: a sorban 3 korido all, a kovetkezo sorokban 4"},
        {"a second row longer than the rest",
         {{"85", "88", "91"}, {"92", "93", "90", "89"}, {"70", "71", "72"}},
         nullptr,
         "2:4: a sorban 4 korido all, az elso adatsorban 3"},
        {"an empty name", {fej, anna, {"", "92", "93", "90"}}, nullptr, "3:1: "},
        {"a number alone far below the names",
         {fej, anna, bela, {}, {}, {"5"}},
         nullptr,
         "6:1: magaban allo szam (5) a nevek oszlopaban, koridok nelkul"},
        {"a value alone below the laps",
         {fej, anna, bela, {}, {"", "", "7"}},
         nullptr,
         "5:3: egyetlen ertek (7) a sorban: ha elszort cella"},
        {"a word alone below the laps",
         {fej, anna, bela, {"", "", "", "x"}},
         nullptr,
         "4:4: egyetlen ertek (x) a sorban"},
        {"a value alone under a table without names",
         {{"85", "88", "91"}, {"92", "93", "90"}, {"", "7"}},
         nullptr,
         "3:2: egyetlen ertek (7) a sorban"},
        {"a first lap alone under a header is a row cut short",
         {{"1. kor", "2. kor", "3. kor"}, {"85", "88", "91"}, {"92", "93", "90"}, {"88"}},
         nullptr,
         "4:2: a sorban 1 cella all, a fejlecben 3"},
        {"beyond 32 bits",
         {fej, {"Anna", "85", "2147483648", "91"}, bela},
         nullptr,
         "2:3: a szam kivul esik a 32 bites tartomanyon"},
    };
    for (const auto& e : esetek) {
        // New for each sheet, so a refusal or a table from the sheet before cannot be taken for
        // this one's.
        Eredmeny r;
        // Without scratch files no sheet can be judged, so the whole test is marked as skipped and
        // left at once, instead of failing for a reason outside the stage.
        if (!Dont(e.sorok, r)) {
            GTEST_SKIP() << "no scratch file (tmpfile) on this system";
        }
        // The null pointer is the sole mark of a sheet that must be refused.
        if (e.tabla == nullptr) {
            // If the sheet was accepted after all, the table it gave is printed, which shows how
            // the stage understood the cells.
            EXPECT_FALSE(r.jo) << e.nev << '\n' << r.tabla;
            // Compares only as many characters as mondja has, so the reason may go on after them,
            // but the place at its front must be exact. A sheet wrongly accepted has an empty hiba
            // and fails here too.
            EXPECT_EQ(r.hiba.compare(0, string(e.mondja).size(), e.mondja), 0) << e.nev << '\n' << r.hiba;
            // The checks below are for accepted sheets; a null tabla must not reach them, since
            // comparing a string with a null pointer is undefined.
            continue;
        }
        // Ends the test at the first sheet wrongly refused, with its refusal printed; the sheets
        // after it are then not tried. The other checks let the loop go on.
        ASSERT_TRUE(r.jo) << e.nev << '\n' << r.hiba;
        // The whole text must match, the counts, each row and the last newline, so a sum row or
        // number column left in the table fails here even if the message claims it was dropped.
        EXPECT_EQ(r.tabla, e.tabla) << e.nev;
        // One sheet may give several messages, so the expected one is searched for anywhere. The
        // first two cases use the same rows for this reason: one looks for the dropped header at
        // 1:1, the other for the names at 2:1.
        EXPECT_NE(r.uzenetek.find(e.mondja), string::npos) << e.nev << '\n' << r.uzenetek;
        // Where no warning is expected, none may appear. This proves that dropped figures are not
        // judged as laps: running numbers 1 and 2 are below 10 s, the column sums 3700 and 3800
        // and the split 3900 are above an hour, yet none of them may be warned about.
        if (string(e.mondja).find("figyelem") == string::npos) {
            EXPECT_EQ(r.uzenetek.find("figyelem"), string::npos) << e.nev << '\n' << r.uzenetek;
        }
        // Looks for Anna in any column, because a running number may stand before the names.
        // Sheets of laps alone have no such cell and their names are not compared.
        if (std::any_of(e.sorok.begin(), e.sorok.end(), [](const std::vector<string>& sor) {
                return std::find(sor.begin(), sor.end(), "Anna") != sor.end();
            })) {
            // Every accepted sheet with Anna in it also has Bela below her, so one expected text
            // serves them all. It also shows that absent Cili, the header and the sum rows do not
            // get into the names, which must match the rows of the table one for one.
            EXPECT_EQ(r.nevek, "Anna\nBela\n") << e.nev;
        }
    }
}

// A row written as text is told lap by lap as each lap alone would be
// (0, below 10 s, above an hour, a row of 0), its places too, wherever its
// laps fall against the eight bytes the common ones are passed over in.
TEST(Dontes, TheLapsOfARowTextAreToldAsEachLapAlone)
{
    // The first four are the common laps, of two or three digits and with nothing to tell. The
    // rest sit at the edges: 10 against 5 and 009, 3600 against 3601, zero written as 0 and 00,
    // signs, and leading zeros, where 085 is an ordinary lap but 009 is below 10, so the number of
    // digits does not decide. Keep the common ones in front: the picks below go by position.
    const char* const korok[] = {"85", "90",  "130", "999", "10",   "99",   "100",  "0",     "00", "5",
                                 "05", "085", "009", "-3",  "1000", "3600", "3601", "12345", "+7"};
    // A fixed start makes each run try the same rows, so a failure can be repeated. It must not be
    // 0, from which the shifts below would never get away.
    uint64_t x = 88172645463325252ULL;
    // A small xorshift generator giving a number from 0 to n - 1. It holds x by reference, so each
    // call moves the sequence on, and n must not be 0 because of the remainder.
    const auto veletlen = [&x](uint64_t n) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return static_cast<size_t>(x % n);
    };
    // Both stages below get this same form of place, so their outputs can differ only in what they
    // found and where.
    const auto hely = [](uint64_t sor, uint64_t oszlop) {
        return std::to_string(sor) + ":" + std::to_string(oszlop);
    };
    // k also chooses the kind of row: every fourth is made of common laps alone and every
    // thirteenth of 0 alone. At k = 0 both apply and the row of 0 wins, as it is asked for first.
    for (int k = 0; k < 400; ++k) {
        // Mostly the common laps, some rows of them alone, a few of 0.
        std::vector<string> sor;
        // From 1 to 40 laps of uneven length, so the texts run from shorter than eight bytes to
        // many times that, and an unusual lap can begin at any offset within eight bytes or lie
        // across their border.
        const size_t m = 1 + veletlen(40);
        // How rare the unusual laps are: 0 means none, otherwise about one lap in furcsa is drawn
        // from the full list. With 1 every lap is, with 20 long stretches of common laps surround
        // a single odd one.
        const uint64_t furcsa = k % 4 == 0 ? 0 : 1 + veletlen(20);
        for (size_t j = 0; j < m; ++j) {
            // The test for 0 has to stand before veletlen(furcsa), which would otherwise divide by
            // it. 19 is the length of korok and must follow it when a lap is added; 4 is the
            // number of common laps at its front.
            sor.emplace_back(k % 13 == 0                            ? "0"
                             : furcsa != 0 && veletlen(furcsa) == 0 ? korok[veletlen(19)]
                                                                    : korok[veletlen(4)]);
        }
        string szoveg;
        for (const string& l : sor) {
            // One space between laps and none at either end, as in "85 90 130". The empty text
            // marks the first lap, which works because no lap in korok is empty.
            szoveg += (szoveg.empty() ? "" : " ") + l;
        }
        // One stage gets the row as a single text, the other lap by lap. They are new for each
        // row, so places gathered from earlier rows cannot hide a difference, and they get no
        // files, as only what they say is compared.
        dontes::Dontes egyben(hely, nullptr, nullptr);
        dontes::Dontes kulon(hely, nullptr, nullptr);
        // The callback turns the index of a lap, from 0, into its column: lap 0 is in column 2, as
        // if a name stood in column 1. Row 7 and the 1 after it must be the same as those given to
        // Lap and Sorvege below, or the places would differ for no fault of the reading.
        egyben.Laptok(szoveg.data(), szoveg.size(), 7, 1, [](size_t j, size_t) { return j + 2; });
        for (size_t j = 0; j < sor.size(); ++j) {
            // The same column, j + 2, but from a callback without arguments, as here the caller
            // knows which lap it is giving.
            kulon.Lap(sor[j].data(), sor[j].size(), 7, [j] { return j + 2; });
        }
        // Laps given singly need their end told: that all of a row was 0 is known only after its
        // last lap. It comes after the loop and before Jelent; the stage that got the whole text
        // needs no such call here.
        kulon.Sorvege(7, 1);
        testing::internal::CaptureStdout();
        egyben.Jelent("n.lst", [] {});
        // Fetched and kept before the second capture begins, since two cannot be open together.
        const string a = testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        kulon.Jelent("n.lst", [] {});
        // No expected text is written down: the lap by lap reading is the measure for the faster
        // one. The outputs must be equal to the letter, the kinds of warning, their counts and the
        // places listed. The row's text is printed on a difference, enough to try that row alone.
        EXPECT_EQ(a, testing::internal::GetCapturedStdout()) << szoveg;
    }
}

} // namespace
