#pragma once
// The command-line read shared by the fill tools: help on --help, a short error otherwise.
#include <optional>
#include <ostream>

#include <CLI/CLI.hpp>

namespace filltools {

// nullopt when the tool should run; otherwise the exit status (0 after help, 2 on an error).
inline std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv,
                                           std::ostream& out, std::ostream& err) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << app.get_name() << ": " << e.what() << "\nRun with --help for the options.\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace filltools
