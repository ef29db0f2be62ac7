#pragma once
// A recycler of fixed-height rows beside a scroll view: it makes at most maxItemCount + 1 rows
// from a template, numbered by their data index (shown at "Panel/Text_rank"), and as the
// content scrolls moves the row that left one end to the other end with the next index.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class SuperScrollView : public engine::Cloneable<SuperScrollView> {
public:
    static constexpr const char* RANK_TEXT_PATH = "Panel/Text_rank";

    engine::Ref<engine::GameObject> itemPrefab;
    float itemHeight = 100;
    int maxItemCount = 10;
    int datasNum = 0;

    // The rows made so far; a copy makes its own.
    engine::NotCopied<int> currentItemCount;
    engine::NotCopied<int> firstIndex;
    engine::NotCopied<int> lastIndex;
    engine::NotCopied<std::vector<engine::Ref<engine::GameObject>>> itemList;

    // Sets the content height and makes rows, as when it starts.
    void SetScroller();

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("itemPrefab", itemPrefab);
        v("itemHeight", itemHeight);
        v("maxItemCount", maxItemCount);
        v("datasNum", datasNum);
    }

protected:
    void Start() override;

private:
    void SetContentHeight();
    void MakeRows();
    void OnScroll(engine::Vector2 normalized);
    void Number(engine::GameObject* row, int index) const;

    engine::NotCopied<engine::Ref<engine::ScrollRect>> mScrollRect;
    engine::NotCopied<engine::Ref<engine::RectTransform>> mContentRect;
};
