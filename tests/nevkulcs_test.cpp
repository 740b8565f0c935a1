// The key a name is matched by: the same for every spelling a teacher
// cannot see apart, through the system's library and through the table of
// its own alike; letter case and accents kept apart but found side by side.
#include "nevkulcs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Kovács Anna composed, and its á as a + U+0301 (a Mac's file names).
const std::string kNfc = "Kov\xC3\xA1"
                         "cs Anna";
const std::string kNfd = "Kova\xCC\x81"
                         "cs Anna";

enum class Vart {
    Egy,   // one student: one key
    Rokon, // two students told side by side (case, accents)
    Ketto, // two students
};

TEST(Nevkulcs, PairsAsTheTeacherSeesThem)
{
    const struct {
        const char* mi;
        std::string a;
        std::string b;
        Vart vart;
    } esetek[] = {
        {"the same bytes", kNfc, kNfc, Vart::Egy},
        {"decomposed accents", kNfd, kNfc, Vart::Egy},
        {"decomposed double acute", "Sz\xC5\x91ke \xC3\x89va",
         "Szo\xCC\x8B"
         "ke E\xCC\x81va",
         Vart::Egy},
        {"a tab",
         "Kov\xC3\xA1"
         "cs\tAnna",
         kNfc, Vart::Egy},
        {"a no-break space",
         "Kov\xC3\xA1"
         "cs\xC2\xA0"
         "Anna",
         kNfc, Vart::Egy},
        {"a narrow no-break space",
         "Kov\xC3\xA1"
         "cs\xE2\x80\xAF"
         "Anna",
         kNfc, Vart::Egy},
        {"a figure space",
         "Kov\xC3\xA1"
         "cs\xE2\x80\x87"
         "Anna",
         kNfc, Vart::Egy},
        {"a thin space",
         "Kov\xC3\xA1"
         "cs\xE2\x80\x89"
         "Anna",
         kNfc, Vart::Egy},
        {"an em space",
         "Kov\xC3\xA1"
         "cs\xE2\x80\x83"
         "Anna",
         kNfc, Vart::Egy},
        {"an ideographic space",
         "Kov\xC3\xA1"
         "cs\xE3\x80\x80"
         "Anna",
         kNfc, Vart::Egy},
        {"an ogham space",
         "Kov\xC3\xA1"
         "cs\xE1\x9A\x80"
         "Anna",
         kNfc, Vart::Egy},
        {"a medium mathematical space",
         "Kov\xC3\xA1"
         "cs\xE2\x81\x9F"
         "Anna",
         kNfc, Vart::Egy},
        {"a line separator",
         "Kov\xC3\xA1"
         "cs\xE2\x80\xA8"
         "Anna",
         kNfc, Vart::Egy},
        {"a zero-width space inside",
         "Kov\xE2\x80\x8B\xC3\xA1"
         "cs Anna",
         kNfc, Vart::Egy},
        {"a zero-width space beside the blank",
         "Kov\xC3\xA1"
         "cs \xE2\x80\x8B"
         "Anna",
         kNfc, Vart::Egy},
        {"a word joiner and a BOM",
         "\xEF\xBB\xBFKov\xC3\xA1"
         "cs\xE2\x81\xA0 Anna",
         kNfc, Vart::Egy},
        {"a soft hyphen",
         "Ko\xC2\xADv\xC3\xA1"
         "cs Anna",
         kNfc, Vart::Egy},
        {"a zero-width space between a letter and its mark",
         "Kova\xE2\x80\x8B\xCC\x81"
         "cs Anna",
         kNfc, Vart::Egy},
        {"a double blank",
         "Kov\xC3\xA1"
         "cs  Anna",
         kNfc, Vart::Egy},
        {"a blank and a no-break space",
         "Kov\xC3\xA1"
         "cs \xC2\xA0"
         "Anna",
         kNfc, Vart::Egy},
        {"a blank at the end", kNfc + " ", kNfc, Vart::Egy},
        {"a blank first", " " + kNfc, kNfc, Vart::Egy},
        {"a tab and a CR at the end", kNfc + "\t\r", kNfc, Vart::Egy},
        {"two marks in either order", "c\xCC\xA7\xCC\x81", "c\xCC\x81\xCC\xA7", Vart::Egy},
        {"two marks and their letter", "\xE1\xB8\x89", "c\xCC\x81\xCC\xA7", Vart::Egy},
        {"a letter of a letter and a mark", "Nguy\xC3\xAA\xCC\x83n", "Nguy\xE1\xBB\x85n", Vart::Egy},
        {"fully decomposed", "Nguye\xCC\x82\xCC\x83n", "Nguy\xE1\xBB\x85n", Vart::Egy},
        {"the angstrom sign",
         "\xE2\x84\xAB"
         "gota",
         "\xC3\x85gota", Vart::Egy},
        {"letter case",
         "KOV\xC3\x81"
         "CS ANNA",
         kNfc, Vart::Rokon},
        {"an accent missing", "Kovacs Anna", kNfc, Vart::Rokon},
        {"an accent missing, decomposed", "Kovacs Anna", kNfd, Vart::Rokon},
        {"another accent",
         "Kov\xC3\xA1"
         "cs \xC3\x81nna",
         kNfc, Vart::Rokon},
        {"o and double-acute o", "Sz\xC3\xB6ke", "Sz\xC5\x91ke", Vart::Rokon},
        {"capital and small double acute", "SZ\xC5\x90KE", "Sz\xC5\x91ke", Vart::Rokon},
        {"another name", kNfc,
         "Kov\xC3\xA1"
         "cs Anita",
         Vart::Ketto},
        {"a blank inside a word",
         "Kov \xC3\xA1"
         "cs Anna",
         kNfc, Vart::Ketto},
        {"another order of marks that both sit above", "e\xCC\x82\xCC\x83", "e\xCC\x83\xCC\x82", Vart::Rokon},
    };
    for (const auto& e : esetek) {
        const std::string ka = nevkulcs::Kulcs(e.a);
        const std::string kb = nevkulcs::Kulcs(e.b);
        EXPECT_EQ(ka == kb, e.vart == Vart::Egy) << e.mi;
        EXPECT_EQ(nevkulcs::Laza(ka) == nevkulcs::Laza(kb), e.vart != Vart::Ketto) << e.mi;
        // The season finds them by the hash made without a copy.
        EXPECT_EQ(nevkulcs::LazaHash(ka) == nevkulcs::LazaHash(kb), e.vart != Vart::Ketto) << e.mi;
        // The table of its own gives the library's keys.
        EXPECT_EQ(nevkulcs::SajatKulcs(e.a), ka) << e.mi;
        EXPECT_EQ(nevkulcs::SajatKulcs(e.b), kb) << e.mi;
    }
    // The hash made without a copy is the hash of what is left, for every
    // letter below U+0300 it reads so (a zero byte too) and the first ones
    // it leaves to Laza (marks, other scripts), before, inside and after the
    // eight letters it reads at once; and for bytes that are no UTF-8.
    for (uint32_t x = 0; x < 0x500; ++x) {
        for (const char* const elotte : {"", "Ab ", "KOVACS Anna Maria"}) {
            std::string k = elotte;
            nevkulcs::Utf8(x, k);
            k += "Zita Kiss-Nagy";
            EXPECT_EQ(nevkulcs::LazaHash(k), nevkulcs::SzovegHash(nevkulcs::Laza(k)))
                << "U+" << std::hex << x << " after " << elotte;
        }
    }
    for (const char* const rossz : {"Kov\xC3",
                                    "Kov\xC3"
                                    "A",
                                    "\xE1"
                                    "cs",
                                    "A\xC0\x80"}) {
        EXPECT_EQ(nevkulcs::LazaHash(rossz), nevkulcs::SzovegHash(nevkulcs::Laza(rossz))) << rossz;
    }
    // Shown as the teacher wrote it, matched by what is left.
    EXPECT_EQ(nevkulcs::Kulcs("  Kiss \xC2\xA0\xC3\x81"
                              "bel\t"),
              "Kiss \xC3\x81"
              "bel");
    EXPECT_EQ(nevkulcs::Kulcs(kNfd), kNfc);
    EXPECT_EQ(nevkulcs::Kulcs("\xC2\xA0\xE2\x80\x8B "), "");
    // Text that is not UTF-8 is its own key.
    EXPECT_EQ(nevkulcs::Kulcs("Kov\xE1"
                              "cs  Anna"),
              "Kov\xE1"
              "cs  Anna");
}

// Every letter of the table, composed and taken apart, with a mark below
// and one above in either order: the library's key and its own agree.
TEST(Nevkulcs, TheOwnTableComposesAsTheLibrary)
{
    for (const nevkulcs::Bontas& b : nevkulcs::kBontasok) {
        for (const uint32_t jel : {0x301U, 0x323U, 0x308U}) {
            std::string egyben;
            nevkulcs::Utf8(b.betu, egyben);
            std::string kulon;
            nevkulcs::Utf8(b.alap, kulon);
            nevkulcs::Utf8(b.jel, kulon);
            for (std::string* s : {&egyben, &kulon}) {
                std::string x = "x" + *s;
                nevkulcs::Utf8(jel, x);
                x += "y ";
                ASSERT_EQ(nevkulcs::SajatKulcs(x), nevkulcs::Kulcs(x)) << std::hex << b.betu << " " << jel;
            }
            EXPECT_EQ(nevkulcs::Kulcs(kulon), egyben) << std::hex << b.betu;
        }
    }
}

} // namespace
