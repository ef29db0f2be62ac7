/*
 * Runs start-up as one coroutine: it completes the persistent object, starts the window preload,
 * waits for the catalogue and then for the game controller's initialisation, and loads the audio.
 * The end is a countdown, not a fixed point in that coroutine: two broadcasts and the coroutine
 * itself each call CheckLoadOver, and the call that brings onceFunc to zero announces the finish.
 * The instance and the finished flag are kept in a per-engine service, which the static getters
 * read.
 */
#include "app/game/LoadingProcessController.h"

#include <nlohmann/json.hpp>

#include "app/game/GameController.h"
#include "backend/api/Networker.h"
#include "backend/sync/ServerGameData.h"
#include "backend/sync/UserPublicData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "framework/resources/ResourceUtils.h"
#include "framework/ui/ScenesManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UISceneSetup.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "rewards/AchievementController.h"

using tarvolen::ServerGameData;
using tarvolen::UserPublicData;

namespace {

// Per engine, so that it outlives the loading scene and a new engine starts afresh.
struct LoadingState {
    engine::Ref<LoadingProcessController> instance;
    bool loadingOver = false;
};

// Null while no engine is running, so callers test the result before touching it.
LoadingState* State() {
    engine::Engine* e = engine::Engine::Current();
    return e ? &e->Service<LoadingState>() : nullptr;
}

}  // namespace

LoadingProcessController* LoadingProcessController::Instance() {
    LoadingState* s = State();
    return s ? s->instance.Get() : nullptr;
}

bool LoadingProcessController::LoadingOver() {
    LoadingState* s = State();
    return s && s->loadingOver;
}

void LoadingProcessController::Awake() {
    if (LoadingState* s = State()) s->instance = this;
}

void LoadingProcessController::OnEnable() {
    Messenger<>::AddListener<MessageDefines::OnLoadAllLevelData>(this,
                                                                 &LoadingProcessController::CheckLoadOver);
    Messenger<>::AddListener<MessageDefines::OnInitedWindows>(this, &LoadingProcessController::CheckLoadOver);
    m_listening = true;
}

// The flag pairs each removal with an earlier OnEnable; a second call in a row does nothing.
void LoadingProcessController::OnDisable() {
    if (!m_listening) return;
    m_listening = false;
    StopListening<MessageDefines::OnLoadAllLevelData>(this, &LoadingProcessController::CheckLoadOver);
    StopListening<MessageDefines::OnInitedWindows>(this, &LoadingProcessController::CheckLoadOver);
}

void LoadingProcessController::Start() {
    if (slider) slider->SetValue(0);
    StartCoroutine(StartLoad());
    // The bar does not wait for the steps and never passes 0.98.
    if (slider) slider->DowTween(BAR_END, BAR_SECONDS, nullptr);
}

// Counts calls, not who made them: onceFunc goes 3, 2, 1, 0 and only the step to 0 broadcasts.
// Each source must therefore report once, since a repeated message would use up another's share.
// Calls after zero return at the first test, so the finish is not announced twice.
void LoadingProcessController::CheckLoadOver() {
    if (onceFunc <= 0) return;
    --onceFunc;
    if (onceFunc != 0) return;
    // Set before the broadcast, so a listener that asks LoadingOver() already gets true.
    if (LoadingState* s = State()) s->loadingOver = true;
    Messenger<>::Broadcast<MessageDefines::OnLoadingFinish>();
}

engine::Task LoadingProcessController::LoadGameSingleton() {
    engine::GameObject* singleton = engine::GameObject::FindByName(GAME_SINGLETON);
    if (!singleton) {
        engine::GameObject* prefab = ResourceUtils::GetPrefab(GAME_SINGLETON);
        if (!prefab) {
            // Without it there is no window manager and no game controller: loading stops here.
            engine::Log::Error(
                "LoadingProcessController: no \"Game_Singleton\" object and no template for it; "
                "loading stops");
            // The condition never turns false, so this wait never ends. StartLoad stays suspended
            // behind it and its own call to CheckLoadOver is not reached, which keeps the
            // countdown above zero.
            co_await engine::While([] { return true; });
        }
        co_await engine::EndOfFrame();
        singleton = engine::GameObject::Instantiate(prefab);
        singleton->SetName(GAME_SINGLETON);
    }
    // The managers the template carries, made here when a scene's own object lacks them.
    if (!singleton->GetComponent<UIManager>()) UISceneSetup::Build(singleton);
    ScenesManager* scenes = singleton->GetOrAddComponent<ScenesManager>();
    if (!scenes->singleton) scenes->singleton = singleton;
    // Added last, when the window manager and the scenes manager are already on the object.
    if (!singleton->GetComponent<GameController>()) singleton->AddComponent<GameController>();
    engine::GameObject::DontDestroyOnLoad(singleton);
}

engine::Task LoadingProcessController::StartLoad() {
    co_await engine::EndOfFrame();
    co_await LoadGameSingleton();

    // Not awaited: the preload reports its end through OnInitedWindows, which may come before or
    // after the steps below.
    UIManager::Instance()->Load();
    LevelStyleManager* catalogue = LevelStyleManager::Instance();
    // The coroutine is started on the catalogue, not on this component, but the next step still
    // waits for it.
    co_await catalogue->StartCoroutine(catalogue->Load());

    GameController* controller = GameController::Instance();
    co_await controller->StartCoroutine(controller->Init());

    co_await engine::EndOfFrame();
    AudioManager::Instance()->LoadAudio();
    RequestFirstDayLogin();
    // The coroutine's own share of the three. The login request above is not waited for, so a slow
    // server cannot delay it.
    CheckLoadOver();
}

void LoadingProcessController::RequestFirstDayLogin() {
    auto& net = tarvolen::Networker::Instance();
    // The handler that stores the public record is pushed before Quest is called, because the
    // success callback below reads that record.
    net.PushQuest(ServerGameData::Instance()->upd, [](const std::string& json) {
        // With exceptions turned off, bad JSON gives a discarded value instead of a throw, and the
        // test below catches it.
        auto doc = nlohmann::ordered_json::parse(json, nullptr, false);
        if (doc.is_discarded()) {
            engine::Log::Warning("LoadingProcessController: the public record is no JSON; the old one stays");
            return;
        }
        ServerGameData::Instance()->upd = UserPublicData::FromJson(doc);
    });
    // No fail callback: a failed or unanswered request changes nothing and holds nothing up.
    net.Quest(
        [](const tarvolen::Network::CheckInOutput&) {
            if (ServerGameData::Instance()->upd.todayFisrtLogin == 1)
                AchievementController::Instance()->InitAchieveDataFromStr("", true);
        },
        nullptr);
}
