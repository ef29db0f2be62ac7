/*
 * Prepares what a request needs before it is sent: the shared header set and the full URL. The
 * headers go into a new map that replaces the manager's set in one step.
 */
#include "backend/http/QuonClientRequest.h"

#include <cctype>

#include "backend/device/QuonDeviceCommonInfoFetcher.h"
#include "engine/platform/AppInfo.h"

namespace tarvolen::Network {

namespace request_detail {

void InstallCommonHeaders() {
    auto& manager = NetworkManager::Instance();
    auto headers = std::make_shared<HttpHeaders>();
    (*headers)["Content-Type"] = "application/json";
    (*headers)["uid"] = QuonDeviceCommonInfoFetcher::DeviceId();
    (*headers)["fid"] = QuonDeviceCommonInfoFetcher::AdvertiseId().value_or("");
    (*headers)["version"] = engine::platform::AppInfo::Version();
    (*headers)["Client-Name"] = manager.ClientName().value_or("");
    (*headers)["Platform"] = QuonDeviceCommonInfoFetcher::Platform();
    manager.ConfigHttpHeader(std::move(headers));
}

bool HasScheme(const std::string& path) {
    size_t i = 0;
    if (path.empty() || !std::isalpha(static_cast<unsigned char>(path[0]))) return false;
    while (i < path.size() && (std::isalnum(static_cast<unsigned char>(path[i])) || path[i] == '+' ||
                               path[i] == '-' || path[i] == '.'))
        ++i;
    return path.compare(i, 3, "://") == 0;
}

std::string BuildUri(const std::string& path) {
    if (HasScheme(path)) return path;
    // Plain http only where the configured domain says so.
    return "https://" + path;
}

}  // namespace request_detail

}  // namespace tarvolen::Network
