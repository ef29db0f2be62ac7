#pragma once
// Lets window layouts carry sound sources: registers AudioSource with the
// layout component registry. Keys: "clip" (asset path), "loop", "volume",
// "mute", "pitch", "enabled"; layout events may call Play, Stop and Pause.
// Call once at start-up; calling again does nothing.
namespace engine {

void RegisterAudioComponents();

}  // namespace engine
