// The tools' command line: values read, checks applied, and one answer for help and for errors.
#include <gtest/gtest.h>

#include <sstream>

#include "app/tools/common/CommandLine.h"
#include "tests/support/LogCapture.h"

namespace {

// Runs a small tool's command line through tools::CommandLine and checks what comes back. Tool
// binds its own members as options in Run and keeps both streams, so a test reads the parsed
// values, the help text and the errors off one object. Run answers nullopt when the tool should go
// on, 0 after help and 2 after an error. The tests make a new Tool for each run, since values and
// stream text stay in the object.
struct Tool {
    std::string name = "kit_try", input, out;
    int count = 30;
    uint32_t seed = 18;
    bool tutorial = true;
    std::vector<std::string> packs;
    std::ostringstream said, complained;

    std::optional<int> Run(std::vector<const char*> args) {
        tools::CommandLine command(name, "Tries the command line.");
        command.Add("input", input, "a positional argument").Required();
        command.Add("--out", out, "a folder that exists").ExistingFolder();
        command.Add("--count", count, "a number in range").Range(1, 1000);
        command.Add("--seed", seed, "a seed");
        // The ! marks the spelling that turns the flag off, so --no-tutorial stores false in the
        // same bool.
        command.AddFlag("--tutorial,!--no-tutorial", tutorial, "a flag either way");
        command.Add("--pack", packs, "repeated");
        // The name goes in as argv[0], so args holds only what follows the program name.
        args.insert(args.begin(), name.c_str());
        return command.Parse(static_cast<int>(args.size()), args.data(), said, complained);
    }
};

TEST(ToolCommandLine, ReadsEachKindOfValueAndKeepsTheDefaultsOfTheRest) {
    testsupport::TempDir dir;
    Tool t;
    EXPECT_EQ(
        t.Run({"levels.txt", "--seed", "4000000000", "--no-tutorial", "--pack", "a=1", "--pack", "b=2"}),
        std::nullopt);
    EXPECT_EQ(t.input, "levels.txt");
    // 4000000000 is above 2147483647, the largest 32-bit int, so a seed read as a signed int would
    // not come out whole.
    EXPECT_EQ(t.seed, 4'000'000'000u);
    EXPECT_FALSE(t.tutorial);
    EXPECT_EQ(t.packs, (std::vector<std::string>{"a=1", "b=2"}));
    EXPECT_EQ(t.count, 30);
    EXPECT_EQ(t.out, "");

    Tool u;
    EXPECT_EQ(u.Run({"x", "--out", dir.Path().c_str(), "--count", "1000"}), std::nullopt);
    EXPECT_EQ(u.out, dir.Path());
    // 1000 is the end of the range and still accepted; 0, just below the start, is among the
    // refused cases.
    EXPECT_EQ(u.count, 1000);
    EXPECT_TRUE(u.tutorial);
    EXPECT_EQ(u.said.str() + u.complained.str(), "");
}

TEST(ToolCommandLine, HelpGoesToTheOutputAndEndsTheRunWell) {
    Tool t;
    // The required input is missing here too, yet help comes first and is no error.
    EXPECT_EQ(t.Run({"--help"}), 0);
    EXPECT_NE(t.said.str().find("Tries the command line."), std::string::npos) << t.said.str();
    EXPECT_NE(t.said.str().find("kit_try"), std::string::npos) << t.said.str();
    EXPECT_NE(t.said.str().find("--no-tutorial"), std::string::npos) << t.said.str();
    EXPECT_EQ(t.complained.str(), "");
}

TEST(ToolCommandLine, ACommandLineItCannotUseIsOneNamedErrorAndStatusTwo) {
    const struct {
        std::vector<const char*> args;
        const char* says;
    } cases[] = {
        {{}, "input is required"},
        {{"x", "--count", "0"}, "--count"},
        {{"x", "--count", "many"}, "--count"},
        {{"x", "--seed", "-1"}, "--seed"},
        {{"x", "--out", "/no/such/folder"}, "/no/such/folder"},
        {{"x", "--colour", "red"}, "--colour"},
        {{"x", "y"}, "y"},
    };
    for (const auto& c : cases) {
        Tool t;
        EXPECT_EQ(t.Run(c.args), 2) << c.says;
        const std::string err = t.complained.str();
        // rfind from position 0 can match only at the start, so the message has to begin with the
        // tool's name.
        EXPECT_EQ(err.rfind("kit_try: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_NE(err.find("Run with --help"), std::string::npos) << err;
        EXPECT_EQ(t.said.str(), "") << c.says;
    }
}

}  // namespace
