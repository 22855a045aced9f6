// skintool: tools for the launcher's skin folders (see tools/commands.h).
#include <iostream>

#include "tools/commands.h"

int main(int argc, char** argv) {
    return skin::RunSkintool(skin::Args(argv + 1, argv + argc), std::cout, std::cerr);
}
