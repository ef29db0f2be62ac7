#pragma once
// Turns the first touch into the board's drag messages: after a piece's press (OnPressJigsawBlcok,
// 67), every frame the touch lasts sends OnMovingJigsawBlock (68) with the piece and the finger's
// point in the pieces' panel, lifted 100 units so the piece shows above the finger; the frame the
// touch is gone sends OnReleaseJigsawBlock (69).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class JigsawInput : public engine::Cloneable<JigsawInput> {
public:
    engine::Ref<engine::RectTransform> _jigsawsPanel;
    int movingBlock = -1;
    engine::Vector2 movingOffset{0, 100};

    template <class V>
    void Fields(V& v) {
        v("_jigsawsPanel", _jigsawsPanel);
    }

    JigsawInput() = default;
    JigsawInput(const JigsawInput& other) : Cloneable(other), _jigsawsPanel(other._jigsawsPanel) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnPress(int id) { movingBlock = id; }
};
