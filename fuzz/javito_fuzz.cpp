// The mender's reading of a spreadsheet's export on any bytes, through
// blocks of 8 to 71 bytes: nothing crashes or reads out of bounds, a line
// holds no line end, a line not refused for its encoding is UTF-8 (a lone
// non-breaking space aside), a line quoted in a message holds no control
// byte, and wherever the fast reading of a row of integers
// succeeds it gives exactly what the cells' reading gives, and the stage
// tells its laps' text as it tells each lap alone. The lines'
// cells then go through the decision stage: a table it writes has the
// counts line and a line a row, each of the table's width (split times
// left out of every row alike), what it says of it is said without a
// fault, and a refusal names a line read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "dontes.h"
#include "javito.h"

namespace {

std::string Helye(uint64_t s, uint64_t o)
{
    return std::to_string(s) + ":" + std::to_string(o);
}

// What the stage says of a sheet, as text.
std::string Jelentes(const dontes::Dontes& d)
{
    std::ostringstream o;
    std::streambuf* const volt = std::cout.rdbuf(o.rdbuf());
    d.Jelent("n.lst", [] {});
    std::cout.rdbuf(volt);
    return o.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* adat, size_t db)
{
    if (db == 0) {
        return 0;
    }
    const size_t blokk = 8 + adat[0] % 64;
    std::FILE* f = fmemopen(const_cast<uint8_t*>(adat + 1), db - 1 == 0 ? 1 : db - 1, "rb");
    if (f == nullptr) {
        return 0;
    }
    javito::Bemenet be(f, blokk);
    javito::Cella cella;
    std::string sor;
    std::FILE* sorok = std::tmpfile();
    std::FILE* nevek = std::tmpfile();
    dontes::Dontes d(Helye, sorok, nevek);
    bool dontheto = sorok != nullptr && nevek != nullptr;
    dontes::Cellasor cellasor;
    while (be.Sor(sor)) {
        if (sor.find_first_of("\r\n") != std::string::npos) {
            std::abort();
        }
        for (size_t i = 0; be.rossz == 0 && i < sor.size();) {
            const auto c = static_cast<unsigned char>(sor[i]);
            const size_t u = c < 0x80 || c == 0xA0 ? 1 : javito::Utf8(sor.data(), i, sor.size());
            if (u == 0) {
                std::abort();
            }
            i += u;
        }
        for (const char c : javito::Idez(sor, sor.size() + 1)) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                std::abort();
            }
        }
        const javito::Elvalaszto e = javito::Felismer(sor);
        javito::Nyomok ny;
        size_t k = 0;
        javito::Cellak(sor, e, cella, ny, [&k](const javito::Cella&, size_t i) {
            if (i != k++) {
                std::abort(); // every cell once, in order
            }
        });
        if (k != ny.db) {
            std::abort();
        }
        ++cellasor.sor;
        cellasor.szokoz = e == javito::Elvalaszto::Szokoz;
        cellasor.cellak.clear();
        javito::Nyomok dn;
        javito::Cellak(sor, e, cella, dn,
                       [&cellasor](const javito::Cella& x, size_t) { cellasor.cellak.push_back(x.szoveg); });
        dontheto = dontheto && d.Vesz(cellasor);
        for (const char sep : {';', ',', '\t'}) {
            const javito::Elvalaszto es = sep == ';'   ? javito::Elvalaszto::Pontosvesszo
                                          : sep == ',' ? javito::Elvalaszto::Vesszo
                                                       : javito::Elvalaszto::Tab;
            std::string ki = "x";
            size_t n = 0;
            size_t vegen = 0;
            bool kozonseges = false;
            const bool gyors = javito::Gyors(sor, 0, sep, ki, n, vegen, kozonseges);
            // Written over the line itself: the same text, or the line as
            // it was where it fails or its count is not taken.
            for (const bool elfogad : {true, false}) {
                std::string helyben = sor;
                helyben.reserve(sor.size() + 1);
                size_t hossz = 0;
                size_t n2 = 0;
                size_t vegen2 = 0;
                bool kozonseges2 = false;
                const bool jo = javito::GyorsHelyben(
                    helyben, 0, sep, [elfogad](size_t) { return elfogad; }, hossz, n2, vegen2, kozonseges2);
                if (jo != (gyors && elfogad) || (!jo && helyben != sor) ||
                    (jo && (std::string("x").append(helyben, 0, hossz).append(" ") != ki || n2 != n ||
                            vegen2 != vegen || kozonseges2 != kozonseges))) {
                    std::abort();
                }
            }
            if (!gyors) {
                if (ki != "x") {
                    std::abort(); // a failed reading leaves ki as it was
                }
                continue;
            }
            javito::Nyomok m;
            std::string vart = "x";
            // Every lap of two or three digits, the first no 0.
            bool kozonsegesek = true;
            std::vector<std::string> laptok;
            javito::Cellak(sor, es, cella, m, [&](const javito::Cella& x, size_t) {
                vart += x.szoveg + " ";
                laptok.push_back(x.szoveg);
                kozonsegesek = kozonsegesek && (x.szoveg.size() == 2 || x.szoveg.size() == 3) &&
                               x.szoveg[0] >= '1' && x.szoveg[0] <= '9' &&
                               static_cast<unsigned char>(x.szoveg.back() - '0') < 10 &&
                               static_cast<unsigned char>(x.szoveg[1] - '0') < 10;
            });
            if (m.rossz != javito::Nyomok::kNincs || m.db != n || vart != ki || m.vegen != vegen ||
                m.idezet != 0 || m.minusz != 0 || m.nbsp != 0 || kozonsegesek != kozonseges) {
                std::abort();
            }
            // The stage tells the row's text, eight bytes at a time where
            // its laps are common, as it tells each lap alone: the same
            // warnings at the same places, each strange lap's column asked
            // with its own start.
            if (!laptok.empty()) {
                std::vector<size_t> kezdet;
                for (size_t j = 0, i = 0; j < laptok.size(); i += laptok[j++].size() + 1) {
                    kezdet.push_back(i);
                }
                dontes::Dontes egyben(Helye, nullptr, nullptr);
                dontes::Dontes kulon(Helye, nullptr, nullptr);
                egyben.Laptok(ki.data() + 1, ki.size() - 2, 2, 1, [&kezdet](size_t j, size_t i) {
                    if (j >= kezdet.size() || kezdet[j] != i) {
                        std::abort();
                    }
                    return uint64_t{j} + 2;
                });
                for (size_t j = 0; j < laptok.size(); ++j) {
                    kulon.Lap(laptok[j].data(), laptok[j].size(), 2, [j] { return uint64_t{j} + 2; });
                }
                kulon.Sorvege(2, 1);
                if (Jelentes(egyben) != Jelentes(kulon)) {
                    std::abort();
                }
            }
        }
    }
    std::fclose(f);
    std::FILE* ki = std::tmpfile();
    if (dontheto && ki != nullptr && d.Zar() && d.Kiir(ki)) {
        // Every row of the table's width, the split times a whole table
        // showed left out of each alike.
        uint64_t n = 0;
        uint64_t szamok = 0;
        bool szam = false;
        std::rewind(ki);
        for (int c = std::fgetc(ki); c != EOF; c = std::fgetc(ki)) {
            szamok += !szam && c != ' ' && c != '\n' ? 1 : 0;
            szam = c != ' ' && c != '\n';
            if (c == '\n') {
                if (n != 0 && szamok != d.m()) {
                    std::abort();
                }
                ++n;
                szamok = 0;
            }
        }
        if (n != d.n() + 1) {
            std::abort();
        }
        // What it says of them, every place there.
        std::ostringstream mondja;
        std::streambuf* const volt = std::cout.rdbuf(mondja.rdbuf());
        d.Jelent("n.lst", [] {});
        std::cout.rdbuf(volt);
    } else if (d.hiba() && d.hiba().sor > cellasor.sor) {
        std::abort();
    }
    for (std::FILE* x : {sorok, nevek, ki}) {
        if (x != nullptr) {
            std::fclose(x);
        }
    }
    return 0;
}
