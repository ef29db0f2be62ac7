/*
 * Keeps the choice of click sound in one place for all callers.
 */
#include "framework/ui/WindowSounds.h"

#include "framework/audio/AudioManager.h"

void PlayWindowClickSound() {
    AudioManager::Instance()->Play(AudioType::ClikcButton);
}
