// Helpers shared by the tests: scratch files and captured standard streams.
#ifndef KORIDO_TESTS_SEGITO_H
#define KORIDO_TESTS_SEGITO_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace segito {

using Tabla = std::vector<std::vector<int>>;

// The table a reader call gets in the tests: a refused file must leave it
// as it was.
inline const Tabla kElozo = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};

inline const std::string kHibas = "Hibas fajl!\n";
inline const std::string kUres = "Ures fajl!\n";

inline void Takarit();

// One scratch folder per test process, made on first use and removed when
// the process exits.
inline const std::string& Mappa()
{
    static const std::string mappa = [] {
        std::random_device veletlen;
        for (int proba = 0; proba < 100; ++proba) {
            std::string nev = ::testing::TempDir() + "korido-" + std::to_string(veletlen());
            std::error_code hiba;
            if (std::filesystem::create_directory(nev, hiba)) {
                return nev;
            }
        }
        ADD_FAILURE() << "no scratch folder could be made in " << ::testing::TempDir();
        return std::string();
    }();
    // Registered once mappa is complete, so it runs before mappa is destroyed.
    static const bool takaritas = std::atexit(Takarit) == 0;
    static_cast<void>(takaritas);
    return mappa;
}

inline void Takarit()
{
    std::error_code hiba;
    std::filesystem::remove_all(Mappa(), hiba);
}

// Writes the bytes to a new file in the scratch folder and returns its path.
inline std::string Fajl(const std::string& tartalom)
{
    static int sorszam = 0;
    const std::string nev = Mappa() + "/f" + std::to_string(++sorszam) + ".txt";
    std::ofstream(nev, std::ios::binary) << tartalom;
    return nev;
}

inline std::string Olvas(const std::string& nev)
{
    std::ifstream f(nev, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs f with cerr going into kimenet and returns what f returned.
template <class F> auto Hibakimenet(std::string& kimenet, F f)
{
    std::ostringstream s;
    std::streambuf* regi = std::cerr.rdbuf(s.rdbuf());
    auto r = f();
    std::cerr.rdbuf(regi);
    kimenet = s.str();
    return r;
}

// Names a parameterised case after the nev field of its parameter.
template <class Eset> std::string EsetNev(const ::testing::TestParamInfo<Eset>& info)
{
    return info.param.nev;
}

#if defined(__unix__) || defined(__APPLE__)
// The prefix that runs a shell command as a user who is not root: none
// where the tests run as one already, setpriv to nobody where they run as
// root; false where root has no setpriv, or nobody cannot run the program
// in the folder (a build in a private home), so that what a user may not
// write would be written anyway.
inline bool NemRoot(std::string& elotag, const std::string& program, const std::string& mappa)
{
    elotag = geteuid() != 0 ? "" : "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    return std::system(
               (elotag + "sh -c \"cd '" + mappa + "' && " + program + " --help\" >/dev/null 2>&1").c_str()) ==
           0;
}
#endif

} // namespace segito

#endif
