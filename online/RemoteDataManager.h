#pragma once
// A few per-player flags exchanged with the game server. What the replies carry is copied into
// the common data: "rate_us" into HasRateUs, non-empty "user_badge_list" and "user_cloth_list"
// into the badge and cloth lists; a missing key leaves its target as it was.
#include <string>

#include "framework/singleton/Singleton.h"

class RemoteDataManager : public Singleton<RemoteDataManager> {
public:
    // True once the player's remote information was answered, successfully or not.
    bool HasLoadUserInfo() const { return m_hasLoadUserInfo; }

    // Reports the rate-us state; a failure changes nothing and is not retried.
    void UploadRateStatus(bool hasRate);
    // Reports the Facebook login state; likewise without a retry.
    void UploadLoginFaceBookStatus(bool hasLogin);
    void LoadRemoteUserInfo();

private:
    // Applies the keys of a reply text; one that is not a JSON object changes nothing.
    static void ApplyRemoteUserInfo(const std::string& replyText, const char* source);

    bool m_hasLoadUserInfo = false;
};
