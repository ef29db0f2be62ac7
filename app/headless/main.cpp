// Runs the game without a window: starts the engine, plays some frames and
// prints a one-line summary. Used on machines with no display and by tests.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

class FrameCounter : public engine::Component {
public:
    int frames = 0;

protected:
    void Update() override { ++frames; }
};

}  // namespace

int main(int argc, char** argv) {
    int frames = 120;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: game_headless [--frames N]\n");
            return 0;
        }
    }
    if (frames < 0) frames = 0;
    engine::Engine game;
    auto* root = engine::GameObject::Create("Headless");
    auto* counter = root->AddComponent<FrameCounter>();
    for (int i = 0; i < frames; ++i) game.Tick(1.0 / 60.0);
    std::printf("headless: %d frames, %.2f s of game time, %zu components\n", counter->frames, engine::Time::time(),
                game.ComponentCount());
    return 0;
}
