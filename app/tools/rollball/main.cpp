// rollball_generate: writes the roll-ball level packages and their levels from a fixed seed.
//   rollball_generate --out-dir assets/LevelData/RollBall --pack rollball_1=3-3:1-2 ...

#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>

#include "app/tools/common/CommandLine.h"
#include "app/tools/rollball/RollBallLevelGenerator.h"
#include "modes/block/rollball/rules/RollBallLevelText.h"

namespace {

// Creates missing parent folders first, since a level's name contains its package folder. Folder
// errors are thrown and caught in main; a failed open or write comes back as false.
bool Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

}  // namespace

// Returns 2 for an unusable pack and 1 when making or writing fails. Each pack gets its level
// files first and then a text list of their names.
int main(int argc, char** argv) {
    tools::CommandLine command("rollball_generate",
                               "Writes roll-ball level packages: scrambled tracks measured by the solver.");
    std::string outDir;
    uint32_t seed = 9;
    int count = 30;
    std::vector<std::string> packPlans;
    command.Add("--out-dir", outDir, "folder the packages and levels are written to").Required();
    command.Add("--seed", seed, "seed of the generator; the same seed writes the same files");
    // At most 999 keeps the level numbers at three digits; at least 1 lets the summary use front()
    // and back().
    command.Add("--count", count, "levels per pack").Range(1, 999);
    command
        .Add("--pack", packPlans,
             "name=sides:slides, e.g. rollball_2=3-4:2-3: a package, the board sides and the fewest "
             "slides its levels rise through")
        .Required();
    // A value from Parse is the exit code to end with at once; without one the run goes on.
    if (auto stop = command.Parse(argc, argv, std::cout, std::cerr)) return *stop;

    // A pack is a base name: the files stay inside the output folder.
    const std::regex packFormat(R"(([A-Za-z0-9_-]+)=(\d+)-(\d+):(\d+)-(\d+))");
    std::vector<rollballgen::Pack> packs;
    for (const auto& s : packPlans) {
        std::smatch m;
        // "rollball_2=3-4:2-3" gives sides 3 to 4 and fewest slides 2 to 3.
        if (!std::regex_match(s, m, packFormat)) {
            std::cerr << "rollball_generate: --pack " << s
                      << " is not name=from-to:from-to with a base name\n";
            return 2;
        }
        rollballgen::Pack pack{m[1], std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])};
        // Both ranges may be flat, such as 3-3:1-1, but neither may fall. A slide count of 0 is
        // refused because it would mean a board already solved.
        if (pack.sideFrom < 3 || pack.sideTo < pack.sideFrom || pack.sideTo > rollball::kMaxSide ||
            pack.fewestFrom < 1 || pack.fewestTo < pack.fewestFrom) {
            std::cerr << "rollball_generate: --pack " << s << ": sides rise within 3 to "
                      << rollball::kMaxSide << ", slides from 1\n";
            return 2;
        }
        packs.push_back(pack);
    }

    try {
        // All packs are generated before the first write, so a target that cannot be met throws
        // without touching the output folder.
        const auto levels = rollballgen::MakePacks(packs, count, seed);
        const std::filesystem::path root(outDir);
        for (size_t p = 0; p < packs.size(); ++p) {
            std::string package;
            for (size_t i = 0; i < levels[p].size(); ++i) {
                const std::string name = rollballgen::LevelName(packs[p], static_cast<int>(i));
                // The first level of rollball_1 goes to rollball_1/level_001.json under the output
                // folder.
                if (!Write(root / (name + ".json"), rollball::WriteLevel(levels[p][i].level) + "\n")) {
                    std::cerr << "rollball_generate: cannot write " << name << "\n";
                    return 1;
                }
                package += name + "\n";
            }
            // The list is written only after all its levels, so it does not name a level this run
            // failed to write. It sits beside the package's folder and holds one name per line.
            if (!Write(root / (packs[p].name + ".txt"), package)) {
                std::cerr << "rollball_generate: cannot write " << packs[p].name << "\n";
                return 1;
            }
            // The largest search shows how near the pack's levels come to the generator's search
            // bound.
            int64_t most = 0;
            for (const auto& l : levels[p]) most = std::max(most, l.layouts);
            std::cout << packs[p].name << ": " << levels[p].size() << " levels, sides "
                      << levels[p].front().level.widthNum << " to " << levels[p].back().level.widthNum
                      << ", fewest slides " << levels[p].front().fewest << " to " << levels[p].back().fewest
                      << ", at most " << most << " layouts searched\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "rollball_generate: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
