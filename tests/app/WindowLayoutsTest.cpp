// Every window the game can open has its layout: each type the window config names is opened in
// the booted game and is found open, with no missing-layout line in the log. And the home window
// holds every part its layout names: each field set, a card for each of the nine modes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/resources/Resources.h"
#include "framework/ui/UIManager.h"
#include "levels/home/StartWindow.h"
#include "tests/app/StartupTestSupport.h"

namespace {

#define GAME_LIST_TYPE(name, value) UIWindowType::name,
constexpr UIWindowType kAllTypes[] = {GAME_UI_WINDOW_TYPES(GAME_LIST_TYPE)};
#undef GAME_LIST_TYPE

const std::map<UIWindowType, std::string> kSaysWhatIsMissing = {
    {UIWindowType::LevelIndex_Page, "no style to show"},
};

TEST(WindowLayouts, EveryConfiguredWindowOpensFromItsLayout) {
    startuptest::StartupEnv env;
    ASSERT_TRUE(env.LaunchToMain());
    UIManager* ui = UIManager::Instance();
    int configured = 0;
    for (UIWindowType type : kAllTypes) {
        const UIWindowModel* model = ui->GetModel(type);
        if (type == UIWindowType::None || !model) continue;
        ++configured;
        SCOPED_TRACE(ToString(type));
        EXPECT_TRUE(engine::Resources::Exists(model->windowPath)) << model->windowPath;
        ui->ShowWindow(type);
        env.Frame();
        // Made from its layout; a window may still decline to stay open with nothing to show
        // (a level grid without a style), which is its own business.
        EXPECT_NE(ui->FindWindow(type), nullptr);
        EXPECT_FALSE(env.log.Contains(engine::LogLevel::Error, model->windowPath));
        EXPECT_FALSE(env.log.Contains(engine::LogLevel::Error, "Layout"));
        // Opened with nothing to show, these say so.
        if (auto said = kSaysWhatIsMissing.find(type); said != kSaysWhatIsMissing.end()) {
            EXPECT_TRUE(env.log.Contains(engine::LogLevel::Error, said->second));
        }
        env.log.Clear();
        ui->CloseAllPopUpWindow();
        env.Frame();
    }
    EXPECT_GT(configured, 40);
}

// Collects the names of the fields a layout left unset.
struct UnsetFields {
    std::vector<std::string> names;
    template <class T>
    void operator()(const char* name, engine::Ref<T>& ref) {
        if (!ref.Get()) names.push_back(name);
    }
};

TEST(WindowLayouts, TheHomeWindowHasEveryPartItsLayoutNames) {
    startuptest::StartupEnv env;
    ASSERT_TRUE(env.LaunchToMain());
    ASSERT_TRUE(env.RunUntil([] { return UIManager::Instance()->GetWindowIsOpen(UIWindowType::Home_Page); }));
    auto* home = UIManager::Instance()->GetUIWindow<StartWindow>(UIWindowType::Home_Page);
    ASSERT_NE(home, nullptr);
    UnsetFields unset;
    home->Fields(unset);
    EXPECT_TRUE(unset.names.empty()) << ::testing::PrintToString(unset.names);
    for (GameType type : {GameType::LineGame, GameType::FillGame, GameType::RollingGame,
                          GameType::OneLineGame, GameType::FlodingGame, GameType::SixFillGame,
                          GameType::Jigsaw, GameType::EscapeGame, GameType::RollBall})
        EXPECT_NE(home->GetGameButton(type), nullptr) << engine::EnumName(kGameTypeTable, type);
    EXPECT_NE(home->gameObject()->Find("Button_rank"), nullptr);
}

}  // namespace
