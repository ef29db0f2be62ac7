#pragma once
// One static operation per server route outside the "/v3/" batches. Each call
// builds a fresh request object, fills it from its arguments and sends; the
// caller gets the route's output object or the NetworkError. The facade never
// reads a reply. Either callback may be empty.
#include <cstdint>
#include <string>
#include <vector>

#include "backend/api/CheckInOperations.h"
#include "backend/api/GameEventOperations.h"
#include "backend/api/TbcUserOperations.h"
#include "backend/api/UserOperations.h"
#include "backend/http/RequestCallbacks.h"

namespace tarvolen::Network {

class Client {
public:
    static void CheckIn(const std::string& userId, RequestSuccess<CheckInOutput> onSuccess,
                        RequestFail onFail);
    // Sends the player's current record.
    static void Quest(const std::string& userId, RequestSuccess<CheckInOutput> onSuccess, RequestFail onFail);
    // A signed change of the gold balance; stamps the stored record's Last_uploadingTime first.
    static void SendUserGoldData(const std::string& userId, int32_t gold,
                                 RequestSuccess<CheckInOutput> onSuccess, RequestFail onFail);
    static void SignQuest(const std::string& userId, RequestSuccess<CheckInOutput> onSuccess,
                          RequestFail onFail);
    static void SendSignFinish(const std::string& userId, int32_t type,
                               RequestSuccess<CheckInOutput> onSuccess, RequestFail onFail);
    static void PostAppFlyerInfo(const std::string& userId, const ordered_json& appflyerInfo,
                                 RequestSuccess<AppflyerAPOutput> onSuccess, RequestFail onFail);
    static void PostBindSNS(const std::string& userId, const std::string& platformName,
                            const std::string& token, RequestSuccess<BindSnsOutput> onSuccess,
                            RequestFail onFail);
    static void DiamondUpdate(const std::string& userId, const std::vector<DiamondChangeAction>& change_list,
                              RequestSuccess<DiamondUpdateOutput> onSuccess, RequestFail onFail);
    // An empty event id logs "EventID is empty" and sends nothing.
    static void ClaimReward(const std::string& userId, const std::string& eventID,
                            RequestSuccess<RewardUpdateOutput> onSuccess, RequestFail onFail);
    static void PostUserScore(const std::string& userId, const std::string& eventID, double numberPart,
                              int32_t uintPart, RequestSuccess<ScoreUpdateOutput> onSuccess,
                              RequestFail onFail);
    static void QueryEvent(const std::string& userId, RequestSuccess<EventUpdateOutput> onSuccess,
                           RequestFail onFail);
    static void QueryLeaderboard(const std::string& userId, const std::string& eventID,
                                 RequestSuccess<LeaderboardUpdateOutput> onSuccess, RequestFail onFail);
    // Fetches the device information first, then signs in whatever the fetch reported.
    static void Login(const std::string& userId, RequestSuccess<LoginAPOutput> onSuccess, RequestFail onFail);
    static void LoginAfterFetchDeviceInfo(const std::string& userId, RequestSuccess<LoginAPOutput> onSuccess,
                                          RequestFail onFail);
    static void PostLocalGroup(const std::string& userId, RequestSuccess<UploadLocalGroupOutput> onSuccess,
                               RequestFail onFail);
    static void UpdateUserRateUs(const std::string& userId, int32_t rateUs,
                                 RequestSuccess<UploadPersonalInfoOupt> onSuccess, RequestFail onFail);
    static void UpdateUserHasFacebookLogin(const std::string& userId, int32_t hasLogin,
                                           RequestSuccess<UploadPersonalInfoOupt> onSuccess,
                                           RequestFail onFail);
    static void UpdateUserBadgeClothList(const std::string& userId, const std::string& userBadgeList,
                                         const std::string& userClothList,
                                         RequestSuccess<UploadPersonalInfoOupt> onSuccess,
                                         RequestFail onFail);
    static void SyncUserInfo(const std::string& userId, RequestSuccess<UserInfoOutput> onSuccess,
                             RequestFail onFail);
    // An empty id or name sends nothing.
    static void PostRename(const std::string& userId, const std::string& newName,
                           RequestSuccess<UploadPublicInfoOupt> onSuccess, RequestFail onFail);

    // The reason of every gold change.
    static constexpr const char* kGoldReason = "update ediamond";
};

// `value` with three decimal places ("12.500"), independent of the locale.
std::string FormatThreeDecimals(double value);

}  // namespace tarvolen::Network
