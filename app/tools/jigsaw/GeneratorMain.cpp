// jigsaw_generate [--out DIR] [--seed N]: the shipped jigsaw levels.
#include <iostream>

#include "app/tools/jigsaw/JigsawLevelGenerator.h"

int main(int argc, char** argv) {
    return jigsawtools::RunLevelGenerator(argc, argv, std::cout, std::cerr);
}
