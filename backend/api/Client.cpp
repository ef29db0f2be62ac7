/*
 * Turns each client call into one typed request: it picks the operation, input and output types,
 * fills in the user id and any input fields, and hands both callbacks to Request. Most calls
 * differ only in those types and fields. Calls that need an event id check it first, and the event
 * calls also wrap their callbacks with debug logging. Login fetches device information before it
 * builds its request, and the gold call also changes the shared ServerGameData record. Calls
 * return nothing, so results reach the caller only through the callbacks.
 */
#include "backend/api/Client.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "backend/device/QuonDeviceCommonInfoFetcher.h"
#include "backend/http/QuonClientRequest.h"
#include "backend/sync/ServerGameData.h"
#include "engine/core/Log.h"
#include "framework/debug/Debugger.h"

namespace tarvolen::Network {

namespace {

// Debug lines of the game-event routes, only for the callbacks the caller gave.
template <class Output>
RequestSuccess<Output> LogSuccess(const char* name, RequestSuccess<Output> onSuccess, bool always = false) {
    // An empty callback is handed on still empty unless `always` is set, so Request sees that the
    // caller gave none and nothing is logged.
    if (!onSuccess && !always) return onSuccess;
    // The closure keeps the name as a bare pointer and may run after this function returns, so
    // callers must pass a string that outlives it, such as a literal.
    return [name, onSuccess = std::move(onSuccess)](const Output& output) {
        Debugger::LogTest(std::string(name) + " Success : " + output.output);
        // The test is needed because `always` also wraps empty callbacks, and calling an empty
        // std::function throws.
        if (onSuccess) onSuccess(output);
    };
}

// The counterpart for failures, with the same rule for empty callbacks; it logs the error's
// message instead of the output.
inline RequestFail LogFail(const char* name, RequestFail onFail, bool always = false) {
    if (!onFail && !always) return onFail;
    return [name, onFail = std::move(onFail)](const NetworkError& error) {
        Debugger::LogTest(std::string(name) + " Fail : " + error.message);
        if (onFail) onFail(error);
    };
}

// On an empty id the callers return at once: the error is logged, no request is made, and neither
// callback runs.
bool CheckEventId(const std::string& eventID) {
    if (!eventID.empty()) return true;
    engine::Log::Error("EventID is empty");
    return false;
}

}  // namespace

std::string FormatThreeDecimals(double value) {
    char buffer[64];
    // Unlike printf, to_chars ignores the locale, so the decimal mark is a point on every device.
    // 12.5 becomes "12.500".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 3);
    // In fixed form a value such as 1e70 needs more than 64 characters; the conversion then fails
    // and the text falls back to zero.
    if (ec != std::errc()) return "0.000";
    return std::string(buffer, end);
}

void Client::CheckIn(const std::string& userId, RequestSuccess<CheckInOutput> onSuccess, RequestFail onFail) {
    // CheckInInput adds no fields of its own, so the body holds just the base values.
    QuonClientRequest<CheckInOperation, CheckInInput, CheckInOutput> request;
    request.API->operation.userId = userId;
    request.Request(std::move(onSuccess), std::move(onFail));
}

void Client::Quest(const std::string& userId, RequestSuccess<CheckInOutput> onSuccess, RequestFail onFail) {
    QuonClientRequest<QuestOperation, SendInput, CheckInOutput> request;
    request.API->operation.userId = userId;
    // The record is read at the moment of the call, so local changes must be stored in
    // ServerGameData before Quest is called.
    request.API->input.user_data = ServerGameData::Instance()->user();
    request.Request(std::move(onSuccess), std::move(onFail));
}

void Client::SendUserGoldData(const std::string& userId, int32_t gold,
                              RequestSuccess<CheckInOutput> onSuccess, RequestFail onFail) {
    QuonClientRequest<SendOperation, SendGoldUpdate, CheckInOutput> request;
    ServerGameData* data = ServerGameData::Instance();
    User_Data user = data->user();
    // The stored record takes the timestamp of this very request, so the two agree. It is set
    // before sending and stays set even if the request fails.
    user.Last_uploadingTime = request.API->input.timestamp();
    data->SetUser(user);
    request.API->operation.userId = userId;
    // The input takes a list, but this call sends a single change, with a fixed reason.
    request.API->input.coin_update.push_back({gold, kGoldReason});
    request.Request(std::move(onSuccess), std::move(onFail));
}

void Client::SignQuest(const std::string& userId, RequestSuccess<CheckInOutput> onSuccess,
                       RequestFail onFail) {
    // Shares the input type of CheckIn; only the operation, and with it the route, differs.
    QuonClientRequest<SendSignOperation, CheckInInput, CheckInOutput> request;
    request.API->operation.userId = userId;
    request.Request(std::move(onSuccess), std::move(onFail));
}

void Client::SendSignFinish(const std::string& userId, int32_t type, RequestSuccess<CheckInOutput> onSuccess,
                            RequestFail onFail) {
    // The input type needs its namespace here: inside this method the plain name would find the
    // method itself.
    QuonClientRequest<SendSignFinishOperation, Network::SendSignFinish, CheckInOutput> request;
    request.API->operation.userId = userId;
    request.API->input.signType = type;
    request.Request(std::move(onSuccess), std::move(onFail));
}

void Client::PostAppFlyerInfo(const std::string& userId, const ordered_json& appflyerInfo,
                              RequestSuccess<AppflyerAPOutput> onSuccess, RequestFail onFail) {
    QuonClientRequest<AppflyerAPIOperation, AppflyerAPInput, AppflyerAPOutput> request;
    request.API->operation.userId = userId;
    // The JSON is passed on as the caller built it, with no check of its keys.
    request.API->input.appsflyer_info = appflyerInfo;
    request.Request(std::move(onSuccess), std::move(onFail));
}

void Client::PostBindSNS(const std::string& userId, const std::string& platformName, const std::string& token,
                         RequestSuccess<BindSnsOutput> onSuccess, RequestFail onFail) {
    QuonClientRequest<BindSnsOperation, BindSnsInput, BindSnsOutput> request;
    request.API->operation.userId = userId;
    // Neither the platform name nor the token is checked for being empty before sending.
    request.API->input.sns_name = platformName;
    request.API->input.auth_token = token;
    request.Request(std::move(onSuccess), std::move(onFail));
}

void Client::DiamondUpdate(const std::string& userId, const std::vector<DiamondChangeAction>& change_list,
                           RequestSuccess<DiamondUpdateOutput> onSuccess, RequestFail onFail) {
    QuonClientRequest<DiamondUpdateOperation, DiamondUpdateInput, DiamondUpdateOutput> request;
    request.API->operation.userId = userId;
    // All changes travel in one request, so one success or failure answers for the whole list.
    request.API->input.change_list = change_list;
    request.Request(std::move(onSuccess), std::move(onFail));
}

void Client::ClaimReward(const std::string& userId, const std::string& eventID,
                         RequestSuccess<RewardUpdateOutput> onSuccess, RequestFail onFail) {
    // This check comes before the request is built, so an empty id costs nothing but the log line.
    if (!CheckEventId(eventID)) return;
    QuonClientRequest<RewardUpdateOperation, RewardUpdateInput, RewardUpdateOutput> request;
    request.API->operation.userId = userId;
    request.API->input.record.event_id = eventID;
    // Each callback is wrapped on its own: a caller that gives only onSuccess gets success lines
    // in the log but no failure lines.
    request.Request(LogSuccess("ClaimReward", std::move(onSuccess)),
                    LogFail("ClaimReward", std::move(onFail)));
}

void Client::PostUserScore(const std::string& userId, const std::string& eventID, double numberPart,
                           int32_t uintPart, RequestSuccess<ScoreUpdateOutput> onSuccess,
                           RequestFail onFail) {
    if (!CheckEventId(eventID)) return;
    QuonClientRequest<ScoreUpdateOperation, ScoreUpdateInput, ScoreUpdateOutput> request;
    request.API->operation.userId = userId;
    request.API->input.record.event_id = eventID;
    // Both parts of the score are sent as text: 1.5 with unit 2 goes out as "1.500" and "2".
    request.API->input.record.score_number_part = FormatThreeDecimals(numberPart);
    request.API->input.record.score_unit_part = std::to_string(uintPart);
    request.Request(LogSuccess("PostUserScore", std::move(onSuccess)),
                    LogFail("PostUserScore", std::move(onFail)));
}

void Client::QueryEvent(const std::string& userId, RequestSuccess<EventUpdateOutput> onSuccess,
                        RequestFail onFail) {
    QuonClientRequest<EventUpdateOperation, EventUpdateInput, EventUpdateOutput> request;
    request.API->operation.userId = userId;
    // Passing true logs the outcome even when the caller gave no callbacks, unlike the other event
    // calls.
    request.Request(LogSuccess("QueryEvent", std::move(onSuccess), true),
                    LogFail("QueryEvent", std::move(onFail), true));
}

void Client::QueryLeaderboard(const std::string& userId, const std::string& eventID,
                              RequestSuccess<LeaderboardUpdateOutput> onSuccess, RequestFail onFail) {
    if (!CheckEventId(eventID)) return;
    QuonClientRequest<LeaderboardUpdateOperation, LeaderboardUpdateInput, LeaderboardUpdateOutput> request;
    // The user and event ids go in together through SetRoute, in place of the usual userId
    // assignment.
    request.API->operation.SetRoute(userId, eventID);
    request.Request(LogSuccess("QueryLeaderboard", std::move(onSuccess)),
                    LogFail("QueryLeaderboard", std::move(onFail)));
}

void Client::Login(const std::string& userId, RequestSuccess<LoginAPOutput> onSuccess, RequestFail onFail) {
    // The id and callbacks are captured by copy because the fetch may finish after Login has
    // returned, when references would dangle. The fetch's flag is ignored, so login goes ahead
    // whatever it reports.
    QuonDeviceCommonInfoFetcher::StartFetch(
        [userId, onSuccess, onFail](bool) { LoginAfterFetchDeviceInfo(userId, onSuccess, onFail); });
}

void Client::LoginAfterFetchDeviceInfo(const std::string& userId, RequestSuccess<LoginAPOutput> onSuccess,
                                       RequestFail onFail) {
    QuonClientRequest<LoginAPIOperation, LoginAPInput, LoginAPOutput> request;
    // An empty id leaves the operation's own default in place, so a player without an id can still
    // log in.
    if (!userId.empty()) request.API->operation.userId = userId;
    request.Request(std::move(onSuccess), std::move(onFail));
}

void Client::PostLocalGroup(const std::string& userId, RequestSuccess<UploadLocalGroupOutput> onSuccess,
                            RequestFail onFail) {
    // No input fields are set here; the input's own defaults are what is sent.
    QuonClientRequest<UploadLocalGroupOperation, UploadLocalGroupInput, UploadLocalGroupOutput> request;
    request.API->operation.userId = userId;
    request.Request(std::move(onSuccess), std::move(onFail));
}

namespace {
// Shared by the three update calls below. Numbers and texts go into separate maps, and a caller
// leaves the one it does not need empty.
void SendPersonalInfo(const std::string& userId, const OrderedMap<int32_t>& ints,
                      const OrderedMap<std::string>& texts, RequestSuccess<UploadPersonalInfoOupt> onSuccess,
                      RequestFail onFail) {
    QuonClientRequest<UploadPersonalInfoOperation, UploadPersonalInfoInput, UploadPersonalInfoOupt> request;
    request.API->operation.userId = userId;
    request.API->input.int_update_params = ints;
    request.API->input.string_update_params = texts;
    request.Request(std::move(onSuccess), std::move(onFail));
}
}  // namespace

void Client::UpdateUserRateUs(const std::string& userId, int32_t rateUs,
                              RequestSuccess<UploadPersonalInfoOupt> onSuccess, RequestFail onFail) {
    // A single number under one key; the text map stays empty.
    SendPersonalInfo(userId, {{"rate_us", rateUs}}, {}, std::move(onSuccess), std::move(onFail));
}

void Client::UpdateUserHasFacebookLogin(const std::string& userId, int32_t hasLogin,
                                        RequestSuccess<UploadPersonalInfoOupt> onSuccess,
                                        RequestFail onFail) {
    // The flag travels as an integer, since the shared helper has maps for numbers and texts only.
    SendPersonalInfo(userId, {{"login_facebook", hasLogin}}, {}, std::move(onSuccess), std::move(onFail));
}

void Client::UpdateUserBadgeClothList(const std::string& userId, const std::string& userBadgeList,
                                      const std::string& userClothList,
                                      RequestSuccess<UploadPersonalInfoOupt> onSuccess, RequestFail onFail) {
    // Both lists go out in one request, so an update of one always carries the caller's value for
    // the other. An empty list is still sent under its key.
    SendPersonalInfo(userId, {},
                     {{UploadPersonalInfoInput::STRING_PARAMS_KEY_BADGE_LIST, userBadgeList},
                      {UploadPersonalInfoInput::STRING_PARAMS_KEY_CLOTH_LIST, userClothList}},
                     std::move(onSuccess), std::move(onFail));
}

void Client::SyncUserInfo(const std::string& userId, RequestSuccess<UserInfoOutput> onSuccess,
                          RequestFail onFail) {
    QuonClientRequest<UserInfoOperation, UserInfoInput, UserInfoOutput> request;
    request.API->operation.userId = userId;
    request.Request(std::move(onSuccess), std::move(onFail));
}

void Client::PostRename(const std::string& userId, const std::string& newName,
                        RequestSuccess<UploadPublicInfoOupt> onSuccess, RequestFail onFail) {
    // Returns without a log line or a callback, so a caller waiting for an answer must check both
    // values itself.
    if (userId.empty() || newName.empty()) return;
    QuonClientRequest<UploadPublicInfoOperation, UploadPublicInfoInput, UploadPublicInfoOupt> request;
    request.API->operation.userId = userId;
    // Only this key is set, so the rename carries no other public field from here.
    request.API->input.string_update_params["user_name"] = newName;
    request.Request(std::move(onSuccess), std::move(onFail));
}

}  // namespace tarvolen::Network
