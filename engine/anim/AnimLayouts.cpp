#include "engine/anim/AnimLayouts.h"

#include <mutex>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/layout/ComponentRegistry.h"

namespace engine {
namespace {

void ApplyAnimator(Animator& a, LayoutProps& p) {
    std::string path;
    if (p.Get("controller", path)) {
        if (path.empty())
            a.SetController(std::shared_ptr<const AnimatorController>());
        else if (!a.SetController(path))
            p.Error("controller", "could not be loaded from '" + path + "'");
    }
    float f;
    bool b;
    if (p.Get("speed", f)) a.SetSpeed(f);
    if (p.Get("enabled", b)) a.SetEnabled(b);
}

// A number, or [min, max] for a random value between two constants.
void ReadMinMax(LayoutProps& p, const char* key, MinMaxValue& out) {
    const LayoutProps::Json* v = p.Raw(key);
    if (!v) return;
    if (v->is_number()) {
        float f = 0;
        p.Get(key, f);
        out.mode = MinMaxValue::Mode::Constant;
        out.constant = f;
        return;
    }
    std::vector<float> range;
    if (p.Get(key, range)) {
        if (range.size() != 2) return void(p.Error(key, "is not a number or [min, max]"));
        out.mode = MinMaxValue::Mode::TwoConstants;
        out.constantMin = range[0];
        out.constantMax = range[1];
    }
}

void ApplyParticles(ParticleSystem& ps, LayoutProps& p) {
    auto& m = ps.main();
    float f;
    int i;
    bool b;
    Color c;
    if (p.Get("duration", f)) m.duration = f;
    if (p.Get("loop", b)) m.loop = b;
    if (p.Get("startDelay", f)) m.startDelay = f;
    if (p.Get("startLifetime", f)) m.startLifetime = f;
    ReadMinMax(p, "startSpeed", m.startSpeed);
    if (p.Get("startSize", f)) m.startSize = f;
    if (p.Get("startColor", c)) m.startColor = c;
    if (p.Get("playOnAwake", b)) m.playOnAwake = b;
    if (p.Get("maxParticles", i)) m.maxParticles = i;
    if (p.Get("randomSeed", i)) ps.SetRandomSeed(static_cast<uint32_t>(i));
    if (const LayoutProps::Json* e = p.Raw("emission")) {
        if (!e->is_object()) {
            p.Error("emission", "is not an object");
        } else {
            LayoutProps ep = p.Nested(*e, "emission");
            if (ep.Get("enabled", b)) ps.emission().enabled = b;
            if (ep.Get("rateOverTime", f)) ps.emission().rateOverTime = f;
            if (ep.Get("burstCount", i)) ps.emission().burstCount = i;
            for (auto& k : ep.UnreadKeys()) ep.Warn("unknown property '" + k + "' ignored.");
        }
    }
    if (p.Get("rendererEnabled", b)) ps.renderer().enabled = b;
    if (p.Get("sortingOrder", i)) ps.renderer().sortingOrder = i;
    if (p.Get("enabled", b)) ps.SetEnabled(b);
}

void ApplyTrail(TrailRenderer& t, LayoutProps& p) {
    float f;
    int i;
    bool b;
    Color c;
    if (p.Get("time", f)) t.SetTime(f);
    if (p.Get("widthMultiplier", f)) t.SetWidthMultiplier(f);
    if (p.Get("startWidth", f)) t.SetStartWidth(f);
    if (p.Get("endWidth", f)) t.SetEndWidth(f);
    if (p.Get("startColor", c)) t.SetStartColor(c);
    if (p.Get("endColor", c)) t.SetEndColor(c);
    if (p.Get("minVertexDistance", f)) t.SetMinVertexDistance(f);
    if (p.Get("emitting", b)) t.SetEmitting(b);
    if (p.Get("sortingOrder", i)) t.SetSortingOrder(i);
    if (p.Get("enabled", b)) t.SetEnabled(b);
}

}  // namespace

void RegisterAnimComponents() {
    static std::once_flag once;
    std::call_once(once, [] {
        using R = ComponentRegistry;
        R::Register<Animator>("Animator", ApplyAnimator);
        R::Register<ParticleSystem>("ParticleSystem", ApplyParticles);
        R::Register<TrailRenderer>("TrailRenderer", ApplyTrail);
        // Layout events take no arguments: their Stop keeps the live dots.
        R::RegisterMethod<ParticleSystem>("ParticleSystem", "Play", &ParticleSystem::Play);
        R::RegisterMethod<ParticleSystem>("ParticleSystem", "Stop",
                                          static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop));
        R::RegisterMethod<ParticleSystem>("ParticleSystem", "Clear", &ParticleSystem::Clear);
        R::RegisterMethod<TrailRenderer>("TrailRenderer", "Clear", &TrailRenderer::Clear);
    });
}

}  // namespace engine
