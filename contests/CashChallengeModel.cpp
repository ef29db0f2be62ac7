/*
 * Converts the challenge's records to and from JSON and computes its rules in free functions that
 * keep no state between calls. Reading is all or nothing: a member that is absent or null keeps
 * its default, but a single malformed one makes FromJson return nothing, so a caller does not get
 * a half-filled record. The rules build on each other: the day number from LeftDay goes into
 * AwardsDiamonds, which DiamondTarget counts over a whole day. The time, the scores and the text
 * to check all come in as arguments.
 */
#include "contests/CashChallengeModel.h"

#include <cmath>

#include "framework/json/JsonText.h"

namespace jr = tarvolen::json_read;
using nlohmann::ordered_json;

namespace {

// A member that is present must have its type; an absent one keeps the default.
template <class T, class Read>
bool Take(const ordered_json& v, const char* key, T& out, Read read) {
    const ordered_json* m = jr::Member(v, key);
    // A JSON null counts as absent. Past this test the pointer is not null, and readers such as
    // moneyText below rely on that because they dereference it unchecked.
    if (!m || m->is_null()) return true;
    auto got = read(m);
    if (!got) return false;
    out = *got;
    return true;
}

}  // namespace

// A linear search that compares the place as decimal text, so place 3 finds the key "3" but not
// "03". The first match wins.
std::optional<int32_t> CashChallengeConfigModel::Prize(int place) const {
    const std::string key = std::to_string(place);
    for (const auto& [k, v] : rewardConfig)
        if (k == key) return v;
    return std::nullopt;
}

ordered_json CashChallengeConfigModel::ToJson() const {
    // Starts as an object because a default-constructed JSON value is null; an empty table is then
    // written as {}.
    ordered_json prizes = ordered_json::object();
    for (const auto& [k, v] : rewardConfig) prizes[k] = v;
    return {{"rewardConfig", prizes},
            {"rewardEndTime", rewardEndTime},
            {"activityVersion", activityVersion},
            {"nextTime", nextTime},
            {"totalMoney", totalMoney},
            {"startTime", startTime},
            {"showTime", showTime},
            {"endTime", endTime}};
}

std::optional<CashChallengeConfigModel> CashChallengeConfigModel::FromJson(const ordered_json& v) {
    if (!v.is_object()) return std::nullopt;
    CashChallengeConfigModel c;
    if (const ordered_json* prizes = jr::Member(v, "rewardConfig"); prizes && !prizes->is_null()) {
        if (!prizes->is_object()) return std::nullopt;
        for (auto it = prizes->begin(); it != prizes->end(); ++it) {
            auto prize = jr::IntOrText(&it.value());
            if (!prize) return std::nullopt;
            // Appending keeps the order of the JSON object, which ordered_json preserves.
            c.rewardConfig.emplace_back(it.key(), *prize);
        }
    }
    // The chain stops at the first member that fails, and the partly filled record is then
    // dropped.
    const bool ok = Take(v, "rewardEndTime", c.rewardEndTime, jr::Int64) &&
                    Take(v, "activityVersion", c.activityVersion, jr::String) &&
                    Take(v, "nextTime", c.nextTime, jr::Int64) &&
                    Take(v, "totalMoney", c.totalMoney, jr::Int32) &&
                    Take(v, "startTime", c.startTime, jr::Int64) &&
                    Take(v, "showTime", c.showTime, jr::Int64) && Take(v, "endTime", c.endTime, jr::Int64);
    if (!ok) return std::nullopt;
    return c;
}

ordered_json CashChallengeUserData::ToJson() const {
    ordered_json levels = ordered_json::object();
    for (const auto& [k, v] : levelFinished) levels[k] = v;
    return {{"levelFinished", levels}, {"diamondNum", diamondNum}, {"rank", rank}};
}

std::optional<CashChallengeUserData> CashChallengeUserData::FromJson(const ordered_json& v) {
    if (!v.is_object()) return std::nullopt;
    CashChallengeUserData d;
    if (const ordered_json* levels = jr::Member(v, "levelFinished"); levels && !levels->is_null()) {
        if (!levels->is_object()) return std::nullopt;
        for (auto it = levels->begin(); it != levels->end(); ++it) {
            auto n = jr::Int32(&it.value());
            if (!n) return std::nullopt;
            // The map sorts by key, so unlike rewardConfig the order in the JSON text is not kept.
            d.levelFinished[it.key()] = *n;
        }
    }
    if (!Take(v, "diamondNum", d.diamondNum, jr::Int32) || !Take(v, "rank", d.rank, jr::Int32))
        return std::nullopt;
    return d;
}

ordered_json CashChallengeRankModel::ToJson() const {
    return {{"rank", rank},   {"userName", userName}, {"userId", userId}, {"userLogo", userLogo},
            {"isVip", isVip}, {"diamonds", diamonds}, {"money", money}};
}

std::optional<CashChallengeRankModel> CashChallengeRankModel::FromJson(const ordered_json& v) {
    if (!v.is_object()) return std::nullopt;
    CashChallengeRankModel r;
    // The prize is a JSON string in the server's rows; a bare number is taken as its text.
    auto moneyText = [](const ordered_json* m) -> std::optional<std::string> {
        if (m->is_string()) return m->get<std::string>();
        // The integer 50 becomes "50"; a fraction such as 12.5 matches neither test and makes the
        // whole row fail.
        if (m->is_number_integer()) return std::to_string(m->get<int64_t>());
        return std::nullopt;
    };
    const bool ok = Take(v, "rank", r.rank, jr::IntOrText) && Take(v, "userName", r.userName, jr::String) &&
                    Take(v, "userId", r.userId, jr::String) && Take(v, "userLogo", r.userLogo, jr::String) &&
                    Take(v, "isVip", r.isVip, jr::IntOrText) &&
                    Take(v, "diamonds", r.diamonds, jr::IntOrText) && Take(v, "money", r.money, moneyText);
    if (!ok) return std::nullopt;
    return r;
}

namespace contests::cash {

StateAt StateByTime(const CashChallengeConfigModel& c, double now) {
    // Each test is strict, so a moment equal to a boundary already belongs to the next state: with
    // startTime 100, 99.9 is Show and 100 is Start. The order of the tests assumes that the times
    // ascend from showTime to rewardEndTime.
    if (now < static_cast<double>(c.showTime)) return {CashChallengeState::None, c.showTime, 0};
    if (now < static_cast<double>(c.startTime)) return {CashChallengeState::Show, c.startTime, 1};
    if (now < static_cast<double>(c.endTime)) return {CashChallengeState::Start, c.endTime, 2};
    if (now < static_cast<double>(c.rewardEndTime)) return {CashChallengeState::Reward, c.rewardEndTime, 3};
    // Past the last boundary, and for a default record whose times are all 0, the result is None
    // with no boundary and slot -1.
    return {};
}

int LeftDay(int64_t endTime, double now) {
    // Dropping the fraction of now keeps the subtraction in whole seconds.
    const int64_t left = endTime - static_cast<int64_t>(std::trunc(now));
    const int64_t days = left / 86400;  // truncated toward zero
    // With 3600 seconds left, days is 0 and the result is 1. Exactly one day past endTime, left is
    // -86400, days is -1 and the result is 0; two days past gives -1.
    return static_cast<int>(std::min<int64_t>(days + 1, 1));
}

bool AwardsDiamonds(int n, int leftDay) {
    long long m;
    if (n >= 1 && n <= 20)
        m = 2LL * (leftDay + n);
    else if (n >= 21 && n <= 50)
        m = static_cast<long long>(leftDay) + n;
    else if (n >= 51 && n <= 100)
        m = 3LL * (leftDay + n);
    else
        return false;
    // Holds when m is positive and ends in 2. On day 1, n = 5 gives m = 12 and an award, n = 21
    // gives 22 and n = 53 gives 162, while n = 6 gives 14 and none. When m is zero or negative the
    // remainder cannot be 1, so there is no award.
    return (m - 1) % 10 == 1;  // the remainder takes the dividend's sign
}

int DiamondTarget(int leftDay) {
    int awards = 0;
    // On day 1 the awards fall on 5, 10, 15, 20, then 21, 31, 41, then 53, 63, 73, 83, 93. That
    // makes 12 awards and a target of 60.
    for (int n = 1; n <= 100; ++n) awards += AwardsDiamonds(n, leftDay);
    return kOnceAddDiamond * awards;
}

Progress ProgressOf(int d, const std::vector<int>& top) {
    Progress p;
    if (!top.empty()) {
        p.top10 = top.back();
        p.top1 = top.front();
        p.places = static_cast<int>(top.size());
    }
    // Neither division can meet a zero: the first branch needs 0 < d < t10, the second t10 <= d <
    // t1. The pieces also join up. With t10 = 100 and t1 = 200, 50 gives 335, 100 gives 648, 150
    // gives 759.25 and 200 reaches the full 870.5.
    const double t10 = p.top10, t1 = p.top1;
    if (d <= 0)
        p.width = 0;
    else if (d < t10)
        p.width = d * 626.0 / t10 + 22;
    else if (d < t1)
        p.width = (d - t10) * 222.5 / (t1 - t10) + 626 + 22;
    else
        p.width = 870.5;
    // The test for d <= 0 keeps the top-10 tip for a player without diamonds even when the tenth
    // place holds 0.
    p.showTop10Tip = d <= 0 || d < t10;
    return p;
}

bool IsEmailAddress(const std::string& text) {
    if (text.size() < 3 || text.size() > 254) return false;
    const size_t at = text.find('@');
    if (at == std::string::npos || at == 0 || text.find('@', at + 1) != std::string::npos) return false;
    if (at > 64) return false;
    // The bytes are read as unsigned so that those of a UTF-8 character, 0x80 and above, do not
    // turn negative and fall under the 0x20 limit.
    for (unsigned char ch : text)
        if (ch <= 0x20 || ch == 0x7f || ch == '<' || ch == '>' || ch == '"' || ch == ',' || ch == ';' ||
            ch == '\\')
            return false;
    const std::string domain = text.substr(at + 1);
    const size_t dot = domain.find('.');
    // The missing dot must be tested first: it also covers an empty domain, on which back() would
    // be undefined.
    if (dot == std::string::npos || dot == 0 || domain.back() == '.' ||
        domain.find("..") != std::string::npos)
        return false;
    // Reading at - 1 is valid because an "@" in first position was refused above.
    return text[at - 1] != '.' && text.front() != '.';
}

bool IsPrivateEndpoint(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    // The prefix is eight characters long, so a bare scheme with nothing after it is refused. The
    // comparison is case-sensitive.
    if (starts("https://")) return url.size() > 8;
    for (const char* loopback : {"http://127.0.0.1", "http://[::1]", "http://localhost"}) {
        const std::string head = loopback;
        if (url.rfind(head, 0) == 0 &&
            (url.size() == head.size() || url[head.size()] == ':' || url[head.size()] == '/'))
            return true;
    }
    return false;
}

}  // namespace contests::cash
