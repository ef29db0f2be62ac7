#include "backend/social/MyFaceBookManager.h"

#include "engine/core/Log.h"
#include "engine/platform/FacebookSdk.h"
#include "framework/resources/AppConfig.h"

void MyFaceBookManager::InitFBSDK() {
    auto& sdk = engine::platform::FacebookSdk::Instance();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // The stand-in cannot be started from here; it reports itself started only when told.
    engine::Log::Info("Facebook SDK: start asked for app id \"" + AppConfig::FaceBookId() + "\"");
}
