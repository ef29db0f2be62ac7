/*
 * Draws a cell's share of a path by choosing one piece image from the sides where the line enters
 * and leaves, then turning it. Init hides whatever a reused cell still shows, SetBlock picks the
 * piece, and ClearBlock takes pieces away again. Path pieces come from arrays indexed by colour,
 * hint pieces from single images in the faint hint colour, so both kinds can lie on the same cell.
 */
#include "modes/line/fill/FillBlock.h"

#include "engine/core/GameObject.h"
#include "modes/line/blocks/BlockImageRotation.h"
#include "modes/line/fill/FillColor.h"

using D = LineDirection;
using R = BlockImageRotation;
using Images = std::vector<engine::Ref<engine::Image>>;

namespace {

// Keeps Middle, None and the diagonals out of the terminal case in SetBlock, which needs a real
// side to point at.
bool IsSide(D d) {
    return d == D::Up || d == D::Down || d == D::Left || d == D::Right;
}

}  // namespace

float FillBlock::RotationOf(D dir) {
    return R::TowardsSide(dir);
}

engine::Color FillBlock::GetColor(bool isTip) {
    return isTip ? FillColor::Tip : FillColor::Normal;
}

std::vector<engine::Image*> FillBlock::TipImages() const {
    return {straightLine_right_tip.Get(), straightLine_left_tip.Get(), bendLine_right_tip.Get(),
            bendLine_left_tip.Get(),      terminalLine_tip.Get(),      terminalLine_end_tip.Get()};
}

void FillBlock::Init(int index, engine::Vector2 position, engine::Vector3 scale, int imageIndex_,
                     std::map<D, int> around) {
    // The base takes the new index and neighbours first; then the pieces left from an earlier
    // level are hidden.
    BaseBlock::Init(index, position, scale, imageIndex_, std::move(around));
    ClearBlock();
    isSetted = false;
}

void FillBlock::ClearBlock() {
    for (const Images* images : {&halfLines, &straightLines_right, &straightLines_left, &bendLines_right,
                                 &bendLines_left, &terminalLines})
        HideImage(*images);
    // The hint images are separate objects from the arrays above, so they need their own pass.
    for (engine::Image* image : TipImages()) HideImage(image);
}

void FillBlock::ShowStartStub(bool show) {
    if (engine::GameObject* stub = gameObject()->Find(START_STUB)) stub->SetActive(show);
}

// Calls no hide itself: FillManager clears all cells first, then draws the path and after it the
// hint. Equal sides or a negative colour index leave both the images and the current_ fields
// untouched.
void FillBlock::SetBlock(D inLine, D outLine, int idx, bool needmask, bool needTipLight) {
    if (inLine == outLine || idx < 0) return;
    // One piece: from the colour's array, or the single hint image in the hint colour.
    auto piece = [&](const Images& images, engine::Image* tip, float rotation) {
        if (needTipLight)
            ShowImage(tip, FillColor::Tip, rotation);
        else
            ShowImage(images, idx, rotation);
    };
    auto is = [&](D a, D b) { return inLine == a && outLine == b; };
    // Tested before the None case below, so the end of a path takes the half line for whichever
    // side it enters from.
    if (outLine == D::Middle) {
        piece(halfLines, terminalLine_end_tip.Get(), RotationOf(inLine));
    } else if (is(D::Up, D::Down)) {
        piece(straightLines_right, straightLine_right_tip.Get(), R::rotation0);
    } else if (is(D::Down, D::Up)) {
        piece(straightLines_left, straightLine_left_tip.Get(), R::rotation0);
    } else if (is(D::Left, D::Right)) {
        // Turned 90 degrees counter-clockwise, Up comes to Left and Down to Right, so the Up to
        // Down image reads Left to Right.
        piece(straightLines_right, straightLine_right_tip.Get(), R::rotation90);
    } else if (is(D::Right, D::Left)) {
        piece(straightLines_left, straightLine_left_tip.Get(), R::rotation90);
    } else if (is(D::Up, D::Right)) {
        piece(bendLines_right, bendLine_right_tip.Get(), R::rotation0);
    } else if (is(D::Left, D::Up)) {
        // The same turn takes the bend's entry from Up to Left and its exit from Right to Up.
        piece(bendLines_right, bendLine_right_tip.Get(), R::rotation90);
    } else if (is(D::Down, D::Left)) {
        piece(bendLines_right, bendLine_right_tip.Get(), R::rotation180);
    } else if (is(D::Right, D::Down)) {
        piece(bendLines_right, bendLine_right_tip.Get(), R::rotation270);
    } else if (is(D::Right, D::Up)) {
        piece(bendLines_left, bendLine_left_tip.Get(), R::rotation0);
    } else if (is(D::Up, D::Left)) {
        piece(bendLines_left, bendLine_left_tip.Get(), R::rotation90);
    } else if (is(D::Left, D::Down)) {
        piece(bendLines_left, bendLine_left_tip.Get(), R::rotation180);
    } else if (is(D::Down, D::Right)) {
        piece(bendLines_left, bendLine_left_tip.Get(), R::rotation270);
    } else if ((inLine == D::None && IsSide(outLine)) || (outLine == D::None && IsSide(inLine))) {
        // The turn follows whichever end is a real side: None to Right and Right to None both give
        // 90.
        const float rotation = RotationOf(inLine == D::None ? outLine : inLine);
        if (needTipLight) {
            ShowImage(terminalLine_tip.Get(), FillColor::Tip, rotation);
        } else {
            ShowImage(terminalLines, idx, rotation);
            // The path also shows the start marker; the hint branch draws only its stub.
            ShowImage(terminals, idx, rotation);
        }
    }
    // Recorded even when no case matched, as with a diagonal, so isSetted does not prove that a
    // piece is visible.
    current_inLine = inLine;
    current_outLine = outLine;
    current_imageIndex = idx;
    current_needmask = needmask;
    current_needTipLight = needTipLight;
    isSetted = true;
}

void FillBlock::HandleBlock(const std::string& handler, D outLine) {
    if (handler != "Tip_Start") return;
    // An index of -1, which FillManager passes for cells other than the start, draws nothing.
    if (imageIndex >= 0 && imageIndex < static_cast<int>(terminalLines.size()))
        ShowImage(terminalLines, imageIndex, RotationOf(outLine), FillColor::Tip);
}
