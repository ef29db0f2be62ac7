#pragma once
// HTTP for the game: POST with a raw body and GET, headers sent in the order
// given, request and connect time-outs, abort by tag. Nothing here blocks a
// frame: transfers run elsewhere and every completion (reply, failure, abort)
// is delivered once, on the main thread through the engine's dispatcher, on a
// frame after the call that started it.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

enum class HttpMethod { Get, Post };

// Where a request ended. Initial, Queued and Processing are never reported
// to a completion; they exist so callers can name every state of a request.
enum class RequestState {
    Initial,
    Queued,
    Processing,
    Finished,
    Error,
    Aborted,
    ConnectionTimedOut,
    TimedOut
};
const char* ToString(RequestState state);

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;           // absolute: http:// or https:// only
    HeaderList headers;        // sent in this order, after the transport's own
    std::string body;          // raw bytes of a POST
    std::string tag;           // Abort(tag) ends every request sent with it
    size_t maxReplyBytes = 0;  // a longer reply body stops the transfer (an Error); 0: no limit
};

struct HttpResponse {
    int statusCode = 0;
    std::string statusMessage;  // reason phrase of the status line
    std::string body;
    // 2xx, and 304 (a cached copy is still valid).
    bool IsSuccess() const { return (statusCode >= 200 && statusCode <= 299) || statusCode == 304; }
};

struct HttpResult {
    RequestState state = RequestState::Initial;
    std::optional<HttpResponse> response;  // present when the server answered
    // The cause of an Error, when one is known; for a TimedOut that never got a connection,
    // what it waited for.
    std::optional<std::string> exception;
};

// The result is handed over by value, so a completion may move the body on.
using HttpCompletion = std::function<void(const HttpRequest&, HttpResult)>;

struct HttpTimeouts {
    // Whole request, counted from Send, also while it waits for a free connection; 0 or
    // less: no limit.
    double requestSeconds = 30;
    double connectSeconds = 10;  // connection set-up; 0 or less: the transport's default
};

class HttpClient {
public:
    virtual ~HttpClient() = default;

    // Starts the request. `onDone` runs exactly once on the main thread of the
    // engine current at this call, never inside this call. Needs a running engine.
    virtual void Send(HttpRequest request, HttpCompletion onDone) = 0;
    // Ends every request with this tag sent before this call (waiting or in flight); each
    // completes as Aborted, unless its completion was already on its way. Sends and aborts
    // take effect in the order they were called.
    virtual void Abort(const std::string& tag) = 0;

    // Process-wide: apply to requests sent afterwards.
    virtual void SetTimeouts(HttpTimeouts timeouts) = 0;
    virtual HttpTimeouts Timeouts() const = 0;

    // The client the game uses: the libcurl one until another is set.
    static HttpClient& Instance();
    static std::shared_ptr<HttpClient> Shared();
    static void SetInstance(std::shared_ptr<HttpClient> client);
};

struct CurlClientOptions {
    // Requests beyond these wait (in send order) for a connection to become free.
    int maxConnectionsPerHost = 8;
    int maxConnections = 16;
    // Test hook: runs on the worker at the start of each round, before it takes the calls
    // made since the last round.
    std::function<void()> beforeWorkerRound;
};

// The real transport (libcurl multi interface on a worker thread).
std::shared_ptr<HttpClient> CreateCurlHttpClient(CurlClientOptions options = {});

}  // namespace engine::net
