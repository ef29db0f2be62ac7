#pragma once
// The tutorial overlay (Guidance_Page). Each step shows either the guide with a line of text over a
// full-screen tap area (steps 1 and 5), or a copy of the step's real button lifted above the dim
// tap area with the pointing finger at it (steps 2 to 4). The copy is made without the real
// button's run-time listeners (a copied listener would run the real window's action a second
// time); it keeps what its own set-up gives it, then gets the overlay's handler and the step's
// action. The real button is hidden while the copy stands in for it, and the window that started
// the step shows it again from its success callback.
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUIWindow.h"

class GuidanceUIPanel : public engine::Cloneable<GuidanceUIPanel, BaseUIWindow> {
public:
    using successDelegate = std::function<void()>;

    static constexpr const char* ANIMA_START = "NewbieTips_1";
    static constexpr const char* ANIMA_END = "NewbieTips_2";
    static constexpr const char* GIRL_PATH = "Panel/image_Girl";
    static constexpr const char* MASK_PATH = "mask_Image";
    static constexpr const char* FINGER_PATH = "Panel/image_Finger";
    static constexpr const char* TEXT_PATH = "Panel/image_Girl/Panel/Dialog/Text";
    // Seconds from the tap to the overlay's hiding on the guide's steps (1 and 5).
    static constexpr double GUIDE_HIDE_DELAY = 0.56;
    // The finger of step 2, below the copy; and where it stands when there is no copy.
    static constexpr engine::Vector2 STEP2_FINGER_OFFSET{0, -100};
    static constexpr engine::Vector2 STEP2_FINGER_NO_COPY{0, -455.12f};

    // Found when the overlay is enabled, by the paths above.
    engine::Ref<engine::GameObject> m_Transform;
    engine::NotCopied<engine::Ref<engine::GameObject>>
        m_BorrowTrans;  // the copy while a button step is shown
    engine::Ref<engine::Animator> m_GirlAnimator;
    engine::Ref<engine::GameObject> m_ImageMask;
    engine::Ref<engine::GameObject> m_FingerTrans;
    engine::Ref<engine::Text> m_Text;
    engine::NotCopied<successDelegate> m_onSuccess;
    int m_nStep = 0;

    // Right after ShowWindow(Guidance_Page). childTrans is the real button of steps 2 to 4
    // (nothing for 1 and 5); orligalEvent runs after the overlay's handler when the copy is tapped.
    void ShowGuidance(int nStep, engine::GameObject* childTrans, std::function<void()> orligalEvent,
                      successDelegate successReturn);
    void FirstStepClick();
    void FiveStepClick();
    void onClickTarget();
    void InitFingerPosition();

    // The layout of a list whose button is borrowed, switched off (frozen) and on again: its
    // layout group, and the size fitter that would shrink the list without it, so the other
    // buttons and the scroll position stay where they are while the real button is hidden.
    static void FreezeLayout(engine::GameObject* list, bool frozen);
    // The copy's button: the one its own component names, else the first under it.
    static engine::Button* CopyButton(engine::GameObject* copy);

    // A layout may set them; the rest are found by path. Copies repoint them.
    template <class V>
    void Fields(V& v) {
        v("m_Transform", m_Transform);
        v("m_GirlAnimator", m_GirlAnimator);
        v("m_ImageMask", m_ImageMask);
        v("m_FingerTrans", m_FingerTrans);
        v("m_Text", m_Text);
    }

protected:
    void OnEnable() override;

private:
    void FindParts();
    void ShowGuide(const std::string& term);
    void SetShown(engine::GameObject* go, bool shown);
    engine::Task YieldHidePage(double delay);
};
