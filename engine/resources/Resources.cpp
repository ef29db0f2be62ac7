/*
 * Maps asset paths to files below one root folder and reads them as text, bytes or JSON. Every
 * lookup goes through Resolve, which checks the path's shape, tries the candidate names and then
 * checks the real location after symlinks are followed. FindFile and ReadFile add the logging and
 * reading on which the public loaders are built. The root is looked up anew for each request, so
 * SetRoot takes effect at once; resolved files are not cached here.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Tried in this order when the path names no file as given.
constexpr const char* kExtensions[] = {".json", ".txt", ".bytes", ".csv", ".png", ".wav", ".ogg"};

std::mutex& StateMutex() {
    static std::mutex m;
    return m;
}
std::optional<std::string>& RootOverride() {
    static std::optional<std::string> root;
    return root;
}

// The nearest assets/ folder at or above the executable's folder, looked up once.
const std::optional<std::string>& AssetsNearExecutable() {
    static const std::optional<std::string> found = []() -> std::optional<std::string> {
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (ec) return std::nullopt;
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            fs::path candidate = dir / "assets";
            // An error here counts as "no folder" and the search goes on upwards.
            if (fs::is_directory(candidate, ec)) return candidate.string();
            // The parent of "/" is "/" itself, so without this break the loop would never end.
            if (dir == dir.root_path()) break;
        }
        return std::nullopt;
    }();
    return found;
}

// Paths go into log lines; keep control bytes (a NUL above all) visible and harmless.
std::string Printable(const std::string& s) {
    std::string out;
    // Unsigned, so bytes of UTF-8 text above 0x7f do not turn negative and get escaped as control
    // bytes. A newline comes out as \x0a.
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void Refuse(const std::string& path, const char* why) {
    Log::Error("refused resource path '" + Printable(path) + "': " + why);
}

// Checks the shape of a path before it touches the file system.
bool ShapeAllowed(const std::string& path) {
    // The comma form logs through Refuse and then returns false. C file functions stop at a NUL,
    // so the name opened would differ from the one checked.
    if (path.find('\0') != std::string::npos) return Refuse(path, "contains a NUL byte"), false;
    if (path.find('\\') != std::string::npos) return Refuse(path, "contains a backslash"), false;
    if (!path.empty() && path.front() == '/') return Refuse(path, "is absolute"), false;
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
        return Refuse(path, "names a drive"), false;
    size_t start = 0;
    // Looks at whole segments, so "a..b" passes and "a/../b" does not. The last segment sets start
    // to size + 1, which ends the loop.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2)
            return Refuse(path, "contains a '..' segment"), false;
        start = end + 1;
    }
    return true;
}

// Expects both paths in canonical form, as the comparison is purely lexical. The root itself
// counts as within (its relative path is "."), which lets ListFolder list the root.
bool Within(const fs::path& root, const fs::path& p) {
    fs::path rel = p.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

enum class Lookup { Found, Missing, Refused };

struct Resolved {
    Lookup result = Lookup::Missing;
    fs::path file;  // canonical, when found
};

// Finds the file or folder a checked path names, and makes sure it stays inside the root
// after symlinks are followed.
Resolved Resolve(const std::string& path, bool wantFolder) {
    Resolved r;
    if (!ShapeAllowed(path)) {
        r.result = Lookup::Refused;
        return r;
    }
    std::error_code ec;
    fs::path root = fs::canonical(Resources::Root(), ec);
    if (ec) return r;  // no root: everything is missing

    // Joining an absolute path would replace the root altogether; ShapeAllowed has already ruled
    // that out. The name as given comes first, so an exact match beats any extension.
    std::vector<fs::path> candidates{root / path};
    if (!wantFolder && !path.empty())
        for (const char* ext : kExtensions) candidates.push_back(root / (path + ext));

    for (const auto& c : candidates) {
        fs::file_status st = fs::status(c, ec);
        // A folder does not satisfy a file request, so "Config" can still find Config.json next to
        // a Config folder.
        bool fits = wantFolder ? fs::is_directory(st) : fs::is_regular_file(st);
        if (ec || !fits) continue;
        fs::path real = fs::canonical(c, ec);
        if (ec) continue;
        // An escaping candidate ends the search as Refused; later extensions are not tried.
        if (!Within(root, real)) {
            Refuse(path, "leaves the assets root");
            r.result = Lookup::Refused;
            return r;
        }
        r.result = Lookup::Found;
        r.file = real;
        return r;
    }
    return r;
}

std::optional<fs::path> FindFile(const std::string& path) {
    Resolved r = Resolve(path, false);
    // Refused paths were logged by Refuse already, so only a missing one is reported here.
    if (r.result == Lookup::Missing) Log::Warning("resource not found: '" + Printable(path) + "'");
    if (r.result != Lookup::Found) return std::nullopt;
    return r.file;
}

std::optional<std::string> ReadFile(const std::string& path) {
    auto file = FindFile(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::string data;
    if (in) data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that cannot be opened has failbit without eofbit and gives an empty optional, whereas
    // an empty file gives an empty string.
    if (!in && !in.eof()) {
        Log::Error("could not read resource '" + Printable(path) + "' (" + file->string() + ")");
        return std::nullopt;
    }
    return data;
}

}  // namespace

std::string Resources::Root() {
    {
        std::lock_guard lock(StateMutex());
        // Copied while the lock is held, so a later SetRoot cannot change the caller's string.
        if (RootOverride()) return *RootOverride();
    }
    if (const char* env = std::getenv("GAME_ASSETS"); env && *env) return env;
    if (const auto& near = AssetsNearExecutable()) return *near;
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return ((ec ? fs::path(".") : cwd) / "assets").string();
}

void Resources::SetRoot(const std::string& path) {
    std::lock_guard lock(StateMutex());
    if (path.empty())
        RootOverride().reset();
    else
        RootOverride() = path;
}

std::optional<std::string> Resources::ResolvePath(const std::string& path) {
    auto file = FindFile(path);
    if (!file) return std::nullopt;
    return file->string();
}

bool Resources::Exists(const std::string& path) {
    // A refused path also answers false, but it is logged as an error.
    return Resolve(path, false).result == Lookup::Found;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto data = ReadFile(path);
    // JSON loading gets this too, as it goes through LoadText; LoadBytes keeps the mark.
    if (data && data->starts_with("\xEF\xBB\xBF")) data->erase(0, 3);
    return data;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& path) {
    auto data = ReadFile(path);
    if (!data) return std::nullopt;
    return std::vector<uint8_t>(data->begin(), data->end());
}

std::optional<nlohmann::ordered_json> Resources::LoadJson(const std::string& path) {
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    // The parser reports bad input by throwing, an empty file included; it is turned into an empty
    // result here.
    try {
        return nlohmann::ordered_json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("resource '" + Printable(path) + "' is not valid JSON: " + e.what());
        return std::nullopt;
    }
}

std::vector<std::string> Resources::ListFolder(const std::string& path) {
    std::vector<std::string> names;
    Resolved r = Resolve(path, true);
    if (r.result == Lookup::Missing) Log::Warning("resource folder not found: '" + Printable(path) + "'");
    if (r.result != Lookup::Found) return names;

    std::error_code ec;
    fs::path root = fs::canonical(Root(), ec);
    for (fs::directory_iterator it(r.file, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        // Separate from ec, so one unreadable entry is skipped without ending the whole listing.
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        // A link that points out of the root would be refused on load; don't offer it.
        fs::path real = fs::canonical(it->path(), fileEc);
        if (fileEc || !Within(root, real)) continue;
        names.push_back(it->path().stem().string());
    }
    // The names gathered before the error are still returned.
    if (ec) Log::Error("could not list resource folder '" + Printable(path) + "': " + ec.message());
    // Sorting must come first because unique only drops neighbours: hero.json and hero.png both
    // give "hero", which is kept once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace engine
