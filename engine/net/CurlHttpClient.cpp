// libcurl's multi interface on one worker thread. The main thread only queues
// work and wakes the worker; finished transfers are posted back through the
// dispatcher, so a frame never waits on the network.
#include <curl/curl.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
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

struct Transfer {
    HttpRequest request;
    HttpCompletion onDone;
    Poster post;
    HttpTimeouts timeouts;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string statusLine;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }

    void Complete(HttpResult result) {
        if (!onDone || !post) return;
        post([done = std::move(onDone), req = std::move(request), res = std::move(result)] {
            done(req, res);
        });
        onDone = nullptr;
    }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    t->body.append(data, size * count);
    return size * count;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // A new status line (after a 100 Continue or a redirect) starts a new response.
    if (n >= 5 && std::memcmp(data, "HTTP/", 5) == 0) {
        t->statusLine.assign(data, n);
        while (!t->statusLine.empty() && (t->statusLine.back() == '\r' || t->statusLine.back() == '\n'))
            t->statusLine.pop_back();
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
    CurlHttpClient() {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        m_multi = curl_multi_init();
        if (!m_multi) throw std::runtime_error("curl_multi_init failed");
        // A handful of connections per host, reused: a burst of requests queues
        // here instead of opening one socket each.
        curl_multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS, 8L);
        curl_multi_setopt(m_multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, 16L);
        m_worker = std::thread([this] { Run(); });
    }

    ~CurlHttpClient() override {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        curl_multi_wakeup(m_multi);
        m_worker.join();
        // Whatever is still in flight ends as aborted, so no caller waits forever.
        for (auto& t : m_incoming) t->Complete({RequestState::Aborted, std::nullopt, std::nullopt});
        for (auto& [easy, t] : m_active) {
            curl_multi_remove_handle(m_multi, easy);
            t->Complete({RequestState::Aborted, std::nullopt, std::nullopt});
        }
        m_incoming.clear();
        m_active.clear();
        curl_multi_cleanup(m_multi);
    }

    void Send(HttpRequest request, HttpCompletion onDone) override {
        auto t = std::make_unique<Transfer>();
        t->post = MainThreadDispatcher::Instance().Poster();
        t->request = std::move(request);
        t->onDone = std::move(onDone);
        {
            std::lock_guard lock(m_mutex);
            t->timeouts = m_timeouts;
            m_incoming.push_back(std::move(t));
        }
        curl_multi_wakeup(m_multi);
    }

    void Abort(const std::string& tag) override {
        {
            std::lock_guard lock(m_mutex);
            m_aborts.push_back(tag);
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
    void Run() {
        while (true) {
            std::vector<std::unique_ptr<Transfer>> incoming;
            std::vector<std::string> aborts;
            {
                std::lock_guard lock(m_mutex);
                if (m_stop) return;
                incoming.swap(m_incoming);
                aborts.swap(m_aborts);
            }
            for (auto& t : incoming) Start(std::move(t));
            for (auto& tag : aborts) AbortTag(tag);

            int running = 0;
            curl_multi_perform(m_multi, &running);
            int left = 0;
            bool finished = false;
            while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Finish(msg->easy_handle, msg->data.result);
                finished = true;
            }
            // A finished transfer frees a connection for a queued one: start it before waiting.
            if (finished) continue;
            curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
        }
    }

    void Start(std::unique_ptr<Transfer> t) {
        if (!HasWebScheme(t->request.url)) {
            t->Complete({RequestState::Error, std::nullopt,
                         "unsupported URL (only http and https): " + t->request.url});
            return;
        }
        t->easy = curl_easy_init();
        if (!t->easy) {
            t->Complete({RequestState::Error, std::nullopt, "could not create a transfer"});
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
        if (t->timeouts.requestSeconds > 0)
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t->timeouts.requestSeconds * 1000.0));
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
            t->Complete({RequestState::Error, std::nullopt, "could not start the transfer"});
            return;
        }
        m_active.emplace(e, std::move(t));
    }

    void AbortTag(const std::string& tag) {
        for (auto it = m_active.begin(); it != m_active.end();) {
            if (it->second->request.tag == tag) {
                curl_multi_remove_handle(m_multi, it->first);
                it->second->Complete({RequestState::Aborted, std::nullopt, std::nullopt});
                it = m_active.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Finish(CURL* easy, CURLcode code) {
        auto it = m_active.find(easy);
        if (it == m_active.end()) return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        m_active.erase(it);
        curl_multi_remove_handle(m_multi, easy);

        HttpResult result;
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            result.state = RequestState::Finished;
            result.response =
                HttpResponse{static_cast<int>(status), ReasonPhrase(t->statusLine), std::move(t->body)};
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            // Both limits end in the same curl code. A request that went out had its
            // connection (new or reused); one that never went out ran out connecting.
            long requestSize = 0;
            curl_easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &requestSize);
            result.state = requestSize > 0 ? RequestState::TimedOut : RequestState::ConnectionTimedOut;
        } else {
            result.state = RequestState::Error;
            result.exception =
                t->errorBuffer[0] ? std::string(t->errorBuffer) : std::string(curl_easy_strerror(code));
        }
        t->Complete(std::move(result));
    }

    CURLM* m_multi = nullptr;
    std::thread m_worker;
    mutable std::mutex m_mutex;
    bool m_stop = false;
    HttpTimeouts m_timeouts;
    std::vector<std::unique_ptr<Transfer>> m_incoming;              // guarded by m_mutex
    std::vector<std::string> m_aborts;                              // guarded by m_mutex
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> m_active;  // worker only
};

}  // namespace

std::shared_ptr<HttpClient> CreateCurlHttpClient() {
    return std::make_shared<CurlHttpClient>();
}

}  // namespace engine::net
