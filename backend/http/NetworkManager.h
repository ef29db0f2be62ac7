#pragma once
// The one way to the game server: sends a POST with a JSON body or a GET with
// the shared headers, keeps the requests in flight by tag, and turns each
// outcome into the reply text or a NetworkError. It reads no reply and never
// retries; callbacks run on the main thread, never inside Post or Get.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "backend/http/NetworkConfig.h"
#include "backend/http/NetworkError.h"
#include "backend/http/OrderedMap.h"
#include "engine/net/HttpClient.h"

namespace tarvolen::Network {

// Header name to value, kept in insertion order.
using HttpHeaders = OrderedMap<std::string>;

class NetworkManager {
public:
    // Made on first use from the "NetworkConfig" asset; raises "NetworkConfig 设置不存在"
    // when it is missing, and the next call tries again.
    static NetworkManager& Instance();
    // Drops the instance (tests, shutdown); requests in flight still end in their callbacks.
    static void ResetInstance();
    // Makes the instance from this configuration instead of the asset (tests, tools).
    static NetworkManager& Install(NetworkConfig config, std::shared_ptr<engine::net::HttpClient> client =
                                                             engine::net::HttpClient::Shared());

    explicit NetworkManager(NetworkConfig config, std::shared_ptr<engine::net::HttpClient> client =
                                                      engine::net::HttpClient::Shared());

    // The asset's AndroidClientName; none when unset.
    const std::optional<std::string>& ClientName() const { return networkConfig.AndroidClientName; }
    std::string Domain() const { return networkConfig.Domain(); }

    // Replaces the shared header set by this very map (later changes to it are seen);
    // null keeps the current set.
    void ConfigHttpHeader(std::shared_ptr<HttpHeaders> header);
    std::shared_ptr<HttpHeaders> HttpHeaderSet() const { return _HttpHeaders; }

    // Return the request's tag: "1" for the first request of the process, then "2"...
    std::string Post(const std::string& uri, const std::string& body, OnSuccess onSuccess, OnFail onFail);
    std::string Get(const std::string& uri, OnSuccess onSuccess, OnFail onFail);

    void AbortRequest(const std::string& tag);
    void AbortAll();

    bool IsInFlight(const std::string& tag) const { return _HttpRequests->count(tag) > 0; }
    size_t InFlightCount() const { return _HttpRequests->size(); }

    const NetworkConfig networkConfig;

private:
    struct InFlight {
        std::string uri;
    };
    using RequestTable = std::unordered_map<std::string, InFlight>;

    std::string Send(engine::net::HttpMethod method, const std::string& uri, const std::string* body,
                     OnSuccess onSuccess, OnFail onFail);
    void sendRequest(engine::net::HttpRequest request, OnSuccess onSuccess, OnFail onFail);
    void AddHttpHeader(engine::net::HttpRequest& request) const;
    void AddRequest(const std::string& tag, InFlight entry);

    static void HandleTextCallback(const std::weak_ptr<RequestTable>& table,
                                   const engine::net::HttpRequest& request, engine::net::HttpResult& result,
                                   const OnSuccess& onSuccess, const OnFail& onFail);
    static void HandleFailRequest(const engine::net::HttpResult& result, const OnFail& onFail);
    static void removeRequest(const std::weak_ptr<RequestTable>& table, const std::string& tag);

    std::shared_ptr<engine::net::HttpClient> m_client;
    // Transport tags carry the manager's serial, so a replaced manager's "1" is not this one's.
    std::string m_transportPrefix;
    std::shared_ptr<RequestTable> _HttpRequests = std::make_shared<RequestTable>();
    std::shared_ptr<HttpHeaders> _HttpHeaders;  // absent until the first ConfigHttpHeader
    int32_t reqeustIndex = 0;
};

}  // namespace tarvolen::Network
