#include "fuggvenyek.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>

namespace {

// A fast lap is one below this many units.
constexpr int kHatar = 90;

// Large enough that the read() behind each refill costs little next to
// parsing what it brings, small enough to stay in the L2 cache meanwhile.
constexpr size_t kPufferMeret = size_t{1} << 17;

// Without a known file size (a pipe), reserve no more than this many rows or
// cells ahead of the data; the vectors grow geometrically past it.
constexpr uint64_t kVakFoglalas = uint64_t{1} << 16;

constexpr uint64_t kMaxPozitiv = 2147483647U;
constexpr uint64_t kMaxNegativ = 2147483648U;

// Space, tab, vertical tab, form feed and carriage return. The line feed
// sits inside that range of control codes but ends a line instead.
inline bool Feher(char c)
{
    const auto k = static_cast<unsigned char>(c);
    return k == ' ' || (k - 9U <= 4U && k != '\n');
}

// A file read block by block into one fixed buffer. A NUL is kept right after
// the valid bytes: it is neither a digit nor blank, so each scanning loop
// stops on it without a bounds check and only then asks whether it met the
// end of the block (p == vege) or a NUL of the file itself.
struct Olvaso {
    std::FILE* f;
    std::unique_ptr<char[]> puffer{new char[kPufferMeret + 1]};
    const char* p = puffer.get();
    const char* vege = puffer.get();
    uint64_t beolvasva = 0; // bytes taken from the file so far
    uint64_t meret = 0;     // the file's size, when known
    bool ismertMeret = false;
    bool hiba = false;

    explicit Olvaso(std::FILE* file) : f(file)
    {
        puffer[0] = '\0';
        // Regular files tell their size; pipes and terminals refuse to seek.
        if (std::fseek(f, 0, SEEK_END) == 0) {
            const long s = std::ftell(f);
            if (s >= 0 && std::fseek(f, 0, SEEK_SET) == 0) {
                meret = static_cast<uint64_t>(s);
                ismertMeret = true;
            }
        }
        std::clearerr(f);
    }

    // Only called with the block used up. False at the end of the data,
    // including after a read error, which hiba records.
    bool Tolt()
    {
        const size_t db = std::fread(puffer.get(), 1, kPufferMeret, f);
        if (db == 0 && std::ferror(f) != 0) {
            hiba = true;
        }
        beolvasva += db;
        p = puffer.get();
        vege = p + db;
        puffer[db] = '\0';
        return db != 0;
    }

    // True at the end of the data, refilling first if the block is used up.
    bool Vegen()
    {
        return p == vege && !Tolt();
    }

    // How many of count items of at least perDarab bytes each the rest of the
    // file can still hold: the most it makes sense to reserve room for.
    size_t Fer(int count, uint64_t perDarab)
    {
        const auto kert = static_cast<uint64_t>(count);
        uint64_t fer = kVakFoglalas;
        if (ismertMeret) {
            const uint64_t hatra = static_cast<uint64_t>(vege - p);
            const uint64_t olvasott = beolvasva - hatra;
            const uint64_t maradek = meret > olvasott ? meret - olvasott : 0;
            fer = maradek / perDarab + 1;
        }
        return static_cast<size_t>(std::min(kert, fer));
    }
};

void Atugor(Olvaso& o)
{
    for (;;) {
        while (Feher(*o.p)) {
            ++o.p;
        }
        if (o.p != o.vege || !o.Tolt()) {
            return;
        }
    }
}

// Digits of one number, possibly spread over several blocks. Leading zeros
// are ordinary digits, so a valid number may be arbitrarily long; the running
// value is capped just past the largest magnitude we accept, which keeps it
// from wrapping while still telling an out-of-range number.
bool Jegyek(Olvaso& o, uint64_t& x)
{
    bool van = false;
    for (;;) {
        unsigned d;
        while ((d = static_cast<unsigned char>(*o.p) - unsigned{'0'}) < 10U) {
            x = x * 10 + d;
            if (x > kMaxNegativ) {
                return false;
            }
            ++o.p;
            van = true;
        }
        if (o.p != o.vege || !o.Tolt()) {
            return van;
        }
    }
}

// One integer starting at o.p: an optional sign and decimal digits within
// the signed 32-bit range, ended by a blank, a line feed or the end of the
// file. Anything else is a faulty token.
bool Szam(Olvaso& o, int& v)
{
    const char c = *o.p;
    const bool negativ = c == '-';
    if (negativ || c == '+') {
        ++o.p;
        if (o.p == o.vege) {
            o.Tolt();
        }
    }
    uint64_t x = 0;
    if (!Jegyek(o, x) || x > (negativ ? kMaxNegativ : kMaxPozitiv)) {
        return false;
    }
    const char z = *o.p;
    if (!Feher(z) && z != '\n' && !(z == '\0' && o.p == o.vege)) {
        return false;
    }
    // Both casts are exact: x is at most 2^31, and -x computed in 64 bits
    // fits an int whenever the sign allowed 2^31.
    v = negativ ? static_cast<int>(-static_cast<int64_t>(x)) : static_cast<int>(x);
    return true;
}

// After the last number of a line: only blanks may follow before the line
// feed, which is consumed, or the end of the file.
bool SorZar(Olvaso& o)
{
    Atugor(o);
    if (o.p == o.vege) {
        return true;
    }
    if (*o.p != '\n') {
        return false;
    }
    ++o.p;
    return true;
}

// The next number of the current line; false at the line's end or on a fault.
bool SorSzam(Olvaso& o, int& v)
{
    Atugor(o);
    if (o.p == o.vege || *o.p == '\n') {
        return false;
    }
    return Szam(o, v);
}

bool Sor(Olvaso& o, int m, vector<int>& sor)
{
    // A line exists as long as one byte of it does, its line feed included.
    if (o.Vegen()) {
        return false;
    }
    for (int j = 0; j < m; ++j) {
        int v;
        if (!SorSzam(o, v)) {
            return false;
        }
        sor.push_back(v);
    }
    return SorZar(o);
}

enum class Eredmeny { Jo, Ures, Hibas };

Eredmeny Beolvas(Olvaso& o, vector<vector<int>>& uj)
{
    Atugor(o);
    if (o.p == o.vege || *o.p == '\n') {
        return Eredmeny::Ures;
    }
    int n;
    int m;
    if (!Szam(o, n) || n < 0 || !SorSzam(o, m) || m < 0 || !SorZar(o)) {
        return Eredmeny::Hibas;
    }
    // A row of m numbers takes at least 2m bytes with its separators and line
    // feed (one less on the last line), an empty row at least one.
    const uint64_t sorBajt = std::max<uint64_t>(1, 2 * static_cast<uint64_t>(m));
    uj.reserve(o.Fer(n, sorBajt));
    for (int i = 0; i < n; ++i) {
        uj.emplace_back();
        uj.back().reserve(o.Fer(m, 2));
        if (!Sor(o, m, uj.back())) {
            return Eredmeny::Hibas;
        }
    }
    return Eredmeny::Jo;
}

struct FajlZaro {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// An answer word of the dialogue as an integer, by the rule of the file format.
bool SzovegSzam(const string& w, int& v)
{
    size_t i = 0;
    const bool negativ = !w.empty() && w[0] == '-';
    if (negativ || (!w.empty() && w[0] == '+')) {
        i = 1;
    }
    if (i == w.size()) {
        return false;
    }
    uint64_t x = 0;
    for (; i < w.size(); ++i) {
        const unsigned d = static_cast<unsigned char>(w[i]) - unsigned{'0'};
        if (d >= 10U) {
            return false;
        }
        x = x * 10 + d;
        if (x > kMaxNegativ) {
            return false;
        }
    }
    if (x > (negativ ? kMaxNegativ : kMaxPozitiv)) {
        return false;
    }
    v = negativ ? static_cast<int>(-static_cast<int64_t>(x)) : static_cast<int>(x);
    return true;
}

// Writes the question, then reads answers until one is an integer of at least
// also, asking again after each bad one. False at the end of input.
bool Kerdez(const string& kerdes, int also, int& v)
{
    string w;
    for (;;) {
        cout << kerdes;
        if (!(cin >> w)) {
            return false;
        }
        if (SzovegSzam(w, v) && v >= also) {
            return true;
        }
    }
}

} // namespace

bool AdatbeFajl(string fname, vector<vector<int>>& t)
{
    // A NUL would cut the name short and open some other file.
    const std::unique_ptr<std::FILE, FajlZaro> f(
        fname.find('\0') == string::npos ? std::fopen(fname.c_str(), "r") : nullptr);
    if (!f) {
        cerr << "Hibas fajl!\n";
        return false;
    }
    Eredmeny e;
    vector<vector<int>> uj;
    try {
        Olvaso o(f.get());
        e = Beolvas(o, uj);
        if (o.hiba) {
            e = Eredmeny::Hibas;
        }
    } catch (const std::bad_alloc&) {
        // A table really held in the file but too big for this machine.
        e = Eredmeny::Hibas;
    }
    if (e == Eredmeny::Ures) {
        cerr << "Ures fajl!\n";
        return false;
    }
    if (e == Eredmeny::Hibas) {
        cerr << "Hibas fajl!\n";
        return false;
    }
    t.swap(uj);
    return true;
}

void AdatbeBill(vector<vector<int>>& t)
{
    int n;
    int m;
    vector<vector<int>> uj;
    // A count whose table cannot be allocated is as bad as one that is not a
    // number: it is asked again.
    for (;;) {
        if (!Kerdez("Hany versenyzo van?\n", 0, n)) {
            return;
        }
        try {
            uj.resize(static_cast<size_t>(n));
            break;
        } catch (const std::bad_alloc&) {
        }
    }
    for (;;) {
        if (!Kerdez("Hany mert korido?\n", 0, m)) {
            return;
        }
        try {
            for (size_t i = 0; i < uj.size(); ++i) {
                if (i < t.size()) {
                    uj[i] = t[i];
                }
                uj[i].resize(static_cast<size_t>(m));
            }
            break;
        } catch (const std::bad_alloc&) {
        }
    }
    t.swap(uj);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < m; ++j) {
            const string kerdes =
                "a(z) " + to_string(i) + ". versenyzo " + to_string(j) + ". korideje?\n";
            if (!Kerdez(kerdes, INT32_MIN, t[static_cast<size_t>(i)][static_cast<size_t>(j)])) {
                return;
            }
        }
    }
}

int Hany(vector<vector<int>>& t, int i)
{
    int db = 0;
    for (const int v : t[static_cast<size_t>(i)]) {
        db += v < kHatar ? 1 : 0;
    }
    return db;
}

bool Feladat(vector<vector<int>>& t, int& Ind)
{
    bool l = false;
    int maxi = 0;
    const auto n = static_cast<int>(t.size());
    for (int i = 0; i < n; ++i) {
        const int h = Hany(t, i);
        if (h > maxi) {
            l = true;
            maxi = h;
            Ind = i;
        }
    }
    return l;
}
