/*
 * Registers the shared window classes under the names layouts use, each with a function that ties
 * reference names to the class's fields. The animator and widget components are registered first,
 * then the base window, then the windows that name it as their base. A flag makes the whole
 * sequence run once per process.
 */
#include "framework/ui/WindowComponents.h"

#include "engine/anim/AnimLayouts.h"
#include "engine/anim/Animator.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutProps.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/ui/BackGroundWindow.h"
#include "framework/ui/BaseUIWindow.h"
#include "framework/ui/InputWindow.h"
#include "framework/ui/LoadingWaitWindow.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/SureWindow.h"
#include "framework/ui/TipWindow.h"
#include "framework/widgets/OnAnimationEnd.h"
#include "framework/widgets/WidgetComponents.h"

using engine::ComponentRegistry;
using engine::LayoutProps;

// The flag is set before any registering, so a repeated call returns at once and no name is
// registered twice.
void RegisterWindowComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    // Window layouts carry animators (the closing animation, the wait animation) and the
    // framework's widgets (the wait animation's end relay, localised texts...).
    engine::RegisterAnimLayoutComponents();
    RegisterWidgetComponents();

    // The derived windows below pass "BaseUIWindow" as their last argument and list only their own
    // references, so the closing animator is bound in this one place.
    ComponentRegistry::Register<BaseUIWindow>("BaseUIWindow", [](BaseUIWindow& w, LayoutProps& p) {
        p.Reference("_yemianAnimator", w._yemianAnimator);
    });
    // The quoted names are what layout files refer to. Renaming a field is harmless as long as its
    // string stays; changing a string breaks the layouts that use it.
    ComponentRegistry::Register<SureWindow>(
        "SureWindow",
        [](SureWindow& w, LayoutProps& p) {
            p.Reference("yesButton", w.yesButton);
            p.Reference("noButton", w.noButton);
            p.Reference("text", w.text);
        },
        "BaseUIWindow");
    ComponentRegistry::Register<TipWindow>(
        "TipWindow", [](TipWindow& w, LayoutProps& p) { p.Reference("_closeBtn", w._closeBtn); },
        "BaseUIWindow");
    ComponentRegistry::Register<InputWindow>(
        "InputWindow",
        [](InputWindow& w, LayoutProps& p) {
            p.Reference("_closeBtn", w._closeBtn);
            p.Reference("_confirm", w._confirm);
            p.Reference("_inputField", w._inputField);
            p.Reference("_bigTitle", w._bigTitle);
            p.Reference("_smallTitle", w._smallTitle);
        },
        "BaseUIWindow");
    ComponentRegistry::Register<LockPageWindow>(
        "LockPageWindow",
        [](LockPageWindow& w, LayoutProps& p) {
            p.Reference("_image", w._image);
            p.Reference("tipText", w.tipText);
        },
        "BaseUIWindow");
    ComponentRegistry::Register<LoadingWaitWindow>(
        "LoadingWaitWindow",
        [](LoadingWaitWindow& w, LayoutProps& p) { p.Reference("animationEnd", w.animationEnd); },
        "BaseUIWindow");
    // This window has no references of its own to bind, so its function is left empty.
    ComponentRegistry::Register<BackGroundWindow>("BackGroundWindow", {}, "BaseUIWindow");
}
