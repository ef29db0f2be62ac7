// pairs_levelgen: writes the pairs level files, one per pack, from a fixed seed.
//   pairs_levelgen --out-dir assets/LevelData/Line --pack line_1=5-6 --pack line_2=5-7 ...
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>

#include "app/tools/pairs/PairsLevelGenerator.h"
#include "modes/line/pairs/rules/SquareLevelParser.h"

// Returns 2 for a pack the tool cannot use and 1 when making or writing levels fails. CLI11 gives
// the exit code for its own parse errors. All --pack values are checked before any level is made,
// so one bad value writes nothing.
int main(int argc, char** argv) {
    CLI::App app{"Writes pairs level files: random partitions of the grid into paths of three cells or more.",
                 "pairs_levelgen"};
    std::string outDir;
    uint32_t seed = 18;
    int count = 30;
    std::vector<std::string> packSpecs;
    app.add_option("--out-dir", outDir, "folder the level files are written to")->required();
    app.add_option("--seed", seed, "seed of the generator; the same seed writes the same files");
    // The lower bound of 1 matters later too: the summary calls front() and back() on each pack's
    // levels.
    app.add_option("--count", count, "levels per pack")->check(CLI::Range(1, 1000));
    app.add_option("--pack", packSpecs, "name=from-to: a level file and the sides its levels rise through")
        ->required();
    CLI11_PARSE(app, argc, argv);

    // A pack is a base name: the files stay inside the output folder.
    const std::regex packFormat(R"(([A-Za-z0-9_-]+)=(\d+)-(\d+))");
    std::vector<pairsgen::Pack> packs;
    for (const auto& s : packSpecs) {
        std::smatch m;
        // The whole text must match: "line_1=5-6" gives the name "line_1" and sides 5 and 6, while
        // a name with a slash or a dot is refused.
        if (!std::regex_match(s, m, packFormat)) {
            std::cerr << "pairs_levelgen: --pack " << s << " is not name=from-to with a base name\n";
            return 2;
        }
        pairsgen::Pack pack{m[1], std::stoi(m[2]), std::stoi(m[3])};
        // Equal sides such as 5-5 pass; falling ones such as 7-5 do not.
        if (pack.sideFrom < 5 || pack.sideTo < pack.sideFrom || pack.sideTo > pairs::kSquareMaxSide) {
            std::cerr << "pairs_levelgen: --pack " << s << ": sides must rise within 5 to "
                      << pairs::kSquareMaxSide << "\n";
            return 2;
        }
        packs.push_back(pack);
    }

    try {
        // Every pack is made before the folder is created, so a failure here leaves existing files
        // untouched.
        const auto levels = pairsgen::MakePacks(packs, count, seed);
        std::filesystem::create_directories(outDir);
        for (size_t p = 0; p < packs.size(); ++p) {
            const auto path = std::filesystem::path(outDir) / (packs[p].name + ".txt");
            // Binary mode keeps each line end a single byte on every platform, so the same seed
            // gives the same bytes.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            for (const auto& level : levels[p]) out << pairsgen::LevelLine(level) << "\n";
            // A failed open or an earlier failed write leaves the stream in its failed state, so
            // this one test covers them all.
            if (!out.flush()) {
                std::cerr << "pairs_levelgen: cannot write " << path << "\n";
                return 1;
            }
            std::cout << path.string() << ": " << levels[p].size() << " levels, sides "
                      << levels[p].front().side << " to " << levels[p].back().side << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "pairs_levelgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
