// The jigsaw board while a finger drags a piece back and forth over the shipped level with the most
// pieces, every other piece placed, so the shadow snaps from place to place:
//   BM_JigsawDragStep    the rules alone: one drag step (the piece, its snapped shadow, the
//                        board's containment) and a drop asked of the placed pieces every tenth step;
//   BM_JigsawBoardFrame  one headless frame of the board of the shipped page: the finger moved, the
//                        input's message, the rules, the piece and shadow placed, and the draw list
//                        with every piece's textured mesh built;
//   BM_JigsawRender1080  that board drawn by the software renderer at 1080 x 1920.
// Goal: the frame under 1 ms (its time per iteration).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "backend/device/DeviceBridgeServices.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawItem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Layouts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"
#include "framework/FrameworkComponents.h"
#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "levels/LevelsComponents.h"
#include "modes/block/jigsaw/JigsawController.h"
#include "modes/block/jigsaw/RegisterJigsawMode.h"
#include "modes/block/jigsaw/rules/JigsawBoard.h"
#include "modes/block/jigsaw/rules/JigsawLevelText.h"

namespace {

using namespace jigsaw;

std::string Read(const std::string& path) {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The resource name of the shipped level with the most pieces.
std::string LargestShippedLevel(JigsawLevelModel& out) {
    std::string best;
    for (int s = 1; s <= 14; ++s) {
        const auto package = ParsePackage(Read("LevelData/Jigsaw/jigsaw_" + std::to_string(s) + ".txt"), "");
        for (int n = 1; n <= package.Count(); ++n) {
            if (!package.Find(n)) continue;
            std::string error;
            auto level = ParseLevel(Read("LevelData/Jigsaw/" + *package.Find(n) + ".json"), "", error);
            if (level && level->blockData.size() > out.blockData.size()) {
                out = *level;
                best = *package.Find(n);
            }
        }
    }
    return best;
}

// The largest movable piece: its shadow has the most outline to compare.
int LargestPiece(const JigsawBoard& board) {
    int best = -1;
    float area = 0;
    for (const Piece& p : board.Pieces())
        if (!p.fixed && p.mesh.size.x * p.mesh.size.y > area) {
            area = p.mesh.size.x * p.mesh.size.y;
            best = p.id;
        }
    return best;
}

void PlaceAllBut(JigsawBoard& board, int keep) {
    for (const Piece& p : board.Pieces())
        if (!p.fixed && p.id != keep) {
            board.Move(p.id, p.putPosition + Vec2{p.mesh.size.x / 2, 0});
            board.Release();
        }
    board.TakeEvents();
}

void BM_JigsawDragStep(benchmark::State& state) {
    JigsawLevelModel level;
    LargestShippedLevel(level);
    JigsawBoard board;
    BoardFrame frame;
    frame.tray = {{0, -617}, 1040, 350};
    board.Start(level, frame, false);
    const int id = LargestPiece(board);
    PlaceAllBut(board, id);
    int k = 0;
    float x = -418;
    float step = 7;
    for (auto _ : state) {
        if (x + step > 418 || x + step < -418) step = -step;
        x += step;
        board.Move(id, {x, 0});
        if (++k % 10 == 0) {
            board.Release();  // refused: the board is full but for its place
        }
        benchmark::DoNotOptimize(board.TakeEvents());
    }
    state.counters["pieces"] = static_cast<double>(level.blockData.size());
}
BENCHMARK(BM_JigsawDragStep)->Unit(benchmark::kMicrosecond);

// The shipped page's board on a canvas of its own, the largest level started, every piece but the
// largest placed and the largest held by the finger.
class DragScene {
public:
    explicit DragScene(benchmark::State& state) : engine(std::make_shared<engine::ManualClock>()) {
        engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
        engine::Screen::SetResolution(1080, 1920);
        engine::RegisterUiComponents();
        RegisterFrameworkComponents();
        RegisterLevelsComponents();
        tarvolen::RegisterDeviceBridgeServices();
        RegisterJigsawMode();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* page = engine::Layouts::Load("Window/Jigsaw_Page");
        engine::GameObject* shipped = page ? page->Find("Board") : nullptr;
        engine::GameObject* holder = engine::GameObject::Create("Page", canvas);
        holder->AddComponent<engine::RectTransform>();
        engine::GameObject* boardObject =
            shipped ? engine::GameObject::Instantiate(shipped, holder) : nullptr;
        board = boardObject ? boardObject->GetComponent<JigsawController>() : nullptr;
        if (!board) {
            state.SkipWithError("the jigsaw page's board does not load");
            return;
        }
        JigsawLevelModel level;
        const std::string name = LargestShippedLevel(level);
        pieces = static_cast<int>(level.blockData.size());
        engine.Tick(1.0 / 60);
        Messenger<std::string>::Broadcast<MessageDefines::StartJigsaw>(name);
        engine.Tick(1.0 / 60);
        const JigsawBoard& rules = board->rules();
        id = LargestPiece(rules);
        for (const Piece& p : rules.Pieces())
            if (!p.fixed && p.id != id) {
                board->OnMovingJigsawBlock(p.id, {p.putPosition.x + p.mesh.size.x / 2, p.putPosition.y});
                board->OnReleaseJigsawBlock();
            }
        JigsawBlock* block = board->GetJigsawBlock(id);
        const auto& v = *block->Vertexs();
        const auto& t = (*block->Triangles())[0];
        const engine::Vector2 local = (v[t[0]] + v[t[1]] + v[t[2]]) / 3.f;
        finger = block->transform().TransformPoint({local.x, local.y, 0});
        engine::InputBackend::PointerDown(0, finger);
        engine.Tick(1.0 / 60);
        if (rules.CurrentMovingId() != id) state.SkipWithError("the finger did not take the piece");
    }
    ~DragScene() {
        engine::InputBackend::PointerUp(0, finger);
        engine.Tick(1.0 / 60);
        engine::Resources::SetRoot("");
    }
    void Step() {
        if (x + step > 700 || x + step < 0) step = -step;
        x += step;
        engine::InputBackend::PointerMove(0, finger + engine::Vector2{x - 350, 500});
        engine.Tick(1.0 / 60);
    }

    engine::Engine engine;
    JigsawController* board = nullptr;
    int id = -1, pieces = 0;
    engine::Vector2 finger;
    float x = 350, step = 7;
};

void BM_JigsawBoardFrame(benchmark::State& state) {
    auto quiet = engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    {
        DragScene scene(state);
        if (!scene.board) return;
        size_t vertices = 0;
        for (auto _ : state) {
            scene.Step();
            // The draw list with every graphic's mesh, as a renderer takes it each frame.
            for (const engine::DrawItem& item : engine::UISystem::Get().CollectDrawables())
                vertices += item.WorldMesh().vertices.size();
        }
        benchmark::DoNotOptimize(vertices);
        state.counters["pieces"] = scene.pieces;
    }
    engine::Log::SetSink(std::move(quiet));
}
BENCHMARK(BM_JigsawBoardFrame)->Unit(benchmark::kMicrosecond);

void BM_JigsawRender1080(benchmark::State& state) {
    auto quiet = engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    {
        DragScene scene(state);
        if (!scene.board) return;
        auto painter = engine::render::Painter::CreateOffscreen(1080, 1920);
        const auto box = engine::render::Letterbox::Fit(1080, 1920);
        for (auto _ : state) {
            scene.Step();
            painter->Clear(engine::Color(0, 0, 0, 1));
            benchmark::DoNotOptimize(engine::render::DrawUi(*painter, box));
            painter->Present();
        }
        state.counters["pieces"] = scene.pieces;
    }
    engine::Log::SetSink(std::move(quiet));
}
BENCHMARK(BM_JigsawRender1080)->Unit(benchmark::kMillisecond);

}  // namespace
