#pragma once
// One cell of the hexagon board: its base image (to fill or an obstacle), the coloured image of a
// shadow or a placed piece, the hint highlight, and a trigger that hears the dragged piece's
// hexagons. A touch on a covered cell lifts its piece (SixFillBlockDown); while empty it reports
// each physics step a dragged hexagon overlaps it (SixFillRequirementTriggerStay) and the end
// of the overlap (SixFillRequirementTriggerExit). The pass animation sets it flying.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class SixBlock : public engine::Cloneable<SixBlock>,
                 public engine::IPointerDownHandler,
                 public engine::TriggerHandler2D {
public:
    template <class V>
    void Fields(V& v) {
        v("_content", _content);
        v("_fill", _fill);
        v("_tip", _tip);
        v("_rigidbody2D", _rigidbody2D);
        v("_effectPanel", _effectPanel);
    }

    void Init(const engine::SpritePtr& sprite, engine::Color color, int w, int h, int index);
    void SetFill(engine::Color color);
    void ClearFill();
    void SetTip(engine::Color color);
    void ClearTip();
    void SetIndex(int index);
    int GetCurrentIndex() const { return index; }
    bool CanFill() const { return index == 0; }
    void AddForce(engine::Vector2 force, float torque);

    int W() const { return w; }
    int H() const { return h; }
    engine::Image* Fill() const { return _fill.Get(); }
    engine::Image* Tip() const { return _tip.Get(); }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override { Report(other); }
    void OnTriggerStay2D(engine::Collider2D* other) override { Report(other); }
    void OnTriggerExit2D(engine::Collider2D* other) override;

    engine::Ref<engine::Image> _content;
    engine::Ref<engine::Image> _fill;
    engine::Ref<engine::Image> _tip;
    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
    engine::Ref<engine::RectTransform> _effectPanel;

private:
    void Report(engine::Collider2D* other);

    int index = 0;
    int w = 0;
    int h = 0;
};
