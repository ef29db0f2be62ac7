/*
 * Fits the panel to each message and restarts its cycle of full opacity, fade and close. The
 * graphics to fade are collected once, by OnShow or UpdateWindow. Those inactive at that moment
 * stay left out, as the list is reused while it has entries.
 */
#include "framework/ui/LockPageWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void LockPageWindow::Awake() {
    BaseUIWindow::Awake();
    if (!_image || !tipText) engine::Log::Error("LockPageWindow: the layout lacks its _image or tipText");
}

void LockPageWindow::OnShow() {
    BaseUIWindow::OnShow();
    if (list.empty()) CollectGraphics();
}

void LockPageWindow::CollectGraphics() {
    list.clear();
    for (auto* g : gameObject()->GetComponentsInChildren<engine::Graphic>(false)) list.emplace_back(g);
}

void LockPageWindow::UpdateWindow(const std::string& textContent) {
    if (auto* t = tipText.Get()) {
        t->SetText(textContent);
        // Measured after SetText, so the panel fits the new message: a text 40 high gives a panel
        // of 120.
        if (auto* panel = _image ? engine::RectTransform::Of(_image.Get()) : nullptr)
            panel->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                             t->preferredHeight() + PANEL_PADDING);
    }
    if (list.empty()) CollectGraphics();

    // Running fades must end before the opacity is restored, or they would go on pulling it down.
    for (auto& fade : m_fades) fade.Kill();
    m_fades.clear();
    for (auto& ref : list)
        if (auto* g = ref.Get()) g->SetAlpha(1);

    StopCoroutine(m_closeTask);
    m_closeTask = StartCoroutine(CloseLater());

    for (auto& ref : list)
        if (auto* g = ref.Get()) m_fades.push_back(engine::Tween::Fade(*g, 0, FADE_SECONDS).SetUpdate(true));
}

engine::Task LockPageWindow::CloseLater() {
    co_await engine::Seconds(CLOSE_SECONDS);
    CloseSelf();
}
