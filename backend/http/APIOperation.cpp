/*
 * Builds route text, making an id fit into a single path segment.
 */
#include "backend/http/APIOperation.h"

namespace tarvolen::Network {

std::string EscapeUriComponent(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '.' || c == '_' || c == '~';
        if (keep) {
            out.push_back(static_cast<char>(c));
        } else {
            // Upper-case hex, high half first: "a/b c" becomes "a%2Fb%20c", so a slash in an id
            // can't start a new segment.
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

// Only the id is escaped; the prefix keeps its slashes, and an empty id leaves the prefix alone.
std::string RouteWithId(const std::string& prefix, const std::string& id) {
    return prefix + EscapeUriComponent(id);
}

}  // namespace tarvolen::Network
