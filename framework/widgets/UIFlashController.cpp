/*
 * Moves a texture offset of the image's material a little each frame to make a light sweep. Start
 * picks the image and warns once if its material cannot be used; Update looks the material up
 * again each frame, so it follows a change of material on the image.
 */
#include "framework/widgets/UIFlashController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

engine::Material* UIFlashController::material() const {
    engine::Graphic* g = m_graphic.Get();
    engine::Material* m = g ? g->material() : nullptr;
    return m && m->HasTexture(TEXTURE_PROPERTY) ? m : nullptr;
}

void UIFlashController::Start() {
    m_graphic = GetComponent<engine::Image>();
    if (!material())
        engine::Log::Warning("UIFlashController on '" + gameObject()->name() +
                             "': its image has no material with " + TEXTURE_PROPERTY + "; no light moves");
}

void UIFlashController::Update() {
    engine::Material* m = material();
    if (!m) return;
    engine::Vector2 offset = m->GetTextureOffset(TEXTURE_PROPERTY);
    offset.x -= speed * static_cast<float>(engine::Time::deltaTime());
    // At speed 0.5 a sweep from 0 takes about two seconds. The overshoot is dropped: -1.02 becomes
    // 0, not -0.02.
    if (offset.x < -1) offset.x = 0;
    m->SetTextureOffset(TEXTURE_PROPERTY, offset);
}
