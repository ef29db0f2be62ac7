#include "app/headless/OpenWindows.h"

#include "engine/core/GameObject.h"
#include "framework/ui/UIManager.h"

namespace headless {

std::string OpenWindowNames() {
    // Found, never made: asking for the instance would create a manager in a game without one.
    const UIManager* ui = engine::GameObject::FindObjectOfType<UIManager>();
    std::string names;
    if (ui)
        for (const auto& entry : kUIWindowTypeTable)
            if (ui->GetWindowIsOpen(entry.value)) {
                if (!names.empty()) names += ", ";
                names += entry.name;
            }
    return names.empty() ? "none" : names;
}

}  // namespace headless
