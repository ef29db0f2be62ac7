#pragma once
// A transport that keeps every request it is handed and answers none: while it is installed
// nothing a test sends reaches a network.
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"

namespace testsupport {

class QuietTransport : public engine::net::HttpClient {
public:
    void Send(engine::net::HttpRequest request, engine::net::HttpCompletion) override {
        sent.push_back(std::move(request));
    }
    void Abort(const std::string&) override {}
    void SetTimeouts(engine::net::HttpTimeouts t) override { timeouts = t; }
    engine::net::HttpTimeouts Timeouts() const override { return timeouts; }

    std::vector<engine::net::HttpRequest> sent;
    engine::net::HttpTimeouts timeouts;
};

}  // namespace testsupport
