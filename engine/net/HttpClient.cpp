/*
 * Keeps one process-wide HTTP client behind a mutex and builds the libcurl transport when a caller
 * asks while the slot is empty, also after SetInstance was given null. Also turns request states
 * into fixed text.
 */
#include "engine/net/HttpClient.h"

#include <mutex>

namespace engine::net {

const char* ToString(RequestState state) {
    switch (state) {
        case RequestState::Initial:
            return "Initial";
        case RequestState::Queued:
            return "Queued";
        case RequestState::Processing:
            return "Processing";
        case RequestState::Finished:
            return "Finished";
        case RequestState::Error:
            return "Error";
        case RequestState::Aborted:
            return "Aborted";
        case RequestState::ConnectionTimedOut:
            return "ConnectionTimedOut";
        case RequestState::TimedOut:
            return "TimedOut";
    }
    return "Unknown";
}

namespace {
std::mutex g_mutex;
std::shared_ptr<HttpClient>& Slot() {
    static std::shared_ptr<HttpClient> client;
    return client;
}
}  // namespace

std::shared_ptr<HttpClient> HttpClient::Shared() {
    std::lock_guard lock(g_mutex);
    auto& s = Slot();
    if (!s) s = CreateCurlHttpClient();
    return s;
}

// The temporary owner ends with this call, so the reference holds only as long as the slot or
// another owner keeps the client. Code that may span a SetInstance keeps the pointer from
// Shared().
HttpClient& HttpClient::Instance() {
    return *Shared();
}

void HttpClient::SetInstance(std::shared_ptr<HttpClient> client) {
    std::shared_ptr<HttpClient> old;
    {
        std::lock_guard lock(g_mutex);
        old = std::exchange(Slot(), std::move(client));
    }
    // `old` dies here, outside the lock: a transport may join its thread.
}

}  // namespace engine::net
