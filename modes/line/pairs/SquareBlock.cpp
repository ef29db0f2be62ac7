/*
 * Draws one cell from prepared images that are shown, tinted and turned as needed. Init sets up
 * the terminal and blanks the rest for a new level. After that a redraw calls ClearBlock and then
 * SetBlock, in that order, because SetBlock shows pieces but does not hide those of an earlier
 * call. Animations go separately through HandleBlock. Colours come from the input relay and
 * terminal sprites from the brush.
 */
#include "modes/line/pairs/SquareBlock.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "modes/line/blocks/BlockImageRotation.h"

using D = LineDirection;
using R = BlockImageRotation;

namespace {

// A cell without the image, or an image without an Animator, skips the effect silently.
void PlayState(engine::Image* image, const char* state) {
    if (!image) return;
    if (auto* animator = image->gameObject()->GetComponent<engine::Animator>()) animator->Play(state, 0, 0);
}

// False for Middle and None, so a piece is turned only towards a real side.
bool IsSide(D d) {
    return d == D::Up || d == D::Down || d == D::Left || d == D::Right;
}

}  // namespace

float SquareBlock::RotationOf(D dir) {
    return R::TowardsSide(dir);
}

// Without an input relay the pieces are drawn white.
engine::Color SquareBlock::GetColor(int index) const {
    return input ? input->GetColor(index) : engine::Color::White();
}

engine::SpritePtr SquareBlock::GetSprite(int index) const {
    return brushs ? brushs->GetBrushSprite(index) : nullptr;
}

void SquareBlock::Init(int index, engine::Vector2 position, engine::Vector3 scale, int imageIndex_,
                       std::map<D, int> around) {
    BaseBlock::Init(index, position, scale, imageIndex_, std::move(around));
    // Reads the base's member, not the parameter, so the base Init must have run. A negative index
    // marks a cell that is no terminal.
    if (imageIndex < 0) {
        HideImage(terminal.Get());
    } else {
        const engine::Color c = GetColor(imageIndex);
        ShowImage(terminal.Get(), GetSprite(imageIndex), R::rotation0);
        if (terminal_01) terminal_01->SetColor(c);
        if (terminal_lizi) terminal_lizi->main().startColor = c;
    }
    ClearBlock();
    // The current_ fields are not reset here; this flag going false marks them as left over from
    // the previous level.
    isSetted = false;
}

// The terminal image is left out on purpose of the list: a terminal cell with no line through it
// must still show its colour. isSetted and the current_ fields also stay as they were.
void SquareBlock::ClearBlock() {
    for (engine::Image* image : {halfLine.Get(), straightLine.Get(), bendLine.Get(), terminalLine.Get(),
                                 bendMask.Get(), lineMask.Get(), terminalMask.Get()})
        HideImage(image);
    HideImage(tipLights);
}

void SquareBlock::SetShinningImage(int imageIndex_) {
    if (shinning) shinning->SetColor(GetColor(imageIndex_));
}

void SquareBlock::ShowBlockMask(engine::Image* mask, int imageIndex_, float rotation) {
    if (!mask) return;
    mask->SetColor(GetColor(imageIndex_));
    ShowImage(mask, rotation);
}

void SquareBlock::HideBlockMask(engine::Image* mask) {
    HideImage(mask);
}

void SquareBlock::ShowTipLight(D dir) {
    int at = -1;
    switch (dir) {
        case D::Up:
            at = 0;
            break;
        case D::Down:
            at = 1;
            break;
        case D::Left:
            at = 2;
            break;
        case D::Right:
            at = 3;
            break;
        default:
            return;
    }
    // The index follows the order of tipLights, e.g. Left picks entry 2; a list too short for it
    // shows no light.
    if (at < static_cast<int>(tipLights.size())) ShowImage(tipLights[at].Get(), R::rotation0);
}

// The two directions are the open ends of the piece, and their order does not matter. The same end
// twice, or a negative colour index, returns before anything is drawn or recorded. None with None
// passes this test: it draws no piece but still sets the shinning colour and records the state.
void SquareBlock::SetBlock(D inLine, D outLine, int idx, bool needmask, bool needTipLight) {
    if ((inLine == outLine && inLine != D::None) || idx < 0) return;
    SetShinningImage(idx);
    const engine::Color c = GetColor(idx);
    auto has = [&](D a, D b) { return (inLine == a && outLine == b) || (inLine == b && outLine == a); };
    auto piece = [&](engine::Image* image, float rotation, engine::Image* mask) {
        ShowImage(image, c, rotation);
        if (needmask) ShowBlockMask(mask, idx, rotation);
    };
    // Tested before None, so Middle with None ends here and draws nothing. The half line gets no
    // mask, even when one is asked for.
    if (outLine == D::Middle || inLine == D::Middle) {
        const D side = inLine == D::Middle ? outLine : inLine;
        if (IsSide(side)) ShowImage(halfLine.Get(), c, RotationOf(side));
    } else if (has(D::Up, D::Down)) {
        piece(straightLine.Get(), R::rotation0, lineMask.Get());
    } else if (has(D::Left, D::Right)) {
        piece(straightLine.Get(), R::rotation90, lineMask.Get());
    } else if (has(D::Up, D::Right)) {
        piece(bendLine.Get(), R::rotation0, bendMask.Get());
    } else if (has(D::Up, D::Left)) {
        // Each further step turns the Up-Right bend counterclockwise: Up-Left, then Down-Left,
        // then Down-Right.
        piece(bendLine.Get(), R::rotation90, bendMask.Get());
    } else if (has(D::Down, D::Left)) {
        piece(bendLine.Get(), R::rotation180, bendMask.Get());
    } else if (has(D::Down, D::Right)) {
        piece(bendLine.Get(), R::rotation270, bendMask.Get());
    } else if (inLine == D::None || outLine == D::None) {
        const D side = inLine == D::None ? outLine : inLine;
        if (IsSide(side)) {
            // The terminal end: the terminal turned towards the line, the line piece in the
            // cell's own terminal colour.
            const float rotation = RotationOf(side);
            ShowImage(terminal.Get(), rotation);
            ShowImage(terminalLine.Get(), GetColor(imageIndex), rotation);
            if (needmask) ShowBlockMask(terminalMask.Get(), idx, rotation);
            if (needTipLight) ShowTipLight(side);
        }
    }
    current_inLine = inLine;
    current_outLine = outLine;
    current_imageIndex = idx;
    current_needmask = needmask;
    current_needTipLight = needTipLight;
    isSetted = true;
}

// StopAnimation touches only the terminal, while ClearAllAnimation also empties the shinning
// image. An unknown name does nothing.
void SquareBlock::HandleBlock(const std::string& handler) {
    if (handler == "FlickerAnimation") {
        PlayState(terminal.Get(), "dongtaishuzi");
    } else if (handler == "CompleteAnimation") {
        PlayState(terminal.Get(), "dongtaishuzi2");
    } else if (handler == "StopAnimation") {
        PlayState(terminal.Get(), "empty");
    } else if (handler == "Shinning") {
        PlayState(shinning.Get(), "quan");
    } else if (handler == "ClearAllAnimation") {
        PlayState(shinning.Get(), "emptyquan");
        PlayState(terminal.Get(), "empty");
    }
}
