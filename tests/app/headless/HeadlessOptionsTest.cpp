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
    std::optional<int> stop;
    HeadlessOptions options;
    std::string out, err;
};

Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "game_headless");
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
    EXPECT_EQ(Parse({"--frames", "0"}).options.frames, 0);

    Parsed help = Parse({"--help"});
    EXPECT_EQ(help.stop, 0);
    EXPECT_NE(help.out.find("--frames"), std::string::npos) << help.out;
}

TEST(HeadlessOptionsTest, BadCommandLinesAreRefusedNamingTheOption) {
    testsupport::TempDir folder;
    struct Case {
        std::vector<std::string> args;
        const char* named;
    };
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
    };
    for (const Case& c : cases) {
        Parsed r = Parse(c.args);
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        EXPECT_EQ(r.stop, 2);
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    }
}

TEST(HeadlessOptionsTest, SizesOutsideTheirRangeAreClamped) {
    Parsed r = Parse({"--width", "1", "--height", "100000"});
    ASSERT_FALSE(r.stop);
    EXPECT_EQ(r.options.width, 54);
    EXPECT_EQ(r.options.height, 7680);
}

}  // namespace
