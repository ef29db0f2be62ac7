#pragma once
// The first scene until the start-up sequence exists: the window manager's
// objects and a few shared windows opened through it (background, a scroll
// list, a yes/no question, and a toast after the answer).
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
