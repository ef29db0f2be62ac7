/*
 * Shows a long list with a few reused row objects. m_process is the index of the entry in the
 * first row; when scrolling crosses a threshold, OnValueChanged shifts that index, repositions the
 * content and lets the fill callback rewrite the rows. Init prepares the rows and starts a task
 * that fills them and attaches the scroll handler at the end of the frame. One row can be watched
 * for visibility until the next shift or Init, and the drag overrides keep the pointer state
 * needed to resume a drag after a shift.
 */
#include "framework/widgets/DynamicScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace {
// The page steps; a page of fewer than two (or four) rows still steps by one row, or the
// list could never move past its first page.
int Half(int n) {
    return std::max(1, n / 2);
}
int Quarter(int n) {
    return std::max(1, n / 4);
}
}  // namespace

engine::UIEvent<engine::Vector2>::Listener DynamicScroll::Handler() {
    // Built anew at each call, so removal relies on two bindings of the same object and method
    // comparing equal.
    return engine::UIEvent<engine::Vector2>::Listener::Bind(this, &DynamicScroll::OnValueChanged);
}

void DynamicScroll::Init(int maxNum, FillCallback onProcessChange) {
    m_contentChilds.clear();
    // Detached while the rows are rebuilt, so scroll events do not reach a half-prepared page;
    // AttachAtEndOfFrame adds it again.
    onValueChanged().RemoveListener(Handler());
    // Drops the attach task of an earlier Init that has not finished, so two quick calls do not
    // both fill the page.
    if (m_attach.Valid()) StopCoroutine(m_attach);

    m_onProcessChange = std::move(onProcessChange);
    m_maxProcess = std::max(1, maxNum);
    // No more rows than entries: 3 entries with a page of 10 use 3 rows.
    const int n = std::min<int>(m_maxProcess, std::max(0, pageMaxNum));

    engine::RectTransform* contentRect = content();
    engine::GameObject* contentGo = contentRect ? contentRect->gameObject() : nullptr;
    if (!contentGo) {
        engine::Log::Error("DynamicScroll '" + name() + "': no content to put rows in");
    } else if (contentGo->ChildCount() == 0 && n > 0) {
        engine::Log::Error("DynamicScroll '" + name() + "': the content has no row to copy");
    } else {
        engine::GameObject* first = contentGo->GetChild(0);
        for (int i = 0; i < n; ++i) {
            // Existing children are reused before the first is cloned: with 4 children and n = 10,
            // 6 clones are made.
            engine::GameObject* row = i < contentGo->ChildCount()
                                          ? contentGo->GetChild(i)
                                          : engine::GameObject::Instantiate(first, contentGo);
            row->SetActive(true);
            m_contentChilds.emplace_back(row);
        }
        // Surplus children are hidden, not destroyed, so a later Init with a larger page can use
        // them again.
        for (int i = n; i < contentGo->ChildCount(); ++i) contentGo->GetChild(i)->SetActive(false);
    }

    m_contentObjs.clear();
    for (auto& row : m_contentChilds) m_contentObjs.push_back(row.Get());
    ClearListen();
    m_process = 0;
    m_attach = StartCoroutine(AttachAtEndOfFrame());
}

engine::Task DynamicScroll::AttachAtEndOfFrame() {
    co_await engine::EndOfFrame();
    SetVerticalNormalizedPosition(1);
    if (m_onProcessChange) m_onProcessChange(m_process, m_contentObjs);
    CheckInView();
    // Removing before adding keeps a single registration. Both come after the scroll reset and
    // first fill, so the reset is not taken for a user's scroll.
    onValueChanged().RemoveListener(Handler());
    onValueChanged().AddListener(Handler());
}

void DynamicScroll::SetListenObj(engine::GameObject* obj, ListenCallback listenAction) {
    if (!obj) return;
    // Only a row of the current page can be watched; other objects are ignored and leave the
    // present watch untouched.
    const bool onPage =
        std::any_of(m_contentChilds.begin(), m_contentChilds.end(),
                    [obj](const engine::Ref<engine::GameObject>& r) { return r.Get() == obj; });
    if (!onPage) return;
    m_listenRect = engine::RectTransform::Of(obj);
    m_listenFunc = std::move(listenAction);
}

void DynamicScroll::ClearListen() {
    m_listenRect.Reset();
    m_listenFunc = nullptr;
}

void DynamicScroll::OnValueChanged(engine::Vector2) {
    engine::RectTransform* contentRect = content();
    engine::RectTransform* view = viewRect();
    if (!contentRect || !view) return;
    // Content that fits the view has nothing to page through, so neither a shift nor the in-view
    // check happens.
    if (contentRect->rect().height <= view->rect().height) return;
    if (!vertical()) return;
    // Moving the content in a shift can raise this event again in the next frame. Without this
    // test, 10 rows shifted from 0 to 5 and placed at y = 0 would meet y <= 0 and be moved back to
    // 3 at once. Frame and position must both match, so a real scroll is still handled.
    const bool ownJump = m_jumped && engine::Time::frameCount() == m_jumpFrame + 1 &&
                         contentRect->anchoredPosition() == m_jumpPosition;
    // The mark serves one event only, whether it matched or not.
    m_jumped = false;
    const float y = contentRect->anchoredPosition().y;
    const float h = contentRect->rect().height;
    if (ownJump) {
        // the page already moved for this position
    } else if (y >= h * 0.5f)
        ShiftDown();
    else if (y <= 0)
        ShiftUp();
    CheckInView();
}

void DynamicScroll::ShiftDown() {
    const int n = static_cast<int>(m_contentObjs.size());
    if (n == 0 || m_process >= m_maxProcess) return;
    const int half = Half(n);
    engine::RectTransform* contentRect = content();
    // A full half step fits. With 10 rows, entry 5 was at the middle of the content; it becomes
    // the first row and the content returns to 0, so the same entries stay in view.
    if (m_process + half + n <= m_maxProcess) {
        m_process += half;
        contentRect->SetAnchoredPosition({0, 0});
    } else if (m_process + n >= m_maxProcess) {
        // Already on the last page, so return without AfterShift: the rows are not refilled, and
        // the watch and the drag stay as they are.
        m_process = m_maxProcess - n;
        return;
    } else {
        // Fewer entries remain than a half step, so the page lands exactly on the end: with 23
        // entries, 10 rows and m_process 10, r is 3 and m_process becomes 13.
        const int r = m_maxProcess - n - m_process;
        const float f = static_cast<float>(r) * 0.5f / static_cast<float>(half);
        const engine::Vector2 size = contentRect->size();
        SetContentAnchoredPosition({size.x * f, size.y * f});
        m_process = m_maxProcess - n;
    }
    AfterShift();
}

void DynamicScroll::ShiftUp() {
    const int n = static_cast<int>(m_contentObjs.size());
    if (n == 0 || m_process <= 0) return;
    const int quarter = Quarter(n);
    engine::RectTransform* contentRect = content();
    // Less than a quarter step remains above, so go straight to the first entry and never below 0.
    if (m_process < quarter) {
        m_process = 0;
        contentRect->SetAnchoredPosition({0, 0});
    } else {
        m_process -= quarter;
        // The content moves down the list by the rows added above. With 10 rows and m_process 5,
        // the step is 2 and f is 0.2, so entry 5, now in row 2, stays at the top if rows are
        // equally high.
        const float f = static_cast<float>(quarter) / static_cast<float>(n);
        const engine::Vector2 size = contentRect->size();
        SetContentAnchoredPosition({size.x * f, size.y * f});
    }
    AfterShift();
}

void DynamicScroll::AfterShift() {
    if (engine::RectTransform* contentRect = content()) {
        // Recorded after the caller has placed the content, since OnValueChanged compares this
        // position exactly.
        m_jumped = true;
        m_jumpFrame = engine::Time::frameCount();
        m_jumpPosition = contentRect->anchoredPosition();
    }
    // The watched row is about to show another entry. Clearing must precede the fill callback,
    // which may call SetListenObj for the new page; the other order would drop that watch.
    ClearListen();
    if (m_onProcessChange) m_onProcessChange(m_process, m_contentObjs);
    // The content jumped under the finger: take the drag up again from here.
    if (m_isDraging) ScrollRect::OnBeginDrag(m_beginEventData);
}

void DynamicScroll::CheckInView() {
    engine::RectTransform* watched = m_listenRect.Get();
    engine::RectTransform* view = viewRect();
    if (!watched || !m_listenFunc || !view) return;
    const engine::Vector3 world = watched->position();
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(world);
    engine::Vector2 local;
    bool inView = false;
    if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(view, screen, local)) {
        const engine::Rect r = view->rect();
        // Tests one point of the row, its position, against the view's vertical extent: with r.y =
        // -200 and a height of 400, local.y from -200 to 200 counts as in view. A failed
        // conversion leaves the answer false.
        inView = std::fabs(local.y - (r.y + r.height * 0.5f)) <= r.height * 0.5f;
    }
    // Reported at each check, not just on a change, so the listener must accept repeated values.
    m_listenFunc(inView);
}

void DynamicScroll::OnBeginDrag(engine::PointerEventData& e) {
    // A copy is stored because AfterShift may restart the drag after this event call has ended.
    m_beginEventData = e;
    ScrollRect::OnBeginDrag(e);
    // Only a left-button drag on an active component is marked for restarting after a shift.
    if (e.button == engine::PointerEventData::InputButton::Left && isActiveAndEnabled()) m_isDraging = true;
}

void DynamicScroll::OnDrag(engine::PointerEventData& e) {
    // Keep the pointer's latest state, so a restarted drag starts where the finger is.
    if (m_isDraging) m_beginEventData = e;
    ScrollRect::OnDrag(e);
}

void DynamicScroll::OnEndDrag(engine::PointerEventData& e) {
    ScrollRect::OnEndDrag(e);
    // Once the left button's drag ends, later shifts no longer restart it; another button's end
    // leaves the mark alone.
    if (e.button == engine::PointerEventData::InputButton::Left) m_isDraging = false;
}
