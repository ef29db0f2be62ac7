#pragma once
// The toast (Lock_Page): one short message on a panel that fades out over 2 s of real time and
// closes 2.2 s of game time after the last message. Callers show it and then hand it the text:
//
//   if (auto* toast = UIManager::Instance()->ShowWindow<LockPageWindow>(UIWindowType::Lock_Page))
//       toast->UpdateWindow(languages->GetTermTranslation("Net_tip"));
//
// A message while a toast is up replaces the text at full opacity and restarts fade and timer.
#include <string>
#include <vector>

#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIWindow.h"

namespace engine {
class Graphic;
}  // namespace engine

class LockPageWindow : public engine::Cloneable<LockPageWindow, BaseUIWindow> {
public:
    static constexpr float PANEL_PADDING = 80;
    static constexpr float FADE_SECONDS = 2.0f;
    static constexpr double CLOSE_SECONDS = 2.2;

    // Set with the layout.
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> tipText;
    // Every graphic that was active when first collected; a copy collects its own.
    engine::NotCopied<std::vector<engine::Ref<engine::Graphic>>> list;

    void UpdateWindow(const std::string& textContent);

    void OnShow() override;
    // Set with the layout (names as layouts write them); copies repoint the references.
    template <class V>
    void Fields(V& v) {
        v("_image", _image);
        v("tipText", tipText);
    }

protected:
    void Awake() override;

private:
    void CollectGraphics();
    engine::Task CloseLater();

    engine::NotCopied<engine::Coroutine> m_closeTask;
    engine::NotCopied<std::vector<engine::Tween>> m_fades;
};
