#pragma once
// What every mode's parser makes of a level file: the levels by number, the error lines for the
// log, and whether a fault stopped the read. A level that is counted (it keeps its number, so the
// ones after it and the player's progress keep theirs) but refused holds no model and can never
// reach a board.
#include <optional>
#include <string>
#include <vector>

namespace modes {

template <class Level>
struct LevelFile {
    std::vector<std::optional<Level>> levels;  // level n at n - 1
    std::vector<std::string> errors;           // one line per fault, naming the file and the level
    bool complete = true;                      // false when a fault stopped the read

    int Count() const { return static_cast<int>(levels.size()); }
    // Level n (1-based), or null when there is no such level or it was refused.
    const Level* Find(int n) const {
        if (n < 1 || n > Count() || !levels[static_cast<size_t>(n - 1)]) return nullptr;
        return &*levels[static_cast<size_t>(n - 1)];
    }
    void Add(Level level) { levels.emplace_back(std::move(level)); }
    void AddRefused(std::string error) {
        levels.emplace_back(std::nullopt);
        errors.push_back(std::move(error));
    }
    // A fault that ends the read: the levels before it stay.
    void Stop(std::string error) {
        complete = false;
        errors.push_back(std::move(error));
    }
};

}  // namespace modes
