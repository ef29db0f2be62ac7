// onestroke_generate --out-dir DIR --pack NAME=SIDES:SEGMENTS:DOUBLES:ONE-WAYS... [--seed N]:
// one-stroke level files, one per pack, from a fixed seed; make_levels.sh writes the shipped ones.
#include <iostream>

#include "app/tools/onestroke/OneLineLevelGenerator.h"

int main(int argc, char** argv) {
    return onestrokegen::RunLevelGenerator(argc, argv, std::cout, std::cerr);
}
