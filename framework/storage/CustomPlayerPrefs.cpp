#include "framework/storage/CustomPlayerPrefs.h"

#include <charconv>
#include "engine/core/Log.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "framework/utils/ConvertUtil.h"

namespace {

// Flush bookkeeping of one engine: its game clock starts at 0 with it.
struct FlushState {
    double saveTime = 0;          // game time of the last timed flush
    bool pending = false;         // saves not yet on disk
    bool due = false;             // a save of this frame passed the interval: flush at its end
    double pendingSinceReal = 0;  // unscaled time of the first waiting save
    bool hooked = false;
};

constexpr double kInterval = CustomPlayerPrefs::SAVE_TIME_INTERVAL;

void Flush(FlushState* state) {
    engine::PlayerPrefs::Save();
    if (state) state->pending = state->due = false;
}

// Runs once a frame, after the frame's game code: every key saved in the frame reaches the
// disk in the same flush. A save inside the window is flushed when the window ends, and that
// flush starts the next window, so saves every frame flush once a second. A game clock held
// still (time scale 0) must not hold the save back for ever, so a second of unscaled time
// since the waiting save ends the window as well.
void FlushAtEndOfFrame(FlushState& s) {
    if (!s.pending) return;
    if (s.due) {
        Flush(&s);  // saveTime was set by the save that made it due
        return;
    }
    double now = engine::Time::time();
    bool gameWindowOver = now - s.saveTime > kInterval;
    bool realWindowOver = engine::Time::unscaledTime() - s.pendingSinceReal >= kInterval;
    if (gameWindowOver || realWindowOver) {
        Flush(&s);
        s.saveTime = now;
    }
}

FlushState* StateOf(engine::Engine* e) {
    if (!e) return nullptr;
    FlushState& s = e->Service<FlushState>();
    if (!s.hooked) {
        s.hooked = true;
        FlushState* state = &s;
        e->AddPhaseHook(engine::FramePhase::EndOfFrame, [state] { FlushAtEndOfFrame(*state); });
    }
    return &s;
}

}  // namespace

bool CustomPlayerPrefs::HasKey(const std::string& key, const std::string& key_tag) const {
    return engine::PlayerPrefs::HasKey(GetCurrenLevelKey(key, key_tag));
}

void CustomPlayerPrefs::Save(const std::string& key, int value) {
    engine::PlayerPrefs::SetInt(key, value);
    SaveToDisk();
}

void CustomPlayerPrefs::Save(const std::string& key, float value) {
    engine::PlayerPrefs::SetFloat(key, value);
    SaveToDisk();
}

void CustomPlayerPrefs::Save(const std::string& key, const std::string& value) {
    engine::PlayerPrefs::SetString(key, value);
    SaveToDisk();
}

int CustomPlayerPrefs::GetIntValue(const std::string& key, int nDefaultValue) const {
    return engine::PlayerPrefs::GetInt(key, nDefaultValue);
}

float CustomPlayerPrefs::GetFloatValue(const std::string& key, float fDefaultValue) const {
    return engine::PlayerPrefs::GetFloat(key, fDefaultValue);
}

std::string CustomPlayerPrefs::GetStringValue(const std::string& key,
                                              const std::string& strDefaultValue) const {
    return engine::PlayerPrefs::GetString(key, strDefaultValue);
}

bool CustomPlayerPrefs::GetBooleanValue(const std::string& key, int defaultValue) const {
    return engine::PlayerPrefs::GetInt(key, defaultValue) == 1;
}

void CustomPlayerPrefs::SaveToDisk(bool force) {
    FlushState* s = StateOf(engine::Engine::Current());
    if (force || !s) {
        // Without a running engine there is no frame to wait for: write now.
        Flush(s);
        return;
    }
    double now = engine::Time::time();
    if (now - s->saveTime > kInterval) {
        s->saveTime = now;
        s->due = true;
    }
    if (!s->pending) {
        s->pending = true;
        s->pendingSinceReal = engine::Time::unscaledTime();
    }
}

double CustomPlayerPrefs::saveTime() const {
    FlushState* s = StateOf(engine::Engine::Current());
    return s ? s->saveTime : 0;
}

bool CustomPlayerPrefs::FlushPending() const {
    FlushState* s = StateOf(engine::Engine::Current());
    return s && s->pending;
}

std::string CustomPlayerPrefs::NumberText(int64_t v) {
    return std::to_string(v);
}

std::string CustomPlayerPrefs::NumberText(double v) {
    // Shortest fixed-point text that reads back as the same double, with a "." whatever the
    // locale and no exponent, so the decimal reader of ConvertUtil takes it.
    char buf[512];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::optional<int64_t> CustomPlayerPrefs::ParseLong(const std::string& key, const std::string& text) const {
    try {
        return ConvertUtil::Str2Long(text);
    } catch (const std::exception& e) {
        engine::Log::Warning("preference '" + key +
                             "' is not a whole number, using the default: " + e.what());
        return std::nullopt;
    }
}

std::optional<double> CustomPlayerPrefs::ParseDouble(const std::string& key, const std::string& text) const {
    try {
        return ConvertUtil::Str2Double(text);
    } catch (const std::exception& e) {
        engine::Log::Warning("preference '" + key + "' is not a number, using the default: " + e.what());
        return std::nullopt;
    }
}
