// Benchmark runner: generates lap-time tables, then times korido against the
// obvious getline/istringstream reader and against the same table built
// from memory (with ordinary pages, and with huge pages: the floor),
// alternating them on the same files round by round. It reports the
// minimum, median and maximum wall time of each, the kernel's own peak
// resident set of the child (from wait4), and the huge pages the system
// granted and refused during each one's runs (from /proc/vmstat). See
// bench/README.md for the method.
#include "ablak.h"
#include "merce.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <numeric>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>
#if defined(KORIDO_ZLIB)
#include <zlib.h>
#endif

namespace {

struct Rng {
    uint64_t s;
    uint64_t next()
    {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
};

// Writes an N x M table of lap times in 60..130, so answers vary by seed.
void Generate(const std::string& path, uint64_t n, uint64_t m, uint64_t seed)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!f) {
        std::perror(path.c_str());
        std::exit(2);
    }
    Rng rng{seed * 0x9E3779B97F4A7C15ULL + 1};
    std::string buf;
    buf.reserve(1 << 20);
    buf += std::to_string(n) + ' ' + std::to_string(m) + '\n';
    for (uint64_t i = 0; i < n; ++i) {
        for (uint64_t j = 0; j < m; ++j) {
            const auto v = static_cast<unsigned>(60 + rng.next() % 71);
            if (v >= 100) {
                buf += static_cast<char>('0' + v / 100);
            }
            buf += static_cast<char>('0' + v / 10 % 10);
            buf += static_cast<char>('0' + v % 10);
            buf += j + 1 == m ? '\n' : ' ';
        }
        if (m == 0) {
            buf += '\n';
        }
        if (buf.size() > (1 << 20) - 64) {
            std::fwrite(buf.data(), 1, buf.size(), f.get());
            buf.clear();
        }
    }
    std::fwrite(buf.data(), 1, buf.size(), f.get());
}

// Writes the same kind of table as a Hungarian spreadsheet exports it: a
// BOM, a header, a column of names, semicolons, CR LF line ends.
void GenerateExport(const std::string& path, uint64_t n, uint64_t m, uint64_t seed)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!f) {
        std::perror(path.c_str());
        std::exit(2);
    }
    Rng rng{seed * 0x9E3779B97F4A7C15ULL + 1};
    std::string buf = "\xEF\xBB\xBFNev";
    for (uint64_t j = 0; j < m; ++j) {
        buf += ';';
        buf += std::to_string(j + 1);
        buf += ". kor";
    }
    buf += "\r\n";
    for (uint64_t i = 0; i < n; ++i) {
        buf += "Diak " + std::to_string(i);
        for (uint64_t j = 0; j < m; ++j) {
            buf += ';';
            buf += std::to_string(60 + rng.next() % 71);
            if (buf.size() > (1 << 20) - 64) {
                std::fwrite(buf.data(), 1, buf.size(), f.get());
                buf.clear();
            }
        }
        buf += "\r\n";
    }
    std::fwrite(buf.data(), 1, buf.size(), f.get());
}

#if defined(KORIDO_ZLIB)
// A teacher's workbook grown large: one sheet of n students and m laps as
// a spreadsheet writes it (shared strings for the names, each cell with
// its address), deflated through zlib entry by entry into an .xlsx.
void GenerateWorkbook(const std::string& path, uint64_t n, uint64_t m, uint64_t seed)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!f) {
        std::perror(path.c_str());
        std::exit(2);
    }
    const auto le = [](uint64_t x, int b) {
        std::string s;
        for (int i = 0; i < b; ++i) {
            s += static_cast<char>((x >> (8 * i)) & 0xFFU);
        }
        return s;
    };
    std::string konyvtar;
    uint64_t db = 0;
    // One entry: its local header, its data deflated as tolt() gives it,
    // then the header patched with the sizes and the CRC.
    const auto resz = [&](const std::string& nev, const std::function<bool(std::string&)>& tolt) {
        const auto hely = static_cast<uint64_t>(std::ftell(f.get()));
        const std::string ures(26, '\0');
        std::fwrite("PK\x03\x04", 1, 4, f.get());
        std::fwrite(ures.data(), 1, ures.size(), f.get());
        std::fwrite(nev.data(), 1, nev.size(), f.get());
        z_stream z{};
        deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        std::string be;
        std::vector<unsigned char> ki(1 << 20);
        uLong crc = crc32(0, nullptr, 0);
        uint64_t meret = 0;
        uint64_t tomor = 0;
        for (bool tovabb = true; tovabb;) {
            be.clear();
            tovabb = tolt(be);
            crc = crc32(crc, reinterpret_cast<const Bytef*>(be.data()), static_cast<uInt>(be.size()));
            meret += be.size();
            z.next_in = reinterpret_cast<Bytef*>(be.data());
            z.avail_in = static_cast<uInt>(be.size());
            do {
                z.next_out = ki.data();
                z.avail_out = static_cast<uInt>(ki.size());
                deflate(&z, tovabb ? Z_NO_FLUSH : Z_FINISH);
                const size_t kesz = ki.size() - z.avail_out;
                std::fwrite(ki.data(), 1, kesz, f.get());
                tomor += kesz;
            } while (z.avail_out == 0);
        }
        deflateEnd(&z);
        const std::string kozos = le(20, 2) + le(0, 2) + le(8, 2) + le(0, 4) + le(crc, 4) + le(tomor, 4) +
                                  le(meret, 4) + le(nev.size(), 2) + le(0, 2);
        const long vege = std::ftell(f.get());
        std::fseek(f.get(), static_cast<long>(hely + 4), SEEK_SET);
        std::fwrite(kozos.data(), 1, kozos.size(), f.get());
        std::fseek(f.get(), vege, SEEK_SET);
        konyvtar +=
            "PK\x01\x02" + le(20, 2) + kozos + le(0, 2) + le(0, 2) + le(0, 2) + le(0, 4) + le(hely, 4) + nev;
        ++db;
    };
    const auto egesz = [](const std::string& x) {
        return [x](std::string& be) {
            be = x;
            return false;
        };
    };
    resz("[Content_Types].xml", egesz("<Types/>"));
    resz("xl/workbook.xml", egesz("<workbook xmlns:r=\"r\"><sheets><sheet name=\"1. futam\" sheetId=\"1\" "
                                  "r:id=\"rId1\"/></sheets></workbook>"));
    resz("xl/_rels/workbook.xml.rels",
         egesz(R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"));
    uint64_t i = 0;
    resz("xl/sharedStrings.xml", [&](std::string& be) {
        if (i == 0) {
            be = "<sst><si><t>Nev</t></si>";
        }
        for (; i < n && be.size() < (1 << 20); ++i) {
            be += "<si><t>Diak " + std::to_string(i) + "</t></si>";
        }
        if (i < n) {
            return true;
        }
        be += "</sst>";
        return false;
    });
    std::vector<std::string> oszlopok(m + 1);
    for (uint64_t j = 0; j <= m; ++j) {
        for (uint64_t x = j + 1; x != 0; x = (x - 1) / 26) {
            oszlopok[j].insert(oszlopok[j].begin(), static_cast<char>('A' + (x - 1) % 26));
        }
    }
    Rng rng{seed * 0x9E3779B97F4A7C15ULL + 1};
    uint64_t sor = 0;
    resz("xl/worksheets/sheet1.xml", [&](std::string& be) {
        if (sor == 0) {
            be = R"(<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c>)";
            for (uint64_t j = 1; j <= m; ++j) {
                be += "<c r=\"" + oszlopok[j] + "1\"><v>" + std::to_string(j) + "</v></c>";
            }
            be += "</row>";
            sor = 1;
        }
        for (; sor <= n && be.size() < (1 << 20); ++sor) {
            const std::string r = std::to_string(sor + 1);
            be +=
                R"(<row r=")" + r + R"("><c r="A)" + r + R"(" t="s"><v>)" + std::to_string(sor) + "</v></c>";
            for (uint64_t j = 1; j <= m; ++j) {
                be += "<c r=\"" + oszlopok[j] + r + "\"><v>" + std::to_string(60 + rng.next() % 71) +
                      "</v></c>";
            }
            be += "</row>";
        }
        if (sor <= n) {
            return true;
        }
        be += "</sheetData></worksheet>";
        return false;
    });
    const auto kezdet = static_cast<uint64_t>(std::ftell(f.get()));
    const std::string vege = konyvtar + "PK\x05\x06" + le(0, 4) + le(db, 2) + le(db, 2) +
                             le(konyvtar.size(), 4) + le(kezdet, 4) + le(0, 2);
    std::fwrite(vege.data(), 1, vege.size(), f.get());
}
#endif

struct Shape {
    std::string name;
    std::string names; // korido's first line of input
    uint64_t rows = 0; // of all its files together, for the table's size
    uint64_t cells = 0;
    uint64_t bytes = 0;       // of all its files together
    bool memory = true;       // a single table the memory yardsticks can build
    double memTarget = 0;     // 0: no memory target
    double memTarget4k = 0;   // korido/memory at most this; 0: not judged
    double thpTarget = 0;     // korido/memory-thp at most this; 0: not judged
    double getlineTarget = 0; // korido must be at least this many times faster
    double limitTarget = 0;   // korido/limit at most this; 0: limit not run
    double rowsTarget = 0;    // korido/rows at most this; 0: rows not run
};

uint64_t FileSize(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

Shape Single(const std::string& dir, const std::string& name, uint64_t n, uint64_t m, uint64_t seed)
{
    const std::string file = name + ".txt";
    const std::string path = dir + "/" + file;
    if (FileSize(path) == 0) {
        Generate(path, n, m, seed);
    }
    Shape s;
    s.name = name;
    s.names = file;
    s.rows = n;
    s.cells = n * m;
    s.bytes = FileSize(path);
    return s;
}

Shape Small(const std::string& dir, int count, uint64_t seed)
{
    Shape s;
    s.name = "small" + std::to_string(count);
    s.memory = false;
    Rng rng{seed};
    for (int k = 0; k < count; ++k) {
        const uint64_t n = 1 + rng.next() % 40;
        const uint64_t m = 1 + rng.next() % 30;
        const std::string file = "small-" + std::to_string(k) + ".txt";
        const std::string path = dir + "/" + file;
        if (FileSize(path) == 0) {
            Generate(path, n, m, seed + static_cast<uint64_t>(k));
        }
        s.names += (k == 0 ? "" : " ") + file;
        s.rows += n;
        s.cells += n * m;
        s.bytes += FileSize(path);
    }
    return s;
}

struct Sample {
    double seconds;
    double userSeconds; // of processor time spent in the program itself
    double cpuSeconds;  // user and system time
    long maxrssKiB;
    uint64_t thpGranted; // huge pages the system gave at a fault meanwhile
    uint64_t thpRefused; // faults that asked for one and got 4 KiB pages
};

// The system's counters of huge pages given and refused at page faults, for
// every process: a busy machine adds its own, so they explain a slow run
// rather than measure the program.
std::pair<uint64_t, uint64_t> ThpCounters()
{
    std::ifstream f("/proc/vmstat");
    std::string key;
    uint64_t value = 0;
    uint64_t granted = 0;
    uint64_t refused = 0;
    while (f >> key >> value) {
        if (key == "thp_fault_alloc") {
            granted = value;
        } else if (key == "thp_fault_fallback") {
            refused = value;
        }
    }
    return {granted, refused};
}

// The processor every timed run is pinned to: the last this process may
// use, -1 where the system cannot pin. One core for all, so that the
// yardsticks share its caches and clock alike, and no run moves mid-way.
int Pinned()
{
    static const int cpu = [] {
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof set, &set) != 0) {
            return -1;
        }
        int last = -1;
        for (int c = 0; c < CPU_SETSIZE; ++c) {
            last = CPU_ISSET(c, &set) ? c : last;
        }
        return last;
    }();
    return cpu;
}

// Runs argv in dir with stdinPath as standard input and stdout into outPath.
Sample Run(const std::vector<std::string>& argv, const std::string& dir, const std::string& stdinPath,
           const std::string& outPath)
{
    const auto thpBefore = ThpCounters();
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(2);
    }
    if (pid == 0) {
        const int in = open(stdinPath.c_str(), O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0 || err < 0 || chdir(dir.c_str()) != 0) {
            _exit(127);
        }
        if (Pinned() >= 0) {
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(Pinned(), &set);
            sched_setaffinity(0, sizeof set, &set);
        }
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> args;
        args.reserve(argv.size() + 1);
        for (const auto& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage ru{};
    while (wait4(pid, &status, 0, &ru) < 0 && errno == EINTR) {
    }
    const auto stop = std::chrono::steady_clock::now();
    const auto thpAfter = ThpCounters();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::cerr << "command failed: " << argv[0] << '\n';
        std::exit(2);
    }
    const double user =
        static_cast<double>(ru.ru_utime.tv_sec) + static_cast<double>(ru.ru_utime.tv_usec) / 1e6;
    const double sys =
        static_cast<double>(ru.ru_stime.tv_sec) + static_cast<double>(ru.ru_stime.tv_usec) / 1e6;
    return {std::chrono::duration<double>(stop - start).count(),
            user,
            user + sys,
            ru.ru_maxrss,
            thpAfter.first - thpBefore.first,
            thpAfter.second - thpBefore.second};
}

std::string Slurp(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t k = v.size() / 2;
    return v.size() % 2 != 0 ? v[k] : (v[k - 1] + v[k]) / 2;
}

// The window kernel korido takes on this processor, by the reader's own
// table and processor tests.
std::string KernelNote()
{
    return std::string("this processor gives korido its ") + fuggvenyek::ablak::Valaszt().nev +
           " kernel, unless the build pins one";
}

std::string Fixed(double v, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// The leader's pass (Feladat) on tables in memory, against the plainest
// read of the same cells (their sum): whether it goes at the speed of
// memory, on the shapes of wide and tall, in this process pinned like the
// runs. The medians of the rounds, alternating, in seconds.
struct Menet {
    std::string shape;
    double pass;
    double read;
    double mb;
};

std::vector<Menet> Pass(int rounds, uint64_t q)
{
    if (Pinned() >= 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(Pinned(), &set);
        sched_setaffinity(0, sizeof set, &set);
    }
    std::vector<Menet> out;
    for (const auto& [name, n, m] : {std::make_tuple("wide", uint64_t{1000}, 50000 / q),
                                     std::make_tuple("tall", 1000000 / q, uint64_t{10})}) {
        std::vector<std::vector<int>> t(n, std::vector<int>(m));
        int v = 60;
        for (auto& row : t) {
            for (int& x : row) {
                x = merce::Kovetkezo(v);
            }
        }
        std::vector<double> pass;
        std::vector<double> read;
        volatile long sink = 0;
        for (int r = 0; r < rounds + 1; ++r) {
            for (int which = 0; which < 2; ++which) {
                const bool first = (r + which) % 2 == 0;
                const auto start = std::chrono::steady_clock::now();
                if (first) {
                    int ind = 0;
                    sink = sink + (Feladat(t, ind) ? ind : -1);
                } else {
                    long sum = 0;
                    for (const auto& row : t) {
                        sum += std::accumulate(row.begin(), row.end(), 0);
                    }
                    sink = sink + sum;
                }
                const double secs =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                if (r > 0) {
                    (first ? pass : read).push_back(secs);
                }
            }
        }
        out.push_back({name, Median(pass), Median(read), static_cast<double>(n * m * 4) / 1e6});
    }
    return out;
}

// The mender on an export and on a workbook, each against korido on what
// it wrote (and the workbook against its entries inflated alone): judge
// gets each target's value.
void Menders(const std::string& dir, int rounds, bool quick, uint64_t q, const std::string& korido,
             const std::function<void(const std::string&, double, bool, double)>& judge)
{
    // The mender on a spreadsheet's export as large as wide-x2, against
    // korido on what it writes: processor time (user and system), and wall
    // time, which includes putting the mended file on the disk (fsync).
    {
        const std::string csv = dir + "/export.csv";
        const std::string out = dir + "/export-javitott.txt";
        if (FileSize(csv) == 0) {
            GenerateExport(csv, 2000, 50000 / q, 8);
        }
        const std::string in = dir + "/export.in";
        std::ofstream(in) << "export-javitott.txt\n";
        std::vector<double> jc;
        std::vector<double> jt;
        std::vector<double> kc;
        std::string answer;
        for (int r = 0; r < rounds; ++r) {
            std::remove(out.c_str());
            std::remove((dir + "/export-nevek.lst").c_str());
            const Sample j = Run({JAVITO_EXE, csv}, dir, "/dev/null", dir + "/export.javito.out");
            const Sample k = Run({korido}, dir, in, dir + "/export.korido.out");
            jc.push_back(j.cpuSeconds);
            jt.push_back(j.seconds);
            kc.push_back(k.cpuSeconds);
            answer = Slurp(dir + "/export.korido.out");
        }
        if (answer.find("Eredmeny") == std::string::npos && answer.find("nem volt") == std::string::npos) {
            std::cerr << "export: korido did not read what korido-javito wrote: " << answer << '\n';
            std::exit(1);
        }
        const double mb = static_cast<double>(FileSize(csv)) / 1e6;
        std::printf(
            "\nthe mender on a %.1f MB export (%d rounds): korido-javito %.3f s CPU (%.3f s wall), korido on "
            "its output %.3f s CPU: %.2f\n",
            mb, rounds, Median(jc), Median(jt), Median(kc), Median(jc) / Median(kc));
        if (!quick) {
            judge("export: korido-javito / korido, CPU", Median(jc) / Median(kc), true, 2.0);
        }
    }
#if defined(KORIDO_ZLIB)
    // The mender on a large workbook, against korido on what it writes:
    // processor time and peak memory, which follows the longest row (the
    // table itself is korido's to hold).
    {
        const std::string xlsx = dir + "/munkafuzet.xlsx";
        if (FileSize(xlsx) == 0) {
            GenerateWorkbook(xlsx, 4000 / (quick ? 100 : 1), 10000 / (quick ? 100 : 1), 9);
        }
        const std::string in = dir + "/munkafuzet.in";
        std::ofstream(in) << "munkafuzet-javitott.txt\n";
        std::vector<double> jc;
        std::vector<double> kc;
        std::vector<double> zc;
        long jm = 0;
        long km = 0;
        std::string answer;
        for (int r = 0; r < rounds; ++r) {
            // Each round starts with another of the three.
            for (int i = 0; i < 3; ++i) {
                switch ((r + i) % 3) {
                case 0: {
                    std::remove((dir + "/munkafuzet-javitott.txt").c_str());
                    std::remove((dir + "/munkafuzet-nevek.lst").c_str());
                    const Sample j =
                        Run({JAVITO_EXE, xlsx}, dir, "/dev/null", dir + "/munkafuzet.javito.out");
                    jc.push_back(j.cpuSeconds);
                    jm = std::max(jm, j.maxrssKiB);
                    break;
                }
                case 1: {
                    const Sample k = Run({korido}, dir, in, dir + "/munkafuzet.korido.out");
                    kc.push_back(k.cpuSeconds);
                    km = std::max(km, k.maxrssKiB);
                    answer = Slurp(dir + "/munkafuzet.korido.out");
                    break;
                }
                default:
                    zc.push_back(Run({INFLATE_EXE, xlsx}, dir, "/dev/null", dir + "/munkafuzet.inflate.out")
                                     .cpuSeconds);
                }
            }
        }
        if (answer.find("Eredmeny") == std::string::npos && answer.find("nem volt") == std::string::npos) {
            std::cerr << "workbook: korido did not read what korido-javito wrote: " << answer << '\n';
            std::exit(1);
        }
        std::printf(
            "\nthe mender on a %.1f MB workbook (%.1f MB of table, %d rounds): korido-javito %.3f s CPU, "
            "peak %.1f MB; its entries inflated by zlib alone %.3f s CPU: %.2f; korido on its output %.3f s "
            "CPU, peak %.1f MB: %.2f of korido's CPU\n",
            static_cast<double>(FileSize(xlsx)) / 1e6,
            static_cast<double>(FileSize(dir + "/munkafuzet-javitott.txt")) / 1e6, rounds, Median(jc),
            static_cast<double>(jm) / 1024, Median(zc), Median(jc) / Median(zc), Median(kc),
            static_cast<double>(km) / 1024, Median(jc) / Median(kc));
        if (!quick) {
            judge("workbook: korido-javito / its entries inflated by zlib alone, CPU",
                  Median(jc) / Median(zc), true, 3.0);
            judge("workbook: korido-javito's peak memory / korido's",
                  static_cast<double>(jm) / static_cast<double>(km), true, 1.0);
        }
    }
#endif
}

} // namespace

int main(int argc, char** argv)
{
    bool quick = false;
    bool menderOnly = false;
    int rounds = 5;
    std::string dir = BENCH_DATA;
    const std::string korido = KORIDO_EXE;
    const std::string getlineExe = GETLINE_EXE;
    const std::string memoryExe = MEMORY_EXE;
    const std::string thpExe = MEMORY_THP_EXE;
    const std::string limitExe = LIMIT_EXE;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--quick") {
            quick = true;
        } else if (a == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--data" && i + 1 < argc) {
            dir = argv[++i];
        } else if (a == "--javito") {
            menderOnly = true;
        } else {
            std::cerr << "usage: korido_bench [--quick] [--javito] [--rounds R] [--data DIR]\n";
            return 2;
        }
    }
    if (quick) {
        rounds = 1;
        dir += "-quick";
    }
    mkdir(dir.c_str(), 0755);

    // Sizes divide by this in the smoke mode, which checks that everything
    // runs and agrees, not how fast.
    const uint64_t q = quick ? 1000 : 1;
    if (menderOnly) {
        // The mender's section alone, its data generated on first use.
        int judged = 0;
        int missed = 0;
        Menders(dir, rounds, quick, q, korido,
                [&](const std::string& what, double value, bool atMost, double target) {
                    const bool ok = atMost ? value <= target : value >= target;
                    ++judged;
                    missed += ok ? 0 : 1;
                    std::printf("%s %s (target %s%s): %s\n", what.c_str(), Fixed(value, 2).c_str(),
                                atMost ? "<= " : ">= ", Fixed(target, 2).c_str(), ok ? "met" : "missed");
                });
        std::printf("\n%d targets judged: %d met, %d missed\n", judged, judged - missed, missed);
        return 0;
    }
    std::cerr << "generating data in " << dir << " ...\n";
    std::vector<Shape> shapes;
    auto add = [&](Shape s, double memT, double thpT, double getlineT, bool mem) {
        s.memTarget4k = memT;
        s.thpTarget = thpT;
        s.getlineTarget = getlineT;
        s.memTarget = mem ? 1 : 0;
        shapes.push_back(std::move(s));
    };
    add(Single(dir, "wide", 1000, 50000 / q, 1), 1.3, 1.5, 4, true);
    // Tall's floor is the rows yardstick, which builds the rows as the
    // table's type must (memory-thp's region is no table of that type).
    add(Single(dir, "tall", 1000000 / q, 10, 2), 1.25, 0, 2.2, true);
    add(Single(dir, "oneline", 1, 50000000 / q, 3), 1.3, 1.5, 4, true);
    add(Small(dir, quick ? 20 : 2000, 4), 0, 0, 1, false);
    add(Single(dir, "wide-x0.25", 250, 50000 / q, 5), 0, 1.5, 0, false);
    add(Single(dir, "wide-x0.5", 500, 50000 / q, 6), 0, 1.5, 0, false);
    add(Single(dir, "wide-x2", 2000, 50000 / q, 7), 0, 1.5, 0, false);
    // The same 12.5 million lap times as wide-x0.25, on one line: how much
    // the rows' lengths alone cost.
    add(Single(dir, "oneline-x0.25", 1, 12500000 / q, 8), 0, 1.5, 0, false);
    const auto find = [&shapes](const std::string& name) -> const Shape& {
        return *std::find_if(shapes.begin(), shapes.end(),
                             [&name](const Shape& s) { return s.name == name; });
    };

    struct Stats {
        std::vector<double> t;
        std::vector<double> user;
        std::vector<double> cpu;
        long rss = 0;
        uint64_t thpGranted = 0;
        uint64_t thpRefused = 0;
    };
    std::map<std::string, Stats> stats;
    const std::vector<std::string> labels = {"korido", "korido-avx2", "korido-nq", "getline",
                                             "memory", "memory-thp",  "rows",      "limit"};
    // korido's user time on its AVX2 kernel, pinned (korido_avx2), where
    // this build has it and this processor runs it: the parse rate.
#ifdef KORIDO_AVX2_EXE
    const std::string avx2Exe = fuggvenyek::rendszer::VanAvx2() ? KORIDO_AVX2_EXE : "";
    const char* avx2Note = "this processor has no AVX2";
#else
    const std::string avx2Exe;
    const char* avx2Note = "this build has no x86 kernels";
#endif
    // The shapes whose parse rate is printed: the long rows and tall.
    const auto parseRate = [](const Shape& s) { return s.limitTarget > 0 || s.name == "tall"; };
    // The limit yardstick (limit.cpp) where korido is to be judged against
    // it: the long rows.
    for (Shape& s : shapes) {
        if (s.name == "wide" || s.name == "wide-x0.25" || s.name == "oneline") {
            s.limitTarget = 1.3;
        }
        if (s.name == "tall") {
            s.rowsTarget = 1.3;
        }
    }
    // Each round starts with a different yardstick, so that none always
    // follows the same one and inherits the state of memory it left.
    auto runAll = [&](bool record, size_t round) {
        for (const Shape& s : shapes) {
            const std::string in = dir + "/" + s.name + ".in";
            if (FileSize(in) == 0) {
                std::ofstream(in) << s.names << '\n';
            }
            std::vector<std::pair<std::string, std::vector<std::string>>> cmds = {
                {"korido", {korido}}, {"korido-nq", {KORIDO_NQ_EXE}}, {"getline", {getlineExe}}};
            if (s.memory) {
                const uint64_t m = s.rows != 0 ? s.cells / s.rows : 0;
                cmds.push_back({"memory", {memoryExe, std::to_string(s.rows), std::to_string(m)}});
                cmds.push_back({"memory-thp", {thpExe, std::to_string(s.rows), std::to_string(m)}});
            }
            if (!avx2Exe.empty() && parseRate(s)) {
                cmds.push_back({"korido-avx2", {avx2Exe}});
            }
            if (s.rowsTarget > 0) {
                const uint64_t m = s.rows != 0 ? s.cells / s.rows : 0;
                cmds.push_back({"rows", {ROWS_EXE, std::to_string(s.rows), std::to_string(m)}});
            }
            if (s.limitTarget > 0) {
                const uint64_t m = s.rows != 0 ? s.cells / s.rows : 0;
                cmds.push_back(
                    {"limit", {limitExe, dir + "/" + s.names, std::to_string(s.rows), std::to_string(m)}});
            }
            std::rotate(cmds.begin(), cmds.begin() + static_cast<std::ptrdiff_t>(round % cmds.size()),
                        cmds.end());
            for (const auto& [label, cmd] : cmds) {
                const std::string out = dir + "/" + s.name + "." + label + ".out";
                const Sample smp = Run(cmd, dir, in, out);
                if (record) {
                    Stats& st = stats[s.name + "/" + label];
                    st.t.push_back(smp.seconds);
                    st.user.push_back(smp.userSeconds);
                    st.cpu.push_back(smp.cpuSeconds);
                    st.rss = std::max(st.rss, smp.maxrssKiB);
                    st.thpGranted += smp.thpGranted;
                    st.thpRefused += smp.thpRefused;
                }
            }
            const std::string a = Slurp(dir + "/" + s.name + ".korido.out");
            if (a.empty() || a != Slurp(dir + "/" + s.name + ".getline.out")) {
                std::cerr << s.name << ": korido and getline disagree\n";
                std::exit(1);
            }
            if (a != Slurp(dir + "/" + s.name + ".korido-nq.out")) {
                std::cerr << s.name << ": korido and korido without the memory question disagree\n";
                std::exit(1);
            }
            if (!avx2Exe.empty() && parseRate(s) && a != Slurp(dir + "/" + s.name + ".korido-avx2.out")) {
                std::cerr << s.name << ": korido and korido on its AVX2 kernel disagree\n";
                std::exit(1);
            }
        }
    };
    std::cerr << "warm-up ...\n";
    runAll(false, 0);
    for (int r = 0; r < rounds; ++r) {
        std::cerr << "round " << r + 1 << "/" << rounds << " ...\n";
        runAll(true, static_cast<size_t>(r));
    }
    // Every ratio is of processor time, user and system, the medians of the
    // rounds: on one pinned core it varies less than wall time, and it
    // holds what the kernel does for a program (reading, clearing pages).
    const auto median = [&stats](const Shape& s, const std::string& label) {
        return Median(stats[s.name + "/" + label].cpu);
    };
    const auto medianUser = [&stats](const Shape& s, const std::string& label) {
        return Median(stats[s.name + "/" + label].user);
    };

    std::printf("%d round(s) after a warm-up, alternating; every run pinned to %s; times are medians of "
                "processor time (user and system), memory the peak RSS; %s\n\n",
                rounds,
                Pinned() >= 0 ? ("CPU " + std::to_string(Pinned())).c_str() : "no CPU (not supported)",
                KernelNote().c_str());
    if (quick) {
        std::printf("smoke mode: tables %llu times smaller, one round; the ratios below are of files too "
                    "small to time and are not judged\n\n",
                    static_cast<unsigned long long>(q));
    }
    std::printf(
        "| shape | MB | korido CPU s | getline CPU s | memory CPU s | memory-thp CPU s | korido/memory | "
        "korido/memory-thp | getline/korido | korido MiB | table MiB | memory limit MiB |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    // Each target judged gives one line that names it and its outcome.
    int judged = 0;
    int missed = 0;
    std::vector<std::string> verdicts;
    auto judge = [&](const std::string& what, double value, bool atMost, double target) {
        const bool ok = atMost ? value <= target : value >= target;
        ++judged;
        missed += ok ? 0 : 1;
        verdicts.push_back(what + " " + Fixed(value, 2) + " (target " + (atMost ? "<= " : ">= ") +
                           Fixed(target, 2) + "): " + (ok ? "met" : "missed"));
    };
    for (const Shape& s : shapes) {
        const double mb = static_cast<double>(s.bytes) / 1e6;
        const double k = median(s, "korido");
        const double g = median(s, "getline");
        const double me = s.memory ? median(s, "memory") : 0;
        const double th = s.memory ? median(s, "memory-thp") : 0;
        const double rss = static_cast<double>(stats[s.name + "/korido"].rss) / 1024;
        // A row costs its 24-byte vector and the allocator's 8 to 16 bytes.
        const double table = static_cast<double>(s.rows * 24 + s.cells * 4) / (1024.0 * 1024.0);
        const double limit = 1.1 * table + 32;
        std::printf("| %s | %.1f | %.3f | %.3f | %s | %s | %s | %s | %.2f | %.1f | %.1f | %.1f |\n",
                    s.name.c_str(), mb, k, g, s.memory ? Fixed(me, 3).c_str() : "",
                    s.memory ? Fixed(th, 3).c_str() : "", s.memory ? Fixed(k / me, 2).c_str() : "",
                    s.memory ? Fixed(k / th, 2).c_str() : "", g / k, rss, table, limit);
        if (quick) {
            continue;
        }
        if (s.memTarget4k > 0) {
            judge(s.name + ": korido/memory", k / me, true, s.memTarget4k);
        }
        if (s.thpTarget > 0) {
            judge(s.name + ": korido/memory-thp", k / th, true, s.thpTarget);
        }
        if (s.getlineTarget > 0) {
            judge(s.name + ": getline/korido", g / k, false, s.getlineTarget);
        }
        if (s.memTarget > 0) {
            judge(s.name + ": peak memory / (1.1 x table + 32 MiB)", rss / limit, true, 1.0);
        }
    }

    // Against the limit: the file read through korido's block while a table
    // in huge pages is written, without parsing.
    // And against the floors: the limit for long rows, the rows yardstick
    // (the rows of the table's type in huge pages, no file) for tall.
    std::printf("\n| shape | korido CPU s | floor | floor CPU s | korido/floor |\n|---|---|---|---|---|\n");
    for (const Shape& s : shapes) {
        for (const auto& [floor, target] : {std::make_pair(std::string("limit"), s.limitTarget),
                                            std::make_pair(std::string("rows"), s.rowsTarget)}) {
            if (target > 0) {
                const double k = median(s, "korido");
                const double l = median(s, floor);
                std::printf("| %s | %.3f | %s | %.3f | %.2f |\n", s.name.c_str(), k, floor.c_str(), l, k / l);
                if (!quick) {
                    judge(s.name + ": korido/" + floor, k / l, true, target);
                }
            }
        }
    }

    // What the memory question costs: korido's processor time (user and
    // system) against the same build that never asks the machine.
    std::printf("\n| shape | korido CPU s | without the memory question s | ratio |\n|---|---|---|---|\n");
    for (const Shape& s : shapes) {
        const double c = Median(stats[s.name + "/korido"].cpu);
        const double n = Median(stats[s.name + "/korido-nq"].cpu);
        std::printf("| %s | %.4f | %.4f | %.3f |\n", s.name.c_str(), c, n, c / n);
        if (!quick) {
            judge(s.name + ": CPU with / without the memory question", c / n, true, 1.01);
        }
    }

    // The parse rate: the file's bytes per second of korido's own processor
    // time (user time; the system's reading and page clearing are not
    // parsing), as it comes and on its AVX2 kernel.
    std::printf("\n| shape | korido user s | GB/s | on AVX2: user s | GB/s |\n|---|---|---|---|---|\n");
    for (const Shape& s : shapes) {
        if (parseRate(s)) {
            const double gb = static_cast<double>(s.bytes) / 1e9;
            const double u = medianUser(s, "korido");
            const double ua = avx2Exe.empty() ? 0 : medianUser(s, "korido-avx2");
            std::printf("| %s | %.3f | %.2f | %s | %s |\n", s.name.c_str(), u, gb / u,
                        avx2Exe.empty() ? "" : Fixed(ua, 3).c_str(),
                        avx2Exe.empty() ? "" : Fixed(gb / ua, 2).c_str());
            if (s.name == "wide" && !quick) {
                if (avx2Exe.empty()) {
                    std::printf("\nwide: parse rate on the AVX2 kernel not judged: %s\n", avx2Note);
                } else {
                    judge("wide: parse rate on the AVX2 kernel, GB per second of user time", gb / ua, false,
                          3.0);
                }
            }
        }
    }

    // Where the time went: the spread of each yardstick's runs, and what
    // the system did about huge pages meanwhile (per run, all processes).
    std::printf("\n| shape | yardstick | wall min / median / max s | CPU min / median / max s | huge pages "
                "granted / run | refused / run |\n"
                "|---|---|---|---|---|---|\n");
    for (const Shape& s : shapes) {
        for (const std::string& label : labels) {
            const auto it = stats.find(s.name + "/" + label);
            if (it == stats.end()) {
                continue;
            }
            const Stats& st = it->second;
            const auto [lo, hi] = std::minmax_element(st.t.begin(), st.t.end());
            const auto [clo, chi] = std::minmax_element(st.cpu.begin(), st.cpu.end());
            const auto n = static_cast<double>(st.t.size());
            std::printf("| %s | %s | %.3f / %.3f / %.3f | %.3f / %.3f / %.3f | %.0f | %.0f |\n",
                        s.name.c_str(), label.c_str(), *lo, Median(st.t), *hi, *clo, Median(st.cpu), *chi,
                        static_cast<double>(st.thpGranted) / n, static_cast<double>(st.thpRefused) / n);
        }
    }

    std::printf("\n| wide size | MB | korido CPU s | s per 100 MB | vs x1 |\n|---|---|---|---|---|\n");
    const Shape& wide = find("wide");
    const double perMBx1 = median(wide, "korido") / (static_cast<double>(wide.bytes) / 1e6);
    for (const char* name : {"wide-x0.25", "wide-x0.5", "wide", "wide-x2"}) {
        const Shape& s = find(name);
        const double mb = static_cast<double>(s.bytes) / 1e6;
        const double k = median(s, "korido");
        std::printf("| %s | %.1f | %.3f | %.3f | %.2f |\n", name, mb, k, 100 * k / mb, k / mb / perMBx1);
        if (s.name == "wide-x2" && !quick) {
            judge("wide-x2: time per MB vs wide", k / mb / perMBx1, true, 1.15);
        }
    }
    const double rowsVsLine = median(find("wide-x0.25"), "korido") / median(find("oneline-x0.25"), "korido");
    std::printf("\nthe same lap times in 250 rows (wide-x0.25) and on one line (oneline-x0.25): korido %.3f "
                "s and %.3f s "
                "(%.2f)\n",
                median(find("wide-x0.25"), "korido"), median(find("oneline-x0.25"), "korido"), rowsVsLine);
    if (!quick) {
        judge("wide-x0.25 / oneline-x0.25: korido, rows against one line", rowsVsLine, true, 1.5);
    }
    std::printf(
        "\n| table in memory | MB | leader's pass s | GB/s | a read of its cells s | GB/s | pass/read |\n"
        "|---|---|---|---|---|---|---|\n");
    for (const Menet& m : Pass(rounds, q)) {
        std::printf("| %s | %.1f | %.4f | %.2f | %.4f | %.2f | %.2f |\n", m.shape.c_str(), m.mb, m.pass,
                    m.mb / 1e3 / m.pass, m.read, m.mb / 1e3 / m.read, m.pass / m.read);
        if (!quick) {
            judge(m.shape + ": the leader's pass / a read of its cells", m.pass / m.read, true, 1.1);
        }
    }
    Menders(dir, rounds, quick, q, korido, judge);
    // The ranking of the tall and wide tables in each form, against korido
    // on the same file: processor time and peak memory. The page holds a
    // table's first 1000 racers (the rest counted), so it is judged as the
    // report is, with room for its markup.
    // One ranking against korido reading in's names, round after round:
    // the ranking's median CPU, its ratio to korido's, their peak memories'.
    struct Rangsorolas {
        double cpu;
        double arany;
        double peakMB;
        double memoria;
    };
    const auto rangsorol = [&](const std::vector<std::string>& komando, const std::string& in) {
        std::vector<double> rc;
        std::vector<double> kc;
        long rm = 0;
        long km = 0;
        for (int r = 0; r < rounds; ++r) {
            std::remove((dir + "/rangsor.html").c_str());
            const Sample x = Run(komando, dir, "/dev/null", dir + "/rangsor.out");
            const Sample k = Run({korido}, dir, in, dir + "/rangsor.korido.out");
            rc.push_back(x.cpuSeconds);
            kc.push_back(k.cpuSeconds);
            rm = std::max(rm, x.maxrssKiB);
            km = std::max(km, k.maxrssKiB);
        }
        return Rangsorolas{Median(rc), Median(rc) / Median(kc), static_cast<double>(rm) / 1024,
                           static_cast<double>(rm) / static_cast<double>(km)};
    };
    {
        std::printf("\n| ranking | form | CPU s | of korido's | peak MB | of korido's "
                    "|\n|---|---|---|---|---|---|\n");
        for (const char* alak : {"tall", "wide"}) {
            const std::string file = std::string(alak) + ".txt";
            const std::string in = dir + "/" + alak + ".rangsor.in";
            std::ofstream(in) << file << "\n";
            const struct {
                const char* nev;
                std::vector<std::string> argv;
                double cel;
            } formak[] = {
                {"report", {RANGSOR_EXE, file}, 1.5},
                {"tsv", {RANGSOR_EXE, "--tsv", file}, 1.5},
                {"csv", {RANGSOR_EXE, "--csv", file}, 1.5},
                {"page", {RANGSOR_EXE, "--html", dir + "/rangsor.html", file}, 3.0},
            };
            for (const auto& f : formak) {
                const Rangsorolas m = rangsorol(f.argv, in);
                std::printf("| %s | %s | %.3f | %.2f | %.1f | %.2f |\n", alak, f.nev, m.cpu, m.arany,
                            m.peakMB, m.memoria);
                if (!quick) {
                    judge(std::string(alak) + ": korido-rangsor " + f.nev + " / korido, CPU", m.arany, true,
                          f.cel);
                    judge(std::string(alak) + ": korido-rangsor " + f.nev + " / korido, peak memory",
                          m.memoria, true, 1.5);
                }
            }
        }
    }
    // The season by name over two heats of tall's size, one names file for
    // both, against korido reading the two heats.
    {
        const uint64_t n = 1000000 / q;
        const Shape b = Single(dir, "tall-b", n, 10, 12);
        const std::string nevek = dir + "/tall.nevek";
        if (FileSize(nevek) == 0) {
            std::ofstream f(nevek);
            for (uint64_t i = 0; i < n; ++i) {
                f << "Tanulo " << i << '\n';
            }
        }
        const std::string in = dir + "/ideny.in";
        std::ofstream(in) << "tall.txt " << b.names << "\n";
        // With each heat's report before it (two million lines more, the
        // larger part of what it writes), and the season alone.
        const struct {
            const char* nev;
            const char* kapcsolo;
        } idenyek[] = {
            {"season by name", "--osszesen"},
            {"season alone by name", "--csak-osszesen"},
        };
        for (const auto& i : idenyek) {
            const Rangsorolas m =
                rangsorol({RANGSOR_EXE, i.kapcsolo, "--nevek", nevek, "tall.txt", b.names}, in);
            std::printf("| tall x 2 | %s | %.3f | %.2f | %.1f | %.2f |\n", i.nev, m.cpu, m.arany, m.peakMB,
                        m.memoria);
            if (!quick) {
                judge(std::string("tall x 2: korido-rangsor ") + i.nev + " / korido, CPU", m.arany, true,
                      3.0);
                judge(std::string("tall x 2: korido-rangsor ") + i.nev + " / korido, peak memory", m.memoria,
                      true, 1.5);
            }
        }
    }
    std::printf("\n");
    if (quick) {
        std::printf("smoke mode: sizes divided by %llu; everything ran and korido agreed with getline; "
                    "no target judged\n",
                    static_cast<unsigned long long>(q));
        return 0;
    }
    for (const auto& v : verdicts) {
        std::printf("%s\n", v.c_str());
    }
    std::printf("\n%d targets judged (speed against the floors, the memory yardsticks and getline, the parse "
                "rate, peak memory, scaling, rows against one line): %d met, %d missed\n",
                judged, judged - missed, missed);
    return 0;
}
