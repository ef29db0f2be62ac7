#pragma once
// The switch from the loading scene to "Main": closes the normal and pop-up windows, keeps the
// persistent object alive, loads the scene asynchronously and calls back once it is there.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "framework/singleton/MonoSingleton.h"

struct ScenesDefine {
    static constexpr const char* MAIN = "Main";
};

class ScenesManager : public engine::Cloneable<ScenesManager, tarvolen::MonoSingleton<ScenesManager>> {
public:
    // The object kept across the scene change; set with the scene (its own object when not).
    engine::Ref<engine::GameObject> singleton;

    void LoadMainScene(std::function<void()> callback);
    // Starts the load, checks at once and then every frame whether it is done, then calls back.
    engine::Task LoadAsynchronously(std::string sceneName, std::function<void()> callback);

    template <class V>
    void Fields(V& v) {
        v("singleton", singleton);
    }
};
