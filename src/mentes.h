// Saving a table as a data file, for the companions that write one
// (korido-bevitel, korido-javito), without ever losing a file: the table is written to a file that has no
// name yet (on Linux) or a new one beside the target, and put in place under the target's name only when
// complete, onto no existing file. The doors to the system (an unnamed file, a new file that must not exist
// yet, a move that replaces nothing) have standard versions, which leave a short race open where the system
// offers nothing better.
#ifndef KORIDO_MENTES_H
#define KORIDO_MENTES_H

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "rendszer.h"
#include "szam.h"

#if defined(KORIDO_POSIX)
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#elif defined(KORIDO_WINDOWS)
#include <io.h>

#include <cwchar>
#endif

namespace mentes {

// Writes a table in korido's format through one buffer: the counts, then
// one line of lap times per racer.
class Fajliro {
public:
    explicit Fajliro(std::FILE* f) : f_(f) {}

    // m laps a racer, as the counts line says it also for no racers.
    // False when a write failed (a full disk, a write error).
    bool Ir(const std::vector<std::vector<int>>& t, size_t m)
    {
        Szam(static_cast<long long>(t.size()));
        Bajt(' ');
        Szam(static_cast<long long>(m));
        Bajt('\n');
        for (const std::vector<int>& sor : t) {
            for (size_t j = 0; j < sor.size(); ++j) {
                if (j != 0) {
                    Bajt(' ');
                }
                Szam(sor[j]);
            }
            Bajt('\n');
        }
        Urit();
        return jo_;
    }

private:
    void Bajt(char c)
    {
        if (db_ == sizeof puffer_) {
            Urit();
        }
        puffer_[db_++] = c;
    }

    void Szam(long long v)
    {
        char jegyek[24];
        const size_t db = fuggvenyek::Tizes(v, jegyek);
        for (size_t i = 0; i < db; ++i) {
            Bajt(jegyek[i]);
        }
    }

    void Urit()
    {
        if (db_ != 0 && std::fwrite(puffer_, 1, db_, f_) != db_) {
            jo_ = false;
        }
        db_ = 0;
    }

    std::FILE* f_;
    char puffer_[1 << 16] = {};
    size_t db_ = 0;
    bool jo_ = true;
};

// 0 where anything (a file, a folder, a link) has that name, ENOENT where
// nothing does, and the system's reason where the name cannot be looked up.
inline int Van(const std::string& nev)
{
#if defined(KORIDO_POSIX)
    struct stat st {};
    return lstat(nev.c_str(), &st) == 0 ? 0 : errno;
#elif defined(KORIDO_WINDOWS)
    std::wstring w;
    const DWORD a =
        fuggvenyek::rendszer::Utf16(nev, w) ? GetFileAttributesW(w.c_str()) : GetFileAttributesA(nev.c_str());
    if (a != INVALID_FILE_ATTRIBUTES) {
        return 0;
    }
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    default:
        return EINVAL;
    }
#else
    std::FILE* f = std::fopen(nev.c_str(), "rb");
    if (f != nullptr) {
        std::fclose(f);
    }
    return f != nullptr ? 0 : ENOENT;
#endif
}

#if defined(KORIDO_WINDOWS)
// A file's identity on Windows, as every spelling of its path shares it
// (.\x, X for x, a full path, a link): its volume's serial number and its
// index on the volume. False where nothing has the name.
inline bool Azonosito(const std::string& nev, unsigned long long& kotet, unsigned long long& index)
{
    std::wstring w;
    if (!fuggvenyek::rendszer::Szeles(nev, w)) {
        return false;
    }
    // No access asked: the file is only looked at. A folder opens only
    // with the backup flag.
    const HANDLE h = CreateFileW(w.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION i{};
    const bool jo = GetFileInformationByHandle(h, &i) != 0;
    CloseHandle(h);
    kotet = i.dwVolumeSerialNumber;
    index = (static_cast<unsigned long long>(i.nFileIndexHigh) << 32) | i.nFileIndexLow;
    return jo;
}
#endif

// Whether the two names are one file: the same name, or the same file by
// another name (a link, a path through other folders, on Windows another
// letter case).
inline bool Ugyanaz(const std::string& a, const std::string& b)
{
    if (a == b) {
        return true;
    }
#if defined(KORIDO_POSIX)
    struct stat x {};
    struct stat y {};
    return stat(a.c_str(), &x) == 0 && stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
           x.st_ino == y.st_ino;
#elif defined(KORIDO_WINDOWS)
    unsigned long long kx = 0;
    unsigned long long ix = 0;
    unsigned long long ky = 0;
    unsigned long long iy = 0;
    return Azonosito(a, kx, ix) && Azonosito(b, ky, iy) && kx == ky && ix == iy;
#else
    return false;
#endif
}

// Whether the name, followed through links, is a regular file: what may
// be opened to be looked at without waiting on a FIFO or a device. The
// standard library alone cannot tell, and says yes for what it can open.
inline bool Kozonseges(const std::string& nev)
{
#if defined(KORIDO_POSIX)
    struct stat st {};
    return stat(nev.c_str(), &st) == 0 && S_ISREG(st.st_mode);
#elif defined(KORIDO_WINDOWS)
    std::wstring w;
    const DWORD a =
        fuggvenyek::rendszer::Utf16(nev, w) ? GetFileAttributesW(w.c_str()) : GetFileAttributesA(nev.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
#else
    std::FILE* f = std::fopen(nev.c_str(), "rb");
    if (f != nullptr) {
        std::fclose(f);
    }
    return f != nullptr;
#endif
}

// The first db bytes of the regular file nev (fewer where it is shorter),
// to tell an earlier output of the program's own by how it begins; empty
// for anything else, which is never opened.
inline std::string Eleje(const std::string& nev, size_t db)
{
    if (!Kozonseges(nev)) {
        return {};
    }
    std::FILE* const f = fuggvenyek::rendszer::Megnyit(nev);
    if (f == nullptr) {
        return {};
    }
    std::vector<char> b(db);
    const size_t olvasott = std::fread(b.data(), 1, db, f);
    std::fclose(f);
    return {b.data(), olvasott};
}

// Whether two names to be written would be one file: the same file by
// Ugyanaz, or the same last part in one folder, however the folder is
// spelled (x.txt and ./x.txt, through a link to the folder).
inline bool EgyNev(const std::string& a, const std::string& b)
{
    // The spelling first, as every system can: ./ and a folder's /.. dropped.
    const auto egyszeru = [](const std::string& s) {
        std::vector<std::string> reszek;
        size_t i = 0;
        while (i <= s.size()) {
            const size_t j = std::min(s.find('/', i), s.size());
            const std::string r = s.substr(i, j - i);
            if (r == ".." && !reszek.empty() && reszek.back() != ".." && !reszek.back().empty()) {
                reszek.pop_back();
            } else if (r != "." && !(r.empty() && i != 0)) {
                reszek.push_back(r);
            }
            i = j + 1;
        }
        std::string k;
        for (const std::string& r : reszek) {
            k += (k.empty() && &r == &reszek.front() ? "" : "/") + r;
        }
        return k;
    };
    if (Ugyanaz(a, b) || egyszeru(a) == egyszeru(b)) {
        return true;
    }
#if defined(KORIDO_POSIX)
    const auto resz = [](const std::string& s, std::string& mappa) {
        const size_t per = s.find_last_of('/');
        mappa = per == std::string::npos ? "." : s.substr(0, per + 1);
        return per == std::string::npos ? s : s.substr(per + 1);
    };
    std::string ma;
    std::string mb;
    if (resz(a, ma) != resz(b, mb)) {
        return false;
    }
    struct stat x {};
    struct stat y {};
    return stat(ma.c_str(), &x) == 0 && stat(mb.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
           x.st_ino == y.st_ino;
#elif defined(KORIDO_WINDOWS)
    // Windows' file systems take a name in any letter case as the same
    // (Futam and FUTAM), and either slash between folders.
    const auto resz = [](const std::string& s, std::string& mappa) {
        const size_t per = s.find_last_of("/\\");
        mappa = per == std::string::npos ? "." : s.substr(0, per + 1);
        return per == std::string::npos ? s : s.substr(per + 1);
    };
    std::string ma;
    std::string mb;
    std::wstring na;
    std::wstring nb;
    if (!fuggvenyek::rendszer::Szeles(resz(a, ma), na) || !fuggvenyek::rendszer::Szeles(resz(b, mb), nb) ||
        na.size() > 0x7FFFFFFFU || nb.size() > 0x7FFFFFFFU ||
        CompareStringOrdinal(na.data(), static_cast<int>(na.size()), nb.data(), static_cast<int>(nb.size()),
                             TRUE) != CSTR_EQUAL) {
        return false;
    }
    return ma == mb || Ugyanaz(ma, mb);
#else
    return false;
#endif
}

// The names in the folder mappa (with its separator; empty for the
// working folder) into ki: false where it cannot be read, or where the
// system gives the standard library no way to list one.
inline bool Bejegyzesek(const std::string& mappa, std::vector<std::string>& ki)
{
#if defined(KORIDO_POSIX)
    DIR* const d = opendir(mappa.empty() ? "." : mappa.c_str());
    if (d == nullptr) {
        return false;
    }
    for (const dirent* e = readdir(d); e != nullptr; e = readdir(d)) {
        ki.emplace_back(e->d_name);
    }
    closedir(d);
    return true;
#elif defined(KORIDO_WINDOWS)
    std::wstring w;
    if (!fuggvenyek::rendszer::Szeles((mappa.empty() ? std::string(".\\") : mappa) + "*", w)) {
        return false;
    }
    WIN32_FIND_DATAW a{};
    const HANDLE h = FindFirstFileW(w.c_str(), &a);
    if (h == INVALID_HANDLE_VALUE) {
        return false;
    }
    do {
        ki.push_back(fuggvenyek::rendszer::Utf8(a.cFileName, std::wcslen(a.cFileName)));
    } while (FindNextFileW(h, &a) != 0);
    FindClose(h);
    return true;
#else
    static_cast<void>(mappa);
    static_cast<void>(ki);
    return false;
#endif
}

// Whether the name may be taken: anything there, or a name that cannot be
// looked up, counts as taken.
inline bool Letezik(const std::string& nev)
{
    return Van(nev) != ENOENT;
}

// A new file of that name for writing and reading back, or null (errno says why) where the
// name is taken.
inline std::FILE* Uj(const std::string& nev)
{
#if defined(KORIDO_POSIX)
    const int fd = open(nev.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* f = fdopen(fd, "w+b");
    if (f == nullptr) {
        close(fd);
    }
    return f;
#else
    if (Letezik(nev)) {
        errno = EEXIST;
        return nullptr;
    }
#if defined(KORIDO_WINDOWS)
    std::wstring w;
    if (fuggvenyek::rendszer::Utf16(nev, w)) {
        return _wfopen(w.c_str(), L"w+b");
    }
#endif
    return std::fopen(nev.c_str(), "w+b");
#endif
}

// Moves the file honnan to the name hova, which must not exist: false, with
// errno, where it does or the move fails.
inline bool Athelyez(const std::string& honnan, const std::string& hova)
{
#if defined(KORIDO_POSIX)
    // A second name for the file fails where hova exists; the first is then
    // dropped. Systems without hard links (some network and FAT file
    // systems) get the move after a look.
    if (link(honnan.c_str(), hova.c_str()) == 0) {
        unlink(honnan.c_str());
        return true;
    }
    if (errno == EEXIST) {
        return false;
    }
    if (Letezik(hova)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(honnan.c_str(), hova.c_str()) == 0;
#elif defined(KORIDO_WINDOWS)
    // Without MOVEFILE_REPLACE_EXISTING the move fails where hova exists.
    std::wstring a;
    std::wstring b;
    if (fuggvenyek::rendszer::Utf16(honnan, a) && fuggvenyek::rendszer::Utf16(hova, b)) {
        if (MoveFileExW(a.c_str(), b.c_str(), 0) != 0) {
            return true;
        }
    } else if (MoveFileExA(honnan.c_str(), hova.c_str(), 0) != 0) {
        return true;
    }
    errno = GetLastError() == ERROR_ALREADY_EXISTS || GetLastError() == ERROR_FILE_EXISTS ? EEXIST : EACCES;
    return false;
#else
    if (Letezik(hova)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(honnan.c_str(), hova.c_str()) == 0;
#endif
}

// Everything written, on the disk: the file's buffer and the system's.
inline bool Lement(std::FILE* f)
{
    if (std::fflush(f) != 0) {
        return false;
    }
#if defined(KORIDO_POSIX)
    return fsync(fileno(f)) == 0;
#elif defined(KORIDO_WINDOWS)
    return _commit(_fileno(f)) == 0;
#else
    return true;
#endif
}

// The folder's entries on the disk, so that a name just given survives a
// power cut (ext4 and others keep a new name in memory until then). Where
// the system cannot sync a folder (EINVAL: some file systems; Windows,
// where the file's own flush is what it offers) there is nothing more to do.
inline bool MappaLement(const std::string& mappa)
{
#if defined(KORIDO_POSIX) && defined(O_DIRECTORY)
    const int fd = open(mappa.empty() ? "." : mappa.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool jo = fsync(fd) == 0 || errno == EINVAL;
    const int ok = errno;
    close(fd);
    errno = ok;
    return jo;
#else
    static_cast<void>(mappa);
    return true;
#endif
}

inline void Torol(const std::string& nev)
{
#if defined(KORIDO_WINDOWS)
    std::wstring w;
    if (fuggvenyek::rendszer::Utf16(nev, w)) {
        _wremove(w.c_str());
        return;
    }
#endif
    std::remove(nev.c_str());
}

#if defined(KORIDO_POSIX) && defined(__linux__) && defined(O_TMPFILE)
#define KORIDO_NEVTELEN 1
#endif

// A file being saved as cel. Where the system has unnamed files (Linux's
// O_TMPFILE), it is one in cel's folder, and it gets cel's name only when
// complete and on the disk: nothing that stops the program, SIGKILL and a
// power cut included, can leave part of it behind. Elsewhere, and on file
// systems without them, it is a new file by a short name beside cel (so
// that cel's name may be as long as the system allows), moved into place
// when complete; what stops the program uncatchably there may leave it.
class Mentes {
public:
    explicit Mentes(std::string cel) : cel_(std::move(cel)) {}
    Mentes(const Mentes&) = delete;
    Mentes& operator=(const Mentes&) = delete;
    ~Mentes()
    {
        if (f_ != nullptr) {
            std::fclose(f_);
        }
        if (!helyen_ && !nev_.empty()) {
            Torol(nev_);
        }
    }

    // Opens the file; false, with errno, where cel's folder takes none.
    bool Nyit()
    {
        // cel's folder, with its separator: where the file goes.
#if defined(KORIDO_WINDOWS)
        const size_t per = cel_.find_last_of("/\\");
#else
        const size_t per = cel_.find_last_of('/');
#endif
        mappa_ = per == std::string::npos ? std::string() : cel_.substr(0, per + 1);
        const std::string& mappa = mappa_;
#if defined(KORIDO_NEVTELEN)
        const int fd = open(mappa.empty() ? "." : mappa.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        if (fd >= 0) {
            f_ = fdopen(fd, "w+b");
            if (f_ == nullptr) {
                close(fd);
            }
            return f_ != nullptr;
        }
        // Kernels before 3.11 and some file systems have none.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            return false;
        }
#endif
        for (int i = 0; i < 1000; ++i) {
            nev_ = mappa + ".korido-" + std::to_string(i);
            f_ = Uj(nev_);
            if (f_ != nullptr) {
                return true;
            }
            if (errno != EEXIST) {
                break;
            }
        }
        nev_.clear();
        return false;
    }

    std::FILE* f() const
    {
        return f_;
    }

    // Everything written on the disk, then in place as cel, and the name on
    // the disk too: false, with errno (EEXIST where cel exists by then), and
    // nothing of it left, but for a file whose name the folder could not
    // sync.
    bool Helyere()
    {
        if (!Lement(f_)) {
            return false;
        }
#if defined(KORIDO_NEVTELEN)
        if (nev_.empty()) {
            // The file's own entry in /proc names it for a link without
            // privileges; AT_EMPTY_PATH needs CAP_DAC_READ_SEARCH.
            const std::string sajat = "/proc/self/fd/" + std::to_string(fileno(f_));
            helyen_ = linkat(AT_FDCWD, sajat.c_str(), AT_FDCWD, cel_.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
                      (errno != EEXIST && linkat(fileno(f_), "", AT_FDCWD, cel_.c_str(), AT_EMPTY_PATH) == 0);
            return helyen_ && MappaLement(mappa_);
        }
#endif
        const bool zarva = std::fclose(f_) == 0;
        f_ = nullptr;
        helyen_ = zarva && Athelyez(nev_, cel_);
        return helyen_ && MappaLement(mappa_);
    }

    // The same, but an earlier file of cel's name is replaced where
    // sajat(name) says it may be (a page of the program's own): nothing
    // else that has the name, also one put there while this was written.
    // Linux exchanges the two in one step and looks at what it took out,
    // putting it back where it may not be replaced; elsewhere the look
    // comes just before the move, which leaves that short race open.
    // False with errno: EEXIST where the name holds something else.
    bool Csere(bool (*sajat)(const std::string&))
    {
        if (!Lement(f_)) {
            return false;
        }
#if defined(KORIDO_NEVTELEN)
        if (nev_.empty()) {
            // A name of its own first, then moved over cel.
            const std::string sajatFd = "/proc/self/fd/" + std::to_string(fileno(f_));
            for (int i = 0; i < 1000 && nev_.empty(); ++i) {
                const std::string nev = mappa_ + ".korido-" + std::to_string(i);
                if (linkat(AT_FDCWD, sajatFd.c_str(), AT_FDCWD, nev.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                    nev_ = nev;
                } else if (errno != EEXIST) {
                    return false;
                }
            }
        }
#endif
        const bool zarva = std::fclose(f_) == 0;
        f_ = nullptr;
        if (!zarva) {
            return false;
        }
#if defined(KORIDO_POSIX) && defined(__linux__) && defined(RENAME_EXCHANGE)
        if (renameat2(AT_FDCWD, nev_.c_str(), AT_FDCWD, cel_.c_str(), RENAME_EXCHANGE) == 0) {
            // cel now holds the new file, and nev_ what cel held.
            if (!sajat(nev_)) {
                const int ok = renameat2(AT_FDCWD, nev_.c_str(), AT_FDCWD, cel_.c_str(), RENAME_EXCHANGE);
                errno = ok == 0 ? EEXIST : errno;
                helyen_ = ok != 0; // where it could not go back, the new file stands as cel
                return false;
            }
            Torol(nev_);
            nev_.clear();
            helyen_ = true;
            return MappaLement(mappa_);
        }
        if (errno == ENOENT && Van(nev_) == 0) {
            // Nothing has the name: it is given as a new file's.
            helyen_ = Athelyez(nev_, cel_);
            return helyen_ && MappaLement(mappa_);
        }
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
            return false;
        }
        // A file system without the exchange.
#endif
        if (Van(cel_) == 0 && !sajat(cel_)) {
            errno = EEXIST;
            return false;
        }
        helyen_ = Felulir(nev_, cel_);
        return helyen_ && MappaLement(mappa_);
    }

private:
    // Moves honnan over hova, which may exist.
    static bool Felulir(const std::string& honnan, const std::string& hova)
    {
#if defined(KORIDO_WINDOWS)
        std::wstring a;
        std::wstring b;
        if (fuggvenyek::rendszer::Utf16(honnan, a) && fuggvenyek::rendszer::Utf16(hova, b)) {
            return MoveFileExW(a.c_str(), b.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
        }
        return MoveFileExA(honnan.c_str(), hova.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
#elif defined(KORIDO_POSIX)
        return std::rename(honnan.c_str(), hova.c_str()) == 0;
#else
        // The standard leaves a move onto an existing name to the system.
        std::remove(hova.c_str());
        return std::rename(honnan.c_str(), hova.c_str()) == 0;
#endif
    }

    std::string cel_;
    std::string mappa_; // cel's folder, with its separator; empty for the working folder
    std::string nev_;   // the named file; empty for an unnamed one
    std::FILE* f_ = nullptr;
    bool helyen_ = false;
};

// A scratch file the program reads back and never saves: unnamed beside
// hol where its folder takes one (the disk the output goes to), else in
// the system's temporary folder, so that a folder the user may not write
// (or a read-only file system) costs only the save, told by its own
// reason, and a pipe's copy never goes beside the pipe's name (/dev).
// On Windows the temporary folder is the user's, not the drive's root.
class Munkafajl {
public:
    explicit Munkafajl(const std::string& hol) : m_(hol), ideiglenes_(hol.empty()) {}
    Munkafajl(const Munkafajl&) = delete;
    Munkafajl& operator=(const Munkafajl&) = delete;
    ~Munkafajl()
    {
        if (t_ != nullptr) {
            std::fclose(t_);
        }
    }

    // False, with the folder's errno, where neither takes one. An empty
    // hol asks the temporary folder alone.
    bool Nyit()
    {
        if (!ideiglenes_ && m_.Nyit()) {
            return true;
        }
        const int ok = ideiglenes_ ? 0 : errno;
        t_ = fuggvenyek::rendszer::Ideiglenes();
        errno = ok;
        return t_ != nullptr;
    }

    std::FILE* f() const { return t_ != nullptr ? t_ : m_.f(); }

private:
    Mentes m_;
    bool ideiglenes_;
    std::FILE* t_ = nullptr;
};

// The signals that stop a program politely (Ctrl-C, a polite kill, and a
// terminal that hangs up where the system has one), each given one handler
// while this lives and its old one back afterwards.
class Jelkezeles {
public:
    explicit Jelkezeles(void (*kezelo)(int))
    {
        for (size_t i = 0; i < kDb; ++i) {
            regi_[i] = std::signal(Jel(i), kezelo);
        }
    }
    ~Jelkezeles()
    {
        for (size_t i = 0; i < kDb; ++i) {
            if (regi_[i] != SIG_ERR) {
                std::signal(Jel(i), regi_[i]);
            }
        }
    }
    Jelkezeles(const Jelkezeles&) = delete;
    Jelkezeles& operator=(const Jelkezeles&) = delete;

private:
#if defined(SIGHUP)
    static constexpr size_t kDb = 3;
#else
    static constexpr size_t kDb = 2;
#endif
    static int Jel(size_t i)
    {
#if defined(SIGHUP)
        return i == 0 ? SIGINT : i == 1 ? SIGTERM : SIGHUP;
#else
        return i == 0 ? SIGINT : SIGTERM;
#endif
    }
    void (*regi_[kDb])(int) = {};
};

// What would stop the program while it saves waits until the file is in
// place: Ctrl-C, a terminal that hangs up, a polite kill, and on Windows
// the console's window closed (which the system allows 5 seconds).
#if defined(KORIDO_WINDOWS)
inline std::atomic<bool>& Menti()
{
    static std::atomic<bool> a{false};
    return a;
}
inline std::atomic<bool>& Mentve()
{
    static std::atomic<bool> a{false};
    return a;
}

inline BOOL WINAPI Konzol(DWORD jel)
{
    if (!Menti()) {
        return FALSE; // as the system would: the program ends
    }
    if (jel == CTRL_C_EVENT || jel == CTRL_BREAK_EVENT) {
        return TRUE;
    }
    while (!Mentve()) {
        Sleep(10);
    }
    return FALSE;
}

class Vedelem {
public:
    Vedelem() { Menti() = true; }
    ~Vedelem() { Mentve() = true; }
    Vedelem(const Vedelem&) = delete;
    Vedelem& operator=(const Vedelem&) = delete;
};
#else
class Vedelem {
public:
    Vedelem() : jelek_(SIG_IGN) {}

private:
    Jelkezeles jelek_;
};
#endif

// A long piece of work that a signal may stop (the mender reading a large
// export): SIGINT, SIGTERM and SIGHUP only set a flag while it lives, which
// the work asks between its steps and then stops cleanly, so that files it
// made for itself are removed as on any other failure.
inline volatile std::sig_atomic_t& Jelzett()
{
    static volatile std::sig_atomic_t jel = 0;
    return jel;
}

class Megszakithato {
public:
    Megszakithato() : jelek_(Jelez) {}

    // The signal that came, 0 for none.
    static int Jott() { return static_cast<int>(Jelzett()); }

private:
    static void Jelez(int jel) { Jelzett() = jel; }
    Jelkezeles jelek_;
};

// Once, before a program that saves starts: a file size limit makes a
// write fail, which is told, instead of ending the program with part of a
// file written; on Windows the console's close waits for a save.
inline void Felkeszul()
{
#if defined(SIGXFSZ)
    std::signal(SIGXFSZ, SIG_IGN);
#endif
#if defined(KORIDO_WINDOWS)
    SetConsoleCtrlHandler(Konzol, TRUE);
#endif
}

} // namespace mentes

#endif
