// A model of the data file format written from its rules alone, slowly
// and plainly, for tests that hold the readers to it; and every small
// file over an alphabet.
#ifndef KORIDO_TESTS_MODELL_H
#define KORIDO_TESTS_MODELL_H

#include "sorolvaso.h"

#include <cstdint>
#include <string>
#include <vector>

namespace modell {

using fuggvenyek::Eredmeny;
using Tabla = std::vector<std::vector<int>>;

// The format as the README states it, slowly and plainly: lines end at a
// line feed (a last line may lack it), tokens are split on blanks, and
// every token must be an integer within the signed 32-bit range.
struct Modell {
    Eredmeny e = Eredmeny::Hibas;
    Tabla t;
};

inline bool Ures(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

inline std::vector<std::string> Sorok(const std::string& s)
{
    std::vector<std::string> sorok;
    size_t eleje = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\n') {
            sorok.push_back(s.substr(eleje, i - eleje));
            eleje = i + 1;
        }
    }
    if (eleje < s.size()) {
        sorok.push_back(s.substr(eleje));
    }
    return sorok;
}

inline std::vector<std::string> Szavak(const std::string& sor)
{
    std::vector<std::string> szavak(1);
    for (const char c : sor) {
        if (!Ures(c)) {
            szavak.back() += c;
        } else if (!szavak.back().empty()) {
            szavak.emplace_back();
        }
    }
    if (szavak.back().empty()) {
        szavak.pop_back();
    }
    return szavak;
}

inline bool Egesz(const std::string& w, int& v)
{
    size_t i = w[0] == '+' || w[0] == '-' ? 1 : 0;
    if (i == w.size()) {
        return false;
    }
    int64_t x = 0;
    for (; i < w.size(); ++i) {
        if (w[i] < '0' || w[i] > '9') {
            return false;
        }
        x = x * 10 + (w[i] - '0');
        if (x > int64_t{1} << 31) {
            return false;
        }
    }
    x = w[0] == '-' ? -x : x;
    if (x > INT32_MAX) {
        return false;
    }
    v = static_cast<int>(x);
    return true;
}

inline Modell Modellezes(const std::string& s)
{
    Modell r;
    const std::vector<std::string> sorok = Sorok(s);
    if (sorok.empty() || Szavak(sorok[0]).empty()) {
        r.e = Eredmeny::Ures;
        return r;
    }
    const std::vector<std::string> fej = Szavak(sorok[0]);
    int n = 0;
    int m = 0;
    if (fej.size() != 2 || !Egesz(fej[0], n) || !Egesz(fej[1], m) || n < 0 || m < 0 ||
        sorok.size() - 1 < static_cast<size_t>(n)) {
        return r;
    }
    for (size_t i = 1; i <= static_cast<size_t>(n); ++i) {
        const std::vector<std::string> szavak = Szavak(sorok[i]);
        if (szavak.size() != static_cast<size_t>(m)) {
            r.t.clear();
            return r;
        }
        r.t.emplace_back();
        for (const std::string& w : szavak) {
            int v = 0;
            if (!Egesz(w, v)) {
                r.t.clear();
                return r;
            }
            r.t.back().push_back(v);
        }
    }
    r.e = Eredmeny::Jo;
    return r;
}

// Calls f with every string of 0 to hossz bytes over the alphabet.
template <class F> void Mind(const std::string& abc, size_t hossz, F f)
{
    std::string s;
    std::vector<size_t> jegy;
    for (;;) {
        f(s);
        size_t i = 0;
        while (i < jegy.size() && jegy[i] + 1 == abc.size()) {
            jegy[i] = 0;
            s[i] = abc[0];
            ++i;
        }
        if (i == jegy.size()) {
            if (jegy.size() == hossz) {
                return;
            }
            jegy.push_back(0);
            s += abc[0];
        } else {
            s[i] = abc[++jegy[i]];
        }
    }
}

} // namespace modell

#endif
