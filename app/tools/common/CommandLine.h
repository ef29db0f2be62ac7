#pragma once
// The command line of every tool program: CLI11's options and help, read with one rule for what a
// tool does when it cannot run (help on --help, one error line and status 2 otherwise). CLI11 is
// compiled here only; a tool includes this header, not CLI11's.
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace CLI {
class Option;
}

namespace tools {

class CommandLine {
public:
    // `name` is the program's name: the help shows it and every error line starts with it.
    CommandLine(std::string name, std::string description);
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // An added option or argument, for the checks on it.
    class Arg {
    public:
        Arg& Required();
        Arg& ExistingFile();
        Arg& ExistingFolder();
        Arg& Range(int min, int max);

    private:
        friend class CommandLine;
        explicit Arg(CLI::Option* option) : m_option(option) {}
        CLI::Option* m_option;
    };

    // `names` as CLI11 reads them: "--out" (or "-o,--out") for an option, "input" for a
    // positional argument. The value keeps its default when the option is not given.
    Arg Add(const std::string& names, std::string& value, const std::string& help);
    Arg Add(const std::string& names, int& value, const std::string& help);
    Arg Add(const std::string& names, uint32_t& value, const std::string& help);
    Arg Add(const std::string& names, std::vector<std::string>& values, const std::string& help);
    // A flag; "--x,!--no-x" sets it either way.
    Arg AddFlag(const std::string& names, bool& value, const std::string& help);

    // nullopt when the tool should run. Otherwise the exit status: 0 after the help (on `out`),
    // 2 for a command line it cannot use ("<name>: <why>" on `err`).
    std::optional<int> Parse(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

    const std::string& Name() const { return m_name; }

private:
    struct Parser;
    std::string m_name;
    std::unique_ptr<Parser> m_parser;
};

}  // namespace tools
