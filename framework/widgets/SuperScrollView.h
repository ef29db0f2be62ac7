#pragma once
// A recycler of fixed-height rows beside a scroll view: it makes at most maxItemCount + 1 rows
// from a template, numbered by their data index (shown at "Panel/Text_rank"), and as the
// content scrolls moves the row that left one end to the other end with the next index.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class SuperScrollView : public engine::Cloneable<SuperScrollView> {
public:
    static constexpr const char* RANK_TEXT_PATH = "Panel/Text_rank";

    SuperScrollView() = default;
    // A copy keeps its settings and makes its own rows.
    SuperScrollView(const SuperScrollView& other)
        : Cloneable(other),
          itemPrefab(other.itemPrefab),
          itemHeight(other.itemHeight),
          maxItemCount(other.maxItemCount),
          datasNum(other.datasNum) {}

    engine::Ref<engine::GameObject> itemPrefab;
    float itemHeight = 100;
    int maxItemCount = 10;
    int datasNum = 0;

    int currentItemCount = 0;
    int firstIndex = 0;
    int lastIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> itemList;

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

    engine::Ref<engine::ScrollRect> mScrollRect;
    engine::Ref<engine::RectTransform> mContentRect;
};
