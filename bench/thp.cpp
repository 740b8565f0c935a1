// Linked into the memory yardstick to make memory-thp, the floor: every
// block comes from one large region that asks for transparent huge pages,
// laid end to end, so the whole table costs a page fault per 2 MiB instead
// of per 4 KiB, and nothing else an allocator does. Blocks are never given
// back: the yardstick frees nothing before it exits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t kTerulet = std::size_t{256} << 30; // address space only

char* kezdet = nullptr;
std::size_t hasznalt = 0;

void* Teruletrol(std::size_t meret)
{
    if (kezdet == nullptr) {
        void* p = mmap(nullptr, kTerulet, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                       -1, 0);
        if (p == MAP_FAILED) {
            return nullptr;
        }
        madvise(p, kTerulet, MADV_HUGEPAGE);
        kezdet = static_cast<char*>(p);
    }
    // Aligned as operator new must be, for any type.
    const std::size_t igazitott = (meret + 15) & ~std::size_t{15};
    if (igazitott > kTerulet - hasznalt) {
        return nullptr;
    }
    void* p = kezdet + hasznalt;
    hasznalt += igazitott;
    return p;
}

bool Teruleten(const void* p)
{
    const auto* c = static_cast<const char*>(p);
    return kezdet != nullptr && c >= kezdet && c < kezdet + kTerulet;
}

} // namespace

void* operator new(std::size_t meret)
{
    void* p = Teruletrol(meret != 0 ? meret : 1);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

void* operator new[](std::size_t meret)
{
    return ::operator new(meret);
}

void operator delete(void* p) noexcept
{
    if (!Teruleten(p)) {
        std::free(p);
    }
}

void operator delete[](void* p) noexcept
{
    ::operator delete(p);
}

void operator delete(void* p, std::size_t /*unused*/) noexcept
{
    ::operator delete(p);
}

void operator delete[](void* p, std::size_t /*unused*/) noexcept
{
    ::operator delete(p);
}
