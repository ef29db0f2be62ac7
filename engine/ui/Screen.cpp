/*
 * Reads the screen size from the UI system and sets it there, answering with the reference size of
 * 1080 by 1920 while no engine is current.
 */
#include "engine/ui/Screen.h"

#include "engine/core/Engine.h"
#include "engine/ui/UISystem.h"

namespace engine {

int Screen::width() {
    UISystem* ui = Engine::Current() ? &UISystem::Get() : nullptr;
    return ui ? ui->screenWidth() : kReferenceWidth;
}

int Screen::height() {
    UISystem* ui = Engine::Current() ? &UISystem::Get() : nullptr;
    return ui ? ui->screenHeight() : kReferenceHeight;
}

void Screen::SetResolution(int width, int height) {
    UISystem::Get().SetScreenSize(width, height);
}

}  // namespace engine
