// The reader's doors to the platform, private to the table module: opening a
// data file, asking its size, refilling the block, advice on memory pages,
// and which vector instructions the processor has. Every system header the
// module needs is included here and nowhere else. Each door has a version
// built from the standard library alone, taken where the system offers
// nothing better or where KORIDO_SZABVANY asks for it: it gives the same
// answers, only slower or with less help from the system.
#ifndef KORIDO_RENDSZER_H
#define KORIDO_RENDSZER_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(KORIDO_SZABVANY)
// the standard library alone
#elif defined(_WIN32)
#define KORIDO_WINDOWS 1
#elif __has_include(<unistd.h>) && __has_include(<sys/stat.h>)
#define KORIDO_POSIX 1
#endif

#if defined(KORIDO_POSIX)
#include <cerrno>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#if __has_include(<sys/mman.h>)
#define KORIDO_MMAN 1
#include <sys/mman.h>
#endif
#if defined(__GLIBC__) && __has_include(<malloc.h>)
#define KORIDO_GLIBC 1
#include <malloc.h>
#endif
#elif defined(KORIDO_WINDOWS)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>
#endif

// The x86-64 kernels need GNU-style target attributes and the compiler's
// processor test; other compilers and processors read by the byte rules
// alone. A test build may emulate every kernel instead (KORIDO_EMULALT),
// on any processor, through SIMDe's portable versions of the intrinsics:
// then no function asks for instructions the processor may lack, and
// every kernel runs.
#if defined(KORIDO_EMULALT)
#define KORIDO_X86 1
#define SIMDE_ENABLE_NATIVE_ALIASES
#include <simde/x86/avx2.h>
#define KORIDO_CEL_SSE2
#define KORIDO_CEL_AVX2
#elif !defined(KORIDO_SZABVANY) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KORIDO_X86 1
#include <immintrin.h>
#define KORIDO_CEL_SSE2 __attribute__((target("sse2")))
#define KORIDO_CEL_AVX2 __attribute__((target("avx2,bmi,popcnt")))
#endif

// A window kernel's entry points have everything they call inlined into
// them, its step included, so that the step is compiled for their target
// and the loop over windows makes no call. Inlining is only a hint: GCC
// leaves a step this large out of line.
#if (defined(__GNUC__) || defined(__clang__)) && !defined(KORIDO_SZABVANY)
#define KORIDO_LAPOS __attribute__((flatten))
#else
#define KORIDO_LAPOS
#endif

// Nested the long way, so that compilers whose default is C++14 build it too.
namespace fuggvenyek { // NOLINT(modernize-concat-nested-namespaces)
namespace rendszer {

#if defined(KORIDO_POSIX)
// A file over 2 GiB must open and tell its size on 32-bit systems too.
static_assert(sizeof(off_t) >= 8, "build with _FILE_OFFSET_BITS=64");
#endif

#if defined(KORIDO_WINDOWS)
// The name as UTF-16 when its bytes are valid UTF-8; false otherwise.
inline bool Utf16(const std::string& nev, std::wstring& w)
{
    if (nev.size() > 0x7FFFFFFFU) {
        return false;
    }
    const int hossz = static_cast<int>(nev.size());
    const int db = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, nev.data(), hossz, nullptr, 0);
    if (db <= 0) {
        return false;
    }
    w.assign(static_cast<size_t>(db), L'\0');
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, nev.data(), hossz, &w[0], db) == db;
}
#endif

// Opens a data file as bytes: text mode would end the file at a 0x1A byte
// on Windows, and a file must mean the same on every system. A NUL would
// cut the name short and open some other file. On Windows a name whose
// bytes are valid UTF-8 is taken as UTF-8, any other in the ANSI code page
// as the C library takes it; a name of plain ASCII reads the same either
// way.
inline std::FILE* Megnyit(const std::string& nev)
{
    if (nev.find('\0') != std::string::npos) {
        return nullptr;
    }
#if defined(KORIDO_WINDOWS)
    std::wstring w;
    if (Utf16(nev, w)) {
        return _wfopen(w.c_str(), L"rb");
    }
#endif
    return std::fopen(nev.c_str(), "rb");
}

// The size of f when it is a regular file (ismert). Pipes and terminals
// have none and are read to their end. False when the stream can no longer
// be read from its start.
inline bool Meret(std::FILE* f, uint64_t& meret, bool& ismert)
{
    ismert = false;
#if defined(KORIDO_POSIX)
    // fstat asks without moving the stream, in 64 bits.
    struct stat st {};
    if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0) {
        meret = static_cast<uint64_t>(st.st_size);
        ismert = true;
    }
    return true;
#elif defined(KORIDO_WINDOWS)
    struct _stat64 st {};
    if (_fstat64(_fileno(f), &st) == 0 && (st.st_mode & _S_IFMT) == _S_IFREG && st.st_size >= 0) {
        meret = static_cast<uint64_t>(st.st_size);
        ismert = true;
    }
    return true;
#else
    // ftell's long may be too small for the size (-1): then the size is
    // unknown, but the stream must go back to its start all the same.
    if (std::fseek(f, 0, SEEK_END) != 0) {
        std::clearerr(f);
        return true;
    }
    const long s = std::ftell(f);
    if (std::fseek(f, 0, SEEK_SET) != 0) {
        return false;
    }
    if (s >= 0) {
        meret = static_cast<uint64_t>(s);
        ismert = true;
    }
    std::clearerr(f);
    return true;
#endif
}

// Up to db bytes of f into hova; 0 at the end of the data, and then hiba
// says whether a read failed. Where the system has read(2), one call
// returns what is there, so a pipe or FIFO whose writer stays open answers
// as soon as the rows are in; fread would wait for a whole block.
inline size_t Tolt(std::FILE* f, char* hova, size_t db, bool& hiba)
{
#if defined(KORIDO_POSIX)
    for (;;) {
        const ssize_t r = read(fileno(f), hova, db);
        if (r >= 0) {
            return static_cast<size_t>(r);
        }
        if (errno != EINTR) {
            hiba = true;
            return 0;
        }
    }
#else
    const size_t r = std::fread(hova, 1, db, f);
    if (r == 0 && std::ferror(f) != 0) {
        hiba = true;
    }
    return r;
#endif
}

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
// then has the process killed), the commit still available on Windows
// (which counts memory and page file together); no bound elsewhere.
constexpr uint64_t kKorlatlan = UINT64_MAX;

#if defined(KORIDO_POSIX) && defined(__linux__)
inline uint64_t SzabadMemoria()
{
    std::FILE* f = std::fopen("/proc/meminfo", "r");
    if (f == nullptr) {
        return kKorlatlan;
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
    return talalt != 0 ? szabad : kKorlatlan;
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

#if defined(KORIDO_EMULALT)
// Emulated, every kernel runs.
inline bool VanAvx2()
{
    return true;
}
#elif defined(KORIDO_X86)
// What the processor must report for the wider kernel, as its target
// attribute asks.
inline bool VanAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
           __builtin_cpu_supports("popcnt");
}
#endif

} // namespace rendszer
} // namespace fuggvenyek

#endif
