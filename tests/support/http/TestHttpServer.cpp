/*
 * Runs a real HTTP server on the loopback interface for tests to script and inspect. A worker
 * reads each connection through a stream that keeps the raw bytes, from which the handler rebuilds
 * path, query and headers as they were sent. The reply comes from the test's handler, else from
 * the path's script, else from the default. The request is counted and recorded before any delay
 * or gate holds the reply back. One mutex guards this shared state, and stopping sets a flag that
 * ends the waits before the threads are joined.
 */
#include "tests/support/http/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace testsupport {

namespace {

bool EqualsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, which a plain char can
               // hold, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A socket stream that keeps a copy of every byte handed to the HTTP parser,
// so a handler can see the request exactly as it came over the wire.
class RecordingStream final : public httplib::Stream {
public:
    RecordingStream(int sock, int readTimeoutMs, int writeTimeoutMs)
        : m_sock(sock), m_readTimeoutMs(readTimeoutMs), m_writeTimeoutMs(writeTimeoutMs) {}

    // Bytes already buffered count as readable; polling the socket alone could miss them and wait
    // for data that has already come.
    bool is_readable() const override { return m_pos < m_buffer.size() || Poll(POLLIN, m_readTimeoutMs); }
    bool is_writable() const override { return Poll(POLLOUT, m_writeTimeoutMs); }

    ssize_t read(char* ptr, size_t size) override {
        // The socket is read only once the buffer is used up. One recv may bring more than the
        // parser asked for, and the surplus waits for the next call.
        if (m_pos >= m_buffer.size()) {
            if (!Poll(POLLIN, m_readTimeoutMs)) return -1;
            m_buffer.resize(4096);
            ssize_t n = ::recv(m_sock, m_buffer.data(), m_buffer.size(), 0);
            // 0 means the peer closed and a negative value an error. Both go back to the parser,
            // with the buffer emptied so that no stale bytes are served.
            if (n <= 0) {
                m_buffer.clear();
                m_pos = 0;
                return n;
            }
            m_buffer.resize(static_cast<size_t>(n));
            m_pos = 0;
        }
        size_t n = std::min(size, m_buffer.size() - m_pos);
        std::copy_n(m_buffer.data() + m_pos, n, ptr);
        // Only bytes actually handed out are captured, so the start of a following request still
        // in the buffer doesn't end up in this one's record.
        m_captured.append(m_buffer.data() + m_pos, n);
        m_pos += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
        // could end the test process.
        return ::send(m_sock, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(false, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(true, ip, port); }
    socket_t socket() const override { return m_sock; }

    // Waits for the next request in slices, so a stopping server is not held up.
    bool WaitForData(int timeoutMs, const std::function<bool()>& keepGoing) const {
        // A client may send its next request along with the last, in which case the bytes are
        // already here and the socket may stay silent.
        if (m_pos < m_buffer.size()) return true;
        for (int waited = 0; waited < timeoutMs && keepGoing(); waited += 50)
            if (Poll(POLLIN, 50)) return true;
        return false;
    }

    void ResetCapture() { m_captured.clear(); }
    const std::string& Captured() const { return m_captured; }

private:
    bool Poll(short events, int timeoutMs) const {
        pollfd p{m_sock, events, 0};
        // Timeouts (0) and errors (-1) both count as not ready. A hang-up counts as ready, and the
        // next read then finds the end of the stream.
        return ::poll(&p, 1, timeoutMs) > 0;
    }
    void Address(bool local, std::string& ip, int& port) const {
        sockaddr_storage addr{};
        socklen_t len = sizeof(addr);
        int rc = local ? getsockname(m_sock, reinterpret_cast<sockaddr*>(&addr), &len)
                       : getpeername(m_sock, reinterpret_cast<sockaddr*>(&addr), &len);
        // On failure, or for an address other than IPv4, the caller's ip and port keep their
        // values.
        if (rc != 0 || addr.ss_family != AF_INET) return;
        auto* in = reinterpret_cast<sockaddr_in*>(&addr);
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text));
        ip = text;
        port = ntohs(in->sin_port);
    }

    int m_sock;
    int m_readTimeoutMs;
    int m_writeTimeoutMs;
    std::string m_buffer;
    size_t m_pos = 0;
    std::string m_captured;
};

// Gives the request handler, which only receives the parsed request, access to the raw bytes. It
// works because the handler runs on the thread that serves the connection, and it is set only
// while that connection is served.
thread_local RecordingStream* t_stream = nullptr;

// Request line and header lines of the captured bytes.
void ParseHead(const std::string& raw, RecordedRequest& out) {
    // Without a blank line end is npos, and substr then takes all the bytes.
    size_t end = raw.find("\r\n\r\n");
    std::string head = raw.substr(0, end);
    size_t pos = 0;
    bool first = true;
    while (pos <= head.size()) {
        size_t eol = head.find("\r\n", pos);
        if (eol == std::string::npos) eol = head.size();
        std::string line = head.substr(pos, eol - pos);
        // After the last line this lies past the end of head, which ends the loop.
        pos = eol + 2;
        if (first) {
            first = false;
            // METHOD SP target SP version
            size_t a = line.find(' ');
            // The target lies between the first and the last space. With fewer than two spaces the
            // path stays empty, and Handle falls back to the parsed one.
            size_t b = line.rfind(' ');
            if (a == std::string::npos || b <= a) continue;
            std::string target = line.substr(a + 1, b - a - 1);
            // "GET /a?x=1 HTTP/1.1" gives path "/a" and query "x=1". Nothing is percent-decoded,
            // so tests see the target as it was sent.
            size_t q = target.find('?');
            out.path = target.substr(0, q);
            out.query = q == std::string::npos ? std::string() : target.substr(q + 1);
            continue;
        }
        // Splits at the first colon only: "A: b:c" becomes name "A" and value "b:c".
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        size_t start = value.find_first_not_of(" \t");
        value = start == std::string::npos ? std::string() : value.substr(start);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
        // Keeps the order, the spelling and repeated headers, which a map would lose.
        out.headers.emplace_back(line.substr(0, colon), value);
    }
}

class RecordingServer final : public httplib::Server {
public:
    RecordingServer() {
        // Enough workers for the client's connection pool plus held-back replies.
        new_task_queue = [] { return new httplib::ThreadPool(32); };
        // Keep connections for many requests, as production servers do; reconnecting
        // every few requests would measure the handshakes instead of the client.
        set_keep_alive_max_count(100);
    }

private:
    // Takes the place of the library's connection loop in order to put the recording stream under
    // the parser. It therefore also has to do the keep-alive counting and close the socket itself.
    bool process_and_close_socket(socket_t sock) override {
        // Headers and body go out in separate writes: without this, each reply waits on
        // the peer's delayed acknowledgement.
        int one = 1;
        ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
        // Joins seconds and microseconds into milliseconds: 5 s and 500000 us give 5500.
        RecordingStream stream(sock, static_cast<int>(read_timeout_sec_ * 1000 + read_timeout_usec_ / 1000),
                               static_cast<int>(write_timeout_sec_ * 1000 + write_timeout_usec_ / 1000));
        t_stream = &stream;
        bool ok = false;
        // Serves requests until the keep-alive limit is reached, the peer stays silent too long,
        // or the server stops. On the last permitted request, left is 1 and the parser is told to
        // close the connection.
        for (size_t left = keep_alive_max_count_; left > 0; --left) {
            if (!stream.WaitForData(static_cast<int>(keep_alive_timeout_sec_ * 1000),
                                    [this] { return is_running(); }))
                break;
            // Drops the previous request's bytes, or its head would be parsed again for the next
            // one.
            stream.ResetCapture();
            bool closed = false;
            ok = process_request(stream, left == 1 || !is_running(), closed, nullptr);
            if (!ok || closed) break;
        }
        // The stream dies with this call while the pooled thread lives on, so the pointer must not
        // remain.
        t_stream = nullptr;
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }
};

}  // namespace

void ReplyGate::Release(size_t count) {
    std::lock_guard lock(m_mutex);
    // Adds to a running total, so permits given before a request arrives still count. After
    // Release(2) tickets 0 and 1 pass and ticket 2 waits.
    m_released += count;
    m_changed.notify_all();
}

void ReplyGate::Open() {
    std::lock_guard lock(m_mutex);
    m_open = true;
    m_changed.notify_all();
}

void ReplyGate::Pass(const std::function<bool()>& abandon) {
    std::unique_lock lock(m_mutex);
    // Tickets are numbered from 0 in order of arrival, which lets replies out first come, first
    // served.
    const size_t ticket = m_arrived++;
    // In slices, so a stopping server is not held up by a gate the test never opened.
    while (!m_open && ticket >= m_released) {
        if (m_changed.wait_for(lock, std::chrono::milliseconds(50)) == std::cv_status::timeout) {
            // The gate is unlocked while asking, because the callback takes the server's mutex;
            // holding both would also block Release and Open meanwhile.
            lock.unlock();
            bool stop = abandon();
            lock.lock();
            if (stop) return;
        }
    }
}

// Returns the first match, ignoring case. An absent header and an empty one both give an empty
// string; HasHeader tells them apart.
std::string RecordedRequest::Header(const std::string& name) const {
    for (auto& [k, v] : headers)
        if (EqualsNoCase(k, name)) return v;
    return {};
}

bool RecordedRequest::HasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(), [&](auto& h) { return EqualsNoCase(h.first, name); });
}

struct TestHttpServer::Impl {
    RecordingServer server;
    std::thread thread;
    int port = -1;

    // Guards the fields below, which workers and the test thread both use. The condition variable
    // reports new requests and the stop.
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool stopping = false;
    bool recording = true;
    size_t count = 0;
    std::vector<RecordedRequest> requests;
    std::map<std::string, std::deque<ScriptedReply>> scripts;
    ScriptedReply defaultReply = ScriptedReply::Json("{}");
    std::function<std::optional<ScriptedReply>(const RecordedRequest&)> handler;

    void Handle(const httplib::Request& req, httplib::Response& res) {
        RecordedRequest rec;
        rec.method = req.method;
        // Uses the raw head rather than the library's parsed fields, which may be decoded or
        // reordered.
        if (t_stream) ParseHead(t_stream->Captured(), rec);
        if (rec.path.empty()) rec.path = req.path;
        rec.body = req.body;

        std::function<std::optional<ScriptedReply>(const RecordedRequest&)> h;
        {
            // The handler is copied and then called without the lock, so it may itself call
            // methods of this server that take the same mutex.
            std::lock_guard lock(mutex);
            h = handler;
        }
        std::optional<ScriptedReply> reply;
        if (h) reply = h(rec);
        {
            std::unique_lock lock(mutex);
            if (!reply) {
                // Scripts are looked up by path without the query and used up in order. Once a
                // path's queue is empty, the default reply answers.
                auto it = scripts.find(rec.path);
                if (it != scripts.end() && !it->second.empty()) {
                    reply = std::move(it->second.front());
                    it->second.pop_front();
                } else {
                    reply = defaultReply;
                }
            }
            // Counted before the delay and the gate, so WaitForRequests can report a request whose
            // reply is still held back. Counting goes on even when recording is off.
            ++count;
            if (recording) requests.push_back(std::move(rec));
            changed.notify_all();
            // The wait gives up the mutex. Other requests also signal this variable, but the
            // predicate lets only a stop cut the delay short.
            if (reply->delay.count() > 0) changed.wait_for(lock, reply->delay, [this] { return stopping; });
        }
        // Runs after the lock is released, since the callback locks the same mutex.
        if (reply->gate)
            reply->gate->Pass([this] {
                std::lock_guard lock(mutex);
                return stopping;
            });
        res.status = reply->status;
        if (reply->chunked) {
            // The provider is called after this method has returned and reply is gone, so the body
            // is kept alive by the shared pointer it captures.
            auto body = std::make_shared<std::string>(std::move(reply->body));
            res.set_chunked_content_provider(reply->contentType.empty() ? "text/plain" : reply->contentType,
                                             [body](size_t offset, httplib::DataSink& sink) {
                                                 // A body of 10000 bytes goes out as 4096, 4096 and
                                                 // 1808, and the last call also ends the stream. An
                                                 // empty body ends at once.
                                                 size_t n = std::min<size_t>(4096, body->size() - offset);
                                                 if (n > 0) sink.write(body->data() + offset, n);
                                                 if (offset + n >= body->size()) sink.done();
                                                 return true;
                                             });
        } else if (reply->status != 304 && (!reply->body.empty() || !reply->contentType.empty()))
            res.set_content(reply->body,
                            reply->contentType.empty() ? "text/plain" : reply->contentType.c_str());
    }
};

TestHttpServer::TestHttpServer() : m_impl(std::make_unique<Impl>()) {
    auto handle = [this](const httplib::Request& req, httplib::Response& res) { m_impl->Handle(req, res); };
    // The pattern matches any path, so each request with one of these four methods ends up in
    // Handle.
    m_impl->server.Get(".*", handle);
    m_impl->server.Post(".*", handle);
    m_impl->server.Put(".*", handle);
    m_impl->server.Delete(".*", handle);
}

TestHttpServer::~TestHttpServer() {
    Stop();
}

// Port 0 lets the system pick a free one. Returns the bound port, or -1 if binding fails; a call
// while already running returns the current port and changes nothing.
int TestHttpServer::Start(int port) {
    if (m_impl->thread.joinable()) return m_impl->port;
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->stopping = false;
    }
    int bound = port == 0 ? m_impl->server.bind_to_any_port("127.0.0.1")
                          : (m_impl->server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) return -1;
    m_impl->port = bound;
    // The port is bound before the thread starts, so its number is known at once and a failure can
    // be returned to the caller.
    m_impl->thread = std::thread([this] { m_impl->server.listen_after_bind(); });
    // stop() only takes effect once the accept loop runs.
    for (int i = 0; i < 5000 && !m_impl->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

void TestHttpServer::Stop() {
    {
        std::lock_guard lock(m_impl->mutex);
        // Must come before stop and join: it wakes delayed replies at once, and gated ones notice
        // it within about 50 ms. Otherwise the join would wait for workers still holding replies
        // back. A second Stop finds no thread to join and does nothing more.
        m_impl->stopping = true;
        m_impl->changed.notify_all();
    }
    if (m_impl->thread.joinable()) {
        m_impl->server.stop();
        m_impl->thread.join();
    }
}

int TestHttpServer::Port() const {
    return m_impl->port;
}
std::string TestHttpServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(m_impl->port);
}

void TestHttpServer::SetHandler(std::function<std::optional<ScriptedReply>(const RecordedRequest&)> handler) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->handler = std::move(handler);
}

void TestHttpServer::Script(const std::string& path, ScriptedReply reply) {
    std::lock_guard lock(m_impl->mutex);
    // Replies for the same path queue up, one for each request.
    m_impl->scripts[path].push_back(std::move(reply));
}

void TestHttpServer::SetDefaultReply(ScriptedReply reply) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->defaultReply = std::move(reply);
}

// Restores the default reply and forgets handler, scripts and requests. The recording switch and
// the running server stay as they are.
void TestHttpServer::Reset() {
    std::lock_guard lock(m_impl->mutex);
    m_impl->handler = nullptr;
    m_impl->scripts.clear();
    m_impl->defaultReply = ScriptedReply::Json("{}");
    m_impl->requests.clear();
    m_impl->count = 0;
}

void TestHttpServer::SetRecording(bool on) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->recording = on;
}

std::vector<RecordedRequest> TestHttpServer::Requests() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->requests;
}

RecordedRequest TestHttpServer::Last() const {
    std::lock_guard lock(m_impl->mutex);
    // With nothing recorded, returns an empty request instead of reading from an empty vector.
    return m_impl->requests.empty() ? RecordedRequest{} : m_impl->requests.back();
}

size_t TestHttpServer::RequestCount() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->count;
}

void TestHttpServer::ClearRequests() {
    std::lock_guard lock(m_impl->mutex);
    m_impl->requests.clear();
    m_impl->count = 0;
}

bool TestHttpServer::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_impl->mutex);
    // Waits for the total since the last Reset or ClearRequests, not for that many new requests,
    // so it returns true at once if the total is already reached. False means the time ran out.
    return m_impl->changed.wait_for(lock, timeout, [&] { return m_impl->count >= count; });
}

}  // namespace testsupport
