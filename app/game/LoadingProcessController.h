#pragma once
// The loading scene's controller. It runs the start-up steps in a fixed order while its bar
// fills towards 0.98 over 1.5 s, and broadcasts OnLoadingFinish (23) once three things have
// happened, in any order: the catalogue's levels are read (OnLoadAllLevelData, 49), the window
// manager has preloaded its windows (OnInitedWindows, 50), and its own steps have ended.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "framework/widgets/ProcessSlider.h"

class LoadingProcessController : public engine::Cloneable<LoadingProcessController> {
public:
    static constexpr const char* GAME_SINGLETON = "Game_Singleton";
    static constexpr float BAR_END = 0.98f;
    static constexpr float BAR_SECONDS = 1.5f;

    engine::Ref<ProcessSlider> slider;

    // The controller of the running loading scene; null once it is gone.
    static LoadingProcessController* Instance();
    // True from the OnLoadingFinish broadcast on, also after the loading scene is gone.
    static bool LoadingOver();

    int onceFunc = 3;

    void CheckLoadOver();
    void RequestFirstDayLogin();
    engine::Task StartLoad();
    engine::Task LoadGameSingleton();

    template <class V>
    void Fields(V& v) {
        v("slider", slider);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    bool m_listening = false;
};
