#pragma once
// The touch relay of the pairs and fill boards: turns the cells' pointer events and the device's
// touch phases into the board's input states (OnPostSquareInput), owns the pair colours, and moves
// a coloured finger marker under a touch that began on a cell.
//
// A stroke is a down on a cell, the enters and exits that follow, and OnInputUP with -1 when the
// first touch ends or is cancelled (a cancelled touch ends its stroke like a lifted finger).
// While enabled the relay is the only listener of the cells' keys (3, 4, 5).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"

class SquareBlockInput : public engine::Cloneable<SquareBlockInput> {
public:
    engine::Ref<engine::Image> inputImage;                // the finger marker
    engine::Ref<engine::RectTransform> inputImageParent;  // the marker is placed in its coordinates
    std::vector<engine::Color> imageColors;               // pair colours by colour index
    engine::Color defauleImageColor = engine::Color::White();
    bool isTouched = false;

    template <class V>
    void Fields(V& v) {
        v("inputImage", inputImage);
        v("inputImageParent", inputImageParent);
        v("imageColors", imageColors);
        v("defauleImageColor", defauleImageColor);
    }

    void OnBlockButtonDown(int id);
    void OnBlockButtonEnter(int id);
    void OnBlockButtonExit(int id);
    void OnInputUp();
    // The marker's colour: the pair's, or the default for -1 and indices past the list.
    void ChangeInputImageColor(int colorIndex);
    void SetInputImageScale(float scale);
    const std::vector<engine::Color>& GetImageColorList() const { return imageColors; }
    engine::Color GetColor(int index) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Shows the marker at the touch (mapped into inputImageParent; left where it was when that
    // fails) or hides it.
    void ShowMarker(const engine::Touch& touch, bool shown);
};
