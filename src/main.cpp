// korido: for every data file named on the first line of standard input,
// prints the racer with the most laps below 90.
#include "fuggvenyek.h"

#include <sstream>

int main()
{
    string lista;
    getline(cin, lista);
    stringstream fajlok(lista);
    vector<vector<int>> x;
    int ind = 0;
    string fn;
    // cerr is tied to cout, so every message first flushes the pending
    // output: a failed write shows up in cout's state right after.
    while (cout && fajlok >> fn) {
        cout << fn << ':';
        if (AdatbeFajl(fn, x)) {
            if (Feladat(x, ind)) {
                cout << "Eredmeny:" << ind << '\n' << flush;
            } else {
                cout << "nem volt\n";
            }
        }
    }
    if (!cout.flush()) {
        cerr << "Irasi hiba!\n";
        return 1;
    }
    return 0;
}
