// The one-stroke views on the headless engine: a line placed and turned between its points and
// its drawn looks, a point's hint numbers, the touch relay's move events, and the board on its
// page driven by a finger: drawn by drag and by tap, undone, and solved once, reported after
// its delays.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "modes/line/blocks/Messages.h"
#include "modes/line/onestroke/Messages.h"
#include "modes/line/onestroke/OneLineBlock.h"
#include "modes/line/onestroke/OneLineBlockManager.h"
#include "modes/line/onestroke/OneLine_line.h"
#include "modes/line/onestroke/RegisterOneLineMode.h"
#include "modes/line/onestroke/rules/OneLineLevelText.h"
#include "modes/line/pairs/Messages.h"
#include "tests/levels/LevelsTestSupport.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using onestroke::OneLineLevelModel;
using K = MessageDefines;

engine::RectTransform* Rect(const engine::Ref<engine::Image>& image) {
    return image->gameObject()->GetComponent<engine::RectTransform>();
}
bool Shown(const engine::Ref<engine::Image>& image) {
    return image->gameObject()->activeSelf();
}

// A level with its points given in board coordinates: the file's are divided by the scale.
OneLineLevelModel Level(const std::string& line) {
    std::string error;
    auto level = onestroke::ReadLevelLine(line, 1, error);
    EXPECT_TRUE(level) << error;
    for (auto& p : level->position) p = {p.x / onestroke::kDataScale, p.y / onestroke::kDataScale};
    return *level;
}

class OneLineViews : public ::testing::Test {
protected:
    OneLineViews() {
        RegisterOneLineMode();
        EXPECT_EQ(env.LoadAndWait(), 1);
        LevelStyleManager::Instance()->playType = PlayType::Normal;
        Messenger<bool>::AddListener<K::SwitchRestoreSquareBlocksButton>(
            Messenger<bool>::Callback::Bind([this](bool on) { undo = on; }));
        Messenger<NewBieState>::AddListener<K::NewbieTip>(
            Messenger<NewBieState>::Callback::Bind([this](NewBieState s) { tips.push_back(s); }));
        Messenger<>::AddListener<K::PlayLihua>(Messenger<>::Callback::Bind([this] { ++fireworks; }));
        Messenger<int>::AddListener<K::OnFinishLevel>(
            Messenger<int>::Callback::Bind([this](int value) { finished.push_back(value); }));
        page = env.ui.Instantiate("Board/OneLinePage");
        board = env.ui.Get<OneLineBlockManager>(kBoard);
    }
    void Start(const std::string& line) {
        Messenger<OneLineLevelModel, int>::Broadcast<K::OnStarOneLine>(Level(line), 0);
        env.ui.Frame();
    }
    // The screen point of a board point.
    Vector2 At(float x, float y) const { return env.ui.CenterOf(kBoard) + Vector2{x, y}; }
    OneLineBlock* Point(int i) const {
        return env.ui.Get<OneLineBlock>(kBoard + "/Points/" + std::to_string(i));
    }
    OneLine_line* Line(const std::string& name) const {
        return env.ui.Get<OneLine_line>(kBoard + "/Lines/" + name);
    }

    const std::string kBoard = "OneLinePage(Clone)/OneLineBoard";
    levelstest::CatalogueEnv catalogue{std::string(GAME_SOURCE_DIR) + "/tests/fixtures/modes/line/onestroke"};
    uitest::WindowEnv& env = catalogue.env;
    fwtest::RecordedDeviceServices device;
    engine::GameObject* page = nullptr;
    OneLineBlockManager* board = nullptr;
    bool undo = true;
    int fireworks = 0;
    std::vector<NewBieState> tips;
    std::vector<int> finished;
};

TEST_F(OneLineViews, ALineIsCentredBetweenItsPointsAndTurnedTowardsTheSecond) {
    const struct {
        Vector3 p1, p2;
        float line, hidLine;
    } cases[] = {
        {{0, 0, 0}, {100, 100, 0}, 45, 45},
        {{100, 100, 0}, {0, 0, 0}, -135, 45},  // the solid line points back; the double look does not
        {{0, 100, 0}, {0, 0, 0}, -90, -90},    // straight down
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.p1.x) + "," + std::to_string(c.p1.y) + " to " + std::to_string(c.p2.x) +
                     "," + std::to_string(c.p2.y));
        auto* go = engine::GameObject::Instantiate(env.ui.Find(kBoard + "/Templates/Line"), page);
        auto* view = go->GetComponent<OneLine_line>();
        view->InitLine(Color::White(), 0, 0, c.p1, c.p2);
        EXPECT_NEAR(Rect(view->line)->localEulerZ(), c.line, 1e-3);
        EXPECT_NEAR(Rect(view->hidLine)->localEulerZ(), c.hidLine, 1e-3);
        const Vector3 mid = OneLine_line::GetMidpoint(c.p1, c.p2);
        EXPECT_EQ(Rect(view->line)->localPosition(), mid);
        EXPECT_NEAR(Rect(view->line)->size().x, OneLine_line::distance(c.p1, c.p2), 1e-3);
        EXPECT_EQ(Rect(view->hidLine)->size().y, 45);
        EXPECT_TRUE(Shown(view->line));
        EXPECT_FALSE(Shown(view->hidLine));
    }
    EXPECT_NEAR(OneLine_line::distance({0, 0, 0}, {100, 100, 0}), 141.42f, 0.01f);
}

TEST_F(OneLineViews, ADoubleLineShowsItsSecondPassAndUndoGoesBackToTheFirst) {
    auto* view = engine::GameObject::Instantiate(env.ui.Find(kBoard + "/Templates/Line"), page)
                     ->GetComponent<OneLine_line>();
    const Color grey{0.8f, 0.8f, 0.8f}, red{1, 0, 0};
    view->InitLine(grey, 0, 1, {0, 0, 0}, {100, 0, 0});
    EXPECT_TRUE(Shown(view->hidLine));
    EXPECT_FALSE(Shown(view->line));
    view->SetLine(red);
    EXPECT_TRUE(Shown(view->hidLine));
    EXPECT_EQ(view->hidLine->color(), red);
    view->SetLine(red);
    EXPECT_FALSE(Shown(view->hidLine));
    EXPECT_TRUE(Shown(view->line));
    view->Reset(grey, false);
    EXPECT_TRUE(Shown(view->hidLine));
    EXPECT_FALSE(Shown(view->line));
    EXPECT_EQ(view->hidLine->color(), red);
    view->Reset(grey, true);
    EXPECT_EQ(view->hidLine->color(), grey);
}

TEST_F(OneLineViews, APointShowsItsHintNumbersInTurnOneASecond) {
    Start("0,0;100,0,0;100,100,0");
    OneLineBlock* p = Point(0);
    p->showText(2);
    EXPECT_EQ(p->text->text(), "2");
    p->showText(6);
    std::vector<std::string> shown;
    for (int second = 0; second < 4; ++second) {
        env.ui.Frame();
        shown.push_back(p->text->text());
        env.ui.Seconds(1.0);
    }
    EXPECT_EQ(shown, std::vector<std::string>({"2", "6", "2", "6"}));
    EXPECT_TRUE(p->text->gameObject()->activeSelf());
    p->showText(2);  // known already
    EXPECT_EQ(p->pathIndex_list, std::vector<int>({2, 6}));
    // The next level clears them.
    Start("0,0;100,0,0;100,100,0");
    EXPECT_FALSE(p->text->gameObject()->activeSelf());
    EXPECT_TRUE(p->pathIndex_list.empty());
}

TEST_F(OneLineViews, ATouchThatBeginsOffEveryPointSendsNoMovesAndShowsNoMarker) {
    Start("0,0;100,0,0;100,100,0");
    int posts = 0;
    Messenger<InputState, int>::AddListener<K::OnPostSquareInput>(
        Messenger<InputState, int>::Callback::Bind([&](InputState, int) { ++posts; }));
    env.ui.Drag({At(-300, -300), At(-200, -300), At(-100, -300)});
    EXPECT_EQ(posts, 0);
    EXPECT_FALSE(env.ui.IsActive(kBoard + "/Marker"));
}

TEST_F(OneLineViews, AFingerDrawsTheFigureAndTheSolveIsReportedOnceAfterItsDelays) {
    // The triangle 0 (0,0), 1 (200,0), 2 (200,200).
    Start("0,0;200,0,0;200,200,0;0,0,0");
    EXPECT_FALSE(undo);
    const Color undrawn = board->UndrawnColor(), stroke = board->StrokeColor();
    EXPECT_NE(stroke, undrawn);
    EXPECT_EQ(Line("0:1")->line->color(), undrawn);
    EXPECT_EQ(env.ui.Get<engine::RectTransform>(kBoard + "/Points/2")->anchoredPosition(), Vector2(200, 200));

    // A drag from 0 past 1 draws the first side: the line takes the stroke colour, both points
    // the visited look, the marker the stroke colour.
    env.ui.Press(At(0, 0));
    env.ui.MoveTo(At(100, 5));
    env.ui.MoveTo(At(215, 10));
    EXPECT_EQ(Line("0:1")->line->color(), stroke);
    EXPECT_TRUE(Shown(Point(1)->onPoint));
    EXPECT_TRUE(Shown(Point(0)->bg));
    EXPECT_TRUE(undo);
    EXPECT_EQ(env.ui.ColorOf(kBoard + "/Marker"), stroke);
    EXPECT_TRUE(board->clickLine->isClick) << "the preview band follows the finger from point 1";
    env.ui.Release(At(215, 10));
    EXPECT_FALSE(board->clickLine->isClick);

    // Undo takes it back. A tap alone begins no stroke: lifting the finger with nothing drawn
    // ends it. Once a segment is drawn, taps go on from the stroke's point.
    Messenger<>::Broadcast<K::RestoreSquareBlocks>();
    EXPECT_EQ(Line("0:1")->line->color(), undrawn);
    EXPECT_FALSE(Shown(Point(1)->onPoint));
    EXPECT_FALSE(undo);
    env.ui.Tap(kBoard + "/Points/1");
    EXPECT_EQ(board->rules().CurrClickPoint(), -1);
    env.ui.Drag({At(0, 0), At(100, 3), At(210, 5)});
    env.ui.Tap(kBoard + "/Points/2");
    EXPECT_EQ(board->rules().CurrClickPoint(), 2);
    EXPECT_EQ(device->vibrations.size(), 3u);  // the two drags and the tap that drew
    env.ui.Tap(kBoard + "/Points/0");
    ASSERT_TRUE(board->rules().IsFinished());
    EXPECT_EQ(Point(0)->eff->gameObject()->activeSelf(), true);

    EXPECT_EQ(fireworks, 0);
    EXPECT_TRUE(board->IsInvoking(OneLineBlockManager::LEAD_CALL));

    // Redrawing in the time before the settlement changes nothing.
    Messenger<>::Broadcast<K::RestoreSquareBlocks>();
    env.ui.Tap(kBoard + "/Points/0");
    EXPECT_EQ(Line("2:0")->line->color(), stroke);
    env.ui.Seconds(0.6);
    EXPECT_EQ(fireworks, 1);
    EXPECT_TRUE(finished.empty());
    env.ui.Seconds(1.0);
    EXPECT_EQ(finished, std::vector<int>{0});
    EXPECT_TRUE(env.manager->GetWindowIsOpen(UIWindowType::Settlement_Page));
    env.ui.Seconds(3);
    EXPECT_EQ(fireworks, 1);
    EXPECT_EQ(finished.size(), 1u);
}

// A mend: a cancelled touch would otherwise leave its stroke open for ever, since no up comes.
TEST_F(OneLineViews, MendACancelledTouchEndsTheStrokeLikeALiftedFinger) {
    Start("0,0;200,0,0;200,200,0;0,0,0");
    env.ui.Press(At(0, 0));
    env.ui.MoveTo(At(100, 5));
    env.ui.MoveTo(At(215, 10));
    ASSERT_TRUE(board->clickLine->isClick);
    env.ui.Cancel();
    EXPECT_FALSE(board->clickLine->isClick);
    EXPECT_FALSE(env.ui.IsActive(kBoard + "/Marker"));
}

// A level started in the time before the settlement drops the solve still pending.
TEST_F(OneLineViews, ANewLevelDropsTheSolveStillPending) {
    Start("0,0;200,0,0");
    env.ui.Drag({At(0, 0), At(100, 0), At(220, 0)});
    ASSERT_TRUE(board->rules().IsFinished());
    env.ui.Seconds(0.2);
    Start("0,0;200,0,0");
    env.ui.Seconds(3);
    EXPECT_EQ(fireworks, 0);
    EXPECT_TRUE(finished.empty());
    EXPECT_FALSE(board->rules().IsFinished());
}

TEST_F(OneLineViews, PointsAndLinesArePooledAndAOneWayLineGetsItsArrow) {
    Start("0,0;200,0,2;200,200,0;0,0,1;200,200,1");
    EXPECT_TRUE(env.ui.IsActive(kBoard + "/Arrows/Arrow(Clone)"));
    auto* firstPoint = env.ui.Find(kBoard + "/Points/0");
    EXPECT_NE(Line("2:0"), nullptr);
    EXPECT_EQ(env.ui.Find(kBoard + "/Lines/0:2"), nullptr)
        << "the second pass of the double line shares the first's view";
    Start("0,0;100,0,0");
    EXPECT_EQ(env.ui.Find(kBoard + "/Points/0"), firstPoint);
    EXPECT_FALSE(env.ui.IsActive(kBoard + "/Arrows/Arrow(Clone)"));
    EXPECT_FALSE(env.ui.IsActive(kBoard + "/Points/2"));
}

// A board that fits its figure scales it about its centre to fill the board, less a margin, and
// no more than 1.8 times; a finger is read through the same mapping, so the drawing still works.
TEST_F(OneLineViews, AFittedFigureFillsTheBoardAndIsDrawnWhereItShows) {
    board->fitFigure = true;
    struct Case {
        const char* line;
        Vector2 first, last;  // where the board shows points 0 and 2
    } cases[] = {
        // The triangle 0 (0,0), 1 (200,0), 2 (200,200): grows 1.8 times, centred.
        {"0,0;200,0,0;200,200,0;0,0,0", {-180, -180}, {180, 180}},
        // Four times wider than the room of 1000 - 2 x 140: shrinks to fit it.
        {"0,0;2880,0,0;2880,720,0;0,0,0", {-360, -90}, {360, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Start(c.line);
        auto local = [&](int i) {
            return env.ui.Get<engine::RectTransform>(kBoard + "/Points/" + std::to_string(i))
                ->anchoredPosition();
        };
        EXPECT_NEAR(local(0).x, c.first.x, 0.01f);
        EXPECT_NEAR(local(0).y, c.first.y, 0.01f);
        EXPECT_NEAR(local(2).x, c.last.x, 0.01f);
        EXPECT_NEAR(local(2).y, c.last.y, 0.01f);
    }
    Start(cases[0].line);
    env.ui.Drag({At(-180, -180), At(0, -178), At(200, -175)});
    EXPECT_EQ(Line("0:1")->line->color(), board->StrokeColor()) << "a drag over the shown side draws it";
}

}  // namespace
