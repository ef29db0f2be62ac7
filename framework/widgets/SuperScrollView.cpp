/*
 * Lists many data rows with a few row objects that are moved and renumbered as the content
 * scrolls. Start finds the scroll view, listens to its moves and makes the first rows; OnScroll
 * then recycles them. The content is as high as all the data rows together, so the scroll range is
 * right although few rows exist. itemList runs from top to bottom, its front showing firstIndex
 * and its back lastIndex, and each recycling step must change the list, the position and both
 * indices together.
 */
#include "framework/widgets/SuperScrollView.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"

void SuperScrollView::Start() {
    itemList.clear();
    mScrollRect = GetComponent<engine::ScrollRect>();
    if (!mScrollRect || !mScrollRect->content()) {
        engine::Log::Error("SuperScrollView '" + name() + "': no scroll view with a content beside it");
        return;
    }
    mContentRect = mScrollRect->content();
    mScrollRect->onValueChanged().AddListener(
        engine::UIEvent<engine::Vector2>::Listener::Bind(this, &SuperScrollView::OnScroll));
    SetScroller();
}

void SuperScrollView::SetScroller() {
    SetContentHeight();
    MakeRows();
}

void SuperScrollView::SetContentHeight() {
    if (auto* content = mContentRect.Get())
        content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                           itemHeight * static_cast<float>(datasNum));
}

// Names the row after its data index even when the template has no label to show it.
void SuperScrollView::Number(engine::GameObject* row, int index) const {
    row->SetName(std::to_string(index));
    if (engine::GameObject* label = row->Find(RANK_TEXT_PATH))
        if (auto* text = label->GetComponent<engine::Text>()) text->SetText(std::to_string(index));
}

void SuperScrollView::MakeRows() {
    engine::RectTransform* content = mContentRect.Get();
    engine::GameObject* prefab = itemPrefab.Get();
    if (!content || !prefab) return;
    // One row more than maxItemCount covers the partly visible rows at both edges. The inner max
    // keeps the upper bound at 1 or more, as std::clamp needs a range that is not reversed.
    const int count = std::clamp(datasNum, 0, std::max(0, maxItemCount) + 1);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* row = engine::GameObject::Instantiate(prefab, content->gameObject());
        row->SetActive(true);
        Number(row, i);
        engine::RectTransform* rect = row->GetOrAddComponent<engine::RectTransform>();
        // Pivot and anchors at the top centre make y the distance below the content's top,
        // negated: with rows 100 high, the fourth one made goes to -300.
        rect->SetPivot({0.5f, 1});
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        rect->SetAnchoredPosition({0, -itemHeight * static_cast<float>(currentItemCount)});
        ++currentItemCount;
        lastIndex = i;
        itemList.emplace_back(row);
    }
}

void SuperScrollView::OnScroll(engine::Vector2) {
    engine::RectTransform* content = mContentRect.Get();
    // Rows destroyed elsewhere are dropped first, so that front() and back() below give living
    // objects.
    std::erase_if(itemList, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    if (!content || itemList.empty()) return;
    auto place = [&](engine::GameObject* row, float y) {
        if (auto* rect = engine::RectTransform::Of(row)) rect->SetAnchoredPosition({0, y});
    };
    // The top row has wholly left the view. With height 100, rows 0 to 10 and the content at 150,
    // row 0 goes to -1100 as row 11. Looping catches up when one move passes several rows.
    while (content->anchoredPosition().y > itemHeight * static_cast<float>(firstIndex + 1) &&
           lastIndex < datasNum - 1) {
        engine::GameObject* row = itemList.front().Get();
        itemList.erase(itemList.begin());
        itemList.emplace_back(row);
        place(row, -static_cast<float>(lastIndex + 1) * itemHeight);
        ++firstIndex;
        ++lastIndex;
        Number(row, lastIndex);
    }
    // The way back: with firstIndex 3 and the content below 300, the last row goes to 100 * (1 -
    // 3) = -200 as row 2. Its condition and the one above cannot hold for the same position, so
    // the loops do not undo each other.
    while (firstIndex > 0 && content->anchoredPosition().y < static_cast<float>(firstIndex) * itemHeight) {
        engine::GameObject* row = itemList.back().Get();
        itemList.pop_back();
        itemList.insert(itemList.begin(), engine::Ref<engine::GameObject>(row));
        place(row, itemHeight * static_cast<float>(1 - firstIndex));
        --firstIndex;
        --lastIndex;
        Number(row, firstIndex);
    }
}
