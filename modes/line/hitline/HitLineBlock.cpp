/*
 * Shows one cell: the box image where nothing can be painted, and the outline pieces and edge
 * lines that the board hands over one status at a time. Init must run before the borders are set,
 * because it empties the status list and hides what an earlier level lit, while SetBorder only
 * adds. Unset image references are skipped, and a missing rect transform gives side length and
 * position zero.
 */
#include "modes/line/hitline/HitLineBlock.h"

#include "engine/core/GameObject.h"

namespace {

void Show(const engine::Ref<engine::Image>& image, bool on) {
    if (auto* i = image.Get()) i->gameObject()->SetActive(on);
}

}  // namespace

void HitLineBlock::Init(int index, bool paintable) {
    cornerList.clear();
    id = index;
    HideAllBorder();
    if (auto* b = border.Get()) b->gameObject()->SetActive(true);
    m_canPaint = paintable;
    Show(box, !paintable);
    Show(line, false);
    const engine::Vector2 at = LocalPosition();
    // The four points are the middles of the cell's edges, with y growing upwards: a cell at (50,
    // 100) with side 80 gets its lower point at (50, 60) and its right one at (90, 100). They are
    // computed only here, so the cell must be in its place before Init runs.
    const float half = GetSideLength() / 2;
    m_downPos = {at.x, at.y - half};
    m_upPos = {at.x, at.y + half};
    m_leftPos = {at.x - half, at.y};
    m_rightPos = {at.x + half, at.y};
}

void HitLineBlock::HideAllBorder() {
    for (const auto& piece : pieces) Show(piece, false);
    for (const auto* edge : {&up, &down, &left, &right}) Show(*edge, false);
}

float HitLineBlock::GetSideLength() const {
    auto* rt = rectTransform.Get();
    return rt ? rt->size().x : 0.f;
}

engine::Vector2 HitLineBlock::LocalPosition() const {
    auto* rt = rectTransform.Get();
    if (!rt) return {};
    const engine::Vector3 p = rt->localPosition();
    return {p.x, p.y};
}

void HitLineBlock::SetBorder(BorderCornerStatus status) {
    using B = BorderCornerStatus;
    cornerList.push_back(status);
    if (auto* b = border.Get()) b->gameObject()->SetActive(true);
    const int n = static_cast<int>(status);
    // Status n lights pieces[n - 1]; a value of 0 or one past the list lights no piece, but its
    // edge lines below are still shown.
    if (n > 0 && n <= static_cast<int>(pieces.size())) Show(pieces[static_cast<size_t>(n - 1)], true);
    switch (status) {
        case B::down:
        case B::down_right_straight:
        case B::down_left_straight:
            Show(down, true);
            break;
        case B::right_up_outbend:
            Show(right, true), Show(up, true);
            break;
        case B::left_up_outbend:
            Show(left, true), Show(up, true);
            break;
        case B::right_down_outbend:
            Show(right, true), Show(down, true);
            break;
        case B::left_down_outbend:
            Show(left, true), Show(down, true);
            break;
        case B::right_up_straight:
        case B::right_down_straight:
        case B::right_up_insidebend:
            Show(right, true);
            break;
        case B::left_up_straight:
        case B::left_down_straight:
        case B::left_up_insidebend:
            Show(left, true);
            break;
        case B::up_right_straight:
        case B::up_left_straight:
        case B::up_left_insidebend:
        case B::up_right_insidebend:
            Show(up, true);
            break;
    }
}

bool HitLineBlock::ContainsBorder(BorderCornerStatus status) const {
    for (auto s : cornerList)
        if (s == status) return true;
    return false;
}
