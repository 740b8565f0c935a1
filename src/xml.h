// The XML of a workbook's parts, read as a stream of tags and text: the
// subset spreadsheets write (elements, attributes in either quote, the
// five named entities, numeric character references, CDATA, comments and
// processing instructions passed over). A document type declaration is
// refused: its entities are what a hostile file would expand. Memory is
// one block and the longest tag or text, up to kMaxElem.
#ifndef KORIDO_XML_H
#define KORIDO_XML_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "javito.h"

namespace xml {

enum class Esemeny { Nyito, Zaro, Szoveg, Vege, Hiba };

// Forras: any class with size_t Olvas(char*, size_t), 0 at its end.
template <class Forras> class Olvaso {
public:
    // A single tag or text beyond this is no spreadsheet's: Excel holds at
    // most 32,767 characters in a cell.
    static constexpr size_t kMaxElem = size_t{16} << 20;

    explicit Olvaso(Forras& f, size_t blokk = size_t{1} << 16) : f_(f), b_(std::max<size_t>(blokk, 16)) {}

    // The next tag or text. A tag that closes itself (<c/>) gives Nyito,
    // then Zaro.
    Esemeny Kovetkezo()
    {
        if (ures_) {
            ures_ = false;
            return Esemeny::Zaro;
        }
        for (;;) {
            if (!Van(1)) {
                return hiba_.empty() ? Esemeny::Vege : Esemeny::Hiba;
            }
            if (b_[p_] != '<') {
                const size_t v = Keres('<', 0);
                const size_t db = v == kNincs ? v_ - p_ : v;
                if (!hiba_.empty()) {
                    return Esemeny::Hiba;
                }
                szoveg_.clear();
                if (!Fejt(b_.data() + p_, db, szoveg_)) {
                    return Esemeny::Hiba;
                }
                p_ += db;
                return Esemeny::Szoveg;
            }
            if (!Van(2)) {
                return Rossz("csonka XML: egy cimke a fajl vegen megszakad");
            }
            const char c = b_[p_ + 1];
            if (c == '?') {
                if (!Atugrik("?>")) {
                    return Esemeny::Hiba;
                }
                continue;
            }
            if (c == '!') {
                if (Kezdodik("<!--")) {
                    if (!Atugrik("-->")) {
                        return Esemeny::Hiba;
                    }
                    continue;
                }
                if (Kezdodik("<![CDATA[")) {
                    const size_t v = KeresSzo("]]>", 9);
                    if (v == kNincs) {
                        return Rossz("csonka XML: lezaratlan CDATA");
                    }
                    szoveg_.assign(b_.data() + p_ + 9, v - 9);
                    p_ += v + 3;
                    return Esemeny::Szoveg;
                }
                return Rossz("XML dokumentumtipus-deklaracio: munkafuzet nem tartalmaz ilyet");
            }
            return Cimke();
        }
    }

    // The tag's name, prefix included (table:table-cell).
    const std::string& nev() const { return nev_; }
    const std::string& szoveg() const { return szoveg_; }
    const std::string& hiba() const { return hiba_; }

    // The tag's attribute of that name, or null. The name's length is
    // known where it is written: a few are asked of every cell.
    template <size_t N> const std::string* Ertek(const char (&nev)[N]) const
    {
        for (size_t i = 0; i < db_; ++i) {
            const std::string& x = jellemzok_[i].first;
            if (x.size() == N - 1 && std::memcmp(x.data(), nev, N - 1) == 0) {
                return &jellemzok_[i].second;
            }
        }
        return nullptr;
    }

    // The attribute whose name ends in utotag (":id", whatever the prefix).
    const std::string* Vegu(const char* utotag) const
    {
        const size_t n = std::strlen(utotag);
        for (size_t i = 0; i < db_; ++i) {
            const std::string& x = jellemzok_[i].first;
            if (x.size() >= n && x.compare(x.size() - n, n, utotag) == 0) {
                return &jellemzok_[i].second;
            }
        }
        return nullptr;
    }

    // The bytes from the next one on, for a caller that reads a form it
    // knows straight from the block: at least n of them where the block
    // has the room and the part the bytes, none while a self-closing tag's
    // end is due. Tovabb passes over the k the caller took; the next
    // Kovetkezo reads on from there.
    std::pair<const char*, size_t> Nyers(size_t n)
    {
        if (ures_) {
            return {nullptr, 0};
        }
        if (v_ - p_ < n && (p_ != 0 || v_ < b_.size())) {
            Tolt();
        }
        return {b_.data() + p_, v_ - p_};
    }

    void Tovabb(size_t k) { p_ += k; }

    // The text up to the end of the element just opened, its own tags'
    // text included; false at a fault. The element's Zaro is consumed.
    bool Szovege(std::string& ki)
    {
        ki.clear();
        return Vegig(&ki);
    }

    // Passes over the rest of the element just opened.
    bool Kihagy() { return Vegig(nullptr); }

private:
    static constexpr size_t kNincs = static_cast<size_t>(-1);
    static constexpr size_t kMaxJellemzo = 256;

    // To the end of the element just opened, its text gathered into ki
    // where there is one.
    bool Vegig(std::string* ki)
    {
        size_t mely = 1;
        while (mely != 0) {
            switch (Kovetkezo()) {
            case Esemeny::Nyito:
                ++mely;
                break;
            case Esemeny::Zaro:
                --mely;
                break;
            case Esemeny::Szoveg:
                if (ki != nullptr) {
                    if (ki->size() + szoveg_.size() > kMaxElem) {
                        Rossz("tul hosszu cella");
                        return false;
                    }
                    *ki += szoveg_;
                }
                break;
            case Esemeny::Vege:
                Rossz("csonka XML: lezaratlan elem");
                return false;
            case Esemeny::Hiba:
                return false;
            }
        }
        return true;
    }

    Esemeny Rossz(const std::string& ok)
    {
        if (hiba_.empty()) {
            hiba_ = ok;
        }
        return Esemeny::Hiba;
    }

    // Whether n bytes from p_ are in the block, reading more as needed.
    bool Van(size_t n)
    {
        while (v_ - p_ < n) {
            if (!Tolt()) {
                return false;
            }
        }
        return true;
    }

    bool Tolt()
    {
        if (vege_ || !hiba_.empty()) {
            return false;
        }
        if (p_ != 0) {
            std::memmove(b_.data(), b_.data() + p_, v_ - p_);
            v_ -= p_;
            p_ = 0;
        }
        if (v_ == b_.size()) {
            if (b_.size() > kMaxElem) {
                Rossz("tul hosszu XML elem (tobb mint 16 MiB)");
                return false;
            }
            b_.resize(b_.size() * 2);
        }
        const size_t db = f_.Olvas(b_.data() + v_, b_.size() - v_);
        if (db == 0) {
            vege_ = true;
            return false;
        }
        v_ += db;
        return true;
    }

    // The offset from p_ of the first c at or after p_ + tol; kNincs where
    // the input ends first.
    size_t Keres(char c, size_t tol)
    {
        for (;;) {
            if (p_ + tol < v_) {
                const auto* q = static_cast<const char*>(std::memchr(b_.data() + p_ + tol, c, v_ - p_ - tol));
                if (q != nullptr) {
                    return static_cast<size_t>(q - b_.data()) - p_;
                }
            }
            tol = v_ - p_;
            if (!Tolt()) {
                return kNincs;
            }
        }
    }

    size_t KeresSzo(const char* szo, size_t tol)
    {
        const size_t n = std::strlen(szo);
        for (;;) {
            const size_t i = Keres(szo[0], tol);
            if (i == kNincs || !Van(i + n)) {
                return kNincs;
            }
            if (std::memcmp(b_.data() + p_ + i, szo, n) == 0) {
                return i;
            }
            tol = i + 1;
        }
    }

    bool Kezdodik(const char* szo)
    {
        const size_t n = std::strlen(szo);
        return Van(n) && std::memcmp(b_.data() + p_, szo, n) == 0;
    }

    bool Atugrik(const char* vege)
    {
        const size_t v = KeresSzo(vege, 2);
        if (v == kNincs) {
            Rossz("csonka XML: lezaratlan megjegyzes vagy utasitas");
            return false;
        }
        p_ += v + std::strlen(vege);
        return true;
    }

    static bool NevBetu(char c)
    {
        return c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '>' && c != '/' && c != '=' &&
               c != '"' && c != '\'' && c != '<';
    }

    static bool Ter(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    // A start or end tag from p_, which stands at its '<'.
    Esemeny Cimke()
    {
        size_t i = 1;
        const bool zaro = b_[p_ + 1] == '/';
        i += zaro ? 1 : 0;
        const auto nevet = [this, &i](std::string& ki) {
            const size_t eleje = i;
            // The block's bytes walked as they stand, more read only at its end.
            while (Van(i + 1)) {
                const char* q = b_.data() + p_ + i;
                const char* const v = b_.data() + v_;
                while (q != v && NevBetu(*q)) {
                    ++q;
                }
                i = static_cast<size_t>(q - b_.data()) - p_;
                if (q != v) {
                    break;
                }
            }
            ki.assign(b_.data() + p_ + eleje, i - eleje);
            return !ki.empty();
        };
        if (!nevet(nev_)) {
            return Rossz("hibas XML: nev nelkuli cimke");
        }
        db_ = 0;
        for (;;) {
            while (Van(i + 1) && Ter(b_[p_ + i])) {
                ++i;
            }
            if (!Van(i + 1)) {
                return Rossz("csonka XML: egy cimke a fajl vegen megszakad");
            }
            const char c = b_[p_ + i];
            if (c == '>') {
                p_ += i + 1;
                return zaro ? Esemeny::Zaro : Esemeny::Nyito;
            }
            if (c == '/' && !zaro) {
                if (!Van(i + 2) || b_[p_ + i + 1] != '>') {
                    return Rossz("hibas XML: '/' egy cimke belsejeben");
                }
                p_ += i + 2;
                ures_ = true;
                return Esemeny::Nyito;
            }
            if (zaro) {
                return Rossz("hibas XML: jellemzo egy zaro cimkeben");
            }
            if (db_ == kMaxJellemzo) {
                // Each costs two strings' room: a tag of a million would
                // take many times its bytes.
                return Rossz("hibas XML: tobb mint " + std::to_string(kMaxJellemzo) +
                             " jellemzo egy cimkeben");
            }
            if (db_ == jellemzok_.size()) {
                jellemzok_.emplace_back();
            }
            std::pair<std::string, std::string>& j = jellemzok_[db_];
            if (!nevet(j.first)) {
                return Rossz("hibas XML: nev nelkuli jellemzo");
            }
            while (Van(i + 1) && Ter(b_[p_ + i])) {
                ++i;
            }
            if (!Van(i + 2) || b_[p_ + i] != '=') {
                return Rossz("hibas XML: a(z) " + j.first + " jellemzonek nincs erteke");
            }
            ++i;
            while (Van(i + 1) && Ter(b_[p_ + i])) {
                ++i;
            }
            if (!Van(i + 1) || (b_[p_ + i] != '"' && b_[p_ + i] != '\'')) {
                return Rossz("hibas XML: a(z) " + j.first + " jellemzo erteke nincs idezojelben");
            }
            const size_t v = Keres(b_[p_ + i], i + 1);
            if (v == kNincs) {
                return Rossz("csonka XML: lezaratlan jellemzo");
            }
            j.second.clear();
            if (!Fejt(b_.data() + p_ + i + 1, v - i - 1, j.second)) {
                return Esemeny::Hiba;
            }
            i = v + 1;
            ++db_;
        }
    }

    // Text with its references replaced, appended to ki.
    bool Fejt(const char* s, size_t n, std::string& ki)
    {
        // Most texts are a few bytes without a reference: taken whole.
        size_t elso = 0;
        while (elso < n && elso < 32 && s[elso] != '&') {
            ++elso;
        }
        if (elso == n) {
            ki.append(s, n);
            return true;
        }
        for (size_t i = 0; i < n;) {
            const auto* amp = static_cast<const char*>(std::memchr(s + i, '&', n - i));
            const size_t j = amp == nullptr ? n : static_cast<size_t>(amp - s);
            ki.append(s + i, j - i);
            if (j == n) {
                break;
            }
            const auto* pv = static_cast<const char*>(std::memchr(s + j, ';', std::min<size_t>(n - j, 12)));
            if (pv == nullptr) {
                Rossz("hibas XML: lezaratlan '&' hivatkozas");
                return false;
            }
            const std::string h(s + j + 1, static_cast<size_t>(pv - s) - j - 1);
            i = static_cast<size_t>(pv - s) + 1;
            if (h == "lt") {
                ki += '<';
            } else if (h == "gt") {
                ki += '>';
            } else if (h == "amp") {
                ki += '&';
            } else if (h == "quot") {
                ki += '"';
            } else if (h == "apos") {
                ki += '\'';
            } else if (h.size() > 1 && h[0] == '#') {
                const bool hex = h[1] == 'x';
                uint32_t u = 0;
                size_t k = hex ? 2 : 1;
                if (k == h.size()) {
                    Rossz("hibas XML: ures karakterhivatkozas");
                    return false;
                }
                for (; k < h.size(); ++k) {
                    const char c = h[k];
                    const int d = c >= '0' && c <= '9'          ? c - '0'
                                  : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                                  : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                                : -1;
                    if (d < 0 || u > 0x10FFFF) {
                        Rossz("hibas XML: hibas karakterhivatkozas (&" + javito::Idez(h) + ";)");
                        return false;
                    }
                    u = u * (hex ? 16U : 10U) + static_cast<uint32_t>(d);
                }
                if (u == 0 || u > 0x10FFFF || (u >= 0xD800 && u < 0xE000)) {
                    Rossz("hibas XML: nem karakter a hivatkozas (&" + javito::Idez(h) + ";)");
                    return false;
                }
                javito::Kodol(u, ki);
            } else {
                Rossz("hibas XML: ismeretlen hivatkozas (&" + javito::Idez(h) + ";)");
                return false;
            }
        }
        return true;
    }

    Forras& f_;
    std::vector<char> b_;
    size_t p_ = 0; // the next byte
    size_t v_ = 0; // the block's end
    bool vege_ = false;
    bool ures_ = false; // a self-closing tag's Zaro is due
    std::string nev_;
    std::string szoveg_;
    std::vector<std::pair<std::string, std::string>> jellemzok_; // reused, db_ of them in use
    size_t db_ = 0;
    std::string hiba_;
};

} // namespace xml

#endif
