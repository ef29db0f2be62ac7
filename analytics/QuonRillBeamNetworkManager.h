#pragma once
// The in-house kit's HTTP layer, apart from the game server's: sends tagged POSTs and GETs with
// the kit's shared headers and turns each outcome into the reply text or a NetworkError. At
// most three requests per server are on the wire at once; the others wait their turn.
//
// Every tag is unique ("postid_<UTC time with milliseconds>_<serial>"), so two uploads started
// in the same millisecond never abort each other and a completion only ever removes its own
// entry. Completions run on the main thread on a later frame, never inside Post or Get.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/net/HttpClient.h"

namespace QuonRillBeamNetwork {

enum class ErrorState : int32_t { Unknown = 0, Error = 1, Aborted = 2, ConnectionTimedOut = 3, TimedOut = 4 };
std::string ToString(ErrorState state);

struct NetworkError {
    ErrorState state = ErrorState::Unknown;
    int32_t code = 0;  // the HTTP status, or 0 without a response
    std::string message;

    // "Req State:Unknown, Code:500, msg:Unknown Error"
    std::string ToString() const;
};

using OnSuccess = std::function<void(const std::string& result)>;
using OnFail = std::function<void(const NetworkError& error)>;
using HttpHeaders = engine::net::HeaderList;

class QuonRillBeamNetworkManager {
public:
    static QuonRillBeamNetworkManager& Instance();
    // Tests: the transport to use; null goes back to the game's client.
    static void SetTransport(std::shared_ptr<engine::net::HttpClient> client);

    // Replaces the shared headers; null is ignored.
    void ConfigHTTPHeader(const std::shared_ptr<HttpHeaders>& headers);
    const HttpHeaders& Headers() const { return _HttpHeaders; }

    std::string Post(const std::string& address, const std::string& body, OnSuccess onSuccess, OnFail onFail);
    std::string Get(const std::string& address, OnSuccess onSuccess, OnFail onFail);
    // Ends the pending request with that tag (its failure reports Aborted).
    void AbortRequest(const std::string& tag);
    // Forgets every pending request without a callback (a test's new engine).
    void Reset();

    bool IsPending(const std::string& tag) const { return _HttpRequests.count(tag) > 0; }
    size_t PendingCount() const { return _HttpRequests.size(); }
    // Requests sent to the transport and not yet completed.
    size_t OnTheWireCount() const;

private:
    QuonRillBeamNetworkManager();

    struct Pending {
        engine::net::HttpRequest request;
        OnSuccess onSuccess;
        OnFail onFail;
        std::string server;
        bool sent = false;
    };

    std::string Send(engine::net::HttpMethod method, const char* prefix, const std::string& address,
                     const std::string* body, OnSuccess onSuccess, OnFail onFail);
    void SendWaiting(const std::string& server);
    void Complete(const std::string& tag, engine::net::HttpResult result);
    static NetworkError ErrorOf(const engine::net::HttpResult& result);
    engine::net::HttpClient& Transport() const;

    HttpHeaders _HttpHeaders;
    std::unordered_map<std::string, Pending> _HttpRequests;
    std::map<std::string, std::deque<std::string>> m_waiting;  // per server, tags in send order
    std::map<std::string, int> m_onTheWire;
    uint64_t m_serial = 0;
    bool m_inSend = false;
};

}  // namespace QuonRillBeamNetwork
