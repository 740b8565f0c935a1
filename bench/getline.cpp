// The getline yardstick: the same job written the obvious way, a getline
// per line and an istringstream per line into the same nested-vector table.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace std;

namespace {

// Takes n and m from the first line, then one further line per row. Both failure returns come
// before t is touched, so main can simply go on to the next name.
bool Olvas(const string& nev, vector<vector<int>>& t)
{
    ifstream f(nev);
    if (!f) {
        cerr << "Hibas fajl!\n";
        return false;
    }
    string sor;
    if (!getline(f, sor) || sor.empty()) {
        cerr << "Ures fajl!\n";
        return false;
    }
    istringstream fej(sor);
    int n = 0;
    int m = 0;
    fej >> n >> m;
    // Replaces whatever the previous file left, since main passes the same table each time.
    t.assign(static_cast<size_t>(n), vector<int>(static_cast<size_t>(m)));
    for (auto& r : t) {
        getline(f, sor);
        istringstream s(sor);
        for (int& v : r) {
            s >> v;
        }
    }
    return true;
}

} // namespace

int main()
{
    string lista;
    // Only the first line of input counts; its names are split at whitespace.
    getline(cin, lista);
    istringstream fajlok(lista);
    vector<vector<int>> t;
    string fn;
    while (fajlok >> fn) {
        cout << fn << ':';
        if (!Olvas(fn, t)) {
            continue;
        }
        int ind = -1;
        int maxi = 0;
        for (size_t i = 0; i < t.size(); ++i) {
            int db = 0;
            for (const int v : t[i]) {
                db += v < 90 ? 1 : 0;
            }
            // Strictly greater, so the first of equal rows wins: counts 0, 3, 3 give index 1, and
            // all zeros leave ind at -1.
            if (db > maxi) {
                maxi = db;
                ind = static_cast<int>(i);
            }
        }
        if (ind >= 0) {
            cout << "Eredmeny:" << ind << '\n' << flush;
        } else {
            cout << "nem volt\n";
        }
    }
    return 0;
}
