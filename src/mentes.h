// Saving a table as a data file, private to korido-bevitel, without ever
// losing a file: the table is written to a new file beside the target and
// moved into place only when complete, onto no existing file. The doors to
// the system (a new file that must not exist yet, a move that replaces
// nothing) have standard versions, which leave a short race open where the
// system offers nothing better.
#ifndef KORIDO_MENTES_H
#define KORIDO_MENTES_H

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "rendszer.h"

#if defined(KORIDO_POSIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#elif defined(KORIDO_WINDOWS)
#include <io.h>
#endif

namespace mentes {

// Writes a table in korido's format through one buffer: the counts, then
// one line of lap times per racer. An empty table is written as 0 0.
class Fajliro {
public:
    explicit Fajliro(std::FILE* f) : f_(f) {}

    // False when a write failed (a full disk, a write error).
    bool Ir(const std::vector<std::vector<int>>& t)
    {
        const size_t m = t.empty() ? 0 : t[0].size();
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
        int k = 0;
        // The magnitude in unsigned arithmetic, where -2^31 has one.
        unsigned long long x =
            v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        do {
            jegyek[k++] = static_cast<char>('0' + x % 10);
            x /= 10;
        } while (x != 0);
        if (v < 0) {
            Bajt('-');
        }
        while (k > 0) {
            Bajt(jegyek[--k]);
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

// Whether anything (a file, a folder, a link) has that name.
inline bool Letezik(const std::string& nev)
{
#if defined(KORIDO_POSIX)
    struct stat st {};
    return lstat(nev.c_str(), &st) == 0 || errno != ENOENT;
#elif defined(KORIDO_WINDOWS)
    std::wstring w;
    if (fuggvenyek::rendszer::Utf16(nev, w)) {
        return GetFileAttributesW(w.c_str()) != INVALID_FILE_ATTRIBUTES ||
               GetLastError() != ERROR_FILE_NOT_FOUND;
    }
    return GetFileAttributesA(nev.c_str()) != INVALID_FILE_ATTRIBUTES ||
           GetLastError() != ERROR_FILE_NOT_FOUND;
#else
    std::FILE* f = std::fopen(nev.c_str(), "rb");
    if (f != nullptr) {
        std::fclose(f);
    }
    return f != nullptr;
#endif
}

// A new file of that name for writing, or null (errno says why) where the
// name is taken.
inline std::FILE* Uj(const std::string& nev)
{
#if defined(KORIDO_POSIX)
    const int fd = open(nev.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* f = fdopen(fd, "wb");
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
        return _wfopen(w.c_str(), L"wb");
    }
#endif
    return std::fopen(nev.c_str(), "wb");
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

} // namespace mentes

#endif
