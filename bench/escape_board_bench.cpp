// The escape board while a finger drags a block of the largest shipped level back and forth:
//   BM_EscapeDragStep   the rules alone: one finger step, the block kept in its limits;
//   BM_EscapeBoardFrame one headless frame of the board of the shipped page: the finger moved,
//                       the board's read of the touch, the rules and the block placed.
// Goal: the frame under 1 ms (its time per iteration). Counter: steps_per_second.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "backend/device/DeviceBridgeServices.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Layouts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/FrameworkComponents.h"
#include "framework/events/Messenger.h"
#include "levels/LevelsComponents.h"
#include "modes/block/escape/EscapeManager.h"
#include "modes/block/escape/Messages.h"
#include "modes/block/escape/RegisterEscapeMode.h"
#include "modes/block/escape/rules/EscapeBoard.h"
#include "modes/block/escape/rules/EscapeLevelText.h"

namespace {

using escape::EscapeBoard;
using escape::EscapeLevelModel;

// The shipped level with the most cells and, of those, the most blocks.
EscapeLevelModel LargestShippedLevel() {
    EscapeLevelModel largest;
    for (int n = 1; n <= 11; ++n) {
        const std::string name = "escape_" + std::to_string(n);
        // A file that cannot be opened gives an empty text, so it adds no level instead of
        // stopping the search.
        std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/LevelData/Escape/" + name + ".txt",
                         std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        for (const auto& level : escape::ParseLevelFile(text.str(), name).levels) {
            // An entry may be empty, so it is tested before it is dereferenced.
            if (!level) continue;
            const auto cells = [](const EscapeLevelModel& l) { return l.m_nColumn * l.m_nRow; };
            // Cells decide first and blocks only break a tie: a 6 x 6 level with 13 blocks
            // replaces one with 12, but not a 7 x 6 level with 10. On a full tie the earlier level
            // stays.
            if (cells(*level) > cells(largest) ||
                (cells(*level) == cells(largest) &&
                 level->m_listEscapeCellData.size() > largest.m_listEscapeCellData.size()))
                largest = *level;
        }
    }
    return largest;
}

// The block with the most room to slide, and how far it goes each way.
int RoomiestBlock(const EscapeBoard& board, float& travel) {
    int best = 0;
    // Starting below zero lets a block with no room at all still be chosen. If no block can be
    // dragged, the result is block 0 with a travel of -1.
    float room = -1;
    for (const auto& b : board.Blocks()) {
        // Each block is pressed on its own copy, because its limits are read after TouchDown and
        // the caller's board must stay unpressed.
        EscapeBoard probe = board;
        if (probe.TouchDown(b.id) != EscapeBoard::Down::Dragging) continue;
        const auto& s = *probe.Block(b.id);
        // The Row limits bound a horizontal block and the Column limits a vertical one; their
        // difference is the whole slide, whatever the block's present place.
        const float r = b.IsHorizontal() ? s.border.m_fRowMax - s.border.m_fRowMin
                                         : s.border.m_fColumnMax - s.border.m_fColumnMin;
        if (r > room) {
            room = r;
            best = b.id;
        }
    }
    travel = room;
    return best;
}

// Presses the block once and keeps that single drag going through all iterations, so neither the
// press nor the search for a block is timed.
void BM_EscapeDragStep(benchmark::State& state) {
    const EscapeLevelModel level = LargestShippedLevel();
    EscapeBoard board;
    if (!board.Start(level, false)) {
        state.SkipWithError("no shipped escape level");
        return;
    }
    float travel = 0;
    const int block = RoomiestBlock(board, travel);
    const bool horizontal = board.Block(block)->IsHorizontal();
    board.TouchDown(block);
    float step = 7;
    float moved = 0;
    for (auto _ : state) {
        // The direction flips before a step would leave 0 to travel. With a travel of 100, moved
        // climbs 7, 14 and so on to 98, then turns, since 105 is too far, and comes back down to
        // 0.
        if (moved + step > travel || moved + step < 0) step = -step;
        moved += step;
        board.DragBy(horizontal ? step : 0, horizontal ? 0 : step);
        // Taking the events inside the loop makes their cost part of the step.
        benchmark::DoNotOptimize(board.TakeEvents());
    }
    state.counters["blocks"] = static_cast<double>(level.m_listEscapeCellData.size());
    // kIsRate divides the iteration count by the measured time.
    state.counters["steps_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EscapeDragStep)->Unit(benchmark::kMicrosecond);

// Builds the board from the real page layout, starts the level through the same message the board
// listens to, and then drives it only with pointer input, so that a timed frame runs the whole
// path from touch to placed block.
void BM_EscapeBoardFrame(benchmark::State& state) {
    const EscapeLevelModel level = LargestShippedLevel();
    {
        // The engine lives in an inner block so that it is destroyed before the resource root is
        // reset at the end.
        engine::Engine engine(std::make_shared<engine::ManualClock>());
        engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
        engine::Screen::SetResolution(1080, 1920);
        // The registrations come before Layouts::Load, since the page's objects are built with
        // these component types.
        engine::RegisterUiComponents();
        RegisterFrameworkComponents();
        RegisterLevelsComponents();
        tarvolen::RegisterDeviceBridgeServices();  // the lift vibrates
        RegisterEscapeMode();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // The board of the shipped page, on a page of its own.
        engine::GameObject* page = engine::Layouts::Load("Window/Escape_page");
        // A missing page, Board object or EscapeManager each carries a null forward, so the one
        // test of board below catches them all.
        engine::GameObject* shipped = page ? page->Find("Board") : nullptr;
        engine::GameObject* holder = engine::GameObject::Create("Page", canvas);
        holder->AddComponent<engine::RectTransform>();
        engine::GameObject* boardObject =
            shipped ? engine::GameObject::Instantiate(shipped, holder) : nullptr;
        auto* board = boardObject ? boardObject->GetComponent<EscapeManager>() : nullptr;
        if (!board) {
            state.SkipWithError("the escape page's board does not load");
            return;
        }
        // One tick lets the new board start up before the level is broadcast; the tick after it
        // lets the level be laid out before the block's position is read.
        engine.Tick(1.0 / 60);
        Messenger<EscapeLevelModel>::Broadcast<MessageDefines::StartEscapeGame>(level);
        engine.Tick(1.0 / 60);
        float travel = 0;
        // The search presses copies of the rules, so the live board has no drag yet.
        const int block = RoomiestBlock(board->rules(), travel);
        const bool horizontal = board->rules().Block(block)->IsHorizontal();
        // The finger lands on the block's centre, which leaves room for error on every side.
        const engine::Vector3 c =
            board->BlockView(block)->gameObject()->GetComponent<engine::RectTransform>()->worldCenter();
        engine::Vector2 finger{c.x, c.y};
        engine::InputBackend::PointerDown(0, finger);
        engine.Tick(1.0 / 60);
        // Without this check a missed press would go unnoticed and the loop would time an idle
        // board.
        if (board->rules().Dragged() != block) {
            state.SkipWithError("the finger did not take the block");
            return;
        }
        float step = 7, moved = 0;
        for (auto _ : state) {
            // Same back and forth as in the drag step benchmark, but here moved follows the finger
            // and the board works out the block's place itself.
            if (moved + step > travel || moved + step < 0) step = -step;
            moved += step;
            (horizontal ? finger.x : finger.y) += step;
            // The move is handed in just before the tick, so each timed frame has fresh input to
            // handle.
            engine::InputBackend::PointerMove(0, finger);
            engine.Tick(1.0 / 60);
        }
        // The finger is lifted and one more frame run outside the loop, so the drag ends before
        // the engine does and its cost is not counted.
        engine::InputBackend::PointerUp(0, finger);
        engine.Tick(1.0 / 60);
        state.counters["blocks"] = static_cast<double>(level.m_listEscapeCellData.size());
    }
    // The root outlives the engine, so it is cleared for whatever runs next in this process.
    engine::Resources::SetRoot("");
}
BENCHMARK(BM_EscapeBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
