/*
 * Tells the component registry which framework components layouts may name, how their properties
 * are filled and which of their methods can be called by name. Each Register call pairs a type
 * name with a function that copies layout properties into a component, and RegisterMethod adds a
 * method under that type's name. The strings are the contract with the layouts: renaming a C++
 * member is harmless here, but changing its string cuts off the layouts that use it. The one
 * public function runs the engine's registrations and then the four groups below, once per
 * process.
 */
#include "framework/widgets/WidgetComponents.h"

#include <mutex>

#include "engine/anim/AnimLayouts.h"
#include "engine/audio/AudioLayouts.h"
#include "engine/audio/AudioSource.h"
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
#include "framework/widgets/UIFlashController.h"

using engine::ComponentRegistry;
using engine::LayoutProps;

namespace {

// The spellings GetEnum accepts for text anchors. At namespace scope the list and its backing
// array last for the whole program, so the property functions can use them without a capture
// whenever a layout is loaded.
const std::initializer_list<std::pair<const char*, engine::TextAnchor>> kAnchors = {
    {"UpperLeft", engine::TextAnchor::UpperLeft},       {"UpperCenter", engine::TextAnchor::UpperCenter},
    {"UpperRight", engine::TextAnchor::UpperRight},     {"MiddleLeft", engine::TextAnchor::MiddleLeft},
    {"MiddleCenter", engine::TextAnchor::MiddleCenter}, {"MiddleRight", engine::TextAnchor::MiddleRight},
    {"LowerLeft", engine::TextAnchor::LowerLeft},       {"LowerCenter", engine::TextAnchor::LowerCenter},
    {"LowerRight", engine::TextAnchor::LowerRight}};

// The spellings accepted for a language, used by TextPositionLayOut. A further language needs an
// entry here before a layout can name it.
const std::initializer_list<std::pair<const char*, LanguageType>> kLanguages = {
    {"English", LanguageType::English},
    {"ChineseSimplified", LanguageType::ChineseSimplified},
    {"ChineseTraditional", LanguageType::ChineseTraditional},
    {"Japanese", LanguageType::Japanese},
    {"Russian", LanguageType::Russian},
    {"Korean", LanguageType::Korean}};

// Components that adapt texts and images to the language. Most come with a method registered by
// name, so that a layout can call it when the language changes.
void RegisterLocalisation() {
    ComponentRegistry::Register<Localize>("Localize",
                                          [](Localize& c, LayoutProps& p) { p.Get("Term", c.Term); });
    ComponentRegistry::RegisterMethod<Localize>("Localize", "OnLocalize", &Localize::OnLocalize);

    // One size and one anchor per language. The keys do not follow one pattern: the size is
    // "_traditionalChineseSize" but its anchor is "_traditionalAnchor", and both must stay as they
    // are.
    ComponentRegistry::Register<TextLayOut>("TextLayOut", [](TextLayOut& c, LayoutProps& p) {
        p.Reference("_text", c._text);
        p.Get("_englishSize", c._englishSize);
        p.GetEnum("_englishAnchor", c._englishAnchor, kAnchors);
        p.Get("_simplifiedChineseSize", c._simplifiedChineseSize);
        p.GetEnum("_simplifiedChineseAnchor", c._simplifiedChineseAnchor, kAnchors);
        p.Get("_traditionalChineseSize", c._traditionalChineseSize);
        p.GetEnum("_traditionalAnchor", c._traditionalAnchor, kAnchors);
        p.Get("_japaneseSize", c._japaneseSize);
        p.GetEnum("_japaneseAnchor", c._japaneseAnchor, kAnchors);
        p.Get("_russianSize", c._russianSize);
        p.GetEnum("_russianAnchor", c._russianAnchor, kAnchors);
        p.Get("_koreanSize", c._koreanSize);
        p.GetEnum("_koreanAnchor", c._koreanAnchor, kAnchors);
    });
    ComponentRegistry::RegisterMethod<TextLayOut>("TextLayOut", "OnLanguageChange",
                                                  &TextLayOut::OnLanguageChange);

    ComponentRegistry::Register<TextBackgroundLayOut>("TextBackgroundLayOut",
                                                      [](TextBackgroundLayOut& c, LayoutProps& p) {
                                                          // References, in the plural, fills a list of
                                                          // objects, where Reference fills a single one.
                                                          p.References("_buttonImages", c._buttonImages);
                                                          p.References("_texts", c._texts);
                                                          p.Get("_defaultMaxTextSize", c._defaultMaxTextSize);
                                                          p.Get("_imageSize", c._imageSize);
                                                      });
    ComponentRegistry::RegisterMethod<TextBackgroundLayOut>("TextBackgroundLayOut", "OnLanguageChange",
                                                            &TextBackgroundLayOut::OnLanguageChange);

    ComponentRegistry::Register<TextImageLayOut>("TextImageLayOut", [](TextImageLayOut& c, LayoutProps& p) {
        p.Reference("_image", c._image);
        p.Reference("_text", c._text);
        p.Get("_textIsRight", c._textIsRight);
        p.Get("_pivot", c._pivot);
        p.Get("_space", c._space);
        p.Get("isAutoLayOut", c.isAutoLayOut);
    });
    ComponentRegistry::RegisterMethod<TextImageLayOut>("TextImageLayOut", "OnLanguageChange",
                                                       &TextImageLayOut::OnLanguageChange);

    ComponentRegistry::Register<TextNewLine>(
        "TextNewLine", [](TextNewLine& c, LayoutProps& p) { p.Reference("_text", c._text); });
    // This method is called "OnLanguageCall", unlike the "OnLanguageChange" of its neighbours; a
    // layout must use the exact name.
    ComponentRegistry::RegisterMethod<TextNewLine>("TextNewLine", "OnLanguageCall",
                                                   &TextNewLine::OnLanguageCall);

    ComponentRegistry::Register<TextPositionLayOut>(
        "TextPositionLayOut", [](TextPositionLayOut& c, LayoutProps& p) {
            p.Reference("_text", c._text);
            // One component holds the position for one language, so a text that needs several
            // takes one component for each.
            p.GetEnum("_languageType", c._languageType, kLanguages);
            p.Get("_position", c._position);
        });
    ComponentRegistry::RegisterMethod<TextPositionLayOut>("TextPositionLayOut", "OnLanguageChange",
                                                          &TextPositionLayOut::OnLanguageChange);

    ComponentRegistry::Register<AutoTextBackground>("AutoTextBackground",
                                                    [](AutoTextBackground& c, LayoutProps& p) {
                                                        p.Reference("_rectTransform", c._rectTransform);
                                                        p.Reference("text", c.text);
                                                        p.Reference("background", c.background);
                                                        p.Get("isCenter", c.isCenter);
                                                    });

    // One sprite per language. The last argument ties the component to the registered "Image"
    // type.
    ComponentRegistry::Register<ImageLocalize>(
        "ImageLocalize",
        [](ImageLocalize& c, LayoutProps& p) {
            p.GetSprite("english", c.english);
            p.GetSprite("chinese", c.chinese);
            p.GetSprite("chineseTraditional", c.chineseTraditional);
            p.GetSprite("japanese", c.japanese);
            p.GetSprite("russian", c.russian);
            p.GetSprite("korean", c.korean);
        },
        "Image");
    ComponentRegistry::Register<AutoAdjustFront>("AutoAdjustFront");
    ComponentRegistry::Register<LanguagesController>(
        "LanguagesController", [](LanguagesController& c, LayoutProps& p) {
            std::string path;
            // Without the property the controller keeps the table it has, and no error is
            // reported.
            if (!p.Get("languageSource", path)) return;
            // Assigned before the check, so a failed load leaves the controller with no table as
            // well as an error against the property.
            c.languageSource = engine::TermTable::Load(path);
            if (!c.languageSource) p.Error("languageSource", "names no readable term table");
        });
}

// Sound components. Layouts give sounds as numbers, and these are checked before they become an
// AudioType.
void RegisterSounds() {
    ComponentRegistry::Register<AudioItem>("AudioItem", [](AudioItem& c, LayoutProps& p) {
        // Starts from the component's present sound, since the layout holds an int and the member
        // is an enum.
        int type = static_cast<int>(c.audioType);
        if (p.Get("audioType", type)) {
            // A number that matches no sound is reported and the earlier audioType stays, so no
            // invalid enum value gets in.
            if (auto t = AudioTypeFromInt(type))
                c.audioType = *t;
            else
                p.Error("audioType", "names no sound");
        }
    });
    ComponentRegistry::RegisterMethod<AudioItem>("AudioItem", "Play", &AudioItem::Play);
    // The manager takes its three sources through one setter. They are read from it first, so that
    // a source the layout does not set is handed back unchanged rather than as null.
    ComponentRegistry::Register<AudioManager>("AudioManager", [](AudioManager& c, LayoutProps& p) {
        engine::AudioSource *bg = c.bgAudio(), *btn = c.btnAudio(), *dis = c.disAudio();
        p.Reference("bgAudio", bg);
        p.Reference("btnAudio", btn);
        p.Reference("disAudio", dis);
        c.SetSources(bg, btn, dis);
    });
    ComponentRegistry::Register<HandheldVibrateController>("HandheldVibrateController");
    ComponentRegistry::Register<OnAniPlayAudio>("OnAniPlayAudio");
    ComponentRegistry::RegisterMethod<OnAniPlayAudio>("OnAniPlayAudio", "ToPlayAudio",
                                                      &OnAniPlayAudio::ToPlayAudio);
}

// Components for scenes, screen fitting and sprite atlases; only AdaptScreen reads a property, the
// list of panels to adapt.
void RegisterScreen() {
    ComponentRegistry::Register<SceneAutoChange>("SceneAutoChange");
    ComponentRegistry::Register<AdaptScreen>(
        "AdaptScreen", [](AdaptScreen& c, LayoutProps& p) { p.References("adaptPanels", c.adaptPanels); });
    ComponentRegistry::Register<IOSStatusBarManager>("IOSStatusBarManager");
    ComponentRegistry::Register<TarvolenSpriteAtlasManager>("TarvolenSpriteAtlasManager");
}

// The reusable widgets. For those whose headers have a Fields method, its names match the strings
// used here; a new layout property belongs in both places, since Fields serves copies and this
// function serves loading.
void RegisterWidgets() {
    ComponentRegistry::Register<ButtonAnimation>("ButtonAnimation");
    ComponentRegistry::Register<ButtonAnimatorQueuer>(
        "ButtonAnimatorQueuer",
        [](ButtonAnimatorQueuer& c, LayoutProps& p) { p.Get("animatorDeltaTime", c.animatorDeltaTime); });
    // Registered by name so that a layout can start the queue without code of its own.
    ComponentRegistry::RegisterMethod<ButtonAnimatorQueuer>("ButtonAnimatorQueuer", "TriggerAnimator",
                                                            &ButtonAnimatorQueuer::TriggerAnimator);
    ComponentRegistry::Register<ButtonSwitchController>("ButtonSwitchController",
                                                        [](ButtonSwitchController& c, LayoutProps& p) {
                                                            p.Reference("openImage", c.openImage);
                                                            p.Reference("closeImage", c.closeImage);
                                                            p.Reference("button", c.button);
                                                        });
    // Both references are optional to the widget, which skips a missing one.
    ComponentRegistry::Register<OnceGrayButton>("OnceGrayButton", [](OnceGrayButton& c, LayoutProps& p) {
        p.Reference("button", c.button);
        p.Reference("mask", c.mask);
    });
    // Only the two switches are offered to layouts; the listener methods take a callback and are
    // for code.
    ComponentRegistry::RegisterMethod<OnceGrayButton>("OnceGrayButton", "Enable", &OnceGrayButton::Enable);
    ComponentRegistry::RegisterMethod<OnceGrayButton>("OnceGrayButton", "Disable", &OnceGrayButton::Disable);
    ComponentRegistry::Register<AnimatorOncePlayer>("AnimatorOncePlayer");
    ComponentRegistry::Register<OnAnimationEnd>("OnAnimationEnd");
    // These names equal the animation event names that OnAnimatorEvent compares, so either route
    // reaches the same callback. The callbacks themselves can only be set from code.
    ComponentRegistry::RegisterMethod<OnAnimationEnd>("OnAnimationEnd", "OnEnd", &OnAnimationEnd::OnEnd);
    ComponentRegistry::RegisterMethod<OnAnimationEnd>("OnAnimationEnd", "OnEnd2", &OnAnimationEnd::OnEnd2);
    // Left at its default of 0, the duration makes Play show the effect without hiding it again.
    ComponentRegistry::Register<ParticleOncePlayer>(
        "ParticleOncePlayer", [](ParticleOncePlayer& c, LayoutProps& p) { p.Get("duration", c.duration); });
    ComponentRegistry::RegisterMethod<ParticleOncePlayer>("ParticleOncePlayer", "Play",
                                                          &ParticleOncePlayer::Play);
    // The key is spelled "_partiles", like the member. _scale is not read from the layout, because
    // Awake overwrites it with the canvas' scale.
    ComponentRegistry::Register<ParticleScaler>(
        "ParticleScaler", [](ParticleScaler& c, LayoutProps& p) { p.References("_partiles", c._partiles); });
    // Only the three parts come from the layout. The start points and lengths are measured from
    // them in Awake, so the parts must be set before it runs; the value itself starts at 0.
    ComponentRegistry::Register<ProcessSlider>("ProcessSlider", [](ProcessSlider& c, LayoutProps& p) {
        p.Reference("fill", c.fill);
        p.Reference("handle", c.handle);
        p.Reference("fillArea", c.fillArea);
    });
    ComponentRegistry::Register<UIFlashController>(
        "UIFlashController", [](UIFlashController& c, LayoutProps& p) { p.Get("speed", c.speed); });
    // DynamicScroll derives from the engine's ScrollRect, and the last argument names that type.
    // Only the page size is its own; the number of rows and the fill callback come from Init.
    ComponentRegistry::Register<DynamicScroll>(
        "DynamicScroll", [](DynamicScroll& c, LayoutProps& p) { p.Get("pageMaxNum", c.pageMaxNum); },
        "ScrollRect");
    // Start sizes the content and makes the rows from these values, so they have to be in place
    // before it runs. With the defaults of 100, 10 and 0, the list has no height and no rows until
    // datasNum is set.
    ComponentRegistry::Register<SuperScrollView>("SuperScrollView", [](SuperScrollView& c, LayoutProps& p) {
        p.Reference("itemPrefab", c.itemPrefab);
        p.Get("itemHeight", c.itemHeight);
        p.Get("maxItemCount", c.maxItemCount);
        p.Get("datasNum", c.datasNum);
    });
    ComponentRegistry::RegisterMethod<SuperScrollView>("SuperScrollView", "SetScroller",
                                                       &SuperScrollView::SetScroller);
}

}  // namespace

// May be called from several places and threads. call_once lets one caller do the work while
// others wait for it to finish, so on return the types are registered. If a registration throws,
// the flag stays unset and the next call runs the whole list again from the start.
void RegisterWidgetComponents() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Animators and particle systems are named by the same layouts.
        engine::RegisterAnimLayoutComponents();
        engine::RegisterAudioLayoutComponents();
        RegisterLocalisation();
        RegisterSounds();
        RegisterScreen();
        RegisterWidgets();
    });
}
