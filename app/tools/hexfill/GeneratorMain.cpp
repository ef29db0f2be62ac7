// hexfill_generate [--out DIR] [--seed N]: the shipped hexagon-fill levels.
#include <iostream>

#include "app/tools/hexfill/HexFillLevelGenerator.h"

int main(int argc, char** argv) {
    return hexfilltools::RunLevelGenerator(argc, argv, std::cout, std::cerr);
}
