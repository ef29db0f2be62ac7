/*
 * Shows one tray hexagon and broadcasts its piece id when it is touched.
 */
#include "modes/block/hexfill/SixRequirement.h"

#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"

void SixRequirement::Init(const engine::SpritePtr& sprite, engine::Color color, int index_) {
    SetContent(sprite, color);
    SetIndex(index_);
}

void SixRequirement::SetContent(const engine::SpritePtr& sprite, engine::Color color) {
    if (auto* c = _content.Get()) {
        c->SetSprite(sprite);
        c->SetColor(color);
    }
}

// Index 0 marks an empty hexagon and sends nothing. The listener check keeps a touch quiet while
// no controller is subscribed.
void SixRequirement::OnPointerDown(engine::PointerEventData&) {
    if (index > 0 && Messenger<int>::CheckListener(MessageDefines::SixFillRequirementDown))
        Messenger<int>::Broadcast<MessageDefines::SixFillRequirementDown>(index);
}
