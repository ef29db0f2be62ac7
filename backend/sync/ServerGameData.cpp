#include "backend/sync/ServerGameData.h"

#include <limits>

#include "backend/http/JsonText.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/events/Messenger.h"
#include "framework/storage/CommonDataManager.h"

namespace tarvolen {

void ServerGameData::SetData(const Game_Data& value) {
    CommonDataManager::Instance().SetGameData(Network::JsonText(value.ToJson()));
    m_data = value;
}

User_Data ServerGameData::user() const {
    const std::string text = CommonDataManager::Instance().UserData();
    if (text.empty()) return m_user;
    auto json = Network::ParseJson(text);
    if (!json || !json->is_object()) {
        // Leave the stored text alone: the next write replaces it, and nothing is lost meanwhile.
        engine::Log::Error("ServerGameData: the stored player record is not readable; the record in memory is used");
        return m_user;
    }
    return User_Data::FromJson(*json);
}

void ServerGameData::SetUser(const User_Data& value) {
    CommonDataManager::Instance().SetUserData(Network::JsonText(value.ToJson()));
    m_user = value;
}

void ServerGameData::SetServerTime(int64_t value) {
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    m_serverTime = value > max - kServerTimeLead ? max : value + kServerTimeLead;
    if (Messenger<>::CheckListener(MessageDefines::OnGetSeverTime)) Messenger<>::Broadcast(MessageDefines::OnGetSeverTime);
}

bool ServerGameData::Exists() {
    if (!engine::Engine::Current()) return false;
    return engine::GameObject::FindObjectOfType<ServerGameData>() != nullptr;
}

}  // namespace tarvolen
