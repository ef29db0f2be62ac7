#pragma once
// The UI as drawn, for render tests: one offscreen picture of the whole canvas, kept in the build
// folder under the given name for a person to look at, with its pixels to sample.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/RectTransform.h"

namespace uipicture {

constexpr int kW = 540, kH = 960;

using Rgb = std::array<int, 3>;

struct Picture {
    std::vector<uint8_t> px;
    // The colour at a point in canvas units.
    Rgb At(engine::Vector2 ref) const {
        engine::Vector2 t = engine::render::Letterbox::Fit(kW, kH).ToTarget(ref);
        size_t i = (static_cast<size_t>(t.y) * kW + static_cast<size_t>(t.x)) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
    // Colours in a sparse sample of the picture: a blank one has one or two.
    size_t DistinctColours() const {
        std::set<uint32_t> seen;
        for (size_t i = 0; i + 3 < px.size(); i += 4 * 97)
            seen.insert(uint32_t(px[i]) << 16 | uint32_t(px[i + 1]) << 8 | px[i + 2]);
        return seen.size();
    }
};

// Draws the canvas and saves it as <build>/<file>.png.
inline Picture Draw(const std::string& file) {
    auto p = engine::render::Painter::CreateOffscreen(kW, kH);
    p->Clear(engine::Color(0, 0, 0, 1));
    engine::render::DrawUi(*p, engine::render::Letterbox::Fit(kW, kH));
    p->Present();
    p->SavePng(std::string(GAME_BINARY_DIR) + "/" + file + ".png");
    return {p->ReadPixels()};
}

}  // namespace uipicture
