#pragma once
// Turns the device's back key (escape) into OnClickSystemEscape (27) for the uncovered windows
// that listen; with nobody listening the press is ignored.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class SystemEscape : public engine::Cloneable<SystemEscape> {
protected:
    void Update() override;
};
