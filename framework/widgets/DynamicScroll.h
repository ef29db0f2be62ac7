#pragma once
// A vertical list of many rows shown with one page of row objects. The caller fills row
// object i with data row `process` + i from its callback; as the player scrolls past half
// the content the page moves on by half a page (less at the end), and back at the top it
// moves back by a quarter page, the content jumping so that the rows seem to run on.
//
//   scroll->Init(rows.size(), [&](int start, const std::vector<engine::GameObject*>& objs) {
//       for (size_t i = 0; i < objs.size(); ++i) Fill(objs[i], start + i);  // past the end: empty
//   });
//
// One row object may be watched: its callback hears whether it is inside the viewport
// (the pinned copy of the player's own row). Any page shift forgets it.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ScrollRect.h"

class DynamicScroll : public engine::Cloneable<DynamicScroll, engine::ScrollRect> {
public:
    using FillCallback = std::function<void(int, const std::vector<engine::GameObject*>&)>;
    using ListenCallback = std::function<void(bool)>;

    int pageMaxNum = 10;

    void Init(int maxNum, FillCallback onProcessChange);
    void SetListenObj(engine::GameObject* obj, ListenCallback listenAction);

    int maxProcess() const { return m_maxProcess; }
    int process() const { return m_process; }
    const std::vector<engine::GameObject*>& contentObjs() const { return m_contentObjs; }
    bool isDraging() const { return m_isDraging; }

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("pageMaxNum", pageMaxNum);
    }

private:
    engine::Task AttachAtEndOfFrame();
    void OnValueChanged(engine::Vector2 normalized);
    void ShiftDown();
    void ShiftUp();
    void AfterShift();
    void CheckInView();
    void ClearListen();
    engine::UIEvent<engine::Vector2>::Listener Handler();

    // Rows and callbacks belong to the one that was given them: a copy starts without.
    engine::NotCopied<int, 1> m_maxProcess;
    engine::NotCopied<int> m_process;
    engine::NotCopied<std::vector<engine::Ref<engine::GameObject>>> m_contentChilds;
    engine::NotCopied<std::vector<engine::GameObject*>> m_contentObjs;
    engine::NotCopied<FillCallback> m_onProcessChange;
    engine::NotCopied<engine::Ref<engine::RectTransform>> m_listenRect;
    engine::NotCopied<ListenCallback> m_listenFunc;
    engine::NotCopied<bool> m_isDraging;
    engine::NotCopied<engine::PointerEventData> m_beginEventData;
    engine::NotCopied<engine::Coroutine> m_attach;
    // Where a page shift put the content, and in which frame: the scroll view reports that
    // jump as a move of its own in the next frame, which must not shift the page again.
    engine::NotCopied<uint64_t> m_jumpFrame;
    engine::NotCopied<engine::Vector2> m_jumpPosition;
    engine::NotCopied<bool> m_jumped;
};
