#pragma once
// One cell of the pairs board (its base reports pointer events on it): draws the piece of line that
// passes through it (half line, straight, bend or terminal end) in the pair's colour, with the
// filled mask of a joined pair and the hint light of a tipped one.
//
// The line images are drawn for one orientation and turned: the half line and the terminal
// piece run from the centre to the Down side, the straight line Up-Down, the bend Up-Right.
#include <array>

#include "engine/anim/ParticleSystem.h"
#include "modes/line/blocks/BaseBlock.h"
#include "modes/line/blocks/SquareBlockInput.h"
#include "modes/line/pairs/SquareBlockBrush.h"

class SquareBlock : public engine::Cloneable<SquareBlock, BaseBlock> {
public:
    engine::Ref<engine::Image> halfLine;
    engine::Ref<engine::Image> straightLine;
    engine::Ref<engine::Image> bendLine;
    engine::Ref<engine::Image> terminalLine;
    engine::Ref<engine::Image> terminal;
    engine::Ref<engine::Image> terminal_01;
    engine::Ref<engine::ParticleSystem> terminal_lizi;
    engine::Ref<engine::Image> shinning;
    engine::Ref<engine::Image> terminalMask;
    engine::Ref<engine::Image> bendMask;
    engine::Ref<engine::Image> lineMask;
    std::vector<engine::Ref<engine::Image>> tipLights;  // Up, Down, Left, Right
    engine::Ref<SquareBlockBrush> brushs;
    engine::Ref<SquareBlockInput> input;

    LineDirection current_inLine = LineDirection::None;
    LineDirection current_outLine = LineDirection::None;
    int current_imageIndex = -1;
    bool current_needmask = false;
    bool current_needTipLight = false;
    bool isSetted = false;

    template <class V>
    void Fields(V& v) {
        BaseBlock::Fields(v);
        v("halfLine", halfLine);
        v("straightLine", straightLine);
        v("bendLine", bendLine);
        v("terminalLine", terminalLine);
        v("terminal", terminal);
        v("terminal_01", terminal_01);
        v("terminal_lizi", terminal_lizi);
        v("shinning", shinning);
        v("terminalMask", terminalMask);
        v("bendMask", bendMask);
        v("lineMask", lineMask);
        v("tipLights", tipLights);
        v("brushs", brushs);
        v("input", input);
    }

    void ClearBlock() override;
    void SetBlock(LineDirection inLine, LineDirection outLine, int imageIndex, bool needmask,
                  bool needTipLight) override;
    void Init(int index, engine::Vector2 position, engine::Vector3 scale, int imageIndex,
              std::map<LineDirection, int> aroundBlock) override;
    // "FlickerAnimation", "CompleteAnimation", "StopAnimation", "Shinning", "ClearAllAnimation".
    void HandleBlock(const std::string& handler) override;
    using BaseBlock::HandleBlock;

    engine::Color GetColor(int index) const;
    engine::SpritePtr GetSprite(int index) const;
    void SetShinningImage(int imageIndex);
    void ShowBlockMask(engine::Image* mask, int imageIndex, float rotation);
    void HideBlockMask(engine::Image* mask);
    // Up, Down, Left or Right; any other side shows none.
    void ShowTipLight(LineDirection dir);
    // The turn of the terminal end and of the half line towards a side.
    static float RotationOf(LineDirection dir);
};
