// libFuzzer harness: the fuzzer's bytes as a layout asset, built under a canvas, laid out
// and drawn for a few frames. Whatever a layout says, loading and drawing it must not
// crash, hang or touch memory it does not own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimLayouts.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layouts.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr int kWidth = 108, kHeight = 192;  // a tenth of the reference canvas

engine::render::Painter& SharedPainter() {
    static std::unique_ptr<engine::render::Painter> painter = [] {
        // Bad values are logged by design; the harness looks for crashes, not lines.
        engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
        // The game's own sprites and atlases, so sprite names in a layout can resolve.
        engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/assets");
        engine::RegisterUiComponents();
        engine::RegisterAnimComponents();
        return engine::render::Painter::CreateOffscreen(kWidth, kHeight);
    }();
    return *painter;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::render::Painter& painter = SharedPainter();
    auto layout = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
    if (layout.is_discarded()) return 0;

    engine::Engine eng(std::make_shared<engine::ManualClock>());
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    if (engine::GameObject* tmpl = engine::Layouts::Build(layout, "fuzz"))
        engine::GameObject::Instantiate(tmpl, canvas);
    for (int frame = 0; frame < 3; ++frame) {
        eng.Tick(1.0 / 30);
        painter.Clear(engine::Color(0, 0, 0, 1));
        engine::render::DrawUi(painter, engine::render::Letterbox::Fit(kWidth, kHeight));
    }
    return 0;
}
