// korido: for every data file named on the first line of standard input,
// prints the racer with the most laps below 90.
// File offsets of 64 bits here too: the names' reader shares the system
// doors, which ask for them, and the plain compiler line sets nothing.
#ifndef _FILE_OFFSET_BITS
#define _FILE_OFFSET_BITS 64
#endif

#include "fuggvenyek.h"
#include "nevsor.h"

int main()
{
    const nevsor::Konzol konzol;
    nevsor::Varakozas(cerr, "korido", false);
    nevsor::Nevsor nevek(cin.rdbuf());
    vector<vector<int>> x;
    int ind = 0;
    // cerr is tied to cout, so every message first flushes the pending
    // output: a failed write shows up in cout's state right after, as a
    // message that could not be written shows in cerr's.
    while (cout && cerr && nevek.Kovetkezo(cout)) {
        // Each name in the bytes it was given; a console is shown its letters.
        cout << (konzol.Kimenet() ? fuggvenyek::rendszer::Utf8Nev(nevek.nev()) : nevek.nev()) << ':';
        if (nevek.hosszu()) {
            // No file has such a name; it was never held whole to be opened.
            cerr << "Hibas fajl!\n";
        } else if (AdatbeFajl(nevek.nev(), x)) {
            if (Feladat(x, ind)) {
                cout << "Eredmeny:" << ind << '\n' << flush;
            } else {
                cout << "nem volt\n";
            }
        }
    }
    nevsor::Bezaras();
    if (!cout.flush()) {
        cerr << "Irasi hiba!\n";
        return 1;
    }
    // A lost message is lost output too, with nowhere left to say so.
    return cerr ? 0 : 1;
}
