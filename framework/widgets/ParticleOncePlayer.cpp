/*
 * Shows the object and hides it again from a coroutine; a restart stops the earlier coroutine
 * first, or its old countdown would hide the effect too soon.
 */
#include "framework/widgets/ParticleOncePlayer.h"

#include "engine/core/GameObject.h"

void ParticleOncePlayer::Play() {
    gameObject()->SetActive(true);
    if (duration <= 0) return;
    StopAllCoroutines();
    StartCoroutine(HideLater());
}

engine::Task ParticleOncePlayer::HideLater() {
    co_await engine::Seconds(duration);
    gameObject()->SetActive(false);
}
