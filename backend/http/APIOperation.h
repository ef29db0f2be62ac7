#pragma once
// An operation: the route and HTTP method of a server request.
#include <string>

namespace tarvolen::Network {

class APIOperation {
public:
    virtual ~APIOperation() = default;
    // Computed at each read, as a rule from `userId`.
    virtual std::string route() const = 0;
    const std::string& method() const { return m_method; }

    std::string userId;  // the player's server id, set by the caller

protected:
    explicit APIOperation(std::string method) : m_method(std::move(method)) {}
    void SetMethod(std::string method) { m_method = std::move(method); }

private:
    std::string m_method;
};

// "/user/" + the id, with the id written as one safe path segment.
std::string RouteWithId(const std::string& prefix, const std::string& id);
// Percent-encodes everything but letters, digits and "-._~".
std::string EscapeUriComponent(const std::string& text);

}  // namespace tarvolen::Network
