#pragma once
// Draws the current engine's UI (its canvases, back to front) with a Painter.
#include "engine/render/Painter.h"

namespace engine::render {

struct UiFrameStats {
    int items = 0;
    int texts = 0;
    int images = 0;
};

// Draws every canvas of the current engine into `painter`, scaled to fit.
UiFrameStats DrawUi(Painter& painter, const Letterbox& box);

// Drops rich-text tags ("<color=#fff>", "</b>", "<size=40>") for drawing.
std::string StripRichText(const std::string& text);

}  // namespace engine::render
