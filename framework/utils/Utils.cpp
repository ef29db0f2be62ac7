/*
 * Creates the missing parent folders of a backslash-separated file path, one level at a time from
 * the left. The data folder check uses a copy with forward slashes and comes before the disk is
 * touched.
 */
#include "framework/utils/Utils.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/resources/Paths.h"
#include "framework/utils/Exceptions.h"

namespace fs = std::filesystem;

namespace tarvolen {

void Utils::CreateDir(const std::string& filefullpath) {
    // Backslash-separated parts name folders of this file system.
    std::string native = filefullpath;
    std::replace(native.begin(), native.end(), '\\', '/');
    if (!engine::Paths::IsBelow(engine::Paths::DataDir(), native))
        throw framework::ArgumentException("CreateDir: '" + filefullpath + "' is outside the data folder");

    std::error_code ec;
    if (fs::exists(native, ec)) return;

    // The split works on the original text, so a forward slash does not separate parts here.
    size_t lastSlash = filefullpath.rfind('\\');
    if (lastSlash == std::string::npos)
        throw framework::ArgumentException("CreateDir: '" + filefullpath +
                                           "' has no backslash-separated folder");
    // The part after the last backslash is the file name, which must not become a folder.
    const std::string folders = filefullpath.substr(0, lastSlash);

    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        size_t at = folders.find('\\', start);
        parts.push_back(folders.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    if (parts.size() < 2) return;

    // "data\a\b\f.txt" gives the parts data, a and b, so data/a is created first and then
    // data/a/b. create_directory makes a single level, hence the order.
    std::string path = parts[0];
    for (size_t i = 1; i < parts.size(); ++i) {
        path += "/" + parts[i];
        if (!fs::exists(path, ec)) fs::create_directory(path, ec);
        // Stops at the first folder that fails; those made before it stay.
        if (ec) throw std::filesystem::filesystem_error("CreateDir", path, ec);
    }
}

}  // namespace tarvolen
