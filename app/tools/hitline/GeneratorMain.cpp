// hitline_generate [--out DIR] [--seed N]: the shipped hit-line levels.
#include <iostream>

#include "app/tools/hitline/HitLineLevelGenerator.h"

int main(int argc, char** argv) {
    return hitlinetools::RunLevelGenerator(argc, argv, std::cout, std::cerr);
}
