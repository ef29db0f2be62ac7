#pragma once
// How a request failed, as every fail callback receives it. Public on purpose:
// callers above the backend receive it in their own fail callbacks.
#include <cstdint>
#include <functional>
#include <string>

namespace tarvolen::Network {

enum class ErrorState : int32_t { Unknown = 0, Error = 1, Aborted = 2, ConnectionTimedOut = 3, TimedOut = 4 };
std::string ToString(ErrorState state);

struct NetworkError {
    ErrorState state = ErrorState::Unknown;
    int32_t code = 0;  // the HTTP status when the server answered, else 0; the envelope's code in batches
    std::string message;

    // "Req State:TimedOut, Code:0, msg:Processing the request Timed Out!"
    std::string ToString() const;
};

// The reply text is handed over by value, so a reader may keep it without a copy.
using OnSuccess = std::function<void(std::string result)>;
using OnFail = std::function<void(const NetworkError& error)>;

}  // namespace tarvolen::Network
