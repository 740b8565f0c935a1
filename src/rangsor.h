// The whole field in order, private to korido-rangsor: every racer with
// the number of fast laps, ranked so that ties are seen, where korido
// names the first of them alone.
#ifndef KORIDO_RANGSOR_H
#define KORIDO_RANGSOR_H

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "fuggvenyek.h"
#include "memoria.h"

namespace rangsor {

// The limit below which korido counts a lap as fast (Hany's own).
constexpr int kAlapHatar = 90;

// A season's column: a heat's count for each racer of the season, -1
// where the racer did not run it.
struct Oszlop {
    std::string nev;
    std::vector<int> gyors;
};

struct Helyezett {
    int helyezes; // from 1; equals share the rank of the first of them
    int versenyzo;
    int gyors; // laps below the limit
};

// v sized to n items, its storage advised for huge pages first: a million
// racers' counts and ranks took 3,700 page faults of 4 KiB, which on a
// virtual machine cost a fifth of the ranking's time.
template <class T> void Meretez(std::vector<T>& v, size_t n)
{
    v.reserve(n);
    fuggvenyek::rendszer::HugePages(v.data(), n * sizeof(T));
    v.resize(n);
}

// The laps of row i below hatar: the module's own count for korido's limit.
inline int Gyors(vector<vector<int>>& t, int i, int hatar)
{
    if (hatar == kAlapHatar) {
        return Hany(t, i);
    }
    const vector<int>& sor = t[static_cast<size_t>(i)];
    return static_cast<int>(std::count_if(sor.begin(), sor.end(), [hatar](int v) { return v < hatar; }));
}

// The fast laps of every racer.
inline std::vector<int> Szamok(vector<vector<int>>& t, int hatar)
{
    std::vector<int> gyors;
    Meretez(gyors, t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        gyors[i] = Gyors(t, static_cast<int>(i), hatar);
    }
    return gyors;
}

// Every racer by its count of fast laps (gyors[i] of racer i, a table's or
// a season's), most first and equals by number, ranked 1 2 2 4 (standard
// competition ranking). For one table the first is the racer korido's rule
// names for this limit, when its count is above 0.
inline std::vector<Helyezett> Rangsor(const std::vector<int>& gyors)
{
    const size_t n = gyors.size();
    int legtobb = 0;
    for (const int g : gyors) {
        legtobb = std::max(legtobb, g);
    }
    // Counted into place by the number of fast laps, racers in their own
    // order within each count: a quarter of the time a comparison sort of
    // a million racers took. Counts can be as large as a row, so only
    // where they are no more than the racers and a margin.
    std::vector<Helyezett> r;
    Meretez(r, n);
    if (static_cast<size_t>(legtobb) <= n + 1024) {
        std::vector<size_t> hely(static_cast<size_t>(legtobb) + 2, 0);
        for (const int g : gyors) {
            ++hely[static_cast<size_t>(legtobb - g) + 1];
        }
        for (size_t k = 1; k < hely.size(); ++k) {
            hely[k] += hely[k - 1];
        }
        // A count's rank is where its racers begin, known before they are
        // placed: no second pass over the field.
        const std::vector<size_t> elso(hely);
        for (size_t i = 0; i < n; ++i) {
            const auto k = static_cast<size_t>(legtobb - gyors[i]);
            r[hely[k]++] = {static_cast<int>(elso[k]) + 1, static_cast<int>(i), gyors[i]};
        }
    } else {
        for (size_t i = 0; i < n; ++i) {
            r[i] = {0, static_cast<int>(i), gyors[i]};
        }
        std::stable_sort(r.begin(), r.end(),
                         [](const Helyezett& a, const Helyezett& b) { return a.gyors > b.gyors; });
        for (size_t i = 0; i < r.size(); ++i) {
            r[i].helyezes =
                i > 0 && r[i].gyors == r[i - 1].gyors ? r[i - 1].helyezes : static_cast<int>(i) + 1;
        }
    }
    return r;
}

inline std::vector<Helyezett> Rangsor(vector<vector<int>>& t, int hatar)
{
    return Rangsor(Szamok(t, hatar));
}

} // namespace rangsor

#endif
