// escape_generate [--out DIR] [--seed N]: the shipped escape levels.
#include <iostream>

#include "app/tools/escape/EscapeLevelGenerator.h"

int main(int argc, char** argv) {
    return escapetools::RunLevelGenerator(argc, argv, std::cout, std::cerr);
}
