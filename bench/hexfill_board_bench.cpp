// The hexagon page while a finger drags the largest piece of the largest shipped level over the
// board, back and forth:
//   BM_SixFillDragFrame  one headless frame: the finger moved, the physics step with the cells'
//                        trigger reports, the shadow, the dragged piece following, the board redrawn.
// Goal: the frame under 1 ms (its time per iteration).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "backend/device/DeviceBridgeServices.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Physics2D.h"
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
#include "modes/block/hexfill/Messages.h"
#include "modes/block/hexfill/RegisterHexFillMode.h"
#include "modes/block/hexfill/SixFillController.h"
#include "modes/block/hexfill/rules/SixFillLevelText.h"

namespace {

using hexfill::SixFillLevelModel;

// The shipped level with the most cells to fill and, of those, the most pieces.
SixFillLevelModel LargestShippedLevel() {
    // Stays a default level if no file yields a level with cells to fill.
    SixFillLevelModel largest;
    size_t cells = 0, pieces = 0;
    for (int n = 1; n <= 25; ++n) {
        const std::string name = "sixfill_" + std::to_string(n);
        std::ifstream in(std::string(GAME_SOURCE_DIR) + "/assets/LevelData/SixFill/" + name + ".txt",
                         std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        for (const auto& level : hexfill::ParseLevelFile(text.str(), name).levels) {
            if (!level) continue;
            const auto t = hexfill::ReadPieces(*level);
            // Counts the cells of the pieces that belong to the solution; decoys are left out
            // because they fill nothing.
            size_t c = 0;
            for (const auto& [id, list] : t.sixsDict)
                if (!t.IsDecoy(id)) c += list.size();
            // Cells decide first and pieces break a tie. After a level of 40 cells and 6 pieces,
            // one of 40 and 8 replaces it, but a later one of 40 and 8 does not.
            if (c > cells || (c == cells && t.sixsList.size() > pieces)) {
                cells = c;
                pieces = t.sixsList.size();
                largest = *level;
            }
        }
    }
    return largest;
}

// Sets up the page, lifts a piece and brings it over the board before the timed loop, so that an
// iteration is one frame of a drag already under way.
void BM_SixFillDragFrame(benchmark::State& state) {
    const SixFillLevelModel level = LargestShippedLevel();
    {
        // The engine lives in an inner block so that it and its objects are gone before the
        // resource root is cleared at the end.
        engine::Engine engine(std::make_shared<engine::ManualClock>());
        engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
        engine::Screen::SetResolution(1080, 1920);
        engine::RegisterUiComponents();
        RegisterFrameworkComponents();
        RegisterLevelsComponents();
        tarvolen::RegisterDeviceBridgeServices();
        RegisterHexFillMode();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // The page's layout serves as a template: its Board is copied under the canvas. A missing
        // page, a missing Board or a missing controller all end as a null board, so the one test
        // below covers the three.
        engine::GameObject* page = engine::Layouts::Load("Window/SixFill_Page");
        engine::GameObject* shipped = page ? page->Find("Board") : nullptr;
        engine::GameObject* holder = engine::GameObject::Create("Page", canvas);
        // Anchors from corner to corner tie the holder to the whole canvas.
        holder->AddComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
        engine::GameObject* boardObject =
            shipped ? engine::GameObject::Instantiate(shipped, holder) : nullptr;
        auto* board = boardObject ? boardObject->GetComponent<SixFillController>() : nullptr;
        if (!board) {
            state.SkipWithError("the hexagon page's board does not load");
            return;
        }
        // One frame runs before the start message and one after it, so the controller has had a
        // frame on the level before its pieces are read.
        engine.Tick(1.0 / 60);
        Messenger<SixFillLevelModel>::Broadcast<MessageDefines::StartSixFillGame>(level);
        engine.Tick(1.0 / 60);
        // The piece with the most cells, lifted from the tray.
        int id = board->rules().tables().sixsList.front();
        for (int p : board->rules().tables().sixsList)
            if (board->rules().tables().sixsDict.at(p).size() >
                board->rules().tables().sixsDict.at(id).size())
                id = p;
        // The press goes to the centre of the piece's first hexagon, a point that surely lies on
        // the piece, which the middle of a bent shape might not.
        const auto& hexes = board->_sixsRequirement->Hexagons(id);
        const engine::Vector3 c = hexes.front()->GetComponent<engine::RectTransform>()->worldCenter();
        engine::Vector2 finger{c.x, c.y};
        engine::InputBackend::PointerDown(0, finger);
        engine.Tick(1.0 / 60);
        // Without a lifted piece the loop would time a finger moving over an idle board.
        if (board->rules().movingIndex() != id) {
            state.SkipWithError("the finger did not lift the piece");
            return;
        }
        // Up to where the piece floats over the board's second row, then to and fro across it.
        const engine::Vector2 start = finger, over{110, 870};
        // Covers the way in 30 equal moves, as a finger would, instead of one jump: k = 15 is
        // halfway and k = 30 is the target. The cast matters, since whole-number division would
        // give 0 until the last step.
        for (int k = 1; k <= 30; ++k) {
            finger = start + (over - start) * (static_cast<float>(k) / 30);
            engine::InputBackend::PointerMove(0, finger);
            engine.Tick(1.0 / 60);
        }
        float step = 9, moved = 0;
        uint64_t shadows = 0;
        for (auto _ : state) {
            // Turns round before a limit is passed. At 756 the next step would give 765, so the
            // step becomes -9 and the offset 747; at 0 it turns back to 9. The finger's x thus
            // stays between 110 and 866.
            if (moved + step > 760 || moved + step < 0) step = -step;
            moved += step;
            finger.x = over.x + moved;
            engine::InputBackend::PointerMove(0, finger);
            engine.Tick(1.0 / 60);
            // Counts the frames in which the board shows a shadow, so the report tells whether the
            // drag really reached places that cost this work.
            shadows += board->rules().board().shadowKeys().empty() ? 0 : 1;
        }
        // The release is handled in a frame of its own after the timed loop.
        engine::InputBackend::PointerUp(0, finger);
        engine.Tick(1.0 / 60);
        state.counters["cells"] = static_cast<double>(board->rules().board().Cells().size());
        state.counters["frames_with_shadow"] = static_cast<double>(shadows);
        // Read once and not set against a value from before the loop, so it is not a count per
        // iteration.
        state.counters["physics_steps"] = static_cast<double>(engine::Physics2D::Of(engine).stepCount());
    }
    engine::Resources::SetRoot("");
}
BENCHMARK(BM_SixFillDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
