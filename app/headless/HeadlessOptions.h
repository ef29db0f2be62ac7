#pragma once
// The headless runner's command line.
#include <cstdint>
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
    // The game server's base address in place of the configured ones; empty: as configured.
    std::string server;
    // The device's UTC time at start, in milliseconds since 1970; none: the hand-set clock's own.
    std::optional<int64_t> clockStartMillis;
};

// "scheme://host[:port]" with a trailing "/" dropped, or why not: https anywhere, plain http
// only to this machine (localhost, 127.x.x.x, [::1]), since the requests carry the player's id
// and record. No user, path, query or fragment: the routes are appended to it.
struct ServerAddress {
    std::string url;
    std::string error;  // empty when valid
};
ServerAddress CheckServerAddress(const std::string& text);

// "YYYY-MM-DDTHH:MM:SSZ" (UTC, years 1970 to 2999) in milliseconds since 1970; none otherwise.
std::optional<int64_t> ParseUtcTime(const std::string& text);

// Reads the arguments into `options`. Nothing means run; otherwise the exit code to stop with:
// 0 after --help (the usage on `out`), 2 for a bad command line (the reason on `err`).
std::optional<int> ParseHeadlessOptions(int argc, const char* const* argv, HeadlessOptions& options,
                                        std::ostream& out, std::ostream& err);

}  // namespace headless
