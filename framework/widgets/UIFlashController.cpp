#include "framework/widgets/UIFlashController.h"

#include "engine/core/Time.h"

engine::Vector2 UIFlashController::GetTextureOffset(const std::string& property) const {
    return property == TEXTURE_PROPERTY ? m_offset : engine::Vector2{};
}

void UIFlashController::SetTextureOffset(const std::string& property, engine::Vector2 offset) {
    if (property == TEXTURE_PROPERTY) m_offset = offset;
}

void UIFlashController::Update() {
    float x = m_offset.x - speed * static_cast<float>(engine::Time::deltaTime());
    if (x < -1) x = 0;
    m_offset.x = x;
}
