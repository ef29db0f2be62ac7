// libcurl's multi interface on one worker thread. The main thread only queues
// calls and wakes the worker; finished transfers are posted back through the
// dispatcher, so a frame never waits on the network.
#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <list>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/net/HttpClient.h"

namespace engine::net {

namespace {

using Poster = std::function<void(std::function<void()>)>;

// Header text must not carry line breaks: a value with CR or LF would add
// headers of its own. Other control characters go too.
std::string CleanHeaderText(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s)
        out.push_back((c < 0x20 && c != '\t') || c == 0x7f ? ' ' : static_cast<char>(c));
    return out;
}

bool HasWebScheme(const std::string& url) {
    auto starts = [&](const char* p) {
        size_t n = std::strlen(p);
        if (url.size() < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

using SteadyClock = std::chrono::steady_clock;

// Seconds as a readable number ("3", "0.25").
std::string SecondsText(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

// Where a connection goes: requests to the same scheme, host and port share the cap.
std::string ConnectionKey(const std::string& url) {
    std::string key = url;
    if (CURLU* u = curl_url()) {
        if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
            char *scheme = nullptr, *host = nullptr, *port = nullptr;
            curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
            curl_url_get(u, CURLUPART_HOST, &host, 0);
            curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT);
            if (scheme && host) {
                key = std::string(scheme) + "://" + host + ":" + (port ? port : "");
                for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            curl_free(scheme);
            curl_free(host);
            curl_free(port);
        }
        curl_url_cleanup(u);
    }
    return key;
}

// Content-Length of a header line, when it is one.
std::optional<unsigned long long> ContentLength(const char* data, size_t n) {
    static constexpr char kName[] = "content-length:";
    constexpr size_t kLen = sizeof kName - 1;
    if (n <= kLen) return std::nullopt;
    for (size_t i = 0; i < kLen; ++i)
        if (std::tolower(static_cast<unsigned char>(data[i])) != kName[i]) return std::nullopt;
    size_t i = kLen;
    while (i < n && (data[i] == ' ' || data[i] == '\t')) ++i;
    unsigned long long v = 0;
    auto [end, ec] = std::from_chars(data + i, data + n, v);
    if (ec != std::errc() || end == data + i) return std::nullopt;
    return v;
}

struct Transfer {
    HttpRequest request;
    HttpCompletion onDone;
    Poster post;
    HttpTimeouts timeouts;
    SteadyClock::time_point sentAt;
    std::string connection;     // ConnectionKey of the URL
    bool connectBinds = false;  // the connect limit, not the request's, ends a stuck connect
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string statusLine;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }

    std::optional<SteadyClock::time_point> Deadline() const {
        if (timeouts.requestSeconds <= 0) return std::nullopt;
        return sentAt + std::chrono::duration_cast<SteadyClock::duration>(
                            std::chrono::duration<double>(timeouts.requestSeconds));
    }

    void Complete(HttpResult result) {
        if (!onDone || !post) return;
        post([done = std::move(onDone), req = std::move(request), res = std::move(result)]() mutable {
            done(req, std::move(res));
        });
        onDone = nullptr;
    }
    void Fail(RequestState state, std::optional<std::string> why = std::nullopt) {
        Complete({state, std::nullopt, std::move(why)});
    }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    size_t cap = t->request.maxReplyBytes;
    if (cap > 0 && (t->body.size() > cap || n > cap - t->body.size())) {
        t->tooLarge = true;
        return 0;  // stops the transfer
    }
    try {
        t->body.append(data, n);
    } catch (...) {
        return 0;  // out of memory: fail this transfer, not the program
    }
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // A new status line (after a 100 Continue or a redirect) starts a new response.
    if (n >= 5 && std::memcmp(data, "HTTP/", 5) == 0) {
        t->statusLine.assign(data, n);
        while (!t->statusLine.empty() && (t->statusLine.back() == '\r' || t->statusLine.back() == '\n'))
            t->statusLine.pop_back();
    } else if (auto length = ContentLength(data, n)) {
        size_t cap = t->request.maxReplyBytes;
        if (cap > 0 && *length > cap) {
            t->tooLarge = true;  // refused before the body comes
            return 0;
        }
        // One allocation for the body instead of a doubling series; a bound keeps a
        // lying header from reserving what never arrives.
        constexpr unsigned long long kMaxReserve = 16ull << 20;
        if (*length <= (cap > 0 ? cap : kMaxReserve)) {
            try {
                t->body.reserve(static_cast<size_t>(*length));
            } catch (...) {
            }
        }
    }
    return n;
}

std::string ReasonPhrase(const std::string& statusLine) {
    // "HTTP/1.1 404 Not Found" -> "Not Found"
    auto first = statusLine.find(' ');
    if (first == std::string::npos) return {};
    auto second = statusLine.find(' ', first + 1);
    if (second == std::string::npos) return {};
    return statusLine.substr(second + 1);
}

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(CurlClientOptions options) : m_options(std::move(options)) {
        m_options.maxConnectionsPerHost = std::max(1, m_options.maxConnectionsPerHost);
        m_options.maxConnections = std::max(m_options.maxConnectionsPerHost, m_options.maxConnections);
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        m_multi = curl_multi_init();
        if (!m_multi) throw std::runtime_error("curl_multi_init failed");
        // A handful of connections per host, reused. Requests beyond them wait in our own
        // queue, where their time limit keeps running and is reported for what it is.
        curl_multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS,
                          static_cast<long>(m_options.maxConnectionsPerHost));
        curl_multi_setopt(m_multi, CURLMOPT_MAX_TOTAL_CONNECTIONS,
                          static_cast<long>(m_options.maxConnections));
        m_worker = std::thread([this] { Run(); });
    }

    ~CurlHttpClient() override {
        // Whatever is still queued or in flight ends as aborted, so no caller waits forever.
        std::vector<Call> calls;
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
            calls.swap(m_calls);
        }
        for (auto& c : calls)
            if (c.send) c.send->Fail(RequestState::Aborted);
        curl_multi_wakeup(m_multi);
        m_worker.join();
        for (auto& t : m_waiting) t->Fail(RequestState::Aborted);
        for (auto& [easy, t] : m_active) {
            curl_multi_remove_handle(m_multi, easy);
            t->Fail(RequestState::Aborted);
        }
        m_waiting.clear();
        m_active.clear();
        curl_multi_cleanup(m_multi);
    }

    void Send(HttpRequest request, HttpCompletion onDone) override {
        auto t = std::make_unique<Transfer>();
        t->post = MainThreadDispatcher::Instance().Poster();
        t->request = std::move(request);
        t->onDone = std::move(onDone);
        t->sentAt = SteadyClock::now();
        {
            std::lock_guard lock(m_mutex);
            t->timeouts = m_timeouts;
            m_calls.push_back({std::move(t), {}});
        }
        curl_multi_wakeup(m_multi);
    }

    void Abort(const std::string& tag) override {
        {
            std::lock_guard lock(m_mutex);
            m_calls.push_back({nullptr, tag});
        }
        curl_multi_wakeup(m_multi);
    }

    void SetTimeouts(HttpTimeouts timeouts) override {
        std::lock_guard lock(m_mutex);
        m_timeouts = timeouts;
    }

    HttpTimeouts Timeouts() const override {
        std::lock_guard lock(m_mutex);
        return m_timeouts;
    }

private:
    // A Send or an Abort, applied by the worker in the order they were called.
    struct Call {
        std::unique_ptr<Transfer> send;  // null for an abort
        std::string abortTag;
    };

    void Run() {
        while (true) {
            if (m_options.beforeWorkerRound) m_options.beforeWorkerRound();
            std::vector<Call> calls;
            {
                std::lock_guard lock(m_mutex);
                if (m_stop) return;
                calls.swap(m_calls);
            }
            for (auto& c : calls) {
                if (c.send)
                    Enqueue(std::move(c.send));
                else
                    AbortTag(c.abortTag);
            }
            StartWaiting();

            int running = 0;
            curl_multi_perform(m_multi, &running);
            int left = 0;
            bool finished = false;
            while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Finish(msg->easy_handle, msg->data.result);
                finished = true;
            }
            // A finished transfer frees a connection for a waiting one: start it before waiting.
            if (finished) continue;
            curl_multi_poll(m_multi, nullptr, 0, PollMilliseconds(), nullptr);
        }
    }

    void Enqueue(std::unique_ptr<Transfer> t) {
        if (!HasWebScheme(t->request.url)) {
            t->Fail(RequestState::Error, "unsupported URL (only http and https): " + t->request.url);
            return;
        }
        t->connection = ConnectionKey(t->request.url);
        m_waiting.push_back(std::move(t));
    }

    // Starts waiting requests, in send order, while connections are free; a request whose
    // time limit ran out while it waited ends here, never having been sent.
    void StartWaiting() {
        auto now = SteadyClock::now();
        for (auto it = m_waiting.begin(); it != m_waiting.end();) {
            Transfer& t = **it;
            auto deadline = t.Deadline();
            if (deadline && now >= *deadline) {
                t.Fail(RequestState::TimedOut, "not sent: no connection to " + t.connection +
                                                   " became free within the request's time limit of " +
                                                   SecondsText(t.timeouts.requestSeconds) + " s");
                it = m_waiting.erase(it);
                continue;
            }
            if (static_cast<int>(m_active.size()) < m_options.maxConnections &&
                m_perConnection[t.connection] < m_options.maxConnectionsPerHost) {
                std::unique_ptr<Transfer> owned = std::move(*it);
                it = m_waiting.erase(it);
                Start(std::move(owned), now);
                continue;
            }
            ++it;
        }
    }

    // How long the worker may sleep: until the next waiting request runs out of time.
    int PollMilliseconds() const {
        auto wait = std::chrono::milliseconds(1000);
        auto now = SteadyClock::now();
        for (auto& t : m_waiting) {
            if (auto deadline = t->Deadline()) {
                auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now);
                wait = std::min(wait, std::max(left, std::chrono::milliseconds(0)));
            }
        }
        return static_cast<int>(wait.count());
    }

    void Start(std::unique_ptr<Transfer> t, SteadyClock::time_point now) {
        t->easy = curl_easy_init();
        if (!t->easy) {
            t->Fail(RequestState::Error, "could not create a transfer");
            return;
        }
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        // The request's limit counts from Send: what it spent waiting is gone.
        double connectLimit = t->timeouts.connectSeconds > 0 ? t->timeouts.connectSeconds : 300;
        t->connectBinds = true;
        if (auto deadline = t->Deadline()) {
            auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now);
            long ms = std::max<long>(1, static_cast<long>(left.count()));
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
            t->connectBinds = connectLimit * 1000.0 <= static_cast<double>(ms);
        }
        if (t->timeouts.connectSeconds > 0)
            curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                             static_cast<long>(t->timeouts.connectSeconds * 1000.0));
        if (t->request.method == HttpMethod::Post) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->request.body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->request.body.size()));
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        for (auto& [name, value] : t->request.headers) {
            std::string line = CleanHeaderText(name) + ": " + CleanHeaderText(value);
            // "Name:" with nothing after it would remove the header; "Name;" sends it empty.
            if (CleanHeaderText(value).empty()) line = CleanHeaderText(name) + ";";
            t->headers = curl_slist_append(t->headers, line.c_str());
        }
        // No "Expect: 100-continue" round trip for larger bodies.
        t->headers = curl_slist_append(t->headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

        if (curl_multi_add_handle(m_multi, e) != CURLM_OK) {
            t->Fail(RequestState::Error, "could not start the transfer");
            return;
        }
        ++m_perConnection[t->connection];
        m_active.emplace(e, std::move(t));
    }

    std::unique_ptr<Transfer> TakeActive(std::unordered_map<CURL*, std::unique_ptr<Transfer>>::iterator it) {
        std::unique_ptr<Transfer> t = std::move(it->second);
        m_active.erase(it);
        curl_multi_remove_handle(m_multi, t->easy);
        if (--m_perConnection[t->connection] <= 0) m_perConnection.erase(t->connection);
        return t;
    }

    void AbortTag(const std::string& tag) {
        for (auto it = m_waiting.begin(); it != m_waiting.end();) {
            if ((*it)->request.tag == tag) {
                (*it)->Fail(RequestState::Aborted);
                it = m_waiting.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = m_active.begin(); it != m_active.end();) {
            if (it->second->request.tag == tag) {
                auto next = std::next(it);
                TakeActive(it)->Fail(RequestState::Aborted);
                it = next;
            } else {
                ++it;
            }
        }
    }

    void Finish(CURL* easy, CURLcode code) {
        auto it = m_active.find(easy);
        if (it == m_active.end()) return;
        std::unique_ptr<Transfer> t = TakeActive(it);

        HttpResult result;
        if (t->tooLarge) {
            result.state = RequestState::Error;
            result.exception = "the reply is larger than the limit of " +
                               std::to_string(t->request.maxReplyBytes) + " bytes; the transfer was stopped";
        } else if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            result.state = RequestState::Finished;
            result.response =
                HttpResponse{static_cast<int>(status), ReasonPhrase(t->statusLine), std::move(t->body)};
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            // Both limits end in the same curl code. A request that went out had its
            // connection (new or reused); one that never went out ran out connecting,
            // which is a connect time-out only when the connect limit was the nearer one.
            long requestSize = 0;
            curl_easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &requestSize);
            if (requestSize > 0) {
                result.state = RequestState::TimedOut;
            } else if (t->connectBinds) {
                result.state = RequestState::ConnectionTimedOut;
            } else {
                result.state = RequestState::TimedOut;
                result.exception = "not sent: the request's time limit of " +
                                   SecondsText(t->timeouts.requestSeconds) + " s ran out while connecting";
            }
        } else {
            result.state = RequestState::Error;
            result.exception =
                t->errorBuffer[0] ? std::string(t->errorBuffer) : std::string(curl_easy_strerror(code));
        }
        t->Complete(std::move(result));
    }

    CurlClientOptions m_options;
    CURLM* m_multi = nullptr;
    std::thread m_worker;
    mutable std::mutex m_mutex;
    bool m_stop = false;
    HttpTimeouts m_timeouts;
    std::vector<Call> m_calls;  // guarded by m_mutex
    // Worker only:
    std::list<std::unique_ptr<Transfer>> m_waiting;  // sent, no connection yet, in send order
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> m_active;
    std::unordered_map<std::string, int> m_perConnection;  // active transfers by ConnectionKey
};

}  // namespace

std::shared_ptr<HttpClient> CreateCurlHttpClient(CurlClientOptions options) {
    return std::make_shared<CurlHttpClient>(std::move(options));
}

}  // namespace engine::net
