// hitline_rotate NAME --rotate R [--seed N] [--from DIR] [--data DIR]: turned variants.
#include <iostream>

#include "app/tools/hitline/HitLineLevelRotator.h"

int main(int argc, char** argv) {
    return hitlinetools::RunLevelRotator(argc, argv, std::cout, std::cerr);
}
