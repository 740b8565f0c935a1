// The driver's names line, read as a stream of words: at most one name is
// held at a time, so the line may be as long as standard input allows.
// Standard C++ only; the system's longest name and whether someone at a
// terminal is to type the names come from the platform doors.
#ifndef KORIDO_NEVSOR_H
#define KORIDO_NEVSOR_H

#include <climits>
#include <cstddef>
#include <cstdio>
#include <iostream>
#include <limits>
#include <ostream>
#include <streambuf>
#include <string>

#include "rendszer.h"

namespace nevsor {

// At a terminal, says on hiba that program waits for the names line and
// how to end the input: someone who typed nothing sees why nothing
// happens. parameterkent: the program also takes the names as arguments.
inline void Varakozas(std::ostream& hiba, const char* program, bool parameterkent)
{
#if defined(_WIN32)
    const char* const vege = "Ctrl-Z, aztan Enter";
#else
    const char* const vege = "Ctrl-D";
#endif
    // From the standard library alone the answer is always no.
    // cppcheck-suppress knownConditionTrueFalse
    if (!fuggvenyek::rendszer::Terminalon()) {
        return;
    }
    hiba << program << ": a fajlok neveit varom "
         << (parameterkent ? "egy sorban" : "a bemeneten (nem parameterkent), egy sorban")
         << ", szokozzel elvalasztva, aztan Enter";
    if (parameterkent) {
        hiba << " (vagy parameterkent: " << program << " FAJL...)";
    }
    hiba << "; nevek nelkul: " << vege << '\n';
}

// Started by a double-click on Windows, the window would vanish with the
// results: it waits for Enter first. Anywhere else nothing happens.
inline void Bezaras()
{
    // From the standard library alone the answer is always no.
    // cppcheck-suppress knownConditionTrueFalse
    if (!fuggvenyek::rendszer::SajatAblak()) {
        return;
    }
    std::cout.flush();
    std::cerr << "Nyomjon Entert a bezarashoz\n";
    std::cin.clear();
    std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

// The longest name the system can open, in bytes. A longer one cannot name
// a file, so it need not be held: it is passed on as it is read. Windows
// takes 32767 UTF-16 units, up to three bytes of UTF-8 each; POSIX says
// PATH_MAX, its terminating NUL included; the standard only FILENAME_MAX.
#if !defined(KORIDO_SZABVANY) && defined(_WIN32)
constexpr std::size_t kLeghosszabb = std::size_t{32767} * 3;
#elif !defined(KORIDO_SZABVANY) && defined(PATH_MAX)
constexpr std::size_t kLeghosszabb = PATH_MAX;
#else
constexpr std::size_t kLeghosszabb = FILENAME_MAX;
#endif

// The blanks of a formatted read; a line feed ends the line instead.
inline bool Elvalaszto(int c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

// The words of the first line of a stream, one at a time. Nothing past the
// line's line feed is taken from the stream.
class Nevsor {
public:
    explicit Nevsor(std::streambuf* be) : be_(be) { nev_.reserve(kLeghosszabb); }

    // The next word into nev(), or false at the end of the line. A word too
    // long to name a file goes to ki as it is read, all but its last part,
    // which is left in nev(); hosszu() then says so.
    bool Kovetkezo(std::ostream& ki)
    {
        while (Elvalaszto(c_)) {
            c_ = be_->sbumpc();
        }
        if (c_ == kVege || c_ == '\n') {
            return false;
        }
        nev_.clear();
        hosszu_ = false;
        while (c_ != kVege && c_ != '\n' && !Elvalaszto(c_)) {
            if (nev_.size() == kLeghosszabb) {
                ki << nev_;
                nev_.clear();
                hosszu_ = true;
            }
            nev_.push_back(static_cast<char>(c_));
            c_ = be_->sbumpc();
        }
        return true;
    }

    const std::string& nev() const { return nev_; }
    bool hosszu() const { return hosszu_; }

private:
    static constexpr int kVege = std::char_traits<char>::eof();
    std::streambuf* be_;
    int c_ = ' '; // the byte after the last word: read, not yet used
    std::string nev_;
    bool hosszu_ = false;
};

} // namespace nevsor

#endif
