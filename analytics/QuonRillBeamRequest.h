#pragma once
// One request of the in-house kit: an operation (route, method, base address), an input (the
// batch's JSON array text) and an output (the parsed reply). Creating one sets the kit's five
// shared headers; Request posts {"data": "<array text>"} and hands back the parsed reply or
// the NetworkError. A reply that is not JSON still counts as delivered (logged).
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/QuonRillBeamConfig.h"
#include "analytics/QuonRillBeamNetworkManager.h"

namespace QuonRillBeamNetwork {

template <class Output>
using RequestSuccess = std::function<void(const Output& output)>;
using RequestFail = std::function<void(const NetworkError& error)>;

struct QuonRillBeamAdRecordOperation {
    static constexpr const char* NAME = "QuonRillBeamAdRecordOperation";
    bool use_custom = false;
    std::string url_path;
    std::string route = QuonRillBeamAPIBaseHelper::quon_rill_beam_ad_event_route();
    std::string method = QuonRillBeamConst::POST;
};

struct QuonRillBeaCustomEventRecordOperation {
    static constexpr const char* NAME = "QuonRillBeaCustomEventRecordOperation";
    bool use_custom = true;
    std::string url_path = QuonRillBeamAPIBaseHelper::custom_event_domain();
    std::string route = "/vda/v2/userAction";
    std::string method = QuonRillBeamConst::POST;
};

struct QuonRillBeamAdRecordInput {
    std::string Record;
    const std::string& GetString() const { return Record; }
};

struct QuonRillBeamCustomEventRecordInput {
    std::string Record;
    const std::string& GetString() const { return Record; }
};

struct QuonRillBeamAdRecordResponseRecordModel {
    std::string RecordId;
};

struct QuonRillBeamAdRecordResponseModel {
    int FailedPutCount = 0;
    std::vector<QuonRillBeamAdRecordResponseRecordModel> RequestResponses;
};

struct QuonRillBeamAdRecordOutput {
    int status = 0;
    std::string msg;
    QuonRillBeamAdRecordResponseModel data;

    // False when the text is not a JSON object; fields of the wrong type stay empty.
    bool Parse(const std::string& text);
    nlohmann::ordered_json ToJson() const;
};

struct QuonRillBeamCustomEventRecordOutput {
    int status = 0;
    std::string msg;
    std::string data;

    bool Parse(const std::string& text);
    nlohmann::ordered_json ToJson() const;
};

// The POST body.
struct ReportData {
    std::string data;
};

template <class Operation, class Input, class Output>
struct QuonRillBeamAPI {
    Operation operation;
    Input input;
    Output output;
};

namespace request_detail {
// The five headers, from the device facts and the endpoint settings.
void ConfigKitHeaders();
// A base address without a scheme is taken as https.
std::string WithScheme(const std::string& address);
void LogUnreadableReply(const char* operation);
}  // namespace request_detail

template <class APIOperation, class APIInput, class APIOutput>
class QuonRillBeamRequest {
public:
    QuonRillBeamAPI<APIOperation, APIInput, APIOutput> API;

    QuonRillBeamRequest() { configHttpHeader(); }

    std::string Request(RequestSuccess<APIOutput> onSuccess, RequestFail onFail) {
        const std::string name = std::string("【") + APIOperation::NAME + "】";
        QuonRillBeamLogger::log(name + "【Request】params: " + API.input.GetString());
        RequestSuccess<APIOutput> succeed = [name,
                                             onSuccess = std::move(onSuccess)](const APIOutput& output) {
            QuonRillBeamLogger::log(name + " 【Response succeed】" + output.ToJson().dump());
            if (onSuccess) onSuccess(output);
        };
        RequestFail failed = [name, onFail = std::move(onFail)](const NetworkError& error) {
            QuonRillBeamLogger::log(name + " 【Response failed】" + error.ToString());
            if (onFail) onFail(error);
        };
        if (API.operation.method == QuonRillBeamConst::POST)
            return PostRequst(std::move(succeed), std::move(failed));
        return GetRequst(std::move(succeed), std::move(failed));
    }

    std::string PostRequst(RequestSuccess<APIOutput> onSuccess, RequestFail onFail) {
        const ReportData report{API.input.GetString()};
        nlohmann::ordered_json body = nlohmann::ordered_json::object();
        body["data"] = report.data;
        return QuonRillBeamNetworkManager::Instance().Post(path(), body.dump(), Reader(std::move(onSuccess)),
                                                           std::move(onFail));
    }

    std::string GetRequst(RequestSuccess<APIOutput> onSuccess, RequestFail onFail) {
        return QuonRillBeamNetworkManager::Instance().Get(path(), Reader(std::move(onSuccess)),
                                                          std::move(onFail));
    }

    void configHttpHeader() { request_detail::ConfigKitHeaders(); }
    std::string path() const { return request_detail::WithScheme(apiDomain() + API.operation.route); }
    std::string apiDomain() const {
        if (API.operation.use_custom) return API.operation.url_path;
        return QuonRillBeamAPIBaseHelper::in_debug_mode()
                   ? QuonRillBeamAPIBaseHelper::quon_rill_beam_domain_development()
                   : QuonRillBeamAPIBaseHelper::quon_rill_beam_domain_production();
    }

private:
    static OnSuccess Reader(RequestSuccess<APIOutput> onSuccess) {
        return [onSuccess = std::move(onSuccess)](const std::string& text) {
            APIOutput output;
            if (!output.Parse(text)) request_detail::LogUnreadableReply(APIOperation::NAME);
            if (onSuccess) onSuccess(output);
        };
    }
};

}  // namespace QuonRillBeamNetwork
