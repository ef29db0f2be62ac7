// The pairs board on the headless engine: a level builds its cells, a finger dragged across
// them draws lines, the score strip follows, and the win is reported 0.9 s later unless a
// restart takes it back.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "modes/line/blocks/Messages.h"
#include "modes/line/pairs/Messages.h"
#include "modes/line/pairs/RegisterPairsMode.h"
#include "modes/line/pairs/SquareBlock.h"
#include "modes/line/pairs/SquareBlockManager.h"
#include "modes/line/pairs/rules/SquareLevelParser.h"
#include "tests/levels/LevelsTestSupport.h"

namespace {

using K = MessageDefines;
using pairs::SquareLevelModel;
using pairs::SquareLevelScoreData;

// A refused line fails the running test without ending it, and the reason goes into the failure
// text. The caller then gets an empty model, so the helper can return a value instead of an
// optional.
SquareLevelModel Level(const std::string& line) {
    std::string why;
    auto level = pairs::ParseSquareLevelLine(line, 1, why);
    EXPECT_TRUE(level) << why;
    return level.value_or(SquareLevelModel{});
}

// Each test drives the board from outside: levels, undo and restart go in as bus messages and
// strokes as pointer drags, while results are read from the page's objects or from the recorders
// below. The recorders are filled by bus listeners that capture this fixture, so they only change
// when a message is sent.
class PairsBoardView : public ::testing::Test {
protected:
    // The mode is registered before the load, and the listeners are added before the page is
    // instantiated, so the recorders also catch whatever the page sends while it is being set up.
    PairsBoardView() {
        RegisterPairsMode();
        EXPECT_EQ(env.LoadAndWait(), 1);
        LevelStyleManager::Instance()->playType = PlayType::Normal;
        Messenger<bool>::AddListener<K::SwitchRestoreSquareBlocksButton>(
            Messenger<bool>::Callback::Bind([this](bool on) { undo = on; }));
        Messenger<NewBieState>::AddListener<K::NewbieTip>(
            Messenger<NewBieState>::Callback::Bind([this](NewBieState state) { hints.push_back(state); }));
        Messenger<>::AddListener<K::PlayLihua>(Messenger<>::Callback::Bind([this] { ++fireworks; }));
        Messenger<int>::AddListener<K::OnFinishLevel>(
            Messenger<int>::Callback::Bind([this](int value) { finished.push_back(value); }));
        page = env.ui.Instantiate("Board/PairsPage");
    }
    // Sends the message a level list sends when it starts a level, so the board is reached through
    // its own listener and not by a direct call.
    void Start(const std::string& line, int best = 0) {
        Messenger<SquareLevelModel, int>::Broadcast<K::OnStartNewLevel>(Level(line), best);
    }
    // Cells are named by their id, counted along the rows from the top left: on a board of side 5,
    // id 12 is row 2, column 2.
    std::string Cell(int id) const { return "PairsPage(Clone)/PairsBoard/" + std::to_string(id); }
    // Turns the ids into screen points at the cell centres, drags through them as one stroke, and
    // runs one more frame before the caller looks at the page.
    void Drag(std::initializer_list<int> cells) {
        std::vector<engine::Vector2> points;
        for (int id : cells) points.push_back(env.ui.CenterOf(Cell(id)));
        env.ui.Drag(points);
        env.ui.Frame();
    }
    std::string Score(const char* label) const {
        return env.ui.TextOf("PairsPage(Clone)/Score/" + std::string(label));
    }
    SquareBlock* Block(int id) const { return env.ui.Get<SquareBlock>(Cell(id)); }
    static bool Shown(const engine::Ref<engine::Image>& image) { return image->gameObject()->activeSelf(); }
    // The turn about z in degrees, which tells apart the directions that share one image.
    static float Turn(const engine::Ref<engine::Image>& image) {
        return image->gameObject()->GetComponent<engine::RectTransform>()->localEulerZ();
    }

    // The catalogue's env takes every object down before the bus is emptied.
    levelstest::CatalogueEnv catalogue{std::string(GAME_SOURCE_DIR) + "/tests/fixtures/modes/line/pairs"};
    // Refers into the catalogue member, so it must stay declared after it: members are initialised
    // in the order of their declaration.
    uitest::WindowEnv& env = catalogue.env;
    fwtest::RecordedDeviceServices device;
    engine::GameObject* page = nullptr;
    bool undo = false;
    std::vector<NewBieState> hints;
    int fireworks = 0;
    std::vector<int> finished;
};

TEST_F(PairsBoardView, ALevelMakesOneCellPerPositionOfItsLines) {
    Start("5,0,0,2;0,1,2;10,11,12", 7);
    EXPECT_TRUE(env.ui.IsActive(Cell(0)));
    EXPECT_EQ(env.ui.Find(Cell(5)), nullptr);  // a hole
    // The board is 500 units wide around its centre, so a side of 5 gives cells of 100. Cell 0 has
    // its centre at 50 - 250 = -200 across and 250 - 50 = 200 up; cell 12, in the middle, lands on
    // (0, 0).
    EXPECT_EQ(env.ui.Get<engine::RectTransform>(Cell(0))->anchoredPosition(), engine::Vector2(-200, 200));
    EXPECT_EQ(env.ui.Get<engine::RectTransform>(Cell(12))->anchoredPosition(), engine::Vector2(0, 0));
    // Cell 2 ends the first pair and carries that pair's index, 0. Cell 11 lies in the middle of
    // the second line, is no terminal, and so has -1.
    EXPECT_EQ(Block(2)->imageIndex, 0);
    EXPECT_EQ(Block(11)->imageIndex, -1);
    EXPECT_EQ(Score("Flows"), "0/2");
    EXPECT_EQ(Score("Best"), "7");
    EXPECT_EQ(Score("Paint"), "0%");

    // A narrower puzzle is centred in its grid; cells of the last level are used again.
    auto* first = env.ui.Find(Cell(0));
    Start("7,5,7,1;0,1,2");
    EXPECT_EQ(env.ui.Find(Cell(0)), first);
    // Cell 10 was part of the level before and is not used by this one, so it must not stay
    // visible.
    EXPECT_FALSE(env.ui.IsActive(Cell(10)));
    const float cw = 500.f / 7;
    // Five columns in a grid of seven leave one free on each side, hence the extra cw. With cw
    // about 71.43 the centre is at 71.43 + 35.71 - 250, about -142.86, and a cell drawn at 100
    // units is scaled to about 0.714.
    EXPECT_NEAR(env.ui.Get<engine::RectTransform>(Cell(0))->anchoredPosition().x, cw + cw / 2 - 250, 1e-3);
    EXPECT_NEAR(env.ui.Get<engine::RectTransform>(Cell(0))->localScale().x, cw / 100, 1e-5);
}

TEST_F(PairsBoardView, ADragAcrossCellsDrawsTheLineAndScoresIt) {
    Start("5,0,0,2;0,1,2;10,11,12");
    Drag({0, 1, 2});
    EXPECT_EQ(Score("Flows"), "1/2");
    EXPECT_EQ(Score("Moves"), "1");
    // Three painted cells of 25 make 12 percent.
    EXPECT_EQ(Score("Paint"), "12%");
    EXPECT_TRUE(undo);
    // The joined line: a terminal end towards the right, a straight piece across, masks filled.
    EXPECT_TRUE(Shown(Block(0)->terminalLine));
    EXPECT_EQ(Turn(Block(0)->terminalLine), 90);
    EXPECT_TRUE(Shown(Block(1)->straightLine));
    EXPECT_EQ(Turn(Block(1)->straightLine), 90);
    EXPECT_TRUE(Shown(Block(1)->lineMask));
    EXPECT_FALSE(Shown(Block(1)->halfLine));
    EXPECT_FALSE(env.ui.IsActive("PairsPage(Clone)/Marker"));

    // Taken back by undo.
    Messenger<>::Broadcast<K::RestoreSquareBlocks>();
    // One undo removes the whole stroke, not just its last cell, and takes its move off the count.
    // The button goes off because there is no second step to take back.
    EXPECT_FALSE(Shown(Block(1)->straightLine));
    EXPECT_EQ(Score("Moves"), "0");
    EXPECT_FALSE(undo);
}

TEST_F(PairsBoardView, TheWinIsReportedAfterItsDelay) {
    Start("5,0,0,2;0,1,2;10,11,12");
    Drag({0, 1, 2});
    Drag({10, 11, 12});
    EXPECT_EQ(fireworks, 1);
    EXPECT_EQ(device->vibrations.size(), 2u);  // one for each pair joined
    // 0.8 s is short of the 0.9 s delay and the next 0.2 s passes it, so the two checks bracket
    // the moment of the report.
    env.ui.Seconds(0.8);
    EXPECT_TRUE(finished.empty());
    env.ui.Seconds(0.2);
    // Two strokes solved the level, so the value is 2. Comparing the whole vector also shows that
    // the win is reported once.
    EXPECT_EQ(finished, std::vector<int>{2});
    EXPECT_TRUE(env.manager->GetWindowIsOpen(UIWindowType::Settlement_Page));
    // Input is ignored once won.
    Drag({0, 1});
    EXPECT_EQ(Score("Flows"), "2/2");
}

TEST_F(PairsBoardView, ARestartInTheDelayTakesTheWinBack) {
    Start("5,0,0,2;0,1,2;10,11,12");
    Drag({0, 1, 2});
    Drag({10, 11, 12});
    Messenger<>::Broadcast<K::ResetSquareBlocks>();
    // Waits well past 0.9 s, so a report that was still pending would have arrived by now.
    env.ui.Seconds(1.5);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(Score("Flows"), "0/2");
    // A won board ignores strokes, so a counted move here shows that the restart also lifted that
    // block.
    Drag({0, 1});
    EXPECT_EQ(Score("Moves"), "1");
}

TEST_F(PairsBoardView, TheBeginnerHintIsTheFirstStylesOnItsFirstLevel) {
    struct Case {
        LevelStyle style;
        int level;
        NewBieState hint;
    };
    // This loads the level lists, which the other tests do without because they send their levels
    // straight to the board.
    ASSERT_EQ(catalogue.LoadAndWait(), 1);  // the level lists whose place is asked
    // The fixture's two faulty styles.
    EXPECT_TRUE(env.log.Contains(engine::LogLevel::Error, "LevelData/Line/broken: level 3"));
    EXPECT_TRUE(env.log.Contains(engine::LogLevel::Error, "\"LevelData/Line/no_such_file\" cannot be read"));
    // Only the first level of the first style gives Play. The second case changes just the style
    // and the third just the level, so each condition is tested alone.
    for (const Case& c : {Case{LevelStyle::Line_Style_1, 1, NewBieState::Play},
                          Case{LevelStyle::Line_Style_2, 1, NewBieState::Close},
                          Case{LevelStyle::Line_Style_1, 2, NewBieState::Close}}) {
        // The style and level must be chosen before Start, because the hint depends on the current
        // place in the catalogue and not on the level sent, which is the same in all three cases.
        catalogue.catalogue().OnSelectLevelStyle(c.style);
        catalogue.catalogue().GetCurrentLevelIndexManager()->currentLevel = c.level;
        hints.clear();
        Start("5,0,0,2;0,1,2;10,11,12");
        EXPECT_EQ(hints, std::vector<NewBieState>{c.hint}) << static_cast<int>(c.style) << " " << c.level;
    }
}

// Restart, undo and tip are heard while the page shows; a level start and the relay's input for
// as long as the page lives.
TEST_F(PairsBoardView, ThePageGoingTakesTheBoardOffTheBus) {
    Start("5,0,0,2;0,1,2;10,11,12");
    page->SetActive(false);
    for (K key : {K::ResetSquareBlocks, K::RestoreSquareBlocks, K::OnUseTipItem})
        EXPECT_FALSE(Messenger<>::CheckListener(key)) << static_cast<int>(key);
    // The outer parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_TRUE((Messenger<SquareLevelModel, int>::CheckListener(K::OnStartNewLevel)));
    EXPECT_TRUE((Messenger<InputState, int>::CheckListener(K::OnPostSquareInput)));
    page->SetActive(true);
    EXPECT_TRUE(Messenger<>::CheckListener(K::ResetSquareBlocks));
    // The object is destroyed within this call, so the listeners can be checked without running a
    // frame. The page pointer must not be used after it.
    engine::GameObject::DestroyImmediate(page);
    EXPECT_FALSE((Messenger<SquareLevelModel, int>::CheckListener(K::OnStartNewLevel)));
    EXPECT_FALSE((Messenger<InputState, int>::CheckListener(K::OnPostSquareInput)));
}

// One row of the table: the arguments for SetBlock and what the cell must show afterwards. An
// empty shown means that no image is visible, and turn is then not compared.
struct PieceCase {
    const char* name;
    LineDirection in, out;
    int colour;
    bool mask, light;
    const char* shown;  // the images shown afterwards, by field name
    float turn;         // of the first of them
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const PieceCase& c, std::ostream* os) {
    *os << c.name;
}

class Piece : public PairsBoardView, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(Piece, ShowsTheImagesOfItsSides) {
    Start("5,0,0,3;0,1,2;10,11,12;20,21,22");
    SquareBlock* block = Block(1);
    // Starts from a cleared cell, so every image found below was switched on by SetBlock.
    block->ClearBlock();
    const auto& c = GetParam();
    block->SetBlock(c.in, c.out, c.colour, c.mask, c.light);
    // The order matters: names are joined in this order to be compared with the table, and the
    // first visible image supplies the turn. The tip lights are indexed up, down, left, right.
    const std::vector<std::pair<std::string, engine::Ref<engine::Image>>> images{
        {"half", block->halfLine},
        {"straight", block->straightLine},
        {"bend", block->bendLine},
        {"terminalLine", block->terminalLine},
        {"lineMask", block->lineMask},
        {"bendMask", block->bendMask},
        {"terminalMask", block->terminalMask},
        {"tipUp", block->tipLights[0]},
        {"tipDown", block->tipLights[1]},
        {"tipLeft", block->tipLights[2]},
        {"tipRight", block->tipLights[3]}};
    std::string shown;
    // Marks that no turn has been taken yet. Zero would not do, since it is a valid turn.
    float turn = -1;
    for (const auto& [name, image] : images)
        if (Shown(image)) {
            if (turn < 0) turn = Turn(image);
            shown += (shown.empty() ? "" : " ") + name;
        }
    EXPECT_EQ(shown, c.shown);
    // With nothing shown, turn is still -1 while the table holds 0, so the comparison is skipped.
    if (!shown.empty()) {
        EXPECT_EQ(turn, c.turn);
    }
    // True when the expected names begin with "half"; only then is the colour compared with the
    // one the block gives for that index.
    if (std::string(c.shown).rfind("half", 0) == 0) {
        EXPECT_EQ(block->halfLine->color(), block->GetColor(c.colour));
    }
}

using D = LineDirection;
// Opposite directions differ by half a turn: a terminal leaving downwards is at 0 and one towards
// up at 180, and the bends right-up and down-left differ likewise. The last two rows show nothing
// at all, because both sides are the same or the colour is -1, even with mask and light asked for.
INSTANTIATE_TEST_SUITE_P(
    SquareBlock, Piece,
    ::testing::Values(PieceCase{"HalfLineLeft", D::Left, D::Middle, 2, false, false, "half", 270},
                      PieceCase{"BendRightUp", D::Right, D::Up, 0, true, false, "bend bendMask", 0},
                      PieceCase{"BendDownLeft", D::Down, D::Left, 0, false, false, "bend", 180},
                      PieceCase{"StraightUpDown", D::Up, D::Down, 1, true, false, "straight lineMask", 0},
                      PieceCase{"TerminalDown", D::None, D::Down, 1, true, true,
                                "terminalLine terminalMask tipDown", 0},
                      PieceCase{"TerminalFromUp", D::Up, D::None, 1, false, false, "terminalLine", 180},
                      PieceCase{"SameSides", D::Up, D::Up, 1, true, true, "", 0},
                      PieceCase{"NoColour", D::Up, D::Down, -1, true, true, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The score message is sent straight to the page with no level started. 7 of 25 gives 28%, 13 of
// 36 is 36.1 and is cut to 36%, and a grid of 0 cells must give 0% instead of dividing by zero.
TEST(SquareLevelScore, ShowsTheShareOfTheGridTruncated) {
    levelstest::CatalogueEnv catalogue{std::string(GAME_SOURCE_DIR) + "/tests/fixtures/modes/line/pairs"};
    auto& env = catalogue.env;
    RegisterPairsMode();
    env.ui.Instantiate("Board/PairsPage");
    struct Case {
        SquareLevelScoreData data;
        const char* flows;
        const char* paint;
    };
    for (const Case& c : {Case{{5, 25, 3, 2, 4, 7}, "2/5", "28%"}, Case{{6, 36, 0, 0, 0, 13}, "0/6", "36%"},
                          Case{{1, 0, 0, 0, 0, 0}, "0/1", "0%"}}) {
        Messenger<SquareLevelScoreData>::Broadcast<K::OnScoreChange>(c.data);
        EXPECT_EQ(env.ui.TextOf("PairsPage(Clone)/Score/Flows"), c.flows);
        EXPECT_EQ(env.ui.TextOf("PairsPage(Clone)/Score/Paint"), c.paint);
    }
    // The page keeps the values of the last message, whose move count is 0; the first case had set
    // it to 3.
    EXPECT_EQ(env.ui.TextOf("PairsPage(Clone)/Score/Moves"), "0");
}

}  // namespace
