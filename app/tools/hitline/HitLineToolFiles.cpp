/*
 * Turns the name given to a tool into a checked base name and the text of its input file, with
 * failures told by an empty optional, a status and a line on `err`.
 */
#include "app/tools/hitline/HitLineToolFiles.h"

#include "app/tools/common/LevelPacks.h"
#include "app/tools/common/ToolFiles.h"

namespace hitlinetools {

std::optional<std::string> BaseName(const std::string& name) {
    std::string base = name;
    // The size test keeps a bare ".txt" from being cut to an empty name; "a.txt" becomes "a".
    if (base.size() > 4 && base.ends_with(".txt")) base.resize(base.size() - 4);
    if (!tools::IsPackName(base)) return std::nullopt;
    return base;
}

std::optional<NamedInput> ReadNamedInput(const std::string& tool, const std::string& name,
                                         const std::filesystem::path& from, std::ostream& err, int& status) {
    auto base = BaseName(name);
    if (!base) {
        err << tool << ": \"" << name << "\" is not a base name (no folders, no \"..\")\n";
        status = 2;
        return std::nullopt;
    }
    // The path is built only from a name that passed BaseName.
    const auto input = from / (*base + ".txt");
    auto text = tools::ReadFile(input);
    if (!text) {
        err << tool << ": cannot read " << input.string() << "\n";
        status = 1;
        return std::nullopt;
    }
    return NamedInput{std::move(*base), std::move(*text)};
}

}  // namespace hitlinetools
