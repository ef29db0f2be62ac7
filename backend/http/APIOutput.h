#pragma once
// A reply: the raw text, read by accessors of the route's output class.
#include <string>

namespace tarvolen::Network {

class APIOutput {
public:
    virtual ~APIOutput() = default;
    std::string output;
};

}  // namespace tarvolen::Network
