// fill_generate [--out DIR] [--seed N]: the shipped fill levels.
#include <iostream>

#include "app/tools/fill/FillLevelGenerator.h"

int main(int argc, char** argv) {
    return filltools::RunFillLevelGenerator(argc, argv, std::cout, std::cerr);
}
