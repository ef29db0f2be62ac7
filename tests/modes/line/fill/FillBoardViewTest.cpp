// The fill board on the headless engine: a level lays out pooled cells, a finger dragged across
// them draws the path, a hint shows the answer faintly, and the solve is reported 0.9 s later.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/types/Messages.h"
#include "modes/line/blocks/Messages.h"
#include "modes/line/fill/FillBlock.h"
#include "modes/line/fill/FillColor.h"
#include "modes/line/fill/FillLevelManger.h"
#include "modes/line/fill/FillManager.h"
#include "modes/line/fill/Messages.h"
#include "modes/line/fill/RegisterFillMode.h"
#include "modes/line/fill/rules/FillLevelText.h"
#include "rewards/ItemManager.h"
#include "rewards/RegisterRewards.h"
#include "tests/levels/LevelsTestSupport.h"

namespace {

using fill::FillLevelModel;
using K = MessageDefines;
using D = LineDirection;
using Ints = std::vector<int>;

// The text holds width, height and hole count, then the start cell, then the holes if the count is
// not 0, then the answer if there is one. A parse fault is noted by the EXPECT and the code goes
// on, so a line that yields no level at all ends in the exception that at() throws on an empty
// list.
FillLevelModel Level(const std::string& line) {
    auto file = fill::ParseLevelFile(line, "test");
    EXPECT_TRUE(file.errors.empty());
    return file.levels.at(0).value();
}

class FillBoardView : public ::testing::Test {
protected:
    // Checks here are EXPECT because the ASSERT macros return from the function and GoogleTest
    // does not allow them in a constructor. The mode is registered before the catalogue loads, and
    // the page is made last, after the load and after the listeners that record what it sends.
    FillBoardView() {
        RegisterFillMode();
        RegisterRewards();  // the hint pays from the wallet
        EXPECT_EQ(catalogue.LoadAndWait(), 1);
        EXPECT_EQ(env.LoadAndWait(), 1);
        // The fixture's own faults, which the level list's test looks at.
        for (const char* fault : {"\"LevelData/Fill/no_such_file\" cannot be read",
                                  "missing_hole数据错误！第1行", "broken: level 3 is not a fill level"})
            EXPECT_TRUE(env.log.Contains(engine::LogLevel::Error, fault)) << fault;
        LevelStyleManager::Instance()->playType = PlayType::Normal;
        // The three listeners turn messages into plain values a test can compare: the beginner
        // hand's states in order, a count of fireworks, and the number sent with a finished level.
        Messenger<NewBieState>::AddListener<K::NewbieTip>(
            Messenger<NewBieState>::Callback::Bind([this](NewBieState s) { newbie.push_back(s); }));
        Messenger<>::AddListener<K::PlayLihua>(Messenger<>::Callback::Bind([this] { ++fireworks; }));
        Messenger<int>::AddListener<K::OnFinishLevel>(
            Messenger<int>::Callback::Bind([this](int value) { finished.push_back(value); }));
        page = env.ui.Instantiate("Board/FillPage");
    }
    void Start(const std::string& line) {
        // Sends the message a real level start sends, so the board is driven without the level
        // list. The second argument is the best result, which these tests leave at 0.
        Messenger<FillLevelModel, int>::Broadcast<K::OnStartNewLevel_Fill>(Level(line), 0);
    }
    static std::string Cell(int id) { return "FillPage(Clone)/FillBoard/" + std::to_string(id); }
    // Runs a whole stroke through the screen input: finger down on the first cell, moves to the
    // others, then the lift, and one frame before a test looks at the board. A list of one cell is
    // a plain touch, which is enough to cut a path.
    void Drag(std::initializer_list<int> cells) {
        std::vector<engine::Vector2> points;
        for (int id : cells) points.push_back(env.ui.CenterOf(Cell(id)));
        env.ui.Drag(points);
        env.ui.Frame();
    }
    FillManager* Board() const { return env.ui.Get<FillManager>("FillPage(Clone)/FillBoard"); }
    FillBlock* Block(int id) const { return env.ui.Get<FillBlock>(Cell(id)); }
    Ints Path() const { return Board()->rules().paths(); }
    static bool Shown(const engine::Ref<engine::Image>& image) { return image->gameObject()->activeSelf(); }
    static float Turn(const engine::Ref<engine::Image>& image) {
        // The turn is in degrees about the z axis; the pieces in these tests use the quarter turns
        // 0, 90, 180 and 270.
        return image->gameObject()->GetComponent<engine::RectTransform>()->localEulerZ();
    }
    bool StubShown(int id) const { return env.ui.IsActive(Cell(id) + "/Line/terminal"); }
    // The names of the piece images a cell shows, in field order.
    static std::string Pieces(const FillBlock* b) {
        // Just element 0 of each array field is looked at, so a piece drawn with another image
        // index would not be listed here. The names ending in Tip are the separate images of the
        // hint, which can be on at the same time as those of the path.
        const std::vector<std::pair<const char*, engine::Ref<engine::Image>>> images{
            {"half", b->halfLines[0]},
            {"straightRight", b->straightLines_right[0]},
            {"straightLeft", b->straightLines_left[0]},
            {"bendRight", b->bendLines_right[0]},
            {"bendLeft", b->bendLines_left[0]},
            {"stub", b->terminalLines[0]},
            {"straightRightTip", b->straightLine_right_tip},
            {"straightLeftTip", b->straightLine_left_tip},
            {"bendRightTip", b->bendLine_right_tip},
            {"bendLeftTip", b->bendLine_left_tip},
            {"stubTip", b->terminalLine_tip},
            {"halfTip", b->terminalLine_end_tip}};
        // Names are joined with single spaces, so a path end lying on a hint reads "half
        // straightRightTip", and a cell without a piece gives the empty string.
        std::string shown;
        for (const auto& [name, image] : images)
            if (Shown(image)) shown += (shown.empty() ? "" : " ") + std::string(name);
        return shown;
    }

    // The catalogue's env takes every object down before the bus is emptied.
    levelstest::CatalogueEnv catalogue{std::string(GAME_SOURCE_DIR) + "/tests/fixtures/modes/line/fill"};
    // A reference into catalogue, which therefore has to be declared before it.
    uitest::WindowEnv& env = catalogue.env;
    fwtest::RecordedDeviceServices device;
    engine::GameObject* page = nullptr;
    std::vector<NewBieState> newbie;
    int fireworks = 0;
    Ints finished;
};

TEST_F(FillBoardView, ALevelLaysOutOneCellPerNonHoleCentredAndScaled) {
    // Three columns, two rows and one hole: the start is cell 0 and the hole is cell 5, the last
    // one.
    Start("3,2,1;0;5");
    EXPECT_EQ(env.ui.Find(Cell(5)), nullptr);  // the hole
    // Cells are 180 units apart and centred on the board. With three columns, column 0 lies at
    // -180 and column 1 at 0; with two rows, the upper lies at 90 and the lower at -90. The hole
    // keeps its place in the grid, so it does not shift the others.
    EXPECT_EQ(env.ui.Get<engine::RectTransform>(Cell(0))->anchoredPosition(), engine::Vector2(-180, 90));
    EXPECT_EQ(env.ui.Get<engine::RectTransform>(Cell(4))->anchoredPosition(), engine::Vector2(0, -90));
    // The start cell carries image index 0 and shows its terminal; a plain cell has -1, meaning no
    // image, until a path reaches it.
    EXPECT_EQ(Block(0)->imageIndex, 0);
    EXPECT_TRUE(Shown(Block(0)->terminals[0]));
    EXPECT_EQ(Block(1)->imageIndex, -1);
    EXPECT_FALSE(Shown(Block(1)->terminals[0]));
    EXPECT_EQ(Block(4)->aroundBlock.at(D::Right), 5);  // holes stay neighbours
    EXPECT_EQ(Board()->gameObject()->GetComponent<engine::RectTransform>()->localScale().x, 1);

    Start("7,5,0;0");
    // Seven columns of 180 units take 1260, more than the 1000 there is, so the board shrinks by
    // 1000/1260. The 3 by 2 board above fits and is not enlarged.
    EXPECT_NEAR(Board()->gameObject()->GetComponent<engine::RectTransform>()->localScale().x, 1000.f / 1260,
                1e-5);
}

// The pool is the board's own list: the template cell among the board's children is no cell, and
// a smaller level between two larger ones makes no new objects.
TEST_F(FillBoardView, ThePoolCountsItsOwnCells) {
    Start("4,4,0;0");
    for (int id = 0; id < 16; ++id) EXPECT_TRUE(env.ui.IsActive(Cell(id))) << id;
    EXPECT_EQ(Board()->Pool().size(), 16u);
    Start("2,2,0;0");
    EXPECT_EQ(Board()->Pool().size(), 16u);
    // Unused cells are switched off and stay in the pool, which is why its size is still 16 here.
    EXPECT_FALSE(env.ui.IsActive(Cell(15)));
    // With a hole at 0 this level needs 15 of the 16 pooled objects. Objects are renamed for the
    // cell they now stand for, so none is called 0 any more although the pool has not shrunk.
    Start("4,4,1;3;0");
    EXPECT_EQ(Board()->Pool().size(), 16u);
    EXPECT_EQ(Board()->gameObject()->ChildCount(), 17);  // the template and the pool
    EXPECT_EQ(env.ui.Find(Cell(0)), nullptr);
    EXPECT_TRUE(env.ui.IsActive(Cell(15)));
}

TEST_F(FillBoardView, ADragDrawsThePathAndStepsBackCutIt) {
    Start("4,4,0;0");
    // The stub marks a start that no path has left yet. It goes when a second cell is entered and
    // comes back when the path is cut to the start alone.
    EXPECT_TRUE(StubShown(0));
    Drag({0, 1, 5, 4});
    // The extra parentheses are needed: the preprocessor does not treat braces as a group and
    // would split the list into several macro arguments at its commas.
    EXPECT_EQ(Path(), (Ints{0, 1, 5, 4}));
    EXPECT_FALSE(StubShown(0));
    // Out of the start to the right, a bend down, a bend to the left, the end from the right.
    EXPECT_EQ(Pieces(Block(0)), "stub");
    EXPECT_EQ(Turn(Block(0)->terminalLines[0]), 90);
    EXPECT_EQ(Turn(Block(0)->terminals[0]), 90);
    // Cell 1 is entered from its left side and left downwards, cell 5 is entered from above and
    // left to the left. Both are the same bend image, turned 180 and 90 degrees.
    EXPECT_EQ(Pieces(Block(1)), "bendLeft");
    EXPECT_EQ(Turn(Block(1)->bendLines_left[0]), 180);
    EXPECT_EQ(Pieces(Block(5)), "bendLeft");
    EXPECT_EQ(Turn(Block(5)->bendLines_left[0]), 90);
    EXPECT_EQ(Pieces(Block(4)), "half");
    EXPECT_EQ(Turn(Block(4)->halfLines[0]), 90);

    // Touching a path cell cuts the path back to it at once, without any move. Cell 5 loses its
    // piece and cell 1, now the end, changes from a bend to a half line.
    Drag({1});
    EXPECT_EQ(Path(), (Ints{0, 1}));
    EXPECT_EQ(Pieces(Block(5)), "");
    EXPECT_EQ(Pieces(Block(1)), "half");
    Drag({1, 0});
    EXPECT_EQ(Path(), Ints{0});
    EXPECT_TRUE(StubShown(0));
    EXPECT_EQ(Pieces(Block(0)), "");

    // A stroke that starts off the path draws nothing.
    Drag({2, 3, 7});
    EXPECT_EQ(Path(), Ints{0});
}

TEST_F(FillBoardView, ADiagonalMoveGoesThroughItsCorner) {
    Start("4,4,0;0");
    // From 5 to 10 is one row down and one column right. The step keeps the column of 5 and takes
    // the row of 10, which gives corner 9, so cells 9 and 10 both join the path.
    Drag({0, 1, 5, 10});
    EXPECT_EQ(Path(), (Ints{0, 1, 5, 9, 10}));
    EXPECT_EQ(Pieces(Block(9)), "bendRight");
}

// A reused cell object keeps no start stub from the level it started.
TEST_F(FillBoardView, TheStartStubIsResetAtEachLevelStart) {
    Start("3,3,0;0");
    // The object is kept to prove that the second level really reuses it. Without that check the
    // missing stub could simply belong to a new object.
    engine::GameObject* first = env.ui.Find(Cell(0));
    Start("3,3,0;4");
    EXPECT_EQ(env.ui.Find(Cell(0)), first);
    EXPECT_FALSE(StubShown(0));
    EXPECT_TRUE(StubShown(4));
    Drag({4, 5});
    EXPECT_FALSE(StubShown(4));
    Start("3,3,0;4");
    EXPECT_TRUE(StubShown(4));
    EXPECT_EQ(Pieces(Block(5)), "");
}

TEST_F(FillBoardView, TheSolveIsReportedAfterItsDelayAndEndsInput) {
    Start("2,2,0;0");
    // The stroke covers all four cells. Fireworks and vibration come with the last step, while the
    // report waits for its delay.
    Drag({0, 1, 3, 2});
    EXPECT_EQ(fireworks, 1);
    EXPECT_EQ(device->vibrations.size(), 1u);
    // At 0.8 s the report must still be missing; the next 0.2 s pass the 0.9 s mark, and the
    // settlement window is then open.
    env.ui.Seconds(0.8);
    EXPECT_TRUE(finished.empty());
    env.ui.Seconds(0.2);
    EXPECT_EQ(finished, Ints{0});
    EXPECT_TRUE(env.manager->GetWindowIsOpen(UIWindowType::Settlement_Page));
    // On a board still taking input, moving from the end 2 back to 3 would cut the path to 0, 1,
    // 3. The path staying whole shows that input has ended.
    Drag({2, 3});
    EXPECT_EQ(Path(), (Ints{0, 1, 3, 2}));
}

// A new level in the delay takes the old solve back.
TEST_F(FillBoardView, ALevelStartInTheDelayCancelsTheReport) {
    Start("2,2,0;0");
    Drag({0, 1, 3, 2});
    Start("2,2,0;0");
    // Longer than the 0.9 s delay, so a report still pending from the first level would have
    // arrived by now.
    env.ui.Seconds(1.5);
    EXPECT_TRUE(finished.empty());
    Drag({0, 2});
    EXPECT_EQ(Path(), (Ints{0, 2}));
}

TEST_F(FillBoardView, AHintShowsTheNextAnswerCellsFaintlyAndTakesAnItem) {
    ItemManager::Instance()->AddItemNoAnimation(2);
    // The hole count is 0, so the third field is read as the answer. It runs right along the top
    // row, back along the middle one and right again along the bottom.
    Start("4,3,0;0;0,1,2,3,7,6,5,4,8,9,10,11");
    Drag({0, 4});
    Messenger<>::Broadcast<K::OnUseTipItem>();
    // A hint throws away the drawn path, here 0 and 4, and leaves the start. The first hint shows
    // six cells: the start and five more.
    EXPECT_EQ(Path(), Ints{0});
    EXPECT_EQ(Board()->rules().tipedPath(), (Ints{0, 1, 2, 3, 7, 6}));
    EXPECT_EQ(Pieces(Block(0)), "stubTip");
    EXPECT_EQ(Pieces(Block(4)), "");
    // The hint is drawn by the same rules as a path: cell 3 is entered from the left and left
    // downwards, and cell 6 is its end for now, so it gets the half line.
    EXPECT_EQ(Pieces(Block(3)), "bendLeftTip");
    EXPECT_EQ(Pieces(Block(6)), "halfTip");
    EXPECT_EQ(Block(6)->terminalLine_end_tip->color(), FillColor::Tip);
    EXPECT_EQ(ItemManager::Instance()->GetItemCount(), 1);

    // The player's path is drawn over the hint, in its own colour.
    Drag({0, 1});
    EXPECT_EQ(Pieces(Block(1)), "half straightRightTip");

    // The second hint brings the shown cells from 6 to 11. The third would reach 16 but stops at
    // the answer's 12.
    Messenger<>::Broadcast<K::OnUseTipItem>();
    Messenger<>::Broadcast<K::OnUseTipItem>();
    EXPECT_EQ(Board()->rules().tipedPath().size(), 12u);
    EXPECT_EQ(ItemManager::Instance()->GetItemCount(), 0);
    // All shown: nothing more, and no item asked for.
    Messenger<>::Broadcast<K::OnUseTipItem>();
    EXPECT_EQ(Board()->rules().tipedPath().size(), 12u);
}

TEST_F(FillBoardView, TheFirstLevelOfTheFirstStyleGuidesTheFinger) {
    auto* styles = LevelStyleManager::Instance();
    // The style has to be selected first, as the current level list is looked up from it.
    styles->OnSelectLevelStyle(LevelStyle::Fill_Level_1);
    auto* list = dynamic_cast<FillLevelManger*>(styles->GetCurrentLevelIndexManager());
    ASSERT_NE(list, nullptr);
    list->StartPlayLevel(1);  // 4,4,0;0
    EXPECT_EQ(newbie, std::vector{NewBieState::Play});
    Drag({0, 1});
    // Play comes from the level start, Close from the finger going down and DelayPlay from the
    // lift. The step between them sends nothing to the hand.
    EXPECT_EQ(newbie, (std::vector{NewBieState::Play, NewBieState::Close, NewBieState::DelayPlay}));

    newbie.clear();
    list->StartPlayLevel(2);
    // Any other level closes the hand at its start. A touch closes it again, but the lift does not
    // ask for it, so the drag adds one message where the beginner level had two.
    EXPECT_EQ(newbie, std::vector{NewBieState::Close});
    Drag({12, 13});
    EXPECT_EQ(newbie, (std::vector{NewBieState::Close, NewBieState::Close}));
}

// The hint is heard while the page shows, never restart or undo; a level start and the relay's
// input while it lives.
TEST_F(FillBoardView, ThePageGoingTakesTheBoardOffTheBus) {
    Start("2,2,0;0");
    EXPECT_TRUE(Messenger<>::CheckListener(K::OnUseTipItem));
    EXPECT_FALSE(Messenger<>::CheckListener(K::ResetSquareBlocks));
    EXPECT_FALSE(Messenger<>::CheckListener(K::RestoreSquareBlocks));
    // Hiding the page drops the hint listener alone. The level start and the input listeners last
    // until the object is destroyed, so a hidden board can still be given a level.
    page->SetActive(false);
    EXPECT_FALSE(Messenger<>::CheckListener(K::OnUseTipItem));
    // The inner parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_TRUE((Messenger<FillLevelModel, int>::CheckListener(K::OnStartNewLevel_Fill)));
    EXPECT_TRUE((Messenger<InputState, int>::CheckListener(K::OnPostSquareInput)));
    page->SetActive(true);
    EXPECT_TRUE(Messenger<>::CheckListener(K::OnUseTipItem));
    engine::GameObject::DestroyImmediate(page);
    EXPECT_FALSE((Messenger<FillLevelModel, int>::CheckListener(K::OnStartNewLevel_Fill)));
    EXPECT_FALSE((Messenger<InputState, int>::CheckListener(K::OnPostSquareInput)));
}

// The sides by which the line comes in and goes out of a cell, whether it is a hint, and the image
// and turn expected for them. An empty name means that no image fits.
struct PieceCase {
    D in, out;
    bool tip;
    const char* shown;
    float turn;
};

// GoogleTest calls this to name a failing case and finds it by the argument's type, so it must
// stay in the namespace of PieceCase. Without it the report would show the raw bytes of the
// struct.
void PrintTo(const PieceCase& c, std::ostream* os) {
    *os << static_cast<int>(c.in) << "->" << static_cast<int>(c.out) << (c.tip ? " tip" : "");
}

class Piece : public FillBoardView, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(Piece, ShowsTheImageOfItsSidesTurned) {
    Start("3,3,0;0");
    FillBlock* block = Block(4);
    const auto& c = GetParam();
    // The sides are set straight on the cell, past the path rules, so pairs that a path never
    // makes, such as left to left, can be tried too.
    block->SetBlock(c.in, c.out, 0, false, c.tip);
    EXPECT_EQ(Pieces(block), c.shown);
    const std::vector<engine::Ref<engine::Image>> all{
        block->halfLines[0],           block->straightLines_right[0], block->straightLines_left[0],
        block->bendLines_right[0],     block->bendLines_left[0],      block->terminalLines[0],
        block->straightLine_right_tip, block->straightLine_left_tip,  block->bendLine_right_tip,
        block->bendLine_left_tip,      block->terminalLine_tip,       block->terminalLine_end_tip};
    // The turn is compared just for an image that is on, so the 0 in the cases without an image is
    // a filler and is not checked.
    for (const auto& image : all)
        if (Shown(image)) {
            EXPECT_EQ(Turn(image), c.turn);
            if (c.tip) {
                EXPECT_EQ(image->color(), FillColor::Tip);
            }
        }
    // Middle to Up shows nothing and still counts as set, while Left to Left does not. The flag
    // says that two different sides were given, not that something is visible.
    EXPECT_EQ(block->isSetted, c.in != c.out);  // recorded also when nothing fits
    block->ClearBlock();
    EXPECT_EQ(Pieces(block), "");
}

// Within one image, 90 degrees more moves both sides a quarter turn anticlockwise: bendRight joins
// Up to Right at 0 and Left to Up at 90. The same two sides crossed the other way use the other
// image, so Right to Up is bendLeft at 0.
INSTANTIATE_TEST_SUITE_P(FillBlock, Piece,
                         ::testing::Values(PieceCase{D::Up, D::Middle, false, "half", 180},
                                           PieceCase{D::Left, D::Middle, true, "halfTip", 270},
                                           PieceCase{D::Up, D::Down, false, "straightRight", 0},
                                           PieceCase{D::Down, D::Up, false, "straightLeft", 0},
                                           PieceCase{D::Left, D::Right, true, "straightRightTip", 90},
                                           PieceCase{D::Right, D::Left, false, "straightLeft", 90},
                                           PieceCase{D::Up, D::Right, false, "bendRight", 0},
                                           PieceCase{D::Left, D::Up, false, "bendRight", 90},
                                           PieceCase{D::Down, D::Left, false, "bendRight", 180},
                                           PieceCase{D::Right, D::Down, true, "bendRightTip", 270},
                                           PieceCase{D::Right, D::Up, false, "bendLeft", 0},
                                           PieceCase{D::Up, D::Left, false, "bendLeft", 90},
                                           PieceCase{D::Left, D::Down, false, "bendLeft", 180},
                                           PieceCase{D::Down, D::Right, false, "bendLeft", 270},
                                           PieceCase{D::None, D::Up, false, "stub", 180},
                                           PieceCase{D::Right, D::None, true, "stubTip", 90},
                                           PieceCase{D::Left, D::Left, false, "", 0},
                                           PieceCase{D::Middle, D::Up, false, "", 0}));

}  // namespace
