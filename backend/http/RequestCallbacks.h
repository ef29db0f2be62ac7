#pragma once
// What callers of the server operations pass: a success callback generic over
// the reply type, and a failure callback. Either may be empty.
#include <functional>

#include "backend/http/NetworkError.h"

namespace tarvolen::Network {

template <class Output>
using RequestSuccess = std::function<void(const Output& output)>;
using RequestFail = std::function<void(const NetworkError& error)>;

}  // namespace tarvolen::Network
