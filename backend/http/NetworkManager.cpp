/*
 * Sends the game's HTTP requests through a shared client and keeps a table of those in flight.
 * Post and Get meet in Send, which issues a tag; sendRequest adds the headers and the reply limit,
 * and HandleTextCallback later sorts the result into success or failure and drops the tag. The
 * single instance is created from the configuration on first use, or put in place by Install.
 */
#include "backend/http/NetworkManager.h"

#include <atomic>
#include <stdexcept>

namespace tarvolen::Network {

namespace {
std::mutex g_instanceLock;
std::unique_ptr<NetworkManager> g_instance;
std::atomic<NetworkManager*> g_published{nullptr};
std::atomic<int> g_serial{0};
}  // namespace

// The acquire load pairs with the release stores, so a thread that sees the pointer also sees the
// finished object and skips the lock. Other threads wait at the lock and check again. When the
// configuration is missing nothing is stored, so the next call tries to load it anew.
NetworkManager& NetworkManager::Instance() {
    if (NetworkManager* m = g_published.load(std::memory_order_acquire)) return *m;
    std::lock_guard lock(g_instanceLock);
    if (!g_instance) {
        auto config = NetworkConfig::Load();
        if (!config) throw std::runtime_error("NetworkConfig 设置不存在");
        g_instance = std::make_unique<NetworkManager>(std::move(*config));
        g_published.store(g_instance.get(), std::memory_order_release);
    }
    return *g_instance;
}

void NetworkManager::ResetInstance() {
    std::lock_guard lock(g_instanceLock);
    // Unpublished before it is destroyed, so the lock-free path stops handing it out. References
    // obtained earlier end with the object and must not be used afterwards.
    g_published.store(nullptr, std::memory_order_release);
    g_instance.reset();
}

NetworkManager& NetworkManager::Install(NetworkConfig config,
                                        std::shared_ptr<engine::net::HttpClient> client) {
    std::lock_guard lock(g_instanceLock);
    g_published.store(nullptr, std::memory_order_release);
    // The new manager is complete before the assignment destroys the old one.
    g_instance = std::make_unique<NetworkManager>(std::move(config), std::move(client));
    g_published.store(g_instance.get(), std::memory_order_release);
    return *g_instance;
}

// The client must not be null, as its time-outs are set right here. Each manager takes the next
// serial, so the first one's tags start with "1:" and the second's with "2:", and they stay apart
// in a client that both use.
NetworkManager::NetworkManager(NetworkConfig config, std::shared_ptr<engine::net::HttpClient> client)
    : networkConfig(std::move(config)),
      m_client(std::move(client)),
      m_transportPrefix(std::to_string(++g_serial) + ":") {
    m_client->SetTimeouts({static_cast<double>(networkConfig.RequestTimeout),
                           static_cast<double>(networkConfig.ConnectTimeout)});
}

void NetworkManager::ConfigHttpHeader(std::shared_ptr<HttpHeaders> header) {
    // A null header set leaves the present one in force. The set is shared and read at each send,
    // so changes made to it later reach the following requests.
    if (header) _HttpHeaders = std::move(header);
}

std::string NetworkManager::Post(const std::string& uri, const std::string& body, OnSuccess onSuccess,
                                 OnFail onFail) {
    return Send(engine::net::HttpMethod::Post, uri, &body, std::move(onSuccess), std::move(onFail));
}

std::string NetworkManager::Get(const std::string& uri, OnSuccess onSuccess, OnFail onFail) {
    return Send(engine::net::HttpMethod::Get, uri, nullptr, std::move(onSuccess), std::move(onFail));
}

std::string NetworkManager::Send(engine::net::HttpMethod method, const std::string& uri,
                                 const std::string* body, OnSuccess onSuccess, OnFail onFail) {
    ++reqeustIndex;
    std::string tag = std::to_string(reqeustIndex);
    engine::net::HttpRequest request;
    request.method = method;
    request.url = uri;
    if (body) request.body = *body;
    // The client knows the request by the prefixed tag, such as "1:7", while the table and the
    // caller use the bare "7". AbortRequest puts the prefix back.
    request.tag = m_transportPrefix + tag;
    sendRequest(std::move(request), std::move(onSuccess), std::move(onFail));
    AddRequest(tag, InFlight{uri});
    return tag;
}

void NetworkManager::sendRequest(engine::net::HttpRequest request, OnSuccess onSuccess, OnFail onFail) {
    AddHttpHeader(request);
    // Held weakly because a reply can arrive after the manager is gone: the callbacks still run,
    // and the table clean-up is skipped.
    std::weak_ptr<RequestTable> table = _HttpRequests;
    // FromJson lets no negative limit through, which this cast would turn into a huge one.
    request.maxReplyBytes = static_cast<size_t>(networkConfig.MaxReplyBytes);
    m_client->Send(std::move(request), [table, onSuccess = std::move(onSuccess), onFail = std::move(onFail)](
                                           const engine::net::HttpRequest& req, engine::net::HttpResult res) {
        HandleTextCallback(table, req, res, onSuccess, onFail);
    });
}

void NetworkManager::AddHttpHeader(engine::net::HttpRequest& request) const {
    if (!_HttpHeaders) return;
    for (const auto& [name, value] : *_HttpHeaders) request.headers.emplace_back(name, value);
}

void NetworkManager::AddRequest(const std::string& tag, InFlight entry) {
    // emplace keeps an existing entry, so an old request under the same tag has to go first.
    if (_HttpRequests->count(tag)) AbortRequest(tag);
    _HttpRequests->emplace(tag, std::move(entry));
}

void NetworkManager::HandleTextCallback(const std::weak_ptr<RequestTable>& table,
                                        const engine::net::HttpRequest& request,
                                        engine::net::HttpResult& result, const OnSuccess& onSuccess,
                                        const OnFail& onFail) {
    // Cuts the manager's prefix: "1:7" gives "7", the key in the table.
    const std::string tag = request.tag.substr(request.tag.find(':') + 1);
    // The tag leaves the table whatever the callbacks do.
    struct Remove {
        const std::weak_ptr<RequestTable>& table;
        const std::string& tag;
        ~Remove() { removeRequest(table, tag); }
    } remove{table, tag};

    // Finished only means that an answer came: a 404 is Finished too, but fails IsSuccess and goes
    // to the fail path.
    if (result.state == engine::net::RequestState::Finished && result.response &&
        result.response->IsSuccess()) {
        // The body moves on: a large reply is not copied on its way to the reader.
        if (onSuccess) onSuccess(std::move(result.response->body));
    } else {
        HandleFailRequest(result, onFail);
    }
}

void NetworkManager::removeRequest(const std::weak_ptr<RequestTable>& table, const std::string& tag) {
    if (auto t = table.lock()) t->erase(tag);
}

void NetworkManager::HandleFailRequest(const engine::net::HttpResult& result, const OnFail& onFail) {
    NetworkError error;
    error.code = result.response ? result.response->statusCode : 0;
    switch (result.state) {
        case engine::net::RequestState::Error:
            error.state = ErrorState::Error;
            error.message =
                "Request Finished with Error! " + (result.exception ? *result.exception : "No Exception");
            break;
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
            // A request that never got out says so (it waited for a free connection).
            if (result.exception) error.message += " (" + *result.exception + ")";
            break;
        // Also takes a finished request with an unsuccessful status, so a 404 arrives as Unknown,
        // code 404, "Unknown Error (HTTP status 404)".
        default:
            error.state = ErrorState::Unknown;
            error.message = "Unknown Error";
            if (result.response) error.message += " (HTTP status " + std::to_string(error.code) + ")";
            break;
    }
    if (onFail) onFail(error);
}

void NetworkManager::AbortRequest(const std::string& tag) {
    auto it = _HttpRequests->find(tag);
    // A finished request has left the table, so aborting it late does nothing.
    if (it == _HttpRequests->end()) return;
    m_client->Abort(m_transportPrefix + tag);
    _HttpRequests->erase(it);
}

void NetworkManager::AbortAll() {
    // Aborts tag by tag, which leaves requests of other users of the same client running.
    for (const auto& [tag, entry] : *_HttpRequests) m_client->Abort(m_transportPrefix + tag);
    _HttpRequests->clear();
}

}  // namespace tarvolen::Network
