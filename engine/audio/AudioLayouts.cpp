/*
 * Copies layout properties onto an AudioSource and registers that function, with the callable
 * methods, under the layout name.
 */
#include "engine/audio/AudioLayouts.h"

#include <mutex>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/layout/ComponentRegistry.h"

namespace engine {
namespace {

void ApplySource(AudioSource& s, LayoutProps& p) {
    std::string path;
    // Without a clip value the source keeps its clip. An empty path clears it, and so does a
    // failed load, which also reports an error.
    if (p.Get("clip", path)) {
        AudioClipPtr clip = path.empty() ? nullptr : AudioClip::Load(path);
        if (!path.empty() && !clip) p.Error("clip", "could not be loaded from '" + path + "'");
        s.SetClip(clip);
    }
    // Left unset on purpose: each is read only after Get reports a value.
    float f;
    bool b;
    if (p.Get("loop", b)) s.SetLoop(b);
    if (p.Get("volume", f)) s.SetVolume(f);
    if (p.Get("mute", b)) s.SetMute(b);
    if (p.Get("pitch", f)) s.SetPitch(f);
    if (p.Get("enabled", b)) s.SetEnabled(b);
}

}  // namespace

void RegisterAudioComponents() {
    static std::once_flag once;
    // Repeated or concurrent calls register once; later callers wait until the first has finished.
    std::call_once(once, [] {
        using R = ComponentRegistry;
        R::Register<AudioSource>("AudioSource", ApplySource);
        R::RegisterMethod<AudioSource>("AudioSource", "Play", &AudioSource::Play);
        R::RegisterMethod<AudioSource>("AudioSource", "Stop", &AudioSource::Stop);
        R::RegisterMethod<AudioSource>("AudioSource", "Pause", &AudioSource::Pause);
    });
}

}  // namespace engine
