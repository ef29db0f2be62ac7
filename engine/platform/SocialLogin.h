#pragma once
// Stand-in for the login side of the social network's SDK: start-up, login with read
// permissions, the current access token, a profile query and logout. The desktop one answers
// as it is told (logged in with a profile, cancelled, failed) and reaches no network; tests and
// the cheat panel steer it. Answers come on a later frame through the main-thread dispatcher,
// as the SDK's callbacks do.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/SdkCallLog.h"

namespace engine::platform {

struct SocialLoginResult {
    bool loggedIn = false;
    bool cancelled = false;
    std::string error;      // empty unless the login failed
    std::string rawResult;  // the SDK's own text of the answer; may carry the token
};

struct SocialGraphResult {
    std::string rawResult;  // the reply's JSON text
    std::string error;      // empty on success
};

class SocialLogin {
public:
    virtual ~SocialLogin() = default;

    // onHide(true) while the SDK's own screens cover the game, onHide(false) after.
    virtual void Init(const std::string& appId, std::function<void(bool hidden)> onHide,
                      std::function<void()> onInit) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const SocialLoginResult&)> onDone) = 0;
    // The current token's JSON form (with "expiration_timestamp"), its text form and its
    // granted permissions; empty while logged out.
    virtual std::string AccessTokenJson() const = 0;
    virtual std::string AccessTokenText() const = 0;
    virtual std::vector<std::string> Permissions() const = 0;
    virtual void GraphGet(const std::string& query, std::function<void(const SocialGraphResult&)> onDone) = 0;
    virtual void LogOut() = 0;

    // The SDK the game uses; a DesktopSocialLogin until one is set (null restores a fresh one).
    static SocialLogin& Instance();
    static void SetInstance(std::shared_ptr<SocialLogin> sdk);
};

// Records every call ("Init", "LogIn", "GraphGet", "LogOut"; never a token) and answers as
// configured.
class DesktopSocialLogin : public SocialLogin, public SdkCallLog {
public:
    enum class Outcome { LoggedIn, Cancelled, Failed };

    // How the next logins end.
    Outcome outcome = Outcome::Cancelled;
    std::string failure = "login failed";
    // The profile a query answers while logged in ("{}" when not set).
    std::string profileJson = R"({"id":"10001","name":"Player"})";
    std::string token = "desktop-token";
    int64_t expirationTimestamp = 4102444800;  // 2100-01-01
    // Whether Init makes the SDK report itself started (DesktopFacebookSdk::initialized).
    bool initSucceeds = true;
    // Whether the SDK kept a login from an earlier run.
    bool loggedIn = false;

    void Init(const std::string& appId, std::function<void(bool hidden)> onHide,
              std::function<void()> onInit) override;
    bool IsLoggedIn() const override { return loggedIn; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const SocialLoginResult&)> onDone) override;
    std::string AccessTokenJson() const override;
    std::string AccessTokenText() const override { return loggedIn ? token : ""; }
    std::vector<std::string> Permissions() const override;
    void GraphGet(const std::string& query, std::function<void(const SocialGraphResult&)> onDone) override;
    void LogOut() override;

private:
    std::vector<std::string> m_granted;
};

}  // namespace engine::platform
