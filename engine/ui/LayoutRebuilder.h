#pragma once
// Runs the layout controllers of a subtree: sizes are gathered bottom-up and
// set top-down, first along x, then along y; on each object the fitters run
// before the groups. The frame does this for every root canvas after tweens,
// so code waiting for the end of the frame sees the laid-out rectangles.
namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Layout runs every frame; kept so callers can say what they mean.
    static void MarkLayoutForRebuild(RectTransform* /*rect*/) {}
};

}  // namespace engine
