/*
 * Adds the start delay to the longer of duration and lifetime, or to the lifetime alone when
 * nothing is emitted over time: delay 1, duration 2 and lifetime 3 give 4.
 */
#include "framework/widgets/ParticleUtil.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"

float ParticleUtil::GetParticleSystemDuration(const engine::ParticleSystem* ps) {
    if (!ps || !ps->emission().enabled || ps->main().loop) return 0;
    const float delay = ps->main().startDelay;
    if (ps->emission().rateOverTime <= 0) return delay + ps->main().startLifetime;
    return delay + std::max(ps->main().duration, ps->main().startLifetime);
}
