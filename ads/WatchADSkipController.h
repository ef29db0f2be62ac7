#pragma once
// The level-skip button of a play screen: a rewarded video skips the level. It knows nothing of
// levels: it shows the video and, on success, raises OnADSkip for whichever board listens.
// SwitchADSkipButton turns the button on and off around a level's end.
#include <string>

#include "ads/AdResult.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class WatchADSkipController : public engine::Cloneable<WatchADSkipController> {
public:
    static constexpr const char* HIT_LINE_PLACE = "skip_rollingpaint";

    engine::Ref<engine::Button> adButton;

    template <class V>
    void Fields(V& v) {
        v("adButton", adButton);
    }

    // A disabled button ignores clicks.
    void SwitchADButton(bool isOpen);
    void OnClickADSkipButton();
    void OnAdResult(AdResult result, const std::string& name, const std::string& placementid,
                    const std::string& places);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
