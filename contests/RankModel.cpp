/*
 * Turns received boards into records, orders contest boards and writes the self report.
 * RankShow::Parse is strict and gives up the whole board for one bad row, while
 * RankModel::FromJson is lenient and keeps defaults member by member. Rank::RankOrder merges the
 * own entry into the list and sorts it with CompareTo, which needs ActiveDateSeconds to settle
 * equal levels. The functions share no state beyond the records they are called on.
 */
#include "contests/RankModel.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

template <class T>
void Read(const nlohmann::json& j, const char* key, T& out) {
    if (!j.is_object() || !j.contains(key)) return;
    const auto& v = j[key];
    if constexpr (std::is_same_v<T, std::string>) {
        if (v.is_string()) out = v.get<std::string>();
    } else {
        if (v.is_number_integer()) {
            // Read as 64 bits and compared with T's range before narrowing: a level of 3000000000
            // does not fit int32_t, so the field keeps its default instead of a wrapped value.
            auto n = v.get<int64_t>();
            if (n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max())
                out = static_cast<T>(n);
        }
    }
}

std::optional<int32_t> WholeNumber(std::string_view s) {
    int32_t v = 0;
    if (s.empty()) return std::nullopt;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be consumed: "12a", " 12" and "+5" give none, as does a number too large
    // for 32 bits, while "-3" is accepted.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Days since 1970-01-01 of a civil date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, so a leap day falls last and
    // does not shift the months after it. 400-year eras of 146097 days do the rest. For
    // 1970-01-01: y = 1969, era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

RankModel RankModel::FromJson(const nlohmann::json& j) {
    RankModel m;
    Read(j, "userId", m.userId);
    Read(j, "userName", m.userName);
    Read(j, "userLogo", m.userLogo);
    Read(j, "level", m.level);
    Read(j, "isVip", m.isVip);
    Read(j, "activeDate", m.activeDate);
    Read(j, "rank", m.rank);
    return m;
}

nlohmann::ordered_json RankModel::ToJson() const {
    return {{"userId", userId}, {"userName", userName},     {"userLogo", userLogo}, {"level", level},
            {"isVip", isVip},   {"activeDate", activeDate}, {"rank", rank}};
}

int64_t ActiveDateSeconds(const std::string& text) {
    constexpr int64_t kEarliest = std::numeric_limits<int64_t>::min();
    // YYYY-MM-DD[ T]HH:MM:SS, the time part optional.
    auto num = [&](size_t at, size_t len) -> std::optional<int> {
        if (at + len > text.size()) return std::nullopt;
        auto v = WholeNumber(std::string_view(text).substr(at, len));
        // WholeNumber accepts a minus sign, so a field such as "-5" has to be turned away here.
        if (!v || *v < 0) return std::nullopt;
        return static_cast<int>(*v);
    };
    // The length test stands first because the separators are then read by index; the time part
    // repeats this with its own minimum of 19 characters.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return kEarliest;
    auto y = num(0, 4), mo = num(5, 2), d = num(8, 2);
    if (!y || !mo || !d || *mo < 1 || *mo > 12 || *d < 1 || *d > 31) return kEarliest;
    int h = 0, mi = 0, s = 0;
    if (text.size() > 10) {
        if ((text[10] != ' ' && text[10] != 'T') || text.size() < 19 || text[13] != ':' || text[16] != ':')
            return kEarliest;
        auto hh = num(11, 2), mm = num(14, 2), ss = num(17, 2);
        // Second 60 passes, as in a leap second, and counts the same as second 0 of the next
        // minute.
        if (!hh || !mm || !ss || *hh > 23 || *mm > 59 || *ss > 60) return kEarliest;
        h = *hh, mi = *mm, s = *ss;
    }
    return DaysFromCivil(*y, static_cast<unsigned>(*mo), static_cast<unsigned>(*d)) * 86400 + h * 3600 +
           mi * 60 + s;
}

int RankModel::CompareTo(const RankModel& other) const {
    if (level != other.level) return level > other.level ? 1 : -1;
    // The smaller time wins: at 10 levels each, an entry active on 2026-01-01 returns 1 against
    // one from 2026-01-02. An unreadable date therefore also goes ahead of a readable one.
    const int64_t mine = ActiveDateSeconds(activeDate), theirs = ActiveDateSeconds(other.activeDate);
    if (mine != theirs) return mine < theirs ? 1 : -1;
    if (userId != other.userId) return userId < other.userId ? 1 : -1;
    return 0;
}

void Rank::RankOrder() {
    if (userRank) {
        // Compares pointers, not ids: after an earlier RankOrder the list already holds this very
        // object, and it must not be merged a second time.
        const bool held =
            std::any_of(rankList.begin(), rankList.end(), [&](const auto& e) { return e == userRank; });
        if (!held) {
            auto same = std::find_if(rankList.begin(), rankList.end(),
                                     [&](const auto& e) { return e && e->userId == userRank->userId; });
            if (same != rankList.end())
                *same = userRank;
            else
                rankList.push_back(userRank);
        }
    }
    // Null entries (a reply's holes) go last rather than being compared.
    std::stable_sort(rankList.begin(), rankList.end(), [](const auto& a, const auto& b) {
        // Two nulls count as equal and a null never goes before an entry; the sort needs such a
        // consistent order, and CompareTo is not reached with a null.
        if (!a || !b) return a && !b;
        return a->CompareTo(*b) > 0;
    });
    selfRank = 0;
    if (userRank)
        for (size_t i = 0; i < rankList.size(); ++i)
            if (rankList[i] == userRank) {
                selfRank = static_cast<int32_t>(i + 1);
                break;
            }
}

RankNotify::RankNotify(int32_t level_, int32_t isVip_, std::string logo, std::string userName_)
    : level(level_), isVip(isVip_), userLogo(std::move(logo)), userName(std::move(userName_)) {}

std::string RankNotify::ToJsonText() const {
    // ordered_json keeps the order of insertion; the plain json type would sort the keys by name.
    nlohmann::ordered_json j;
    j["level"] = level;
    j["isVip"] = isVip;
    j["userLogo"] = userLogo;
    j["userName"] = userName;
    return j.dump();
}

RankShowModel::RankShowModel(int32_t level_, std::string userLogo_, int32_t isVip_, std::string userName_)
    : level(level_), userLogo(std::move(userLogo_)), userName(std::move(userName_)), isVip(isVip_) {}

std::optional<RankShowModel> RankShowModel::ParseRow(const std::string& text) {
    std::vector<std::string_view> parts;
    std::string_view rest(text);
    while (true) {
        size_t comma = rest.find(',');
        // Empty parts are kept, so "5,,0,Ann" still has four parts and an empty logo. The views
        // point into text and are copied into strings before returning.
        parts.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (parts.size() < 4) return std::nullopt;
    auto level = WholeNumber(parts[0]);
    if (!level) return std::nullopt;
    // The flag is the first whole number from part 2 on that still leaves a name after it.
    for (size_t k = 2; k + 1 < parts.size(); ++k) {
        if (auto vip = WholeNumber(parts[k])) {
            std::string logo(parts[1]);
            for (size_t i = 2; i < k; ++i) logo += "," + std::string(parts[i]);
            return RankShowModel(*level, std::move(logo), *vip, std::string(parts[k + 1]));
        }
    }
    return std::nullopt;
}

std::shared_ptr<RankShow> RankShow::Parse(const nlohmann::json& board) {
    if (!board.is_object() || !board.contains("rankList") || !board.contains("userRank")) return nullptr;
    const auto& list = board["rankList"];
    if (!list.is_array()) return nullptr;
    auto show = std::make_shared<RankShow>();
    for (const auto& row : list) {
        if (!row.is_string()) return nullptr;
        auto parsed = RankShowModel::ParseRow(row.get<std::string>());
        // A bad row cannot simply be skipped: a row's index gives its place, so each row after it
        // would move up by one.
        if (!parsed) return nullptr;
        show->rankList.push_back(std::move(*parsed));
    }
    // An own entry that is not an object, such as null, does not spoil the board: userRank stays
    // null, and RankManager then reports place 0.
    if (board["userRank"].is_object())
        show->userRank = std::make_shared<RankModel>(RankModel::FromJson(board["userRank"]));
    return show;
}
