#pragma once
// One server request: an operation (route, method), an input (the body) and an
// output type (the reply). Creating one installs the common headers for every
// request sent from then on; Request sends it and hands the caller a new output
// object holding the reply text, or the NetworkError as received.
#include <memory>
#include <stdexcept>
#include <string>

#include "backend/http/APIInput.h"
#include "backend/http/APIOperation.h"
#include "backend/http/APIOutput.h"
#include "backend/http/NetworkManager.h"
#include "backend/http/RequestCallbacks.h"

namespace tarvolen::Network {

template <class Operation, class Input, class Output>
struct NetworkAPI {
    Operation operation;
    Input input;
    Output output;  // never filled: each reply gets an object of its own
};

namespace request_detail {
// Builds the six common headers from the device facts and installs them.
void InstallCommonHeaders();
// The URL of `path`; a base address without a scheme is taken as https.
std::string BuildUri(const std::string& path);
}  // namespace request_detail

template <class Operation, class Input, class Output>
class QuonClientRequest {
public:
    using API_t = NetworkAPI<Operation, Input, Output>;

    QuonClientRequest() : API(std::make_unique<API_t>()) { configHttpHeader(); }

    // Raises the two configuration errors before anything is sent.
    std::string Request(RequestSuccess<Output> onSuccess, RequestFail onFail) {
        if (!API) throw std::logic_error("QuonNewwork: NetworkAPI is a must before sending request");
        if (!NetworkManager::Instance().ClientName())
            throw std::logic_error("QuonNewwork: Client Name must be configured");
        if (API->operation.method() == "POST") return PostRequst(std::move(onSuccess), std::move(onFail));
        return GetRequst(std::move(onSuccess), std::move(onFail));
    }

    std::string PostRequst(RequestSuccess<Output> onSuccess, RequestFail onFail) {
        std::string body = API->input.ToJson();
        return NetworkManager::Instance().Post(request_detail::BuildUri(path()), body,
                                               Wrap(std::move(onSuccess)), Wrap(std::move(onFail)));
    }

    std::string GetRequst(RequestSuccess<Output> onSuccess, RequestFail onFail) {
        return NetworkManager::Instance().Get(request_detail::BuildUri(path()), Wrap(std::move(onSuccess)),
                                              Wrap(std::move(onFail)));
    }

    void configHttpHeader() { request_detail::InstallCommonHeaders(); }
    std::string path() const { return apiDomain() + API->operation.route(); }
    std::string apiDomain() const { return NetworkManager::Instance().Domain(); }

    std::unique_ptr<API_t> API;

private:
    static OnSuccess Wrap(RequestSuccess<Output> onSuccess) {
        return [onSuccess = std::move(onSuccess)](std::string text) {
            Output output;
            output.output = std::move(text);
            if (onSuccess) onSuccess(output);
        };
    }
    static OnFail Wrap(RequestFail onFail) {
        return [onFail = std::move(onFail)](const NetworkError& error) {
            if (onFail) onFail(error);
        };
    }
};

}  // namespace tarvolen::Network
