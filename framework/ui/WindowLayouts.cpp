/*
 * Answers the window manager's questions about layouts by asset path: whether one exists, and the
 * template itself, directly or through a request object.
 */
#include "framework/ui/WindowLayouts.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

const engine::GameObject* WindowLayouts::Request::layout() const {
    return m_layout.Get();
}

bool WindowLayouts::Exists(const std::string& path) {
    return engine::Resources::Exists(path);
}

const engine::GameObject* WindowLayouts::Load(const std::string& path) {
    engine::Log::Error("WindowLayouts: no layout loader to read \"" + path + "\"");
    return nullptr;
}

// The request is already done when it is returned, so a caller that polls isDone does not wait.
// The cast is needed because the reference holds a non-const object; layout() hands it out as
// const again.
std::shared_ptr<WindowLayouts::Request> WindowLayouts::LoadAsync(const std::string& path) {
    auto request = std::make_shared<Request>();
    request->m_layout = const_cast<engine::GameObject*>(Load(path));
    request->m_done = true;
    return request;
}
