// Test-only traps linked into the fault test binary: an allocation that
// fails on request (a replaced operator new) and a read that fails after a
// given number of bytes (read and fread wrapped at link time), and a
// machine with little memory left and cgroups of any kind (fopen wrapped). Nothing here is part
// of the program.
#ifndef KORIDO_TESTS_CSAPDA_H
#define KORIDO_TESTS_CSAPDA_H

#include <cstddef>
#include <cstdint>
#include <streambuf>
#include <string>

namespace csapda {

// From now on, the k-th allocation (k >= 1) throws std::bad_alloc, once.
void FoglalasHiba(long k);

// Whether the failure asked for has happened; disarms it either way.
bool FoglalasElsult();

// From now on, freads deliver bajt bytes in all, then fail with a real error
// of the operating system on their stream.
void OlvasasHiba(uint64_t bajt);

// Whether a read failed as asked; disarms the trap either way.
bool OlvasasElsult();

// From now on, the machine has only bajt bytes of memory to give, as far
// as the module can tell: its question to the system (Linux's
// /proc/meminfo, opened through a wrapped fopen) gets that answer.
void SzabadMemoria(uint64_t bajt);

// From now on, the file of that name (a system file the module reads by
// fopen) holds tartalom.
void HamisFajl(const std::string& nev, const std::string& tartalom);

// The machine's own answer again, and every system file its own.
void ValodiMemoria();

// A stream buffer that keeps what is written into storage of its own, so
// capturing a stream allocates nothing while allocations are failing.
class Tar : public std::streambuf {
public:
    const char* Szoveg() const { return tar_; }
    std::size_t Hossz() const { return hossz_; }

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()) || hossz_ == sizeof tar_ - 1) {
            return traits_type::eof();
        }
        tar_[hossz_++] = traits_type::to_char_type(c);
        tar_[hossz_] = '\0';
        return c;
    }

private:
    char tar_[1 << 16] = {};
    std::size_t hossz_ = 0;
};

} // namespace csapda

#endif
