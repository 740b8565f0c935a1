// A workbook's reading on any bytes: the zip's directory and inflate, the
// XML, the two formats' sheets and the cells made lines. The first byte
// chooses: even, the rest is the file itself; odd, the rest is a sheet's
// XML (bit 1: an .ods's content.xml), stored in a zip that is otherwise
// sound, so that mutations reach the XML and the cells past the zip's
// checksums. The XML is read through blocks of 16 to 79 bytes; each sheet
// goes through the mender's decision stage. Nothing crashes or reads out
// of bounds; a table written has a line a row, none holding a line end of
// its own; every refusal names the sheet.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "dontes.h"
#include "munkalap.h"

namespace {

std::string Le(uint64_t x, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += static_cast<char>(i < 8 ? (x >> (8 * i)) & 0xFFU : 0);
    }
    return s;
}

// A zip of stored entries.
std::string Zip(const std::string (&nevek)[3], const std::string (&adatok)[3])
{
    std::string zip;
    std::string konyvtar;
    for (int i = 0; i < 3; ++i) {
        const uLong crc =
            crc32(0, reinterpret_cast<const Bytef*>(adatok[i].data()), static_cast<uInt>(adatok[i].size()));
        const std::string kozos = Le(20, 2) + Le(0, 2) + Le(0, 2) + Le(0, 4) + Le(crc, 4) +
                                  Le(adatok[i].size(), 4) + Le(adatok[i].size(), 4) + Le(nevek[i].size(), 2) +
                                  Le(0, 2);
        konyvtar +=
            Le(0x02014b50, 4) + Le(20, 2) + kozos + Le(0, 6) + Le(0, 4) + Le(zip.size(), 4) + nevek[i];
        zip += Le(0x04034b50, 4) + kozos + nevek[i] + adatok[i];
    }
    return zip + konyvtar + Le(0x06054b50, 4) + Le(0, 4) + Le(3, 2) + Le(3, 2) + Le(konyvtar.size(), 4) +
           Le(zip.size(), 4) + Le(0, 2);
}

struct Latogato {
    std::unique_ptr<munkalap::Munkalap> m;
    std::FILE* cellak = nullptr;
    Latogato() = default;
    Latogato(const Latogato&) = delete;
    Latogato& operator=(const Latogato&) = delete;
    ~Latogato()
    {
        if (cellak != nullptr) {
            std::fclose(cellak);
        }
    }
    bool Lap(const std::string&, bool)
    {
        if (cellak != nullptr) {
            std::fclose(cellak);
        }
        cellak = std::tmpfile();
        m.reset(cellak == nullptr ? nullptr : new munkalap::Munkalap("f:lap", cellak));
        return m != nullptr;
    }
    bool Sor(uint32_t s, const munkafuzet::Cella* c, size_t db) { return m->Sor(s, c, db); }
    bool LapVege() const
    {
        std::FILE* sorok = std::tmpfile();
        std::FILE* nevek = std::tmpfile();
        std::FILE* ki = std::tmpfile();
        if (sorok != nullptr && nevek != nullptr && ki != nullptr) {
            munkalap::Munkalap& lap = *m;
            dontes::Dontes d([&lap](uint64_t s, uint64_t o) { return lap.Hely(s, o); }, sorok, nevek);
            if (lap.Dont(d) && d.Kiir(ki)) {
                // The counts line and a line a row, none with a line end
                // of its own.
                uint64_t n = 0;
                std::rewind(ki);
                for (int c = std::fgetc(ki); c != EOF; c = std::fgetc(ki)) {
                    n += c == '\n' ? 1 : 0;
                    if (c == '\r') {
                        std::abort();
                    }
                }
                if (n != d.n() + 1) {
                    std::abort();
                }
            } else if (d.Hely(d.hiba().sor, d.hiba().oszlop).compare(0, 5, "f:lap") != 0) {
                // Every refusal names the sheet, and its cell where it has one.
                std::abort();
            }
        }
        for (std::FILE* f : {sorok, nevek, ki}) {
            if (f != nullptr) {
                std::fclose(f);
            }
        }
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* adat, size_t db)
{
    if (db == 0) {
        return 0;
    }
    const std::string be(reinterpret_cast<const char*>(adat + 1), db - 1);
    std::string fajl = be;
    if ((adat[0] & 1U) != 0) {
        if ((adat[0] & 2U) != 0) {
            const std::string nevek[3] = {"mimetype", "content.xml", "META-INF/manifest.xml"};
            const std::string adatok[3] = {"application/vnd.oasis.opendocument.spreadsheet", be, "<m/>"};
            fajl = Zip(nevek, adatok);
        } else {
            const std::string nevek[3] = {"xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                          "xl/worksheets/a.xml"};
            const std::string adatok[3] = {
                "<workbook><sheets><sheet name=\"a\" r:id=\"r1\"/><sheet name=\"b\" "
                "r:id=\"r1\"/></sheets></workbook>",
                "<Relationships><Relationship Id=\"r1\" Target=\"worksheets/a.xml\"/></Relationships>", be};
            fajl = Zip(nevek, adatok);
        }
    }
    std::FILE* f = std::tmpfile();
    if (f != nullptr && std::fwrite(fajl.data(), 1, fajl.size(), f) == fajl.size() && std::fflush(f) == 0) {
        munkafuzet::Munkafuzet w;
        w.blokk = 16 + adat[0] / 4 % 64;
        if (w.Nyit(f, fajl.size())) {
            Latogato l;
            w.Olvas(l);
        }
    }
    if (f != nullptr) {
        std::fclose(f);
    }
    return 0;
}
