/*
 * Reads whole files, replaces whole files and finds the line a piece of text is on; the calls
 * share no state. ReplaceFile flushes, syncs and closes a temporary file before it renames it,
 * since the rename must publish complete bytes only.
 */
#include "app/tools/common/ToolFiles.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace tools {

namespace fs = std::filesystem;

int LineOf(std::string_view text, std::string_view piece) {
    const auto begin = text.data(), at = piece.data();
    if (at < begin || at > begin + text.size()) return 0;
    int line = 1;
    // CR LF counts once, at its LF. A CR right before `piece` ends a line without a look at the
    // next character.
    for (const char* c = begin; c != at; ++c)
        if (*c == '\n' || (*c == '\r' && (c + 1 == at || c[1] != '\n'))) ++line;
    return line;
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool ReplaceFile(const fs::path& path, std::string_view bytes, std::string& error) {
    std::error_code ec;
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot make the folder " + folder.string() + ": " + ec.message();
        return false;
    }
    // A name nobody else holds ("x" creates it or fails), so two runs never write into one file.
    fs::path temp;
    std::FILE* file = nullptr;
    // A .part file left by a stopped run only uses up its number, and the next one is tried.
    for (int i = 0; i < 100 && !file; ++i) {
        temp = folder / ("." + path.filename().string() + "." + std::to_string(i) + ".part");
        file = std::fopen(temp.c_str(), "wbx");
    }
    if (!file) {
        error = "cannot write in " + folder.string();
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The call stands before `&& written` so that it runs even after a failed step; the file is
    // closed in either case.
    written = std::fflush(file) == 0 && written;
    written = ::fsync(fileno(file)) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (written) fs::rename(temp, path, ec);
    if (!written || ec) {
        // Built before the remove below, which overwrites `ec`.
        error = "cannot write " + path.string() + (ec ? ": " + ec.message() : std::string());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace tools
