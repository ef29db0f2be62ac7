/*
 * Draws a segment as a stretched image, or a drag band from a fixed point to the finger. InitLine
 * lays line and hidLine over the same segment and shows one of them by type. A type 1 line begins
 * as hidLine and turns into line when SetLine brings the same colour a second time, so the tint
 * serves as the count of passes. The drag calls work on onLine, which Update places while isClick
 * is set.
 */
#include "modes/line/onestroke/OneLine_line.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

using engine::Color;
using engine::Image;
using engine::Vector3;

namespace {

void Show(Image* image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

bool Shown(const Image* image) {
    return image && image->gameObject()->activeSelf();
}

void Tint(Image* image, Color color) {
    if (image) image->SetColor(color);
}

// Centred between the points, turned by `rotation`, as long as their distance.
void Place(Image* image, Vector3 p1, Vector3 p2, float rotation) {
    auto* rt = image ? image->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    rt->SetLocalPosition(OneLine_line::GetMidpoint(p1, p2));
    rt->SetLocalEulerZ(rotation);
    rt->SetSizeDelta({OneLine_line::distance(p1, p2), OneLine_line::THICKNESS});
}

// The angle between a direction and the up axis, from the dot product of the unit vectors.
float AngleToUp(float dx, float dy) {
    const float length = std::hypot(dx, dy);
    if (length == 0) return 0;
    // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp; the
    // factor turns radians into degrees.
    return std::acos(std::clamp(dy / length, -1.0f, 1.0f)) * 57.29578f;
}

}  // namespace

Vector3 OneLine_line::GetMidpoint(Vector3 p1, Vector3 p2) {
    return {(p1.x + p2.x) / 2, (p1.y + p2.y) / 2, (p1.z + p2.z) / 2};
}

float OneLine_line::distance(Vector3 p1, Vector3 p2) {
    return Vector3::Distance(p1, p2);
}

// Keeps the direction of the line. From (0, 0) to (10, 0) it gives 90, and the caller's 90 - 90
// leaves the image level; the other way round it gives 270, and 90 - 270 = -180 turns the image
// about.
float OneLine_line::GetDirection2(Vector3 point1, Vector3 point2) {
    if (point1.x <= point2.x) return AngleToUp(point2.x - point1.x, point2.y - point1.y);
    return AngleToUp(point1.x - point2.x, point1.y - point2.y) + 180;
}

// Without the half turn, (10, 0) to (0, 0) gives 90 as well, so a sloping or level line tilts the
// same whichever end comes first.
float OneLine_line::GetDirection1(Vector3 point1, Vector3 point2) {
    if (point1.x <= point2.x) return AngleToUp(point2.x - point1.x, point2.y - point1.y);
    return AngleToUp(point1.x - point2.x, point1.y - point2.y);
}

bool OneLine_line::SameColor(Color a, Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}

void OneLine_line::InitLine(Color color, int index, int type_, Vector3 p1, Vector3 p2) {
    Tint(line.Get(), color);
    Tint(hidLine.Get(), color);
    id = index;
    type = type_;
    Place(line.Get(), p1, p2, 90 - GetDirection2(p1, p2));
    Place(hidLine.Get(), p1, p2, 90 - GetDirection1(p1, p2));
    Show(hidLine.Get(), false);
    Show(line.Get(), false);
    if (auto* marker = arrows.Get()) marker->SetActive(false);
    Show(type == 1 ? hidLine.Get() : line.Get(), true);
    Show(onLine.Get(), false);
}

void OneLine_line::SetLine(Color color) {
    // Reads the old tint, so it must come before the Tint calls. The first pass finds the undrawn
    // colour and just tints; the second finds the stroke colour and swaps the images. This relies
    // on the two colours being different.
    if (type == 1 && hidLine && SameColor(hidLine->color(), color)) {
        Show(hidLine.Get(), false);
        Show(line.Get(), true);
    }
    Tint(hidLine.Get(), color);
    Tint(line.Get(), color);
}

// Without isClear a double line goes back one pass, from twice drawn to once or from once to
// undrawn; with it the line ends undrawn whatever it showed.
void OneLine_line::Reset(Color color, bool isClear) {
    if (type == 1) {
        if (Shown(hidLine.Get())) {
            Tint(hidLine.Get(), color);
        } else {
            // Drawn twice: back to the once-drawn look, which keeps the stroke colour.
            Show(line.Get(), false);
            Show(hidLine.Get(), true);
        }
        if (isClear) {
            Show(line.Get(), false);
            Tint(hidLine.Get(), color);
            Show(hidLine.Get(), true);
        }
    }
    Tint(line.Get(), color);
    Show(onLine.Get(), false);
    isClick = false;
}

void OneLine_line::ClickDown(Vector3 pos) {
    OncClickPonit = pos;
    isClick = true;
    Show(onLine.Get(), true);
}

void OneLine_line::ClickUp() {
    Show(onLine.Get(), false);
    isClick = false;
}

void OneLine_line::Clear() {
    Show(line.Get(), false);
    Show(onLine.Get(), false);
    isClick = false;
}

void OneLine_line::Update() {
    Image* band = onLine.Get();
    if (!isClick || !band || engine::Input::touchCount() == 0) return;
    // Place writes a local position, so the touch is converted into the space of the band's
    // parent.
    engine::GameObject* holder = band->gameObject()->parent();
    auto* parent = holder ? holder->GetComponent<engine::RectTransform>() : nullptr;
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            parent, engine::Input::GetTouch(0).position, local))
        return;
    const Vector3 finger{local.x, local.y, 0};
    Place(band, OncClickPonit, finger, 90 - GetDirection2(OncClickPonit, finger));
}
