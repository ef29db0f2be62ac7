#pragma once
// A test scene's component for trying three backend operations by hand: the attribution post,
// a social-account bind and a diamond change, for UserId with FacebookToken. A success shows
// the reply text in Output; a failure with code 609 shows "Invalid auth token".
//
// No user or token is built in: whoever places the component sets both.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class NetworkDemo : public engine::Component {
public:
    std::string UserId;
    std::string FacebookToken;
    engine::Ref<engine::Text> Output;

    void PostAppflyer();
    void BindSNS();
    void UploadDiamond();

private:
    void Show(const std::string& text);
    void ShowFailure(int code);
};
