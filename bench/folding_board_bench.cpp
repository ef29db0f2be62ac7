// The folding mode on its shipped levels:
//   BM_FoldingSolveHardest the solver on the shipped level that makes it reach the most boards;
//   BM_FoldingSwipeFrame   one headless frame of the board on its largest level in which the
//                          finger's move passes the swipe threshold: the touch, the rules' fold
//                          and the copies built under the turning area; the fold is the one of
//                          the solver's solution that turns the most cells, played after the
//                          folds before it;
//   BM_FoldingTurnFrame    one headless frame of a running turn: the step of the rules and the
//                          turn drawn on the copies.
// Goal: the frames under 1 ms (their time per iteration).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "backend/device/DeviceBridgeServices.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Layouts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/FrameworkComponents.h"
#include "framework/events/Messenger.h"
#include "modes/block/folding/FlodingManager.h"
#include "modes/block/folding/Messages.h"
#include "modes/block/folding/RegisterFoldingMode.h"
#include "modes/block/folding/rules/FlodingLevelText.h"
#include "modes/block/folding/rules/FlodingSolver.h"

namespace {

using folding::FlodingLevelModel;

// Reads flod_1 to flod_8 in order and joins their levels into one list. A file that cannot be
// opened gives empty text rather than an error, so callers have to cope with a short or empty
// list. Entries of the parse result that hold no level are skipped.
std::vector<FlodingLevelModel> ShippedLevels() {
    std::vector<FlodingLevelModel> levels;
    for (int style = 1; style <= 8; ++style) {
        const std::string name = "flod_" + std::to_string(style);
        std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/LevelData/Flod/" + name + ".txt",
                         std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        for (const auto& level : folding::ParseLevelFile(text.str(), name).levels)
            if (level) levels.push_back(*level);
    }
    return levels;
}

// The hardest level is found by solving the whole list once before the timed loop, so neither
// reading the files nor that first pass counts. On equal board counts the earlier level stays.
void BM_FoldingSolveHardest(benchmark::State& state) {
    FlodingLevelModel hardest;
    // Starts below zero so that even a level solved with 0 boards would be chosen, and -1 after
    // the loop means that no level was loaded.
    int64_t most = -1;
    for (const auto& level : ShippedLevels()) {
        const auto solved = folding::Solve(level);
        if (solved.boards > most) {
            most = solved.boards;
            hardest = level;
        }
    }
    if (most < 0) {
        state.SkipWithError("no shipped folding level");
        return;
    }
    size_t folds = 0;
    for (auto _ : state) {
        const auto solved = folding::Solve(hardest);
        folds = solved.folds.size();
        // Keeps the optimiser from dropping the solve because its result is hardly used.
        benchmark::DoNotOptimize(solved);
    }
    // This number comes from the choosing pass above, while the fold count is the one of the last
    // timed solve.
    state.counters["boards"] = static_cast<double>(most);
    state.counters["fewest_folds"] = static_cast<double>(folds);
    state.counters["cells"] = hardest.CellCount();
}
BENCHMARK(BM_FoldingSolveHardest)->Unit(benchmark::kMillisecond);

// The board of the page, on the shipped assets, with its largest level started.
class BoardOnPage {
public:
    // Builds the scene by hand instead of loading a layout. The manual clock ties time to the
    // ticks given here, so a frame is 1/60 s however long it takes to compute.
    BoardOnPage() : m_engine(std::make_shared<engine::ManualClock>()) {
        // SetSink hands back the sink it replaces. That one is kept for the destructor, and the
        // empty one keeps the printing of log lines out of the timed frames.
        m_quiet = engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
        engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
        engine::Screen::SetResolution(1080, 1920);
        engine::RegisterUiComponents();
        RegisterFrameworkComponents();
        RegisterFoldingMode();
        tarvolen::RegisterDeviceBridgeServices();  // the turn vibrates
        // What the play window would hear.
        Messenger<bool>::AddListener<MessageDefines::SwitchRestoreSquareBlocksButton>(
            Messenger<bool>::Callback::Bind([](bool) {}));
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* board = engine::GameObject::Create("Board", canvas);
        board->AddComponent<engine::RectTransform>()->SetSizeDelta({1000, 940});
        engine::GameObject* area = engine::GameObject::Create("FlodPlayArea", board);
        area->AddComponent<engine::RectTransform>()->SetSizeDelta({512, 512});
        engine::GameObject::Create("RotateArea", area)
            ->AddComponent<engine::RectTransform>()
            ->SetSizeDelta({512, 512});
        // Added after the play area and its RotateArea child, so both are in the tree by the time
        // the manager joins it.
        m_board = board->AddComponent<FlodingManager>();
        for (const auto& level : ShippedLevels())
            if (level.CellCount() > m_level.CellCount()) m_level = level;
        // One frame passes before a caller can broadcast the start of a level.
        m_engine.Tick(1.0 / 60);
    }
    // Undoes the process-wide settings made in the constructor. The benchmark library may call a
    // benchmark function several times, with a new page for each call, and a listener left behind
    // would pile up. This body runs while m_engine still exists, since members are destroyed after
    // it.
    ~BoardOnPage() {
        MessengerInternal::RemoveAllListener(MessageDefines::SwitchRestoreSquareBlocksButton);
        engine::Resources::SetRoot("");
        engine::Log::SetSink(std::move(m_quiet));
    }

    // Broadcasts the level and runs one frame on it. The benchmarks call this again before a new
    // swipe, to put the board back to its opening position.
    void Start() {
        Messenger<FlodingLevelModel>::Broadcast<MessageDefines::StartFlodingGame>(m_level);
        m_engine.Tick(1.0 / 60);
    }
    // A cell of the colour whose fold lands on the most cells, and that fold's direction.
    std::pair<int, engine::Vector2> BiggestFold() const {
        const auto& rules = m_board->rules();
        size_t most = 0;
        // The cell stays -1 when no colour has a fold that lands anywhere; the caller must test
        // for that before it asks for the cell's centre.
        std::pair<int, engine::Vector2> best{-1, {}};
        for (folding::Colour colour : rules.LevelColors())
            for (folding::Dir dir : folding::kDirs)
                if (auto lands = folding::FoldTargets(rules.grid(), colour, dir);
                    lands && lands->size() > most) {
                    most = lands->size();
                    const engine::Vector2 step =
                        dir == folding::Dir::EM_FINGER_MOVE_UP     ? engine::Vector2{0, 150}
                        : dir == folding::Dir::EM_FINGER_MOVE_DOWN ? engine::Vector2{0, -150}
                        : dir == folding::Dir::EM_FINGER_MOVE_LEFT ? engine::Vector2{-150, 0}
                                                                   : engine::Vector2{150, 0};
                    // The first cell of the group stands for the whole colour, as touching one
                    // cell is enough to choose it.
                    best = {folding::GroupOf(rules.grid(), colour).front(), step};
                }
        return best;
    }
    // Looks the cell up by its index as the child's name, so a level must have been started and
    // the index must belong to it. The world centre is used directly as the pointer position.
    engine::Vector2 Centre(int cell) const {
        const auto* rt =
            m_board->PlayArea()->Find(std::to_string(cell))->GetComponent<engine::RectTransform>();
        const engine::Vector3 c = rt->worldCenter();
        return {c.x, c.y};
    }

    engine::Engine m_engine;
    // Not owned here: it points to the component on the Board object and is of use only while
    // m_engine lives.
    FlodingManager* m_board = nullptr;
    FlodingLevelModel m_level;

private:
    engine::Log::Sink m_quiet;
};

// A fold of the solution as the finger makes it: a cell of the colour and the way to swipe.
struct Swipe {
    int cell;
    // Offset of the finger from the cell's centre, with up as positive y.
    engine::Vector2 step;
};

// Right leaves the switch and shares the final return, so the function has a value on each path.
// The offsets match those in BiggestFold.
engine::Vector2 StepOf(folding::Dir dir) {
    switch (dir) {
        case folding::Dir::EM_FINGER_MOVE_UP:
            return {0, 150};
        case folding::Dir::EM_FINGER_MOVE_DOWN:
            return {0, -150};
        case folding::Dir::EM_FINGER_MOVE_LEFT:
            return {-150, 0};
        case folding::Dir::EM_FINGER_MOVE_RIGHT:
            break;
    }
    return {150, 0};
}

// Presses, moves and releases in three separate frames, then runs the turn to its end, because the
// next swipe starts from the grid this fold leaves.
void Play(BoardOnPage& page, const Swipe& swipe) {
    const engine::Vector2 from = page.Centre(swipe.cell);
    engine::InputBackend::PointerDown(0, from);
    page.m_engine.Tick(1.0 / 60);
    engine::InputBackend::PointerMove(0, from + swipe.step);
    page.m_engine.Tick(1.0 / 60);
    engine::InputBackend::PointerUp(0, from + swipe.step);
    page.m_engine.Tick(1.0 / 60);
    // The limit of 200 frames, about 3.3 s of game time, keeps a turn that does not end from
    // hanging the benchmark.
    for (int i = 0; i < 200 && page.m_board->rules().Turning(); ++i) page.m_engine.Tick(1.0 / 60);
}

void BM_FoldingSwipeFrame(benchmark::State& state) {
    BoardOnPage page;
    const auto solved = folding::Solve(page.m_level);
    // An empty solution is refused too, because swipes[biggest] is read below.
    if (solved.outcome != folding::SolveResult::Outcome::Solved || solved.folds.empty()) {
        state.SkipWithError("the largest level is not solved");
        return;
    }
    // The solution as swipes, each from the first cell of its colour at that point.
    std::vector<Swipe> swipes;
    size_t biggest = 0, most = 0;
    {
        // Replays the solution on the rules alone, without a page, since the first cell and the
        // size of a group depend on the folds before it. The group is read before the move changes
        // the grid.
        folding::FlodingBoard board;
        board.Start(page.m_level, false);
        for (const folding::Fold& fold : solved.folds) {
            const auto group = folding::GroupOf(board.grid(), fold.colour);
            if (group.size() > most) {
                most = group.size();
                // Taken before the push, so it is the index of the swipe about to be added. With
                // groups of 1, 3 and 2 cells, the second fold sets it to 1, and the timed loop
                // then plays swipe 0 before timing swipe 1.
                biggest = swipes.size();
            }
            swipes.push_back({group.front(), StepOf(fold.dir)});
            board.ChooseColor(group.front());
            board.MoveFlodingBlocksByKind(fold.dir);
            while (board.Turning()) board.TurnStep();
        }
    }
    size_t copies = 0;
    for (auto _ : state) {
        // Restarting the level, the earlier folds and the press are left out of the time; what is
        // measured is the single tick that handles the move.
        state.PauseTiming();
        page.Start();
        for (size_t i = 0; i < biggest; ++i) Play(page, swipes[i]);
        const engine::Vector2 from = page.Centre(swipes[biggest].cell);
        engine::InputBackend::PointerDown(0, from);
        page.m_engine.Tick(1.0 / 60);
        engine::InputBackend::PointerMove(0, from + swipes[biggest].step);
        state.ResumeTiming();
        page.m_engine.Tick(1.0 / 60);
        state.PauseTiming();
        // Read before the finger is released and another frame runs, while the copies of this fold
        // are still there.
        copies = page.m_board->TurningCopies();
        engine::InputBackend::PointerUp(0, from + swipes[biggest].step);
        page.m_engine.Tick(1.0 / 60);
        state.ResumeTiming();
    }
    // Proves that the timed frame did the intended work: the copies of the last iteration must
    // equal the group size found in the replay.
    if (copies != most) state.SkipWithError("the swipe did not fold the biggest group");
    state.counters["cells"] = page.m_level.CellCount();
    state.counters["copies"] = static_cast<double>(copies);
}
BENCHMARK(BM_FoldingSwipeFrame)->Unit(benchmark::kMicrosecond);

void BM_FoldingTurnFrame(benchmark::State& state) {
    BoardOnPage page;
    // BiggestFold and Centre read the running board, so the level has to be started first.
    page.Start();
    const auto [cell, step] = page.BiggestFold();
    if (cell < 0) {
        state.SkipWithError("the largest level has no fold");
        return;
    }
    const engine::Vector2 from = page.Centre(cell);
    // Restarts the level, so the same cell and its centre, worked out once above, stay right for
    // each new turn.
    auto swipe = [&] {
        page.Start();
        engine::InputBackend::PointerDown(0, from);
        page.m_engine.Tick(1.0 / 60);
        engine::InputBackend::PointerMove(0, from + step);
        page.m_engine.Tick(1.0 / 60);
        engine::InputBackend::PointerUp(0, from + step);
        page.m_engine.Tick(1.0 / 60);
    };
    // The first turn is set going before the loop, so that the first timed tick already has one to
    // advance.
    swipe();
    for (auto _ : state) {
        // Tested before the tick: when a turn has ended, a new one is started with the timer
        // stopped, so idle frames do not lower the average.
        if (!page.m_board->rules().Turning()) {
            state.PauseTiming();
            swipe();
            state.ResumeTiming();
        }
        page.m_engine.Tick(1.0 / 60);
    }
    state.counters["cells"] = page.m_level.CellCount();
}
BENCHMARK(BM_FoldingTurnFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
