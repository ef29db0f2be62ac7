/*
 * Hashes text with MD5 and derives a stable group from the digest, so equal input gives the same
 * group.
 */
#include "backend/http/NetworkExtensions.h"

#include <openssl/evp.h>

namespace tarvolen::Network {

std::string NetworkExtensions::Md5Hex(const std::string& input) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

std::string NetworkExtensions::LocalGroup(const std::string& input) {
    std::string digest = Md5Hex(input);
    // The bit is that of the character's code, not the digit's value: 'a' is 97 and gives 1,
    // though the digit is worth 10. Reading the value instead would move devices between groups.
    int bit = static_cast<unsigned char>(digest.back()) & 1;
    return "group_" + std::to_string(bit);
}

}  // namespace tarvolen::Network
