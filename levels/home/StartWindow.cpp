#include "levels/home/StartWindow.h"

#include "engine/core/Log.h"

void StartWindow::Awake() {
    BaseUIWindow::Awake();
    if (!_scrollRect) engine::Log::Error("StartWindow: the layout lacks its _scrollRect");
}
