#pragma once
// The on-screen debug log: one logdata line per engine log message (red for errors, yellow for
// warnings, blue for the others), newest on top, the newest kMaxLines kept. Lines are collected
// from the component's creation on, also while it is hidden and from any thread; they are
// drawn on the main thread.
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "analytics/logdata.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/GUILayout.h"

class ShowDebugInPhone : public engine::Component {
public:
    static constexpr size_t kMaxLines = 60;

    engine::Ref<engine::GUILayoutArea> area;

    // The kept lines, oldest first (drawn newest first).
    const std::deque<logdata>& Lines() const { return m_lines; }
    static engine::Color ColorOf(engine::LogLevel level);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Inbox {
        std::mutex mutex;
        std::deque<std::pair<engine::LogLevel, std::string>> lines;
    };
    bool TakeInbox();
    void Draw();

    std::shared_ptr<Inbox> m_inbox = std::make_shared<Inbox>();
    int m_listener = 0;
    std::deque<logdata> m_lines;
};
