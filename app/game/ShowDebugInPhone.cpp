/*
 * Log lines pass through two queues. The listener appends to a mutex-guarded inbox on whichever
 * thread logs; OnEnable and Update then move them into m_lines, which needs no lock because the
 * listener never touches it.
 */
#include "app/game/ShowDebugInPhone.h"

#include <utility>

engine::Color ShowDebugInPhone::ColorOf(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Error:
            return {1.f, 0.27f, 0.27f, 1};
        case engine::LogLevel::Warning:
            return {1.f, 0.9f, 0.2f, 1};
        case engine::LogLevel::Info:
            break;
    }
    return {0.45f, 0.72f, 1.f, 1};
}

void ShowDebugInPhone::Awake() {
    // The listener holds the inbox weakly, so a call that comes after the component is gone finds
    // nothing and returns.
    std::weak_ptr<Inbox> inbox = m_inbox;
    m_listener = engine::Log::AddListener([inbox](engine::LogLevel level, const std::string& text) {
        auto box = inbox.lock();
        if (!box) return;
        std::lock_guard lock(box->mutex);
        box->lines.emplace_back(level, text);
        // Trimmed here too, since nothing empties the inbox while the component is hidden: the
        // 61st waiting line pushes out the first.
        if (box->lines.size() > kMaxLines) box->lines.pop_front();
    });
}

void ShowDebugInPhone::OnDestroy() {
    if (m_listener) engine::Log::RemoveListener(m_listener);
    m_listener = 0;
}

bool ShowDebugInPhone::TakeInbox() {
    std::deque<std::pair<engine::LogLevel, std::string>> taken;
    {
        std::lock_guard lock(m_inbox->mutex);
        // Swapping keeps the lock short; the lines are converted after it is released.
        taken.swap(m_inbox->lines);
    }
    for (auto& [level, text] : taken) {
        // No stack traces in this build: the second label stays empty.
        m_lines.push_back(logdata::Init(text, "", ColorOf(level)));
        if (m_lines.size() > kMaxLines) m_lines.pop_front();
    }
    return !taken.empty();
}

void ShowDebugInPhone::OnEnable() {
    TakeInbox();
    Draw();
}

void ShowDebugInPhone::Update() {
    if (TakeInbox()) Draw();
}

void ShowDebugInPhone::Draw() {
    engine::GUILayoutArea* gui = area.Get();
    if (!gui) return;
    gui->Begin();
    for (auto it = m_lines.rbegin(); it != m_lines.rend(); ++it) it->Show(*gui);
    gui->End();
}
