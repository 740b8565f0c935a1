// The inflate yardstick, for the mender on a workbook: every entry of the
// zip inflated with zlib alone, into a block that is thrown away. No CRC,
// no XML, no cells: what no reader of a deflated workbook can avoid, so
// the mender's processor time over this one's is what it costs on top.
// Only what the benchmark's workbooks use: no zip64, no encryption.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

uint32_t Le16(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8U;
}

uint32_t Le32(const unsigned char* p)
{
    return Le16(p) | Le16(p + 2) << 16U;
}

int Fail(const char* why)
{
    std::fprintf(stderr, "inflate: %s\n", why);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        return Fail("usage: inflate FILE.xlsx");
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(argv[1], "rb"), std::fclose);
    if (!f || std::fseek(f.get(), -22, SEEK_END) != 0) {
        return Fail("cannot read the file");
    }
    unsigned char e[22];
    if (std::fread(e, 1, sizeof e, f.get()) != sizeof e || Le32(e) != 0x06054b50U) {
        return Fail("no end record in the last 22 bytes");
    }
    std::vector<unsigned char> k(Le32(e + 12));
    if (std::fseek(f.get(), static_cast<long>(Le32(e + 16)), SEEK_SET) != 0 ||
        std::fread(k.data(), 1, k.size(), f.get()) != k.size()) {
        return Fail("cannot read the directory");
    }
    // The blocks the mender reads and inflates through (zip.h: 64 KiB in;
    // its reader asks for up to 128 KiB out).
    std::vector<unsigned char> be(size_t{1} << 16);
    std::vector<unsigned char> ki(size_t{1} << 17);
    uint64_t total = 0;
    for (size_t p = 0, n = 0; n < Le16(e + 10); ++n) {
        if (p + 46 > k.size() || Le32(&k[p]) != 0x02014b50U) {
            return Fail("a bad directory entry");
        }
        const unsigned char* r = &k[p];
        const uint32_t method = Le16(r + 10);
        uint64_t left = Le32(r + 20);
        unsigned char h[30];
        if (std::fseek(f.get(), static_cast<long>(Le32(r + 42)), SEEK_SET) != 0 ||
            std::fread(h, 1, sizeof h, f.get()) != sizeof h ||
            std::fseek(f.get(), static_cast<long>(Le16(h + 26)) + static_cast<long>(Le16(h + 28)),
                       SEEK_CUR) != 0) {
            return Fail("a bad local header");
        }
        p += 46 + Le16(r + 28) + Le16(r + 30) + Le16(r + 32);
        z_stream z{};
        if (method == 8 && inflateInit2(&z, -MAX_WBITS) != Z_OK) {
            return Fail("inflateInit2");
        }
        for (int rc = Z_OK; rc != Z_STREAM_END;) {
            if (z.avail_in == 0) {
                const size_t want = left < be.size() ? static_cast<size_t>(left) : be.size();
                const size_t got = want == 0 ? 0 : std::fread(be.data(), 1, want, f.get());
                if (method != 8) {
                    total += got;
                    left -= got;
                    if (left == 0 || got == 0) {
                        break;
                    }
                    continue;
                }
                if (got == 0) {
                    return Fail("a deflated entry cut short");
                }
                left -= got;
                z.next_in = be.data();
                z.avail_in = static_cast<uInt>(got);
            }
            z.next_out = ki.data();
            z.avail_out = static_cast<uInt>(ki.size());
            rc = inflate(&z, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END) {
                return Fail("a deflated entry that does not inflate");
            }
            total += ki.size() - z.avail_out;
        }
        if (method == 8) {
            inflateEnd(&z);
        }
    }
    std::printf("%llu\n", static_cast<unsigned long long>(total));
    return 0;
}
