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
// line's line feed is taken from the stream. A line that begins with a
// byte order mark, or in UTF-16 without one (PowerShell's pipe and
// Notepad's Unicode files: an ASCII letter, then a zero byte), is read as
// what it says and given as UTF-8; the mark itself is no part of a name.
class Nevsor {
public:
    explicit Nevsor(std::streambuf* be) : be_(be) { nev_.reserve(kLeghosszabb); }

    // The next word into nev(), or false at the end of the line. A word too
    // long to name a file goes to ki as it is read, all but its last part,
    // which is left in nev(); hosszu() then says so.
    bool Kovetkezo(std::ostream& ki)
    {
        while (Elvalaszto(c_)) {
            c_ = Bajt();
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
            c_ = Bajt();
        }
        return true;
    }

    const std::string& nev() const { return nev_; }
    bool hosszu() const { return hosszu_; }

private:
    enum class Kodolas { Ismeretlen, Bajtok, Utf16le, Utf16be };
    static constexpr int kVege = std::char_traits<char>::eof();

    // The line's next byte as UTF-8.
    int Bajt()
    {
        if (kodolas_ == Kodolas::Ismeretlen) {
            Kezdet();
        }
        if (elol_ < varo_) {
            return static_cast<unsigned char>(sor_[elol_++]);
        }
        if (kodolas_ == Kodolas::Bajtok) {
            return be_->sbumpc();
        }
        long u = egyseg_ >= 0 ? egyseg_ : Egyseg();
        egyseg_ = -1;
        if (u < 0) {
            return kVege;
        }
        if (u >= 0xD800 && u < 0xDC00) {
            const long masik = Egyseg();
            if (masik >= 0xDC00 && masik < 0xE000) {
                u = 0x10000 + ((u - 0xD800) << 10) + (masik - 0xDC00);
            } else {
                u = 0xFFFD;
                egyseg_ = masik; // read again on its own
            }
        } else if (u >= 0xDC00 && u < 0xE000) {
            u = 0xFFFD;
        }
        Kodol(u);
        return static_cast<unsigned char>(sor_[elol_++]);
    }

    // Which encoding the line is in, from its first bytes; a line feed
    // first ends the look.
    void Kezdet()
    {
        kodolas_ = Kodolas::Bajtok;
        const int c = be_->sbumpc();
        if (c == 0xEF) {
            if (be_->sgetc() != 0xBB) {
                Var("\xEF");
                return;
            }
            be_->sbumpc();
            if (be_->sgetc() != 0xBF) {
                Var("\xEF\xBB");
                return;
            }
            be_->sbumpc();
        } else if ((c == 0xFF && be_->sgetc() == 0xFE) || (c == 0xFE && be_->sgetc() == 0xFF)) {
            be_->sbumpc();
            kodolas_ = c == 0xFF ? Kodolas::Utf16le : Kodolas::Utf16be;
        } else if (c > 0 && c < 0x80 && c != '\n' && be_->sgetc() == 0) {
            be_->sbumpc();
            kodolas_ = Kodolas::Utf16le;
            egyseg_ = c;
        } else if (c != kVege) {
            sor_[0] = static_cast<char>(c);
            varo_ = 1;
        }
    }

    void Var(const char* bajtok)
    {
        varo_ = std::char_traits<char>::length(bajtok);
        std::char_traits<char>::copy(sor_, bajtok, varo_);
    }

    // The next UTF-16 unit, or -1 at the end; an odd byte at the end is
    // no letter.
    long Egyseg()
    {
        const int a = be_->sbumpc();
        if (a == kVege) {
            return -1;
        }
        const int b = be_->sbumpc();
        if (b == kVege) {
            return 0xFFFD;
        }
        return kodolas_ == Kodolas::Utf16le ? a | (b << 8) : (a << 8) | b;
    }

    // The code point u as the UTF-8 bytes waiting in sor_.
    void Kodol(long u)
    {
        elol_ = 0;
        if (u < 0x80) {
            sor_[0] = static_cast<char>(u);
            varo_ = 1;
            return;
        }
        varo_ = u < 0x800 ? 2 : u < 0x10000 ? 3 : 4;
        for (size_t i = varo_ - 1; i > 0; --i) {
            sor_[i] = static_cast<char>(0x80 | (u & 0x3F));
            u >>= 6;
        }
        static const unsigned char kElso[] = {0, 0, 0xC0, 0xE0, 0xF0};
        sor_[0] = static_cast<char>(kElso[varo_] | u);
    }

    std::streambuf* be_;
    int c_ = ' '; // the byte after the last word: read, not yet used
    std::string nev_;
    bool hosszu_ = false;
    Kodolas kodolas_ = Kodolas::Ismeretlen;
    char sor_[4] = {}; // bytes decoded, not yet given
    size_t elol_ = 0;  // the next of them
    size_t varo_ = 0;  // how many there are
    long egyseg_ = -1; // a UTF-16 unit read ahead, not yet decoded
};

} // namespace nevsor

#endif
