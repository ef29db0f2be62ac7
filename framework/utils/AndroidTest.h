#pragma once
// Test buttons for the native bridge: each sends test data to a method of the app's native
// side; answers and call-backs show in the label.
#include <string>

#include "engine/core/Component.h"

class AndroidTest : public engine::Component {
public:
    // "ShowDialog" with a title and a text; its answer shows in the label.
    void OnClickShowDialog();
    // "ShowToast" with one text.
    void OnClickShowToast();
    // Asks the native side to call receiveMessage of "ReceiveObject" back with a text.
    void OnClickCallBack();
    // The native side's call-back.
    void receiveMessage(const std::string& message);

    const std::string& label() const { return m_label; }

private:
    std::string m_label;
};
