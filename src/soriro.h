// The row writers, private to the table module: where the row reader puts
// the numbers of the current row. TablaIro builds the table, within the
// memory the machine can give; Szamlalo only counts them, in a fixed block,
// for a reading that must not hold the table. Both hand the reader the same
// cursor (cel, with room up to celVege, and Hely for more), so that its hot
// path is one store per number whichever it writes through.
#ifndef KORIDO_SORIRO_H
#define KORIDO_SORIRO_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "memoria.h"

namespace fuggvenyek {

// A row is zero-filled this many cells at a time as its numbers arrive, so
// what is touched ahead of the data stays bounded whatever the counts and
// the file's size promise; the reservation behind it is address space only.
constexpr size_t kSorLepes = size_t{1} << 16;

// The table's page faults cost more than its parsing. A reservation this
// large is mapped by the allocator on its own, and transparent huge pages
// there take one fault per 2 MiB instead of per 4 KiB; what a huge page
// backs ahead of the numbers read is at most its own 2 MiB.
constexpr size_t kHatalmas = size_t{4} << 20;

// Room reserved ahead for what the file may still hold. Reserving only maps
// address space, which the kernel backs as it is written; where even that
// is refused (a small address-space limit), the vector grows as it is
// filled instead, so the refusal costs speed, not the file. A count beyond
// what a vector can hold (a 32-bit system) is refused the same way.
template <class T> void Foglal(std::vector<T>& v, size_t db)
{
    if (db > v.max_size()) {
        return;
    }
    try {
        v.reserve(db);
    } catch (const std::bad_alloc&) {
        return;
    }
    if (v.capacity() * sizeof(T) >= kHatalmas) {
        rendszer::HugePages(v.data(), v.capacity() * sizeof(T));
    }
}

// Whether sorok rows of m cells, as many as the file can hold, would make a
// table worth huge pages; the product is not formed, as it could overflow.
inline bool Nagy(size_t sorok, size_t m)
{
    return sorok != 0 && m >= (kHatalmas / sizeof(int) + sorok - 1) / sorok;
}

// What a table spends unasked at first, and between questions at least.
constexpr uint64_t kKeretLepes = uint64_t{1} << 20;

// The machine's memory as a bound on the table. Where allocations succeed
// beyond what the machine can back (Linux overcommits), touching them would
// have the process killed; the table is refused instead. The writer counts
// what each allocation really costs before it makes it. Each question
// bounds what the table may reach in all (what it had then and what the
// machine had left, less a margin: the smallest answer holds, so a larger
// limit never refuses what a smaller one read), and the next question
// comes once half of what is left of that is spent: far from the limit
// rarely, near it more often, so that what the counts miss is corrected
// before it adds up. A table's first MiB is spent unasked, so small files
// ask nothing.
class Keret {
public:
    // Before bajt more bytes are put in use: false when the machine has
    // not that much and its margin left.
    bool Kell(uint64_t bajt)
    {
        hasznalt_ += bajt;
        return hasznalt_ <= kerdesIg_ || Kerdez(bajt);
    }

    // bajt of what Kell counted are free again.
    void Vissza(uint64_t bajt) { hasznalt_ -= bajt; }

private:
    bool Kerdez(uint64_t bajt)
    {
        if (hasznalt_ > hatar_) {
            return false;
        }
        const uint64_t szabad = gep_.Szabad();
        const uint64_t most = hasznalt_ - bajt; // in use now
        hatar_ =
            std::min(hatar_, szabad > rendszer::kTartalek ? most + (szabad - rendszer::kTartalek) : most);
        if (hasznalt_ > hatar_) {
            return false;
        }
        kerdesIg_ = std::min(hatar_, hasznalt_ + std::max<uint64_t>((hatar_ - hasznalt_) / 2, kKeretLepes));
        return true;
    }

    uint64_t hasznalt_ = 0;
    uint64_t kerdesIg_ = kKeretLepes;
    uint64_t hatar_ = rendszer::kKorlatlan;
    rendszer::Memoria gep_;
};

// Appends the rows to a fresh table. A row is sized a step ahead and filled
// through cel; within the row's reservation a step only zero-fills, past it
// (a pipe) the vector doubles.
class TablaIro {
public:
    // kupac: where the rows' heap is advised for huge pages.
    TablaIro(std::vector<std::vector<int>>& uj, size_t m, rendszer::Kupac& kupac)
        : uj_(uj), m_(m), kupac_(kupac)
    {
    }

    // Starts the next row, with room reserved for fer cells; false when
    // the machine has no room left for it. A row costs its vector and its
    // block's header and padding (its cells are counted as they are
    // zero-filled); a full list of rows moves to a larger block and holds
    // the old one beside it meanwhile.
    bool Kezd(size_t fer)
    {
        // Rows of a table mostly reserve alike: the cost is worked out
        // again only where the room differs, and the list's move is the
        // rare path (a tall table is a million rows).
        if (fer != fer_) {
            fer_ = fer;
            tobblet_ = sizeof(std::vector<int>) + rendszer::Blokk(Bajt<int>(fer)) - Bajt<int>(fer);
        }
        if (uj_.size() == uj_.capacity()) {
            if (!Koltozik()) {
                return false;
            }
        } else if (keret_.Kell(tobblet_)) {
            uj_.emplace_back();
        } else {
            return false;
        }
        sor_ = &uj_.back();
        Foglal(*sor_, fer);
        kupac_.Sor(sor_->data(), sor_->capacity() * sizeof(int));
        cel = sor_->data();
        celVege = cel;
        return true;
    }

    // Room for kell more cells: false when that would make more than m, or
    // more than the machine can give.
    bool Hely(size_t kell) { return static_cast<size_t>(celVege - cel) >= kell || Bovit(kell); }

    // The cells written into the current row.
    size_t Irva() const { return static_cast<size_t>(cel - sor_->data()); }

    int* cel = nullptr;
    int* celVege = nullptr;

private:
    template <class T> static uint64_t Bajt(size_t db) { return static_cast<uint64_t>(db) * sizeof(T); }

    // A row more onto a full list, which moves to a larger block and holds
    // the old one beside it meanwhile.
    bool Koltozik()
    {
        const uint64_t koltozes = Bajt<std::vector<int>>(uj_.size());
        if (!keret_.Kell(koltozes + tobblet_)) {
            return false;
        }
        uj_.emplace_back();
        keret_.Vissza(koltozes);
        return true;
    }

    // The row's next step, past the room it has; a row that outgrows its
    // reservation holds its old cells beside the new block while they move.
    bool Bovit(size_t kell)
    {
        const size_t j = Irva();
        if (kell > m_ - j) {
            return false;
        }
        const size_t uj = j + std::min(m_ - j, std::max(kell, kSorLepes));
        const uint64_t koltozes = uj > sor_->capacity() ? Bajt<int>(sor_->size()) : 0;
        if (!keret_.Kell(koltozes + Bajt<int>(uj - sor_->size()))) {
            return false;
        }
        sor_->resize(uj);
        keret_.Vissza(koltozes);
        cel = sor_->data() + j;
        celVege = sor_->data() + sor_->size();
        return true;
    }

    std::vector<std::vector<int>>& uj_;
    const size_t m_;
    std::vector<int>* sor_ = nullptr;
    size_t fer_ = static_cast<size_t>(-1); // the room tobblet_ was worked out for
    uint64_t tobblet_ = 0;                 // a row's vector and its block's overhead
    Keret keret_;
    rendszer::Kupac& kupac_;
};

// Counts the cells of each row and keeps none: the cursor runs over one
// block of 256 cells, room for the kernels' run over several windows, and
// starts over, so memory stays fixed.
class Szamlalo {
public:
    explicit Szamlalo(size_t m) : m_(m) {}

    bool Kezd(size_t /*fer*/)
    {
        elotte_ = 0;
        cel = blokk_;
        celVege = blokk_;
        return true;
    }

    bool Hely(size_t kell)
    {
        if (static_cast<size_t>(celVege - cel) >= kell) {
            return true;
        }
        const size_t j = Irva();
        if (kell > m_ - j) {
            return false;
        }
        // kell is at most a window's numbers, an eighth of the block.
        elotte_ = j;
        cel = blokk_;
        celVege = blokk_ + std::min(m_ - j, kBlokk);
        return true;
    }

    size_t Irva() const { return elotte_ + static_cast<size_t>(cel - blokk_); }

    int* cel = nullptr;
    int* celVege = nullptr;

private:
    static constexpr size_t kBlokk = 256;
    const size_t m_;
    size_t elotte_ = 0; // cells counted before the block's first
    int blokk_[kBlokk] = {};
};

} // namespace fuggvenyek

#endif
