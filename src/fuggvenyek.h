// Lap-time table functions: a table holds one row per racer and one
// integer lap time per column, both numbered from 0.
#ifndef KORIDO_FUGGVENYEK_H
#define KORIDO_FUGGVENYEK_H

#include <iostream>
#include <string>
#include <vector>

using namespace std;

// Fills t from the data file fname. On a file that cannot be read, is empty
// or is not a well-formed table, writes a message to cerr, returns false and
// leaves t as it was; otherwise t holds exactly the file's table.
bool AdatbeFajl(string fname, vector<vector<int>>& t);

// Asks for the counts and every lap time on cout and reads the answers from
// cin; a bad answer is refused with its reason on cerr and asked again, and
// the dialogue stops at end of input.
void AdatbeBill(vector<vector<int>>& t);

// True when some row has a lap time below 90; Ind then names the row with the
// most such laps, the lowest index among equals. On false Ind is not written.
bool Feladat(vector<vector<int>>& t, int& Ind);

// The number of lap times below 90 in row i, which must exist.
int Hany(vector<vector<int>>& t, int i);

#endif
