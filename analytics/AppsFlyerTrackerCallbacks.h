#pragma once
// The object the attribution SDK delivers its messages to (a persistent "AppsFlyerTrackerCallbacks").
// Conversion data goes to AppsFlyerManager first and then to the start-up's own callback; the
// other three messages are received and ignored. While enabled it also hands the user id's
// arrival (OnGetUserId) to the manager, so a post that waited for one goes out.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"

class AppsFlyerTrackerCallbacks : public engine::Component {
public:
    using ReceiveConversionData = std::function<void(const std::optional<std::string>& conversionData)>;

    ReceiveConversionData ReceiveConversion;

    void didReceiveConversionData(const std::optional<std::string>& conversionData);
    void didReceiveConversionDataWithError(const std::string& error);
    void onAppOpenAttribution(const std::string& attribution);
    void onAppOpenAttributionFailure(const std::string& error);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnGetUserId();

    int m_updatedHandler = 0;
};
