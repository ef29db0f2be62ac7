/*
 * Sends test calls to the native side by method name with string arguments. The label holds
 * whichever came last: the dialog call's return value or a message called back.
 */
#include "framework/utils/AndroidTest.h"

#include "engine/platform/DeviceBridge.h"
#include "framework/debug/Debugger.h"

using engine::platform::DeviceBridge;

void AndroidTest::OnClickShowDialog() {
    tarvolen::Debugger::LogTest("AndroidTest: ShowDialog");
    m_label = DeviceBridge::Instance().CallNative("ShowDialog", {"Bridge test", "Dialog from the game"});
}

void AndroidTest::OnClickShowToast() {
    tarvolen::Debugger::LogTest("AndroidTest: ShowToast");
    DeviceBridge::Instance().CallNative("ShowToast", {"Toast from the game"});
}

// The first two arguments are the object and method to call back, matched as text, so renaming
// receiveMessage means changing this string too.
void AndroidTest::OnClickCallBack() {
    tarvolen::Debugger::LogTest("AndroidTest: CallBack");
    DeviceBridge::Instance().CallNative("CallBack",
                                        {"ReceiveObject", "receiveMessage", "Message from the game"});
}

void AndroidTest::receiveMessage(const std::string& message) {
    m_label = message;
}
