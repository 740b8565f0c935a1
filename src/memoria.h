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

// What the machine can give now, in bytes: memory not yet in use plus free
// swap on Linux (where allocations succeed beyond it, and touching them
// then has the process killed), and no more than the process's memory
// cgroups still allow, where the kernel kills at their limit just the same
// (a container, a CI job); the commit still available on Windows (which
// counts memory and page file together); no bound elsewhere.
constexpr uint64_t kKorlatlan = UINT64_MAX;

#if defined(KORIDO_POSIX) && defined(__linux__)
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

// The number a cgroup file holds, or kKorlatlan for "max", a missing file
// or anything else.
inline uint64_t CsoportSzam(const std::string& nev)
{
    Sorok f(nev);
    std::string s;
    if (!f.Kovetkezo(s) || s.empty() || s[0] < '0' || s[0] > '9') {
        return kKorlatlan;
    }
    return std::strtoull(s.c_str(), nullptr, 10);
}

// What a group and every parent up to the hierarchy's mount still allow:
// the smallest of limit less usage among them.
inline uint64_t CsoportHely(const std::string& csatolas, std::string ut, const char* korlat,
                            const char* hasznalat)
{
    uint64_t szabad = kKorlatlan;
    for (;;) {
        const std::string mappa = csatolas + ut;
        const uint64_t k = CsoportSzam(mappa + "/" + korlat);
        if (k != kKorlatlan) {
            const uint64_t h = CsoportSzam(mappa + "/" + hasznalat);
            szabad = std::min(szabad, h == kKorlatlan ? k : k > h ? k - h : 0);
        }
        const size_t per = ut.find_last_of('/');
        if (ut.empty() || per == std::string::npos) {
            return szabad;
        }
        ut.erase(per);
    }
}

// The headroom of the process's memory cgroups: v2 (memory.max less
// memory.current) and v1 (memory.limit_in_bytes less memory.usage_in_bytes),
// each from the mount its hierarchy has in /proc/self/mountinfo and the
// group /proc/self/cgroup names, relative to that mount's root (a container
// sees its own group as the root).
inline uint64_t CsoportMemoria()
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
    uint64_t szabad = kKorlatlan;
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
        szabad = std::min(szabad,
                          ketto ? CsoportHely(c.hely, ut, "memory.max", "memory.current")
                                : CsoportHely(c.hely, ut, "memory.limit_in_bytes", "memory.usage_in_bytes"));
    }
    return szabad;
}

inline uint64_t SzabadMemoria()
{
    // Reading the cgroups takes a little memory: a machine that cannot
    // give even that has none to give.
    uint64_t csoport = 0;
    try {
        csoport = CsoportMemoria();
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const std::length_error&) {
        return 0;
    }
    std::FILE* f = std::fopen("/proc/meminfo", "r");
    if (f == nullptr) {
        return csoport;
    }
    uint64_t szabad = 0;
    int talalt = 0;
    char sor[256];
    while (std::fgets(sor, sizeof sor, f) != nullptr) {
        const bool mem = std::strncmp(sor, "MemAvailable:", 13) == 0;
        if (mem || std::strncmp(sor, "SwapFree:", 9) == 0) {
            szabad += std::strtoull(std::strchr(sor, ':') + 1, nullptr, 10) * 1024; // in kB
            talalt += mem ? 1 : 0;
        }
    }
    std::fclose(f);
    // A kernel before 3.14 does not say what is available.
    return std::min(csoport, talalt != 0 ? szabad : kKorlatlan);
}
#elif defined(KORIDO_WINDOWS)
inline uint64_t SzabadMemoria()
{
    MEMORYSTATUSEX m{};
    m.dwLength = sizeof m;
    return GlobalMemoryStatusEx(&m) != 0 ? static_cast<uint64_t>(m.ullAvailPageFile) : kKorlatlan;
}
#else
inline uint64_t SzabadMemoria()
{
    return kKorlatlan;
}
#endif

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
