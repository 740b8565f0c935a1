// korido-javito's own reading of a spreadsheet's export, kept apart from
// the module's grammar: the encodings a spreadsheet saves (UTF-8 with a
// BOM, UTF-16 either way), its line ends, its separators and quotes, and
// what each cell holds. It knows nothing of korido's format; the mender
// decides what the cells make, writes it, and the module's reader checks
// what was written.
#ifndef KORIDO_JAVITO_H
#define KORIDO_JAVITO_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "bitek.h"
#include "memoria.h"

namespace javito {

enum class Kodolas { Utf8, Bom, Utf16le, Utf16be };

// The length of the valid UTF-8 character of more than one byte at
// s[i], or 0: overlong forms, surrogates and code points beyond U+10FFFF
// are none.
inline size_t Utf8(const char* s, size_t i, size_t n)
{
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t hossz = c >= 0xC2 && c < 0xE0   ? 2
                         : c >= 0xE0 && c < 0xF0 ? 3
                         : c >= 0xF0 && c < 0xF5 ? 4
                                                 : 0;
    if (hossz == 0 || i + hossz > n) {
        return 0;
    }
    const auto b = static_cast<unsigned char>(s[i + 1]);
    // The second byte's range shuts out what the first cannot rule out.
    const unsigned char also = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
    const unsigned char felso = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
    if (b < also || b > felso) {
        return 0;
    }
    for (size_t k = 2; k < hossz; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0U) != 0x80) {
            return 0;
        }
    }
    return hossz;
}

// The column of the byte at s[bajt]: the characters before it, plus one.
inline size_t Oszlop(const std::string& s, size_t bajt)
{
    size_t o = 1;
    for (size_t i = 0; i < bajt && i < s.size(); ++i) {
        o += (static_cast<unsigned char>(s[i]) & 0xC0U) != 0x80 ? 1 : 0;
    }
    return o;
}

// Windows-1250's bytes from 0x80 on as code points, 0 for the five it
// leaves undefined: the code page of a Hungarian Windows, in which Excel
// saves a plain CSV and Calc an "Eastern European" one. ISO-8859-2 has
// the same Hungarian letters at the same places.
constexpr uint16_t kCp1250[128] = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// The code point u appended to s as UTF-8.
inline void Kodol(uint32_t u, std::string& s)
{
    if (u < 0x80) {
        s += static_cast<char>(u);
    } else if (u < 0x800) {
        s += static_cast<char>(0xC0 | (u >> 6U));
        s += static_cast<char>(0x80 | (u & 0x3FU));
    } else if (u < 0x10000) {
        s += static_cast<char>(0xE0 | (u >> 12U));
        s += static_cast<char>(0x80 | ((u >> 6U) & 0x3FU));
        s += static_cast<char>(0x80 | (u & 0x3FU));
    } else {
        s += static_cast<char>(0xF0 | (u >> 18U));
        s += static_cast<char>(0x80 | ((u >> 12U) & 0x3FU));
        s += static_cast<char>(0x80 | ((u >> 6U) & 0x3FU));
        s += static_cast<char>(0x80 | (u & 0x3FU));
    }
}

// The room a line takes before the memory left is asked: small beside
// the smallest limit the mender meets (a cgroup of 12 MiB holds the
// program, its buffers and this), since room taken unasked is what a
// limit kills for.
constexpr uint64_t kKerdezetlen = uint64_t{1} << 20;

// The input's lines as UTF-8, without their line ends (LF, CR LF or a lone
// CR), read through one block: memory follows the longest line.
class Bemenet {
public:
    // blokk: the bytes read at a time; the fuzzer's are small, so that its
    // inputs cross every block boundary.
    explicit Bemenet(std::FILE* f, size_t blokk = size_t{1} << 20) : f_(f), nyers_(std::max<size_t>(blokk, 8))
    {
        if (!fuggvenyek::rendszer::Meret(f_, meret_, ismertMeret_)) {
            ismertMeret_ = false;
        }
    }

    Kodolas kodolas = Kodolas::Utf8;
    uint64_t crlf = 0;     // lines ended by CR LF
    uint64_t csakCr = 0;   // lines ended by a lone CR
    bool hiba = false;     // a read failed
    bool paratlan = false; // UTF-16 with an odd byte at its end
    // Bytes that are no UTF-8, read as Windows-1250 (from the line where
    // the first stood: every line before it was ASCII, the same in both).
    bool cp1250 = false;
    // In the line read last, the column (from 1) of a byte that is no
    // character of the input's encoding: 0 for none. The line stands as read.
    size_t rossz = 0;
    unsigned char rosszBajt = 0;
    // A line that grew beyond the memory left (a cgroup's limit, the
    // machine's), with the bytes it needed (its new room and the margin a
    // question keeps) and the memory left: the input ends there.
    bool memoria = false;
    uint64_t kellett = 0;
    uint64_t szabad = 0; // what the memory left was then

    // The next line into sor, as UTF-8; false at the end of the input.
    bool Sor(std::string& sor)
    {
        if (!Nyers(sor)) {
            return false;
        }
        rossz = 0;
        if (kodolas != Kodolas::Utf16le && kodolas != Kodolas::Utf16be) {
            Kodlap(sor);
        }
        return true;
    }

    // The next line joined to sor after a blank, for a quoted cell that
    // holds a line end: false at the end of the input, or where the
    // memory left cannot hold it (memoria).
    bool Folytat(std::string& sor)
    {
        if (!Sor(tovabb_) || !Fer(sor, tovabb_.size() + 1)) {
            return false;
        }
        sor += ' ';
        sor += tovabb_;
        return true;
    }

private:
    // Whether the line may grow by db bytes. Allocations succeed beyond
    // what a cgroup allows, and touching them then has the process killed:
    // the memory left is asked before the line's room grows past the
    // first MiB (a question costs a few reads of small system files, and
    // the room doubles between questions).
    bool Fer(std::string& sor, size_t db)
    {
        const uint64_t kell = static_cast<uint64_t>(sor.size()) + db;
        if (kell <= sor.capacity() || kell <= kKerdezetlen) {
            return true;
        }
        // The new room beside the old while the text moves. A line is no
        // longer than what is left of a file of known size: room for all
        // of that at once where the memory left has it (untouched room
        // costs nothing), where doubling held up to twice the line while
        // it moved.
        const uint64_t van = fuggvenyek::rendszer::Szabad();
        const auto fer = [van](uint64_t bajt) {
            return van >= fuggvenyek::rendszer::kTartalek && bajt <= van - fuggvenyek::rendszer::kTartalek;
        };
        if (ismertMeret_ && kodolas != Kodolas::Utf16le && kodolas != Kodolas::Utf16be) {
            const uint64_t hatra = meret_ > olvasva_ ? meret_ - olvasva_ : 0;
            const uint64_t mind =
                std::max<uint64_t>(kell, sor.size() + static_cast<uint64_t>(vege_ - p_) + hatra);
            if (fer(mind)) {
                sor.reserve(static_cast<size_t>(mind));
                return true;
            }
        }
        const uint64_t uj = std::max<uint64_t>(kell, uint64_t{2} * sor.capacity());
        if (fer(uj)) {
            sor.reserve(static_cast<size_t>(uj));
            return true;
        }
        memoria = true;
        kellett = uj + fuggvenyek::rendszer::kTartalek;
        szabad = van;
        return false;
    }

    // The next line as its bytes stand.
    bool Nyers(std::string& sor)
    {
        sor.clear();
        for (;;) {
            if (p_ == vege_ && !Tolt()) {
                // The last line, without a line end, once.
                const bool volt = nyitott_;
                nyitott_ = false;
                return volt;
            }
            nyitott_ = true;
            const auto* lf = static_cast<const char*>(std::memchr(p_, '\n', static_cast<size_t>(vege_ - p_)));
            const char* q = lf != nullptr ? lf : vege_;
            const auto* cr = static_cast<const char*>(std::memchr(p_, '\r', static_cast<size_t>(q - p_)));
            q = cr != nullptr ? cr : q;
            if (!Fer(sor, static_cast<size_t>(q - p_))) {
                return false;
            }
            sor.append(p_, q);
            p_ = q;
            if (q == vege_) {
                continue;
            }
            nyitott_ = false;
            ++p_;
            if (*q == '\n') {
                return true;
            }
            // A CR: with an LF after it (perhaps in the next block) CR LF.
            if (p_ == vege_ && !Tolt()) {
                ++csakCr;
                return true;
            }
            if (*p_ == '\n') {
                ++p_;
                ++crlf;
            } else {
                ++csakCr;
            }
            return true;
        }
    }

    // The first character beyond ASCII tells the encoding, unless a BOM
    // has: valid UTF-8 is UTF-8, anything else Windows-1250. Every line
    // after it must then be valid in it: no guess from one line to the next.
    void Kodlap(std::string& sor)
    {
        const size_t n = sor.size();
        size_t i = Ascii(sor.data(), n);
        if (i == n) {
            return;
        }
        if (!utf8Volt_ && !cp1250) {
            utf8Volt_ = kodolas == Kodolas::Bom || Utf8(sor.data(), i, n) != 0;
            cp1250 = !utf8Volt_;
        }
        if (utf8Volt_) {
            // A lone 0xA0 is a non-breaking space of a single-byte code
            // page, which the cells take as a blank wherever it stands.
            for (size_t oszlop = Oszlop(sor, i); i < n; ++oszlop) {
                const auto c = static_cast<unsigned char>(sor[i]);
                const size_t u = c < 0x80 || c == 0xA0 ? 1 : Utf8(sor.data(), i, n);
                if (u == 0) {
                    rossz = oszlop;
                    rosszBajt = static_cast<unsigned char>(sor[i]);
                    return;
                }
                i += u;
            }
            return;
        }
        atir_.assign(sor, 0, i);
        for (; i < n; ++i) {
            const auto c = static_cast<unsigned char>(sor[i]);
            const uint32_t u = c < 0x80 ? c : kCp1250[c - 0x80];
            if (u == 0 && c != 0) {
                rossz = i + 1;
                rosszBajt = c;
                return;
            }
            Kodol(u, atir_);
        }
        sor.swap(atir_);
    }

    // The ASCII bytes at the start of s, eight at a time.
    static size_t Ascii(const char* s, size_t n)
    {
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t w = 0;
            std::memcpy(&w, s + i, 8);
            if ((w & 0x8080808080808080U) != 0) {
                break;
            }
        }
        while (i < n && static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
        }
        return i;
    }

    bool Tolt()
    {
        for (;;) {
            const size_t db = std::fread(nyers_.data() + maradt_, 1, nyers_.size() - maradt_, f_);
            olvasva_ += db;
            if (db == 0 && std::ferror(f_) != 0) {
                hiba = true;
            }
            const size_t van = maradt_ + db;
            maradt_ = 0;
            size_t eleje = 0;
            if (elso_) {
                if (van < 4 && db != 0) {
                    maradt_ = van; // the encoding needs the first bytes
                    continue;
                }
                elso_ = false;
                eleje = Felismer(van);
            }
            if (kodolas == Kodolas::Utf16le || kodolas == Kodolas::Utf16be) {
                Atalakit(eleje, van, db == 0);
            } else {
                p_ = nyers_.data() + eleje;
                vege_ = nyers_.data() + van;
            }
            if (p_ != vege_ || db == 0) {
                return p_ != vege_;
            }
        }
    }

    // The encoding from the first bytes; the bytes of its mark to skip.
    size_t Felismer(size_t van)
    {
        const auto* b = reinterpret_cast<const unsigned char*>(nyers_.data());
        if (van >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
            kodolas = Kodolas::Bom;
            return 3;
        }
        if (van >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
            kodolas = Kodolas::Utf16le;
            return 2;
        }
        if (van >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
            kodolas = Kodolas::Utf16be;
            return 2;
        }
        // Without a mark: text of ASCII has every other byte 0.
        if (van >= 2 && b[0] != 0 && b[1] == 0) {
            kodolas = Kodolas::Utf16le;
        } else if (van >= 2 && b[0] == 0 && b[1] != 0) {
            kodolas = Kodolas::Utf16be;
        }
        return 0;
    }

    // UTF-16 units of nyers_[eleje, van) into UTF-8; an odd byte or half a
    // pair at the block's end waits for the next block.
    void Atalakit(size_t eleje, size_t van, bool utolso)
    {
        const auto* b = reinterpret_cast<const unsigned char*>(nyers_.data());
        const bool le = kodolas == Kodolas::Utf16le;
        utf8_.clear();
        // One unit of two bytes, in the file's order.
        const auto egyseg = [b, le](size_t k) {
            return le ? static_cast<uint32_t>(b[k]) | (static_cast<uint32_t>(b[k + 1]) << 8U)
                      : (static_cast<uint32_t>(b[k]) << 8U) | static_cast<uint32_t>(b[k + 1]);
        };
        size_t i = eleje;
        for (; i + 1 < van; i += 2) {
            uint32_t u = egyseg(i);
            if (u >= 0xD800 && u < 0xDC00) {
                if (i + 3 >= van && !utolso) {
                    break;
                }
                const uint32_t m = i + 3 < van ? egyseg(i + 2) : 0;
                if (m >= 0xDC00 && m < 0xE000) {
                    u = 0x10000 + ((u - 0xD800) << 10U) + (m - 0xDC00);
                    i += 2;
                } else {
                    u = 0xFFFD;
                }
            } else if (u >= 0xDC00 && u < 0xE000) {
                u = 0xFFFD;
            }
            Kodol(u, utf8_);
        }
        if (i < van && utolso) {
            paratlan = true;
        } else if (i < van) {
            maradt_ = van - i;
            std::memmove(nyers_.data(), nyers_.data() + i, maradt_);
        }
        p_ = utf8_.data();
        vege_ = utf8_.data() + utf8_.size();
    }

    std::FILE* f_;
    uint64_t meret_ = 0; // the file's size, where it has one
    bool ismertMeret_ = false;
    uint64_t olvasva_ = 0; // the bytes read from it
    std::vector<char> nyers_;
    std::string utf8_;
    std::string atir_;      // a line transcoded from Windows-1250
    std::string tovabb_;    // a line joined to the one before
    bool utf8Volt_ = false; // the input is UTF-8, not Windows-1250
    size_t maradt_ = 0;     // bytes kept at the block's front for the next read
    const char* p_ = nullptr;
    const char* vege_ = nullptr;
    bool elso_ = true;
    bool nyitott_ = false; // a line has begun and not ended
};

enum class Elvalaszto { Pontosvesszo, Tab, Vesszo, Szokoz };

// What a cell holds, by its text alone.
enum class Fajta { Ures, Egesz, Tizedes, Ido, Szo, Rossz };

struct Cella {
    Fajta fajta = Fajta::Ures;
    std::string szoveg;     // without blanks around it and its quotes; a minus as '-'
    size_t bajt = 0;        // its first byte in the line, from 0
    size_t rossz = 0;       // Rossz: the offending byte's place in szoveg
    bool idezet = false;    // it stood in double quotes
    bool minusz = false;    // a word processor's minus or dash became '-'
    bool tartomany = false; // Egesz beyond the 32-bit range
};

// What the line's cells told beside their content, gathered as they are
// read, so that a row of a hundred thousand cells is walked once more at
// most, to be written.
struct Nyomok {
    static constexpr size_t kNincs = static_cast<size_t>(-1);
    size_t db = 0;         // cells, without the empty ones at the end
    size_t utolso = 0;     // the last one's first byte
    size_t nbsp = 0;       // non-breaking spaces taken as blanks
    size_t vegen = 0;      // empty cells at the line's end, dropped
    size_t elvalaszto = 0; // separators other than a blank
    size_t tizedes = 0;    // cells with a decimal number
    size_t idezet = 0;     // quoted cells, the first at the byte elsoIdezet
    size_t elsoIdezet = 0;
    size_t minusz = 0; // minus signs mended, the first at the byte elsoMinusz
    size_t elsoMinusz = 0;
    size_t rossz = kNincs;  // the first cell that is no integer within range
    size_t rossz1 = kNincs; // the same from the second cell on
    bool szo = false;       // a cell holds a word
    bool nyitott = false;   // the last cell's quote is not closed: its line end is the cell's
};

// A non-breaking space at s[i]: its length (C2 A0, or A0 alone), or 0.
inline size_t Nbsp(const std::string& s, size_t i)
{
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0) {
        return 2;
    }
    return c == 0xA0 ? 1 : 0;
}

// A word processor's minus sign or dash at s[i] (U+2212, U+2012, U+2013,
// U+2014): its length, or 0.
inline size_t Minusz(const std::string& s, size_t i)
{
    if (i + 2 >= s.size() || static_cast<unsigned char>(s[i]) != 0xE2) {
        return 0;
    }
    const auto b = static_cast<unsigned char>(s[i + 1]);
    const auto c = static_cast<unsigned char>(s[i + 2]);
    return (b == 0x88 && c == 0x92) || (b == 0x80 && c >= 0x92 && c <= 0x94) ? 3 : 0;
}

// Text from the input as a message quotes it: at most about hatar
// characters, cut with "...", and every byte that is no printable
// character (a control byte, invalid UTF-8, a workbook's binary) written
// as \xNN, so that nothing but text reaches the terminal.
inline std::string Idez(const std::string& s, size_t hatar = 60)
{
    std::string ki;
    size_t karakterek = 0;
    for (size_t i = 0; i < s.size(); ++karakterek) {
        if (karakterek == hatar) {
            ki += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t u = c >= 0x80 ? Utf8(s.data(), i, s.size()) : 0;
        if (u != 0) {
            ki.append(s, i, u);
            i += u;
        } else if (c >= 0x20 && c < 0x7F) {
            ki += static_cast<char>(c);
            ++i;
        } else {
            char x[5];
            std::snprintf(x, sizeof x, "\\x%02X", static_cast<unsigned>(c));
            ki += x;
            ++i;
        }
    }
    return ki;
}

inline bool Szamjegy(char c)
{
    return c >= '0' && c <= '9';
}

inline bool Ures(const std::string& s, size_t i, Elvalaszto e)
{
    return s[i] == ' ' || (s[i] == '\t' && e != Elvalaszto::Tab) || s[i] == '\v' || s[i] == '\f' ||
           Nbsp(s, i) != 0;
}

// Whether s[eleje, vege) is a number with a decimal comma: 85,5.
inline bool TizedesVesszo(const std::string& s, size_t eleje, size_t vege)
{
    eleje += eleje < vege && (s[eleje] == '-' || s[eleje] == '+') ? 1 : 0;
    const size_t vesszo = s.find(',', eleje);
    if (vesszo == std::string::npos || vesszo >= vege || vesszo == eleje || vesszo + 1 == vege) {
        return false;
    }
    for (size_t i = eleje; i < vege; ++i) {
        if (i != vesszo && !Szamjegy(s[i])) {
            return false;
        }
    }
    return true;
}

// The line's separator, from the first line that has cells: a semicolon
// wherever one stands (a Hungarian spreadsheet's CSV, whose commas are
// decimal), else a tab, else a comma, unless the line is numbers between
// blanks of which one has a decimal comma (85,5 88) and every comma is
// such a number's, else blanks. A header's words decide nothing: in
// "Nev,Kor 2,90 alatt" the comma of "Nev,Kor" is no decimal one, so the
// "2,90" among them is two cells too.
inline Elvalaszto Felismer(const std::string& s)
{
    bool idezet = false;
    bool vesszo = false;
    bool tab = false;
    size_t szavak = 0;              // blank-separated tokens outside quotes
    bool tizedes = false;           // one of them is a number with a decimal comma
    bool masVesszo = false;         // one holds a comma that is not one
    bool szoVesszo = false;         // the current token holds a comma
    size_t szo = std::string::npos; // where the current token began
    for (size_t i = 0; i <= s.size(); ++i) {
        const char c = i < s.size() ? s[i] : ' ';
        if (c == '"') {
            idezet = !idezet;
        }
        if (idezet) {
            continue;
        }
        if (c == ';') {
            return Elvalaszto::Pontosvesszo;
        }
        tab = tab || c == '\t';
        vesszo = vesszo || c == ',';
        szoVesszo = szoVesszo || c == ',';
        const bool ures = c == ' ' || c == '\t';
        if (!ures && szo == std::string::npos) {
            szo = i;
        } else if (ures && szo != std::string::npos) {
            ++szavak;
            const bool szam = TizedesVesszo(s, szo, i);
            tizedes = tizedes || szam;
            masVesszo = masVesszo || (szoVesszo && !szam);
            szo = std::string::npos;
            szoVesszo = false;
        }
    }
    if (tab) {
        return Elvalaszto::Tab;
    }
    return vesszo && !(tizedes && szavak > 1 && !masVesszo) ? Elvalaszto::Vesszo : Elvalaszto::Szokoz;
}

// What the text of a cell holds.
inline void Osztalyoz(Cella& c)
{
    const std::string& t = c.szoveg;
    if (t.empty()) {
        c.fajta = Fajta::Ures;
        return;
    }
    size_t i = t[0] == '+' || t[0] == '-' ? 1 : 0;
    const size_t jegyek = i;
    uint64_t x = 0;
    while (i < t.size() && Szamjegy(t[i])) {
        x = x < (uint64_t{1} << 40) ? x * 10 + static_cast<uint64_t>(t[i] - '0') : x;
        ++i;
    }
    if (i == t.size() && i > jegyek) {
        c.fajta = Fajta::Egesz;
        c.tartomany = x > (t[0] == '-' ? uint64_t{2147483648} : uint64_t{2147483647});
        return;
    }
    if (i > jegyek && i + 1 < t.size() && (t[i] == ',' || t[i] == '.' || t[i] == ':')) {
        size_t j = i + 1;
        while (j < t.size() && (Szamjegy(t[j]) || (t[i] == ':' && t[j] == ':'))) {
            ++j;
        }
        if (j == t.size()) {
            c.fajta = t[i] == ':' ? Fajta::Ido : Fajta::Tizedes;
            return;
        }
    }
    for (size_t k = 0; k < t.size(); ++k) {
        const auto b = static_cast<unsigned char>(t[k]);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= 0xC3 && b < 0xF5 && Nbsp(t, k) == 0)) {
            c.fajta = Fajta::Szo;
            return;
        }
    }
    size_t k = jegyek;
    while (k < t.size() && Szamjegy(t[k])) {
        ++k;
    }
    c.fajta = Fajta::Rossz;
    c.rossz = k;
}

// What a header names when it heads a column or a row of figures made
// from the laps rather than a lap: their sum, their average, or the count
// of fast ones (a spreadsheet's =SUM, =AVERAGE, =COUNTIF(...;"<90")),
// or the best of them (=MIN).
enum class Osszesito { Nincs, Osszeg, Atlag, Darab, Legjobb };

// The text in lower case, the accents of Hungarian letters dropped.
inline std::string Egyszerusit(const std::string& s)
{
    std::string k;
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            k += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            continue;
        }
        const auto d = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
        // UTF-8 C3 80..BF: Latin-1's letters; C5 90..93: the double acute O.
        static const char kBetuk[] = "aaaaaaaceeeeiiiidnooooo ouuuuy  aaaaaaaceeeeiiiidnooooo ouuuuy y";
        if (c == 0xC3 && d >= 0x80 && d <= 0xBF) {
            k += kBetuk[d - 0x80];
            ++i;
        } else if (c == 0xC5 && d >= 0x90 && d <= 0x93) {
            k += 'o';
            ++i;
        } else if (c == 0xC5 && d >= 0xB0 && d <= 0xB1) {
            k += 'u'; // the double acute U
            ++i;
        } else {
            k += static_cast<char>(c);
        }
    }
    return k;
}

// What a header cell's text names, by the words a teacher's sheet uses.
inline Osszesito Osszesitonev(const std::string& s)
{
    const std::string k = Egyszerusit(s);
    const auto van = [&k](const char* szo) { return k.find(szo) != std::string::npos; };
    if (van("ossz") || van("summa") || k == "sum" || van("total") || k == "szum") {
        return Osszesito::Osszeg;
    }
    if (van("atlag") || van("average") || k == "avg" || van("mean")) {
        return Osszesito::Atlag;
    }
    // Before the count of fast laps: "leggyorsabb" holds "gyors".
    if (van("legjobb") || van("leggyors") || van("legrovid") || van("best") || k == "min" || van("minimum")) {
        return Osszesito::Legjobb;
    }
    if (van("gyors") || van("alatt") || van("count") || van("darab") || k == "db") {
        return Osszesito::Darab;
    }
    return Osszesito::Nincs;
}

// Whether s[0, n), in lower case and with the accents of Hungarian
// letters dropped, begins with the word w (lower case, ASCII). Without
// an allocation: it is asked of every named row of a large export, and
// most names differ from every word in their first letter.
inline bool Kezdodik(const char* s, size_t n, const char* w)
{
    size_t i = 0;
    for (; *w != '\0'; ++w) {
        if (i == n) {
            return false;
        }
        auto c = static_cast<unsigned char>(s[i++]);
        if (c == 0xC3 && i < n) {
            const auto d = static_cast<unsigned char>(s[i++]);
            // The Hungarian vowels with an accent, as their letter.
            c = d == 0x81 || d == 0xA1                             ? 'a'
                : d == 0x89 || d == 0xA9                           ? 'e'
                : d == 0x8D || d == 0xAD                           ? 'i'
                : d == 0x93 || d == 0xB3 || d == 0x96 || d == 0xB6 ? 'o'
                : d == 0x9A || d == 0xBA || d == 0x9C || d == 0xBC ? 'u'
                                                                   : 0;
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<unsigned char>(c - 'A' + 'a');
        }
        if (c != static_cast<unsigned char>(*w)) {
            return false;
        }
    }
    return true;
}

// What a row's name names, where it names the row under a table that
// holds its columns' sums or averages: it begins with the word.
inline Osszesito Osszesitosor(const char* s, size_t n)
{
    // Every word begins with one of these letters (an accented one after
    // 0xC3): most names are told at their first byte.
    if (n == 0 || std::strchr("oOsStTaAmM\xC3", s[0]) == nullptr || s[0] == '\0') {
        return Osszesito::Nincs;
    }
    static const char* const kOsszeg[] = {"ossz", "summa", "sum", "szum", "total"};
    static const char* const kAtlag[] = {"atlag", "average", "avg", "mean"};
    const auto kezdodik = [s, n](const char* w) { return Kezdodik(s, n, w); };
    if (std::any_of(std::begin(kOsszeg), std::end(kOsszeg), kezdodik)) {
        return Osszesito::Osszeg;
    }
    return std::any_of(std::begin(kAtlag), std::end(kAtlag), kezdodik) ? Osszesito::Atlag : Osszesito::Nincs;
}

// Whether the cell's text, an integer or a number with a decimal comma or
// point, stands for ertek as a spreadsheet rounds it to the digits shown,
// or as it stores it: a double, written with 15 significant digits
// (LibreOffice's export), its shortest form or 17 (an .xlsx), each within
// a unit of its 15th digit of the double the figure is.
inline bool Mutatja(const std::string& t, long double ertek)
{
    size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
    long double v = 0;
    size_t jegyek = 0;
    size_t ertekes = 0; // significant digits
    for (; i < t.size() && Szamjegy(t[i]); ++i, ++jegyek) {
        v = v * 10 + (t[i] - '0');
        ertekes += ertekes != 0 || t[i] != '0' ? 1 : 0;
    }
    long double egyseg = 1;
    if (i < t.size() && (t[i] == ',' || t[i] == '.')) {
        for (++i; i < t.size() && Szamjegy(t[i]); ++i) {
            egyseg /= 10;
            v += (t[i] - '0') * egyseg;
            ertekes += ertekes != 0 || t[i] != '0' ? 1 : 0;
        }
    }
    if (jegyek == 0 || i != t.size()) {
        return false;
    }
    v = t[0] == '-' ? -v : v;
    const long double d = v - ertek;
    const long double elteres = d < 0 ? -d : d;
    if (elteres <= egyseg / 2 * (1 + 1e-9L)) {
        return true;
    }
    if (ertekes < 15) {
        return false;
    }
    const auto tarolt = static_cast<long double>(static_cast<double>(ertek));
    const long double nagysag = tarolt < 0 ? -tarolt : tarolt;
    long double elso = 1; // the unit of its first digit
    while (elso * 10 <= nagysag) {
        elso *= 10;
    }
    while (nagysag != 0 && elso > nagysag) {
        elso /= 10;
    }
    const long double e = v - tarolt;
    return (e < 0 ? -e : e) <= elso * 1e-14L * (1 + 1e-9L);
}

// The cells of one line by the file's separator, each classified and
// given to latogat(c, k), k counting from 0, through the one Cella c: a
// line of millions of cells is walked without holding them, in memory
// that follows its bytes. A quoted cell may hold the separator, and ""
// stands for one quote. Empty cells at the line's end (a spreadsheet pads
// rows to its widest) are not given and are counted in ny; an empty cell
// is given once a cell with content follows it, with the first byte of
// its run of empty cells.
template <class Latogat>
void Cellak(const std::string& s, Elvalaszto e, Cella& c, Nyomok& ny, Latogat latogat)
{
    const char sep = e == Elvalaszto::Pontosvesszo ? ';' : e == Elvalaszto::Tab ? '\t' : ',';
    const size_t hossz = s.size();
    size_t i = 0;
    bool volt = false;    // a separator came last: a cell follows, empty or not
    size_t k = 0;         // cells given
    size_t uresek = 0;    // empty cells held back, perhaps the line's end
    size_t uresEleje = 0; // the first one's byte
    for (;;) {
        // Blanks before the cell.
        while (i < hossz && Ures(s, i, e)) {
            const size_t n = Nbsp(s, i);
            ny.nbsp += n != 0 ? 1 : 0;
            i += n != 0 ? n : 1;
        }
        if (i == hossz && (e == Elvalaszto::Szokoz || !volt)) {
            break;
        }
        c.szoveg.clear();
        c.fajta = Fajta::Ures;
        c.rossz = 0;
        c.idezet = false;
        c.minusz = false;
        c.tartomany = false;
        c.bajt = i;
        if (i < hossz && s[i] == '"') {
            c.idezet = true;
            ++i;
            bool zarva = false;
            while (i < hossz) {
                if (s[i] == '"' && (i + 1 == hossz || s[i + 1] != '"')) {
                    ++i;
                    zarva = true;
                    break;
                }
                c.szoveg += s[i];
                i += s[i] == '"' ? 2 : 1;
            }
            ny.nyitott = !zarva;
            while (i < hossz && Ures(s, i, e)) {
                i += Nbsp(s, i) != 0 ? Nbsp(s, i) : 1;
            }
        }
        // Between blanks a quoted cell ends at its quote; before a
        // separator what follows the quote is the cell's too, and faulty.
        size_t j = i;
        if (e != Elvalaszto::Szokoz) {
            const void* const v = std::memchr(s.data() + i, sep, hossz - i);
            j = v != nullptr ? static_cast<size_t>(static_cast<const char*>(v) - s.data()) : hossz;
        } else if (!c.idezet) {
            while (j < hossz && !Ures(s, j, e)) {
                ++j;
            }
        }
        c.szoveg.append(s, i, j - i);
        i = j;
        // Blanks after the cell's text, before the separator.
        size_t vege = c.szoveg.size();
        while (!c.idezet && vege > 0) {
            if (c.szoveg[vege - 1] == ' ' || c.szoveg[vege - 1] == '\t' || c.szoveg[vege - 1] == '\v' ||
                c.szoveg[vege - 1] == '\f') {
                --vege;
            } else if (static_cast<unsigned char>(c.szoveg[vege - 1]) == 0xA0) {
                vege -= vege > 1 && static_cast<unsigned char>(c.szoveg[vege - 2]) == 0xC2 ? 2 : 1;
                ++ny.nbsp;
            } else {
                break;
            }
        }
        c.szoveg.resize(vege);
        // A word processor's minus before the digits, quoted or not.
        const size_t m = Minusz(c.szoveg, 0);
        if (m != 0 && m < c.szoveg.size() && Szamjegy(c.szoveg[m])) {
            c.szoveg.replace(0, m, "-");
            c.minusz = true;
        }
        Osztalyoz(c);
        volt = e != Elvalaszto::Szokoz && i < hossz;
        if (volt) {
            ++ny.elvalaszto;
            ++i;
        }
        if (c.fajta == Fajta::Ures && !c.idezet) {
            uresEleje = uresek++ == 0 ? c.bajt : uresEleje;
        } else {
            if (uresek != 0) {
                // Empty cells inside the row after all: given in order.
                const Cella tartalom = c;
                c.szoveg.clear();
                c.fajta = Fajta::Ures;
                c.bajt = uresEleje;
                c.rossz = 0;
                c.idezet = c.minusz = c.tartomany = false;
                for (; uresek != 0; --uresek) {
                    ny.rossz = ny.rossz == Nyomok::kNincs ? k : ny.rossz;
                    ny.rossz1 = ny.rossz1 == Nyomok::kNincs && k != 0 ? k : ny.rossz1;
                    latogat(static_cast<const Cella&>(c), k++);
                }
                c = tartalom;
            }
            if (c.fajta != Fajta::Egesz || c.tartomany) {
                ny.rossz = ny.rossz == Nyomok::kNincs ? k : ny.rossz;
                ny.rossz1 = ny.rossz1 == Nyomok::kNincs && k != 0 ? k : ny.rossz1;
                ny.tizedes += c.fajta == Fajta::Tizedes ? 1 : 0;
                ny.szo = ny.szo || c.fajta == Fajta::Szo;
            }
            if (c.idezet) {
                ny.elsoIdezet = ny.idezet++ == 0 ? c.bajt : ny.elsoIdezet;
            }
            if (c.minusz) {
                ny.elsoMinusz = ny.minusz++ == 0 ? c.bajt : ny.elsoMinusz;
            }
            ny.utolso = c.bajt;
            latogat(static_cast<const Cella&>(c), k++);
        }
        if (i == hossz && !volt) {
            break;
        }
    }
    ny.vegen += uresek;
    ny.db = k;
}

// Eight bytes as a number, the first the lowest, and back: the same on
// either byte order. Compilers make each one load or store (with a byte
// swap where the order is the other).
inline uint64_t Nyolc(const char* p)
{
    const auto b = [p](int k) { return static_cast<uint64_t>(static_cast<unsigned char>(p[k])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24 | b(4) << 32 | b(5) << 40 | b(6) << 48 | b(7) << 56;
}
inline void Nyolc(char* w, uint64_t x)
{
    for (int k = 0; k < 8; ++k) {
        w[k] = static_cast<char>(x >> (8 * k) & 0xFF);
    }
}

// Whether the laps that end in eight bytes of a row are each of two or
// three digits, the first no 0: laps between 10 and 999, nothing to tell
// of them. jegy, hatar and nulla mark (a high bit a byte) its digits, its
// separators and its bytes equal to '0'; every byte is a digit or a
// separator. futas: the digits before them of the lap still open.
inline bool Kozonsegesek(uint64_t jegy, uint64_t hatar, uint64_t nulla, size_t futas)
{
    constexpr uint64_t kFelso = 0x8080808080808080U;
    // Each lap's first byte here: after each separator, and the first
    // where no lap is open. A lap that begins with 0 or a separator or is
    // one digit, four digits side by side, or no lap's end: not so.
    const uint64_t kezdet = (hatar << 8 | (futas == 0 ? 0x80 : 0)) & kFelso;
    if (hatar == 0 || (kezdet & (nulla | hatar | hatar >> 8)) != 0 ||
        (jegy & jegy << 8 & jegy << 16 & jegy << 24) != 0) {
        return false;
    }
    const size_t lap = futas + fuggvenyek::Also(hatar) / 8;
    return futas == 0 || (lap >= 2 && lap <= 3);
}

// From a cell's start, the run of eight-byte pieces that hold only digits
// and separators, each separator after one to nine digits: written to w
// with blanks for the separators, db counting the cells they end. The
// digits a cell still had open at the run's end are nyitott; the rest of
// that cell, and anything else (a sign, an empty cell, a tenth digit, the
// line's last byte), is the byte loop's. On a spreadsheet's export of
// 2,000 rows of 50,000 two-digit laps (344 MB) this halved the mend's
// processor time (1.21 s to 0.64 s in one run). Why each mask is exact: every byte
// is below 0x80, so adding 0x50 (or 0x46) carries into its high bit
// exactly where it is at least '0' (or ':') and never into the next byte;
// a byte equal to the separator is the zero of x ^ sep, and (low seven
// bits + 0x7F) | itself has the high bit of every other byte, carry-free.
inline const char* Nyolcasok(const char* p, const char* v, char sep, char*& w, size_t& db, size_t& nyitott,
                             bool& kozonseges)
{
    constexpr uint64_t kEgy = 0x0101010101010101U;
    constexpr uint64_t kFelso = kEgy * 0x80;
    const uint64_t elvalaszto = kEgy * static_cast<unsigned char>(sep);
    const auto csere = static_cast<uint64_t>(static_cast<unsigned char>(sep ^ ' '));
    size_t futas = 0; // the digits of the open cell
    size_t cellak = 0;
    while (v - p > 8) {
        const uint64_t x = Nyolc(p);
        const uint64_t e = x ^ elvalaszto;
        const uint64_t seps = ~(((e & ~kFelso) + ~kFelso) | e) & kFelso;
        const uint64_t jegyek = (x + kEgy * (0x80 - '0')) & ~(x + kEgy * (0x80 - ':')) & kFelso;
        if ((x & kFelso) != 0 || (seps | jegyek) != kFelso || (seps & (seps << 8)) != 0 ||
            (futas == 0 && (seps & 0x80) != 0)) {
            break;
        }
        const uint64_t z = x ^ (kEgy * '0');
        kozonseges =
            kozonseges && Kozonsegesek(jegyek, seps, ~(((z & ~kFelso) + ~kFelso) | z) & kFelso, futas);
        if (seps == 0) {
            if (futas + 8 > 9) {
                break;
            }
            futas += 8;
        } else {
            if (futas + fuggvenyek::Also(seps) / 8 > 9) {
                break;
            }
            futas = 7 - fuggvenyek::Felso(seps) / 8;
            cellak += fuggvenyek::Bitek(seps);
        }
        Nyolc(w, x ^ ((seps >> 7) * csere));
        w += 8;
        p += 8;
    }
    nyitott = futas;
    db += cellak;
    return p;
}

// The common line of a large export, read without cells: integers within
// range between single separators, perhaps empty cells at the end, from p
// to v. Their text goes to w (which may be p itself: it never passes p),
// each followed by a blank, the last one at v; db counts them and vegen
// the separators at the end, and kozonseges whether every cell is a lap
// between 10 and 999 of two or three digits (nothing the stage would
// tell of it). False for anything else (blanks, quotes, a
// sign alone, a long number, another byte), with p where the reading
// stopped: every byte before it was a digit, a sign or a separator.
inline bool GyorsSor(const char*& p, const char* v, char sep, char*& w, size_t& db, size_t& vegen,
                     bool& kozonseges)
{
    db = 0;
    vegen = 0;
    kozonseges = true;
    while (p != v) {
        size_t nyitott = 0;
        p = Nyolcasok(p, v, sep, w, db, nyitott, kozonseges);
        const char* const cella = p - nyitott;
        char* const irva = w - nyitott;
        if (nyitott == 0 && (*p == '-' || *p == '+')) {
            *w++ = *p++;
        }
        const char* const jegyek = nyitott == 0 ? p : cella;
        // Copied as they are scanned: a cell is a few bytes, too short
        // for a call to copy it.
        while (p != v && static_cast<unsigned char>(*p - '0') < 10) {
            *w++ = *p++;
        }
        const auto hossz = static_cast<size_t>(p - jegyek);
        if (hossz == 0 && cella == p && p != v && *p == sep) {
            // Empty cells: only separators may follow. The empty cells at
            // the end are as many as the separators after the last number,
            // the one consumed after it among them.
            w = irva;
            vegen = 1;
            while (p != v && *p == sep) {
                ++p;
                ++vegen;
            }
            return p == v && db != 0;
        }
        const bool nagy =
            hossz == 10 && std::memcmp(jegyek, *cella == '-' ? "2147483648" : "2147483647", 10) > 0;
        if (hossz == 0 || hossz > 10 || nagy || (p != v && *p != sep)) {
            return false;
        }
        kozonseges = kozonseges && jegyek == cella && (hossz == 2 || hossz == 3) && *jegyek != '0';
        *w++ = ' ';
        ++db;
        if (p != v) {
            ++p;
            vegen += p == v ? 1 : 0;
        }
    }
    return db != 0;
}

// The line s from byte tol on read so into ki, after what it holds:
// Cellak then reads the line where this fails, and gives the same row
// where this succeeds. False with ki as it was.
inline bool Gyors(const std::string& s, size_t tol, char sep, std::string& ki, size_t& db, size_t& vegen,
                  bool& kozonseges)
{
    const size_t eredeti = ki.size();
    const char* p = s.data() + tol;
    const char* const v = s.data() + s.size();
    // A cell and its separator become the cell and a blank: never longer.
    ki.resize(eredeti + static_cast<size_t>(v - p) + 1);
    char* w = &ki[eredeti];
    const bool jo = GyorsSor(p, v, sep, w, db, vegen, kozonseges);
    ki.resize(jo ? static_cast<size_t>(w - ki.data()) : eredeti);
    return jo;
}

// The same written over the line itself, for a line too long for a
// second copy: where it succeeds and elfogad(db) takes the count, s from
// tol holds the row's text of hossz bytes (without the blank after its
// last cell), the line's own bytes after it; otherwise, and where s has
// no room for one byte more, s is left as it was (every blank before
// where the reading stopped was a separator, put back).
template <class Elfogad>
bool GyorsHelyben(std::string& s, size_t tol, char sep, Elfogad elfogad, size_t& hossz, size_t& db,
                  size_t& vegen, bool& kozonseges)
{
    const size_t n = s.size();
    if (n == s.capacity()) {
        return false;
    }
    s.push_back(' '); // the room for the last cell's blank
    char* const eleje = &s[tol];
    const char* p = eleje;
    char* w = eleje;
    const bool jo = GyorsSor(p, s.data() + n, sep, w, db, vegen, kozonseges) && elfogad(db);
    if (!jo) {
        std::replace(eleje, eleje + (p - eleje), ' ', sep);
    }
    hossz = jo ? static_cast<size_t>(w - eleje) - 1 : 0;
    s.resize(n);
    return jo;
}

} // namespace javito

#endif
