/*
 * Loads sprites and textures by path and remembers the results for the current engine. A sprite
 * path is tried first as a PNG image, then as an entry in the "sprites" tables of its enclosing
 * folders, from the nearest up to the root; atlases use the same table format through LoadTable.
 * Failed lookups are cached as null as well, so a missing asset is searched for once until
 * ClearCache is called. Textures are described from the PNG header alone: path, width and height,
 * without pixels.
 */
#include "engine/resources/Sprite.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/AssetLimits.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/resources/SpriteAtlasManager.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;
using Table = std::unordered_map<std::string, SpritePtr>;

// Per-engine caches, so tests that change the assets start fresh.
struct SpriteCache {
    std::unordered_map<std::string, SpritePtr> sprites;              // by path; null = known missing
    std::unordered_map<std::string, std::shared_ptr<Table>> tables;  // by table path; null = none
    std::unordered_map<std::string, std::shared_ptr<const Texture2D>> textures;
};

// Null when there is no current engine; the loaders then still work but read the files again on
// each call.
SpriteCache* Cache() {
    Engine* e = Engine::Current();
    return e ? &e->Service<SpriteCache>() : nullptr;
}

// Needs exactly n numbers, each within the asset range. On failure `out` may be partly
// overwritten, so callers use it only after true.
bool ReadNumbers(const Json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number() || !InAssetRange(j[i].get<double>())) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

constexpr const char* kOutOfRange = "is out of range (numbers must lie within ±1000000)";

// The reason for a refused list of numbers: out of range when any number is.
std::string NumbersTrouble(const Json& j, const std::string& otherwise) {
    if (j.is_array())
        for (auto& x : j)
            if (x.is_number() && !InAssetRange(x.get<double>())) return kOutOfRange;
    return otherwise;
}

std::shared_ptr<const Texture2D> LoadTexture(const std::string& path) {
    SpriteCache* cache = Cache();
    if (cache) {
        auto it = cache->textures.find(path);
        // May be a remembered null, which is returned without another look at the disk.
        if (it != cache->textures.end()) return it->second;
    }
    std::shared_ptr<const Texture2D> tex;
    bool hasExt = path.size() >= 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    std::string file = hasExt ? path : path + ".png";
    // A missing file is passed over silently, since Sprites::Load probes here before it turns to
    // the tables; callers do the reporting.
    if (!path.empty() && Resources::Exists(file)) {
        auto bytes = Resources::LoadBytes(file);
        static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        // 24 bytes cover all that is read: the 8-byte signature, 4 of chunk length, 4 of chunk
        // type, then 4 each for width and height.
        bool ok = bytes && bytes->size() >= 24 && std::equal(kSig, kSig + 8, bytes->begin()) &&
                  std::string(bytes->begin() + 12, bytes->begin() + 16) == "IHDR";
        if (ok) {
            // PNG stores its numbers with the high byte first: the bytes 0, 0, 1, 0 make 256.
            auto be32 = [&](size_t at) {
                return (uint32_t((*bytes)[at]) << 24) | (uint32_t((*bytes)[at + 1]) << 16) |
                       (uint32_t((*bytes)[at + 2]) << 8) | uint32_t((*bytes)[at + 3]);
            };
            uint32_t w = be32(16), h = be32(20);
            // Allows 1 to 65535 per side, which also keeps the casts to int in range.
            if (w > 0 && h > 0 && w < (1u << 16) && h < (1u << 16)) {
                auto t = std::make_shared<Texture2D>();
                t->path = file;
                t->width = static_cast<int>(w);
                t->height = static_cast<int>(h);
                tex = t;
            } else {
                ok = false;
            }
        }
        if (!ok) Log::Error("Image '" + file + "' is not a readable PNG file; it is left out.");
    }
    // Keyed by the path as requested, so "a" and "a.png" are cached as separate objects for the
    // same file.
    if (cache) cache->textures[path] = tex;
    return tex;
}

// One entry of a sprite table; null (logged) when malformed.
SpritePtr ParseEntry(const Json& e, const std::string& tablePath, size_t index) {
    // Logs the reason and yields null, so one bad entry costs only itself and the rest of the
    // table still loads.
    auto fail = [&](const std::string& why) {
        Log::Error("Sprite table '" + tablePath + "', entry " + std::to_string(index) + ": " + why +
                   "; entry skipped.");
        return SpritePtr{};
    };
    if (!e.is_object()) return fail("not an object");
    if (!e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty())
        return fail("no name");
    auto s = std::make_shared<Sprite>();
    s->name = e["name"].get<std::string>();
    float v[4];
    if (e.contains("texture")) {
        if (!e["texture"].is_string()) return fail("texture is not a path");
        s->texture = LoadTexture(e["texture"].get<std::string>());
        if (!s->texture) return fail("texture '" + e["texture"].get<std::string>() + "' not found");
        // The whole image, unless a "rect" below picks out a part of it.
        s->textureRect = {0, 0, float(s->texture->width), float(s->texture->height)};
        if (e.contains("rect")) {
            if (!ReadNumbers(e["rect"], v, 4) || v[2] <= 0 || v[3] <= 0)
                return fail("rect " + NumbersTrouble(e["rect"], "is not [x, y, width, height]"));
            s->textureRect = {v[0], v[1], v[2], v[3]};
        }
        // The default when "size" is absent: a rect of [0, 0, 64, 32] gives a 64 by 32 sprite. It
        // must be set before the "size" check, which may replace it.
        s->size = {s->textureRect.width, s->textureRect.height};
    }
    if (e.contains("size")) {
        // Zero is allowed here, unlike in a texture rect, where it would leave nothing to sample.
        if (!ReadNumbers(e["size"], v, 2) || v[0] < 0 || v[1] < 0)
            return fail("size " + NumbersTrouble(e["size"], "is not [width, height]"));
        s->size = {v[0], v[1]};
    } else if (!s->texture) {
        return fail("a drawn sprite needs a size");
    }
    if (e.contains("color")) {
        if (!e["color"].is_string() || !Color::TryParseHtml(e["color"].get<std::string>().c_str(), s->color))
            return fail("color is not #RRGGBB or #RRGGBBAA");
    }
    if (e.contains("shape")) {
        // A value that is not a string becomes "" and ends in the same error as an unknown shape.
        std::string shape = e["shape"].is_string() ? e["shape"].get<std::string>() : "";
        if (shape == "rect")
            s->shape = SpriteShape::Rect;
        else if (shape == "roundedRect")
            s->shape = SpriteShape::RoundedRect;
        else if (shape == "circle")
            s->shape = SpriteShape::Circle;
        else
            return fail("shape is not rect, roundedRect or circle");
    }
    if (e.contains("cornerRadius")) {
        if (!e["cornerRadius"].is_number() || e["cornerRadius"].get<double>() < 0)
            return fail("cornerRadius is not a number");
        if (!InAssetRange(e["cornerRadius"].get<double>()))
            return fail(std::string("cornerRadius ") + kOutOfRange);
        s->cornerRadius = e["cornerRadius"].get<float>();
    }
    if (e.contains("border")) {
        // Unlike sizes, border and pivot values may be negative.
        if (!ReadNumbers(e["border"], v, 4))
            return fail("border " + NumbersTrouble(e["border"], "is not [left, bottom, right, top]"));
        s->border = {v[0], v[1], v[2], v[3]};
    }
    if (e.contains("pivot")) {
        if (!ReadNumbers(e["pivot"], v, 2))
            return fail("pivot " + NumbersTrouble(e["pivot"], "is not [x, y]"));
        s->pivot = {v[0], v[1]};
    }
    return s;
}

std::shared_ptr<Table> LoadTable(const std::string& path) {
    SpriteCache* cache = Cache();
    if (cache) {
        auto it = cache->tables.find(path);
        if (it != cache->tables.end()) return it->second;
    }
    std::shared_ptr<Table> table;
    // A missing table gives null without a log line, because looking up one sprite may probe
    // several folders that have none.
    if (Resources::Exists(path)) {
        auto json = Resources::LoadJson(path);
        if (json) {
            // Created before the list is checked, so valid JSON without a "sprites" list gives an
            // empty table, while a missing or broken file gives null. GetSprite words its warning
            // by that difference.
            table = std::make_shared<Table>();
            if (!json->is_object() || !json->contains("sprites") || !(*json)["sprites"].is_array()) {
                Log::Error("Sprite table '" + path + "' has no \"sprites\" list; it is ignored.");
            } else {
                size_t i = 0;
                for (auto& e : (*json)["sprites"]) {
                    if (auto s = ParseEntry(e, path, i)) {
                        if (table->count(s->name))
                            Log::Warning("Sprite table '" + path + "': sprite '" + s->name +
                                         "' is listed twice; the first is kept.");
                        else
                            table->emplace(s->name, s);
                    }
                    // Counts skipped and duplicate entries too, so a logged index matches the
                    // position in the file.
                    ++i;
                }
            }
        }
    }
    if (cache) cache->tables[path] = table;
    return table;
}

// Entries in a table are shared, and one entry can be reached by several paths. Writing the path
// into the shared object would change it for other holders, so a copy is made unless the path
// already matches.
SpritePtr WithPath(const SpritePtr& s, const std::string& path) {
    if (!s || s->path == path) return s;
    auto copy = std::make_shared<Sprite>(*s);
    copy->path = path;
    return copy;
}

}  // namespace

std::shared_ptr<const Texture2D> Texture2D::Load(const std::string& path) {
    auto t = LoadTexture(path);
    if (!t) Log::Warning("Texture '" + path + "' not found.");
    return t;
}

Rect Sprite::uvRect() const {
    // Without a usable texture the full unit square is returned, which also avoids dividing by
    // zero.
    if (!texture || texture->width <= 0 || texture->height <= 0) return {0, 0, 1, 1};
    float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
    // Pixels become fractions of the texture: x 64 and width 64 in an image 256 wide give 0.25 and
    // 0.25.
    return {textureRect.x / w, textureRect.y / h, textureRect.width / w, textureRect.height / h};
}

SpritePtr Sprites::Load(const std::string& path) {
    SpriteCache* cache = Cache();
    if (cache) {
        auto it = cache->sprites.find(path);
        if (it != cache->sprites.end()) return it->second;
    }
    SpritePtr found;
    if (path.empty()) {
        Log::Warning("Sprite with an empty path requested; the image is drawn blank.");
    } else {
        // An image file wins over a table entry of the same name.
        if (auto tex = LoadTexture(path)) {
            auto s = std::make_shared<Sprite>();
            // The part after the last slash, with any extension kept: "Icons/star.png" is named
            // "star.png".
            s->name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
            s->texture = tex;
            s->textureRect = {0, 0, float(tex->width), float(tex->height)};
            s->size = {float(tex->width), float(tex->height)};
            s->path = path;
            found = s;
        }
        // "a/b/c": entry "c" of "a/b/sprites", then "b/c" of "a/sprites", then "a/b/c" of "sprites".
        for (size_t cut = path.size(); !found;) {
            // The search starts just before the previous slash, so each round moves one folder up.
            // With a leading slash cut reaches 0, and cut - 1 would wrap round and find the same
            // slash forever; the check ends the walk at the root table instead.
            size_t slash = cut == 0 ? std::string::npos : path.rfind('/', cut - 1);
            std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
            std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
            auto table = LoadTable(folder.empty() ? "sprites" : folder + "/sprites");
            if (table) {
                auto it = table->find(name);
                if (it != table->end()) found = WithPath(it->second, path);
            }
            if (slash == std::string::npos) break;
            cut = slash;
        }
        if (!found) Log::Warning("Sprite '" + path + "' not found; the image is drawn blank.");
    }
    // Stores a miss as well, so its warning is logged once rather than on each request.
    if (cache) cache->sprites[path] = found;
    return found;
}

SpritePtr SpriteAtlas::GetSprite(const std::string& spriteName) const {
    // The prefix keeps atlas entries apart from plain paths, as both live in the same map.
    std::string key = "atlas:" + m_name + "/" + spriteName;
    SpriteCache* cache = Cache();
    if (cache) {
        auto it = cache->sprites.find(key);
        if (it != cache->sprites.end()) return it->second;
    }
    SpritePtr found;
    auto table = LoadTable("Atlases/" + m_name);
    if (!table) {
        Log::Warning("Sprite atlas '" + m_name + "' not found; the image is drawn blank.");
    } else {
        auto it = table->find(spriteName);
        if (it != table->end())
            found = it->second;
        else
            Log::Warning("Sprite '" + spriteName + "' not found in atlas '" + m_name +
                         "'; the image is drawn blank.");
    }
    if (cache) cache->sprites[key] = found;
    return found;
}

SpritePtr Sprites::FromAtlas(const std::string& atlas, const std::string& name) {
    // An atlas that is not bound gives null, and nothing is cached here, so a later call can
    // succeed once it is.
    auto bound = SpriteAtlasManager::Get(atlas);
    return bound ? bound->GetSprite(name) : nullptr;
}

void Sprites::ClearCache() {
    // Empties all three maps together. Sprites already handed out stay alive through their shared
    // pointers, but later loads create new objects.
    if (SpriteCache* cache = Cache()) *cache = SpriteCache{};
}

}  // namespace engine
