// Layout properties of the engine's own UI components (see LAYOUTS.md).
#include <mutex>

#include "engine/layout/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Layouts.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

namespace {

// Shared by Image, Text and MeshGraphic, which call it before reading their own properties. A
// setter runs only when Get reports that it filled the local, so a property left out of the layout
// keeps the component's current value, and the uninitialised locals are not read.
void ApplyGraphic(Graphic& g, LayoutProps& p) {
    Color c = g.color();
    if (p.Get("color", c)) g.SetColor(c);
    float a;
    // Comes after "color" so that a layout giving both ends with this alpha: an opaque red with
    // alpha 0.5 has 0.5 set last.
    if (p.Get("alpha", a)) g.SetAlpha(a);
    bool b;
    if (p.Get("raycastTarget", b)) g.SetRaycastTarget(b);
    if (p.Get("enabled", b)) g.SetEnabled(b);
    std::vector<std::string> textures;
    if (p.Get("material", textures)) {
        // The material is built from nothing and replaces the old one whole. Textures are added in
        // the order of the list, and an empty list sets a material to which no texture was added.
        Material m;
        for (const auto& t : textures) m.AddTexture(t);
        g.SetMaterial(std::move(m));
    }
}

// Common part of Button, Toggle, Slider and InputField. It runs first in each of them, and the
// properties special to the widget follow.
void ApplySelectable(Selectable& s, LayoutProps& p) {
    bool b;
    if (p.Get("interactable", b)) s.SetInteractable(b);
    if (p.Get("enabled", b)) s.SetEnabled(b);
    Graphic* g = nullptr;
    if (p.Reference("targetGraphic", g)) s.SetTargetGraphic(g);
    // Seeded with the current transition, the same pattern as the other enums below: the local
    // holds a valid value before GetEnum is asked, and the setter is called only when it succeeds.
    Selectable::Transition t = s.transition();
    if (p.GetEnum("transition", t,
                  {{"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint}}))
        s.SetTransition(t);
    if (const auto* colors = p.Raw("colors")) {
        if (!colors->is_object()) {
            p.Error("colors", "is not an object");
        } else {
            // The nested reader keeps its own record of which keys were read, apart from those of
            // the component around it.
            LayoutProps cp = p.Nested(*colors, "colors");
            // Starts from the colours already set, so a partial object changes just what it names:
            // {"fadeDuration": 0.2} leaves the other values of the block as they were.
            ColorBlock cb = s.colors();
            cp.Get("normalColor", cb.normalColor);
            cp.Get("highlightedColor", cb.highlightedColor);
            cp.Get("pressedColor", cb.pressedColor);
            cp.Get("selectedColor", cb.selectedColor);
            cp.Get("disabledColor", cb.disabledColor);
            cp.Get("colorMultiplier", cb.colorMultiplier);
            cp.Get("fadeDuration", cb.fadeDuration);
            // Has to come after the last Get on cp, since a key counts as unknown when nothing has
            // read it. A property added to the block needs its Get above this loop, or layouts
            // that use it will get a warning.
            for (auto& k : cp.UnreadKeys()) p.Warn("unknown colors property '" + k + "' ignored.");
            s.SetColors(cb);
        }
    }
}

// Reads what the layout groups have in common: the padding, the child alignment and the enabled
// flag. Spacing is left to the callers because its type differs: one float for a row or column, a
// Vector2 for a grid.
void ApplyPadding(LayoutGroup& g, LayoutProps& p) {
    if (const auto* v = p.Raw("padding")) {
        RectOffset o = g.padding();
        bool ok = false;
        if (v->is_array() && v->size() == 4) {
            ok = true;
            // Every element is checked before any is converted, so one bad entry rejects the whole
            // array and no half-read padding is set. [4, 4, 2, 2] passes; [4, 4, 2, 2.5] does not.
            for (auto& x : *v) ok = ok && x.is_number_integer();
            if (ok) o = {(*v)[0].get<int>(), (*v)[1].get<int>(), (*v)[2].get<int>(), (*v)[3].get<int>()};
        } else if (v->is_number_integer()) {
            // One whole number stands for all four sides: 8 becomes {8, 8, 8, 8}.
            int k = v->get<int>();
            o = {k, k, k, k};
            ok = true;
        }
        // An array of another length, a fraction or a value of another type ends in the error, and
        // the group keeps the padding it had.
        if (ok)
            g.SetPadding(o);
        else
            p.Error("padding", "is not [left, right, top, bottom] or one whole number");
    }
    TextAnchor a = g.childAlignment();
    if (p.GetEnum("childAlignment", a, kTextAnchorTable)) g.SetChildAlignment(a);
    bool b;
    if (p.Get("enabled", b)) g.SetEnabled(b);
}

// Works on the common base class, so the horizontal and the vertical group accept the same
// properties and a new one is added here once for both.
void ApplyHV(HorizontalOrVerticalLayoutGroup& g, LayoutProps& p) {
    ApplyPadding(g, p);
    float f;
    if (p.Get("spacing", f)) g.SetSpacing(f);
    bool b;
    if (p.Get("childControlWidth", b)) g.SetChildControlWidth(b);
    if (p.Get("childControlHeight", b)) g.SetChildControlHeight(b);
    if (p.Get("childForceExpandWidth", b)) g.SetChildForceExpandWidth(b);
    if (p.Get("childForceExpandHeight", b)) g.SetChildForceExpandHeight(b);
    if (p.Get("childScaleWidth", b)) g.SetChildScaleWidth(b);
    if (p.Get("childScaleHeight", b)) g.SetChildScaleHeight(b);
    if (p.Get("reverseArrangement", b)) g.SetReverseArrangement(b);
}

}  // namespace

// Ties each component name used in layouts to its type and, where it has properties, to a function
// that copies them from LayoutProps to the component. The property names are part of the layout
// format: renaming one here breaks the layouts that use it. Within a function the order of the
// reads matters where one setter depends on another.
static void RegisterWidgets() {
    using R = ComponentRegistry;

    R::Register<Canvas>("Canvas", [](Canvas& c, LayoutProps& p) {
        bool b;
        int i;
        if (p.Get("overrideSorting", b)) c.SetOverrideSorting(b);
        if (p.Get("sortingOrder", i)) c.SetSortingOrder(i);
    });
    R::Register<CanvasScaler>("CanvasScaler", [](CanvasScaler& s, LayoutProps& p) {
        // Both modes are read whatever the other one says, so a layout may give match settings
        // even when the scale mode is ConstantPixelSize.
        auto mode = s.uiScaleMode();
        if (p.GetEnum("uiScaleMode", mode,
                      {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                       {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}}))
            s.SetUiScaleMode(mode);
        auto match = s.screenMatchMode();
        if (p.GetEnum("screenMatchMode", match,
                      {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
                       {"Expand", CanvasScaler::ScreenMatchMode::Expand},
                       {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}}))
            s.SetScreenMatchMode(match);
        Vector2 v;
        if (p.Get("referenceResolution", v)) s.SetReferenceResolution(v);
        float f;
        if (p.Get("matchWidthOrHeight", f)) s.SetMatchWidthOrHeight(f);
        if (p.Get("scaleFactor", f)) s.SetScaleFactor(f);
    });
    R::Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, LayoutProps& p) {
        float f;
        bool b;
        if (p.Get("alpha", f)) g.SetAlpha(f);
        if (p.Get("interactable", b)) g.SetInteractable(b);
        if (p.Get("blocksRaycasts", b)) g.SetBlocksRaycasts(b);
        if (p.Get("ignoreParentGroups", b)) g.SetIgnoreParentGroups(b);
    });
    R::Register<Image>("Image", [](Image& img, LayoutProps& p) {
        // The graphic properties go first; what follows applies to images alone.
        ApplyGraphic(img, p);
        SpritePtr s;
        if (p.GetSprite("sprite", s)) img.SetSprite(s);
        auto type = img.type();
        if (p.GetEnum("imageType", type,
                      {{"Simple", Image::Type::Simple},
                       {"Sliced", Image::Type::Sliced},
                       {"Tiled", Image::Type::Tiled},
                       {"Filled", Image::Type::Filled}}))
            img.SetType(type);
        auto method = img.fillMethod();
        if (p.GetEnum("fillMethod", method,
                      {{"Horizontal", Image::FillMethod::Horizontal},
                       {"Vertical", Image::FillMethod::Vertical},
                       {"Radial90", Image::FillMethod::Radial90},
                       {"Radial180", Image::FillMethod::Radial180},
                       {"Radial360", Image::FillMethod::Radial360}}))
            img.SetFillMethod(method);
        float f;
        int i;
        bool b;
        if (p.Get("fillAmount", f)) img.SetFillAmount(f);
        // A plain integer, passed on without a range check, whereas the method above is given by
        // name.
        if (p.Get("fillOrigin", i)) img.SetFillOrigin(i);
        if (p.Get("fillClockwise", b)) img.SetFillClockwise(b);
        if (p.Get("fillCenter", b)) img.SetFillCenter(b);
        if (p.Get("preserveAspect", b)) img.SetPreserveAspect(b);
        // An action rather than a stored setting: true calls SetNativeSize once, while false does
        // nothing and undoes nothing. It stays below the sprite, which must be in place before a
        // size can be taken from it.
        if (p.Get("nativeSize", b) && b) img.SetNativeSize();
    });
    R::Register<Text>("Text", [](Text& t, LayoutProps& p) {
        ApplyGraphic(t, p);
        // s serves both "text" and "font". Each use follows its own successful Get, so the text
        // cannot end up as the font name.
        std::string s;
        int i;
        float f;
        bool b;
        if (p.Get("text", s)) t.SetText(s);
        if (p.Get("fontSize", i)) t.SetFontSize(i);
        if (p.Get("font", s)) t.SetFont(s);
        if (p.Get("lineSpacing", f)) t.SetLineSpacing(f);
        if (p.Get("richText", b)) t.SetSupportRichText(b);
        auto a = t.alignment();
        if (p.GetEnum("alignment", a, kTextAnchorTable)) t.SetAlignment(a);
        auto style = t.fontStyle();
        if (p.GetEnum("fontStyle", style,
                      {{"Normal", FontStyle::Normal},
                       {"Bold", FontStyle::Bold},
                       {"Italic", FontStyle::Italic},
                       {"BoldAndItalic", FontStyle::BoldAndItalic}}))
            t.SetFontStyle(style);
        auto h = t.horizontalOverflow();
        if (p.GetEnum("horizontalOverflow", h,
                      {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}}))
            t.SetHorizontalOverflow(h);
        auto v = t.verticalOverflow();
        if (p.GetEnum("verticalOverflow", v,
                      {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}}))
            t.SetVerticalOverflow(v);
    });
    R::Register<MeshGraphic>("MeshGraphic", [](MeshGraphic& m, LayoutProps& p) {
        ApplyGraphic(m, p);
        std::string path;
        // An empty path clears the texture by passing null and loads nothing. Leaving the property
        // out is different: the texture then stays as it is.
        if (p.Get("texture", path)) m.SetTexture(path.empty() ? nullptr : Texture2D::Load(path));
    });
    R::Register<Mask>("Mask", [](Mask& m, LayoutProps& p) {
        bool b;
        if (p.Get("showMaskGraphic", b)) m.SetShowMaskGraphic(b);
    });
    // Has no layout properties of its own, so it is registered by name without a function.
    R::Register<RectMask2D>("RectMask2D");
    R::Register<Button>("Button", [](Button& b, LayoutProps& p) {
        ApplySelectable(b, p);
        // Hands the button's own event to the reader, which connects to it directly; there is no
        // value to pass to a setter, so no result is tested.
        p.GetEvent("onClick", b.onClick());
    });
    R::Register<Toggle>("Toggle", [](Toggle& t, LayoutProps& p) {
        ApplySelectable(t, p);
        Graphic* g = nullptr;
        if (p.Reference("graphic", g)) t.SetGraphic(g);
        ToggleGroup* group = nullptr;
        // The group is set before "isOn", so the toggle already belongs to it when its state
        // arrives.
        if (p.Reference("group", group)) t.SetGroup(group);
        bool b;
        // Set without notifying, because applying a layout is not a change made by the user. The
        // event is read after this, so the initial state does not reach handlers the layout names.
        if (p.Get("isOn", b)) t.SetIsOnWithoutNotify(b);
        p.GetEvent("onValueChanged", t.onValueChanged());
    });
    R::Register<ToggleGroup>("ToggleGroup", [](ToggleGroup& g, LayoutProps& p) {
        bool b;
        if (p.Get("allowSwitchOff", b)) g.SetAllowSwitchOff(b);
    });
    R::Register<Slider>("Slider", [](Slider& s, LayoutProps& p) {
        ApplySelectable(s, p);
        // One pointer serves both references, and each setter runs only if its own Reference
        // succeeded, so a missing handle does not receive the fill rectangle.
        RectTransform* r = nullptr;
        if (p.Reference("fillRect", r)) s.SetFillRect(r);
        if (p.Reference("handleRect", r)) s.SetHandleRect(r);
        auto d = s.direction();
        if (p.GetEnum("direction", d,
                      {{"LeftToRight", Slider::Direction::LeftToRight},
                       {"RightToLeft", Slider::Direction::RightToLeft},
                       {"BottomToTop", Slider::Direction::BottomToTop},
                       {"TopToBottom", Slider::Direction::TopToBottom}}))
            s.SetDirection(d);
        float f;
        bool b;
        if (p.Get("minValue", f)) s.SetMinValue(f);
        if (p.Get("maxValue", f)) s.SetMaxValue(f);
        if (p.Get("wholeNumbers", b)) s.SetWholeNumbers(b);
        // Comes after the range and wholeNumbers, so the value meets the limits the layout asks
        // for. With minValue 0, maxValue 10 and value 7, the range is already 0 to 10 when 7
        // arrives; set earlier, it would meet the old range.
        if (p.Get("value", f)) s.SetValueWithoutNotify(f);
        p.GetEvent("onValueChanged", s.onValueChanged());
    });
    // Does not go through ApplySelectable, so this function reads neither "interactable" nor
    // "colors", unlike those of the slider and the toggle.
    R::Register<ScrollRect>("ScrollRect", [](ScrollRect& s, LayoutProps& p) {
        RectTransform* r = nullptr;
        if (p.Reference("content", r)) s.SetContent(r);
        if (p.Reference("viewport", r)) s.SetViewport(r);
        bool b;
        float f;
        if (p.Get("horizontal", b)) s.SetHorizontal(b);
        if (p.Get("vertical", b)) s.SetVertical(b);
        auto m = s.movementType();
        if (p.GetEnum("movementType", m,
                      {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                       {"Elastic", ScrollRect::MovementType::Elastic},
                       {"Clamped", ScrollRect::MovementType::Clamped}}))
            s.SetMovementType(m);
        if (p.Get("elasticity", f)) s.SetElasticity(f);
        if (p.Get("inertia", b)) s.SetInertia(b);
        if (p.Get("decelerationRate", f)) s.SetDecelerationRate(f);
        if (p.Get("scrollSensitivity", f)) s.SetScrollSensitivity(f);
        p.GetEvent("onValueChanged", s.onValueChanged());
    });
    R::Register<InputField>("InputField", [](InputField& f, LayoutProps& p) {
        ApplySelectable(f, p);
        Text* t = nullptr;
        // The text component and the placeholder are linked before any text is set, so the field
        // has its display parts when the text arrives.
        if (p.Reference("textComponent", t)) f.SetTextComponent(t);
        Graphic* g = nullptr;
        if (p.Reference("placeholder", g)) f.SetPlaceholder(g);
        int i;
        bool b;
        std::string s;
        if (p.Get("characterLimit", i)) f.SetCharacterLimit(i);
        if (p.Get("readOnly", b)) f.SetReadOnly(b);
        // Follows characterLimit, so that the limit is known when the initial text is set. As with
        // the toggle, nobody is notified, and the events are connected afterwards.
        if (p.Get("text", s)) f.SetTextWithoutNotify(s);
        p.GetEvent("onValueChanged", f.onValueChanged());
        p.GetEvent("onEndEdit", f.onEndEdit());
    });
    R::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup",
                                       [](HorizontalLayoutGroup& g, LayoutProps& p) { ApplyHV(g, p); });
    R::Register<VerticalLayoutGroup>("VerticalLayoutGroup",
                                     [](VerticalLayoutGroup& g, LayoutProps& p) { ApplyHV(g, p); });
    R::Register<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& g, LayoutProps& p) {
        ApplyPadding(g, p);
        Vector2 v;
        int i;
        if (p.Get("cellSize", v)) g.SetCellSize(v);
        // A Vector2, one gap for each axis, although the horizontal and vertical groups read a
        // single float under the same name.
        if (p.Get("spacing", v)) g.SetSpacing(v);
        auto corner = g.startCorner();
        if (p.GetEnum("startCorner", corner,
                      {{"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                       {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                       {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                       {"LowerRight", GridLayoutGroup::Corner::LowerRight}}))
            g.SetStartCorner(corner);
        auto axis = g.startAxis();
        if (p.GetEnum("startAxis", axis,
                      {{"Horizontal", GridLayoutGroup::Axis::Horizontal},
                       {"Vertical", GridLayoutGroup::Axis::Vertical}}))
            g.SetStartAxis(axis);
        auto c = g.constraint();
        if (p.GetEnum("constraint", c,
                      {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                       {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                       {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}}))
            g.SetConstraint(c);
        // The count is a number of columns or rows, so at least one is needed. A value of 0 or -2
        // is reported and the old count stays; 1 is the lowest accepted. It is read whatever the
        // constraint is, Flexible included.
        if (p.Get("constraintCount", i)) {
            if (i < 1)
                p.Error("constraintCount", "is below 1");
            else
                g.SetConstraintCount(i);
        }
    });
    R::Register<ContentSizeFitter>("ContentSizeFitter", [](ContentSizeFitter& f, LayoutProps& p) {
        // One table for both axes. The array behind a named initializer_list lives as long as the
        // list itself, here to the end of the function, so both calls can use it; it must not be
        // kept beyond that.
        std::initializer_list<std::pair<const char*, ContentSizeFitter::FitMode>> modes = {
            {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
            {"MinSize", ContentSizeFitter::FitMode::MinSize},
            {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}};
        // Each axis starts from its own current mode and is set separately, so a layout can fit
        // the height alone and leave the width untouched.
        auto h = f.horizontalFit(), v = f.verticalFit();
        if (p.GetEnum("horizontalFit", h, modes)) f.SetHorizontalFit(h);
        if (p.GetEnum("verticalFit", v, modes)) f.SetVerticalFit(v);
    });
    R::Register<LayoutElement>("LayoutElement", [](LayoutElement& e, LayoutProps& p) {
        bool b;
        float f;
        int i;
        // Sizes left out are not reset to 0: their setters are not called, and the element keeps
        // whatever it had for them. The numbers are passed on unchecked, negative ones included.
        if (p.Get("ignoreLayout", b)) e.SetIgnoreLayout(b);
        if (p.Get("minWidth", f)) e.SetMinWidth(f);
        if (p.Get("minHeight", f)) e.SetMinHeight(f);
        if (p.Get("preferredWidth", f)) e.SetPreferredWidth(f);
        if (p.Get("preferredHeight", f)) e.SetPreferredHeight(f);
        if (p.Get("flexibleWidth", f)) e.SetFlexibleWidth(f);
        if (p.Get("flexibleHeight", f)) e.SetFlexibleHeight(f);
        if (p.Get("layoutPriority", i)) e.SetLayoutPriority(i);
    });
    R::Register<EventSystem>("EventSystem", [](EventSystem& es, LayoutProps& p) {
        int i;
        if (p.Get("pixelDragThreshold", i)) es.SetPixelDragThreshold(i);
    });
    R::Register<EventTrigger>("EventTrigger");
}

// None of the names above is registered until this is called. It may be called repeatedly and from
// several threads: the first call registers, callers that arrive meanwhile wait for it to finish,
// and later ones return at once. If registration throws, the flag stays unset and the next call
// tries again.
void RegisterUiComponents() {
    static std::once_flag once;
    std::call_once(once, RegisterWidgets);
}

}  // namespace engine
