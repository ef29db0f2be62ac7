#include "backend/sync/ServerGameData.h"

#include <limits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/events/Messenger.h"
#include "framework/json/JsonText.h"
#include "framework/storage/CommonDataManager.h"

namespace tarvolen {

void ServerGameData::SetData(const Game_Data& value) {
    CommonDataManager::Instance().SetGameData(JsonText(value.ToJson()));
    m_data = value;
}

User_Data ServerGameData::user() const {
    const std::string text = CommonDataManager::Instance().UserData();
    if (text.empty()) return m_user;
    auto json = ParseJson(text);
    if (!json || !json->is_object()) {
        // Leave the stored text alone: the next write replaces it, and nothing is lost meanwhile.
        engine::Log::Error(
            "ServerGameData: the stored player record is not readable; the record in memory is used");
        return m_user;
    }
    return User_Data::FromJson(*json);
}

void ServerGameData::SetUser(const User_Data& value) {
    CommonDataManager::Instance().SetUserData(JsonText(value.ToJson()));
    m_user = value;
}

namespace {
struct ServerTimeListeners {
    int nextId = 1;
    std::vector<std::pair<int, ServerGameData::ServerTimeListener>> entries;
};
ServerTimeListeners& TimeListeners() {
    static ServerTimeListeners listeners;
    return listeners;
}
}  // namespace

int ServerGameData::AddServerTimeListener(ServerTimeListener listener) {
    auto& l = TimeListeners();
    const int id = l.nextId++;
    if (listener) l.entries.emplace_back(id, std::move(listener));
    return id;
}

void ServerGameData::RemoveServerTimeListener(int id) {
    auto& e = TimeListeners().entries;
    std::erase_if(e, [id](const auto& entry) { return entry.first == id; });
}

void ServerGameData::SetServerTime(int64_t value) {
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    m_serverTime = value > max - kServerTimeLead ? max : value + kServerTimeLead;
    // A snapshot, so a listener may remove itself.
    const auto listeners = TimeListeners().entries;
    for (const auto& entry : listeners) entry.second();
    if (Messenger<>::CheckListener(MessageDefines::OnGetSeverTime))
        Messenger<>::Broadcast<MessageDefines::OnGetSeverTime>();
}

bool ServerGameData::Exists() {
    if (!engine::Engine::Current()) return false;
    return engine::GameObject::FindObjectOfType<ServerGameData>() != nullptr;
}

}  // namespace tarvolen
