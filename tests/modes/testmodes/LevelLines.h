#pragma once
// The test modes keep one level a line in their level files. A line the mode's parser refuses
// ends the parse there, with the levels before it kept.
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace testmodes {

template <class Level, class Parse>
void ReadLevelLines(const std::string& text, Parse parse, std::vector<Level>& levels, int& totalLevel) {
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.empty() || line == "\r") continue;
        std::string error;
        auto level = parse(line, error);
        if (!level) throw std::runtime_error("line " + std::to_string(n) + ": " + error);
        levels.push_back(*level);
        ++totalLevel;
    }
}

}  // namespace testmodes
