/*
 * Sets up a line cell, reports pointer events on it by id, and switches its images. Init places
 * the cell and picks its terminal image; the static ShowImage and HideImage overloads do the
 * switching for a list of alternatives or for a single image. An image is switched through its
 * game object's active flag, and null images are skipped throughout.
 */
#include "modes/line/blocks/BaseBlock.h"

#include "engine/core/GameObject.h"
#include "framework/debug/Debugger.h"
#include "framework/events/Messenger.h"

using engine::Color;
using engine::Image;
using engine::Ref;

namespace {

bool Shown(const Image* image) {
    // activeSelf is the object's own flag, so an image under an inactive parent still counts as
    // shown and still gets hidden.
    return image && image->gameObject()->activeSelf();
}

void Turn(Image* image, float rotation) {
    // The image must not be null here; the callers test it first.
    if (auto* rt = image->gameObject()->GetComponent<engine::RectTransform>()) rt->SetLocalEulerZ(rotation);
}

}  // namespace

void BaseBlock::Init(int index, engine::Vector2 position, engine::Vector3 scale, int imageIndex_,
                     std::map<LineDirection, int> around) {
    // The id must be set before pointer reports mean anything, since it is all that tells
    // listeners which cell was touched.
    id = index;
    aroundBlock = std::move(around);
    if (auto* rt = rectTransform.Get()) {
        rt->SetAnchoredPosition(position);
        rt->SetLocalScale(scale);
    }
    imageIndex = imageIndex_;
    // Both branches clear what an earlier Init showed: a new index hides the other terminals, and
    // a negative one hides them all.
    if (imageIndex < 0)
        HideImage(terminals);
    else
        ShowImage(terminals, imageIndex, 0);
}

void BaseBlock::ReportPointer(MessageDefines key) const {
    Messenger<int>::Broadcast(key, id);
}

void BaseBlock::OnPointerEnter(engine::PointerEventData&) {
    ReportPointer(MessageDefines::OnBlockPointEnter);
}

void BaseBlock::OnPointerExit(engine::PointerEventData&) {
    ReportPointer(MessageDefines::OnBlockPointExit);
}

void BaseBlock::OnPointerDown(engine::PointerEventData&) {
    tarvolen::Debugger::Log("OnPointerDown");
    ReportPointer(MessageDefines::OnBlockButtonDown);
}

// Both overloads are empty so that a cell kind without named effects need not override them.
void BaseBlock::HandleBlock(const std::string&) {}
void BaseBlock::HandleBlock(const std::string&, LineDirection) {}

void BaseBlock::ShowImage(const std::vector<Ref<Image>>& images, int index, float rotation) {
    for (int i = 0; i < static_cast<int>(images.size()); ++i) {
        Image* image = images[i].Get();
        if (!image) continue;
        // A negative or too large index matches no i, so the loop only hides.
        if (i == index) {
            // The turn comes before activation, so the image does not become active at its old
            // angle.
            Turn(image, rotation);
            image->gameObject()->SetActive(true);
        } else if (Shown(image)) {
            image->gameObject()->SetActive(false);
        }
    }
}

void BaseBlock::ShowImage(const std::vector<Ref<Image>>& images, int index, float rotation, Color color) {
    ShowImage(images, index, rotation);
    // The call above accepts an index outside the list, but the lookup for the tint does not,
    // hence the range test.
    if (index >= 0 && index < static_cast<int>(images.size()))
        if (Image* image = images[index].Get()) image->SetColor(color);
}

void BaseBlock::ShowImage(Image* image, const engine::SpritePtr& sprite, float rotation) {
    if (!image) return;
    // The sprite goes on before the shared overload turns and activates the image.
    image->SetSprite(sprite);
    ShowImage(image, rotation);
}

void BaseBlock::ShowImage(Image* image, Color color, float rotation) {
    if (!image) return;
    image->SetColor(color);
    ShowImage(image, rotation);
}

void BaseBlock::ShowImage(Image* image, float rotation) {
    if (!image) return;
    Turn(image, rotation);
    image->gameObject()->SetActive(true);
}

void BaseBlock::HideImage(const std::vector<Ref<Image>>& images) {
    for (const auto& ref : images)
        if (Image* image = ref.Get(); Shown(image)) image->gameObject()->SetActive(false);
}

void BaseBlock::HideImage(const std::vector<Ref<Image>>& images, Color color) {
    for (const auto& ref : images)
        if (Image* image = ref.Get(); Shown(image)) {
            image->gameObject()->SetActive(false);
            image->SetColor(color);
        }
}

void BaseBlock::HideImage(Image* image) {
    // A single image is switched off without asking whether it is shown; doing so twice leaves the
    // same state.
    if (image) image->gameObject()->SetActive(false);
}
