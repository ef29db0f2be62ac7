#pragma once
// The shipped assets as the line modes' content tests read them: straight from the source tree,
// so a test sees exactly what the game ships.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace linetest {

inline std::string ReadShippedAsset(const std::string& path) {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/" + path, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << path;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace linetest
