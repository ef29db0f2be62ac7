// The pairs board while a finger drags across the largest shipped level, every other line drawn:
//   BM_PairsDragStep   the rules alone: one cell entered and the pieces of the redraw after it;
//   BM_PairsBoardFrame one headless frame of the board on its page (the minimal page of the
//                      board's tests): the finger moved onto the next cell, hit-testing, the touch
//                      relay, the rules and the redraw of every cell.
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
#include "modes/line/blocks/Messages.h"
#include "modes/line/pairs/Messages.h"
#include "modes/line/pairs/RegisterPairsMode.h"
#include "modes/line/pairs/rules/SquareBoard.h"
#include "modes/line/pairs/rules/SquareLevelParser.h"

namespace {

using pairs::SquareBoard;
using pairs::SquareLevelModel;

// The last level of the last style: the largest grid, with the most pairs.
SquareLevelModel LargestShippedLevel() {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/LevelData/Line/line_10.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto file = pairs::ParseSquareLevelFile(text.str(), "line_10");
    SquareLevelModel largest;
    for (auto& level : file.levels)
        if (level && (level->side > largest.side ||
                      (level->side == largest.side && level->data.size() >= largest.data.size())))
            largest = *level;
    return largest;
}

void BM_PairsDragStep(benchmark::State& state) {
    const SquareLevelModel level = LargestShippedLevel();
    if (level.data.empty()) {
        state.SkipWithError("no shipped pairs level");
        return;
    }
    // The longest line is dragged back and forth; every other pair is drawn.
    size_t longest = 0;
    for (size_t i = 1; i < level.data.size(); ++i)
        if (level.data[i].size() > level.data[longest].size()) longest = i;
    SquareBoard board;
    board.Start(level, 0, false);
    for (size_t i = 0; i < level.data.size(); ++i) {
        if (i == longest) continue;
        const auto& line = level.data[i];
        board.Apply({InputState::OnBlockButtonDown, line.front()});
        for (size_t j = 1; j < line.size(); ++j) board.Apply({InputState::OnBlockButtonEnter, line[j]});
        board.Apply({InputState::OnInputUP, -1});
    }
    const auto& line = level.data[longest];
    board.Apply({InputState::OnBlockButtonDown, line.front()});
    // Forward to the cell before the partner, then back to the terminal.
    std::vector<int> walk(line.begin() + 1, line.end() - 1);
    walk.insert(walk.end(), line.rbegin() + 2, line.rend());
    size_t at = 0;
    size_t pieces = 0;
    for (auto _ : state) {
        board.Apply({InputState::OnBlockButtonEnter, walk[at]});
        pieces += board.Pieces().size();
        benchmark::DoNotOptimize(board.TakeEvents());
        at = (at + 1) % walk.size();
    }
    benchmark::DoNotOptimize(pieces);
    state.counters["side"] = level.side;
    state.counters["pairs"] = static_cast<double>(level.data.size());
    state.counters["steps_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PairsDragStep)->Unit(benchmark::kMicrosecond);

// The cells the finger walks: the longest line from its first cell to the one before its
// partner, and back; and every other line, drawn before.
struct Walk {
    std::vector<std::vector<int>> others;
    std::vector<int> there;
};

Walk WalkOf(const SquareLevelModel& level) {
    size_t longest = 0;
    for (size_t i = 1; i < level.data.size(); ++i)
        if (level.data[i].size() > level.data[longest].size()) longest = i;
    Walk w;
    for (size_t i = 0; i < level.data.size(); ++i)
        if (i != longest) w.others.push_back(level.data[i]);
    const auto& line = level.data[longest];
    w.there.assign(line.begin(), line.end() - 1);
    w.there.insert(w.there.end(), line.rbegin() + 2, line.rend() - 1);
    return w;
}

void BM_PairsBoardFrame(benchmark::State& state) {
    const SquareLevelModel level = LargestShippedLevel();
    if (level.data.empty()) {
        state.SkipWithError("no shipped pairs level");
        return;
    }
    using K = MessageDefines;
    {
        engine::Engine engine(std::make_shared<engine::ManualClock>());
        engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/tests/fixtures/modes/line/pairs");
        engine::Screen::SetResolution(1080, 1920);
        engine::RegisterUiComponents();
        RegisterFrameworkComponents();
        RegisterPairsMode();
        tarvolen::RegisterDeviceBridgeServices();  // joining the other lines vibrates
        // What the play window would hear.
        Messenger<bool>::AddListener<K::SwitchRestoreSquareBlocksButton>(
            Messenger<bool>::Callback::Bind([](bool) {}));
        Messenger<NewBieState>::AddListener<K::NewbieTip>(
            Messenger<NewBieState>::Callback::Bind([](NewBieState) {}));
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* page = engine::Layouts::Instantiate("Board/PairsPage", canvas);
        engine::GameObject* board = page ? page->Find("PairsBoard") : nullptr;
        if (!board) {
            state.SkipWithError("the board's page does not load");
            return;
        }
        engine.Tick(1.0 / 60);
        Messenger<SquareLevelModel, int>::Broadcast<K::OnStartNewLevel>(level, 0);
        const Walk walk = WalkOf(level);
        for (const auto& line : walk.others) {
            Messenger<InputState, int>::Broadcast<K::OnPostSquareInput>(InputState::OnBlockButtonDown,
                                                                        line.front());
            for (size_t i = 1; i < line.size(); ++i)
                Messenger<InputState, int>::Broadcast<K::OnPostSquareInput>(InputState::OnBlockButtonEnter,
                                                                            line[i]);
            Messenger<InputState, int>::Broadcast<K::OnPostSquareInput>(InputState::OnInputUP, -1);
        }
        auto centre = [&](int id) {
            const auto* rt = board->Find(std::to_string(id))->GetComponent<engine::RectTransform>();
            const engine::Vector3 c = rt->worldCenter();
            return engine::Vector2{c.x, c.y};
        };
        engine::InputBackend::PointerDown(0, centre(walk.there.front()));
        engine.Tick(1.0 / 60);
        size_t at = 1;
        for (auto _ : state) {
            engine::InputBackend::PointerMove(0, centre(walk.there[at]));
            engine.Tick(1.0 / 60);
            at = (at + 1) % walk.there.size();
        }
        engine::InputBackend::PointerUp(0, centre(walk.there[at]));
        engine.Tick(1.0 / 60);
        state.counters["side"] = level.side;
        MessengerInternal::RemoveAllListener(K::SwitchRestoreSquareBlocksButton);
        MessengerInternal::RemoveAllListener(K::NewbieTip);
    }
    engine::Resources::SetRoot("");
}
BENCHMARK(BM_PairsBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
