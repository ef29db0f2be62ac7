#pragma once
// A headless engine with the shipped term table, a chosen device language and an empty bus.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/l10n/LanguagesController.h"
#include "tests/framework/FrameworkTest.h"

namespace l10ntest {

class L10nFixture {
public:
    explicit L10nFixture(std::string systemLanguage = "English") {
        fwtest::ClearBus();
        m_saved = LanguagesController::SystemLanguage();
        LanguagesController::SystemLanguage() = [systemLanguage] { return systemLanguage; };
    }
    ~L10nFixture() {
        LanguagesController::SystemLanguage() = m_saved;
        fwtest::ClearBus();
    }

    // A UI object with a rectangle of the given size.
    static engine::GameObject* Rect(const std::string& name, float w, float h,
                                    engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->AddComponent<engine::RectTransform>()->SetSizeDelta({w, h});
        return go;
    }
    static engine::Text* Label(const std::string& name, const std::string& text,
                               engine::GameObject* parent = nullptr) {
        engine::Text* t = Rect(name, 200, 50, parent)->AddComponent<engine::Text>();
        t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        t->SetFontSize(20);  // 10 units per narrow character, 20 per wide one
        t->SetText(text);
        return t;
    }

    fwtest::EngineFixture fx;

private:
    std::function<std::string()> m_saved;
};

}  // namespace l10ntest
