/*
 * Multiplies the present local scale and constant start speeds of the listed systems by one
 * factor, first on creation and again on each later call. The factors therefore build up: with a
 * canvas scale of 1, asking for 2 and then 0.5 ends at the starting size.
 */
#include "framework/widgets/ParticleScaler.h"

#include "engine/core/Transform.h"
#include "framework/ui/UIManager.h"

void ParticleScaler::Awake() {
    // Must be read before SetScale, which multiplies by it.
    _scale = UIManager::Instance()->GetCanvasChangeScale();
    SetScale(1);
}

void ParticleScaler::SetScale(float scale) {
    const float a = _scale * scale;
    for (auto& ref : _partiles) {
        engine::ParticleSystem* ps = ref.Get();
        if (!ps) continue;
        engine::Transform& t = ps->transform();
        t.SetLocalScale(t.localScale() * a);
        engine::MinMaxValue& speed = ps->main().startSpeed;
        switch (speed.mode) {
            case engine::MinMaxValue::Mode::Constant:
                speed.constant *= a;
                break;
            case engine::MinMaxValue::Mode::TwoConstants:
                speed.constantMin *= a;
                speed.constantMax *= a;
                break;
            // Curve speeds keep their values; such a system has only its transform scaled.
            case engine::MinMaxValue::Mode::Curve:
            case engine::MinMaxValue::Mode::TwoCurves:
                break;
        }
    }
}
