#pragma once
// The style list, the level grid and the unlock pages under test: the window manager on the
// game's assets and a catalogue filled by hand with small level managers, each a style of a
// given size and progress, so a test says exactly what the windows are to show. The gold wallet
// is the test's own, installed through the level flow's hook as the rewards install theirs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/sync/ServerGameData.h"
#include "engine/core/GameObject.h"
#include "framework/storage/CommonDataManager.h"
#include "levels/LevelsComponents.h"
#include "levels/catalogue/FeatureHooks.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/manager/BaseLevelIndexManager.h"
#include "tests/levels/LevelsTestSupport.h"

namespace selecttest {

class StubLevelManager : public BaseLevelIndexManager {
public:
    bool open = true;
    std::vector<int> started;

    void Init() override {}
    void SaveFinishedData(int level, int best) override { finishedModel.finishedDict.Set(level, best); }
    void StartPlayLevel(int index) override {
        BaseLevelIndexManager::StartPlayLevel(index);
        started.push_back(index);
    }
    bool GetOpenInfo() const override { return open; }
    void SetOpenInfo(bool isOpen) override {
        BaseLevelIndexManager::SetOpenInfo(isOpen);
        open = isOpen;
    }
    void Finish(const std::vector<int>& levels) {
        for (int l : levels) finishedModel.finishedDict.Set(l, 0);
    }
};

// The events logged so far as "name key value".
inline std::vector<std::string> Events() {
    return levelstest::EventLines();
}

inline std::string StyleName(LevelStyle style) {
    return std::string(engine::EnumName(kLevelStyleTable, style));
}

inline std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int n = from; n <= to; ++n) out.push_back(n);
    return out;
}

class SelectEnv {
public:
    SelectEnv() : catalogue(""), m_savedHooks(FeatureHooks::Installed()) {
        RegisterLevelsComponents();
        FeatureHooks::SetGoldSpender([this](int32_t price) {
            asked.push_back(price);
            if (price < 1 || price > gold) return false;
            gold -= price;
            return true;
        });
        EXPECT_EQ(catalogue.env.LoadAndWait(), 1);
        holder = engine::GameObject::Create("Styles");
    }
    ~SelectEnv() { FeatureHooks::Install(m_savedHooks); }

    UIManager& ui() { return *catalogue.env.manager; }
    testsupport::UIDriver& driver() { return catalogue.env.ui; }
    testsupport::LogCapture& log() { return catalogue.env.log; }
    LevelStyleManager& levels() { return catalogue.catalogue(); }
    std::string P(UIWindowType type, const std::string& child = "") const {
        return catalogue.env.PathOf(type, child);
    }

    // Adds a style at the end of the game type's list.
    StubLevelManager* AddStyle(GameType type, LevelStyle style, int total,
                               const std::vector<int>& finished = {}, const std::string& name = "") {
        auto* m = engine::GameObject::Create(StyleName(style), holder)->AddComponent<StubLevelManager>();
        m->style = style;
        m->styleName = name.empty() ? StyleName(style) : name;
        m->finishedFile = "grid_" + StyleName(style);
        m->totalLevel = total;
        m->Finish(finished);
        auto& cat = levels();
        cat.levelIndexManagerDict[style] = m;
        cat.gameTypeLevelStyleDict[type].push_back(m);
        cat.levelStyleGameType[style] = type;
        return m;
    }
    void SetAwardInterval(int interval) {
        Game_Data d = tarvolen::ServerGameData::Instance()->data();
        d.AwardLevelInterval = interval;
        tarvolen::ServerGameData::Instance()->SetData(d);
    }
    void SetGold(int32_t g) { gold = g; }
    // The phone's back key, as the game controller sends it.
    void Back() { Messenger<>::Broadcast(MessageDefines::OnClickSystemEscape); }
    int32_t Gold() const { return gold; }

    levelstest::CatalogueEnv catalogue;
    engine::GameObject* holder = nullptr;
    int32_t gold = 0;
    std::vector<int32_t> asked;  // the prices the pages asked the wallet for, in order

private:
    FeatureHooks::Calls m_savedHooks;
};

}  // namespace selecttest
