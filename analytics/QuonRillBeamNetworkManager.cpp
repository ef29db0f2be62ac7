/*
 * Send files a request under its tag in _HttpRequests and queues the tag for its server;
 * SendWaiting moves tags from that queue to the transport while slots are free. Complete and
 * AbortRequest both remove the entry first, give back the slot, and start the next waiting
 * request. The entry decides who reports the outcome: whichever of the two removes it does so, and
 * the other finds nothing. The maps have no lock of their own, so calls must come from one thread.
 */
#include "analytics/QuonRillBeamNetworkManager.h"

#include <mutex>

#include "analytics/QuonRillBeamConfig.h"
#include "analytics/QuonRillBeamTime.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Time.h"

namespace QuonRillBeamNetwork {

namespace {

// Returned by reference so that SetTransport can replace the pointer in place.
std::shared_ptr<engine::net::HttpClient>& InstalledTransport() {
    static std::shared_ptr<engine::net::HttpClient> client;
    return client;
}

// "https://host:port" of an address, for the per-server limit.
std::string ServerOf(const std::string& address) {
    const size_t scheme = address.find("://");
    // The search starts after "://", as its slashes would otherwise end the server part. Without a
    // scheme it starts at 0, so "host:80/a?b" gives "host:80"; with no delimiter the whole address
    // is the server.
    const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t end = address.find_first_of("/?#", start);
    return address.substr(0, end);
}

}  // namespace

std::string ToString(ErrorState state) {
    switch (state) {
        case ErrorState::Unknown:
            return "Unknown";
        case ErrorState::Error:
            return "Error";
        case ErrorState::Aborted:
            return "Aborted";
        case ErrorState::ConnectionTimedOut:
            return "ConnectionTimedOut";
        case ErrorState::TimedOut:
            return "TimedOut";
    }
    return std::to_string(static_cast<int32_t>(state));
}

std::string NetworkError::ToString() const {
    return "Req State:" + QuonRillBeamNetwork::ToString(state) + ", Code:" + std::to_string(code) +
           ", msg:" + message;
}

QuonRillBeamNetworkManager& QuonRillBeamNetworkManager::Instance() {
    static std::mutex syncRoot;
    static QuonRillBeamNetworkManager* instance = nullptr;
    // The constructor runs under this lock, and std::mutex is not recursive, so nothing it calls
    // may come back to Instance().
    std::lock_guard lock(syncRoot);
    if (!instance) instance = new QuonRillBeamNetworkManager();  // lives as long as the process
    return *instance;
}

void QuonRillBeamNetworkManager::SetTransport(std::shared_ptr<engine::net::HttpClient> client) {
    // Takes effect from the next Transport() call, since the client is looked up on each use. The
    // time limits are set only in the constructor, on whichever client is installed at the first
    // Instance().
    InstalledTransport() = std::move(client);
}

QuonRillBeamNetworkManager::QuonRillBeamNetworkManager() {
    // The client's limits are process-wide: the kit's are the game server's too (30 s, 10 s).
    Transport().SetTimeouts({static_cast<double>(QuonRillBeamConst::RequestTimeout),
                             static_cast<double>(QuonRillBeamConst::ConnectionTimeout)});
}

engine::net::HttpClient& QuonRillBeamNetworkManager::Transport() const {
    if (auto& client = InstalledTransport()) return *client;
    return engine::net::HttpClient::Instance();
}

void QuonRillBeamNetworkManager::ConfigHTTPHeader(const std::shared_ptr<HttpHeaders>& headers) {
    if (headers) _HttpHeaders = *headers;
}

std::string QuonRillBeamNetworkManager::Post(const std::string& address, const std::string& body,
                                             OnSuccess onSuccess, OnFail onFail) {
    return Send(engine::net::HttpMethod::Post, "postid_", address, &body, std::move(onSuccess),
                std::move(onFail));
}

std::string QuonRillBeamNetworkManager::Get(const std::string& address, OnSuccess onSuccess, OnFail onFail) {
    return Send(engine::net::HttpMethod::Get, "getid_", address, nullptr, std::move(onSuccess),
                std::move(onFail));
}

std::string QuonRillBeamNetworkManager::Send(engine::net::HttpMethod method, const char* prefix,
                                             const std::string& address, const std::string* body,
                                             OnSuccess onSuccess, OnFail onFail) {
    // The serial is what keeps tags apart when two requests share a millisecond: the first ends in
    // "_1", the next in "_2".
    const std::string tag =
        prefix + UtcTimeText(engine::Time::UtcNowMillis()) + "_" + std::to_string(++m_serial);
    Pending p;
    p.request.method = method;
    p.request.url = address;
    // The headers are copied now, so a later ConfigHTTPHeader does not alter a request that is
    // still waiting.
    p.request.headers = _HttpHeaders;
    if (body) p.request.body = *body;
    p.request.tag = tag;
    p.onSuccess = std::move(onSuccess);
    p.onFail = std::move(onFail);
    p.server = ServerOf(address);
    m_waiting[p.server].push_back(tag);
    // A copy is needed because p is moved into the map on the next line, before the name is used
    // again.
    const std::string server = p.server;
    _HttpRequests.emplace(tag, std::move(p));
    SendWaiting(server);
    return tag;
}

// With five posts to one server, three go out and two wait; each completion or abort then lets one
// more through. Servers are counted apart, so a slow one does not hold up the others.
void QuonRillBeamNetworkManager::SendWaiting(const std::string& server) {
    auto& waiting = m_waiting[server];
    int& onTheWire = m_onTheWire[server];
    while (!waiting.empty() && onTheWire < QuonRillBeamConst::MaxConnectionPerServer) {
        const std::string tag = waiting.front();
        waiting.pop_front();
        auto it = _HttpRequests.find(tag);
        // An aborted request leaves its tag in the queue; it is skipped here without using a slot.
        if (it == _HttpRequests.end()) continue;
        // Complete and AbortRequest give a slot back only when this is set, so it must change
        // together with the count.
        it->second.sent = true;
        ++onTheWire;
        engine::net::HttpClient& transport = Transport();
        // Marks the time spent inside the transport's Send. A reply arriving then is posted
        // instead of completed, which also keeps Complete from erasing the entry whose request is
        // still in use.
        m_inSend = true;
        transport.Send(it->second.request, [tag](const engine::net::HttpRequest&,
                                                 engine::net::HttpResult result) {
            QuonRillBeamNetworkManager& self = Instance();
            // A transport that answers inside its own Send still reaches the caller on a later frame.
            if (self.m_inSend)
                engine::MainThreadDispatcher::Instance().Post([tag, result = std::move(result)]() mutable {
                    Instance().Complete(tag, std::move(result));
                });
            else
                self.Complete(tag, std::move(result));
        });
        m_inSend = false;
    }
}

size_t QuonRillBeamNetworkManager::OnTheWireCount() const {
    size_t n = 0;
    for (const auto& [server, count] : m_onTheWire) n += static_cast<size_t>(count);
    return n;
}

void QuonRillBeamNetworkManager::Complete(const std::string& tag, engine::net::HttpResult result) {
    auto it = _HttpRequests.find(tag);
    if (it == _HttpRequests.end()) return;  // aborted: its failure went out already
    // The entry is moved out and erased before any callback runs, so a callback can post or abort
    // without disturbing the one being finished.
    Pending p = std::move(it->second);
    _HttpRequests.erase(it);
    // The slot is returned before SendWaiting, which would otherwise still see a full server and
    // start nothing.
    if (p.sent) --m_onTheWire[p.server];
    SendWaiting(p.server);
    // All three conditions are needed: a finished request with status 500 goes to onFail, as does
    // one with no response.
    if (result.state == engine::net::RequestState::Finished && result.response &&
        result.response->IsSuccess()) {
        if (p.onSuccess) p.onSuccess(result.response->body);
    } else if (p.onFail) {
        p.onFail(ErrorOf(result));
    }
}

void QuonRillBeamNetworkManager::AbortRequest(const std::string& tag) {
    auto it = _HttpRequests.find(tag);
    if (it == _HttpRequests.end()) return;
    Pending p = std::move(it->second);
    // Erased before the transport is told, so a callback it makes for this tag finds no entry in
    // Complete and the failure is not reported twice.
    _HttpRequests.erase(it);
    // A request still waiting holds no slot and is unknown to the transport, so only its entry
    // goes.
    if (p.sent) {
        --m_onTheWire[p.server];
        Transport().Abort(tag);
    }
    SendWaiting(p.server);
    // Never inside the caller's own call: the failure comes on the next frame.
    if (p.onFail)
        engine::MainThreadDispatcher::Instance().Post([onFail = std::move(p.onFail)] {
            engine::net::HttpResult aborted;
            aborted.state = engine::net::RequestState::Aborted;
            onFail(ErrorOf(aborted));
        });
}

// The serial and the shared headers are kept. As the serial goes on counting, a late reply to a
// forgotten request cannot match a newer tag and is dropped in Complete.
void QuonRillBeamNetworkManager::Reset() {
    _HttpRequests.clear();
    m_waiting.clear();
    m_onTheWire.clear();
}

NetworkError QuonRillBeamNetworkManager::ErrorOf(const engine::net::HttpResult& result) {
    NetworkError error;
    // Set whatever the state, so a failure that does carry a response keeps its status.
    error.code = result.response ? result.response->statusCode : 0;
    switch (result.state) {
        case engine::net::RequestState::Aborted:
            error.state = ErrorState::Aborted;
            error.message = "Request Aborted!";
            break;
        case engine::net::RequestState::ConnectionTimedOut:
            error.state = ErrorState::ConnectionTimedOut;
            error.message = "Connection Timed Out!";
            break;
        case engine::net::RequestState::TimedOut:
            error.state = ErrorState::TimedOut;
            error.message = "Processing the request Timed Out!";
            break;
        case engine::net::RequestState::Error:
            error.state = ErrorState::Error;
            error.message = "Request Finished with Error! " +
                            (result.exception ? *result.exception : std::string("No Exception"));
            break;
        // A request that finished with a non-success status lands here: status 404 gives Unknown
        // with code 404, so callers tell such replies apart by code and not by state.
        default:
            error.state = ErrorState::Unknown;
            error.message = "Unknown Error";
            break;
    }
    return error;
}

}  // namespace QuonRillBeamNetwork
