// Fuzzes the table reader against a second, deliberately simple reading of
// the same bytes: lines split on '\n', words split on blanks, each word
// checked as an integer on its own. Every window kernel the processor runs
// must then give the same table, and the checker korido-ellenor the same
// verdict, counting and byte by byte. Any disagreement aborts.
#include "ablak.h"
#include "ellenor.h"
#include "fuggvenyek.h"
#include "olvaso.h"
#include "sorolvaso.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

enum class Vart { Jo, Ures, Hibas };

struct Referencia {
    Vart vart = Vart::Hibas;
    vector<vector<int>> t;
};

bool Ures(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

vector<string> Szavak(const string& sor)
{
    vector<string> w;
    string akt;
    for (const char c : sor) {
        if (Ures(c)) {
            if (!akt.empty()) {
                w.push_back(akt);
            }
            akt.clear();
        } else {
            akt += c;
        }
    }
    if (!akt.empty()) {
        w.push_back(akt);
    }
    return w;
}

bool Egesz(const string& w, long long& v)
{
    size_t i = (w[0] == '+' || w[0] == '-') ? 1 : 0;
    if (i == w.size()) {
        return false;
    }
    for (size_t k = i; k < w.size(); ++k) {
        if (w[k] < '0' || w[k] > '9') {
            return false;
        }
    }
    while (i + 1 < w.size() && w[i] == '0') {
        ++i;
    }
    if (w.size() - i > 10) {
        return false;
    }
    v = std::stoll(w.substr(i));
    if (w[0] == '-') {
        v = -v;
    }
    return v >= INT32_MIN && v <= INT32_MAX;
}

Referencia Olvas(const string& s)
{
    vector<string> sorok;
    for (size_t p = 0; p < s.size();) {
        const size_t lf = s.find('\n', p);
        if (lf == string::npos) {
            sorok.push_back(s.substr(p));
            break;
        }
        sorok.push_back(s.substr(p, lf - p));
        p = lf + 1;
    }
    Referencia r;
    if (sorok.empty() || Szavak(sorok[0]).empty()) {
        r.vart = Vart::Ures;
        return r;
    }
    const vector<string> fej = Szavak(sorok[0]);
    long long n = 0;
    long long m = 0;
    if (fej.size() != 2 || !Egesz(fej[0], n) || !Egesz(fej[1], m) || n < 0 || m < 0 ||
        static_cast<long long>(sorok.size()) < n + 1) {
        return r;
    }
    for (long long i = 1; i <= n; ++i) {
        const vector<string> w = Szavak(sorok[static_cast<size_t>(i)]);
        if (static_cast<long long>(w.size()) != m) {
            r.t.clear();
            return r;
        }
        r.t.emplace_back();
        for (const string& x : w) {
            long long v = 0;
            if (!Egesz(x, v)) {
                r.t.clear();
                return r;
            }
            r.t.back().push_back(static_cast<int>(v));
        }
    }
    r.vart = Vart::Jo;
    return r;
}

void Ellenoriz(bool feltetel, const char* mi)
{
    if (!feltetel) {
        std::fprintf(stderr, "broken: %s\n", mi);
        std::abort();
    }
}

const string& Fajlnev()
{
    static const string nev = [] {
        string minta = "/tmp/korido-fuzz-XXXXXX";
        const int fd = mkstemp(minta.data());
        Ellenoriz(fd >= 0, "mkstemp");
        close(fd);
        return minta;
    }();
    // Registered once nev is complete, so it runs before nev is destroyed.
    static const bool torles = std::atexit([] { std::remove(Fajlnev().c_str()); }) == 0;
    static_cast<void>(torles);
    return nev;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const string bemenet(reinterpret_cast<const char*>(data), size);
    std::ofstream(Fajlnev(), std::ios::binary | std::ios::trunc) << bemenet;

    const vector<vector<int>> elotte = {{7, 8, 9}, {}, {89}};
    vector<vector<int>> t = elotte;
    std::ostringstream hiba;
    std::streambuf* regi = cerr.rdbuf(hiba.rdbuf());
    const bool jo = AdatbeFajl(Fajlnev(), t);
    cerr.rdbuf(regi);

    const Referencia r = Olvas(bemenet);
    if (jo) {
        Ellenoriz(r.vart == Vart::Jo, "accepted a file the reference refuses");
        Ellenoriz(hiba.str().empty(), "message on success");
        Ellenoriz(t == r.t, "table differs from the reference");
        // The leader, counted on the reference table without the module.
        int vartInd = -1;
        size_t legtobb = 0;
        for (size_t i = 0; i < r.t.size(); ++i) {
            size_t db = 0;
            for (const int v : r.t[i]) {
                db += v <= 89 ? 1 : 0;
            }
            if (db > legtobb) {
                legtobb = db;
                vartInd = static_cast<int>(i);
            }
        }
        int ind = -1;
        Ellenoriz(Feladat(t, ind) == (vartInd >= 0), "Feladat's verdict");
        Ellenoriz(ind == vartInd, "Feladat's index");
    } else {
        Ellenoriz(r.vart != Vart::Jo, "refused a file the reference accepts");
        Ellenoriz(t == elotte, "table changed on failure");
        Ellenoriz(hiba.str() == (r.vart == Vart::Ures ? "Ures fajl!\n" : "Hibas fajl!\n"), "message");
    }

    using fuggvenyek::Eredmeny;
    const Eredmeny vart = jo ? Eredmeny::Jo : r.vart == Vart::Ures ? Eredmeny::Ures : Eredmeny::Hibas;
    // Blocks of a window to four, so that refills fall everywhere, and the
    // kernels' run over whole windows still has room to go.
    const size_t blokk = 64 + (size != 0 ? data[0] % 192 : 0);
    for (const fuggvenyek::ablak::Leiras& k : fuggvenyek::ablak::kKernelek) {
        if (k.fut()) {
            fuggvenyek::Olvaso o(bemenet.data(), bemenet.size(), blokk);
            vector<vector<int>> kt;
            Ellenoriz(fuggvenyek::BiztosBeolvas(o, kt, k) == vart, k.nev);
            Ellenoriz(!jo || kt == t, k.nev);
        }
    }
    fuggvenyek::Olvaso o(bemenet.data(), bemenet.size(), blokk);
    ellenor::Lelet l;
    Ellenoriz(ellenor::Itelet(o, l) == vart, "the checker's verdict");
    fuggvenyek::Olvaso ujra(bemenet.data(), bemenet.size(), blokk);
    Ellenoriz(ellenor::Kereso(ujra).Keres(l) == vart, "the checker's search");
    return 0;
}
