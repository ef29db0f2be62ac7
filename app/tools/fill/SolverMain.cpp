// fill_solve INPUT NAME [--data DIR]: answers for a file of fill level lines.
#include <iostream>

#include "app/tools/fill/OneLineLevelGenerate.h"

int main(int argc, char** argv) {
    return RunFillLevelSolver(argc, argv, std::cout, std::cerr);
}
