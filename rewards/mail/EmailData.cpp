/*
 * Reads one mail from a JSON element, checking what matters for identity and payment and being
 * lenient elsewhere. A bad id or attachment amount refuses the whole mail and puts the reason in
 * `why`; other unusable fields fall back to "" or 0.
 */
#include "rewards/mail/EmailData.h"

namespace {

using json = nlohmann::ordered_json;

// Integers are accepted as text, so 50 and "50" read alike; fractions, booleans and nested values
// give "".
std::string Text(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return "";
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
    return "";
}

int32_t Int(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end()) return 0;
    if (it->is_number_integer()) {
        const int64_t v = it->get<int64_t>();
        return v < INT32_MIN || v > INT32_MAX ? 0 : static_cast<int32_t>(v);
    }
    if (it->is_string()) {
        const std::string s = it->get<std::string>();
        // std::stol throws on text without a number or beyond its range, which ends as 0. "12a"
        // parses only two of its three characters and gives 0 as well.
        try {
            size_t used = 0;
            const long v = std::stol(s, &used);
            if (used == s.size() && v >= INT32_MIN && v <= INT32_MAX) return static_cast<int32_t>(v);
        } catch (const std::exception&) {
        }
    }
    return 0;
}

// "" stays "" (nothing attached); otherwise only digits, at most `cap`.
bool Amount(const std::string& text, int64_t cap) {
    if (text.empty()) return true;
    // Ten digits fit a 64-bit integer, so std::stoll below cannot overflow. Leading zeros count
    // towards the length.
    if (text.size() > 10) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return std::stoll(text) <= cap;
}

}  // namespace

std::optional<EmailData> EmailData::Read(const json& element, std::string& why) {
    if (!element.is_object()) {
        why = "is no object";
        return std::nullopt;
    }
    EmailData mail;
    auto id = element.find("_id");
    // Read strictly instead of through Text, so a numeric id is refused, not converted.
    if (id == element.end() || !id->is_string() || id->get<std::string>().empty()) {
        why = "has no \"_id\"";
        return std::nullopt;
    }
    mail._id = id->get<std::string>();
    if (mail._id.size() > MaxIdLength) {
        why = "has an \"_id\" longer than " + std::to_string(MaxIdLength) + " characters";
        return std::nullopt;
    }
    mail.emailType = Int(element, "emailType");
    mail.title = Text(element, "title");
    mail.content = Text(element, "content");
    mail.coin = Text(element, "coin");
    mail.tool = Text(element, "tool");
    mail.fromType = Int(element, "fromType");
    // Amounts stay text in the mail; passing here means they are empty or plain digits within the
    // cap.
    if (!Amount(mail.coin, MaxCoin)) {
        why = "has a \"coin\" that is not a whole number from 0 to " + std::to_string(MaxCoin);
        return std::nullopt;
    }
    if (!Amount(mail.tool, MaxTool)) {
        why = "has a \"tool\" that is not a whole number from 0 to " + std::to_string(MaxTool);
        return std::nullopt;
    }
    return mail;
}
