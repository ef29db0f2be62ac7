/*
 * Reads and writes the jigsaw's text formats: a package with one resource name per line, and a
 * level as a JSON object. The two readers treat errors differently: ParsePackage records a refused
 * name and goes on, while ParseLevel gives up the whole level at the first fault and puts one
 * message in `error`. The helpers pass a growing `where` text down, so the message names the
 * piece, polygon and point. WriteLevel writes the same keys that ParseLevel reads.
 */
#include "modes/block/jigsaw/rules/JigsawLevelText.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "modes/common/LevelText.h"

namespace jigsaw {

namespace {

using Json = nlohmann::json;

std::string Shown(const Json& value) {
    // With the replace handler, text that is not valid UTF-8 is dumped with substitute characters;
    // the default handler would throw while the error message is being built.
    return modes::text::Quote(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::optional<int> IntOf(const Json& value) {
    // The unsigned case comes first because the library also calls unsigned numbers integers, and
    // a value too large for int64_t would turn negative in the second branch. 2147483648 is
    // refused here, one above the largest int.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    // Numbers written with a fraction or exponent are floating point to the library, so even 3.0
    // is refused.
    return std::nullopt;
}

// On failure `out` may be half filled: a good "x" is stored before a bad "y" is found.
bool ReadPoint(const Json& j, JigsawVector2& out, std::string& error, const std::string& where) {
    if (!j.is_object()) {
        error = where + " is " + Shown(j) + ", not a point";
        return false;
    }
    for (const char* key : {"x", "y"}) {
        auto it = j.find(key);
        auto v = it == j.end() ? std::nullopt : IntOf(*it);
        if (!v) {
            error = where + " has no whole \"" + key + "\": " + Shown(j);
            return false;
        }
        (key[0] == 'x' ? out.x : out.y) = *v;
    }
    return true;
}

bool ReadNumber(const Json& object, const char* key, double& out, std::string& error,
                const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return true;  // the record's default
    // Only a missing key falls back to the default; a key that holds null or a string is an error.
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        error = where + " \"" + key + "\" is " + Shown(*it) + ", not a number";
        return false;
    }
    out = it->get<double>();
    return true;
}

bool ReadBlock(const Json& j, JigsawBlockModel& out, std::string& error, const std::string& where) {
    if (!j.is_object()) {
        error = where + " is " + Shown(j) + ", not a piece";
        return false;
    }
    // Without "colorId" the record keeps 0, which makes the piece fixed.
    if (auto it = j.find("colorId"); it != j.end()) {
        auto v = IntOf(*it);
        if (!v) {
            error = where + " \"colorId\" is " + Shown(*it) + ", not a whole number";
            return false;
        }
        out.colorId = *v;
    }
    auto polys = j.find("vertexArray");
    if (polys == j.end() || !polys->is_array() || polys->empty()) {
        error = where + " has no polygons in \"vertexArray\"";
        return false;
    }
    for (size_t p = 0; p < polys->size(); ++p) {
        const Json& poly = (*polys)[p];
        const std::string at = where + " polygon " + std::to_string(p);
        if (!poly.is_array() || poly.size() < 3) {
            error = at + " is not a list of at least three points";
            return false;
        }
        std::vector<JigsawVector2> points;
        for (size_t k = 0; k < poly.size(); ++k) {
            JigsawVector2 v;
            if (!ReadPoint(poly[k], v, error, at + " point " + std::to_string(k))) return false;
            // A point repeated next to itself is an edge of no length: no shrunk outline exists.
            if (!points.empty() && points.back() == v) {
                error = at + " repeats the point (" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
                return false;
            }
            points.push_back(v);
        }
        // A polygon may be closed by repeating its first point: (0, 0), (50, 0), (50, 50), (0, 0)
        // is stored as three points. Left in, the repeat would be an edge of no length from the
        // last point to the first.
        if (points.front() == points.back()) points.pop_back();
        // The count is taken again because the closing point may have been one of the three: (0,
        // 0), (50, 0), (0, 0) passes the first check and is left with two.
        if (points.size() < 3) {
            error = at + " has fewer than three distinct points";
            return false;
        }
        out.vertexArray.push_back(std::move(points));
    }
    // A piece without "tipPos" keeps (0, 0); one that is present must be a full point.
    if (auto it = j.find("tipPos");
        it != j.end() && !ReadPoint(*it, out.tipPos, error, where + " \"tipPos\""))
        return false;
    return ReadNumber(j, "scaleNum", out.scaleNum, error, where);
}

}  // namespace

// Judges the text of the name alone, not whether the resource exists. It must be relative, use "/"
// between its parts, and have no part that is "." or ".."; dots within a longer part are allowed,
// so "a..b" passes and "a/../b" does not.
bool IsSafeResourceName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find(':') != std::string_view::npos) return false;
    for (std::string_view part : modes::text::Split(name, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

modes::LevelFile<std::string> ParsePackage(std::string_view text, const std::string& source) {
    modes::LevelFile<std::string> file;
    // Lines end at "\n" only; a CR left by another system's editor is not part of the name.
    for (std::string_view line : modes::text::Split(text, '\n')) {
        // The CR goes before the test for an empty line, so a blank line ending in CR LF is
        // skipped rather than read as a name.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (!IsSafeResourceName(line)) {
            file.AddRefused(source + " level " + std::to_string(file.Count() + 1) + ": the name " +
                            modes::text::Quote(line) + " leaves the level folder; the level is not read");
            continue;
        }
        // The line is a view into `text`, so the name is copied for the list to outlive it.
        file.Add(std::string(line));
    }
    return file;
}

std::optional<JigsawLevelModel> ParseLevel(std::string_view text, const std::string& source,
                                           std::string& error) {
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, which
    // the next line refuses together with arrays and plain values.
    Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = source + ": not a level object";
        return std::nullopt;
    }
    JigsawLevelModel level;
    if (!ReadNumber(doc, "scaleNum", level.scaleNum, error, source)) return std::nullopt;
    auto blocks = doc.find("blockData");
    if (blocks == doc.end() || !blocks->is_array()) {
        error = source + ": no \"blockData\" list";
        return std::nullopt;
    }
    for (size_t i = 0; i < blocks->size(); ++i) {
        JigsawBlockModel block;
        // A bad piece is not skipped, because the board takes a piece's id from its index and the
        // ids after the gap would shift.
        if (!ReadBlock((*blocks)[i], block, error, source + " piece " + std::to_string(i)))
            return std::nullopt;
        level.blockData.push_back(std::move(block));
    }
    bool movable = false;
    for (const auto& b : level.blockData) movable = movable || b.Movable();
    // An empty "blockData" list ends here as well, since no piece sets the flag.
    if (!movable) {
        error =
            source + ": no movable piece (every \"colorId\" is 0 or less), so the level could never be won";
        return std::nullopt;
    }
    return level;
}

std::string WriteLevel(const JigsawLevelModel& level) {
    // The ordered variant keeps keys in the order they are added, where plain json would sort them
    // by name.
    nlohmann::ordered_json doc;
    doc["scaleNum"] = level.scaleNum;
    // `blocks` refers into doc, whose members lie in a vector, so doc must get no further key
    // while it is in use. The same goes for `polys` and j below, which is why the polygons are
    // finished before "tipPos" is added.
    auto& blocks = doc["blockData"] = nlohmann::ordered_json::array();
    auto point = [](JigsawVector2 v) { return nlohmann::ordered_json{{"x", v.x}, {"y", v.y}}; };
    for (const auto& b : level.blockData) {
        nlohmann::ordered_json j;
        j["colorId"] = b.colorId;
        auto& polys = j["vertexArray"] = nlohmann::ordered_json::array();
        for (const auto& poly : b.vertexArray) {
            auto& out = polys.emplace_back(nlohmann::ordered_json::array());
            for (auto v : poly) out.push_back(point(v));
        }
        j["tipPos"] = point(b.tipPos);
        j["scaleNum"] = b.scaleNum;
        blocks.push_back(std::move(j));
    }
    return doc.dump();
}

}  // namespace jigsaw
