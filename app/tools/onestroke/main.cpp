// onestroke_levelgen: writes the one-stroke level files, one per pack, from a fixed seed.
//   onestroke_levelgen --out-dir assets/LevelData/OneLine --pack oneline_1=3-3:5-9:0:0 ...
// A pack is name=sides:segments:doubles:one-ways, the sides and segments as from-to.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>

#include "app/tools/onestroke/OneLineLevelGenerator.h"
#include "modes/line/onestroke/rules/OneLineLevelText.h"

// Checks all the pack plans first, then makes the levels of all packs, then writes one file per
// pack, so a bad plan ends the run before anything is written. Returns 2 for a plan it cannot use
// and 1 when making, reading back or writing fails.
int main(int argc, char** argv) {
    CLI::App app{"Writes one-stroke level files: random trails over a grid of points.", "onestroke_levelgen"};
    std::string outDir;
    uint32_t seed = 20;
    int count = 30;
    bool tutorial = true;
    std::vector<std::string> packSpecs;
    app.add_option("--out-dir", outDir, "folder the level files are written to")->required();
    app.add_option("--seed", seed, "seed of the generator; the same seed writes the same files");
    app.add_option("--count", count, "levels per pack")->check(CLI::Range(1, 1000));
    app.add_flag("--tutorial,!--no-tutorial", tutorial, "the first pack starts with the tutorial's figure");
    app.add_option("--pack", packSpecs, "name=from-to:from-to:doubles:one-ways (sides, segments)")
        ->required();
    // On a parse error or a help request this macro returns from main with the library's own exit
    // code, so nothing below runs without --out-dir and at least one --pack.
    CLI11_PARSE(app, argc, argv);

    // A pack is a base name: the files stay inside the output folder.
    const std::regex packFormat(R"(([A-Za-z0-9_-]+)=(\d+)-(\d+):(\d+)-(\d+):(\d+):(\d+))");
    std::vector<onestrokegen::Pack> packs;
    for (const auto& s : packSpecs) {
        std::smatch m;
        if (!std::regex_match(s, m, packFormat)) {
            std::cerr << "onestroke_levelgen: --pack " << s
                      << " is not name=from-to:from-to:doubles:one-ways\n";
            return 2;
        }
        // The match groups follow the plan's order: oneline_1=3-3:5-9:0:0 gives sides 3 to 3, 5 to
        // 9 segments, no double and no one-way lines. Since `packs` is still empty only for the
        // first plan, at most one pack gets the tutorial's figure.
        onestrokegen::Pack pack{m[1],
                                std::stoi(m[2]),
                                std::stoi(m[3]),
                                std::stoi(m[4]),
                                std::stoi(m[5]),
                                std::stoi(m[6]),
                                std::stoi(m[7]),
                                tutorial && packs.empty()};
        if (pack.sideFrom < 3 || pack.sideTo < pack.sideFrom || pack.sideTo > 10 || pack.segmentsFrom < 2 ||
            pack.segmentsTo < pack.segmentsFrom || pack.segmentsTo > 80) {
            std::cerr << "onestroke_levelgen: --pack " << s
                      << ": sides must rise within 3 to 10, segments within 2 to 80\n";
            return 2;
        }
        packs.push_back(pack);
    }

    try {
        const auto levels = onestrokegen::MakePacks(packs, count, seed);
        std::filesystem::create_directories(outDir);
        for (size_t p = 0; p < packs.size(); ++p) {
            const auto path = std::filesystem::path(outDir) / (packs[p].name + ".txt");
            std::string text;
            for (const auto& level : levels[p]) text += onestrokegen::LevelLine(level) + "\n";
            // What is written must read back through the game's own parser.
            const auto back = onestroke::ParseLevelFile(text, packs[p].name);
            // This check comes before the file is opened, so levels that do not read back leave an
            // existing file of that name as it was. Files of packs handled earlier in the loop
            // stay written.
            if (!back.complete || back.levels.size() != levels[p].size()) {
                std::cerr << "onestroke_levelgen: "
                          << (back.errors.empty() ? "levels lost on reading back" : back.errors.front())
                          << "\n";
                return 1;
            }
            // Binary mode keeps the line ends as "\n" on each platform, so the bytes do not depend
            // on where the tool runs.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << text;
            // One test covers opening, writing and flushing: a stream that failed to open stays
            // failed, and the flush brings out errors the buffer would otherwise hold back.
            if (!out.flush()) {
                std::cerr << "onestroke_levelgen: cannot write " << path << "\n";
                return 1;
            }
            std::cout << path.string() << ": " << levels[p].size() << " levels, "
                      << back.levels.front()->LineCount << " to " << back.levels.back()->LineCount
                      << " segments\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "onestroke_levelgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
