/*
 * Checks how the headless runner's command line is turned into options, and which input stops the
 * run with a message. Most tests go through Parse, which builds an argument array from plain
 * strings and gathers the result, the options and both output texts into one value. The address
 * and time tables call their checkers directly, so a single text can be tried without a command
 * line around it. Nothing here boots the game.
 */
#include "app/headless/HeadlessOptions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"

using headless::HeadlessOptions;
using headless::ParseHeadlessOptions;

namespace {

struct Parsed {
    // Empty when the run may go on. Otherwise it holds the code to stop with: 0 after the help
    // text, 2 after a refused command line.
    std::optional<int> stop;
    HeadlessOptions options;
    std::string out, err;
};

Parsed Parse(std::vector<std::string> args) {
    // The first entry of an argument array is by convention the program's name, so the options
    // under test start at index 1.
    args.insert(args.begin(), "game_headless");
    // Holds pointers into the strings of args, so it is filled only after the insert, which may
    // move them, and args must stay unchanged until the parser returns.
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    Parsed r;
    std::ostringstream out, err;
    r.stop = ParseHeadlessOptions(static_cast<int>(argv.size()), argv.data(), r.options, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

TEST(HeadlessOptionsTest, ReadsTheOptionsItKnows) {
    testsupport::TempDir dir;
    std::string script = dir.Path() + "/session.txt";
    // The file has to exist, as a script path that leads nowhere is refused. The unnamed stream
    // closes at the end of this statement, so the text is written before the parser looks.
    std::ofstream(script) << "wait 1\n";
    Parsed r = Parse({"--frames", "30", "--script", script, "--screenshot", "out.png", "--width", "100",
                      "--height", "200", "--debug"});
    ASSERT_FALSE(r.stop) << r.err;
    EXPECT_TRUE(r.options.debug);
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_EQ(r.options.script, script);
    EXPECT_EQ(r.options.screenshot, "out.png");
    EXPECT_EQ(r.options.width, 100);
    EXPECT_EQ(r.options.height, 200);

    Parsed defaults = Parse({});
    ASSERT_FALSE(defaults.stop);
    EXPECT_EQ(defaults.options.frames, 120);
    EXPECT_FALSE(defaults.options.debug) << "the developer mode is never on by default";
    // Zero frames is a valid request, while the next test has a negative count refused.
    EXPECT_EQ(Parse({"--frames", "0"}).options.frames, 0);

    Parsed help = Parse({"--help"});
    // An empty optional doesn't equal 0, so this also proves that help stops the run.
    EXPECT_EQ(help.stop, 0);
    EXPECT_NE(help.out.find("--frames"), std::string::npos) << help.out;
}

TEST(HeadlessOptionsTest, BadCommandLinesAreRefusedNamingTheOption) {
    testsupport::TempDir folder;
    struct Case {
        std::vector<std::string> args;
        // Text the error output must contain: the option at fault or, for a folder given as a
        // script, the word "directory".
        const char* named;
    };
    // 99999999999 doesn't fit a 32-bit int, but 1000001 does, so that one is refused by a limit on
    // the frame count itself. Options given last without their value are covered too.
    const Case cases[] = {
        {{"--frames", "abc"}, "--frames"},
        {{"--frames", "-5"}, "--frames"},
        {{"--frames", "99999999999"}, "--frames"},
        {{"--frames", "1000001"}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--width", "wide"}, "--width"},
        {{"--script", folder.Path()}, "directory"},
        {{"--script", folder.Path() + "/missing.txt"}, "--script"},
        {{"--jump"}, "--jump"},
        {{"--server", "http://example.com"}, "--server"},
        {{"--server", "ftp://127.0.0.1"}, "--server"},
        {{"--clock", "2026-03-10 23:58:00"}, "--clock"},
        {{"--clock"}, "--clock"},
    };
    for (const Case& c : cases) {
        Parsed r = Parse(c.args);
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        EXPECT_EQ(r.stop, 2);
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    }
}

TEST(HeadlessOptionsTest, SizesOutsideTheirRangeAreClamped) {
    // A size out of range is corrected and the run goes on, unlike a frame count out of range: 1
    // becomes 54 and 100000 becomes 7680.
    Parsed r = Parse({"--width", "1", "--height", "100000"});
    ASSERT_FALSE(r.stop);
    EXPECT_EQ(r.options.width, 54);
    EXPECT_EQ(r.options.height, 7680);
}

TEST(HeadlessOptionsTest, TheServerAndTheStartTimeAreReadWhenGiven) {
    Parsed r = Parse({"--server", "http://127.0.0.1:8123/", "--clock", "2026-03-10T23:58:00Z"});
    ASSERT_FALSE(r.stop) << r.err;
    EXPECT_EQ(r.options.server, "http://127.0.0.1:8123") << "the routes are appended to it";
    EXPECT_EQ(r.options.clockStartMillis, 1773187080000);

    Parsed defaults = Parse({});
    EXPECT_EQ(defaults.options.server, "") << "the configured server unless one is given";
    // No start time must stay distinct from 0, which is a valid one: the first second of 1970.
    EXPECT_FALSE(defaults.options.clockStartMillis);
}

// Plain http would carry the player's id and record in the clear: only to this machine.
TEST(HeadlessOptionsTest, AServerAddressIsABaseOfHttpsOrOfHttpToThisMachine) {
    struct Case {
        const char* text;
        const char* url;  // null: refused
    };
    // Plain http passes for localhost, [::1] and addresses in 127.x.x.x, but not for a name that
    // merely begins with 127.0.0.1. Ports 1 and 65535 are accepted, 0 and 70000 are not. A user
    // name, path or query is refused, and a lone closing slash is dropped.
    const Case cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://127.1.2.3:1", "http://127.1.2.3:1"},
        {"http://localhost:65535/", "http://localhost:65535"},
        {"http://[::1]:9000", "http://[::1]:9000"},
        {"https://games.example.org", "https://games.example.org"},
        {"https://[2001:db8::1]:443", "https://[2001:db8::1]:443"},
        {"http://example.org", nullptr},
        {"http://10.0.0.1:80", nullptr},
        {"http://127.0.0.1.example.org", nullptr},
        {"http://127.0.0.256", nullptr},
        {"http://[::2]:80", nullptr},
        {"http://user@127.0.0.1", nullptr},
        {"http://127.0.0.1:80/api", nullptr},
        {"http://127.0.0.1?x=1", nullptr},
        {"http://127.0.0.1:0", nullptr},
        {"http://127.0.0.1:70000", nullptr},
        {"http://127.0.0.1:", nullptr},
        {"http://", nullptr},
        {"https://[::1", nullptr},
        {"127.0.0.1:80", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const headless::ServerAddress a = headless::CheckServerAddress(c.text);
        if (c.url) {
            // Exactly one outcome is expected for each text: an empty error with the cleaned
            // address, or a filled error.
            EXPECT_EQ(a.error, "") << c.text;
            EXPECT_EQ(a.url, c.url) << c.text;
        } else {
            EXPECT_NE(a.error, "") << c.text;
        }
    }
}

TEST(HeadlessOptionsTest, AStartTimeIsAWholeUtcSecondOfAValidDate) {
    struct Case {
        const char* text;
        std::optional<int64_t> millis;
    };
    // 10 March 2026 is 68 days after 1 January, so 1767225600 + 68 * 86400 + 86280 seconds gives
    // 1773187080, here in milliseconds. 29 February passes in 2028 but not in 2026, which is no
    // leap year. The closing Z and the two-digit month are required.
    const Case cases[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"2026-03-10T23:58:00Z", 1773187080000},
        {"2028-02-29T12:00:00Z", 1835438400000},
        {"2999-12-31T23:59:59Z", 32503679999000},
        {"2026-02-29T00:00:00Z", std::nullopt},
        {"2026-13-01T00:00:00Z", std::nullopt},
        {"2026-03-10T24:00:00Z", std::nullopt},
        {"2026-03-10T23:60:00Z", std::nullopt},
        {"1969-12-31T23:59:59Z", std::nullopt},
        {"2026-03-10T23:58:00", std::nullopt},
        {"2026-03-10T23:58:00+01", std::nullopt},
        {"2026-3-10T23:58:00Z", std::nullopt},
        {"+026-03-10T23:58:00Z", std::nullopt},
    };
    // The optionals are compared whole, so a refused text can't pass as time 0.
    for (const Case& c : cases) EXPECT_EQ(headless::ParseUtcTime(c.text), c.millis) << c.text;
}

}  // namespace
