/*
 * Names pack files, writes them and reads the plan a generator is given for one. IsPackName guards
 * both ways in: WritePack asks it before it builds a path, ReadPackPlan before it reads a number.
 * PackFile only joins what it gets, so a caller that goes to it directly has to check the name
 * first.
 */
#include "app/tools/common/LevelPacks.h"

#include "app/tools/common/ToolFiles.h"

namespace tools {

namespace fs = std::filesystem;

fs::path PackFolder(const fs::path& assets, std::string_view folder) {
    return assets / "LevelData" / folder;
}

std::string PackName(std::string_view prefix, int style) {
    return std::string(prefix) + "_" + std::to_string(style);
}

bool IsPackName(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

fs::path PackFile(const fs::path& folder, std::string_view name) {
    return folder / (std::string(name) + ".txt");
}

bool WritePack(const fs::path& folder, std::string_view name, std::string_view text, std::string& error) {
    if (!IsPackName(name)) {
        error = "\"" + std::string(name) + "\" is not a pack name (letters, digits, '_', '-', '.')";
        return false;
    }
    return ReplaceFile(PackFile(folder, name), text, error);
}

std::optional<PackPlan> ReadPackPlan(std::string_view text, std::string_view shape) {
    constexpr int kMax = 1'000'000;
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    PackPlan plan{std::string(text.substr(0, equals)), {}};
    if (!IsPackName(plan.name)) return std::nullopt;
    size_t at = equals + 1;
    // `shape` drives the walk and `at` follows it through the text. For "line_1=5-6" and "#-#",
    // `at` starts at 7, reads 5, steps over '-', reads 6 and ends at 10, the text's size.
    for (char want : shape) {
        if (want != '#') {
            if (at >= text.size() || text[at] != want) return std::nullopt;
            ++at;
            continue;
        }
        const size_t from = at;
        long value = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + (text[at] - '0');
            // Tested after each digit, so `value` stays near ten million at most and a long run of
            // digits cannot overflow it.
            if (value > kMax) return std::nullopt;
            ++at;
        }
        // A '#' needs at least one digit: "line_1=-6" is refused, not read as 0.
        if (at == from) return std::nullopt;
        plan.numbers.push_back(static_cast<int>(value));
    }
    if (at != text.size()) return std::nullopt;
    return plan;
}

}  // namespace tools
