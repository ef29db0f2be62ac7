/*
 * The public methods each pass one Client call to Try, and the outcome comes back through one of
 * two lambdas that end in Show or ShowFailure. An exception thrown while sending takes a third
 * path: Try logs it and Output is not touched.
 */
#include "analytics/NetworkDemo.h"

#include <exception>

#include "backend/api/Client.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace tarvolen::Network;

void NetworkDemo::Show(const std::string& text) {
    // Without an Output the text is dropped, so the component also works with none set.
    if (auto* t = Output.Get()) t->SetText(text);
}

void NetworkDemo::ShowFailure(int code) {
    // Other codes change nothing: Output keeps whatever text it had before.
    if (code == 609) Show("Invalid auth token");
}

namespace {

// The operations raise on a missing network configuration; the demo says so in the log.
template <class F>
void Try(const char* what, F&& send) {
    try {
        // Only what send() itself throws is caught here; a failure that Client reports through its
        // error callback goes to ShowFailure instead.
        send();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("NetworkDemo: ") + what + " not sent: " + e.what());
    }
}

}  // namespace

void NetworkDemo::PostAppflyer() {
    engine::Ref<NetworkDemo> self(this);
    // The outer lambda may capture by reference because Try runs it before returning. The
    // callbacks capture self by value, since they may run after this frame is gone.
    Try("PostAppflyer", [&] {
        Client::PostAppFlyerInfo(
            UserId, nlohmann::ordered_json{{"af_status", "Organic"}},
            [self](const AppflyerAPOutput& out) {
                if (self) self->Show(out.output);
            },
            [self](const NetworkError& e) {
                if (self) self->ShowFailure(e.code);
            });
    });
}

void NetworkDemo::BindSNS() {
    engine::Ref<NetworkDemo> self(this);
    Try("BindSNS", [&] {
        Client::PostBindSNS(
            UserId, "facebook", FacebookToken,
            [self](const BindSnsOutput& out) {
                if (self) self->Show(out.output);
            },
            [self](const NetworkError& e) {
                if (self) self->ShowFailure(e.code);
            });
    });
}

void NetworkDemo::UploadDiamond() {
    DiamondChangeAction change;
    change.diamond_count_change = 10;
    change.reason = "test";
    // The millisecond part of the local time, as the demo always sent.
    change.timestamp = ((engine::Time::LocalNowMillis() % 1000) + 1000) % 1000;
    engine::Ref<NetworkDemo> self(this);
    Try("UploadDiamond", [&] {
        Client::DiamondUpdate(
            UserId, {change},
            [self](const DiamondUpdateOutput& out) {
                if (self) self->Show(out.output);
            },
            [self](const NetworkError& e) {
                if (self) self->ShowFailure(e.code);
            });
    });
}
