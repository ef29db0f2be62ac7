/*
 * Renders a failed request as one line of text for logs and messages, with the state by name.
 */
#include "backend/http/NetworkError.h"

namespace tarvolen::Network {

std::string ToString(ErrorState state) {
    switch (state) {
        case ErrorState::Unknown:
            return "Unknown";
        case ErrorState::Error:
            return "Error";
        case ErrorState::Aborted:
            return "Aborted";
        case ErrorState::ConnectionTimedOut:
            return "ConnectionTimedOut";
        case ErrorState::TimedOut:
            return "TimedOut";
    }
    // A value without a member prints as its number.
    return std::to_string(static_cast<int32_t>(state));
}

// The namespace is spelled out because this member hides the free ToString; "Unknown", code 404
// gives "Req State:Unknown, Code:404, msg:" and the message.
std::string NetworkError::ToString() const {
    return "Req State:" + Network::ToString(state) + ", Code:" + std::to_string(code) + ", msg:" + message;
}

}  // namespace tarvolen::Network
