/*
 * Reads the server's replies into output structs and prepares the headers and the address that the
 * request template uses. Parsing is lenient: a missing or mistyped field keeps its default, and
 * only text that is not a JSON object makes Parse return false. The template hands the output on
 * even then, so the ad track sees a failed count of 0 and queues nothing again.
 */
#include "analytics/QuonRillBeamRequest.h"

#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>

#include "backend/device/QuonDeviceCommonInfoFetcher.h"
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"

namespace QuonRillBeamNetwork {

using nlohmann::ordered_json;

namespace {

std::optional<ordered_json> ObjectOf(const std::string& text) {
    auto json = ordered_json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

// Leaves out untouched unless the value is a whole number that fits 32 bits. It is read as 64 bits
// first so the range can be checked: 3000000000 is refused rather than wrapped.
void ReadInt(const ordered_json& j, const char* key, int& out) {
    if (auto it = j.find(key); it != j.end() && it->is_number_integer()) {
        const auto v = it->get<int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int>(v);
    }
}

void ReadText(const ordered_json& j, const char* key, std::string& out) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
}

}  // namespace

bool QuonRillBeamAdRecordOutput::Parse(const std::string& text) {
    auto json = ObjectOf(text);
    if (!json) return false;
    ReadInt(*json, "status", status);
    ReadText(*json, "msg", msg);
    if (auto d = json->find("data"); d != json->end() && d->is_object()) {
        ReadInt(*d, "FailedPutCount", data.FailedPutCount);
        if (auto r = d->find("RequestResponses"); r != d->end() && r->is_array())
            for (const auto& entry : *r) {
                // An entry that is no object, or has no text id, still adds a record with an empty
                // id. This keeps positions in step with the batch sent, which OnDelivered compares
                // index by index.
                QuonRillBeamAdRecordResponseRecordModel record;
                if (entry.is_object()) ReadText(entry, "RecordId", record.RecordId);
                data.RequestResponses.push_back(std::move(record));
            }
    }
    return true;
}

ordered_json QuonRillBeamAdRecordOutput::ToJson() const {
    ordered_json responses = ordered_json::array();
    for (const auto& r : data.RequestResponses) responses.push_back({{"RecordId", r.RecordId}});
    return {{"status", status},
            {"msg", msg},
            {"data", {{"FailedPutCount", data.FailedPutCount}, {"RequestResponses", responses}}}};
}

bool QuonRillBeamCustomEventRecordOutput::Parse(const std::string& text) {
    auto json = ObjectOf(text);
    if (!json) return false;
    ReadInt(*json, "status", status);
    ReadText(*json, "msg", msg);
    // A string is taken as it is and any other value is kept as its JSON text, so the number 5
    // becomes "5". A null or absent value leaves data unchanged.
    if (auto d = json->find("data"); d != json->end() && !d->is_null())
        data = d->is_string() ? d->get<std::string>() : d->dump();
    return true;
}

ordered_json QuonRillBeamCustomEventRecordOutput::ToJson() const {
    return {{"status", status}, {"msg", msg}, {"data", data}};
}

namespace request_detail {

// The headers go to the shared network manager, not to one request, so each new request object
// replaces them with the current values.
void ConfigKitHeaders() {
    auto headers = std::make_shared<HttpHeaders>();
    headers->emplace_back("Content-Type", "application/json");
    headers->emplace_back("uid", tarvolen::QuonDeviceCommonInfoFetcher::DeviceId());
    headers->emplace_back("fid", tarvolen::QuonDeviceCommonInfoFetcher::AdvertiseId().value_or(""));
    headers->emplace_back("version", engine::platform::AppInfo::Version());
    headers->emplace_back("Client-Name", QuonRillBeamAPIBaseHelper::quon_app_name());
    QuonRillBeamNetworkManager::Instance().ConfigHTTPHeader(headers);
}

std::string WithScheme(const std::string& address) {
    // Stops at the first character that cannot be part of a scheme. For "host:8080/a" it stops at
    // the colon, finds ":80" instead of "://", and https is put in front.
    size_t i = 0;
    while (i < address.size() && (std::isalnum(static_cast<unsigned char>(address[i])) || address[i] == '+' ||
                                  address[i] == '-' || address[i] == '.'))
        ++i;
    if (i > 0 && address.compare(i, 3, "://") == 0) return address;
    return "https://" + address;
}

void LogUnreadableReply(const char* operation) {
    engine::Log::Warning(std::string("QuonRillBeam: the reply to ") + operation +
                         " is not a JSON object; the upload counts as delivered");
}

}  // namespace request_detail

}  // namespace QuonRillBeamNetwork
