/*
 * Plays the login flow from settable fields: `outcome` picks how a login ends, and `loggedIn`
 * gates the token, the permissions and the profile query. State changes at once inside the call,
 * while the callbacks are posted to the main-thread dispatcher, so a caller can see the new state
 * before its callback runs.
 */
#include "engine/platform/SocialLogin.h"

#include <nlohmann/json.hpp>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/platform/FacebookSdk.h"
#include "engine/platform/ServiceSlot.h"

namespace engine::platform {

SocialLogin& SocialLogin::Instance() {
    return ServiceSlot<SocialLogin, DesktopSocialLogin>::Get();
}

void SocialLogin::SetInstance(std::shared_ptr<SocialLogin> sdk) {
    ServiceSlot<SocialLogin, DesktopSocialLogin>::Set(std::move(sdk));
}

void DesktopSocialLogin::Init(const std::string& appId, std::function<void(bool hidden)> onHide,
                              std::function<void()> onInit) {
    (void)onHide;  // the desktop has no screens of its own to cover the game
    Record("Init", {{"appId", appId}});
    // The started flag exists only on the desktop Facebook SDK, so the cast leaves any other
    // installed one alone. onInit is posted either way; the caller has to check the flag to learn
    // whether start-up worked.
    if (initSucceeds)
        if (auto* sdk = dynamic_cast<DesktopFacebookSdk*>(&FacebookSdk::Instance())) sdk->initialized = true;
    if (onInit) MainThreadDispatcher::Instance().Post(std::move(onInit));
}

void DesktopSocialLogin::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                  std::function<void(const SocialLoginResult&)> onDone) {
    std::string joined;
    for (const auto& p : permissions) joined += (joined.empty() ? "" : ",") + p;
    Record("LogIn", {{"permissions", joined}});
    SocialLoginResult r;
    // Only LoggedIn changes the stored state. A cancelled or failed attempt leaves an earlier
    // login and its permissions in place.
    switch (outcome) {
        case Outcome::LoggedIn:
            loggedIn = true;
            m_granted = permissions;
            r.loggedIn = true;
            r.rawResult = R"({"access_token":")" + token + R"(","granted_permissions":")" + joined + "\"}";
            break;
        case Outcome::Cancelled:
            r.cancelled = true;
            r.rawResult = R"({"cancelled":true})";
            break;
        case Outcome::Failed:
            r.error = failure;
            r.rawResult = R"({"error":")" + failure + "\"}";
            break;
    }
    if (onDone) MainThreadDispatcher::Instance().Post([onDone = std::move(onDone), r] { onDone(r); });
}

std::string DesktopSocialLogin::AccessTokenJson() const {
    if (!loggedIn) return "";
    // The ordered type writes keys in the order they are added here. The timestamp goes out as a
    // string, "4102444800" by default, not as a number.
    nlohmann::ordered_json j;
    j["access_token"] = token;
    j["expiration_timestamp"] = std::to_string(expirationTimestamp);
    j["permissions"] = m_granted;
    return j.dump();
}

// m_granted is filled only by a login through this class; when `loggedIn` is set directly, the
// list may be empty.
std::vector<std::string> DesktopSocialLogin::Permissions() const {
    return loggedIn ? m_granted : std::vector<std::string>{};
}

// The query text is recorded but does not affect the answer: any query gets the whole profile.
void DesktopSocialLogin::GraphGet(const std::string& query,
                                  std::function<void(const SocialGraphResult&)> onDone) {
    Record("GraphGet", {{"query", query}});
    SocialGraphResult r;
    if (loggedIn)
        r.rawResult = profileJson.empty() ? "{}" : profileJson;
    else
        r.error = "not logged in";
    if (onDone) MainThreadDispatcher::Instance().Post([onDone = std::move(onDone), r] { onDone(r); });
}

void DesktopSocialLogin::LogOut() {
    Record("LogOut", {});
    loggedIn = false;
    // Without this, setting `loggedIn` directly afterwards would bring the old permissions back.
    m_granted.clear();
}

}  // namespace engine::platform
