/*
 * Builds the persistent objects without the loading scene, then plays a fixed sequence in a
 * coroutine: preload, audio, background, list, a short pause, question. Ready() turns true at the
 * end of that sequence, without waiting for the question to be answered.
 */
#include "app/game/Showcase.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layouts.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/Messenger.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/SureWindow.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UISceneSetup.h"

namespace game {

Showcase* Showcase::Launch() {
    auto* singleton = engine::GameObject::Create("Game_Singleton");
    engine::GameObject::DontDestroyOnLoad(singleton);
    engine::GameObject::Create("EventSystem", singleton)->AddComponent<engine::EventSystem>();
    UISceneSetup::Build(singleton);
    // Added after Build, so that the window manager's objects exist before Run looks for the
    // manager.
    return singleton->AddComponent<Showcase>();
}

void Showcase::Start() {
    StartCoroutine(Run());
}

// Without a languages controller the key itself is shown.
static std::string Term(const char* key) {
    auto* lang = LanguagesController::Instance();
    return lang ? lang->GetTermTranslation(key) : key;
}

// Any missing piece, such as the layout, its content or its row, ends the work quietly and leaves
// the rest of the showcase to go on.
void Showcase::BuildList() {
    auto* ui = UIManager::Instance();
    engine::GameObject* canvas = ui ? ui->gameObject()->Find(UISceneSetup::CANVAS_NAME) : nullptr;
    engine::GameObject* root = canvas ? canvas->Find(UISceneSetup::NORMAL_ROOT) : nullptr;
    engine::GameObject* list = engine::Layouts::Instantiate("Showcase/ScrollList", root);
    if (!list) return;
    engine::GameObject* content = list->Find("Viewport/Content");
    engine::GameObject* row = content ? content->FindChild("Row") : nullptr;
    if (!row) return;
    for (int i = 1; i <= 24; ++i) {
        // The layout's own row serves as number 1 and as the template for the 23 copies. The
        // copies are taken after it was renamed and labelled, so every pass sets both name and
        // label again.
        engine::GameObject* item = i == 1 ? row : engine::GameObject::Instantiate(row, content);
        item->SetName("Row" + std::to_string(i));
        if (auto* label = item->Find("Label") ? item->Find("Label")->GetComponent<engine::Text>() : nullptr)
            label->SetText("Level " + std::to_string(i));
    }
}

engine::Task Showcase::Run() {
    UIManager* ui = UIManager::Instance();
    // With no window manager the coroutine ends here and Ready() stays false.
    if (!ui) co_return;
    // The start-up scene listens for the end of the preload; here the showcase does.
    Messenger<>::AddListener<MessageDefines::OnInitedWindows>(this, &Showcase::OnInitedWindows);
    ui->Load();
    // Windows are opened only after the preload has finished; the listener above does nothing with
    // the message.
    co_await engine::Until([ui] { return ui->IsLoaded(); });
    if (auto* audio = AudioManager::Instance()) audio->LoadAudio();
    ui->ShowWindow(UIWindowType::BackGround_Page);
    BuildList();
    co_await engine::Seconds(0.5);
    if (auto* sure = ui->ShowWindow<SureWindow>(UIWindowType::Sure_Page)) {
        // The callback runs later, outside this coroutine, so it fetches the manager again and
        // opens the toast only if its window can be shown.
        sure->HandleShow(Term("Quit_tip"), [] {
            if (auto* toast = UIManager::Instance()->ShowWindow<LockPageWindow>(UIWindowType::Lock_Page))
                toast->UpdateWindow(Term("Net_tip"));
        });
    }
    m_ready = true;
}

}  // namespace game
