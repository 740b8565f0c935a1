// The whole field in order, private to korido-rangsor: every racer with
// the number of fast laps, ranked so that ties are seen, where korido
// names the first of them alone.
#ifndef KORIDO_RANGSOR_H
#define KORIDO_RANGSOR_H

#include <algorithm>
#include <cstddef>
#include <vector>

#include "fuggvenyek.h"

namespace rangsor {

// The limit below which korido counts a lap as fast (Hany's own).
constexpr int kAlapHatar = 90;

struct Helyezett {
    int helyezes; // from 1; equals share the rank of the first of them
    int versenyzo;
    int gyors; // laps below the limit
};

// The laps of row i below hatar: the module's own count for korido's limit.
inline int Gyors(vector<vector<int>>& t, int i, int hatar)
{
    if (hatar == kAlapHatar) {
        return Hany(t, i);
    }
    const vector<int>& sor = t[static_cast<size_t>(i)];
    return static_cast<int>(std::count_if(sor.begin(), sor.end(), [hatar](int v) { return v < hatar; }));
}

// Every racer, most fast laps first and equals by number, ranked 1 2 2 4
// (standard competition ranking). The first is the racer korido's rule
// names for this limit, when its count is above 0.
inline std::vector<Helyezett> Rangsor(vector<vector<int>>& t, int hatar)
{
    std::vector<Helyezett> r;
    r.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        const auto v = static_cast<int>(i);
        r.push_back({0, v, Gyors(t, v, hatar)});
    }
    std::sort(r.begin(), r.end(), [](const Helyezett& a, const Helyezett& b) {
        return a.gyors != b.gyors ? a.gyors > b.gyors : a.versenyzo < b.versenyzo;
    });
    for (size_t i = 0; i < r.size(); ++i) {
        r[i].helyezes = i > 0 && r[i].gyors == r[i - 1].gyors ? r[i - 1].helyezes : static_cast<int>(i) + 1;
    }
    return r;
}

} // namespace rangsor

#endif
