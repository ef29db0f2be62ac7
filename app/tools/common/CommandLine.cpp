/*
 * Wraps the CLI11 library for command-line tools and keeps its types inside this file. A tool
 * binds its variables with Add or AddFlag, chains checks on the returned Arg, then calls Parse,
 * which fills the variables or tells the tool to stop.
 */
#include "app/tools/common/CommandLine.h"

#include <CLI/CLI.hpp>

namespace tools {

struct CommandLine::Parser {
    // CLI::App takes the description first, so the two arguments change places.
    Parser(const std::string& name, const std::string& description) : app(description, name) {}
    CLI::App app;
};

CommandLine::CommandLine(std::string name, std::string description)
    : m_name(std::move(name)), m_parser(std::make_unique<Parser>(m_name, description)) {}

// Defined here because destroying the parser needs the complete Parser type.
CommandLine::~CommandLine() = default;

CommandLine::Arg& CommandLine::Arg::Required() {
    m_option->required();
    return *this;
}

CommandLine::Arg& CommandLine::Arg::ExistingFile() {
    m_option->check(CLI::ExistingFile);
    return *this;
}

CommandLine::Arg& CommandLine::Arg::ExistingFolder() {
    m_option->check(CLI::ExistingDirectory);
    return *this;
}

CommandLine::Arg& CommandLine::Arg::Range(int min, int max) {
    m_option->check(CLI::Range(min, max));
    return *this;
}

// The option keeps a reference to the variable, which must outlive Parse. An option that is not
// given leaves the variable's value alone.
CommandLine::Arg CommandLine::Add(const std::string& names, std::string& value, const std::string& help) {
    return Arg(m_parser->app.add_option(names, value, help));
}

CommandLine::Arg CommandLine::Add(const std::string& names, int& value, const std::string& help) {
    return Arg(m_parser->app.add_option(names, value, help));
}

CommandLine::Arg CommandLine::Add(const std::string& names, uint32_t& value, const std::string& help) {
    return Arg(m_parser->app.add_option(names, value, help));
}

CommandLine::Arg CommandLine::Add(const std::string& names, std::vector<std::string>& values,
                                  const std::string& help) {
    return Arg(m_parser->app.add_option(names, values, help));
}

CommandLine::Arg CommandLine::AddFlag(const std::string& names, bool& value, const std::string& help) {
    return Arg(m_parser->app.add_flag(names, value, help));
}

// Returns nothing when the tool may go on, otherwise its exit code: 0 after help, 2 after a bad
// argument.
std::optional<int> CommandLine::Parse(int argc, const char* const* argv, std::ostream& out,
                                      std::ostream& err) {
    try {
        // CallForHelp derives from ParseError, so it has to be caught first or --help would end as
        // an error.
        m_parser->app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << m_parser->app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << m_name << ": " << e.what() << "\nRun with --help for the options.\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace tools
