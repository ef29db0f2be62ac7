#pragma once
// Reading a tool's input and replacing its output whole.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tools {

// What a text starts with to say it is UTF-8 (some of the game's level files do).
inline constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

// The exit status every tool returns: done; not done (input it cannot use, which writes
// nothing, an output it cannot write, or work left undone that the output says); a command line
// it cannot use (CommandLine::Parse).
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// The 1-based line of `text` on which `piece` (a view into it) starts, for error lines that
// name the line of a file. Lines end at LF, CR or CR LF, as modes::text::SplitLines cuts them.
int LineOf(std::string_view text, std::string_view piece);

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Replaces the file at `path` with `bytes`, making its folder when missing. The bytes go to a new
// file beside it, which is flushed to the disk and then renamed over it: a run cut off at any
// point leaves either the old file or the new one whole, and no other file is touched. False,
// with `error` set and nothing left behind, when it cannot.
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);

}  // namespace tools
