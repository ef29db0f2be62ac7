#pragma once
// One cell of the fill board: draws the piece of the path that passes through it, or the faint
// hint piece over it. Its pointer events are reported by the cell base.
//
// The piece images are drawn for one orientation and turned: the half line and the start stub run
// from the centre to the Down side; a _right straight is the travel Up to Down and a _left one
// Down to Up; a _right bend enters at Up and leaves at Right, a _left bend enters at Right and
// leaves at Up. The arrays are indexed by colour; the board uses colour 0.
#include "modes/line/blocks/BaseBlock.h"

class FillBlock : public engine::Cloneable<FillBlock, BaseBlock> {
public:
    // The child the board shows on the start cell while the path holds only it.
    static constexpr const char* START_STUB = "Line/terminal";

    std::vector<engine::Ref<engine::Image>> halfLines;
    std::vector<engine::Ref<engine::Image>> straightLines_right;
    std::vector<engine::Ref<engine::Image>> straightLines_left;
    std::vector<engine::Ref<engine::Image>> bendLines_right;
    std::vector<engine::Ref<engine::Image>> bendLines_left;
    std::vector<engine::Ref<engine::Image>> terminalLines;
    engine::Ref<engine::Image> straightLine_right_tip;
    engine::Ref<engine::Image> straightLine_left_tip;
    engine::Ref<engine::Image> bendLine_right_tip;
    engine::Ref<engine::Image> bendLine_left_tip;
    engine::Ref<engine::Image> terminalLine_tip;
    engine::Ref<engine::Image> terminalLine_end_tip;

    LineDirection current_inLine = LineDirection::None;
    LineDirection current_outLine = LineDirection::None;
    int current_imageIndex = -1;
    bool current_needmask = false;
    bool current_needTipLight = false;
    bool isSetted = false;

    template <class V>
    void Fields(V& v) {
        BaseBlock::Fields(v);
        v("halfLines", halfLines);
        v("straightLines_right", straightLines_right);
        v("straightLines_left", straightLines_left);
        v("bendLines_right", bendLines_right);
        v("bendLines_left", bendLines_left);
        v("terminalLines", terminalLines);
        v("straightLine_right_tip", straightLine_right_tip);
        v("straightLine_left_tip", straightLine_left_tip);
        v("bendLine_right_tip", bendLine_right_tip);
        v("bendLine_left_tip", bendLine_left_tip);
        v("terminalLine_tip", terminalLine_tip);
        v("terminalLine_end_tip", terminalLine_end_tip);
    }

    // Hides every piece and hint piece; the start marker and the start stub stay as they are.
    void ClearBlock() override;
    // needmask means nothing on this cell.
    void SetBlock(LineDirection inLine, LineDirection outLine, int imageIndex, bool needmask,
                  bool needTipLight) override;
    void Init(int index, engine::Vector2 position, engine::Vector3 scale, int imageIndex,
              std::map<LineDirection, int> aroundBlock) override;
    // "Tip_Start": the start stub in the hint colour, towards outLine.
    void HandleBlock(const std::string& handler, LineDirection outLine) override;
    using BaseBlock::HandleBlock;

    // Shows or hides the start stub child.
    void ShowStartStub(bool show);
    static engine::Color GetColor(bool isTip);
    // The turn of the start stub and of the half line towards a side.
    static float RotationOf(LineDirection dir);

private:
    std::vector<engine::Image*> TipImages() const;
};
