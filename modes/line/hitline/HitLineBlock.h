#pragma once
// One cell of the hit-line board: a box or a paintable cell, with the border pieces of the
// shape's outline. It holds no rule; the board tells it what to show.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "modes/line/hitline/rules/HitLineBoard.h"

class HitLineBlock : public engine::Cloneable<HitLineBlock> {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Image> box;
    engine::Ref<engine::Image> line;
    engine::Ref<engine::RectTransform> border;
    // One image per piece but `down`, in BorderCornerStatus order from right_up_outbend.
    std::vector<engine::Ref<engine::Image>> pieces;
    engine::Ref<engine::Image> up, down, left, right;

    int id = -1;
    std::vector<BorderCornerStatus> cornerList;

    template <class V>
    void Fields(V& v) {
        v("rectTransform", rectTransform);
        v("box", box);
        v("line", line);
        v("border", border);
        v("pieces", pieces);
        v("up", up);
        v("down", down);
        v("left", left);
        v("right", right);
    }

    void Init(int index, bool paintable);
    void HideAllBorder();
    float GetSideLength() const;
    void SetBorder(BorderCornerStatus status);
    bool ContainsBorder(BorderCornerStatus status) const;
    bool canPaint() const { return m_canPaint; }
    engine::Vector2 downPos() const { return m_downPos; }
    engine::Vector2 upPos() const { return m_upPos; }
    engine::Vector2 leftPos() const { return m_leftPos; }
    engine::Vector2 rightPos() const { return m_rightPos; }
    // The cell's place in the board's coordinates.
    engine::Vector2 LocalPosition() const;

private:
    bool m_canPaint = false;
    engine::Vector2 m_downPos, m_upPos, m_leftPos, m_rightPos;
};
