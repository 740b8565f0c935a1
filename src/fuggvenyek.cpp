#include "fuggvenyek.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <numeric>
#include <sys/mman.h>
#include <unistd.h>

#include "ablak.h"

namespace {

// A fast lap is one below this many units.
constexpr int kHatar = 90;

// Large enough that the read() behind each refill costs little next to
// parsing what it brings, small enough to stay in the L2 cache meanwhile.
// The fuzzer builds with a tiny block, so that its small inputs still cross
// block boundaries everywhere.
#ifdef KORIDO_PUFFER_MERET
constexpr size_t kPufferMeret = KORIDO_PUFFER_MERET;
#else
constexpr size_t kPufferMeret = size_t{1} << 17;
#endif

// Zeroed bytes kept after the valid ones: the first is the NUL sentinel, and
// together they let the word-at-a-time number parser load eight bytes from
// any position up to the sentinel without touching unwritten memory.
constexpr size_t kPotlek = 16;

// Zeroed bytes before the block, read as the non-digits they stand for when
// the scan looks back from the block's first byte.
constexpr size_t kElotet = 16;

// Without a known file size (a pipe), reserve no more than this many rows or
// cells ahead of the data; the vectors grow geometrically past it.
constexpr uint64_t kVakFoglalas = uint64_t{1} << 16;

// A row is zero-filled this many cells at a time as its numbers arrive, so
// what is touched ahead of the data stays bounded whatever the counts and
// the file's size promise; the reservation behind it is address space only.
constexpr size_t kSorLepes = size_t{1} << 16;

constexpr uint64_t kMaxPozitiv = 2147483647U;
constexpr uint64_t kMaxNegativ = 2147483648U;

// The magnitude x with its sign as an int, when it is within the signed
// 32-bit range. The cast is exact: x is at most 2^31, and -x computed in 64
// bits fits an int whenever the sign allowed 2^31.
inline bool Elojeles(uint64_t x, bool negativ, int& v)
{
    if (x > (negativ ? kMaxNegativ : kMaxPozitiv)) {
        return false;
    }
    v = negativ ? static_cast<int>(-static_cast<int64_t>(x)) : static_cast<int>(x);
    return true;
}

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
    std::unique_ptr<char[]> puffer{new char[kElotet + kPufferMeret + kPotlek]};
    char* const adat = puffer.get() + kElotet;
    const char* p = adat;
    const char* vege = adat;
    uint64_t beolvasva = 0; // bytes taken from the file so far
    uint64_t meret = 0;     // the file's size, when known
    bool ismertMeret = false;
    bool elfogyott = false; // the file gave no more bytes: not asked again
    bool hiba = false;

    explicit Olvaso(std::FILE* file) : f(file)
    {
        std::memset(puffer.get(), 0, kElotet + kPotlek);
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
        const size_t db = elfogyott ? 0 : std::fread(adat, 1, kPufferMeret, f);
        if (db == 0) {
            elfogyott = true;
            hiba = hiba || std::ferror(f) != 0;
        }
        beolvasva += db;
        p = adat;
        vege = adat + db;
        std::memset(adat + db, 0, kPotlek);
        return db != 0;
    }

    // True at the end of the data, refilling first if the block is used up.
    bool Vegen() { return p == vege && !Tolt(); }

    // How many of count items of at least perDarab bytes each the rest of the
    // file can still hold: the most it makes sense to reserve room for.
    size_t Fer(int count, uint64_t perDarab) const
    {
        const auto kert = static_cast<uint64_t>(count);
        uint64_t fer = kVakFoglalas;
        if (ismertMeret) {
            const auto hatra = static_cast<uint64_t>(vege - p);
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
    if (!Jegyek(o, x)) {
        return false;
    }
    const char z = *o.p;
    if (!Feher(z) && z != '\n' && !(z == '\0' && o.p == o.vege)) {
        return false;
    }
    return Elojeles(x, negativ, v);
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

// The bulk of a table is scanned 64 bytes at a time (ablak.h): one kernel
// call classifies the window into bit masks and converts its short numbers,
// and the numbers are then taken from the masks. Where a token starts and
// ends no longer waits on parsing the token before it.
using ablak::kAblak;

// The index of the lowest set bit of x, which is not 0. Where the compiler
// has the builtin it is one instruction; std::countr_zero adds a test for 0.
inline unsigned Also(uint64_t x)
{
#if defined(__GNUC__)
    return static_cast<unsigned>(__builtin_ctzll(x));
#else
    return static_cast<unsigned>(std::countr_zero(x));
#endif
}

// The number of set bits, in a few shifts and one multiply: the x86-64
// baseline has no instruction for it, and the hot path makes no library call.
inline unsigned Bitek(uint64_t x)
{
    x -= (x >> 1) & 0x5555555555555555U;
    x = (x & 0x3333333333333333U) + ((x >> 2) & 0x3333333333333333U);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FU;
    return static_cast<unsigned>((x * 0x0101010101010101U) >> 56);
}

// One to eight digits at p as a number, eight bytes at a time: the digits
// are aligned to the top so that the missing ones read as leading zeros,
// then pairs, quads and halves are folded. No lane carries into the next,
// as 9*10+9, 99*100+99 and 9999*10000+9999 all fit their lanes.
inline int Nyolcjegy(const char* p, unsigned db)
{
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::big) {
        uint64_t r = 0;
        for (int i = 0; i < 8; ++i) {
            r |= ((w >> (8 * i)) & 0xFFU) << (56 - 8 * i);
        }
        w = r;
    }
    // The digit bytes are '0'..'9', so subtracting lends nothing into them;
    // what the bytes past them become is shifted out.
    w = (w - 0x3030303030303030U) << (64 - 8 * db);
    w = (w * 10 + (w >> 8)) & 0x00FF00FF00FF00FFU;
    w = (w * 100 + (w >> 16)) & 0x0000FFFF0000FFFFU;
    w = (w * 10000 + (w >> 32)) & 0xFFFFFFFFU;
    return static_cast<int>(w);
}

// The same for the usual one to four digits, with one multiply less.
inline int Negyjegy(const char* p, unsigned db)
{
    uint32_t w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::big) {
        w = (w >> 24) | ((w >> 8) & 0xFF00U) | ((w << 8) & 0xFF0000U) | (w << 24);
    }
    // Shifting up by 32 - 8 * db, as a multiply by a power of two: cheaper
    // than a shift by a variable count without BMI2.
    static constexpr uint32_t kFel[5] = {0, 1U << 24, 1U << 16, 1U << 8, 1U};
    w = (w - 0x30303030U) * kFel[db];
    w = (w * 10 + (w >> 8)) & 0x00FF00FFU;
    w = (w * 100 + (w >> 16)) & 0xFFFFU;
    return static_cast<int>(w);
}

enum class Eredmeny { Jo, Ures, Hibas };

// Advice to the kernel about the whole pages inside [p, p + meret). It
// changes no content; where the system lacks it (-1) or refuses it, nothing
// happens but the page faults it would have saved.
void Tanacs(void* p, size_t meret, int tanacs)
{
    static const auto kLap = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    char* const eleje = static_cast<char*>(p);
    const size_t elott = (kLap - reinterpret_cast<uintptr_t>(eleje) % kLap) % kLap;
    if (tanacs >= 0 && meret > elott + kLap) {
        madvise(eleje + elott, (meret - elott) / kLap * kLap, tanacs);
    }
}

#if defined(MADV_HUGEPAGE)
constexpr int kHugePages = MADV_HUGEPAGE;
#else
constexpr int kHugePages = -1;
#endif
#if defined(MADV_POPULATE_WRITE)
constexpr int kMapNow = MADV_POPULATE_WRITE;
#else
constexpr int kMapNow = -1;
#endif

// The table's page faults cost more than its parsing. A reservation this
// large is mapped by the allocator on its own, and transparent huge pages
// there take one fault per 2 MiB instead of per 4 KiB; what a huge page
// backs ahead of the numbers read is at most its own 2 MiB.
constexpr size_t kHatalmas = size_t{4} << 20;

// A step a row is about to zero-fill this large is mapped in one call
// instead of a fault per page. Only the step is mapped, so memory still
// follows the numbers read.
constexpr size_t kEgyben = size_t{64} << 10;

ablak::Kernel Kernel()
{
    static const ablak::Kernel k = ablak::Valaszt();
    return k;
}

// Room reserved ahead for what the file may still hold. Reserving only maps
// address space, which the kernel backs as it is written; where even that
// is refused (a small address-space limit), the vector grows as it is
// filled instead, so the refusal costs speed, not the file.
template <class T> void Foglal(vector<T>& v, size_t db)
{
    try {
        v.reserve(db);
    } catch (const std::bad_alloc&) {
        return;
    }
    if (v.capacity() * sizeof(T) >= kHatalmas) {
        Tanacs(v.data(), v.capacity() * sizeof(T), kHugePages);
    }
}

// The n row lines of m numbers each, appended to uj one row at a time.
class Sorolvaso {
public:
    Sorolvaso(Olvaso& o, int n, int m, vector<vector<int>>& uj)
        : o_(o), n_(n), m_(static_cast<size_t>(m)), uj_(uj)
    {
    }

    Eredmeny Olvas()
    {
        if (n_ == 0) {
            return Eredmeny::Jo;
        }
        if (!UjSor()) {
            return Eredmeny::Hibas;
        }
        for (;;) {
            const Lepes l = o_.vege - o_.p >= kAblak ? Ablak() : Lepes::Lassan;
            if (l == Lepes::Hibas || (l == Lepes::Lassan && !Lassu())) {
                return Eredmeny::Hibas;
            }
            if (kesz_) {
                return Eredmeny::Jo;
            }
        }
    }

private:
    enum class Lepes { Tovabb, Lassan, Hibas };

    // Starts the next row; false when the file has no line left for it. A
    // line exists as long as one byte of it does, its line feed included.
    bool UjSor()
    {
        if (o_.Vegen()) {
            return false;
        }
        uj_.emplace_back();
        sor_ = &uj_.back();
        Foglal(*sor_, o_.Fer(static_cast<int>(m_), 2));
        cel_ = sor_->data();
        celVege_ = cel_;
        return true;
    }

    // Room for kell more cells in the row: false when that would make more
    // than m. The row is sized a step ahead and filled through cel_, which
    // keeps the per-number work down to one store. Within the reservation a
    // step only zero-fills; past it (a pipe) the vector doubles.
    bool Hely(size_t kell)
    {
        if (static_cast<size_t>(celVege_ - cel_) >= kell) {
            return true;
        }
        const size_t j = Kesz();
        if (kell > m_ - j) {
            return false;
        }
        const size_t uj = j + std::min(m_ - j, std::max(kell, kSorLepes));
        if (uj <= sor_->capacity() && (uj - sor_->size()) * sizeof(int) >= kEgyben) {
            Tanacs(sor_->data() + sor_->size(), (uj - sor_->size()) * sizeof(int), kMapNow);
        }
        sor_->resize(uj);
        cel_ = sor_->data() + j;
        celVege_ = sor_->data() + sor_->size();
        return true;
    }

    // The number of cells read into the current row.
    size_t Kesz() const { return static_cast<size_t>(cel_ - sor_->data()); }

    // A line feed after the current row's numbers.
    bool SorVege()
    {
        if (Kesz() != m_) {
            return false;
        }
        if (++i_ == n_) {
            kesz_ = true;
            return true;
        }
        return UjSor();
    }

    // One number or one line end, byte by byte: the path for what a window
    // leaves, such as signs, long numbers and the end of a block.
    bool Lassu()
    {
        if (Kesz() < m_) {
            return Hely(1) && SorSzam(o_, *cel_++);
        }
        return SorZar(o_) && SorVege();
    }

    static constexpr int kHibasSzakasz = -2;

    // Room for the numbers whose last digits e marks: all of them are on the
    // row's line, so counting them up front is exact and leaves the
    // conversion loops without a bounds check. A window holds at most 32
    // numbers, so with room for that many there is nothing to count.
    bool Helye(uint64_t e) { return celVege_ - cel_ >= kAblak / 2 || Hely(Bitek(e)); }

    // Converts the tokens of one line's stretch of a window: s marks their
    // first digits and e their last. Returns -1 when all were taken, the
    // position of a token too long for the fast conversion, or
    // kHibasSzakasz when they would give the row more than m numbers. The
    // cursor is copied into a local so that it stays in a register.
    int Szakasz(const char* alap, uint64_t s, uint64_t e)
    {
        if (!Helye(e)) {
            return kHibasSzakasz;
        }
        int* cel = cel_;
        while (s != 0) {
            const unsigned a = Also(s);
            const unsigned db = Also(e) - a + 1;
            if (db <= 4) {
                *cel++ = Negyjegy(alap + a, db);
            } else if (db <= 8) {
                *cel++ = Nyolcjegy(alap + a, db);
            } else {
                cel_ = cel;
                return static_cast<int>(a);
            }
            s &= s - 1;
            e &= e - 1;
        }
        cel_ = cel;
        return -1;
    }

    // The same for a window whose numbers have at most three digits, whose
    // values the kernel has already packed: this stretch's come next at
    // ertek. With room for a window's worth they are copied as one block of
    // 32 whatever their count; the cells past them lie within the row's
    // size, so the row's later numbers overwrite them before it can be
    // complete, or the row is faulty and dropped.
    int HarmasSzakasz(const int*& ertek, uint64_t e)
    {
        const unsigned db = Bitek(e);
        if (celVege_ - cel_ >= kAblak / 2) {
            std::memcpy(cel_, ertek, kAblak / 2 * sizeof(int));
        } else if (!Hely(db)) {
            return kHibasSzakasz;
        } else if (db != 0) { // a row of no cells has no storage to copy to
            std::memcpy(cel_, ertek, db * sizeof(int));
        }
        cel_ += db;
        ertek += db;
        return -1;
    }

    Lepes Ablak()
    {
        const char* alap = o_.p;
        ablak::Ablak k; // the kernel fills it
        kernel_(alap, k);
        // Take the window up to its first foreign byte, and stop short of a
        // digit run that reaches that limit: its end is not in sight.
        int hatar = k.idegen != 0 ? std::countr_zero(k.idegen) : kAblak;
        uint64_t ervenyes = hatar == kAblak ? ~uint64_t{0} : (uint64_t{1} << hatar) - 1;
        uint64_t jegy = k.jegy & ervenyes;
        uint64_t kezd = jegy & ~(jegy << 1);
        if (hatar > 0 && (jegy >> (hatar - 1) & 1U) != 0) {
            hatar = 63 - std::countl_zero(kezd);
            ervenyes = (uint64_t{1} << hatar) - 1;
            jegy &= ervenyes;
            kezd &= ervenyes;
        }
        if (hatar == 0) {
            return Lepes::Lassan;
        }
        uint64_t veg = jegy & ~(jegy >> 1);
        uint64_t sorveg = k.sorveg & ervenyes;
        // Bit k of negyes: bytes k-3 to k are all digits.
        const uint64_t negyes = jegy & (jegy << 1) & (jegy << 2) & (jegy << 3);
        const bool harmas = negyes == 0;
        const int* ertek = k.ertek;
        for (;;) {
            // The tokens up to the next line feed, or to the limit.
            const uint64_t lf = sorveg & (~sorveg + 1);
            const uint64_t szakasz = lf != 0 ? lf - 1 : ervenyes;
            const int hosszu =
                harmas ? HarmasSzakasz(ertek, veg & szakasz) : Szakasz(alap, kezd & szakasz, veg & szakasz);
            if (hosszu == kHibasSzakasz) {
                return Lepes::Hibas;
            }
            if (hosszu >= 0) {
                o_.p = alap + hosszu;
                return Lepes::Lassan;
            }
            if (lf == 0) {
                o_.p = alap + hatar;
                return Lepes::Tovabb;
            }
            const int hol = std::countr_zero(lf);
            o_.p = alap + hol + 1;
            // Past the window's last byte, starting a row may refill the
            // block under alap; this window is then done.
            if (!SorVege()) {
                return Lepes::Hibas;
            }
            if (kesz_ || hol == kAblak - 1) {
                return Lepes::Tovabb;
            }
            const uint64_t hatra = ~((lf << 1) - 1);
            kezd &= hatra;
            veg &= hatra;
            sorveg &= hatra;
        }
    }

    Olvaso& o_;
    const ablak::Kernel kernel_ = Kernel();
    const int n_;
    const size_t m_;
    vector<vector<int>>& uj_;
    vector<int>* sor_ = nullptr;
    int* cel_ = nullptr;
    int* celVege_ = nullptr;
    int i_ = 0;
    bool kesz_ = false;
};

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
    Foglal(uj, o.Fer(n, sorBajt));
    return Sorolvaso(o, n, m, uj).Olvas();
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
    return Elojeles(x, negativ, v);
}

// Writes the question (kerdes writes it), then reads answers until one is an
// integer of at least also, asking again after each bad one. False at the
// end of input. The questions go straight to cout and a short answer fits
// the string's own storage, so asking allocates nothing that could fail.
template <class Kerdes> bool Kerdez(Kerdes kerdes, int also, int& v)
{
    string w;
    for (;;) {
        kerdes();
        if (!(cin >> w)) {
            return false;
        }
        if (SzovegSzam(w, v) && v >= also) {
            return true;
        }
    }
}

} // namespace

// The name is taken by value as the module's interface has always had it.
// cppcheck-suppress passedByValue
bool AdatbeFajl(string fname, vector<vector<int>>& t) // NOLINT(performance-unnecessary-value-param)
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
    // number: it is asked again, with nothing of the attempt kept.
    for (;;) {
        if (!Kerdez([] { cout << "Hany versenyzo van?\n"; }, 0, n)) {
            return;
        }
        try {
            uj.resize(static_cast<size_t>(n)); // all or nothing
            break;
        } catch (const std::bad_alloc&) {
        }
    }
    for (;;) {
        if (!Kerdez([] { cout << "Hany mert korido?\n"; }, 0, m)) {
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
            for (vector<int>& sor : uj) {
                vector<int>().swap(sor);
            }
        }
    }
    t.swap(uj);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < m; ++j) {
            const auto kerdes = [i, j] { cout << "a(z) " << i << ". versenyzo " << j << ". korideje?\n"; };
            if (!Kerdez(kerdes, INT32_MIN, t[static_cast<size_t>(i)][static_cast<size_t>(j)])) {
                return;
            }
        }
    }
}

int Hany(vector<vector<int>>& t, int i)
{
    const vector<int>& sor = t[static_cast<size_t>(i)];
    // Counting in an int, which a row's count fits, lets the compiler add
    // four comparisons at a time where count_if's 64-bit count takes two.
    return std::accumulate(sor.begin(), sor.end(), 0,
                           [](int db, int v) { return db + (v < kHatar ? 1 : 0); });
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
