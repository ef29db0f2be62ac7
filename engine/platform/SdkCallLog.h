#pragma once
// What an outside SDK stand-in was asked: each call with its name and its parameters in the
// order given. Only the newest kLimit calls are kept, so a long desktop session stays small.
#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace engine::platform {

using SdkParams = std::vector<std::pair<std::string, std::string>>;

struct SdkCall {
    std::string method;
    SdkParams params;

    // The value of the first parameter of that name; empty when there is none.
    std::string Param(const std::string& name) const;
    bool operator==(const SdkCall&) const = default;
};

class SdkCallLog {
public:
    static constexpr size_t kLimit = 1000;

    void Record(std::string method, SdkParams params);
    const std::deque<SdkCall>& Calls() const { return m_calls; }
    size_t CountOf(const std::string& method) const;
    void ClearCalls() { m_calls.clear(); }

private:
    std::deque<SdkCall> m_calls;
};

}  // namespace engine::platform
