#pragma once
// The layout interfaces and the size queries layout groups and fitters use.
// Values below zero mean "not set".
namespace engine {

class RectTransform;

// Something that reports the size it would like (texts, images, groups, LayoutElement).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const { return 0; }
};

// Something that sets rectangles: groups set their children, fitters themselves.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

namespace LayoutUtility {
// axis 0 is horizontal, 1 vertical.
float GetMinSize(const RectTransform* rect, int axis);
float GetPreferredSize(const RectTransform* rect, int axis);
float GetFlexibleSize(const RectTransform* rect, int axis);
inline float GetMinWidth(const RectTransform* r) {
    return GetMinSize(r, 0);
}
inline float GetPreferredWidth(const RectTransform* r) {
    return GetPreferredSize(r, 0);
}
inline float GetFlexibleWidth(const RectTransform* r) {
    return GetFlexibleSize(r, 0);
}
inline float GetMinHeight(const RectTransform* r) {
    return GetMinSize(r, 1);
}
inline float GetPreferredHeight(const RectTransform* r) {
    return GetPreferredSize(r, 1);
}
inline float GetFlexibleHeight(const RectTransform* r) {
    return GetFlexibleSize(r, 1);
}
}  // namespace LayoutUtility

}  // namespace engine
