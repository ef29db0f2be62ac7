// hitline_make NAME [--from DIR] [--resources DIR]: drawn grids to a level file.
#include <iostream>

#include "app/tools/hitline/HitLineLevelMaker.h"

int main(int argc, char** argv) {
    return hitlinetools::RunLevelMaker(argc, argv, std::cout, std::cerr);
}
