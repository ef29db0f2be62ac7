#pragma once
// The headless runner's command line.
#include <optional>
#include <ostream>
#include <string>

namespace headless {

struct HeadlessOptions {
    int frames = 120;  // run after the script, at 60 a second
    std::string script;
    std::string screenshot;
    int width = 540, height = 960;  // of the screenshots; clamped to 54..4320 and 96..7680
    bool debug = false;             // the developer mode: debug log and cheat panel
};

// Reads the arguments into `options`. Nothing means run; otherwise the exit code to stop with:
// 0 after --help (the usage on `out`), 2 for a bad command line (the reason on `err`).
std::optional<int> ParseHeadlessOptions(int argc, const char* const* argv, HeadlessOptions& options,
                                        std::ostream& out, std::ostream& err);

}  // namespace headless
