#pragma once
// Batched key/value requests on the four "/v3/" routes. Features push named
// entries, then send the batch; the reply's "data" carries one part per entry.
// Each route keeps its own pending entries and handlers, so sending one route
// never takes or drops what was queued for another. Every send ends in exactly
// one of its two callbacks (when given).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "backend/api/CheckInOutput.h"
#include "backend/api/NetOperations.h"
#include "backend/http/QuonClientRequest.h"
#include "framework/singleton/Singleton.h"

namespace tarvolen {

class Networker : public Singleton<Networker> {
public:
    using JsonData = ordered_json;
    // Receives one part of a "/v3/userpost" reply as JSON text.
    using SerializeJson = std::function<void(const std::string& json)>;

    Networker();

    // The player's server id.
    std::string PlayerID() const;

    // Asks for the model in the next "/v3/userpost" batch; `jsonFunc` gets its part.
    void PushQuest(const std::string& modelName, SerializeJson jsonFunc);
    // The same, named after the model's class (its text form's last "." piece).
    template <class T>
    requires requires(const T& t) {
        { t.ToString() } -> std::convertible_to<std::string>;
    }
    void PushQuest(const T& model, SerializeJson jsonFunc) {
        PushQuest(GetObjectClassName(model.ToString()), std::move(jsonFunc));
    }
    static std::string GetObjectClassName(const std::string& text);
    void Quest(Network::RequestSuccess<Network::CheckInOutput> onSuccess, Network::RequestFail onFail);

    // A repeated key is dropped with an error log line; the first value stays.
    void PushSend(const std::string& key, const std::string& value);
    void Send(Network::RequestSuccess<Network::CheckInOutput> onSuccess, Network::RequestFail onFail);

    void PushNotify(const std::string& key, const std::string& value);
    void Notify(Network::RequestSuccess<JsonData> onSuccess, Network::RequestFail onFail);

    void PushInternet(const std::string& key, const std::string& value);
    // "/v3/" + route; onSuccess gets "data", or null when the reply has none.
    void Internet(const std::string& route, Network::RequestSuccess<JsonData> onSuccess,
                  Network::RequestFail onFail);

    static constexpr const char* kRepeatKeyError = "erro!!send repeat key,please check!!!";

private:
    struct PartHandler {
        std::string modelName;
        SerializeJson jsonFunc;
    };
    enum class Route { Quest, Send, Notify, Internet };

    // Reads the envelope and calls exactly one of the callbacks.
    static void HandleReply(Route route, const Network::CheckInOutput& reply,
                            const std::vector<PartHandler>& parts,
                            const Network::RequestSuccess<Network::CheckInOutput>& onOutput,
                            const Network::RequestSuccess<JsonData>& onData,
                            const Network::RequestFail& onFail);

    template <class Request>
    void SendBatch(Request& request, Route route, std::vector<PartHandler> parts,
                   Network::RequestSuccess<Network::CheckInOutput> onOutput,
                   Network::RequestSuccess<JsonData> onData, Network::RequestFail onFail);

    Network::QuonClientRequest<Network::NetQuestOperation, Network::NetQuestInput, Network::CheckInOutput>
        quest;
    Network::QuonClientRequest<Network::NetSendOperation, Network::NetSendInput, Network::CheckInOutput> send;
    Network::QuonClientRequest<Network::NetNotifyOperation, Network::NetNotifyInput, Network::CheckInOutput>
        notify;
    Network::QuonClientRequest<Network::NetInterfaceOperation, Network::NetInterfaceInput,
                               Network::CheckInOutput>
        internet;
    std::vector<PartHandler> m_questParts;  // ride on the next Quest
};

}  // namespace tarvolen
