#pragma once
// How long a one-shot particle system shows: 0 for none, one that emits nothing or one that loops.
namespace engine {
class ParticleSystem;
}

class ParticleUtil {
public:
    static float GetParticleSystemDuration(const engine::ParticleSystem* ps);
};
