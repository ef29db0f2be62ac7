/*
 * Appends calls to a bounded queue and answers simple queries by scanning it.
 */
#include "engine/platform/SdkCallLog.h"

#include <algorithm>

namespace engine::platform {

std::string SdkCall::Param(const std::string& name) const {
    for (const auto& [k, v] : params)
        if (k == name) return v;
    return {};
}

void SdkCallLog::Record(std::string method, SdkParams params) {
    m_calls.push_back({std::move(method), std::move(params)});
    // The 1001st call pushes out the oldest, so CountOf counts only the calls still kept, not all
    // ever made.
    if (m_calls.size() > kLimit) m_calls.pop_front();
}

size_t SdkCallLog::CountOf(const std::string& method) const {
    return static_cast<size_t>(
        std::count_if(m_calls.begin(), m_calls.end(), [&](const SdkCall& c) { return c.method == method; }));
}

}  // namespace engine::platform
