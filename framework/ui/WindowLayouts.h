#pragma once
// Window layouts by asset path, as the window manager needs them: a template to copy, loaded at
// once or in the background. Templates are kept per engine, so a window made again after
// UIManager::RemoveWindow does not read its file twice.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"

class WindowLayouts {
public:
    class Request {
    public:
        bool isDone() const { return m_done; }
        // The template once done; null when it could not be loaded.
        const engine::GameObject* layout() const;

    private:
        friend class WindowLayouts;
        bool m_done = false;
        engine::Ref<engine::GameObject> m_layout;
    };

    static bool Exists(const std::string& path);
    // Null (logged by the loader) when the layout is missing or malformed.
    static const engine::GameObject* Load(const std::string& path);
    // Reads and parses the file on a worker; the template is built on the main thread.
    static std::shared_ptr<Request> LoadAsync(const std::string& path);
};
