// The driver's names line, read as a stream of words: at most one name is
// held at a time, so the line may be as long as standard input allows; and
// the console, shown every letter of the names. Standard C++ only; the
// system's longest name, whether someone at a terminal is to type the
// names and whether a stream is a console come from the platform doors.
#ifndef KORIDO_NEVSOR_H
#define KORIDO_NEVSOR_H

#include <climits>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <utility>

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

// Text for a console that takes UTF-16 (Windows'): the UTF-8 bytes
// written are passed to ir as UTF-16, whole characters only, at each line's
// end and each flush. Bytes that are no UTF-8 are each shown as U+FFFD. A
// stream buffer of its own, so that a test hands it its own writer.
class Utf16Puffer : public std::streambuf {
public:
    using Iro = std::function<bool(const char16_t*, size_t)>;
    explicit Utf16Puffer(Iro ir) : ir_(std::move(ir)) {}
    Utf16Puffer(const Utf16Puffer&) = delete;
    Utf16Puffer& operator=(const Utf16Puffer&) = delete;
    ~Utf16Puffer() override { Urit(true); }

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        bajtok_.push_back(traits_type::to_char_type(c));
        if ((c == '\n' || bajtok_.size() >= 4096) && !Urit(false)) {
            return traits_type::eof();
        }
        return c;
    }

    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        bajtok_.append(s, static_cast<size_t>(n));
        if ((bajtok_.size() >= 4096 ||
             std::char_traits<char>::find(s, static_cast<size_t>(n), '\n') != nullptr) &&
            !Urit(false)) {
            return 0;
        }
        return n;
    }

    int sync() override { return Urit(false) ? 0 : -1; }

private:
    // The whole characters gathered so far to ir; a character's first
    // bytes wait for the rest, unless vege says none will come.
    bool Urit(bool vege)
    {
        std::u16string ki;
        size_t i = 0;
        while (i < bajtok_.size()) {
            const auto b = [this](size_t j) { return static_cast<unsigned char>(bajtok_[j]); };
            const unsigned c = b(i);
            const size_t db = c < 0x80                ? 1
                              : c >= 0xC2 && c < 0xE0 ? 2
                              : c >= 0xE0 && c < 0xF0 ? 3
                              : c >= 0xF0 && c < 0xF5 ? 4
                                                      : 0;
            // The bytes that may follow the first: no overlong form, no
            // surrogate, nothing past U+10FFFF.
            const unsigned also = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
            const unsigned felso = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
            size_t k = 1;
            while (k < db && i + k < bajtok_.size() && b(i + k) >= (k == 1 ? also : 0x80) &&
                   b(i + k) <= (k == 1 ? felso : 0xBF)) {
                ++k;
            }
            if (db > 1 && k < db && i + k == bajtok_.size() && !vege) {
                break; // the rest of the character is yet to come
            }
            if (db == 0 || k < db) {
                ki.push_back(u'\uFFFD');
                i += db == 0 ? 1 : k;
                continue;
            }
            unsigned long u = db == 1 ? c : c & (0x7FU >> db);
            for (size_t j = 1; j < db; ++j) {
                u = (u << 6) | (b(i + j) & 0x3FU);
            }
            if (u >= 0x10000) {
                ki.push_back(static_cast<char16_t>(0xD800 + ((u - 0x10000) >> 10)));
                ki.push_back(static_cast<char16_t>(0xDC00 + (u & 0x3FF)));
            } else {
                ki.push_back(static_cast<char16_t>(u));
            }
            i += db;
        }
        bajtok_.erase(0, i);
        return ki.empty() || ir_(ki.data(), ki.size());
    }

    Iro ir_;
    std::string bajtok_;
};

// While it lives, what the program writes to a console through cout and
// cerr goes there as UTF-16 (on Windows, through WriteConsoleW): every
// letter of a name shows, whatever the console's code page (an OEM one,
// which has no ő, or 65001, which wine's console shows garbled). A stream
// redirected to a file or a pipe keeps its UTF-8 bytes, as do terminals
// elsewhere, which take UTF-8 as it is.
class Konzol {
public:
    Konzol() : ki_(Atvesz(std::cout, 1)), hiba_(Atvesz(std::cerr, 2)) {}
    ~Konzol()
    {
        Visszaad(std::cerr, hiba_);
        Visszaad(std::cout, ki_);
    }
    Konzol(const Konzol&) = delete;
    Konzol& operator=(const Konzol&) = delete;

    // Whether standard output goes to the console as UTF-16.
    bool Kimenet() const { return ki_.puffer != nullptr; }

private:
    struct Atvett {
        std::unique_ptr<Utf16Puffer> puffer;
        std::streambuf* regi;
    };

    static Atvett Atvesz(std::ostream& s, int fd)
    {
        // From the standard library alone the answer is always no.
        // cppcheck-suppress knownConditionTrueFalse
        if (!fuggvenyek::rendszer::Konzol(fd)) {
            return {nullptr, nullptr};
        }
        s.flush();
        std::unique_ptr<Utf16Puffer> p(new Utf16Puffer(
            [fd](const char16_t* t, size_t db) { return fuggvenyek::rendszer::KonzolraIr(fd, t, db); }));
        std::streambuf* const regi = s.rdbuf(p.get());
        return {std::move(p), regi};
    }

    static void Visszaad(std::ostream& s, Atvett& a)
    {
        if (a.puffer) {
            s.flush();
            s.rdbuf(a.regi);
        }
    }

    Atvett ki_;
    Atvett hiba_;
};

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
// line's line feed is taken from the stream. On Windows, a line that
// begins with a byte order mark, or in UTF-16 without one (PowerShell's
// pipe and Notepad's Unicode files: an ASCII letter, then a zero byte), is
// read as what it says and given as UTF-8; the mark itself is no part of a
// name. Elsewhere a name is its bytes, whatever they are: a system whose
// names are bytes opens the very bytes given.
#ifdef _WIN32
constexpr bool kSzovegNevek = true;
#else
constexpr bool kSzovegNevek = false;
#endif
class Nevsor {
public:
    explicit Nevsor(std::streambuf* be, bool szoveg = kSzovegNevek) : be_(be), szoveg_(szoveg)
    {
        nev_.reserve(kLeghosszabb);
    }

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
        if (!szoveg_) {
            if (c != kVege) {
                sor_[0] = static_cast<char>(c);
                varo_ = 1;
            }
        } else if (c == 0xEF) {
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
    bool szoveg_;
    char sor_[4] = {}; // bytes decoded, not yet given
    size_t elol_ = 0;  // the next of them
    size_t varo_ = 0;  // how many there are
    long egyseg_ = -1; // a UTF-16 unit read ahead, not yet decoded
};

} // namespace nevsor

#endif
