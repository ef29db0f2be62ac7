#pragma once
#include <string>

namespace tarvolen::Network {

class NetworkExtensions {
public:
    // The client's own A/B group of a device: "group_" and the lowest bit of the
    // last hex digit of the MD5 of `input` (UTF-8), so "group_0" or "group_1".
    static std::string LocalGroup(const std::string& input);
    // 32 lower-case hex digits.
    static std::string Md5Hex(const std::string& input);
};

}  // namespace tarvolen::Network
