#include "app/headless/HeadlessOptions.h"

#include <algorithm>

#include <CLI/CLI.hpp>

namespace headless {

std::optional<int> ParseHeadlessOptions(int argc, const char* const* argv, HeadlessOptions& options,
                                        std::ostream& out, std::ostream& err) {
    CLI::App app{"Runs the game without a window and prints a one-line summary.", "game_headless"};
    app.add_option("--frames", options.frames, "frames to run after the script (60 a second)")
        ->check(CLI::Range(0, 1'000'000));
    app.add_option("--script", options.script, "taps, drags, keys, waits and shots to play first")
        ->check(CLI::ExistingFile);
    app.add_option("--screenshot", options.screenshot, "write a PNG of the last frame");
    app.add_option("--width", options.width, "width of the screenshots in pixels");
    app.add_option("--height", options.height, "height of the screenshots in pixels");
    app.add_flag("--debug", options.debug, "developer mode: keep the debug log and allow the cheat panel");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "game_headless: " << e.what() << "\n"
            << "Run with --help for the options.\n";
        return 2;
    }
    options.width = std::clamp(options.width, 54, 4320);
    options.height = std::clamp(options.height, 96, 7680);
    return std::nullopt;
}

}  // namespace headless
