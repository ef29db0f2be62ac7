/*
 * Keeps the game parameters, the player record and the server time. The store behind
 * CommonDataManager holds the lasting copy of the record: SetUser writes it there as JSON, and
 * user compares the stored text with the last text parsed to decide whether its cached result
 * still holds. SetServerTime tells its own listeners first and the message bus after.
 */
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
    // An unreadable text is cached too, as an empty m_read, so the error is not logged again while
    // the text stays the same and m_user is returned.
    if (m_hasRead && text == m_readText) return m_read.value_or(m_user);
    m_hasRead = true;
    m_readText = text;
    auto json = ParseJson(text);
    if (!json || !json->is_object()) {
        // Leave the stored text alone: the next write replaces it, and nothing is lost meanwhile.
        engine::Log::Error(
            "ServerGameData: the stored player record is not readable; the record in memory is used");
        m_read.reset();
        return m_user;
    }
    User_Data read = User_Data::FromJson(*json);
    std::string dropped;
    if (read.Gold < 0) {
        dropped += " Gold " + std::to_string(read.Gold);
        read.Gold = 0;
    }
    // A record with Gold -5 and group 7 is logged as "Gold -5 group 7" and comes back with both at
    // 0; the stored text is not corrected.
    if (read.group < 0 || read.group > 4) {
        dropped += " group " + std::to_string(read.group);
        read.group = 0;
    }
    if (!dropped.empty())
        engine::Log::Warning("ServerGameData: the stored player record holds values out of range (" +
                             dropped.substr(1) + "); read as 0");
    m_read = read;
    return read;
}

void ServerGameData::SetUser(const User_Data& value) {
    std::string text = JsonText(value.ToJson());
    CommonDataManager::Instance().SetUserData(text);
    m_user = value;
    // What was written is what the next read gives: no parse for it.
    m_readText = std::move(text);
    m_read = value;
    m_hasRead = true;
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
    // An empty listener gets an id but no entry, so the loop in SetServerTime never calls an empty
    // function.
    if (listener) l.entries.emplace_back(id, std::move(listener));
    return id;
}

void ServerGameData::RemoveServerTimeListener(int id) {
    auto& e = TimeListeners().entries;
    std::erase_if(e, [id](const auto& entry) { return entry.first == id; });
}

void ServerGameData::SetServerTime(int64_t value) {
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    // Comparing with max minus the lead avoids a signed overflow in the sum.
    m_serverTime = value > max - kServerTimeLead ? max : value + kServerTimeLead;
    // A snapshot, so a listener may remove itself.
    const auto listeners = TimeListeners().entries;
    // A listener removed during this loop is still called from the copy, and one added waits for
    // the next server time.
    for (const auto& entry : listeners) entry.second();
    if (Messenger<>::CheckListener(MessageDefines::OnGetSeverTime))
        Messenger<>::Broadcast<MessageDefines::OnGetSeverTime>();
}

bool ServerGameData::Exists() {
    if (!engine::Engine::Current()) return false;
    return engine::GameObject::FindObjectOfType<ServerGameData>() != nullptr;
}

}  // namespace tarvolen
