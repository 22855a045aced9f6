// demo_skin_gen FOLDER: writes the demo skin into FOLDER (see tools/demo/demo_skin.h).
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/demo/demo_skin.h"

// A lone "--help" prints the usage to stdout and exits 0. Any other argument count prints it to
// stderr and exits 2, which sets a usage mistake apart from a failed write (exit 1).
int main(int argc, char** argv) {
    if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(argc == 2 ? stdout : stderr,
                     "usage: demo_skin_gen FOLDER\n"
                     "Writes the demo skin (pictures, outlines, links, texts, sounds, pages)\n"
                     "into FOLDER. An earlier demo skin there is replaced; any other folder\n"
                     "that is not empty is refused.\n");
        return argc == 2 ? 0 : 2;
    }
    std::string error;
    if (!demo::GenerateDemoSkin(argv[1], &error)) {
        std::fprintf(stderr, "demo_skin_gen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
