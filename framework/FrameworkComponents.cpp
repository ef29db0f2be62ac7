/*
 * Tells the component registry about the framework's component types, so they can be found by
 * name. One public function runs the engine's animation and audio registrations first and then the
 * five local helpers, each covering one area. A plain Register call binds a type to a name, an
 * optional second name refers to another component, and RegisterMethod adds a member function
 * under a name of its own. The work happens once per process, however often the function is
 * called.
 */
#include "framework/FrameworkComponents.h"

#include <mutex>

#include "engine/anim/AnimLayouts.h"
#include "engine/audio/AudioLayouts.h"
#include "engine/l10n/TermTable.h"
#include "engine/layout/ComponentRegistry.h"
#include "framework/audio/AudioItem.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/HandheldVibrateController.h"
#include "framework/audio/OnAniPlayAudio.h"
#include "framework/l10n/AutoAdjustFront.h"
#include "framework/l10n/AutoTextBackground.h"
#include "framework/l10n/ImageLocalize.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/l10n/Localize.h"
#include "framework/l10n/TextBackgroundLayOut.h"
#include "framework/l10n/TextImageLayOut.h"
#include "framework/l10n/TextLayOut.h"
#include "framework/l10n/TextNewLine.h"
#include "framework/l10n/TextPositionLayOut.h"
#include "framework/resources/AdaptScreen.h"
#include "framework/resources/IOSStatusBarManager.h"
#include "framework/resources/SceneAutoChange.h"
#include "framework/resources/TarvolenSpriteAtlasManager.h"
#include "framework/ui/BackGroundWindow.h"
#include "framework/ui/BaseUIWindow.h"
#include "framework/ui/InputWindow.h"
#include "framework/ui/LoadingWaitWindow.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/ScenesManager.h"
#include "framework/ui/SureWindow.h"
#include "framework/ui/SystemEscape.h"
#include "framework/ui/TipWindow.h"
#include "framework/widgets/AnimatorOncePlayer.h"
#include "framework/widgets/ButtonAnimation.h"
#include "framework/widgets/ButtonAnimatorQueuer.h"
#include "framework/widgets/ButtonSwitchController.h"
#include "framework/widgets/DynamicScroll.h"
#include "framework/widgets/OnAnimationEnd.h"
#include "framework/widgets/OnceGrayButton.h"
#include "framework/widgets/ParticleOncePlayer.h"
#include "framework/widgets/ParticleScaler.h"
#include "framework/widgets/ProcessSlider.h"
#include "framework/widgets/SuperScrollView.h"
#include "framework/widgets/TipItemController.h"
#include "framework/widgets/UIFlashController.h"

using engine::ComponentRegistry;
using engine::LayoutProps;

namespace {

// The names are string literals, independent of the C++ identifiers: renaming a class leaves its
// registered name alone, and editing the string changes the name the registry knows. The language
// callbacks are not named alike: Localize has OnLocalize, TextNewLine has OnLanguageCall, and the
// four layout types have OnLanguageChange.
void RegisterLocalisation() {
    using R = ComponentRegistry;
    R::Register<Localize>("Localize");
    R::RegisterMethod<Localize>("Localize", "OnLocalize", &Localize::OnLocalize);
    R::Register<TextLayOut>("TextLayOut");
    R::RegisterMethod<TextLayOut>("TextLayOut", "OnLanguageChange", &TextLayOut::OnLanguageChange);
    R::Register<TextBackgroundLayOut>("TextBackgroundLayOut");
    R::RegisterMethod<TextBackgroundLayOut>("TextBackgroundLayOut", "OnLanguageChange",
                                            &TextBackgroundLayOut::OnLanguageChange);
    R::Register<TextImageLayOut>("TextImageLayOut");
    R::RegisterMethod<TextImageLayOut>("TextImageLayOut", "OnLanguageChange",
                                       &TextImageLayOut::OnLanguageChange);
    R::Register<TextNewLine>("TextNewLine");
    R::RegisterMethod<TextNewLine>("TextNewLine", "OnLanguageCall", &TextNewLine::OnLanguageCall);
    R::Register<TextPositionLayOut>("TextPositionLayOut");
    R::RegisterMethod<TextPositionLayOut>("TextPositionLayOut", "OnLanguageChange",
                                          &TextPositionLayOut::OnLanguageChange);
    R::Register<AutoTextBackground>("AutoTextBackground");
    // Gives Image as a second name, the way the windows below give BaseUIWindow. Image itself is
    // not registered in this helper.
    R::Register<ImageLocalize>("ImageLocalize", "Image");
    R::Register<AutoAdjustFront>("AutoAdjustFront");
    // The term table is named by its path and loaded here, so it is not a plain field.
    R::Register<LanguagesController>("LanguagesController", [](LanguagesController& c, LayoutProps& p) {
        std::string path;
        // Without a languageSource entry the controller keeps whatever source it has, and this is
        // not reported as an error.
        if (!p.Get("languageSource", path)) return;
        // The result is assigned before it is checked, so a failed load leaves the controller with
        // no table, and the error is reported against the property that named the path.
        c.languageSource = engine::TermTable::Load(path);
        if (!c.languageSource) p.Error("languageSource", "names no readable term table");
    });
}

// Two of the four types also offer a method by name: AudioItem its Play, and OnAniPlayAudio its
// ToPlayAudio. A method is registered after its own type and repeats the type's name, so the two
// strings must be kept the same.
void RegisterSounds() {
    using R = ComponentRegistry;
    R::Register<AudioItem>("AudioItem");
    R::RegisterMethod<AudioItem>("AudioItem", "Play", &AudioItem::Play);
    R::Register<AudioManager>("AudioManager");
    R::Register<HandheldVibrateController>("HandheldVibrateController");
    R::Register<OnAniPlayAudio>("OnAniPlayAudio");
    R::RegisterMethod<OnAniPlayAudio>("OnAniPlayAudio", "ToPlayAudio", &OnAniPlayAudio::ToPlayAudio);
}

// Types only; none of these offers a method by name.
void RegisterScreen() {
    using R = ComponentRegistry;
    R::Register<SceneAutoChange>("SceneAutoChange");
    R::Register<AdaptScreen>("AdaptScreen");
    R::Register<IOSStatusBarManager>("IOSStatusBarManager");
    R::Register<TarvolenSpriteAtlasManager>("TarvolenSpriteAtlasManager");
}

// A type may offer several methods, each with a call of its own: OnceGrayButton has Enable and
// Disable, OnAnimationEnd has OnEnd and OnEnd2. A new widget needs its line here, plus one
// RegisterMethod for each function that is to be reached by name.
void RegisterWidgets() {
    using R = ComponentRegistry;
    R::Register<ButtonAnimation>("ButtonAnimation");
    R::Register<ButtonAnimatorQueuer>("ButtonAnimatorQueuer");
    R::RegisterMethod<ButtonAnimatorQueuer>("ButtonAnimatorQueuer", "TriggerAnimator",
                                            &ButtonAnimatorQueuer::TriggerAnimator);
    R::Register<ButtonSwitchController>("ButtonSwitchController");
    R::Register<OnceGrayButton>("OnceGrayButton");
    R::RegisterMethod<OnceGrayButton>("OnceGrayButton", "Enable", &OnceGrayButton::Enable);
    R::RegisterMethod<OnceGrayButton>("OnceGrayButton", "Disable", &OnceGrayButton::Disable);
    R::Register<AnimatorOncePlayer>("AnimatorOncePlayer");
    R::Register<OnAnimationEnd>("OnAnimationEnd");
    R::RegisterMethod<OnAnimationEnd>("OnAnimationEnd", "OnEnd", &OnAnimationEnd::OnEnd);
    R::RegisterMethod<OnAnimationEnd>("OnAnimationEnd", "OnEnd2", &OnAnimationEnd::OnEnd2);
    R::Register<ParticleOncePlayer>("ParticleOncePlayer");
    R::RegisterMethod<ParticleOncePlayer>("ParticleOncePlayer", "Play", &ParticleOncePlayer::Play);
    R::Register<ParticleScaler>("ParticleScaler");
    R::Register<ProcessSlider>("ProcessSlider");
    R::Register<UIFlashController>("UIFlashController");
    R::Register<TipItemController>("TipItemController");
    // Refers to ScrollRect as its second name, while SuperScrollView stands alone.
    R::Register<DynamicScroll>("DynamicScroll", "ScrollRect");
    R::Register<SuperScrollView>("SuperScrollView");
    R::RegisterMethod<SuperScrollView>("SuperScrollView", "SetScroller", &SuperScrollView::SetScroller);
}

void RegisterWindows() {
    using R = ComponentRegistry;
    // Comes first because the six windows after it refer to it by name; in this order the name is
    // already known when they do.
    R::Register<BaseUIWindow>("BaseUIWindow");
    R::Register<SureWindow>("SureWindow", "BaseUIWindow");
    R::Register<TipWindow>("TipWindow", "BaseUIWindow");
    R::Register<InputWindow>("InputWindow", "BaseUIWindow");
    R::Register<LockPageWindow>("LockPageWindow", "BaseUIWindow");
    R::Register<LoadingWaitWindow>("LoadingWaitWindow", "BaseUIWindow");
    R::Register<BackGroundWindow>("BackGroundWindow", "BaseUIWindow");
    // The start-up scene's pieces that sit in the framework.
    R::Register<ScenesManager>("ScenesManager");
    R::Register<SystemEscape>("SystemEscape");
}

}  // namespace

// May be called from several places and threads. The first call does the work, and a call arriving
// meanwhile waits until it is finished, so the types are registered by the time any call returns
// normally. If a registration throws, the flag stays unset and the next call starts again from the
// top. Nothing called in here may call this function again, as call_once does not allow that on
// the same flag.
void RegisterFrameworkComponents() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The framework's layouts carry animators, particle systems and sound sources.
        engine::RegisterAnimComponents();
        engine::RegisterAudioComponents();
        RegisterLocalisation();
        RegisterSounds();
        RegisterScreen();
        RegisterWidgets();
        RegisterWindows();
    });
}
