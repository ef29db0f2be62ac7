// folding_generate [--out DIR] [--seed N]: the shipped folding levels.
#include <iostream>

#include "app/tools/folding/FoldingLevelGenerator.h"

int main(int argc, char** argv) {
    return foldingtools::RunFoldingLevelGenerator(argc, argv, std::cout, std::cerr);
}
