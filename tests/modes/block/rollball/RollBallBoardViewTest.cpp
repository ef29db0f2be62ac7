// The roll-ball board on its shipped page, on the headless engine: a level lays out its tiles from
// the pool with the looks of their codes, a swipe slides a tile's picture to its neighbour's centre
// (one slide at a time), undo and restart put pictures back, the hint overlay follows the solution,
// and after the win the ball rolls the track before the fireworks and the settlement.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "modes/block/rollball/BezierUtils.h"
#include "modes/block/rollball/Messages.h"
#include "modes/block/rollball/RegisterRollBallMode.h"
#include "modes/block/rollball/RollBallController.h"
#include "rewards/ItemManager.h"
#include "tests/modes/line/support/LinePageEnv.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using rollball::RollBallLevelModel;
using K = MessageDefines;

RollBallLevelModel Level(int width, std::vector<int> data, std::vector<int> path) {
    RollBallLevelModel l;
    l.widthNum = width;
    l.heightNum = static_cast<int>(data.size()) / width;
    l.data = std::move(data);
    l.succPath = std::move(path);
    return l;
}
// Tile 4, a straight below the gap, slides up to close the top row's track.
RollBallLevelModel SlideFourUp() {
    return Level(3, {2, 0, 8, 15, 10, 15, 15, 15, 15}, {0, 1, 2});
}

class RollBallBoardView : public ::testing::Test {
protected:
    RollBallBoardView() {
        Messenger<>::AddListener<K::PlayLihua>(Messenger<>::Callback::Bind([this] { ++fireworks; }));
        Messenger<int>::AddListener<K::OnFinishLevel>(
            Messenger<int>::Callback::Bind([this](int value) { finished.push_back(value); }));
        Messenger<int>::AddListener<K::OnRollBallBlockDown>(
            Messenger<int>::Callback::Bind([this](int id) { touched.push_back(id); }));
        page.env.manager->ShowWindow(UIWindowType::RollBall_Page);
        board = ui().Get<RollBallController>(page.Page("Board"));
    }
    testsupport::UIDriver& ui() { return page.env.ui; }
    void Start(const RollBallLevelModel& level) {
        Messenger<RollBallLevelModel>::Broadcast<K::StartPlayRollBall>(level);
        ui().Frame();
    }
    std::string Tile(int id) const { return page.Page("Board/Tiles/" + std::to_string(id)); }
    Vector3 Local(const std::string& path) { return ui().Require(path)->transform().localPosition(); }
    Vector3 Cell(int cell) const { return board->CellPosition(cell); }
    // A finger pressed on the tile and drawn by `by`, one frame a step, then lifted.
    void SwipeTile(int id, Vector2 by) {
        const Vector2 from = ui().CenterOf(Tile(id));
        ui().Swipe(from, from + by, 0.1);
    }
    std::string SpriteOf(const std::string& path) {
        auto* image = ui().Get<engine::Image>(path);
        return image->sprite() ? image->sprite()->path : "";
    }
    float Turn(const std::string& path) { return ui().Require(path)->transform().localEulerZ(); }

    linepage::LinePageEnv page{UIWindowType::RollBall_Page, GameType::RollBall, &RegisterRollBallMode};
    RollBallController* board = nullptr;
    int fireworks = 0;
    std::vector<int> finished, touched;
};

TEST_F(RollBallBoardView, ALevelLaysOutItsTilesWithTheLooksOfTheirCodes) {
    // 4 x 2 on the 940 x 940 board: cells 235 wide and 470 high.
    Start(Level(4, {2, 10, 13, 15, 22, 0, 18, 8}, {0, 1, 2, 6, 7}));
    struct Case {
        int id;
        const char* bg;
        const char* track;  // nullptr: hidden
        float turn;
    };
    const Case cases[] = {
        {0, "tile_terminal", "track_terminal", 180},
        {1, "tile_normal", "track_line", 90},
        {2, "tile_normal", "track_bend", 180},
        {3, "tile_fixed", nullptr, 0},
        {4, "tile_normal", nullptr, 0},
        {6, "tile_fixed", "track_bend", 0},
        {7, "tile_terminal", "track_terminal", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        EXPECT_EQ(Local(Tile(k.id)), Cell(k.id));
        EXPECT_EQ(ui().Require(Tile(k.id))->transform().localScale(), (Vector3{235.f / 200, 470.f / 200, 1}));
        EXPECT_EQ(SpriteOf(Tile(k.id) + "/Bg"), std::string("Sprites/RollBall/") + k.bg);
        EXPECT_EQ(ui().IsActive(Tile(k.id) + "/Track"), k.track != nullptr);
        if (!k.track) continue;
        EXPECT_EQ(SpriteOf(Tile(k.id) + "/Track"), std::string("Sprites/RollBall/") + k.track);
        EXPECT_EQ(Turn(Tile(k.id) + "/Track"), k.turn);
    }
    EXPECT_EQ(Cell(0), (Vector3{-352.5f, 235, 0}));
    EXPECT_EQ(ui().Find(Tile(5)), nullptr) << "an empty cell has no tile";
    EXPECT_TRUE(ui().IsActive(page.Page("Board/Ball")));
    EXPECT_EQ(Local(page.Page("Board/Ball")), Cell(0)) << "the ball waits on the start";
    EXPECT_FALSE(ui().IsActive(page.Page("Board/Tips")));

    // A smaller level takes the pool's first objects again and puts the rest away.
    engine::GameObject* first = ui().Find(Tile(0));
    Start(SlideFourUp());
    EXPECT_EQ(ui().Find(Tile(0)), first);
    int active = 0;
    for (engine::GameObject* go : ui().Require(page.Page("Board/Tiles"))->Children())
        active += go->activeSelf();
    EXPECT_EQ(active, 8);
    EXPECT_EQ(Local(Tile(4)), Cell(4));
    // The object that showed the fixed blank 3 (its track hidden) shows the straight of tile 4 now.
    EXPECT_TRUE(ui().IsActive(Tile(4) + "/Track"));
    EXPECT_EQ(SpriteOf(Tile(4) + "/Track"), "Sprites/RollBall/track_line");
    EXPECT_EQ(Turn(Tile(4) + "/Track"), 90);
}

TEST_F(RollBallBoardView, ASwipeSlidesTheTileToItsNeighboursCentre) {
    Start(SlideFourUp());
    // Within half a pitch (the exact threshold is the rules' test; here the screen's rounding).
    const float half = board->rules().geometry().wDis * 0.5f;
    SwipeTile(4, {0, half - 1});
    ui().Seconds(0.3);
    EXPECT_EQ(board->rules().PosOf(4), 4) << "half a pitch is not enough";
    EXPECT_TRUE(page.device->vibrations.empty());

    const Vector2 from = ui().CenterOf(Tile(4));
    ui().Press(from);
    ui().MoveTo(from + Vector2{0, half + 20});
    EXPECT_EQ(board->rules().PosOf(4), 1);
    EXPECT_EQ(page.device->vibrations.size(), 1u);
    ui().Frame(3);
    const Vector3 halfway = Local(Tile(4));
    EXPECT_GT(halfway.y, Cell(4).y);
    EXPECT_LT(halfway.y, Cell(1).y);
    ui().Release(from + Vector2{0, half + 20});
    ui().Seconds(0.2);
    EXPECT_EQ(Local(Tile(4)), Cell(1));
}

TEST_F(RollBallBoardView, ASecondSwipeWaitsForTheSlideAndEndsOnACellCentre) {
    // Tile 3 shuttles along the bottom row; the top row's track is closed for good.
    Start(Level(3, {2, 15, 8, 10, 0, 15}, {0, 1, 2}));
    const float pitch = board->rules().geometry().wDis;
    const Vector2 at = ui().CenterOf(Tile(3));
    ui().Press(at);
    ui().MoveTo(at + Vector2{pitch, 0});  // right: the slide starts
    ASSERT_EQ(board->rules().PosOf(3), 4);
    ui().Release(at + Vector2{pitch, 0});
    // Touched again at once, mid-slide, and swiped back: it goes once the first slide ended.
    const Vector2 mid = ui().CenterOf(Tile(3));
    ui().Press(mid);
    ui().MoveTo(mid - Vector2{pitch, 0});
    EXPECT_EQ(board->rules().PosOf(3), 4) << "no second slide while the first runs";
    ui().Frame(12);
    EXPECT_EQ(board->rules().PosOf(3), 3);
    ui().Release(mid - Vector2{pitch, 0});
    ui().Seconds(0.3);
    EXPECT_EQ(Local(Tile(3)), Cell(3)) << "back on its cell's centre, not off the grid";
    EXPECT_EQ(page.device->vibrations.size(), 2u);
}

TEST_F(RollBallBoardView, TheUndoAndRestartButtonsPutThePicturesBack) {
    Start(Level(3, {2, 15, 8, 10, 0, 15}, {0, 1, 2}));
    const std::string undo = page.Page("Tools/RestoreButton"), restart = page.Page("Tools/ResetButton");
    EXPECT_TRUE(ui().IsActive(undo + "/Mask")) << "nothing to undo yet";
    const float pitch = board->rules().geometry().wDis;
    SwipeTile(3, {pitch, 0});
    ui().Seconds(0.3);
    EXPECT_FALSE(ui().IsActive(undo + "/Mask"));
    SwipeTile(3, {-pitch, 0});
    ui().Seconds(0.3);
    EXPECT_EQ(board->rules().PosOf(3), 3);
    ASSERT_TRUE(ui().Tap(undo));
    EXPECT_EQ(board->rules().PosOf(3), 4);
    EXPECT_EQ(Local(Tile(3)), Cell(4));
    ASSERT_TRUE(ui().Tap(restart));
    EXPECT_EQ(Local(Tile(3)), Cell(3));
    EXPECT_TRUE(ui().IsActive(undo + "/Mask"));
}

TEST_F(RollBallBoardView, TheHintShowsTheSolutionsTrackOnceForOneItem) {
    ItemManager::Instance()->AddItem(3);
    const int items = ItemManager::Instance()->GetItemCount();
    // Down from the start, a bend right, a straight, a bend up into the end.
    Start(Level(3, {3, 15, 7, 0, 10, 14, 11, 15, 15}, {0, 3, 4, 5, 2}));
    Messenger<>::Broadcast<K::OnUseTipItem>();
    EXPECT_EQ(ItemManager::Instance()->GetItemCount(), items - 1);
    EXPECT_TRUE(ui().IsActive(page.Page("Board/Tips")));
    const std::string tips = page.Page("Board/Tips/");
    auto* overlay = ui().Require(page.Page("Board/Tips"));
    ASSERT_GE(overlay->ChildCount(), 5);
    struct Case {
        int cell;
        const char* sprite;
        float turn;
    };
    const Case cases[] = {{0, "tip_terminal", 90},
                          {3, "tip_bend", 0},
                          {4, "tip_line", 90},
                          {5, "tip_bend", 90},
                          {2, "tip_terminal", 90}};
    for (int k = 0; k < 5; ++k) {
        engine::GameObject* go = overlay->GetChild(k);
        EXPECT_TRUE(go->activeSelf()) << k;
        EXPECT_EQ(go->transform().localPosition(), Cell(cases[k].cell)) << k;
        EXPECT_EQ(go->GetComponent<engine::Image>()->sprite()->path,
                  std::string("Sprites/RollBall/") + cases[k].sprite)
            << k;
        EXPECT_EQ(go->transform().localEulerZ(), cases[k].turn) << k;
    }
    const auto px = page.Picture("rollball_board_hint");
    Messenger<>::Broadcast<K::OnUseTipItem>();
    EXPECT_EQ(ItemManager::Instance()->GetItemCount(), items - 1) << "once a level";

    // The win hides it.
    SwipeTile(6, {0, board->rules().geometry().hDis});
    ui().Seconds(0.3);
    EXPECT_TRUE(board->rules().isOver());
    EXPECT_FALSE(ui().IsActive(page.Page("Board/Tips")));
}

TEST_F(RollBallBoardView, AfterTheWinTheBallRollsTheTrackThenTheSettlementOpens) {
    Start(SlideFourUp());
    SwipeTile(4, {0, board->rules().geometry().hDis});
    // The slide's picture arrives, the track is complete and the ball sets off.
    for (int i = 0; i < 30 && !board->BallRolling(); ++i) ui().Frame();
    ASSERT_TRUE(board->BallRolling());
    std::vector<Vector3> path;
    double rolled = 0;
    while (board->BallRolling() && rolled < 3) {
        path.push_back(Local(page.Page("Board/Ball")));
        ui().Frame();
        rolled += ui().frameSeconds();
    }
    // Start terminal, straight and end terminal: 0.1 + 0.2 + 0.1 s, to within a frame a leg.
    EXPECT_NEAR(rolled, 0.4, 4 * ui().frameSeconds());
    ASSERT_GT(path.size(), 4u);
    EXPECT_EQ(path.front(), Cell(0));
    for (size_t i = 1; i < path.size(); ++i) EXPECT_GE(path[i].x, path[i - 1].x) << "along the top row";
    EXPECT_EQ(Local(page.Page("Board/Ball")), Cell(2)) << "it rests in the end terminal";
    EXPECT_EQ(fireworks, 1);
    EXPECT_FALSE(page.Open(UIWindowType::Settlement_Page));
    ui().Seconds(0.8);
    EXPECT_FALSE(page.Open(UIWindowType::Settlement_Page));
    ui().Seconds(0.2);
    EXPECT_TRUE(page.Open(UIWindowType::Settlement_Page));
    EXPECT_EQ(finished, std::vector<int>{0});

    // Nothing on the board reacts any more.
    SwipeTile(4, {0, -board->rules().geometry().hDis});
    ui().Seconds(0.5);
    EXPECT_EQ(board->rules().PosOf(4), 1);
}

TEST_F(RollBallBoardView, ANewLevelStopsTheBallsRunAndItsFinish) {
    Start(SlideFourUp());
    SwipeTile(4, {0, board->rules().geometry().hDis});
    ui().Seconds(0.25);
    ASSERT_TRUE(board->BallRolling());
    Start(SlideFourUp());
    EXPECT_FALSE(board->BallRolling());
    EXPECT_EQ(Local(page.Page("Board/Ball")), Cell(0));
    EXPECT_EQ(Local(Tile(4)), Cell(4));
    ui().Seconds(2);
    EXPECT_EQ(fireworks, 0);
    EXPECT_TRUE(finished.empty());
}

TEST_F(RollBallBoardView, ATouchOnAFixedTileIsReportedAndIgnored) {
    Start(SlideFourUp());
    ui().Press(ui().CenterOf(Tile(3)));
    EXPECT_EQ(touched, std::vector<int>{3});
    EXPECT_EQ(board->rules().currentID(), -1);
    ui().Release(ui().CenterOf(Tile(3)));
    ui().Press(ui().CenterOf(Tile(4)));
    EXPECT_EQ(board->rules().currentID(), 4);
    ui().Release(ui().CenterOf(Tile(4)));
    ui().Frame();
    EXPECT_EQ(board->rules().currentID(), -1) << "the lifted finger dropped it";
}

TEST_F(RollBallBoardView, ALevelThatIsNoLevelLeavesTheBoardEmpty) {
    Start(SlideFourUp());
    auto broken = SlideFourUp();
    broken.data[0] = 0;
    Start(broken);
    EXPECT_FALSE(board->rules().Playable());
    EXPECT_FALSE(ui().IsActive(Tile(4)));
    EXPECT_FALSE(ui().IsActive(page.Page("Board/Ball")));
    EXPECT_TRUE(page.env.log.Contains(engine::LogLevel::Error,
                                      "Roll-ball board: the level (3 x 3) cannot be laid out"));
    page.env.log.Clear();
}

TEST(BezierUtils, TheCurvesPointsAndItsList) {
    const Vector3 a{0, 0, 0}, c{10, 0, 0}, b{10, 10, 0};
    EXPECT_EQ(BezierUtils::CalculateCubicBezierPoint(0, a, c, b), a);
    EXPECT_EQ(BezierUtils::CalculateCubicBezierPoint(1, a, c, b), b);
    EXPECT_EQ(BezierUtils::CalculateCubicBezierPoint(0.5f, a, c, b), (Vector3{7.5f, 2.5f, 0}));
    const auto list = BezierUtils::GetBeizerList(a, c, b, 4);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1], BezierUtils::CalculateCubicBezierPoint(0.5f, a, c, b));
    EXPECT_EQ(list.back(), b) << "the list begins after the start and ends on the end";
}

}  // namespace
