// The home window from its shipped layouts: one button per game type with its counts, the
// order (server, last played, locks), what a press does, the back key and the unlock effect.
#include <gtest/gtest.h>

#include "backend/sync/ServerGameData.h"
#include "engine/core/Time.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/SureWindow.h"
#include "levels/catalogue/LastPlayInfo.h"
#include "levels/home/StartWindow.h"
#include "levels/unlock/UnlockGameTypeController.h"
#include "tests/levels/home/HomeTestSupport.h"

namespace {

using hometest::HomeEnv;
using G = GameType;
using T = UIWindowType;

const std::map<std::string, int> kProgress = {
    {"Line_Style_1", 3}, {"Line_Style_10", 10}, {"Fill_Level_2", 4}};

class StartWindowTest : public ::testing::Test {
protected:
    StartWindowTest() { StartWindow::isFirstShow() = true; }
    ~StartWindowTest() override { StartWindow::isFirstShow() = true; }

    StartWindow* Show() { return env->ui().ShowWindow<StartWindow>(T::Home_Page); }
    std::string Button(G type, const std::string& child = "") {
        std::string path = env->P(T::Home_Page, "Scroll/Viewport/Content/") +
                           std::string(engine::EnumName(kGameTypeTable, type)) + "_Button";
        return child.empty() ? path : path + "/" + child;
    }
    // The list's entries in sibling order; None for the placeholder.
    std::vector<G> Order(StartWindow* home) {
        std::vector<G> order;
        for (engine::GameObject* child : home->_list->gameObject()->Children()) {
            auto* b = child->GetComponent<HomePlayGameButton>();
            order.push_back(b ? b->gameType() : G::None);
        }
        return order;
    }
    void SetServerOrder(std::vector<int32_t> order) {
        Game_Data data = tarvolen::ServerGameData::Instance()->data();
        data.gameTypeOrder = std::move(order);
        tarvolen::ServerGameData::Instance()->SetData(data);
    }

    // As the start-up scene's watcher does: only a listened key is sent.
    void Back() {
        if (Messenger<>::CheckListener(MessageDefines::OnClickSystemEscape))
            Messenger<>::Broadcast(MessageDefines::OnClickSystemEscape);
    }

    std::unique_ptr<HomeEnv> env;
};

TEST_F(StartWindowTest, OneButtonPerGameTypeWithItsCountsOrComingSoon) {
    env = std::make_unique<HomeEnv>(kProgress);
    env->log().Clear();
    StartWindow* home = Show();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->gameButtons.size(), 9u);
    EXPECT_EQ(env->log().Count(engine::LogLevel::Error), 0u);
    // The button icons are drawn on a branch of their own; until they land they are blank.
    EXPECT_EQ(env->log().Count(engine::LogLevel::Warning) -
                  env->log().Count(engine::LogLevel::Warning, "Sprite 'Sprites/Icons/"),
              0u);

    struct Row {
        G type;
        const char* name;
        const char* finish;  // null: the mode has no levels yet and says so
        const char* total;
    };
    const Row rows[] = {
        {G::LineGame, "Connect", "13", "/100"},
        {G::FillGame, "Fill", "4", "/200"},
        {G::Jigsaw, "Tangram", nullptr, nullptr},
        {G::SixFillGame, "Hexagon Jigsaw", nullptr, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(env->driver().TextOf(Button(r.type, "Name")), r.name);
        EXPECT_EQ(env->driver().IsActive(Button(r.type, "Soon")), r.finish == nullptr);
        EXPECT_EQ(env->driver().IsActive(Button(r.type, "Progress/Finish")), r.finish != nullptr);
        EXPECT_EQ(env->driver().IsActive(Button(r.type, "Arrow")), r.finish != nullptr);
        if (r.finish) {
            EXPECT_EQ(env->driver().TextOf(Button(r.type, "Progress/Finish")), r.finish);
            EXPECT_EQ(env->driver().TextOf(Button(r.type, "Progress/Total")), r.total);
        }
        EXPECT_FALSE(env->driver().IsActive(Button(r.type, "Mask")));
    }
    // The placeholder stays last.
    EXPECT_EQ(Order(home).back(), G::None);
}

TEST_F(StartWindowTest, FirstShowingAppliesTheServerOrderThenTheLastPlayedMoveAndMark) {
    env =
        std::make_unique<HomeEnv>(kProgress, LastPlayInfo{G::Jigsaw, LevelStyle::Jigsaw_Level_2, 3}.ToJson());
    SetServerOrder({1, 2, 6, 3});
    StartWindow* home = Show();
    ASSERT_NE(home, nullptr);
    // Layout order 3 1 2 4 5 8 7 6 9; the server's order, then jigsaw behind the hexagon.
    EXPECT_EQ(Order(home),
              (std::vector<G>{G::SixFillGame, G::Jigsaw, G::OneLineGame, G::FlodingGame, G::EscapeGame,
                              G::RollBall, G::LineGame, G::FillGame, G::RollingGame, G::None}));
    for (const auto& ref : home->gameButtons)
        EXPECT_EQ(env->driver().IsActive(Button(ref->gameType(), "LastPlay")), ref->gameType() == G::Jigsaw)
            << static_cast<int>(ref->gameType());

    // A later showing keeps the order, apart from the last-played move.
    StartWindow::isFirstShow() = false;
    LastPlayInfo{G::FillGame, LevelStyle::Fill_Level_1, 1}.Store();
    env->ui().CloseWindow(T::Home_Page);
    Show();
    EXPECT_EQ(Order(home),
              (std::vector<G>{G::SixFillGame, G::FillGame, G::Jigsaw, G::OneLineGame, G::FlodingGame,
                              G::EscapeGame, G::RollBall, G::LineGame, G::RollingGame, G::None}));
    EXPECT_TRUE(env->driver().IsActive(Button(G::FillGame, "LastPlay")));
    EXPECT_FALSE(env->driver().IsActive(Button(G::Jigsaw, "LastPlay")));
}

TEST_F(StartWindowTest, AnUnreadableLastPlayedRecordMarksNothing) {
    env = std::make_unique<HomeEnv>(kProgress, "{\"type\":\"Jigsaw\"}");
    StartWindow* home = Show();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(env->log().Contains(engine::LogLevel::Warning, "StartWindow: the stored \"lastPlayInfo\""));
    for (const auto& ref : home->gameButtons)
        EXPECT_FALSE(env->driver().IsActive(Button(ref->gameType(), "LastPlay")));
    // Without a record nothing moves: the layout's order stands.
    EXPECT_EQ(Order(home).front(), G::RollingGame);
}

TEST_F(StartWindowTest, APressOpensTheStyleListOfABuiltModeAndSaysComingSoonOtherwise) {
    env = std::make_unique<HomeEnv>(kProgress);
    Show();
    auto& catalogue = *LevelStyleManager::Instance();

    env->driver().Frame();
    ASSERT_TRUE(env->driver().Tap(Button(G::RollingGame)));
    EXPECT_TRUE(env->Open(T::Lock_Page));
    EXPECT_EQ(env->driver().TextOf(env->P(T::Lock_Page, "Panel/Text")), "Coming soon!");
    EXPECT_EQ(catalogue.gameType, G::None);
    env->ui().CloseWindow(T::Lock_Page);

    // The placeholder ends the list: scrolled to the bottom first.
    env->driver().Get<engine::ScrollRect>(env->P(T::Home_Page, "Scroll"))->SetVerticalNormalizedPosition(0);
    env->driver().Frame();
    ASSERT_TRUE(env->driver().Tap(env->P(T::Home_Page, "Scroll/Viewport/Content/LockButton3")));
    EXPECT_TRUE(env->Open(T::Lock_Page));
    env->ui().CloseWindow(T::Lock_Page);

    env->log().Clear();
    env->driver().Get<engine::ScrollRect>(env->P(T::Home_Page, "Scroll"))->SetVerticalNormalizedPosition(1);
    env->driver().Frame();
    ASSERT_TRUE(env->driver().Tap(Button(G::FillGame)));
    EXPECT_EQ(catalogue.gameType, G::FillGame);
    EXPECT_EQ(catalogue.playType, PlayType::Normal);
    EXPECT_FALSE(env->Open(T::Lock_Page));
    // The style list comes with its own issue; until then its layout is missing.
    if (!engine::Resources::Exists("Window/LevelStyle_Page")) {
        EXPECT_TRUE(env->log().Contains(engine::LogLevel::Error, "Window/LevelStyle_Page"));
    } else {
        EXPECT_TRUE(env->Open(T::LevelStyle_Page));
    }
}

TEST_F(StartWindowTest, BackKeyAsksToQuitOnlyWhileHomeIsUncovered) {
    env = std::make_unique<HomeEnv>(kProgress);
    Show();
    // Under a pop-up the home window does not hear the key.
    env->ui().ShowWindow(T::Lock_Page);
    Back();
    EXPECT_FALSE(env->Open(T::Sure_Page));
    env->ui().CloseWindow(T::Lock_Page);

    engine::PlayerPrefs::SetString("home_test_unsaved", "kept");
    Back();
    ASSERT_TRUE(env->Open(T::Sure_Page));
    EXPECT_EQ(env->driver().TextOf(env->P(T::Sure_Page, "Panel/Text")),
              "Are you sure you want to quit the game?");
    EXPECT_TRUE(env->ui().GetUIWindow<SureWindow>(T::Sure_Page)->callback);
    // Saved before the answer: a fresh store on the same folder reads the entry.
    engine::PrefStore reread(env->cat.env.prefsDir.Path());
    EXPECT_EQ(reread.GetString("home_test_unsaved", ""), "kept");
    // Now the confirmation holds the key: a second press answers no there.
    Back();
    EXPECT_FALSE(env->Open(T::Sure_Page));
}

TEST_F(StartWindowTest, UnlockEffectScrollsToTheFirstTypeAndPlaysOnEachOnce) {
    env = std::make_unique<HomeEnv>(kProgress);
    StartWindow* home = Show();
    ASSERT_NE(home, nullptr);
    env->driver().Frame(2);
    const float top = env->driver().ScrollPosition(env->P(T::Home_Page, "Scroll")).y;

    auto& pending = UnlockGameTypeController::Instance()->GetShowUnlockEffectTypes();
    pending = {G::RollBall, G::EscapeGame};
    // Uncovering: a pop-up opens and closes above the home window.
    env->ui().ShowWindow(T::Lock_Page);
    env->ui().CloseWindow(T::Lock_Page);
    EXPECT_TRUE(UnlockGameTypeController::Instance()->GetShowUnlockEffectTypes().empty());
    env->driver().Frame(2);
    EXPECT_TRUE(env->driver().IsActive(Button(G::RollBall, "UnlockEffect")));
    EXPECT_TRUE(env->driver().IsActive(Button(G::EscapeGame, "UnlockEffect")));
    EXPECT_FALSE(env->driver().IsActive(Button(G::LineGame, "UnlockEffect")));
    // Scrolled to escape, the first of the two in layout order, in the middle of the list;
    // roll-ball, the last button, would have meant the very bottom (0).
    const float scrolled = env->driver().ScrollPosition(env->P(T::Home_Page, "Scroll")).y;
    EXPECT_LT(scrolled, top);
    EXPECT_GT(scrolled, 0.1f);

    env->driver().Seconds(StartWindow::UNLOCK_EFFECT_SECONDS + 0.1);
    EXPECT_FALSE(env->driver().IsActive(Button(G::RollBall, "UnlockEffect")));
    EXPECT_FALSE(env->driver().IsActive(Button(G::EscapeGame, "UnlockEffect")));

    env->ui().ShowWindow(T::Lock_Page);
    env->ui().CloseWindow(T::Lock_Page);
    env->driver().Frame(2);
    EXPECT_FALSE(env->driver().IsActive(Button(G::RollBall, "UnlockEffect")));
}

}  // namespace
namespace {

// A finger anywhere on the list scrolls it: on a card, and beside or between the cards.
TEST_F(StartWindowTest, TheListScrollsFromACardAndFromTheGapsBesideThem) {
    env = std::make_unique<HomeEnv>(kProgress);
    Show();
    env->driver().Frame(2);
    const std::string scroll = env->P(T::Home_Page, "Scroll");
    EXPECT_FLOAT_EQ(env->driver().ScrollPosition(scroll).y, 1);
    const engine::Vector2 onCard = env->driver().CenterOf(Button(G::LineGame));
    const engine::Vector2 beside{20, onCard.y};
    engine::GameObject* hit = env->driver().HitAt(beside);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "Viewport");
    float before = 1;
    for (engine::Vector2 from : {beside, onCard}) {
        env->driver().Drag({from, from + engine::Vector2{0, 200}, from + engine::Vector2{0, 400}}, 5);
        env->driver().Frame(30);
        const float now = env->driver().ScrollPosition(scroll).y;
        EXPECT_LT(now, before) << from.x;
        before = now;
    }
}

}  // namespace

// A language changed while home is open renames its cards at once.
TEST_F(StartWindowTest, ALanguageChangeRenamesTheCardsAtOnce) {
    env = std::make_unique<HomeEnv>(kProgress);
    ASSERT_NE(Show(), nullptr);
    ASSERT_EQ(env->driver().TextOf(Button(G::LineGame, "Name")), "Connect");
    LanguagesController::Instance()->ChangeLanguage("ChineseSimplified");
    env->driver().Frame();
    EXPECT_EQ(env->driver().TextOf(Button(G::LineGame, "Name")), "连线");
    LanguagesController::Instance()->ChangeLanguage("English");
}
