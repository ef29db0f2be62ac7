#pragma once
// Keeps particle effects the same size on screens of any shape: scales the systems and their
// start speeds by the canvas' aspect ratio (taken when created) times the scale asked for.
// Each SetScale multiplies again.
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ParticleScaler : public engine::Cloneable<ParticleScaler> {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> _partiles;
    float _scale = 1;

    void SetScale(float scale);

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("_partiles", _partiles);
    }

protected:
    void Awake() override;
};
