/*
 * Turns the command line into a HeadlessOptions with CLI11. The server address and the start time
 * are checked by validators while CLI11 parses, so a bad one ends like any other bad argument,
 * with a message and exit code 2. The server validator also rewrites its value, while the clock
 * text is only checked there and converted once parsing has succeeded. Picture sizes are handled
 * differently: out-of-range ones are pulled into range afterwards and not refused.
 */
#include "app/headless/HeadlessOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <string_view>

#include <CLI/CLI.hpp>

namespace headless {

namespace {

// Empty text gives false, so callers need no separate test for a missing host or number. The cast
// matters because the <cctype> functions are undefined for negative char values.
template <typename Pred>
bool AllOf(std::string_view text, Pred pred) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [&](char c) { return pred(static_cast<unsigned char>(c)); });
}

// A whole decimal number of at most `digits` digits.
std::optional<int> Decimal(std::string_view text, size_t digits) {
    // The length limit keeps the value inside an int (callers pass at most 5, so 99999 is the
    // largest), which is why the from_chars result needs no check. Leading zeros are accepted:
    // "007" gives 7.
    if (text.empty() || text.size() > digits || !AllOf(text, [](int c) { return std::isdigit(c); }))
        return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool IsLoopback(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8, as a dotted quad.
    if (host.rfind("127.", 0) != 0) return false;
    int parts = 0;
    size_t at = 0;
    // The `<=` gives a trailing dot an empty last part, which Decimal refuses, so "127.0.0.1."
    // fails. Without that dot, `at` ends one past the size and the loop stops. "127.1" has valid
    // parts but only two of them, and fails the final count.
    while (at <= host.size()) {
        size_t dot = host.find('.', at);
        if (dot == std::string_view::npos) dot = host.size();
        const auto part = Decimal(host.substr(at, dot - at), 3);
        if (!part || *part > 255) return false;
        ++parts;
        at = dot + 1;
    }
    return parts == 4;
}

}  // namespace

ServerAddress CheckServerAddress(const std::string& text) {
    // A view into `text`, eaten from the front: scheme, host, then port. Whatever is left over at
    // the end makes the address invalid.
    std::string_view rest = text;
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    bool https = false;
    if (rest.rfind("https://", 0) == 0) {
        https = true;
        rest.remove_prefix(8);
    } else if (rest.rfind("http://", 0) == 0) {
        rest.remove_prefix(7);
    } else {
        return {"", "the server address must start with http:// or https://"};
    }
    const char* const onlyHostAndPort = "the server address may hold only a host and a port";
    std::string_view host;
    if (!rest.empty() && rest.front() == '[') {
        // The brackets stay in `host`, since the colons inside them must not be taken for the
        // port's and IsLoopback compares with "[::1]". An empty "[]" fails in AllOf.
        const size_t close = rest.find(']');
        if (close == std::string_view::npos ||
            !AllOf(rest.substr(1, close - 1), [](int c) { return std::isxdigit(c) || c == ':' || c == '.'; }))
            return {"", "the server address has a malformed IPv6 host"};
        host = rest.substr(0, close + 1);
    } else {
        // With no colon the whole rest is the host, so a path, query or '@' fails the character
        // test. In "user:pw@host" the host would be "user", and "pw@host" then fails as a port.
        host = rest.substr(0, rest.find(':'));
        if (!AllOf(host, [](int c) { return std::isalnum(c) || c == '.' || c == '-'; }))
            return {"", onlyHostAndPort};
    }
    rest.remove_prefix(host.size());
    if (!rest.empty()) {
        // A lone ":" is refused because Decimal takes no empty text. Five digits reach 99999,
        // hence the range check that follows.
        const auto port = rest.front() == ':' ? Decimal(rest.substr(1), 5) : std::nullopt;
        if (!port) return {"", onlyHostAndPort};
        if (*port < 1 || *port > 65535) return {"", "the server address has a port outside 1 to 65535"};
    }
    if (!https && !IsLoopback(host))
        return {"", "plain http goes only to this machine (localhost, 127.x.x.x, [::1]); use https"};
    return {std::string(text.substr(0, text.size() - (text.back() == '/' ? 1 : 0))), ""};
}

std::optional<int64_t> ParseUtcTime(const std::string& text) {
    // YYYY-MM-DDTHH:MM:SSZ
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    const std::string_view t = text;
    const auto y = Decimal(t.substr(0, 4), 4), mo = Decimal(t.substr(5, 2), 2),
               d = Decimal(t.substr(8, 2), 2), h = Decimal(t.substr(11, 2), 2),
               mi = Decimal(t.substr(14, 2), 2), s = Decimal(t.substr(17, 2), 2);
    // Month and day are left to date.ok(), which knows month lengths and leap years: 2024-02-29
    // passes, 2023-02-29 does not. A leap second (60) is refused.
    if (!y || !mo || !d || !h || !mi || !s || *y < 1970 || *y > 2999 || *h > 23 || *mi > 59 || *s > 59)
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{year(*y), month(static_cast<unsigned>(*mo)), day(static_cast<unsigned>(*d))};
    if (!date.ok()) return std::nullopt;
    // 1970-01-02T00:00:01Z is one day and one second, 86401 s, and returns 86401000.
    const auto at = sys_days(date) + hours(*h) + minutes(*mi) + seconds(*s);
    return duration_cast<milliseconds>(at.time_since_epoch()).count();
}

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
    app.add_option("--server", options.server,
                   "the game server's base address, in place of the configured one "
                   "(https, or http to this machine)")
        ->transform(CLI::Validator(
            [](std::string& value) {
                // An empty string tells CLI11 the value is accepted; any other is the error text.
                // This is a transform and not a check so that the assignment to `value` reaches
                // options.server without the trailing slash.
                ServerAddress checked = CheckServerAddress(value);
                if (!checked.error.empty()) return checked.error;
                value = checked.url;
                return std::string();
            },
            "URL"));
    std::string clockStart;
    app.add_option("--clock", clockStart, "the device's UTC time at start, as 2026-03-10T23:58:00Z")
        ->check(CLI::Validator(
            [](const std::string& value) {
                // Tests whether there is a value, not the number, so the epoch itself (0 ms) is
                // valid.
                return ParseUtcTime(value) ? std::string()
                                           : std::string("not a UTC time of the form 2026-03-10T23:58:00Z");
            },
            "UTC"));
    // CallForHelp derives from ParseError, so it must be caught first; otherwise --help would be
    // reported as an error with code 2.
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
    if (!clockStart.empty()) options.clockStartMillis = ParseUtcTime(clockStart);
    return std::nullopt;
}

}  // namespace headless
