// The memory doors, private to the table module: huge-page advice for
// large reservations, the memory the machine (and the process's cgroups)
// can still give, an address-space limit, and glibc's heap tuned for the
// rows of a large table. Each has a version from the standard library
// alone, which gives the same answers with less help or no bound. The
// system headers come from the platform doors (rendszer.h).
#ifndef KORIDO_MEMORIA_H
#define KORIDO_MEMORIA_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "rendszer.h"

// Nested the long way, so that compilers whose default is C++14 build it too.
namespace fuggvenyek { // NOLINT(modernize-concat-nested-namespaces)
namespace rendszer {

#if defined(KORIDO_MMAN) && defined(MADV_HUGEPAGE)
constexpr int kHugePages = MADV_HUGEPAGE;
#else
constexpr int kHugePages = -1;
#endif

#if defined(KORIDO_MMAN)
// The page size, asked once.
inline size_t Lap()
{
    static const auto kLap = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return kLap;
}
#endif

// Advice to the kernel about the whole pages inside [p, p + meret). It
// changes no content; where the system lacks it (-1) or refuses it, nothing
// happens but the page faults it would have saved.
inline void Tanacs(void* p, size_t meret, int tanacs)
{
#if defined(KORIDO_MMAN)
    const size_t kLap = Lap();
    char* const eleje = static_cast<char*>(p);
    const size_t elott = (kLap - reinterpret_cast<uintptr_t>(eleje) % kLap) % kLap;
    if (tanacs >= 0 && meret > elott + kLap) {
        madvise(eleje + elott, (meret - elott) / kLap * kLap, tanacs);
    }
#else
    static_cast<void>(p);
    static_cast<void>(meret);
    static_cast<void>(tanacs);
#endif
}

// Transparent huge pages for a large reservation: one fault per 2 MiB.
inline void HugePages(void* p, size_t meret)
{
    Tanacs(p, meret, kHugePages);
}

// What the allocator takes for a block of bajt bytes: a word of header,
// rounded up to two words' alignment (16 bytes, which 32-bit glibc uses
// too), at least four words; a block it maps on its own (glibc's threshold
// starts at 128 KiB) in whole pages. An estimate for other allocators,
// close enough for the margin the memory bound keeps.
inline uint64_t Blokk(uint64_t bajt)
{
    if (bajt == 0) {
        return 0;
    }
    constexpr uint64_t kSzo = sizeof(void*);
    const uint64_t b = std::max<uint64_t>(4 * kSzo, (bajt + kSzo + 15) / 16 * 16);
    return b < (uint64_t{128} << 10) ? b : (b + 4095) / 4096 * 4096;
}

// What may be in use beyond what the table counts when the machine is
// asked: the huge page being filled ahead of a row (2 MiB), the heap's top,
// the per-processor batches in which a cgroup charges its usage. A
// question passes only with this much left over.
constexpr uint64_t kTartalek = uint64_t{8} << 20;

constexpr uint64_t kKorlatlan = UINT64_MAX;

// What the machine can give now, in bytes: memory not yet in use plus free
// swap on Linux (where allocations succeed beyond it, and touching them
// then has the process killed), and no more than the process's memory
// cgroups still allow, where the kernel kills at their limit just the same
// (a container, a CI job); the commit still available on Windows (which
// counts memory and page file together); no bound elsewhere. The first
// question finds the process's groups and keeps their limit and usage
// files open; later ones read only those again, from their start.
#if defined(KORIDO_NINCS_KERDES)
// The benchmark's build that never asks, to show what asking costs.
class Memoria {
public:
    uint64_t Szabad() { return kKorlatlan; } // NOLINT(readability-convert-member-functions-to-static)
};
#elif defined(KORIDO_POSIX) && defined(__linux__)
// The lines of a small system file, one at a time into sor; false at its
// end. fgets, so that it reads nothing through a data file's refill.
class Sorok {
public:
    explicit Sorok(const std::string& nev) : f_(std::fopen(nev.c_str(), "r")) {}
    ~Sorok()
    {
        if (f_ != nullptr) {
            std::fclose(f_);
        }
    }
    Sorok(const Sorok&) = delete;
    Sorok& operator=(const Sorok&) = delete;

    bool Kovetkezo(std::string& sor)
    {
        sor.clear();
        char b[512];
        while (f_ != nullptr && std::fgets(b, sizeof b, f_) != nullptr) {
            sor += b;
            if (sor.back() == '\n') {
                sor.pop_back();
                return true;
            }
        }
        return !sor.empty();
    }

private:
    std::FILE* f_;
};

// A small system file kept open and read whole again from its start at
// each question: a cgroup's and /proc's files give their current values to
// every read from offset 0. Unbuffered, so that nothing the stream kept
// from the last read stands in for the file now.
class Ertekek {
public:
    explicit Ertekek(const std::string& nev) : f_(std::fopen(nev.c_str(), "r"))
    {
        if (f_ != nullptr) {
            std::setvbuf(f_, nullptr, _IONBF, 0);
        }
    }
    ~Ertekek()
    {
        if (f_ != nullptr) {
            std::fclose(f_);
        }
    }
    Ertekek(const Ertekek&) = delete;
    Ertekek& operator=(const Ertekek&) = delete;

    bool Nyitva() const { return f_ != nullptr; }

    // The number the file holds, or kKorlatlan for "max", a missing file
    // or anything else.
    uint64_t Szam()
    {
        return Olvas() && b_[0] >= '0' && b_[0] <= '9' ? std::strtoull(b_, nullptr, 10) : kKorlatlan;
    }

    // The numbers on the lines that start with each key and a blank or a
    // colon (memory.stat, /proc/meminfo), times egyseg; 0 for a key not there.
    template <size_t N> void Kulcsok(const char* const (&kulcsok)[N], uint64_t egyseg, uint64_t (&ertek)[N])
    {
        std::fill(ertek, ertek + N, 0);
        if (!Olvas()) {
            return;
        }
        for (const char* s = b_; *s != '\0';) {
            for (size_t i = 0; i < N; ++i) {
                const size_t h = std::strlen(kulcsok[i]);
                if (std::strncmp(s, kulcsok[i], h) == 0 && (s[h] == ' ' || s[h] == ':')) {
                    ertek[i] = std::strtoull(s + h + 1, nullptr, 10) * egyseg;
                }
            }
            const char* const vege = std::strchr(s, '\n');
            s = vege != nullptr ? vege + 1 : s + std::strlen(s);
        }
    }

private:
    bool Olvas()
    {
        if (f_ == nullptr) {
            return false;
        }
        std::rewind(f_);
        const size_t db = std::fread(b_, 1, sizeof b_ - 1, f_);
        b_[db] = '\0';
        return db != 0;
    }

    std::FILE* f_;
    char b_[8192] = {};
};

// Whether the comma-separated list holds the word.
inline bool Listaban(const std::string& lista, const char* szo)
{
    for (size_t i = 0; i <= lista.size();) {
        const size_t j = std::min(lista.find(',', i), lista.size());
        if (lista.compare(i, j - i, szo) == 0) {
            return true;
        }
        i = j + 1;
    }
    return false;
}

class Memoria {
public:
    uint64_t Szabad()
    {
        // Reading the system's files takes a little memory: a machine that
        // cannot give even that has none to give.
        try {
            if (!meminfo_) {
                Felderit();
            }
            uint64_t szabad = Gep();
            for (const std::unique_ptr<Csoport>& c : csoportok_) {
                szabad = std::min(szabad, c->Hely());
            }
            return szabad;
        } catch (const std::bad_alloc&) {
            return 0;
        } catch (const std::length_error&) {
            return 0;
        }
    }

private:
    // A group with a limit: its usage less the file pages the kernel
    // reclaims before it kills (the cache of the very file being read
    // counts in the usage), against its limit, read again at each question
    // too, as a container may be resized (or first limited) while a file
    // is read.
    struct Csoport {
        Csoport(const std::string& mappa, bool v2)
            : ketto(v2), korlat(mappa + (v2 ? "/memory.max" : "/memory.limit_in_bytes")),
              hasznalat(mappa + (v2 ? "/memory.current" : "/memory.usage_in_bytes")),
              stat(mappa + "/memory.stat")
        {
        }
        uint64_t Hely()
        {
            // v1 counts a group's children in its total_ lines; v2's lines
            // count them always.
            static constexpr const char* kEgy[2] = {"total_inactive_file", "total_active_file"};
            static constexpr const char* kKetto[2] = {"inactive_file", "active_file"};
            const uint64_t k = korlat.Szam();
            if (k >= kNincsKorlat) {
                return kKorlatlan;
            }
            const uint64_t h = hasznalat.Szam();
            if (h == kKorlatlan) {
                return k;
            }
            uint64_t fajl[2];
            stat.Kulcsok(ketto ? kKetto : kEgy, 1, fajl);
            const uint64_t gyorsitotar = fajl[0] + fajl[1];
            const uint64_t valodi = h > gyorsitotar ? h - gyorsitotar : 0;
            return k > valodi ? k - valodi : 0;
        }
        const bool ketto;
        Ertekek korlat;
        Ertekek hasznalat;
        Ertekek stat;
    };

    // Memory not yet in use and free swap, from /proc/meminfo; a kernel
    // before 3.14 does not say what is available.
    uint64_t Gep()
    {
        static constexpr const char* kKulcsok[2] = {"MemAvailable", "SwapFree"};
        uint64_t ertek[2];
        meminfo_->Kulcsok(kKulcsok, 1024, ertek); // in kB
        return ertek[0] == 0 ? kKorlatlan : ertek[0] + ertek[1];
    }

    // The process's memory cgroups: v2 and v1, each from the mount its
    // hierarchy has in /proc/self/mountinfo and the group /proc/self/cgroup
    // names, relative to that mount's root (a container sees its own group
    // as the root); of each, the group and every parent up to the mount
    // whose limit is below what any machine has.
    void Felderit()
    {
        struct Csatolas {
            std::string gyoker; // the group the mount shows at its top
            std::string hely;   // where it is mounted
        } v1, v2;
        Sorok mountinfo("/proc/self/mountinfo");
        std::string sor;
        while (mountinfo.Kovetkezo(sor)) {
            // id parent dev root mountpoint options [optional...] - fstype source superoptions
            std::vector<std::string> m;
            for (size_t i = 0; i < sor.size();) {
                const size_t j = std::min(sor.find(' ', i), sor.size());
                m.push_back(sor.substr(i, j - i));
                i = j + 1;
            }
            const auto kotojel = std::find(m.begin(), m.end(), "-");
            if (m.size() < 5 || m.end() - kotojel < 4) {
                continue;
            }
            const std::string& tipus = kotojel[1];
            if (tipus == "cgroup2") {
                v2 = {m[3], m[4]};
            } else if (tipus == "cgroup" && Listaban(kotojel[3], "memory")) {
                v1 = {m[3], m[4]};
            }
        }
        Sorok cgroup("/proc/self/cgroup");
        while (cgroup.Kovetkezo(sor)) {
            // hierarchy:controllers:path; v2 is "0::path".
            const size_t a = sor.find(':');
            const size_t b = a == std::string::npos ? a : sor.find(':', a + 1);
            if (b == std::string::npos) {
                continue;
            }
            const std::string vezerlok = sor.substr(a + 1, b - a - 1);
            const bool ketto = sor.compare(0, a, "0") == 0 && b == a + 1;
            const Csatolas& c = ketto ? v2 : v1;
            if (c.hely.empty() || (!ketto && !Listaban(vezerlok, "memory"))) {
                continue;
            }
            std::string ut = sor.substr(b + 1);
            if (c.gyoker != "/" && ut.compare(0, c.gyoker.size(), c.gyoker) == 0) {
                ut.erase(0, c.gyoker.size());
            } else if (c.gyoker != "/") {
                ut.clear();
            }
            if (ut == "/") {
                ut.clear();
            }
            Csoportok(c.hely, ut, ketto);
        }
        // C++11 has no make_unique, and the module builds as C++11 too.
        meminfo_.reset(new Ertekek("/proc/meminfo")); // NOLINT(modernize-make-unique)
    }

    // v1 writes "no limit" as the largest count of pages it keeps.
    static constexpr uint64_t kNincsKorlat = uint64_t{1} << 60;

    // The group at ut under the mount, and each parent, that has a limit
    // file: one without a limit yet costs a read of that file a question,
    // and a limit set on it while a file is read is seen too.
    void Csoportok(const std::string& csatolas, std::string ut, bool ketto)
    {
        for (;;) {
            const std::string mappa = csatolas + ut;
            std::unique_ptr<Csoport> c(new Csoport(mappa, ketto)); // NOLINT(modernize-make-unique)
            if (c->korlat.Nyitva()) {
                csoportok_.push_back(std::move(c));
            }
            const size_t per = ut.find_last_of('/');
            if (ut.empty() || per == std::string::npos) {
                return;
            }
            ut.erase(per);
        }
    }

    std::vector<std::unique_ptr<Csoport>> csoportok_;
    std::unique_ptr<Ertekek> meminfo_; // found the groups once it is there
};
#elif defined(__EMSCRIPTEN__)
// In the browser, the WebAssembly heap: what it may still grow to, under
// the cap the page was built with, and what its allocator holds free.
class Memoria {
public:
    uint64_t Szabad() // NOLINT(readability-convert-member-functions-to-static)
    {
        const size_t legfeljebb = emscripten_get_heap_max();
        const auto vege = reinterpret_cast<uintptr_t>(sbrk(0));
        const struct mallinfo m = mallinfo();
        return (legfeljebb > vege ? legfeljebb - vege : 0) + static_cast<uint64_t>(m.fordblks);
    }
};
#elif defined(KORIDO_WINDOWS)
class Memoria {
public:
    uint64_t Szabad() // NOLINT(readability-convert-member-functions-to-static)
    {
        MEMORYSTATUSEX m{};
        m.dwLength = sizeof m;
        return GlobalMemoryStatusEx(&m) != 0 ? static_cast<uint64_t>(m.ullAvailPageFile) : kKorlatlan;
    }
};
#else
class Memoria {
public:
    uint64_t Szabad() { return kKorlatlan; } // NOLINT(readability-convert-member-functions-to-static)
};
#endif

// The machine asked once.
inline uint64_t SzabadMemoria()
{
    return Memoria().Szabad();
}

// Whether an address-space or data-segment limit is set (ulimit -v, -d),
// which padding the heap ahead of the rows could turn a table that fits
// into a refusal.
inline bool CimKorlat()
{
#if defined(KORIDO_POSIX)
    rlimit as{};
    rlimit data{};
    return (getrlimit(RLIMIT_AS, &as) == 0 && as.rlim_cur != RLIM_INFINITY) ||
           (getrlimit(RLIMIT_DATA, &data) == 0 && data.rlim_cur != RLIM_INFINITY);
#else
    return false;
#endif
}

// The address space an address-space limit (ulimit -v) still leaves: the
// limit less what the process has mapped (/proc's statm, in pages);
// kKorlatlan without a limit, or where the mapping cannot be read.
inline uint64_t SzabadCim()
{
#if defined(KORIDO_POSIX) && defined(__linux__)
    rlimit as{};
    if (getrlimit(RLIMIT_AS, &as) != 0 || as.rlim_cur == RLIM_INFINITY) {
        return kKorlatlan;
    }
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    unsigned long long lapok = 0;
    const bool jo = f != nullptr && std::fscanf(f, "%llu", &lapok) == 1;
    if (f != nullptr) {
        std::fclose(f);
    }
    const uint64_t van = jo ? lapok * Lap() : 0;
    return !jo ? kKorlatlan : van < as.rlim_cur ? static_cast<uint64_t>(as.rlim_cur) - van : 0;
#else
    return kKorlatlan;
#endif
}

// What may still be allocated and used: the memory the machine and the
// cgroups give, within what an address-space limit leaves.
inline uint64_t Szabad()
{
    return std::min(SzabadMemoria(), SzabadCim());
}

// The memory the machine gives, and under an address-space limit
// (ulimit -v) no more than the address space it leaves: what a companion
// that holds no table asks, as there the machine's memory is no bound and
// an allocation it allowed would fail instead of being refused with its
// figures. The limit is looked up once; without one this is Memoria.
class MemoriaEsCim {
public:
    uint64_t Szabad()
    {
        const uint64_t m = gep_.Szabad();
        return cim_ ? std::min(m, SzabadCim()) : m;
    }

private:
    Memoria gep_;
    const bool cim_ = CimKorlat();
};

// Rows of a large table in shared huge pages. glibc maps each block above
// its mmap threshold (128 KiB at first) on its own, so the rows of a wide
// table (200 KB each) lie apart, each in 4 KiB pages, and on a virtual
// machine every first touch of a page is expensive. While one is held,
// blocks up to the largest threshold glibc allows (32 MiB; larger rows are
// mapped on their own and advised by HugePages) come from the heap, which
// grows 64 MiB at a time ahead of them, and the heap above each row is
// advised for transparent huge pages as it grows: consecutive rows then
// share 2 MiB pages, one fault each. The advice changes no content, and the
// padding is address space only. glibc cannot tell a caller's own values of
// these settings, so its documented defaults are put back afterwards; a
// caller that set them through the environment is left alone. 64-bit only,
// where the address space has room for the padding, and only without a
// limit on it.
#if defined(KORIDO_GLIBC) && defined(KORIDO_MMAN) && defined(MADV_HUGEPAGE) && defined(M_MMAP_THRESHOLD) &&  \
    defined(M_TOP_PAD)
class Kupac {
public:
    explicit Kupac(bool nagy)
        : aktiv_(nagy && sizeof(void*) == 8 && !Hangolt() && !CimKorlat() &&
                 mallopt(M_MMAP_THRESHOLD, kKuszob) == 1 && mallopt(M_TOP_PAD, kPotlek) == 1)
    {
    }
    Kupac(const Kupac&) = delete;
    Kupac& operator=(const Kupac&) = delete;

    ~Kupac()
    {
        if (aktiv_) {
            mallopt(M_MMAP_THRESHOLD, kAlap);
            mallopt(M_TOP_PAD, kAlap);
        }
    }

    // After a row was given [p, p + meret): the heap from there up to its
    // end, where not yet advised, is advised for huge pages.
    void Sor(const void* p, size_t meret)
    {
        const auto eleje = reinterpret_cast<uintptr_t>(p);
        if (!aktiv_ || eleje + meret <= vege_) {
            return;
        }
        // A block above the heap's end was mapped on its own. The range
        // is reached from the heap's end, so that no integer becomes a
        // pointer.
        char* const kupacVege = static_cast<char*>(sbrk(0));
        const auto k = reinterpret_cast<uintptr_t>(kupacVege);
        const uintptr_t kLap = Lap();
        const uintptr_t tol = std::max(vege_, (eleje + kLap - 1) / kLap * kLap);
        const uintptr_t ig = k / kLap * kLap;
        if (eleje < k && tol < ig) {
            madvise(kupacVege - (k - tol), ig - tol, MADV_HUGEPAGE);
            vege_ = ig;
        }
    }

private:
    static constexpr int kKuszob = 32 << 20;
    static constexpr int kPotlek = 64 << 20;
    static constexpr int kAlap = 128 << 10; // both settings' documented default

    // Whether the environment sets glibc's threshold or padding itself.
    static bool Hangolt()
    {
        const char* t = std::getenv("GLIBC_TUNABLES");
        return std::getenv("MALLOC_MMAP_THRESHOLD_") != nullptr ||
               std::getenv("MALLOC_TOP_PAD_") != nullptr ||
               (t != nullptr && (std::strstr(t, "malloc.mmap_threshold") != nullptr ||
                                 std::strstr(t, "malloc.top_pad") != nullptr));
    }

    const bool aktiv_;
    uintptr_t vege_ = 0; // the heap is advised up to here
};
#else
// Elsewhere the rows lie where the allocator puts them.
class Kupac {
public:
    explicit Kupac(bool /*nagy*/) {}
    void Sor(const void* /*p*/, size_t /*meret*/) {}
};
#endif

} // namespace rendszer
} // namespace fuggvenyek

#endif
