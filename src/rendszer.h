// The reader's doors to the platform, private to the table module: opening a
// data file, asking its size, refilling the block, and which vector
// instructions the processor has; the memory doors are in memoria.h. Every
// system header the module needs is included here and nowhere else. Each door has a version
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
#if defined(__EMSCRIPTEN__)
#include <emscripten/heap.h>
#include <malloc.h>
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
#include <fcntl.h>
#include <io.h>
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
// The bytes as UTF-16 when they are valid in the code page (UTF-8 unless
// another is given); false otherwise.
inline bool Utf16(const std::string& nev, std::wstring& w, UINT kodlap = CP_UTF8)
{
    if (nev.size() > 0x7FFFFFFFU) {
        return false;
    }
    const int hossz = static_cast<int>(nev.size());
    const int db = MultiByteToWideChar(kodlap, MB_ERR_INVALID_CHARS, nev.data(), hossz, nullptr, 0);
    if (db <= 0) {
        return false;
    }
    w.assign(static_cast<size_t>(db), L'\0');
    return MultiByteToWideChar(kodlap, MB_ERR_INVALID_CHARS, nev.data(), hossz, &w[0], db) == db;
}

// UTF-16 as UTF-8; a lone surrogate, which no one types, becomes U+FFFD.
inline std::string Utf8(const wchar_t* w, size_t db)
{
    if (db == 0 || db > 0x7FFFFFFFU) {
        return std::string();
    }
    const int hossz = static_cast<int>(db);
    const int n = WideCharToMultiByte(CP_UTF8, 0, w, hossz, nullptr, 0, nullptr, nullptr);
    if (n <= 0) {
        return std::string();
    }
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w, hossz, &s[0], n, nullptr, nullptr);
    return s;
}

// The code page a console program wrote standard input in, or 0: cmd's
// dir /b and echo write the console's code page (852 on a Hungarian
// Windows) into a pipe as onto the console; a file redirected to the
// input was saved by some other program.
inline UINT KonzolKodlap()
{
    const HANDLE be = GetStdHandle(STD_INPUT_HANDLE);
    const DWORD fajta = be == INVALID_HANDLE_VALUE || be == nullptr ? FILE_TYPE_UNKNOWN : GetFileType(be);
    return fajta == FILE_TYPE_CHAR || fajta == FILE_TYPE_PIPE ? GetConsoleCP() : 0;
}

// A name as the teacher typed it, in UTF-16. UTF-8 is taken as it is: no
// other encoding of a name of letters is also valid UTF-8. Other bytes came
// from a console program (its code page, where that names a file) or from a
// Windows program (the ANSI code page).
inline bool Szeles(const std::string& nev, std::wstring& w)
{
    if (Utf16(nev, w)) {
        return true;
    }
    const UINT konzol = KonzolKodlap();
    std::wstring k;
    if (konzol != 0 && konzol != CP_UTF8 && Utf16(nev, k, konzol) &&
        GetFileAttributesW(k.c_str()) != INVALID_FILE_ATTRIBUTES) {
        w = k;
        return true;
    }
    if (Utf16(nev, w, CP_ACP)) {
        return true;
    }
    w = k;
    return !w.empty();
}
#endif

// A name given in whatever encoding the system hands it on as UTF-8, the
// form every name is held in inside the companions: as Szeles reads it on
// Windows; elsewhere names are bytes and stay as they are.
inline std::string Utf8Nev(const std::string& nev)
{
#if defined(KORIDO_WINDOWS)
    std::wstring w;
    if (nev.find('\0') == std::string::npos && !Utf16(nev, w) && Szeles(nev, w)) {
        return Utf8(w.data(), w.size());
    }
#endif
    return nev;
}

// Opens a data file as bytes: text mode would end the file at a 0x1A byte
// on Windows, and a file must mean the same on every system. A NUL would
// cut the name short and open some other file. On Windows the name is
// opened as Szeles reads it, whatever the ANSI code page can spell.
inline std::FILE* Megnyit(const std::string& nev)
{
    if (nev.find('\0') != std::string::npos) {
        return nullptr;
    }
#if defined(KORIDO_WINDOWS)
    std::wstring w;
    return Szeles(nev, w) ? _wfopen(w.c_str(), L"rb") : nullptr;
#else
    return std::fopen(nev.c_str(), "rb");
#endif
}

// A scratch file of this process alone, gone once closed or when the
// process ends; null where none can be made. On Windows in the user's
// folder for them: the C runtime's tmpfile writes in the drive's root,
// which a user may not write to.
inline std::FILE* Ideiglenes()
{
#if defined(KORIDO_WINDOWS)
    wchar_t mappa[MAX_PATH + 1];
    wchar_t nev[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, mappa);
    if (n == 0 || n > MAX_PATH || GetTempFileNameW(mappa, L"kor", 0, nev) == 0) {
        return nullptr;
    }
    // T: kept in memory where it can be; D: deleted when closed.
    std::FILE* const f = _wfopen(nev, L"w+bTD");
    if (f == nullptr) {
        DeleteFileW(nev);
    }
    return f;
#else
    return std::tmpfile();
#endif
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

// Whether standard input and standard error are both a terminal: someone
// is to type the names, and would see nothing happen until they do. The
// standard library cannot tell, and says no.
inline bool Terminalon()
{
#if defined(KORIDO_WINDOWS)
    return _isatty(0) != 0 && _isatty(2) != 0;
#elif defined(KORIDO_POSIX)
    return isatty(0) != 0 && isatty(2) != 0;
#else
    return false;
#endif
}

// Standard output as bytes: on Windows its text mode would put a CR before
// every LF, and a file whose bytes are given (a CSV's CR LF) would get
// CR CR LF. Elsewhere there is no text mode; the standard library alone
// has no way to ask, and leaves it.
inline void BinarisKimenet()
{
#if defined(KORIDO_WINDOWS)
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

// Whether standard input is a terminal, where someone can answer a
// question asked again. The standard library cannot tell, and says no: a
// question then is never asked again of what may be a pipe.
inline bool BemenetTerminal()
{
#if defined(KORIDO_WINDOWS)
    return _isatty(0) != 0;
#elif defined(KORIDO_POSIX)
    return isatty(0) != 0;
#else
    return false;
#endif
}

// Whether standard output (1) or standard error (2) is a Windows console,
// which takes text as UTF-16 whatever its code page. Elsewhere a terminal
// takes the bytes as they are, and the standard library cannot tell: no.
inline bool Konzol(int fd)
{
#if defined(KORIDO_WINDOWS)
    const HANDLE h = GetStdHandle(fd == 1 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mod = 0;
    return h != INVALID_HANDLE_VALUE && h != nullptr && GetConsoleMode(h, &mod) != 0;
#else
    static_cast<void>(fd);
    return false;
#endif
}

// Text onto the console that Konzol(fd) found, as UTF-16; false where it
// could not be written. Only a Windows console is ever written so.
inline bool KonzolraIr(int fd, const char16_t* t, size_t db)
{
#if defined(KORIDO_WINDOWS)
    // Windows' wchar_t is UTF-16, as char16_t.
    static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wchar_t");
    const HANDLE h = GetStdHandle(fd == 1 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    const std::wstring w(t, t + db);
    size_t kesz = 0;
    while (kesz < w.size()) {
        DWORD irt = 0;
        const DWORD n = static_cast<DWORD>(std::min<size_t>(w.size() - kesz, 8192));
        if (WriteConsoleW(h, w.data() + kesz, n, &irt, nullptr) == 0 || irt == 0) {
            return false;
        }
        kesz += irt;
    }
    return true;
#else
    static_cast<void>(fd);
    static_cast<void>(t);
    static_cast<void>(db);
    return false;
#endif
}

// Whether the program was started by a double-click on Windows: alone on a
// console of its own (no cmd.exe, PowerShell or batch file shares it), which
// closes when the program ends, and with its input from that console.
inline bool SajatAblak()
{
#if defined(KORIDO_WINDOWS)
    DWORD folyamatok[2];
    return _isatty(0) != 0 && GetConsoleProcessList(folyamatok, 2) == 1;
#else
    return false;
#endif
}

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
