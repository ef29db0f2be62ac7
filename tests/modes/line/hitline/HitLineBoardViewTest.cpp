// The hit-line board on the headless engine: a level lays out its cells and outline, swipes
// slide the brush and stretch segments, the win and the skip finish the level once, and the
// skip button asks the ad facade.
#include <gtest/gtest.h>

#include "ads/AdMediationManager.h"
#include "ads/RegisterAds.h"
#include "analytics/EventLogger.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/types/Messages.h"
#include "modes/line/hitline/HitLineController.h"
#include "modes/line/hitline/HitLineLevelManager.h"
#include "modes/line/hitline/Messages.h"
#include "modes/line/hitline/RegisterHitLineMode.h"
#include "modes/line/hitline/rules/HitLineLevelText.h"
#include "tests/ads/AdTestKit.h"
#include "tests/levels/LevelsTestSupport.h"

namespace {

using K = MessageDefines;
using D = HitLineInputStatus;

// The ring of the rules' tests: eight cells round a box, the brush at the bottom left (16).
HitLineLevelModel Ring() {
    return hitline::ParseLevelFile("5,5,16\n0,0,0,0,0\n0,18,16,20,0\n0,2,-1,4,0\n0,10,8,12,0\n0,0,0,0,0\n",
                                   "t")
        .levels.at(0)
        .value();
}

class HitLineBoardView : public ::testing::Test {
protected:
    HitLineBoardView() {
        RegisterHitLineMode();
        RegisterAds();  // the page's level-skip button
        EXPECT_EQ(env.LoadAndWait(), 1);
        Messenger<bool>::AddListener<K::SwitchADSkipButton>(
            Messenger<bool>::Callback::Bind([this](bool on) { skipButton.push_back(on); }));
        Messenger<NewBieState>::AddListener<K::NewbieTip>(
            Messenger<NewBieState>::Callback::Bind([this](NewBieState s) { tips.push_back(s); }));
        Messenger<>::AddListener<K::PlayLihua>(Messenger<>::Callback::Bind([this] { ++fireworks; }));
        Messenger<int>::AddListener<K::OnFinishLevel>(
            Messenger<int>::Callback::Bind([this](int value) { finished.push_back(value); }));
        page = env.ui.Instantiate("Board/HitLinePage");
        board = env.ui.Get<HitLineController>("HitLinePage(Clone)");
    }
    void Start(const HitLineLevelModel& level) {
        Messenger<HitLineLevelModel>::Broadcast<K::StartHitLineGame>(level);
    }
    void Swipe(D dir) { Messenger<HitLineInputStatus>::Broadcast<K::OnHitLineInput>(dir); }
    // A swipe and the whole slide.
    void Slide(D dir) {
        Swipe(dir);
        env.ui.Seconds(0.4);
    }
    // Takes the board off the page, and with it its listener of OnADSkip.
    void GameObjectDestroyBoard() {
        engine::GameObject::DestroyImmediate(board);
        board = nullptr;
        EXPECT_FALSE(Messenger<>::CheckListener(MessageDefines::OnADSkip));
    }
    std::string Cell(int id) const { return "HitLinePage(Clone)/Panel/Content/" + std::to_string(id); }
    engine::Vector2 Local(const std::string& path) const {
        const auto p = env.ui.Get<engine::RectTransform>(path)->localPosition();
        return {p.x, p.y};
    }
    engine::Vector2 Brush() const { return Local("HitLinePage(Clone)/Panel/Brush"); }
    std::string Line(int n) const { return "HitLinePage(Clone)/Panel/Lines/line_" + std::to_string(n); }
    int Lines() const {
        return static_cast<int>(env.ui.Find("HitLinePage(Clone)/Panel/Lines")->Children().size()) - 1;
    }

    levelstest::CatalogueEnv catalogue{std::string(GAME_SOURCE_DIR) + "/tests/fixtures/modes/line/hitline"};
    uitest::WindowEnv& env = catalogue.env;
    fwtest::RecordedDeviceServices device;
    engine::GameObject* page = nullptr;
    HitLineController* board = nullptr;
    std::vector<bool> skipButton;
    std::vector<NewBieState> tips;
    int fireworks = 0;
    std::vector<int> finished;
};

TEST_F(HitLineBoardView, ALevelLaysOutItsCellsOutlineAndBrush) {
    Start(Ring());
    // 600 / 4 / 100 = 1.5 is more than 1: the panel keeps its scale.
    EXPECT_EQ(env.ui.Get<engine::RectTransform>("HitLinePage(Clone)/Panel")->localScale().x, 1.f);
    EXPECT_EQ(Local(Cell(6)), engine::Vector2(-100, 100));
    EXPECT_EQ(Local(Cell(18)), engine::Vector2(100, -100));
    EXPECT_EQ(env.ui.Find(Cell(0)), nullptr);
    EXPECT_TRUE(env.ui.IsActive(Cell(12) + "/box"));
    EXPECT_FALSE(env.ui.IsActive(Cell(11) + "/box"));
    EXPECT_TRUE(env.ui.IsActive(Cell(6) + "/border/left_up_outbend"));
    EXPECT_TRUE(env.ui.IsActive(Cell(6) + "/border/up"));
    EXPECT_FALSE(env.ui.IsActive(Cell(6) + "/border/right"));
    EXPECT_EQ(board->GetBlock(6)->cornerList,
              (std::vector<BorderCornerStatus>{BorderCornerStatus::left_up_outbend,
                                               BorderCornerStatus::left_down_straight,
                                               BorderCornerStatus::up_right_straight}));
    EXPECT_EQ(Brush(), engine::Vector2(-100, -100));
    EXPECT_TRUE(env.ui.IsActive("HitLinePage(Clone)/Panel/Lines/Line")) << "the start mark";
    EXPECT_EQ(tips, std::vector<NewBieState>{NewBieState::Close});

    // A larger level scales the panel down, and the cells of the last level are used again.
    auto* first = env.ui.Find(Cell(6));
    HitLineLevelModel wide;
    wide.level = 2;
    wide.width = 13;
    wide.height = 3;
    wide.start = 14;
    wide.blocks.assign(39, 0);
    for (int i = 14; i <= 24; ++i) wide.blocks[static_cast<size_t>(i)] = 1;
    Start(wide);
    EXPECT_FLOAT_EQ(env.ui.Get<engine::RectTransform>("HitLinePage(Clone)/Panel")->localScale().x, 0.5f);
    EXPECT_EQ(env.ui.Find(Cell(14)), first) << "the first child serves the first cell";
    EXPECT_EQ(env.ui.Find(Cell(6)), nullptr);
    EXPECT_EQ(env.ui.Get<engine::RectTransform>(Cell(24))->localScale().x, 1.f);
    // The ring had eight cells, this row has eleven: three were made, none left over.
    EXPECT_EQ(env.ui.Find("HitLinePage(Clone)/Panel/Content")->Children().size(), 11u);
}

TEST_F(HitLineBoardView, SlidesMoveTheBrushInTheirTimeAndStretchTheirSegment) {
    Start(Ring());
    Swipe(D::UP);
    EXPECT_FALSE(board->rules()->canInput());
    EXPECT_EQ(board->rules()->paintedblocks().size(), 3u) << "painted as the slide starts";
    Swipe(D::RIGHT);  // dropped while the brush slides
    env.ui.Seconds(0.05);
    EXPECT_NE(Brush(), engine::Vector2(-100, 100)) << "two cells take 0.07 s";
    env.ui.Seconds(0.05);
    EXPECT_EQ(Brush(), engine::Vector2(-100, 100));
    EXPECT_TRUE(board->rules()->canInput());
    // The segment runs from the start cell's lower edge (y -150) to the brush's head, 40 below
    // the brush's centre (y 60).
    EXPECT_EQ(Lines(), 1);
    const auto line = env.ui.Get<engine::RectTransform>(Line(1));
    EXPECT_EQ(line->sizeDelta(), engine::Vector2(100, 210));
    EXPECT_EQ(Local(Line(1)), engine::Vector2(-100, -45));
    EXPECT_EQ(device->vibrations.size(), 1u);
    // Back down is a new segment; up again adds none.
    Slide(D::DOWN);
    Slide(D::UP);
    EXPECT_EQ(Lines(), 2);
    EXPECT_EQ(board->rules()->lineIndex(), 2);
}

TEST_F(HitLineBoardView, TheWinFinishesOnceAndTheSettlementFollowsAfterItsDelay) {
    Start(Ring());
    for (D d : {D::UP, D::RIGHT, D::DOWN, D::LEFT}) Slide(d);
    EXPECT_EQ(fireworks, 1);
    EXPECT_EQ(skipButton, std::vector<bool>{false});
    EXPECT_TRUE(finished.empty());
    Swipe(D::UP);
    EXPECT_EQ(Brush(), engine::Vector2(-100, -100)) << "no swipe after the win";
    env.ui.Seconds(0.6);
    EXPECT_EQ(finished, std::vector<int>{0});
    EXPECT_EQ(skipButton, (std::vector<bool>{false, true}));
    EXPECT_TRUE(env.manager->GetWindowIsOpen(UIWindowType::Settlement_Page));
    Messenger<>::Broadcast<K::OnADSkip>();
    env.ui.Seconds(1);
    EXPECT_EQ(finished.size(), 1u) << "a skip after the finish is ignored";
}

TEST_F(HitLineBoardView, ASkipDuringASlideFillsTheRowsAndFinishesOnce) {
    Start(Ring());
    Slide(D::UP);
    Swipe(D::RIGHT);
    Messenger<>::Broadcast<K::OnADSkip>();
    // Three runs: the top row, the two cells beside the box (two runs), the bottom row.
    EXPECT_EQ(Lines(), 4);
    EXPECT_EQ(env.ui.Get<engine::RectTransform>(Line(1))->sizeDelta(), engine::Vector2(100, 300));
    EXPECT_EQ(Local(Line(1)), engine::Vector2(0, 100));
    EXPECT_EQ(env.ui.Get<engine::RectTransform>(Line(2))->localEulerZ(), 270.f);
    env.ui.Seconds(2);
    EXPECT_EQ(finished, std::vector<int>{0});
    EXPECT_EQ(fireworks, 1);
    EXPECT_FALSE(board->rules()->canInput()) << "the slide's end opened nothing";
}

TEST_F(HitLineBoardView, TheFingerSwipesEveryHundredUnits) {
    Start(Ring());
    const engine::Vector2 at = env.ui.CenterOf("HitLinePage(Clone)/Skip") + engine::Vector2(0, 600);
    env.ui.Press(at);
    env.ui.Frame();
    env.ui.MoveTo(at + engine::Vector2(0, 250));
    env.ui.Frame();
    env.ui.Seconds(0.2);
    EXPECT_EQ(Brush(), engine::Vector2(-100, 100)) << "one swipe up";
    env.ui.MoveTo(at + engine::Vector2(90, 250));
    env.ui.Frame();
    EXPECT_EQ(board->rules()->lineIndex(), 1) << "not yet a hundred";
    env.ui.MoveTo(at + engine::Vector2(101, 250));
    env.ui.Frame();
    env.ui.Seconds(0.2);
    EXPECT_EQ(Brush(), engine::Vector2(100, 100)) << "then one swipe right";
    // Covered by another window, the finger moves the brush no more.
    Messenger<bool>::Broadcast<K::OnChangePlayWindowCoverState>(true);
    env.ui.MoveTo(at + engine::Vector2(101, 0));
    env.ui.Frame();
    env.ui.Seconds(0.2);
    EXPECT_EQ(Brush(), engine::Vector2(100, 100));
    env.ui.Release(at);
    env.ui.Frame();
}

TEST_F(HitLineBoardView, TheSkipButtonAsksTheAdsAndASuccessSkips) {
    Start(Ring());
    LevelStyleManager::Instance()->gameType = GameType::RollingGame;
    adtest::VendaKit ads;
    env.ui.Seconds(1.1);  // the facade asks the networks at most once a second
    // No ad: the toast, no video, and the analytics say why.
    env.ui.Tap("HitLinePage(Clone)/Skip");
    EXPECT_TRUE(env.manager->GetWindowIsOpen(UIWindowType::Lock_Page));
    EXPECT_EQ(ads.Shows(), 0u);
    ASSERT_GE(EventLogger::Instance().Recorded().size(), 2u);
    EXPECT_EQ(EventLogger::Instance().Recorded()[0].eventName, "ad_place");
    EXPECT_EQ(EventLogger::Instance().Recorded()[1].value.rfind("no_ad_", 0), 0u);
    // A ready video that is closed early changes nothing; one that ends well skips the level.
    ads.Ready(true);
    env.ui.Seconds(1.1);
    ads.Ends(engine::platform::AdShowOutcome::Skip);
    env.ui.Tap("HitLinePage(Clone)/Skip");
    env.ui.Frame();
    EXPECT_EQ(ads.Shows(), 1u);
    EXPECT_TRUE(board->rules()->isInited());
    env.ui.Seconds(1.1);
    EventLogger::Instance().ClearRecorded();
    ads.Ends(engine::platform::AdShowOutcome::Reward);
    env.ui.Tap("HitLinePage(Clone)/Skip");
    EXPECT_EQ(ads.Shows(), 2u);
    std::vector<std::string> shown;
    for (const auto& e : EventLogger::Instance().Recorded())
        if (e.eventName == "watch_video") shown.push_back(e.value);
    EXPECT_EQ(shown, std::vector<std::string>{"skip_rollingpaint"});
    env.ui.Frame();
    EXPECT_FALSE(board->rules()->isInited());
    EXPECT_EQ(skipButton, std::vector<bool>{false});
    EXPECT_FALSE(env.ui.Get<engine::Button>("HitLinePage(Clone)/Skip")->enabled());
    env.ui.Seconds(1);
    EXPECT_EQ(finished, std::vector<int>{0});
    EXPECT_TRUE(env.ui.Get<engine::Button>("HitLinePage(Clone)/Skip")->enabled());
}

TEST_F(HitLineBoardView, InAnotherModeTheSkipLogsNothingYetStillSkips) {
    Start(Ring());
    LevelStyleManager::Instance()->gameType = GameType::FillGame;
    adtest::VendaKit ads;
    EventLogger::Instance().ClearRecorded();
    // Only an interstitial is ready: it stands in for the video, and its success skips too.
    struct InterstitialOnly : engine::platform::DesktopVendaAds {
        bool IsReady(const std::string& id) const override { return fill && id == "i1"; }
    };
    auto network = std::make_shared<InterstitialOnly>();
    network->fill = true;
    engine::platform::VendaAdsSdk::SetInstance(network);
    env.ui.Seconds(1.1);
    env.ui.Tap("HitLinePage(Clone)/Skip");
    ASSERT_EQ(network->CountOf("Show"), 1u);
    EXPECT_EQ(network->Calls().back().Param("placement"), "i1");
    for (const auto& e : EventLogger::Instance().Recorded())
        EXPECT_NE(e.eventName, "ad_place") << "no place, no analytics of the button";
    env.ui.Frame();
    EXPECT_FALSE(board->rules()->isInited());
    env.ui.Seconds(1);  // the button is back on
    // With no board listening, a success changes nothing.
    GameObjectDestroyBoard();
    env.ui.Seconds(1.1);
    env.ui.Tap("HitLinePage(Clone)/Skip");
    env.ui.Frame();
    EXPECT_EQ(network->CountOf("Show"), 2u);
}

TEST_F(HitLineBoardView, TheFirstLevelOfTheFirstStyleShowsTheHintUntilARightSwipe) {
    ASSERT_EQ(catalogue.LoadAndWait(), 1);
    EXPECT_TRUE(env.log.Contains(engine::LogLevel::Error, "LevelData/HitLine/broken: level 2"));
    EXPECT_TRUE(
        env.log.Contains(engine::LogLevel::Error, "LevelData/HitLine/cut_short: level 2 is left out"));
    auto* catalogueManager = LevelStyleManager::Instance();
    catalogueManager->playType = PlayType::Normal;
    catalogueManager->currentLevelStyle = LevelStyle::Rolling_Level_1;
    catalogueManager->GetCurrentLevelIndexManager()->StartPlayLevel(1);
    EXPECT_EQ(tips, std::vector<NewBieState>{NewBieState::Play});
    EXPECT_TRUE(board->needNewbieTip());
    Swipe(D::RIGHT);  // the lone cell cannot move; the hint closes all the same
    EXPECT_EQ(tips, (std::vector<NewBieState>{NewBieState::Play, NewBieState::Close}));
    catalogueManager->GetCurrentLevelIndexManager()->StartPlayLevel(3);
    EXPECT_EQ(tips.back(), NewBieState::Close);
}

}  // namespace

namespace {

engine::SpritePtr Named(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

TEST_F(HitLineBoardView, ThePainterKeepsItsLinesByNumberAndWrapsItsColours) {
    auto* paint = env.ui.Get<HitLinePaint>("HitLinePage(Clone)/Paint");
    paint->AddLine(1);
    paint->UpdateLine(1, {10, 20}, {100, 50});
    paint->AddLine(1);
    EXPECT_EQ(Lines(), 1) << "an existing number keeps its image";
    EXPECT_EQ(env.ui.Get<engine::RectTransform>(Line(1))->sizeDelta(), engine::Vector2(100, 50));
    paint->SetLine(2, Named("x"), 90);
    paint->UpdateLine(2, {1, 1}, {1, 1});
    EXPECT_EQ(Lines(), 1) << "a number without an image changes nothing";

    paint->brushs = {Named("a"), Named("b"), Named("c")};
    paint->SetPaintColor(4);
    EXPECT_EQ(env.ui.Get<engine::Image>("HitLinePage(Clone)/Panel/Brush/Image")->sprite()->name, "b");
    EXPECT_EQ(env.ui.Get<engine::Image>("HitLinePage(Clone)/Panel/Lines/Line")->color(), paint->colors[1]);

    // Covered, the brush draws under the covering window; uncovered, above the board again.
    paint->OnInit();
    auto* canvas = env.ui.Get<engine::Canvas>("HitLinePage(Clone)/Panel/Brush");
    EXPECT_TRUE(canvas->overrideSorting());
    Messenger<bool>::Broadcast<K::OnChangePlayWindowCoverState>(true);
    EXPECT_FALSE(canvas->overrideSorting());
    Messenger<bool>::Broadcast<K::OnChangePlayWindowCoverState>(false);
    EXPECT_TRUE(canvas->overrideSorting());
    paint->Clear();
    env.ui.Frame();
    EXPECT_EQ(Lines(), 0);
}

}  // namespace
