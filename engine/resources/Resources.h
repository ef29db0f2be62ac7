#pragma once
// Read-only access to the assets the game loads by path ("Config/UIWindowConfig").
// Paths are relative to the assets root, "/" separated, usually without extension.
// When the path names no file as given, the first of .json .txt .bytes .csv .png .wav .ogg
// appended that exists is used. A path that would leave the root is refused (error log);
// a missing asset is a warning. Neither throws: both answer an empty result.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Resources {
public:
    // The assets root: the override from SetRoot, else $GAME_ASSETS, else the nearest
    // assets/ folder at or above the executable's folder, else ./assets.
    static std::string Root();
    // Overrides the root (tests, tools); an empty path drops the override.
    static void SetRoot(const std::string& path);

    // The absolute file a path resolves to, for loaders that want a file name.
    static std::optional<std::string> ResolvePath(const std::string& path);
    // Whether the path resolves to a file; a missing one is not logged.
    static bool Exists(const std::string& path);

    // The file's text with a leading UTF-8 byte order mark removed; line ends untouched.
    static std::optional<std::string> LoadText(const std::string& path);
    static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path);
    // Parsed text; a parse error is logged with the path and the parser's message.
    static std::optional<nlohmann::ordered_json> LoadJson(const std::string& path);

    // Names of the files in an assets folder ("" is the root), extensions stripped, sorted
    // and without duplicates. Hidden files (".name") are left out.
    static std::vector<std::string> ListFolder(const std::string& path);
};

}  // namespace engine
