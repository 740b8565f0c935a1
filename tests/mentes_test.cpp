// The page's save: a page replaces only a page of ours, also when another
// file takes its name while the page is written, and a name that cannot
// hold a page (a FIFO, a folder, a path through a file) is told, never
// opened to be looked at. Nothing of a failed save is left behind.
#include "oldal.h"
#include "segito.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace {

const std::string kOldal = std::string(oldal::kKezdet) + "<body>regi</body>\n";

// The folder's names that a failed or finished save must not leave.
size_t Maradt(const std::string& d)
{
    size_t db = 0;
    for (const auto& e : std::filesystem::directory_iterator(d)) {
        db += e.path().filename().string().rfind(".korido-", 0) == 0 ? 1 : 0;
    }
    return db;
}

std::string Mappa()
{
    std::string d = segito::Mappa() + "/mentes";
    std::filesystem::remove_all(d);
    std::filesystem::create_directory(d);
    return d;
}

// What stood at the name before the page was written, and what came there
// while it was: replaced only where both are a page of ours.
TEST(OldalMentes, OnlyAPageOfOursIsReplaced)
{
    const struct {
        const char* nev;
        const char* elotte; // nullptr: nothing
        const char* kozben; // written once the scratch file is open; nullptr: nothing
        bool csere;
    } esetek[] = {
        {"nothing there", nullptr, nullptr, true},
        {"a page of ours", "oldal", nullptr, true},
        {"a page of ours, then another of ours", "oldal", "oldal", true},
        {"a file appears while it is written", nullptr, "idegen", false},
        {"a page replaced by another file meanwhile", "oldal", "idegen", false},
    };
    for (const auto& e : esetek) {
        const std::string d = Mappa();
        const std::string cel = d + "/rangsor.html";
        const auto ir = [&cel](const char* mi) {
            std::ofstream(cel, std::ios::binary)
                << (std::string(mi) == "oldal" ? kOldal : std::string("tabla\n"));
        };
        if (e.elotte != nullptr) {
            ir(e.elotte);
        }
        std::string volt;
        {
            mentes::Mentes m(cel);
            ASSERT_TRUE(m.Nyit()) << e.nev;
            std::fputs("<!DOCTYPE html>\nuj\n", m.f());
            if (e.kozben != nullptr) {
                std::filesystem::remove(cel);
                ir(e.kozben);
            }
            volt = std::filesystem::exists(cel) ? segito::Olvas(cel) : "";
            EXPECT_EQ(m.Csere(oldal::Sajat), e.csere) << e.nev;
        }
        EXPECT_EQ(segito::Olvas(cel), e.csere ? "<!DOCTYPE html>\nuj\n" : volt) << e.nev;
        EXPECT_EQ(Maradt(d), 0U) << e.nev;
    }
}

// Names a page cannot take are told by their reason before anything is
// written; a FIFO is never opened (it would wait for a writer forever).
TEST(OldalMentes, ANameThatCannotHoldAPageIsTold)
{
    const std::string d = Mappa();
    std::ofstream(d + "/tabla.txt", std::ios::binary) << "1 1\n5\n";
    std::filesystem::create_directory(d + "/mappa");
    std::vector<int> gyors = {1};
    const std::vector<oldal::Resz> reszek = {{"tabla.txt", 1, 1, &gyors, true, 0}};
    struct Eset {
        std::string nev;
        const char* ok;
    };
    std::vector<Eset> esetek = {
#if defined(KORIDO_SZABVANY)
        {d + "/mappa", "nem irom felul"}, // opened, it is told as no page
#else
        {d + "/mappa", "nem kozonseges fajl"},
#endif
        {d + "/tabla.txt", "nem korido-rangsor oldal"},
    };
#if !defined(_WIN32) && !defined(KORIDO_SZABVANY)
    // The standard library alone can neither tell a FIFO without opening
    // it nor look a name up without opening it.
    ASSERT_EQ(mkfifo((d + "/fifo.html").c_str(), 0600), 0);
    esetek.push_back({d + "/fifo.html", "nem kozonseges fajl"});
    esetek.push_back({d + "/tabla.txt/x.html", "az utvonal egy resze nem mappa"});
    esetek.push_back({d + "/" + std::string(300, 'x') + ".html", "tul hosszu"});
#endif
    for (const Eset& e : esetek) {
        std::string hiba;
        EXPECT_FALSE(oldal::Ment(e.nev, reszek, 90, hiba)) << e.nev;
        EXPECT_NE(hiba.find(e.ok), std::string::npos) << e.nev << ": " << hiba;
    }
    EXPECT_EQ(segito::Olvas(d + "/tabla.txt"), "1 1\n5\n");
    EXPECT_EQ(Maradt(d), 0U);
}

// A field larger than a wall can show: the page holds the leaders and says
// how many more there are, its size that of the rows it shows.
TEST(OldalMentes, AHugeFieldShowsItsLeadersAndACount)
{
    const std::string d = Mappa();
    std::vector<int> gyors(250000);
    for (size_t i = 0; i < gyors.size(); ++i) {
        gyors[i] = static_cast<int>(i % 7);
    }
    const std::vector<oldal::Resz> reszek = {{"nagy.txt", gyors.size(), 7, &gyors, true, 6}};
    std::string hiba;
    ASSERT_TRUE(oldal::Ment(d + "/o.html", reszek, 90, hiba)) << hiba;
    const std::string o = segito::Olvas(d + "/o.html");
    size_t sorok = 0;
    for (size_t p = o.find("<tr data-"); p != std::string::npos; p = o.find("<tr data-", p + 1)) {
        ++sorok;
    }
    EXPECT_EQ(sorok, oldal::kLegfeljebb);
    EXPECT_NE(o.find("&eacute;s m&eacute;g " + std::to_string(gyors.size() - oldal::kLegfeljebb) +
                     " versenyz&#337;"),
              std::string::npos);
    EXPECT_LT(o.size(), size_t{1} << 20);
}

} // namespace
