/*
 * Sends two player flags to the server, asks for the player's record, and copies what comes back
 * into the common data. Both uploads and the load pass their reply text to ApplyRemoteUserInfo, so
 * the answer to an upload can also change the stored flag and lists. Keys are applied one by one,
 * and one of the wrong type is logged without holding back the others. Only the load sets
 * m_hasLoadUserInfo.
 */
#include "online/RemoteDataManager.h"

#include <nlohmann/json.hpp>

#include "backend/api/Client.h"
#include "engine/core/Log.h"
#include "framework/debug/Debugger.h"
#include "framework/json/JsonText.h"
#include "framework/storage/CommonDataManager.h"

namespace {

namespace jr = tarvolen::json_read;
using tarvolen::ordered_json;
using tarvolen::Network::Client;

void WrongType(const char* source, const char* key) {
    engine::Log::Warning(std::string("RemoteDataManager: \"") + key + "\" in the " + source +
                         " reply has the wrong type; the stored value stays");
}

// A non-empty text replaces the stored one; an empty one does not clear it.
template <class Setter>
void ApplyList(const ordered_json& reply, const char* source, const char* key, Setter set) {
    const ordered_json* v = jr::Member(reply, key);
    if (!v) return;
    auto text = jr::String(v);
    if (!text) {
        WrongType(source, key);
        return;
    }
    if (!text->empty()) set(*text);
}

}  // namespace

void RemoteDataManager::ApplyRemoteUserInfo(const std::string& replyText, const char* source) {
    auto reply = tarvolen::ParseJson(replyText);
    if (!reply || !reply->is_object()) {
        engine::Log::Warning(std::string("RemoteDataManager: the ") + source +
                             " reply is not a JSON object; the flags keep their values");
        return;
    }
    auto& common = CommonDataManager::Instance();
    if (const ordered_json* v = jr::Member(*reply, "rate_us")) {
        // A value above zero sets the flag, so 1 gives true and 0 or -1 gives false. Unlike the
        // lists below, the flag can therefore be cleared by a reply.
        if (auto rate = jr::IntOrText(v))
            common.SetHasRateUs(*rate > 0);
        else
            WrongType(source, "rate_us");
    }
    ApplyList(*reply, source, "user_badge_list", [&](const std::string& t) { common.SetUserBadgeList(t); });
    ApplyList(*reply, source, "user_cloth_list", [&](const std::string& t) { common.SetUserClothList(t); });
}

// The stored flag is not written here; it changes only when the reply carries "rate_us".
void RemoteDataManager::UploadRateStatus(bool hasRate) {
    Client::UpdateUserRateUs(
        CommonDataManager::Instance().UserID(), hasRate ? 1 : 0,
        [](const tarvolen::Network::UploadPersonalInfoOupt& reply) {
            tarvolen::Debugger::LogFormat("UpdateUserRateUs: {0}", reply.output);
            ApplyRemoteUserInfo(reply.output, "UpdateUserRateUs");
        },
        nullptr);
}

// The login state is sent but not stored, and the reply is searched for the same three keys as the
// others.
void RemoteDataManager::UploadLoginFaceBookStatus(bool hasLogin) {
    Client::UpdateUserHasFacebookLogin(
        CommonDataManager::Instance().UserID(), hasLogin ? 1 : 0,
        [](const tarvolen::Network::UploadPersonalInfoOupt& reply) {
            tarvolen::Debugger::LogFormat("UpdateUserHasFacebookLogin: {0}", reply.output);
            ApplyRemoteUserInfo(reply.output, "UpdateUserHasFacebookLogin");
        },
        nullptr);
}

void RemoteDataManager::LoadRemoteUserInfo() {
    // The manager lives for the process, so the callbacks may keep `this`.
    Client::SyncUserInfo(
        CommonDataManager::Instance().UserID(),
        [this](const tarvolen::Network::UserInfoOutput& reply) {
            // Applied before the flag is raised, so code that sees HasLoadUserInfo() true finds
            // the reply's values already stored. A reply that is not a JSON object still raises
            // it.
            ApplyRemoteUserInfo(reply.output, "SyncUserInfo");
            m_hasLoadUserInfo = true;
        },
        [this](const tarvolen::Network::NetworkError&) { m_hasLoadUserInfo = true; });
}
