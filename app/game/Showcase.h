#pragma once
// A fixed scene of the shared windows for the render test and benchmark: the
// window manager's objects and a few windows opened through it (background, a
// scroll list, a yes/no question, and a toast after the answer). The game itself
// starts with the loading scene (Boot.h).
#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace game {

class Showcase : public engine::Component {
public:
    // Makes the persistent objects (window manager, event system) and starts the showcase.
    static Showcase* Launch();
    bool Ready() const { return m_ready; }

protected:
    void Start() override;

private:
    engine::Task Run();
    void BuildList();
    void OnInitedWindows() {}
    bool m_ready = false;
};

}  // namespace game
