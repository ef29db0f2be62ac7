#pragma once
// Pieces shared by the rewards tests: bus recorders, a transport that keeps the requests it is
// handed (and never answers), and the window environment with the rewards registered.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdMediationManager.h"
#include "analytics/EventLogger.h"
#include "backend/sync/ServerGameData.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/net/HttpClient.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/Messenger.h"
#include "framework/storage/CommonDataManager.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "rewards/RegisterRewards.h"
#include "tests/ads/AdTestKit.h"
#include "tests/framework/ui/WindowTestSupport.h"
#include "tests/support/http/QuietTransport.h"

namespace rwtest {

// What RefreshGold (19) and RefreshItem (20) carried, in order.
struct WalletBroadcasts {
    std::vector<std::pair<int, bool>> gold;
    std::vector<int> items;

    void Listen() {
        Messenger<int, bool>::AddListener(
            MessageDefines::RefreshGold,
            Messenger<int, bool>::Callback::Bind([this](int g, bool a) { gold.emplace_back(g, a); }));
        Messenger<int>::AddListener(MessageDefines::RefreshItem,
                                    Messenger<int>::Callback::Bind([this](int n) { items.push_back(n); }));
    }
};

// Keeps every request and never completes one: no test here reaches a network.
class KeptTransport : public testsupport::QuietTransport {
public:
    // The "coin" of every gold change sent, in order.
    std::vector<int> Coins() const;
};

// While it lives every request goes to a KeptTransport (the request layer's address is never
// contacted).
class KeptNetwork {
public:
    KeptNetwork();
    ~KeptNetwork();
    std::shared_ptr<KeptTransport> transport = std::make_shared<KeptTransport>();
};

// The events logged so far as "name key value".
std::vector<std::string> Events();

// Sounds started so far, by sound type.
int Played(engine::Engine& engine, AudioType type);

// A player with a server record holding `gold` and group `group`, and a stored user id.
void SetPlayer(int gold, int group = 0);

// The window manager on the game's assets, the rewards registered, sounds loaded, requests kept
// by a KeptTransport, vibrations recorded and no ad ready.
class RewardsEnv {
public:
    RewardsEnv();
    ~RewardsEnv();

    UIManager& ui() { return *env.manager; }
    testsupport::UIDriver& driver() { return env.ui; }
    std::string P(UIWindowType type, const std::string& child = "") const { return env.PathOf(type, child); }
    AdMediationManager& ads() { return *AdMediationManager::Instance(); }
    // The ad networks' stand-ins made ready or not; then a second passes, so the facade asks
    // them again. A show is held open until FinishVideo.
    void AdReady(bool ready) {
        kit.Ready(ready);
        kit.Ends(engine::platform::AdShowOutcome::Hold);
        env.ui.Seconds(1.1);
    }
    // Ends the show in progress as the network would, and lets its answer arrive.
    void FinishVideo(engine::platform::AdShowOutcome how) {
        kit.Finish(how);
        env.ui.Frame();
    }

    uitest::WindowEnv env;
    fwtest::RecordedDeviceServices device;
    KeptNetwork network;
    std::shared_ptr<KeptTransport>& transport = network.transport;
    adtest::VendaKit kit;
};

}  // namespace rwtest
