// korido.html's entry: the page calls the mender and the ranking as the
// command line would, with its words one a line, on the files it put into
// the module's memory file system; their output goes to the page.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include <emscripten.h>

int korido_javito_main(int argc, char** argv);
int korido_rangsor_main(int argc, char** argv);

extern "C" EMSCRIPTEN_KEEPALIVE int korido_web(const char* parancs)
{
    std::vector<std::string> szavak;
    std::string szo;
    for (const char* p = parancs; *p != '\0'; ++p) {
        if (*p == '\n') {
            szavak.push_back(szo);
            szo.clear();
        } else {
            szo += *p;
        }
    }
    szavak.push_back(szo);
    std::vector<char*> argv;
    for (std::string& s : szavak) {
        argv.push_back(&s[0]);
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(szavak.size());
    const int kod = szavak[0] == "korido-javito"    ? korido_javito_main(argc, argv.data())
                    : szavak[0] == "korido-rangsor" ? korido_rangsor_main(argc, argv.data())
                                                    : 2;
    std::cout.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    return kod;
}
