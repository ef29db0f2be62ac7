#pragma once
// What the hit-line tools share: the names they accept and reading the input they are named.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace hitlinetools {

// A level file's name without folders: a pack name (tools::IsPackName) once a ".txt" ending is
// dropped. nullopt for anything else, so a name can never point outside the tool's folders.
std::optional<std::string> BaseName(const std::string& name);

// The input a tool is named: FROM/NAME.txt with NAME a base name. nullopt with `status` set
// (2 for a name with folders, 1 for a file that cannot be read) and a line on `err`.
struct NamedInput {
    std::string base;
    std::string text;
};
std::optional<NamedInput> ReadNamedInput(const std::string& tool, const std::string& name,
                                         const std::filesystem::path& from, std::ostream& err, int& status);

}  // namespace hitlinetools
