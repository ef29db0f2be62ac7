/*
 * Drives the start-up exchange with the game server as a chain of callbacks. Start installs
 * defaults and sends the check-in; its reply goes through OnCheckInReply to HandleCheckIn, which
 * stores the parameters and record and sends Client::Quest. That reply reaches
 * OnSuccessForUserData, which settles whose record wins and asks for the sign-in status. The
 * record and server time live in ServerGameData, the sign-in figures in SignInState, and features
 * learn of changes over Messenger. Only the check-in is retried; the two later requests are sent
 * without a failure handler.
 */
#include "backend/sync/NetLinkManager.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "backend/api/Client.h"
#include "backend/sync/ServerGameData.h"
#include "backend/sync/SignInState.h"
#include "engine/core/Log.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/json/JsonText.h"
#include "framework/storage/CommonDataManager.h"

using tarvolen::ordered_json;
using tarvolen::ServerGameData;
using tarvolen::SignInState;
using tarvolen::User_Data;
using tarvolen::Network::CheckInOutput;
using tarvolen::Network::Client;
using tarvolen::Network::NetworkError;
namespace jr = tarvolen::json_read;

namespace {

// A step of a reply that cannot go on: the handler stops there, keeping what earlier steps did.
struct StepStop : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class F, class... A>
void CallHook(const F& hook, A&&... args) {
    // An uninstalled hook is an empty std::function, and calling one would throw
    // std::bad_function_call.
    if (hook) hook(std::forward<A>(args)...);
}

// The reply as an object whose "code" reads as an integer (a JSON integer or its text).
std::optional<ordered_json> ReadEnvelope(const std::string& text, const char* route, int32_t& code) {
    auto reply = tarvolen::ParseJson(text);
    if (!reply || !reply->is_object()) {
        engine::Log::Warning(std::string("NetLinkManager: the ") + route + " reply is not a JSON object");
        return std::nullopt;
    }
    auto c = jr::IntOrText(jr::Member(*reply, "code"));
    if (!c) {
        engine::Log::Warning(std::string("NetLinkManager: the ") + route + " reply has no integer \"code\"");
        return std::nullopt;
    }
    code = *c;
    return reply;
}

// The reference points into parent, so the parsed reply must outlive its use; the callers keep it
// in a local for the whole handler.
const ordered_json& JsonObject(const ordered_json& parent, const char* key, const char* where) {
    const ordered_json* v = jr::Member(parent, key);
    if (!v || !v->is_object()) throw StepStop(std::string(where) + " has no object \"" + key + "\"");
    return *v;
}

int32_t Integer(const ordered_json& parent, const char* key, const char* where) {
    auto v = jr::IntOrText(jr::Member(parent, key));
    if (!v) throw StepStop(std::string(where) + " has no integer \"" + key + "\"");
    return *v;
}

// The stored gold less the server's, kept within 32 bits.
int32_t GoldDelta(int32_t stored, int32_t server) {
    // Subtracting in 64 bits avoids signed overflow. Stored 150 against 100 gives 50; 2000000000
    // against -2000000000 gives 4000000000, which is cut to 2147483647.
    const int64_t d = static_cast<int64_t>(stored) - server;
    return static_cast<int32_t>(
        std::clamp<int64_t>(d, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool HasStoredRecord() {
    return !CommonDataManager::Instance().UserData().empty();
}

}  // namespace

NetLinkManager::Hooks& NetLinkManager::GetHooks() {
    static Hooks hooks;
    return hooks;
}

void NetLinkManager::Start() {
    // The defaults come first: they reset the game parameters and the sign-in state, and would
    // wipe out what a reply had stored if they ran after it.
    InitDefaultGameData();
    const Hooks& hooks = GetHooks();
    if (hooks.loadingOver && hooks.loadingOver()) {
        InitAchieveDataFromLocal();
    } else {
        Messenger<>::AddListener<MessageDefines::OnLoadingFinish>(this,
                                                                  &NetLinkManager::InitAchieveDataFromLocal);
        m_listensLoadingFinish = true;
    }
    UpdateGameInfo();
}

void NetLinkManager::OnDestroy() {
    if (m_listensLoadingFinish)
        StopListening<MessageDefines::OnLoadingFinish>(this, &NetLinkManager::InitAchieveDataFromLocal);
}

void NetLinkManager::InitAchieveDataFromLocal() {
    CallHook(GetHooks().initAchieveDataFromLocal);
}

void NetLinkManager::InitDefaultGameData() {
    // Read before SetUser below, which writes a default record and would make the store look
    // filled.
    const bool noRecord = !HasStoredRecord();
    CallHook(GetHooks().setFirstLogin, noRecord);
    ServerGameData* data = ServerGameData::Instance();
    data->SetData(Game_Data{});
    if (noRecord) data->SetUser(User_Data{});
    // The local guess is made by the sign-in itself; without it the status is simply unknown.
    SignInState& sign = SignInState::Current();
    // -1 marks the status as not yet received, the only value with which NetToSignQuest sends its
    // request.
    sign.receiveNetInfo = -1;
    if (GetHooks().loadLocalSignData) {
        GetHooks().loadLocalSignData();
    } else {
        sign.currCanSign = -1;
        sign.currCanAd = -1;
    }
}

void NetLinkManager::UpdateGameInfo() {
    // One check-in at a time; both outcome handlers clear the flag as their first act, so a retry
    // can send again.
    if (m_checkInInFlight) return;
    engine::Ref<NetLinkManager> self(this);
    m_checkInInFlight = true;
    try {
        Client::CheckIn(
            CommonDataManager::Instance().UserID(),
            [self](const CheckInOutput& out) {
                if (NetLinkManager* m = self.Get()) m->OnCheckInReply(out.output);
            },
            [self](const NetworkError& error) {
                if (NetLinkManager* m = self.Get()) m->OnCheckInFailed(error.ToString());
            });
    } catch (const std::exception& e) {
        // A request layer that cannot send (no network configuration) is a failure like any other.
        OnCheckInFailed(e.what());
    }
}

// Serves both the network's error callback and a send that threw, so it can run inside
// UpdateGameInfo itself. The ads start here with the configuration known so far if they have not
// started yet, so a dead connection does not hold them back.
void NetLinkManager::OnCheckInFailed(const std::string& why) {
    m_checkInInFlight = false;
    engine::Log::Warning("NetLinkManager: the check-in failed (" + why + ")");
    if (!m_adsStarted) InitAdsManager();
    ScheduleRetry();
}

void NetLinkManager::OnCheckInReply(const std::string& text) {
    m_checkInInFlight = false;
    bool handled = false;
    try {
        handled = HandleCheckIn(text);
    } catch (const StepStop& e) {
        engine::Log::Warning(std::string("NetLinkManager: the check-in reply stopped: ") + e.what());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("NetLinkManager: the check-in reply stopped: ") + e.what());
    }
    if (handled || !m_adsStarted) InitAdsManager();
    if (handled) {
        m_nextRetry = kFirstRetrySeconds;
    } else {
        ScheduleRetry();
    }
}

// A false result means the envelope was refused or the code was not 1; a missing part throws
// StepStop to OnCheckInReply instead. Steps already done are not undone, and a retry runs them
// again from the first.
bool NetLinkManager::HandleCheckIn(const std::string& text) {
    int32_t code = 0;
    auto reply = ReadEnvelope(text, "check-in", code);
    if (!reply) return false;
    if (code != 1) {
        engine::Log::Warning("NetLinkManager: the check-in answered code " + std::to_string(code));
        return false;
    }
    const ordered_json& data = JsonObject(*reply, DATA, "the check-in reply");

    // 1. The game parameters.
    const ordered_json& appConfig = JsonObject(data, "appConfig", "the check-in \"data\"");
    const Game_Data gameData = Game_Data::FromJson(appConfig);
    CommonDataManager& common = CommonDataManager::Instance();
    // The banner setting is stored at once, while the parameters as a whole wait for step 3, so a
    // reply without a usable UserID changes the banner but leaves the rest as it was.
    common.SetBannerShow(gameData.showBanner);

    // 2. The player record: the stored one when it is the server's player, else a new one.
    const ordered_json& userData = JsonObject(data, "user_data", "the check-in \"data\"");
    const auto serverId = jr::String(jr::Member(userData, "UserID"));
    if (!serverId) throw StepStop("the check-in \"user_data\" has no text \"UserID\"");
    ServerGameData* server = ServerGameData::Instance();
    User_Data chosen = server->user();
    // The stored record is kept when its id matches the server's, even if its gold differs; that
    // is settled later in OnSuccessForUserData. Otherwise the new record carries just the id and
    // name, with defaults elsewhere.
    if (!HasStoredRecord() || chosen.UserID != *serverId) {
        chosen = User_Data{};
        chosen.UserID = *serverId;
        chosen.UserName = jr::String(jr::Member(userData, "UserName")).value_or("");
        // A group of -1 and an empty country count as not set yet; a value already held on this
        // device is not overwritten.
        if (common.NetWorkGroupId() == -1)
            if (auto group = jr::Int32(jr::Member(userData, "GroupID"))) common.SetNetWorkGroupId(*group);
        if (common.UserCountry().empty())
            if (auto country = jr::Int64(jr::Member(userData, "countryCode")))
                common.SetUserCountry(std::to_string(*country));
        server->SetUser(chosen);
    }

    // 3 and 4.
    server->SetData(gameData);
    if (Messenger<>::CheckListener(MessageDefines::GetServerUnlockLevel))
        Messenger<>::Broadcast<MessageDefines::GetServerUnlockLevel>();

    // 5. The ad configuration, which overrides the local one.
    if (const ordered_json* ads = jr::Member(data, ADS_CONFIG); ads && ads->is_object()) {
        if (const ordered_json* video = jr::Member(*ads, VIDEO_CONFIG))
            common.SetVideoConfig(tarvolen::JsonText(*video));
        if (const ordered_json* inter = jr::Member(*ads, INTER_CONFIG))
            common.SetInterstitlalConfig(tarvolen::JsonText(*inter));
    }

    // 6. The record goes up; its reply reconciles.
    engine::Ref<NetLinkManager> self(this);
    // A throw from this call would leave steps 7 and 8 undone and count as a failed check-in; a
    // failure reported later passes silently, for no handler is given.
    Client::Quest(
        chosen.UserID,
        [self](const CheckInOutput& out) {
            if (NetLinkManager* m = self.Get()) m->OnSuccessForUserData(out.output);
        },
        nullptr);

    // 7. The id every later request sends follows the record, also when the server changed it.
    if (common.UserID() != chosen.UserID) common.SetUserID(chosen.UserID);

    // 8.
    if (Messenger<>::CheckListener(MessageDefines::OnGetUserId))
        Messenger<>::Broadcast<MessageDefines::OnGetUserId>();
    return true;
}

void NetLinkManager::OnSuccessForUserData(const std::string& text) {
    try {
        int32_t code = 0;
        auto reply = ReadEnvelope(text, "user-info", code);
        if (!reply || code != 1) return;
        const ordered_json& data = JsonObject(*reply, DATA, "the user-info reply");
        const User_Data received =
            User_Data::FromJson(JsonObject(data, "user_data", "the user-info \"data\""));

        ServerGameData* server = ServerGameData::Instance();
        const User_Data stored = server->user();
        User_Data record = received;
        // Strictly older, so equal times let the server's record win. With stored time 200 and
        // gold 150 against received time 100 and gold 100, localNewer is true and 50 goes up.
        const bool localNewer = HasStoredRecord() && received.Last_uploadingTime < stored.Last_uploadingTime;
        if (localNewer) {
            // The device changed the gold since the server last heard: only the difference goes up,
            // and the device's record stays.
            Client::SendUserGoldData(received.UserID, GoldDelta(stored.Gold, received.Gold), nullptr,
                                     nullptr);
            record = server->user();
        } else {
            server->SetUser(received);
            CallHook(GetHooks().groupArrived, received.group);
        }

        if (Messenger<int, bool>::CheckListener(MessageDefines::RefreshGold))
            Messenger<int, bool>::Broadcast<MessageDefines::RefreshGold>(record.Gold, false);
        if (Messenger<>::CheckListener(MessageDefines::GameDataGet))
            Messenger<>::Broadcast<MessageDefines::GameDataGet>();
        if (!localNewer && received.nextDayLogin == 1) CallHook(GetHooks().newDayTasks);
        // Comes last, after the record is settled, because NetToSignQuest takes the player id from
        // ServerGameData.
        if (!record.UserID.empty()) NetToSignQuest();
    } catch (const StepStop& e) {
        engine::Log::Warning(std::string("NetLinkManager: the user-info reply stopped: ") + e.what());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("NetLinkManager: the user-info reply stopped: ") + e.what());
    }
}

void NetLinkManager::NetToSignQuest() {
    if (SignInState::Current().receiveNetInfo != -1) return;
    const std::string id = ServerGameData::Instance()->user().UserID;
    if (id.empty()) return;
    engine::Ref<NetLinkManager> self(this);
    Client::SignQuest(
        id,
        [self](const CheckInOutput& out) {
            if (NetLinkManager* m = self.Get()) m->OnSuccessForSignData(out.output);
        },
        nullptr);
}

void NetLinkManager::OnSuccessForSignData(const std::string& text) {
    try {
        int32_t code = 0;
        auto reply = ReadEnvelope(text, "sign-in status", code);
        if (!reply || code < 1) return;
        const ordered_json& data = JsonObject(*reply, DATA, "the sign-in status reply");
        const ordered_json& userData = JsonObject(data, "user_data", "the sign-in status \"data\"");
        const char* where = "the sign-in status \"user_data\"";
        // All three fields are read before the first is written, so a reply that lacks one leaves
        // the sign-in state unchanged.
        const int32_t status = Integer(userData, "status", where);
        const int32_t days = Integer(userData, "signDays", where);
        const int32_t ad = Integer(userData, "signAdStatus", where);
        SignInState& sign = SignInState::Current();
        sign.currCanSign = status;
        sign.allSignCount = days;
        sign.currCanAd = ad;
        // serverTime may be absent, which passes quietly; if present it must be an integer from 1
        // to kLatestServerTime. A bad one costs just the time and the day timer, and the status
        // still counts as received.
        if (const ordered_json* timeValue = jr::Member(userData, "serverTime")) {
            const auto t = jr::Int64(timeValue);
            if (t && *t >= 1 && *t <= kLatestServerTime) {
                ServerGameData::Instance()->SetServerTime(*t);
                CallHook(GetHooks().startDayTimer);
            } else {
                engine::Log::Warning(
                    "NetLinkManager: the sign-in status carries a server time out of range; "
                    "it is ignored");
            }
        }
        // Set last: after this NetToSignQuest asks no more, while a handler that stopped earlier
        // leaves -1 and a later call may ask again.
        sign.receiveNetInfo = 1;
    } catch (const StepStop& e) {
        engine::Log::Warning(std::string("NetLinkManager: the sign-in status reply stopped: ") + e.what());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("NetLinkManager: the sign-in status reply stopped: ") + e.what());
    }
}

void NetLinkManager::InitAdsManager() {
    m_adsStarted = true;
    CallHook(GetHooks().initAds);
}

void NetLinkManager::ScheduleRetry() {
    if (!m_retry.Done()) return;  // one chain
    m_pendingRetry = m_nextRetry;
    // The wait for this round was saved before the doubling: successive failures wait 30, 60, 120,
    // 240 and then 300 s, as 480 is cut to the limit.
    m_nextRetry = std::min(m_nextRetry * 2, kLongestRetrySeconds);
    m_retry = StartCoroutine(RetryLater(m_pendingRetry));
}

engine::Task NetLinkManager::RetryLater(double seconds) {
    co_await engine::RealSeconds(seconds);
    // The handle is cleared before the check-in is sent. UpdateGameInfo can fail on the spot and
    // call ScheduleRetry, which would see this routine as still running and start no new wait.
    m_retry = {};
    m_pendingRetry = 0;
    UpdateGameInfo();
}
