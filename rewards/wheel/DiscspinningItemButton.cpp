/*
 * Fills one wheel slot with its place, label and picture, passing over a text or image the layout
 * left unset.
 */
#include "rewards/wheel/DiscspinningItemButton.h"

#include "engine/core/GameObject.h"

void DiscspinningItemButton::InitButton(const std::string& text, engine::SpritePtr sprite, int slot) {
    id = slot;
    if (auto* t = itemText.Get()) t->SetText(text);
    if (auto* image = itemImage.Get()) {
        image->SetEnabled(sprite != nullptr);
        // Moved only after the null test above, since the move empties it.
        if (sprite) image->SetSprite(std::move(sprite));
    }
    gameObject()->SetActive(true);
}
