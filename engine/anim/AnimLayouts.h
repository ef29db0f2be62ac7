#pragma once
// Lets window layouts carry animators, particle systems and trails: registers
// them with the layout component registry under "Animator", "ParticleSystem"
// and "TrailRenderer" (properties in ASSETS.md). Call once at start-up;
// calling again does nothing.
namespace engine {

void RegisterAnimComponents();

}  // namespace engine
