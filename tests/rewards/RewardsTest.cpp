/*
 * Sets up the rewards tests and reads back what they caused. The environment registers the
 * rewards, loads sounds and windows and gives the player 100 gold, while requests go to one
 * transport shared by the HTTP client and the network manager. Tests then ask for the coin changes
 * sent, the events logged or the sounds played. On the way out the level managers are destroyed
 * before the window environment clears the bus.
 */
#include "tests/rewards/RewardsTest.h"

#include <nlohmann/json.hpp>

#include "backend/http/NetworkManager.h"
#include "engine/core/GameObject.h"
#include "levels/settlement/TriggerController.h"

namespace rwtest {

std::vector<int> KeptTransport::Coins() const {
    std::vector<int> coins;
    for (const auto& r : sent) {
        if (r.url.find("/v2/updateCoin") == std::string::npos) continue;
        // With exceptions turned off a bad body parses to a discarded value, which is no object
        // and is skipped below.
        auto body = nlohmann::json::parse(r.body, nullptr, false);
        if (!body.is_object() || !body.contains("coin_update")) continue;
        for (const auto& entry : body["coin_update"]) coins.push_back(entry.value("coin", 0));
    }
    return coins;
}

std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const auto& e : EventLogger::Instance().Recorded())
        out.push_back(e.eventName + " " + e.key + " " + e.value);
    return out;
}

int Played(engine::Engine& engine, AudioType type) {
    // Sounds are matched by clip name; without a clip for the type the count stays 0.
    auto clip = AudioManager::Instance()->GetAudioClip(type);
    int n = 0;
    for (const auto& r : engine::AudioSystem::Of(engine).silentBackend()->Played())
        if (clip && r.clip == clip->name()) ++n;
    return n;
}

void SetPlayer(int gold, int group) {
    tarvolen::User_Data u;
    u.UserID = "u-77";
    u.Gold = gold;
    u.group = group;
    tarvolen::ServerGameData::Instance()->SetUser(u);
    CommonDataManager::Instance().SetUserID("u-77");
}

KeptNetwork::KeptNetwork() {
    engine::net::HttpClient::SetInstance(transport);
    tarvolen::Network::NetworkConfig config;
    config.type = 0;
    config.domain_personal = "http://127.0.0.1:9";
    config.AndroidClientName = "test_client";
    tarvolen::Network::NetworkManager::Install(config, transport);
}

KeptNetwork::~KeptNetwork() {
    // The manager was installed with the transport, so it goes before the client lets go of it.
    tarvolen::Network::NetworkManager::ResetInstance();
    engine::net::HttpClient::SetInstance(nullptr);
}

RewardsEnv::RewardsEnv() {
    RegisterRewards();
    EventLogger::Instance().ClearRecorded();
    AudioManager::Instance()->LoadAudio();
    env.LoadAndWait();
    SetPlayer(100);
}

RewardsEnv::~RewardsEnv() {
    // The level flow's managers that the wallets and the popup bring up leave the bus when they
    // go; they must go before the window environment clears the bus.
    if (auto* pacing = engine::GameObject::FindObjectOfType<TriggerController>())
        engine::GameObject::DestroyImmediate(pacing->gameObject());
    if (auto* catalogue = engine::GameObject::FindObjectOfType<LevelStyleManager>())
        engine::GameObject::DestroyImmediate(catalogue->gameObject());
    EventLogger::Instance().ClearRecorded();
}

}  // namespace rwtest
