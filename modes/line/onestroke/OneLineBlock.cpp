/*
 * Switches a pooled point between its looks by turning its images on and off, skipping references
 * that are not set. ClearBlock wipes the last level's state before Init dresses the point for the
 * new one; from then on Set and ReSet swap the looks and the effect calls run on top of them.
 */
#include "modes/line/onestroke/OneLineBlock.h"

#include <algorithm>

#include "engine/core/GameObject.h"

using engine::Image;

namespace {

void Show(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

}  // namespace

void OneLineBlock::StopNumbers() {
    if (m_cycling.Valid()) StopCoroutine(m_cycling);
    m_cycling = {};
}

void OneLineBlock::ClearBlock() {
    text_index = 0;
    StopNumbers();
    Show(bg.Get(), false);
    Show(point.Get(), false);
    Show(onPoint.Get(), false);
    Show(text.Get(), false);
    pathIndex_list.clear();
    Show(eff.Get(), false);
}

void OneLineBlock::SetBlock(LineDirection, LineDirection, int, bool, bool) {}

void OneLineBlock::Init(engine::Color color, int index, engine::Vector2 position, engine::Vector3 scale) {
    id = index;
    Show(text.Get(), false);
    if (auto* image = bg.Get()) image->SetColor(color);
    if (auto* effect = eff.Get())
        if (auto* image = effect->GetComponent<Image>()) image->SetColor(color);
    if (auto* rt = rectTransform.Get()) {
        rt->SetAnchoredPosition(position);
        rt->SetLocalScale(scale);
    }
    Show(point.Get(), true);
    pathIndex_list.clear();
    Show(eff.Get(), false);
}

void OneLineBlock::Set() {
    Show(bg.Get(), true);
    Show(point.Get(), false);
    Show(onPoint.Get(), true);
}

void OneLineBlock::ReSet() {
    Show(bg.Get(), false);
    Show(point.Get(), true);
    Show(onPoint.Get(), false);
    Show(eff.Get(), false);
}

void OneLineBlock::ShowEffect(const char* state) {
    auto* effect = eff.Get();
    if (!effect) return;
    // The object goes active before the state is played, because Init, ReSet and StopEff1 leave it
    // inactive.
    effect->gameObject()->SetActive(true);
    effect->Play(state);
}

void OneLineBlock::PlayEff1() {
    ShowEffect(CURRENT_STATE);
}

void OneLineBlock::StopEff1() {
    Show(eff.Get(), false);
}

void OneLineBlock::PlayEff2() {
    ShowEffect(FINISH_STATE);
}

void OneLineBlock::showText(int index) {
    if (std::find(pathIndex_list.begin(), pathIndex_list.end(), index) == pathIndex_list.end())
        pathIndex_list.push_back(index);
    // Numbers 3 and then 7 give the list {3, 7} and start the cycle. A repeated 3 leaves the list
    // alone and restarts the cycle; the old one is stopped first, so two cycles do not write to
    // the same label.
    if (pathIndex_list.size() == 1) {
        if (auto* label = text.Get()) label->SetText(std::to_string(index));
    } else {
        StopNumbers();
        m_cycling = StartCoroutine(CycleNumbers());
    }
    Show(text.Get(), true);
}

engine::Task OneLineBlock::CycleNumbers() {
    for (;;) {
        if (pathIndex_list.empty()) co_return;
        // text_index outlives a restart of the cycle, so it is fitted to the list as it is now;
        // with two numbers it runs 0, 1, 0.
        text_index = std::clamp(text_index, 0, static_cast<int>(pathIndex_list.size()) - 1);
        if (auto* label = text.Get()) label->SetText(std::to_string(pathIndex_list[text_index]));
        text_index = (text_index + 1) % static_cast<int>(pathIndex_list.size());
        co_await engine::Seconds(NUMBER_SECONDS);
    }
}
