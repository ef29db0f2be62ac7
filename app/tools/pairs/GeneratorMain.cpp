// pairs_generate --out-dir DIR --pack NAME=FROM-TO... [--seed N] [--count N]: pairs level files,
// one per pack, from a fixed seed; make_levels.sh writes the shipped ones.
#include <iostream>

#include "app/tools/pairs/PairsLevelGenerator.h"

int main(int argc, char** argv) {
    return pairsgen::RunLevelGenerator(argc, argv, std::cout, std::cerr);
}
