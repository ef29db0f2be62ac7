/*
 * Collects key/value entries into four separate batches and sends each as one request. The Push
 * methods fill a batch; Quest, Send, Notify and Internet pass theirs to SendBatch and empty it
 * afterwards, whatever the outcome, so a failed batch has to be pushed again. Replies from all
 * four meet in HandleReply, which checks the JSON and its "code", runs the per-model handlers of a
 * quest batch, and then calls the success or failure callback that suits the route.
 */
#include "backend/api/Networker.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "backend/sync/ServerGameData.h"
#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"
#include "engine/core/Utf8.h"

namespace tarvolen {

using Network::CheckInOutput;
using Network::ErrorState;
using Network::NetworkError;
using Network::RequestFail;
using Network::RequestSuccess;
namespace jr = json_read;

Networker::Networker() = default;

std::string Networker::PlayerID() const {
    return ServerGameData::Instance()->user().UserID;
}

// "A.B.C" gives "C". Text without a dot comes back whole, and a trailing dot gives an empty
// string.
std::string Networker::GetObjectClassName(const std::string& text) {
    auto dot = text.rfind('.');
    return dot == std::string::npos ? text : text.substr(dot + 1);
}

// The name goes into the request body and the handler into m_questParts; Quest clears both
// together, so they stay in step. A model pushed twice is asked for twice, and both handlers
// receive the same part of the reply.
void Networker::PushQuest(const std::string& modelName, SerializeJson jsonFunc) {
    quest.API->input.quest.push_back(modelName);
    m_questParts.push_back({modelName, std::move(jsonFunc)});
}

// The first value wins: after ("a", "1"), pushing ("a", "2") logs the error and "1" is what gets
// sent.
void Networker::PushSend(const std::string& key, const std::string& value) {
    auto& pending = send.API->input.send;
    if (pending.find(key) != pending.end()) {
        engine::Log::Error(kRepeatKeyError);
        return;
    }
    pending.emplace(key, value);
}

void Networker::PushNotify(const std::string& key, const std::string& value) {
    auto& pending = notify.API->input.notify;
    if (pending.find(key) != pending.end()) {
        engine::Log::Error(kRepeatKeyError);
        return;
    }
    pending.emplace(key, value);
}

void Networker::PushInternet(const std::string& key, const std::string& value) {
    if (!internet.API->input.Add(key, value)) engine::Log::Error(kRepeatKeyError);
}

namespace {
// Empties a batch when its send ends, also when the send raises: the batch was handed over
// either way, and a kept one would turn the caller's next pushes into repeated keys.
template <class F>
class EmptiedAfter {
public:
    explicit EmptiedAfter(F empty) : m_empty(std::move(empty)) {}
    ~EmptiedAfter() { m_empty(); }
    // A copy would run the emptying a second time from its own destructor, possibly after new
    // entries had been pushed.
    EmptiedAfter(const EmptiedAfter&) = delete;
    EmptiedAfter& operator=(const EmptiedAfter&) = delete;

private:
    F m_empty;
};
}  // namespace

// The parts are taken by value, so the caller can clear its own list as soon as this returns while
// the handlers wait for the reply. The reply lambda captures no Networker, only the route, the
// handlers and the callbacks. The player id is read here, at send time, not when the entries were
// pushed.
template <class Request>
void Networker::SendBatch(Request& request, Route route, std::vector<PartHandler> parts,
                          RequestSuccess<CheckInOutput> onOutput, RequestSuccess<JsonData> onData,
                          RequestFail onFail) {
    request.API->operation.userId = PlayerID();
    // The handlers of this batch travel with its reply; later pushes start a new batch.
    auto onReply = [route, parts = std::move(parts), onOutput, onData, onFail](const CheckInOutput& output) {
        HandleReply(route, output, parts, onOutput, onData, onFail);
    };
    auto onNetworkFail = [onFail](const NetworkError& error) {
        if (onFail) onFail(error);
    };
    request.Request(onReply, onNetworkFail);
}

void Networker::Quest(RequestSuccess<CheckInOutput> onSuccess, RequestFail onFail) {
    EmptiedAfter empty([this] {
        quest.API->input.quest.clear();
        m_questParts.clear();
    });
    SendBatch(quest, Route::Quest, m_questParts, std::move(onSuccess), nullptr, std::move(onFail));
}

void Networker::Send(RequestSuccess<CheckInOutput> onSuccess, RequestFail onFail) {
    EmptiedAfter empty([this] { send.API->input.send.clear(); });
    SendBatch(send, Route::Send, {}, std::move(onSuccess), nullptr, std::move(onFail));
}

void Networker::Notify(RequestSuccess<JsonData> onSuccess, RequestFail onFail) {
    EmptiedAfter empty([this] { notify.API->input.notify.clear(); });
    SendBatch(notify, Route::Notify, {}, nullptr, std::move(onSuccess), std::move(onFail));
}

void Networker::Internet(const std::string& route, RequestSuccess<JsonData> onSuccess, RequestFail onFail) {
    // The operation outlives the call and keeps its last sub-route, so the new one has to be set
    // before SendBatch.
    internet.API->operation.SetChildRoute(route);
    EmptiedAfter empty([this] { internet.API->input.Clear(); });
    SendBatch(internet, Route::Internet, {}, nullptr, std::move(onSuccess), std::move(onFail));
}

void Networker::HandleReply(Route route, const CheckInOutput& replyOutput,
                            const std::vector<PartHandler>& parts,
                            const RequestSuccess<CheckInOutput>& onOutput,
                            const RequestSuccess<JsonData>& onData, const RequestFail& onFail) {
    const std::string& text = replyOutput.output;
    auto fail = [&](int32_t code, std::string message) {
        if (onFail) onFail(NetworkError{ErrorState::Error, code, std::move(message)});
    };

    auto reply = ParseJson(text);
    if (!reply || !reply->is_object()) {
        std::string why = "reply is not a JSON object";
        // The UTF-8 scan runs only when parsing failed. Text that parsed into something else, such
        // as an array, keeps the general message.
        if (auto bad = reply ? std::nullopt : engine::FirstInvalidUtf8(text))
            why = "reply is not valid UTF-8 (a bad byte at offset " + std::to_string(*bad) + ")";
        engine::Log::Warning("Networker: the " + why);
        fail(0, std::move(why));
        return;
    }
    // An absent "code" passes this check but leaves ok false, so it ends as a failure with code 0
    // further down; one that cannot be read as an integer fails at once.
    const ordered_json* codeValue = jr::Member(*reply, "code");
    std::optional<int32_t> code;
    if (codeValue) {
        code = jr::IntOrText(codeValue);
        if (!code) {
            engine::Log::Warning("Networker: the reply's \"code\" is not an integer");
            fail(0, "reply \"code\" is not an integer");
            return;
        }
    }
    const ordered_json* data = jr::Member(*reply, "data");
    const bool ok = code && *code == 1;

    // The handlers run before the route's own callback, so their work comes first when onOutput is
    // called. A model missing from "data" is skipped and does not fail the batch.
    if (ok && data) {
        for (const auto& part : parts) {
            const ordered_json* p = jr::Member(*data, part.modelName);
            if (!p || !part.jsonFunc) continue;
            std::string json = JsonText(*p);
            engine::SafeCall("a batch part handler", [&] { part.jsonFunc(json); });
        }
    }

    if (!ok) {
        // {"code": 7, "msg": "x"} reaches onFail as code 7 with message "x"; a missing "msg" gives
        // an empty message.
        fail(code.value_or(0), jr::String(jr::Member(*reply, "msg")).value_or(""));
        return;
    }
    switch (route) {
        case Route::Quest:
        case Route::Send:
            // The reply object itself goes on: the text is not copied again.
            if (onOutput) onOutput(replyOutput);
            return;
        case Route::Notify:
            // Notify treats "data" as required: a bare {"code": 1} goes to onFail with code 1, so
            // that code alone does not mean success to the callback. Internet accepts the same
            // reply and hands onData a null value.
            if (!data) {
                fail(*code, "reply has no \"data\"");
                return;
            }
            if (onData) onData(*data);
            return;
        case Route::Internet:
            if (onData) {
                static const ordered_json kNone;  // null; a reference, so "data" is not copied
                onData(data ? *data : kNone);
            }
            return;
    }
}

}  // namespace tarvolen
