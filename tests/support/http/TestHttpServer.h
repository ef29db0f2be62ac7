#pragma once
// A scriptable HTTP server on 127.0.0.1 for tests and benchmarks. It records
// every request as it arrived (headers in wire order) and answers what the
// test scripted: a status, a body, an empty 304, a reply held back past the
// client's time-out or until the test releases it, text that is not JSON.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct RecordedRequest {
    std::string method;
    std::string path;                                          // without the query
    std::string query;                                         // after "?", undecoded; empty when none
    std::vector<std::pair<std::string, std::string>> headers;  // wire order
    std::string body;

    // The first header of that name (case-insensitive); empty when absent.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
};

// Holds the replies scripted with it until the test lets them go, so a test decides when a
// request ends instead of hoping a delay outlasts something. The request is recorded (and
// WaitForRequests sees it) before it is held.
class ReplyGate {
public:
    // Lets `count` held replies go, the earliest held first; replies held later use up what is left.
    void Release(size_t count = 1);
    // Lets every held and every later reply go.
    void Open();
    // Server side: waits until this reply may go, or until `abandon` answers true.
    void Pass(const std::function<bool()>& abandon);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    size_t m_released = 0;  // tickets handed out so far
    size_t m_arrived = 0;   // tickets taken by held replies
    bool m_open = false;
};

struct ScriptedReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::chrono::milliseconds delay{0};         // held back this long before answering
    std::shared_ptr<ReplyGate> gate = nullptr;  // held until the gate lets it go
    bool chunked = false;                       // sent without a length, in chunks

    static ScriptedReply Json(std::string body) { return {200, std::move(body)}; }
    static ScriptedReply Text(std::string body) { return {200, std::move(body), "text/plain"}; }
    static ScriptedReply Status(int status, std::string body = {}) {
        return {status, std::move(body), "text/plain"};
    }
    static ScriptedReply NotModified() { return {304, {}, {}}; }
    static ScriptedReply Delayed(std::chrono::milliseconds d, std::string body = "{}") {
        return {200, std::move(body), "application/json", d};
    }
    static ScriptedReply Held(std::shared_ptr<ReplyGate> gate, std::string body = "{}") {
        return {200, std::move(body), "application/json", {}, std::move(gate)};
    }
};

class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();  // stops
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // Listens on 127.0.0.1:`port`; 0 takes any free port. Returns the port, or -1.
    int Start(int port = 0);
    void Stop();
    int Port() const;
    std::string BaseUrl() const;  // "http://127.0.0.1:<port>"

    // Replies, first match wins: the handler (when set and it answers), the
    // next scripted reply for the path, the default reply ("{}" with 200).
    void SetHandler(std::function<std::optional<ScriptedReply>(const RecordedRequest&)> handler);
    void Script(const std::string& path, ScriptedReply reply);
    void SetDefaultReply(ScriptedReply reply);
    // Forgets the handler, the scripts and the recorded requests; the default is "{}" again.
    void Reset();

    // Off: requests are counted, not kept (benchmarks).
    void SetRecording(bool on);
    std::vector<RecordedRequest> Requests() const;
    RecordedRequest Last() const;
    size_t RequestCount() const;
    void ClearRequests();
    // Blocks the test thread until `count` requests arrived or the time ran out.
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace testsupport
