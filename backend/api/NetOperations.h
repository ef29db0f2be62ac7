#pragma once
// The four "/v3/" key/value routes of the batcher.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/api/CheckInOutput.h"
#include "backend/http/APIInput.h"
#include "backend/http/APIOperation.h"
#include "backend/http/OrderedMap.h"

namespace tarvolen::Network {

using TextMap = OrderedMap<std::string>;

// POST "/v3/userpost": "quest", the model names asked for.
class NetQuestOperation : public APIOperation {
public:
    NetQuestOperation() : APIOperation("POST") {}
    std::string route() const override { return "/v3/userpost"; }
};
class NetQuestInput : public APIInput {
public:
    std::vector<std::string> quest;

protected:
    void WriteFields(ordered_json& out) const override { out["quest"] = quest; }
};

// POST "/v3/usersend": "send", the entries in push order.
class NetSendOperation : public APIOperation {
public:
    NetSendOperation() : APIOperation("POST") {}
    std::string route() const override { return "/v3/usersend"; }
};
class NetSendInput : public APIInput {
public:
    TextMap send;

protected:
    void WriteFields(ordered_json& out) const override;
};

// POST "/v3/usernotify": "notify", the entries in push order.
class NetNotifyOperation : public APIOperation {
public:
    NetNotifyOperation() : APIOperation("POST") {}
    std::string route() const override { return "/v3/usernotify"; }
};
class NetNotifyInput : public APIInput {
public:
    TextMap notify;

protected:
    void WriteFields(ordered_json& out) const override;
};

// POST "/v3/" + a sub-route.
class NetInterfaceOperation : public APIOperation {
public:
    NetInterfaceOperation() : APIOperation("POST") {}
    void SetChildRoute(std::string childRoute) { m_childRoute = std::move(childRoute); }
    std::string route() const override { return "/v3/" + m_childRoute; }

private:
    std::string m_childRoute;
};
class NetInterfaceInput : public APIInput {
public:
    // False (and nothing added) when the key is already pending.
    bool Add(const std::string& key, const std::string& value);
    void Clear() { m_internet.clear(); }
    bool Empty() const { return m_internet.empty(); }
    // The base values, then each entry at the top level in push order; an entry named
    // like a base value is left out, the base value stays.
    std::string ToJson() const override;

private:
    TextMap m_internet;
};

}  // namespace tarvolen::Network
