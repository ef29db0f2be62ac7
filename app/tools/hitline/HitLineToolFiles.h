#pragma once
// What the hit-line tools share: names they accept, reading an input and replacing an output.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace hitlinetools {

// A level file's name without folders: letters, digits, '_', '-' and '.', no ".."; a ".txt"
// ending is dropped. nullopt for anything else, so a name can never point outside the tool's
// folders.
std::optional<std::string> BaseName(const std::string& name);

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Writes `text` as UTF-8 with a byte-order mark to `path`, creating its folder. The text goes
// to a file beside it first and is then renamed over it, so only that one file is ever
// replaced and a failed write leaves the old one whole. False (with `error`) on failure.
bool ReplaceFile(const std::filesystem::path& path, const std::string& text, std::string& error);

// The input a tool is named: FROM/NAME.txt with NAME a base name. nullopt with `status` set
// (2 for a name with folders, 1 for a file that cannot be read) and a line on `err`.
struct NamedInput {
    std::string base;
    std::string text;
};
std::optional<NamedInput> ReadNamedInput(const std::string& tool, const std::string& name,
                                         const std::filesystem::path& from, std::ostream& err, int& status);

}  // namespace hitlinetools
