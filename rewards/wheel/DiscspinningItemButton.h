#pragma once
// One slot of the wheel: its picture, its label and its place on the wheel.
#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class DiscspinningItemButton : public engine::Cloneable<DiscspinningItemButton> {
public:
    DiscspinningItemButton() = default;
    DiscspinningItemButton(const DiscspinningItemButton&) = default;

    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> itemText;
    int id = -1;

    // Shows the slot with its label and picture; without a picture the image is switched off.
    void InitButton(const std::string& text, engine::SpritePtr sprite, int slot);

    template <class V>
    void Fields(V& v) {
        v("itemImage", itemImage);
        v("itemText", itemText);
    }
};
