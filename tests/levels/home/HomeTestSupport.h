#pragma once
// The home screen under test: the shipped layouts and catalogue assets of the pairs and fill
// modes, served by a level manager that counts its levels instead of parsing them, with the
// game controller's hooks of the start-up queue recorded.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/storage/PlayerPrefs.h"
#include "framework/storage/CommonDataManager.h"
#include "levels/LevelsComponents.h"
#include "levels/home/GameWindowBeginningQueuer.h"
#include "levels/types/GameTypeInfo.h"
#include "tests/levels/LevelsTestSupport.h"

namespace hometest {

// Ten levels a style; records the levels it was asked to start.
class CountedLevelManager : public BaseLevelIndexManager {
public:
    static constexpr int kLevels = 10;
    std::vector<int> started;

    void Init() override {
        totalLevel = kLevels;
        LoadFinishedModel();
    }
    void StartPlayLevel(int index) override {
        BaseLevelIndexManager::StartPlayLevel(index);
        started.push_back(index);
    }
    void SaveFinishedData(int level, int best) override { SaveFirstSolve(level, best); }
};

// {"m_keys":[1,2],"m_values":[0,0]}: the progress record with those levels finished.
inline std::string Finished(int count) {
    std::string keys, values;
    for (int l = 1; l <= count; ++l) {
        keys += (l > 1 ? "," : "") + std::to_string(l);
        values += std::string(l > 1 ? "," : "") + "0";
    }
    return R"({"m_keys":[)" + keys + R"(],"m_values":[)" + values + "]}";
}

struct HookRecord {
    std::vector<bool> inputSwitches;
    bool tutorialUnfinished = false;
    bool firstLogin = false;
};

class HomeEnv {
public:
    // `finished`: progress records to store before the catalogue loads, by save name.
    // `prefsFolder`: a preference store kept between two runs, instead of the run's own.
    explicit HomeEnv(const std::map<std::string, int>& finished = {}, const std::string& lastPlay = "",
                     const std::string& prefsFolder = "") {
        if (!prefsFolder.empty()) {
            cat.env.store = std::make_unique<engine::PrefStore>(prefsFolder);
            engine::PlayerPrefs::Bind(cat.env.store.get());
        }
        RegisterLevelsComponents();
        LevelStyleManager::RegisterMode<CountedLevelManager>(GameType::LineGame,
                                                             LevelStyleManager::LINE_GAME_LEVEL);
        LevelStyleManager::RegisterMode<CountedLevelManager>(GameType::FillGame,
                                                             LevelStyleManager::FILL_GAME_LEVEL);
        for (const auto& [key, count] : finished) engine::PlayerPrefs::SetString(key, Finished(count));
        if (prefsFolder.empty()) CommonDataManager::Instance().SetLastPlayInfo(lastPlay);
        GameTypeInfo::Init();
        auto& hooks = GameWindowBeginningQueuer::Hooks();
        hooks.SwitchEventSystems = [this](bool on) { record.inputSwitches.push_back(on); };
        hooks.bShowGuidance = [this] { return record.tutorialUnfinished; };
        hooks.isFirstLogin = [this] { return record.firstLogin; };
        cat.env.LoadAndWait();
        EXPECT_EQ(cat.LoadAndWait(), 1);
    }
    ~HomeEnv() { GameWindowBeginningQueuer::Hooks() = {}; }

    UIManager& ui() { return *cat.env.manager; }
    testsupport::UIDriver& driver() { return cat.env.ui; }
    testsupport::LogCapture& log() { return cat.env.log; }
    std::string P(UIWindowType type, const std::string& child = "") const {
        return cat.env.PathOf(type, child);
    }
    bool Open(UIWindowType type) { return ui().GetWindowIsOpen(type); }
    CountedLevelManager* Manager(LevelStyle style) {
        return dynamic_cast<CountedLevelManager*>(cat.catalogue().GetLevelIndexManager(style));
    }

    HookRecord record;
    levelstest::CatalogueEnv cat{""};
};

}  // namespace hometest
