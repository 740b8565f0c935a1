#include "csapda.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <unistd.h>

namespace {

long visszaszamlalo = 0; // allocations until the one that fails; 0: none
bool foglalasElsult = false;

bool olvasasElesitve = false;
uint64_t olvasasKeret = 0; // bytes still to deliver
bool olvasasElsult = false;

// Files of the system that say something else meanwhile, by name; looked
// up without allocating, as allocations may be failing on purpose.
struct Hamis {
    std::string nev;
    std::string tartalom;
};
Hamis hamisak[16];
size_t hamisDb = 0;

} // namespace

namespace csapda {

void FoglalasHiba(long k)
{
    visszaszamlalo = k;
    foglalasElsult = false;
}

bool FoglalasElsult()
{
    visszaszamlalo = 0;
    return foglalasElsult;
}

void OlvasasHiba(uint64_t bajt)
{
    olvasasElesitve = true;
    olvasasKeret = bajt;
    olvasasElsult = false;
}

bool OlvasasElsult()
{
    olvasasElesitve = false;
    return olvasasElsult;
}

void HamisFajl(const std::string& nev, const std::string& tartalom)
{
    for (size_t i = 0; i < hamisDb; ++i) {
        if (hamisak[i].nev == nev) {
            hamisak[i].tartalom = tartalom;
            return;
        }
    }
    if (hamisDb < sizeof hamisak / sizeof hamisak[0]) {
        hamisak[hamisDb++] = {nev, tartalom};
    }
}

void SzabadMemoria(uint64_t bajt)
{
    // No cgroup says anything, so the machine's answer is the bound.
    HamisFajl("/proc/self/mountinfo", "");
    HamisFajl("/proc/self/cgroup", "");
    HamisFajl("/proc/meminfo", "MemTotal: 99999999 kB\nMemAvailable: " + std::to_string(bajt / 1024) +
                                   " kB\nSwapFree: 0 kB\n");
}

void ValodiMemoria()
{
    hamisDb = 0;
}

} // namespace csapda

// The replaceable allocation functions; every other form of new and delete
// in the standard library goes through these.
void* operator new(std::size_t meret)
{
    if (visszaszamlalo > 0 && --visszaszamlalo == 0) {
        foglalasElsult = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(meret != 0 ? meret : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t meret)
{
    return ::operator new(meret);
}

void* operator new(std::size_t meret, const std::nothrow_t& /*unused*/) noexcept
{
    try {
        return ::operator new(meret);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t meret, const std::nothrow_t& /*unused*/) noexcept
{
    return ::operator new(meret, std::nothrow);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t /*unused*/) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t /*unused*/) noexcept
{
    std::free(p);
}

// At the trap's limit the stream's descriptor is swapped for one that
// cannot be read, so that the failure is the operating system's own and
// the C library sets a stream's error flag as for any failed read.
namespace {

void Olvashatatlan(int fd)
{
    const int rossz = open("/dev/null", O_WRONLY);
    if (rossz < 0 || dup2(rossz, fd) < 0) {
        std::abort();
    }
    close(rossz);
}

} // namespace

// The linker sends the binary's calls of read and fread here (--wrap): the
// reader takes one or the other, by the platform it is built for.
// NOLINTBEGIN(bugprone-reserved-identifier): the names --wrap gives and calls
extern "C" ssize_t __real_read(int fd, void* hova, std::size_t db);
extern "C" std::size_t __real_fread(void* hova, std::size_t meret, std::size_t db, std::FILE* f);

extern "C" ssize_t __wrap_read(int fd, void* hova, std::size_t db)
{
    if (!olvasasElesitve || db == 0) {
        return __real_read(fd, hova, db);
    }
    if (olvasasKeret == 0) {
        Olvashatatlan(fd);
        const ssize_t r = __real_read(fd, hova, db);
        olvasasElsult = r < 0;
        return r;
    }
    const std::size_t most = olvasasKeret < db ? static_cast<std::size_t>(olvasasKeret) : db;
    const ssize_t r = __real_read(fd, hova, most);
    if (r > 0) {
        olvasasKeret -= static_cast<uint64_t>(r);
    }
    return r;
}

extern "C" std::size_t __wrap_fread(void* hova, std::size_t meret, std::size_t db, std::FILE* f)
{
    if (!olvasasElesitve || meret == 0) {
        return __real_fread(hova, meret, db, f);
    }
    if (olvasasKeret >= meret) {
        const uint64_t fer = olvasasKeret / meret;
        const std::size_t most = fer < db ? static_cast<std::size_t>(fer) : db;
        const std::size_t kapott = __real_fread(hova, meret, most, f);
        olvasasKeret -= kapott * meret;
        return kapott;
    }
    Olvashatatlan(fileno(f));
    // What the stream had buffered ahead is dropped, then its next read fails.
    char szemet[4096];
    while (__real_fread(szemet, 1, sizeof szemet, f) != 0) {
    }
    olvasasElsult = std::ferror(f) != 0;
    return 0;
}
// fopen is fopen64 where file offsets are 64 bits through the headers; the
// module asks for them, so both are wrapped.
extern "C" std::FILE* __real_fopen(const char* nev, const char* mod);
extern "C" std::FILE* __real_fopen64(const char* nev, const char* mod);

namespace {

std::FILE* Memoria(const char* nev)
{
    for (size_t i = 0; i < hamisDb; ++i) {
        if (hamisak[i].nev == nev) {
            // fmemopen takes no empty buffer.
            Hamis& h = hamisak[i];
            return h.tartalom.empty() ? __real_fopen("/dev/null", "r")
                                      : fmemopen(h.tartalom.data(), h.tartalom.size(), "r");
        }
    }
    return nullptr;
}

} // namespace

extern "C" std::FILE* __wrap_fopen(const char* nev, const char* mod)
{
    std::FILE* f = Memoria(nev);
    return f != nullptr ? f : __real_fopen(nev, mod);
}

extern "C" std::FILE* __wrap_fopen64(const char* nev, const char* mod)
{
    std::FILE* f = Memoria(nev);
    return f != nullptr ? f : __real_fopen64(nev, mod);
}
// NOLINTEND(bugprone-reserved-identifier)
