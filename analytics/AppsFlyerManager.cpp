/*
 * Keeps the install's attribution in step between the SDK, the stored text and the game server. A
 * delivery is parsed, stored, compared with the fields in memory and, if an update is due, posted
 * and announced to the listeners. Three flags carry the state between calls: an update is due, a
 * post succeeded, a post waits for a user id. Storing has to come before posting, because a post
 * held back for want of an id is later made from the stored text.
 */
#include "analytics/AppsFlyerManager.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "backend/api/Client.h"
#include "engine/core/Log.h"
#include "framework/debug/Debugger.h"
#include "framework/storage/CommonDataManager.h"

namespace {

// The attribution text and the server's answer name the player: only the debug log shows them.
void LogWithText(const std::string& line, const std::string& text) {
    if (tarvolen::Debugger::IsLog())
        engine::Log::Info(line + text);
    else
        engine::Log::Info(line + "(" + std::to_string(text.size()) + " characters)");
}

}  // namespace

AppsFlyerManager::AppsFlyerManager() {
    Reload();
}

void AppsFlyerManager::Reload() {
    const std::string stored = CommonDataManager::Instance().AppflyerInfo();
    LogWithText("Populate Data: ", stored);
    // The text is passed as a string and never as null, so an empty store reads as an object
    // without keys and IsFirstLaunch becomes "false".
    if (auto info = AppsFlyerConversionInfo::Build(stored))
        conversionInfo = std::move(*info);
    else {
        engine::Log::Warning("AppsFlyerManager: the stored attribution is not a JSON object; it is ignored");
        conversionInfo = {};
    }
    m_needUpdate = false;
    m_posted = false;
    m_waitsForUserId = false;
}

void AppsFlyerManager::onConversionDataReceived(const std::optional<std::string>& conversionData) {
    if (!conversionData) {
        engine::Log::Info("Did Received Apps Flyer Data: null");
        return;
    }
    LogWithText("Did Received Apps Flyer Data: ", *conversionData);
    auto info = AppsFlyerConversionInfo::Build(conversionData);
    if (!info) {
        engine::Log::Warning("AppsFlyerManager: the conversion data is not a JSON object; it is dropped");
        return;
    }
    CommonDataManager::Instance().SetAppflyerInfo(*conversionData);
    LogWithText("Did Save Conversion Data: ", *conversionData);
    // This must run before the move below replaces the old values. Only the status and the channel
    // are compared, so a new campaign name alone does not count as a change.
    const bool changed =
        info->UserCategory != conversionInfo.UserCategory || info->AFChannel != conversionInfo.AFChannel;
    conversionInfo = std::move(*info);
    // The SDK repeats its first-launch data; once the server has it, a repeat with nothing
    // changed is not posted again.
    m_needUpdate = changed || (conversionInfo.FirstLaunch() && !m_posted);
    engine::Log::Info(std::string("Conversion Data Need Update") + (m_needUpdate ? "True" : "False"));
    LogWithText("onConversionDataReceived: ", *conversionData);
    if (m_needUpdate) {
        // The listeners are raised even if the post had to wait for a user id or threw, since
        // PostAppFlyerInfo returns normally in both cases.
        PostAppFlyerInfo(*conversionData);
        RaiseAppflyerInfoUpdated();
    }
}

void AppsFlyerManager::PostAppFlyerInfo(const std::string& text) {
    const std::string userId = CommonDataManager::Instance().UserID();
    if (!m_needUpdate) return;
    if (userId.empty()) {
        // m_needUpdate stays set, and OnUserIdArrived relies on that: its later call has to pass
        // the check above.
        m_waitsForUserId = true;
        return;
    }
    m_waitsForUserId = false;
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded()) json = nlohmann::ordered_json::object();
    try {
        tarvolen::Network::Client::PostAppFlyerInfo(
            userId, json,
            [](const tarvolen::Network::AppflyerAPOutput& output) {
                AppsFlyerManager& self = AppsFlyerManager::Instance();
                LogWithText("appflyer updated ", output.output);
                // Only a success clears the flag here, so after a failed request the update still
                // counts as due.
                self.m_needUpdate = false;
                self.m_posted = true;
            },
            nullptr);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("AppsFlyerManager: the attribution is not posted: ") + e.what());
    }
}

void AppsFlyerManager::OnUserIdArrived() {
    if (!m_waitsForUserId || CommonDataManager::Instance().UserID().empty()) return;
    PostAppFlyerInfo(CommonDataManager::Instance().AppflyerInfo());
}

int AppsFlyerManager::AddAppflyerInfoUpdated(OnAppflyerInfoUpdate handler) {
    // Ids start at 1, which leaves 0 free to mean "not subscribed", as AppsFlyerTrackerCallbacks
    // uses it.
    m_updated.emplace_back(++m_nextHandler, std::move(handler));
    return m_nextHandler;
}

void AppsFlyerManager::RemoveAppflyerInfoUpdated(int id) {
    std::erase_if(m_updated, [id](const auto& entry) { return entry.first == id; });
}

// Since the loop runs over a copy, a handler removed during the round is still called in it, and
// one added during the round is first called in the next.
void AppsFlyerManager::RaiseAppflyerInfoUpdated() {
    const auto handlers = m_updated;  // a handler may subscribe or leave
    for (const auto& entry : handlers)
        if (entry.second) entry.second();
}
