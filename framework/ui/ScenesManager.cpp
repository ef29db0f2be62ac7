/*
 * Loads the main scene in a coroutine, so LoadMainScene returns before the scene is there.
 */
#include "framework/ui/ScenesManager.h"

#include "engine/core/Scene.h"
#include "framework/ui/UIManager.h"

void ScenesManager::LoadMainScene(std::function<void()> callback) {
    // False leaves the always-front and always-last windows open.
    if (UIManager* ui = UIManager::Instance()) ui->CloseAllWindow(false);
    if (!singleton) singleton = gameObject();
    engine::GameObject::DontDestroyOnLoad(singleton.Get());
    StartCoroutine(LoadAsynchronously(ScenesDefine::MAIN, std::move(callback)));
}

// Both arguments are taken by value, since they must outlive the call across the waits.
engine::Task ScenesManager::LoadAsynchronously(std::string sceneName, std::function<void()> callback) {
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(sceneName);
    while (!op->isDone) co_await engine::NextFrame();
    if (callback) callback();
}
