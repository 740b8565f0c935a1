// The row writers, private to the table module: where the row reader puts
// the numbers of the current row. TablaIro builds the table, within the
// memory the machine can give; Szamlalo only counts them, for a reading
// that must not hold the table. Both hand the reader the same cursor (cel,
// with room up to celVege, and Hely for more) into a block of their own,
// so that its hot path is one store per number whichever it writes
// through.
#ifndef KORIDO_SORIRO_H
#define KORIDO_SORIRO_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "ablak.h"
#include "memoria.h"

namespace fuggvenyek {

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

// What a table spends between questions at most: a limit lowered (or
// first set) while the file is read, as when a container is resized, is
// seen within this much growth. A question took 22 microseconds here
// (33 in a memory cgroup of its own, whose memory.stat is long); 16 MiB
// of table take 8 ms or more to read at korido's fastest (2 GB/s of
// cells), so asking this often costs 0.4 % at most: below what the
// benchmark's run with and without the question can tell apart.
constexpr uint64_t kKerdesLepes = uint64_t{16} << 20;

// The machine's memory as a bound on the table. Where allocations succeed
// beyond what the machine can back (Linux overcommits), touching them would
// have the process killed; the table is refused instead. The writer counts
// what each allocation really costs before it makes it. Each question
// bounds what the table may reach in all (what it had then and what the
// machine had left, less a margin: the smallest answer holds, so a larger
// limit never refuses what a smaller one read), and the next question
// comes once half of what is left of that is spent: far from the limit
// rarely (yet at least every kKerdesLepes), near it more often, so that
// what the counts miss is corrected before it adds up. A table's first MiB
// is spent unasked, so small files ask nothing. Gep is what is asked: the
// machine's memory (Keret), or a companion's choice.
template <class Gep> class Keretes {
public:
    // Before bajt more bytes are put in use: false when the machine has
    // not that much and its margin left.
    bool Kell(uint64_t bajt)
    {
        hasznalt_ += bajt;
        return hasznalt_ <= kerdesIg_ || Kerdez(bajt);
    }

    // bajt of what Kell counted are free again. The next question comes
    // as much sooner: what is spent between questions stays within its
    // step, also after a large block moved and gave its old one back.
    void Vissza(uint64_t bajt)
    {
        hasznalt_ -= bajt;
        kerdesIg_ -= std::min(bajt, kerdesIg_);
    }

private:
    bool Kerdez(uint64_t bajt)
    {
        if (hasznalt_ > hatar_) {
            return false;
        }
        const uint64_t szabad = gep_.Szabad();
        const uint64_t most = hasznalt_ - bajt; // in use now
        // No bound (kKorlatlan) stays none: the sum must not wrap.
        const uint64_t marad = szabad > rendszer::kTartalek ? szabad - rendszer::kTartalek : 0;
        hatar_ = std::min(hatar_, marad > rendszer::kKorlatlan - most ? rendszer::kKorlatlan : most + marad);
        if (hasznalt_ > hatar_) {
            return false;
        }
        const uint64_t lepes =
            std::min(kKerdesLepes, std::max<uint64_t>((hatar_ - hasznalt_) / 2, kKeretLepes));
        kerdesIg_ = std::min(hatar_, hasznalt_ + lepes);
        return true;
    }

    uint64_t hasznalt_ = 0;
    uint64_t kerdesIg_ = kKeretLepes;
    uint64_t hatar_ = rendszer::kKorlatlan;
    Gep gep_;
};

using Keret = Keretes<rendszer::Memoria>;

// The block the reader writes a row's numbers into, 16 KiB that stay in
// the cache. The kernels store whole vectors past the numbers they give (a
// window's packed values go as one block of kAblak / 2 whatever their
// count), which a row's own storage could take only once its cells
// existed, zero-filled first and then written again. From here they are
// appended to the row (Iro::Ont) as the block fills and when the row ends,
// so each cell of the table is written once, by a block copy; a row that
// fits the block is made from it whole, and the run over short rows fills
// it with many rows at once (Iro::Sorok). Against zero-filling the row and
// writing in place: tall 0.89, wide 1.08 of the processor time (design.md).
template <class Iro> class Tampon {
public:
    // Room for kell more cells, kell at most kAblak / 2: false when that
    // would make more than m, or the writer cannot take the block's.
    bool Hely(size_t kell) { return static_cast<size_t>(celVege - cel) >= kell || Urit(kell); }

    // The cells written into the current row.
    size_t Irva() const { return elotte_ + static_cast<size_t>(cel - blokk_); }

    // For a run of whole rows from the row's start (cel at the block's
    // start): the block's end, less the room past it.
    const int* BlokkVege() const { return blokk_ + kBlokk; }

    // After the row's last number: its cells handed on, the row complete.
    bool Zar() { return static_cast<Iro*>(this)->Ont(blokk_, static_cast<size_t>(cel - blokk_), true); }

    // Past celVege the block has room for a window's values more, which
    // a kernel or a copy of kAblak / 2 values may store beyond the cells it
    // counts; the row's later numbers overwrite them, or the row is faulty
    // and dropped.
    int* cel = nullptr;
    int* celVege = nullptr;

    static constexpr size_t kBlokk = 4096;

protected:
    // cppcheck-suppress uninitMemberVar ; the block is written before it is read
    explicit Tampon(size_t m) : m_(m) {}

    // Set only once the writer is in its place: cel points into it.
    void Uj()
    {
        elotte_ = 0;
        cel = blokk_;
        celVege = blokk_ + std::min(m_, kBlokk);
    }

    const int* BlokkEleje() const { return blokk_; }

    const size_t m_;

private:
    bool Urit(size_t kell)
    {
        const size_t j = Irva();
        if (kell > m_ - j ||
            !static_cast<Iro*>(this)->Ont(blokk_, static_cast<size_t>(cel - blokk_), false)) {
            return false;
        }
        elotte_ = j;
        cel = blokk_;
        celVege = blokk_ + std::min(m_ - j, kBlokk);
        return true;
    }

    size_t elotte_ = 0; // the cells handed on before the block's first
    // Left unset: every cell is written before it is read, and clearing
    // 16 KiB per file cost many small files 3 % of their time.
    int blokk_[kBlokk + ablak::kLepHely]; // NOLINT(cppcoreguidelines-pro-type-member-init)
};

// Appends the rows to a fresh table. A row is made when its first cells
// leave the block: with exactly its cells where that is the whole row (the
// short rows of a tall table), with its room reserved otherwise.
class TablaIro : public Tampon<TablaIro> {
public:
    // kupac: where the rows' heap is advised for huge pages.
    TablaIro(std::vector<std::vector<int>>& uj, size_t m, rendszer::Kupac& kupac)
        : Tampon(m), uj_(uj), egesz_(sizeof(std::vector<int>) + rendszer::Blokk(Bajt(m))), kupac_(kupac)
    {
    }

    // Starts the next row, with room for fer cells; false when the machine
    // has no room left for it. A row costs its vector and its block's
    // header and padding (its cells are counted as they come); a full list
    // of rows moves to a larger block and holds the old one beside it
    // meanwhile.
    bool Kezd(size_t fer)
    {
        // Rows of a table mostly reserve alike: the cost is worked out
        // again only where the room differs (a tall table is a million
        // rows).
        if (fer != fer_) {
            fer_ = fer;
            tobblet_ = sizeof(std::vector<int>) + rendszer::Blokk(Bajt(fer)) - Bajt(fer);
        }
        koltozes_ =
            uj_.size() == uj_.capacity() ? static_cast<uint64_t>(uj_.size()) * sizeof(std::vector<int>) : 0;
        if (!keret_.Kell(koltozes_ + tobblet_)) {
            return false;
        }
        sor_ = nullptr;
        Uj();
        return true;
    }

    // The block's db cells onto the row; vege: they end it. A row that
    // outgrows its reservation (a pipe's) holds its old cells beside the
    // new block while they move.
    bool Ont(const int* honnan, size_t db, bool vege)
    {
        if (sor_ != nullptr) {
            const uint64_t koltozes = db > sor_->capacity() - sor_->size() ? Bajt(sor_->size()) : 0;
            if (!keret_.Kell(koltozes + Bajt(db))) {
                return false;
            }
            sor_->insert(sor_->end(), honnan, honnan + db);
            keret_.Vissza(koltozes);
            return true;
        }
        if (!keret_.Kell(Bajt(db))) {
            return false;
        }
        if (vege) {
            uj_.emplace_back(honnan, honnan + db);
        } else {
            uj_.emplace_back();
            Foglal(uj_.back(), fer_);
        }
        sor_ = &uj_.back();
        keret_.Vissza(koltozes_);
        // Advised before a long row's cells go in, so that its first pages
        // are huge too.
        kupac_.Sor(sor_->data(), sor_->capacity() * sizeof(int));
        if (!vege) {
            sor_->insert(sor_->end(), honnan, honnan + db);
        }
        return true;
    }

    // k rows of m cells whole at the block's start, the first of them the
    // one Kezd started: their cost asked for once, then the rows made.
    bool Sorok(size_t k)
    {
        const uint64_t koltozes = k > uj_.capacity() - uj_.size()
                                      ? static_cast<uint64_t>(uj_.size()) * sizeof(std::vector<int>)
                                      : 0;
        if (!keret_.Kell(koltozes + k * egesz_ - tobblet_)) {
            return false;
        }
        for (const int* sor = BlokkEleje(); k != 0; --k, sor += m_) {
            uj_.emplace_back(sor, sor + m_);
        }
        // The heap grows in large steps, so the last row's advice covers
        // the others'.
        kupac_.Sor(uj_.back().data(), m_ * sizeof(int));
        keret_.Vissza(koltozes + koltozes_);
        Uj();
        return true;
    }

private:
    static uint64_t Bajt(size_t db) { return static_cast<uint64_t>(db) * sizeof(int); }

    std::vector<std::vector<int>>& uj_;
    std::vector<int>* sor_ = nullptr;      // the current row, once made
    size_t fer_ = static_cast<size_t>(-1); // the room tobblet_ was worked out for
    uint64_t tobblet_ = 0;                 // a row's vector and its block's overhead
    uint64_t koltozes_ = 0;                // the list's move the current row makes
    const uint64_t egesz_;                 // a row of m cells made whole, all it costs
    Keret keret_;
    rendszer::Kupac& kupac_;
};

// Counts the cells of each row and keeps none: the block starts over as it
// fills, so memory stays fixed.
class Szamlalo : public Tampon<Szamlalo> {
public:
    explicit Szamlalo(size_t m) : Tampon(m) {}

    bool Kezd(size_t /*fer*/)
    {
        Uj();
        return true;
    }

    static bool Ont(const int* /*honnan*/, size_t /*db*/, bool /*vege*/) { return true; }

    bool Sorok(size_t /*k*/)
    {
        Uj();
        return true;
    }
};

} // namespace fuggvenyek

#endif
