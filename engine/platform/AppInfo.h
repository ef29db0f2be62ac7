#pragma once
// Facts about the app itself as the engine reports them.
#include <string>

namespace engine::platform {

class AppInfo {
public:
    // The app's version text ("1.0.0" unless the build or the app sets another).
    static std::string Version();
    static void SetVersion(std::string version);
    // Whether the game runs inside the authoring editor rather than as the shipped app. Never
    // on its own: tools and tests say so.
    static bool IsEditor();
    static void SetIsEditor(bool editor);
};

}  // namespace engine::platform
