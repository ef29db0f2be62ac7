// A frame of the roll-ball board while the ball rolls on the largest shipped level: the level is
// started one slide short of its solution (the solver's slides but the last played on the record),
// the last slide is swiped on the board, and every frame of the ball's run that follows is timed:
// the tween-free frame of the run's task, the tiles and the page's engine work. Between runs the
// level starts again, untimed.
// Also a frame of a finger dragging a selected tile on the same board, short of a slide: the pointer
// relay, the swipe test and the engine's frame.
// Goal: each frame under 1 ms (its time per iteration). Counters: the board's side and the tiles the
// ball rolls through.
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
#include "modes/block/rollball/Messages.h"
#include "modes/block/rollball/RegisterRollBallMode.h"
#include "modes/block/rollball/RollBallController.h"
#include "modes/block/rollball/rules/RollBallLevelText.h"
#include "modes/block/rollball/rules/RollBallSolver.h"

namespace {

using rollball::RollBallLevelModel;

std::string Read(const std::string& path) {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/LevelData/RollBall/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The largest board of the last style, the longest track among those.
RollBallLevelModel LargestShippedLevel() {
    RollBallLevelModel largest;
    const auto package = rollball::ParseLevelPackage(Read("rollball_12.txt"), "rollball_12");
    for (int n = 1; n <= package.Count(); ++n) {
        std::string error;
        auto level =
            package.Find(n) ? rollball::ReadLevel(Read(*package.Find(n) + ".json"), error) : std::nullopt;
        if (level &&
            (level->CellCount() > largest.CellCount() ||
             (level->CellCount() == largest.CellCount() && level->succPath.size() > largest.succPath.size())))
            largest = *level;
    }
    return largest;
}

// The level with all of its solution's slides played but the last, which is returned.
std::optional<rollball::Slide> OneSlideShort(RollBallLevelModel& level) {
    const auto r = rollball::Solve(level);
    if (r.outcome != rollball::SolveResult::Outcome::Solved || r.slides.empty()) return std::nullopt;
    rollball::RollBallBoard board;
    board.Start(level, rollball::BoardGeometry::For(level.widthNum, level.heightNum, 1, 1, 1, 1));
    for (size_t i = 0; i + 1 < r.slides.size(); ++i) {
        board.Apply(r.slides[i]);
        board.SlideEnded();
    }
    const rollball::Slide last = r.slides.back();
    const int at = board.PosOf(last.id);
    level.data = board.CodesByCell();
    return rollball::Slide{at, last.direction};  // the tile's id on the new record is its cell
}

void BM_RollBallRollingFrame(benchmark::State& state) {
    RollBallLevelModel level = LargestShippedLevel();
    const auto last = level.data.empty() ? std::nullopt : OneSlideShort(level);
    if (!last) {
        state.SkipWithError("no shipped roll-ball level to roll on");
        return;
    }
    using K = MessageDefines;
    {
        engine::Engine engine(std::make_shared<engine::ManualClock>());
        engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/tests/fixtures/modes/block/rollball");
        engine::Screen::SetResolution(1080, 1920);
        engine::RegisterUiComponents();
        RegisterFrameworkComponents();
        RegisterRollBallMode();
        tarvolen::RegisterDeviceBridgeServices();  // a slide vibrates
        // What the play window would hear.
        for (const K key : {K::PlayLihua}) Messenger<>::AddListener(key, Messenger<>::Callback::Bind([] {}));
        Messenger<int>::AddListener<K::OnFinishLevel>(Messenger<int>::Callback::Bind([](int) {}));
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* page = engine::Layouts::Instantiate("Board/RollBallPage", canvas);
        auto* board = page ? page->GetComponentInChildren<RollBallController>() : nullptr;
        if (!board) {
            state.SkipWithError("the board's page does not load");
            return;
        }
        engine.Tick(1.0 / 60);
        size_t tiles = 0;
        // Starts the level and swipes its last slide; the ball is rolling when it returns.
        auto roll = [&] {
            Messenger<RollBallLevelModel>::Broadcast<K::StartPlayRollBall>(level);
            engine.Tick(1.0 / 60);
            const auto* rt = board->GetBlock(last->id)->gameObject()->GetComponent<engine::RectTransform>();
            const engine::Vector3 c = rt->worldCenter();
            const float pitch = board->rules().geometry().wDis;
            engine::Vector2 to{c.x, c.y};
            if (last->direction == rollball::MoveDirection::up) to.y += pitch;
            if (last->direction == rollball::MoveDirection::down) to.y -= pitch;
            if (last->direction == rollball::MoveDirection::right) to.x += pitch;
            if (last->direction == rollball::MoveDirection::left) to.x -= pitch;
            engine::InputBackend::PointerDown(0, {c.x, c.y});
            engine.Tick(1.0 / 60);
            engine::InputBackend::PointerMove(0, to);
            engine.Tick(1.0 / 60);
            engine::InputBackend::PointerUp(0, to);
            for (int i = 0; i < 30 && !board->BallRolling(); ++i) engine.Tick(1.0 / 60);
            tiles = board->rules().passWay().size();
        };
        roll();
        if (!board->BallRolling()) {
            state.SkipWithError("the last slide did not set the ball rolling");
            return;
        }
        for (auto _ : state) {
            engine.Tick(1.0 / 60);
            if (!board->BallRolling()) {
                state.PauseTiming();
                roll();
                state.ResumeTiming();
            }
        }
        state.counters["side"] = level.widthNum;
        state.counters["track_tiles"] = static_cast<double>(tiles);
        MessengerInternal::RemoveAllListener(K::PlayLihua);
    }
    engine::Resources::SetRoot("");
}
BENCHMARK(BM_RollBallRollingFrame)->Unit(benchmark::kMicrosecond);

void BM_RollBallDragFrame(benchmark::State& state) {
    RollBallLevelModel level = LargestShippedLevel();
    const auto last = level.data.empty() ? std::nullopt : OneSlideShort(level);
    if (!last) {
        state.SkipWithError("no shipped roll-ball level");
        return;
    }
    {
        engine::Engine engine(std::make_shared<engine::ManualClock>());
        engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/tests/fixtures/modes/block/rollball");
        engine::Screen::SetResolution(1080, 1920);
        engine::RegisterUiComponents();
        RegisterFrameworkComponents();
        RegisterRollBallMode();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* page = engine::Layouts::Instantiate("Board/RollBallPage", canvas);
        auto* board = page ? page->GetComponentInChildren<RollBallController>() : nullptr;
        if (!board) {
            state.SkipWithError("the board's page does not load");
            return;
        }
        engine.Tick(1.0 / 60);
        Messenger<RollBallLevelModel>::Broadcast<MessageDefines::StartPlayRollBall>(level);
        engine.Tick(1.0 / 60);
        const engine::Vector3 c =
            board->GetBlock(last->id)->gameObject()->GetComponent<engine::RectTransform>()->worldCenter();
        const float reach = board->rules().geometry().wDis * 0.4f;
        engine::InputBackend::PointerDown(0, {c.x, c.y});
        engine.Tick(1.0 / 60);
        if (board->rules().currentID() < 0) {
            state.SkipWithError("the tile was not selected");
            return;
        }
        int step = 0;
        for (auto _ : state) {
            // Round the tile's centre, never as far as a slide.
            const float dx = (step % 4 == 0) ? reach : (step % 4 == 2) ? -reach : 0;
            const float dy = (step % 4 == 1) ? reach : (step % 4 == 3) ? -reach : 0;
            engine::InputBackend::PointerMove(0, {c.x + dx, c.y + dy});
            engine.Tick(1.0 / 60);
            ++step;
        }
        engine::InputBackend::PointerUp(0, {c.x, c.y});
        engine.Tick(1.0 / 60);
        if (board->rules().isMoving() || board->rules().HistorySize() != 0)
            state.SkipWithError("a tile slid");
        state.counters["side"] = level.widthNum;
    }
    engine::Resources::SetRoot("");
}
BENCHMARK(BM_RollBallDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
