#include "app/tools/hitline/HitLineToolFiles.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace hitlinetools {

std::optional<std::string> BaseName(const std::string& name) {
    std::string base = name;
    if (base.size() > 4 && base.ends_with(".txt")) base.resize(base.size() - 4);
    if (base.empty() || base.find("..") != std::string::npos) return std::nullopt;
    for (char c : base) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return std::nullopt;
    }
    return base;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool ReplaceFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot make the folder " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    const auto temp = std::filesystem::path(path.string() + ".part");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << "\xEF\xBB\xBF" << text;
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string();
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot replace " + path.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<NamedInput> ReadNamedInput(const std::string& tool, const std::string& name,
                                         const std::filesystem::path& from, std::ostream& err, int& status) {
    auto base = BaseName(name);
    if (!base) {
        err << tool << ": \"" << name << "\" is not a base name (no folders, no \"..\")\n";
        status = 2;
        return std::nullopt;
    }
    const auto input = from / (*base + ".txt");
    auto text = ReadFile(input);
    if (!text) {
        err << tool << ": cannot read " << input.string() << "\n";
        status = 1;
        return std::nullopt;
    }
    return NamedInput{std::move(*base), std::move(*text)};
}

}  // namespace hitlinetools
