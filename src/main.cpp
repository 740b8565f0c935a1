// korido: for every data file named on the first line of standard input,
// prints the racer with the most laps below 90.
#include "fuggvenyek.h"

int main()
{
    string lista;
    getline(cin, lista);
    vector<vector<int>> x;
    int ind = 0;
    // The names are the words of the line, split on the blanks of a
    // formatted read; taking them in place spares a long list a second copy.
    const char* const feher = " \t\n\v\f\r";
    size_t kezd = lista.find_first_not_of(feher);
    // cerr is tied to cout, so every message first flushes the pending
    // output: a failed write shows up in cout's state right after, as a
    // message that could not be written shows in cerr's.
    while (cout && cerr && kezd != string::npos) {
        const size_t veg = lista.find_first_of(feher, kezd);
        const string fn = lista.substr(kezd, veg - kezd);
        kezd = lista.find_first_not_of(feher, veg);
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
    // A lost message is lost output too, with nowhere left to say so.
    return cerr ? 0 : 1;
}
