#pragma once
// Folder tools.
#include <string>

namespace tarvolen {

class Utils {
public:
    // Makes sure the folders of a file path exist. Parts are separated by backslashes; the
    // first part is taken as existing and every later folder is created when missing. Nothing
    // happens when the file exists or only one folder part is given. Raises
    // framework::ArgumentException for a path without a backslash and for one outside the data
    // folder.
    static void CreateDir(const std::string& filefullpath);
};

}  // namespace tarvolen
