#pragma once
// The play flow under test: the game's own assets (its settlement window, sprites, terms) with
// the tally test mode on the fill page, from tests/fixtures/levels/play laid over them in a
// folder of the test's own. Tally levels are "target N": N taps of its plus button win.
//
// The reward popup and the hint wallet are the rewards', a layer above the level flow. The level
// flow's own tests stand in for both (Popup::StandIn): a popup that records the keys it is shown
// with (tests/fixtures/levels/play_standins) and a hint count the test sets. Tests that build
// the rewards too pass Popup::Rewards and call RegisterRewards() first.
//
// Fill styles: 101 and 102 with two levels (targets 2 and 1), 103 with sixty one-tap levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/Messenger.h"
#include "framework/ui/BaseUIWindow.h"
#include "framework/widgets/TipItemController.h"
#include "levels/LevelsComponents.h"
#include "levels/catalogue/FunctionGates.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/play/SettlementWindow.h"
#include "levels/play/SquareBlockPlayWindow.h"
#include "levels/types/Messages.h"
#include "tests/levels/LevelsTestSupport.h"
#include "tests/modes/testmodes/tally/RegisterTallyMode.h"

namespace playtest {

namespace fs = std::filesystem;

enum class Popup { StandIn, Rewards };

// The stand-in of the reward popup: a plain window that keeps the keys it is shown with.
class RewardStandIn : public engine::Cloneable<RewardStandIn, BaseUIWindow> {
public:
    static std::vector<std::string>& Shown() {
        static std::vector<std::string> keys;
        return keys;
    }
    void HandleShow(const std::string& handler) override { Shown().push_back(handler); }
};

// Made once per test program and popup: the shipped assets without their levels and catalogues,
// then the fixture on top (and the stand-in popup's layout on that).
inline const std::string& AssetsRoot(Popup popup) {
    static testsupport::TempDir dirs[2];
    static std::string roots[2];
    const int at = popup == Popup::StandIn ? 0 : 1;
    if (roots[at].empty()) {
        const fs::path shipped = fs::path(GAME_SOURCE_DIR) / "assets";
        const fs::path out = fs::path(dirs[at].Path()) / "assets";
        fs::create_directories(out);
        for (const auto& entry : fs::directory_iterator(shipped)) {
            const std::string name = entry.path().filename().string();
            if (name == "LevelData") continue;
            fs::copy(entry.path(), out / name, fs::copy_options::recursive);
        }
        fs::remove_all(out / "Json" / "LoadInfo");
        const auto over = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        fs::copy(fs::path(GAME_SOURCE_DIR) / "tests/fixtures/levels/play", out, over);
        if (popup == Popup::StandIn)
            fs::copy(fs::path(GAME_SOURCE_DIR) / "tests/fixtures/levels/play_standins", out, over);
        roots[at] = out.string();
    }
    return roots[at];
}

constexpr LevelStyle kTwo = LevelStyle::Fill_Level_1;     // position 1: "Novice"
constexpr LevelStyle kSecond = LevelStyle::Fill_Level_2;  // position 2: "Fever"
constexpr LevelStyle kSixty = LevelStyle::Fill_Level_3;   // position 3: "Newbie"
constexpr const char* kPage = "FillBlock_Play_Page";

// The catalogue loaded with the tally mode, the windows' models read, nothing shown yet.
class PlayEnv {
public:
    explicit PlayEnv(Popup popup = Popup::StandIn) : m_popup(popup), catalogue{AssetsRoot(popup)} {
        RegisterLevelsComponents();
        RegisterTallyMode();
        if (m_popup == Popup::StandIn) {
            engine::ComponentRegistry::Register<RewardStandIn>("RewardStandIn", "BaseUIWindow");
            RewardStandIn::Shown().clear();
            TipItemController::SetItemCountSource([this] { return hintItems; });
        }
        FunctionGates::Reset();
        EXPECT_EQ(env.LoadAndWait(), 1);
        EXPECT_EQ(catalogue.LoadAndWait(), 1);
        AudioManager::Instance()->LoadAudio();
    }
    ~PlayEnv() {
        FunctionGates::Reset();
        if (m_popup == Popup::StandIn) TipItemController::SetItemCountSource(nullptr);
    }
    PlayEnv(const PlayEnv&) = delete;
    PlayEnv& operator=(const PlayEnv&) = delete;

    // The keys the stand-in popup was shown with, in order (Popup::StandIn).
    static const std::vector<std::string>& RewardKeys() { return RewardStandIn::Shown(); }

    LevelStyleManager& cat() { return catalogue.catalogue(); }
    BaseLevelIndexManager* Manager(LevelStyle style) { return cat().GetLevelIndexManager(style); }

    // What the level grid does: select the style in normal play and send StartPlayLevel (15).
    void StartFromGrid(LevelStyle style, int level) {
        cat().gameType = GameType::FillGame;
        cat().playType = PlayType::Normal;
        Messenger<LevelStyle>::Broadcast<MessageDefines::On_SelectLevelStyle>(style);
        Messenger<int>::Broadcast<MessageDefines::StartPlayLevel>(level);
        env.ui.Frame();
    }

    std::string Page(const std::string& child = "") const {
        return env.PathOf(UIWindowType::FillBlock_Play_Page, child);
    }
    std::string Settlement(const std::string& child = "") const {
        return env.PathOf(UIWindowType::Settlement_Page, "Panel/" + child);
    }
    SquareBlockPlayWindow* PlayWindow() const {
        return dynamic_cast<SquareBlockPlayWindow*>(
            env.manager->FindWindow(UIWindowType::FillBlock_Play_Page));
    }
    SettlementWindow* Settle() const {
        return dynamic_cast<SettlementWindow*>(env.manager->FindWindow(UIWindowType::Settlement_Page));
    }
    bool Open(UIWindowType type) const { return env.manager->GetWindowIsOpen(type); }

    // Effects of the type started so far.
    int Sounds(AudioType type) {
        auto clip = AudioManager::Instance()->GetAudioClip(type);
        int n = 0;
        for (const auto& r : engine::AudioSystem::Of(env.ui.engine()).silentBackend()->Played())
            if (clip && r.clip == clip->name()) ++n;
        return n;
    }

    // A press on a button whatever covers it (the fireworks' mask blocks pointers on purpose).
    void Press(const std::string& path) {
        env.ui.Get<engine::Button>(path)->onClick().Invoke();
        env.ui.Frame();
    }

private:
    Popup m_popup;

public:
    levelstest::CatalogueEnv catalogue;
    uitest::WindowEnv& env = catalogue.env;
    // The stand-in hint wallet's count, read when a hint button is enabled (Popup::StandIn).
    int hintItems = 0;
    // The reward popup vibrates; shares are recorded.
    fwtest::RecordedDeviceServices device;
};

// Counts the broadcasts of a key without arguments, listening while it lives.
class KeyCounter {
public:
    explicit KeyCounter(MessageDefines key) : m_key(key) { Messenger<>::AddListener(key, m_callback); }
    ~KeyCounter() {
        if (Messenger<>::CheckListener(m_key)) Messenger<>::RemoveListener(m_key, m_callback);
    }
    int count() const { return *m_count; }

private:
    MessageDefines m_key;
    std::shared_ptr<int> m_count = std::make_shared<int>(0);
    Messenger<>::Callback m_callback = Messenger<>::Callback::Bind([c = m_count] { ++*c; });
};

// Records the values of a one-bool key while it lives.
class BoolRecorder {
public:
    explicit BoolRecorder(MessageDefines key) : m_key(key) { Messenger<bool>::AddListener(key, m_callback); }
    ~BoolRecorder() {
        if (Messenger<bool>::CheckListener(m_key)) Messenger<bool>::RemoveListener(m_key, m_callback);
    }
    const std::vector<bool>& values() const { return *m_values; }

private:
    MessageDefines m_key;
    std::shared_ptr<std::vector<bool>> m_values = std::make_shared<std::vector<bool>>();
    Messenger<bool>::Callback m_callback =
        Messenger<bool>::Callback::Bind([v = m_values](bool b) { v->push_back(b); });
};

}  // namespace playtest
