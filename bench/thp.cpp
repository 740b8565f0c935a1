// Linked into the floor to make floor-thp: blocks of 64 KiB and more come
// from one large region that asks for transparent huge pages, so the table
// costs a page fault per 2 MiB instead of per 4 KiB. Rows are mapped one by
// one by the allocator otherwise, and neither madvise per row nor glibc's
// hugetlb tunable reaches them. Blocks are never given back: the floor frees
// nothing before it exits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t kNagy = std::size_t{64} << 10;
constexpr std::size_t kTerulet = std::size_t{256} << 30; // address space only

char* kezdet = nullptr;
std::size_t hasznalt = 0;

void* Nagyot(std::size_t meret)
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
    const std::size_t igazitott = (meret + 63) & ~std::size_t{63};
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
    void* p = meret >= kNagy ? Nagyot(meret) : std::malloc(meret != 0 ? meret : 1);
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
