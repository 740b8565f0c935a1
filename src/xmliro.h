// XML written for a workbook's parts: text and attribute values escaped,
// and what XML 1.0 cannot hold at all made into what it can.
#ifndef KORIDO_XMLIRO_H
#define KORIDO_XMLIRO_H

#include <cstddef>
#include <string>

namespace xml {

// s appended to ki as XML text or a quoted attribute's value: the markup's
// characters as entities, a CR as a reference (a reader would make it a
// line feed), a tab and a line feed too, which an attribute's value
// would make blanks. A control character XML 1.0 has no room for,
// and the non-characters U+FFFE and U+FFFF, become U+FFFD, the character
// shown for one that cannot be: seen as a mark where the name had an
// unseen byte, rather than the whole workbook refused by its reader.
inline void Szoveg(std::string& ki, const std::string& s)
{
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '&':
            ki += "&amp;";
            break;
        case '<':
            ki += "&lt;";
            break;
        case '>':
            ki += "&gt;";
            break;
        case '"':
            ki += "&quot;";
            break;
        case '\t':
            ki += "&#9;";
            break;
        case '\n':
            ki += "&#10;";
            break;
        case '\r':
            ki += "&#13;";
            break;
        default:
            if (u < 0x20 || (u == 0xEF && i + 2 < s.size() && s[i + 1] == '\xBF' &&
                             (s[i + 2] == '\xBE' || s[i + 2] == '\xBF'))) {
                ki += "\xEF\xBF\xBD";
                i += u == 0xEF ? 2 : 0;
            } else {
                ki += c;
            }
        }
    }
}

inline std::string Szoveg(const std::string& s)
{
    std::string ki;
    Szoveg(ki, s);
    return ki;
}

} // namespace xml

#endif
