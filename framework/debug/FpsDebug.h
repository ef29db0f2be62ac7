#pragma once
// Frame-rate read-out: the frames counted over at least 0.2 s, shown as a whole number.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace tarvolen {

class FpsDebug : public engine::Component {
public:
    // Where the read-out shows, from its layout; without one it only keeps fpsText().
    engine::Ref<engine::Text> fps;
    // What the read-out shows ("60"); empty until the first update.
    const std::string& fpsText() const { return m_fps; }

    // Seconds and frame counts in double: float sums of frame times drift within minutes.
    double currentTime = 0;
    double lateTime = 0;
    double framesNum = 0;
    double fpsTime = 0;

protected:
    void Update() override;

private:
    std::string m_fps;
};

}  // namespace tarvolen
