/*
 * Passes named events to one replaceable sink shared by the whole program.
 */
#include "framework/events/AnalyticsEvents.h"

namespace {

AnalyticsEvents::Sink& Current() {
    // Made on first use, so Install works even during static initialisation.
    static AnalyticsEvents::Sink sink;
    return sink;
}

}  // namespace

void AnalyticsEvents::Install(Sink sink) {
    Current() = std::move(sink);
}

const AnalyticsEvents::Sink& AnalyticsEvents::Installed() {
    return Current();
}

void AnalyticsEvents::LogEventTotal(const std::string& eventName, const std::string& key,
                                    const std::string& value, bool extraAction) {
    if (const Sink& sink = Current()) sink(eventName, key, value, extraAction);
}
