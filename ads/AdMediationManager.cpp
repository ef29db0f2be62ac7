#include "ads/AdMediationManager.h"

void AdMediationManager::ShowVideo(AdMediationResult /*result*/, const std::string& places) {
    recordedCalls.push_back("ShowVideo(" + places + ")");
}
