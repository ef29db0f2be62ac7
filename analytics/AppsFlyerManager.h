#pragma once
// The install's attribution: the conversion data the attribution SDK delivered, kept as text in
// the common data ("appflyer") and read into AppsFlyerConversionInfo; whether the game server
// still has to hear of it (NeedUpdate), and the post that tells it.
//
// The text is personal: it reaches the log only while the debug log is on.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/AppsFlyerConversionInfo.h"
#include "framework/singleton/Singleton.h"

class AppsFlyerManager : public Singleton<AppsFlyerManager> {
public:
    using OnAppflyerInfoUpdate = std::function<void()>;

    // Reads the stored text.
    AppsFlyerManager();

    AppsFlyerConversionInfo conversionInfo;

    const std::string& UserCategory() const { return conversionInfo.UserCategory; }
    const std::string& AFChannel() const { return conversionInfo.AFChannel; }
    const std::string& CampaignID() const { return conversionInfo.CampaignID; }
    const std::string& Campaign() const { return conversionInfo.Campaign; }
    const std::string& MediaSource() const { return conversionInfo.MediaSource; }
    const std::string& AFSiteId() const { return conversionInfo.AFSiteId; }
    bool IsFirstLaunch() const { return conversionInfo.FirstLaunch(); }

    bool NeedUpdate() const { return m_needUpdate; }
    void SetNeedUpdate(bool value) { m_needUpdate = value; }

    // A delivery of the SDK. Null is logged and changes nothing; text that is not a JSON object
    // is logged and dropped, so the stored attribution stays as it was.
    void onConversionDataReceived(const std::optional<std::string>& conversionData);
    // Posts the text to the server when a user id is stored and NeedUpdate is set; a success
    // clears NeedUpdate.
    void PostAppFlyerInfo(const std::string& text);
    // A user id has arrived: posts the stored text when an earlier post was skipped for the
    // lack of one.
    void OnUserIdArrived();

    // AppflyerInfoUpdated: raised after a delivery that needed an update.
    int AddAppflyerInfoUpdated(OnAppflyerInfoUpdate handler);
    void RemoveAppflyerInfoUpdated(int id);

    // Tests: forget this run and read the stored text again.
    void Reload();

private:
    void RaiseAppflyerInfoUpdated();

    bool m_needUpdate = false;
    // A post of this run succeeded; a first-launch delivery with nothing changed is not sent again.
    bool m_posted = false;
    // A post found no user id; the next id sends it.
    bool m_waitsForUserId = false;
    std::vector<std::pair<int, OnAppflyerInfoUpdate>> m_updated;
    int m_nextHandler = 0;
};
