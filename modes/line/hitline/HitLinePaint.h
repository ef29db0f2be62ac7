#pragma once
// The hit-line brush and its painting: moves the brush as the board commands, keeps the line
// images of the segments by number, and plays the trail, the particles and the stop animation.
#include <functional>
#include <map>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class HitLinePaint : public engine::Cloneable<HitLinePaint> {
public:
    std::vector<engine::SpritePtr> brushs;
    std::vector<engine::Color> colors;
    std::vector<engine::Color> liziColors;
    engine::Ref<engine::RectTransform> brush;
    engine::Ref<engine::Image> brushImage;
    engine::Ref<engine::RectTransform> brushHead;
    engine::Ref<engine::Image> line;  // the template; shown, it marks the start cell
    engine::Ref<engine::RectTransform> lineParent;
    engine::Ref<engine::ParticleSystem> movingLizi;
    engine::Ref<engine::ParticleSystem> hitLizi;
    engine::Ref<engine::TrailRenderer> tuowei;
    engine::Ref<engine::Animator> hitAnimator;
    engine::Ref<engine::Canvas> brushCanvas;

    std::map<int, engine::Ref<engine::Image>> lineDict;

    template <class V>
    void Fields(V& v) {
        v("brushs", brushs);
        v("colors", colors);
        v("liziColors", liziColors);
        v("brush", brush);
        v("brushImage", brushImage);
        v("brushHead", brushHead);
        v("line", line);
        v("lineParent", lineParent);
        v("movingLizi", movingLizi);
        v("hitLizi", hitLizi);
        v("tuowei", tuowei);
        v("hitAnimator", hitAnimator);
        v("brushCanvas", brushCanvas);
    }

    void OnPlayWindowStateChange(bool isCover);
    void Clear();
    void SetScale(float scale);
    void OnInit();
    void SetStartLine(engine::Vector2 point);
    void SetPaintColor(int colorIndex);
    void AddLine(int index);
    // `sprite` null: a plain rectangle in the line colour.
    void SetLine(int index, const engine::SpritePtr& sprite, float rotation);
    void UpdateLine(int index, engine::Vector2 point, engine::Vector2 size);
    engine::Vector2 GetBrushHeadPosition() const;
    void DoMoveBrush(engine::Vector2 point, float time, std::function<void(engine::Vector2)> update,
                     std::function<void()> onEnd);
    void OnFinished();
    engine::Vector2 GetBrushPosition() const;
    void SetBrushPostition(engine::Vector2 point);
    void SetBrushRotation(float rotation);
    // Stops a move under way without its end (a new level or a skip).
    void StopBrush();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartMoveingLizi();
    void StartHitLizi();
    void CloseAllParticle();

    std::function<void(engine::Vector2)> updateFunc;
    std::function<void()> onEndFunc;
    engine::Tween move;
};
