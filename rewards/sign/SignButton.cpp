/*
 * Draws the state of the sign-in buttons; it decides nothing about signing, and its callers pass
 * the state in. Inint sets up a whole day button, SetFinish changes one already set up to its
 * signed look, and ChangeButtonState switches the video button between usable and greyed. Views
 * missing from the layout are skipped.
 */
#include "rewards/sign/SignButton.h"

#include <string>

#include "framework/debug/Debugger.h"
#include "framework/l10n/LanguagesController.h"
#include "rewards/RewardMultiple.h"
#include "rewards/sign/SignRules.h"

namespace {

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

engine::Color WithAlpha(engine::Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

void SignButton::ShowLights(bool on) {
    for (auto& light : itemLights)
        if (auto* l = light.Get()) l->gameObject()->SetActive(on);
}

void SignButton::ShowEffects(bool on) {
    SetActive(eff1.Get(), on);
    SetActive(eff2.Get(), on);
}

// `index` counts from 0, so index 0 is labelled as day 1. `isCurr` has three cases: 0 turns the
// lights and effects off, 1 turns both on, and any other value gives lights without effects.
void SignButton::Inint(int index, bool isFinish, int isCurr, const engine::SpritePtr& sprite,
                       engine::Color textColor, float goldAlpha, bool needLightBg) {
    if (sign::HasLightBackground(index))
        if (auto* light = bgLight.Get()) light->gameObject()->SetActive(needLightBg);
    if (auto* name = buttonName.Get()) {
        const std::string format = LanguagesController::Instance()->GetTermTranslation("Day");
        name->SetText(tarvolen::Debugger::Format(format, {std::to_string(index + 1)}));
        name->SetColor(textColor);
    }
    if (auto* b = bg.Get()) b->SetSprite(sprite);
    // Changes the alpha alone; each icon keeps its own colour.
    for (auto& item : items)
        if (auto* i = item.Get()) i->SetColor(WithAlpha(i->color(), goldAlpha));
    const int multiple = RewardMultiple::Get();
    for (size_t k = 0; k < itemTextList.size(); ++k) {
        auto* t = itemTextList[k].Get();
        if (!t) continue;
        // Widened before multiplying, since 100,000 times 30,000 would not fit in 32 bits. A text
        // with no matching count shows "x0".
        const long long count =
            k < itemCountList.size() ? static_cast<long long>(itemCountList[k]) * multiple : 0;
        t->SetText("x" + std::to_string(count));
        t->SetColor(textColor);
    }
    if (isFinish) {
        if (auto* b = btn.Get()) b->SetInteractable(false);
        if (auto* light = bgLight.Get()) light->SetColor(engine::Color(1, 1, 1, 40.0f / 255.0f));
        SetActive(select.Get(), true);
    } else {
        SetActive(select.Get(), false);
    }
    // Switched off first, so effects from an earlier call do not linger when `isCurr` is not 1.
    ShowEffects(false);
    if (isCurr != 0) {
        ShowLights(true);
        if (isCurr == 1) ShowEffects(true);
    } else {
        ShowLights(false);
    }
}

// Unlike Inint with isFinish, this turns the select mark off and hides the light altogether, so
// the two signed looks differ until Inint runs again.
void SignButton::SetFinish(const engine::SpritePtr& sprite, engine::Color textColor) {
    if (auto* b = btn.Get()) b->SetInteractable(false);
    if (auto* b = bg.Get()) b->SetSprite(sprite);
    if (auto* light = bgLight.Get()) {
        light->SetColor(WithAlpha(light->color(), 0));
        light->gameObject()->SetActive(false);
    }
    ShowLights(false);
    SetActive(select.Get(), false);
    ShowEffects(false);
    for (auto& t : itemTextList)
        if (auto* text = t.Get()) text->SetColor(textColor);
}

void SignButtonEx::ChangeButtonState(bool isCanClick) {
    if (auto* b = bg.Get()) b->gameObject()->SetActive(isCanClick);
    if (auto* u = unClick_image.Get()) u->gameObject()->SetActive(!isCanClick);
    if (auto* t = text.Get()) t->SetColor(isCanClick ? engine::Color(1, 1, 1, 1) : unClick_color);
    // When greyed, the first icon takes unClick_color and the others turn white at half alpha, so
    // the order of `icons` in the layout matters.
    for (size_t k = 0; k < icons.size(); ++k) {
        auto* icon = icons[k].Get();
        if (!icon) continue;
        if (isCanClick)
            icon->SetColor(engine::Color(1, 1, 1, 1));
        else
            icon->SetColor(k == 0 ? unClick_color : engine::Color(1, 1, 1, 0.5f));
    }
    if (auto* b = button()) b->SetInteractable(isCanClick);
}
