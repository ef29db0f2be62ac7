/*
 * Builds the mesh for a sprite or a plain coloured rectangle and reports the sprite's preferred
 * size to layout. Setters store a value and mark the graphic dirty; OnPopulateMesh later works out
 * the drawing rectangle, the texture area and the tint, and hands them to one of three builders by
 * type. The builders work from positions and texture coordinates that move together, so a partly
 * filled picture is cropped and not squashed.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetSprite(SpritePtr sprite) {
    if (sprite == m_sprite) return;
    m_sprite = std::move(sprite);
    // A new sprite can change the texture and the preferred size as well as the vertices, so more
    // is marked than in the setters below.
    SetAllDirty();
}

void Image::SetSprite(const std::string& path) {
    // An empty path clears the sprite without going to the loader.
    SetSprite(path.empty() ? SpritePtr{} : Sprites::Load(path));
}

void Image::SetType(Type t) {
    m_type = t;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
    m_fillMethod = m;
    SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
    // NaN would pass through std::clamp unchanged and reach the mesh, so a value that is not
    // finite becomes 0; that includes positive infinity.
    float a = std::isfinite(amount) ? std::clamp(amount, 0.f, 1.f) : 0.f;
    if (a == m_fillAmount) return;
    m_fillAmount = a;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool cw) {
    m_fillClockwise = cw;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
    // The origin indexes tables of four entries when a radial fill is built, so it must stay
    // within 0 to 3.
    m_fillOrigin = std::clamp(origin, 0, 3);
    SetVerticesDirty();
}
void Image::SetFillCenter(bool on) {
    m_fillCenter = on;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool on) {
    m_preserveAspect = on;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    if (!m_sprite) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Bringing the anchors together makes the size delta the actual size, whatever the parent's
    // size is.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(m_sprite->size);
}

std::shared_ptr<const Texture2D> Image::mainTexture() const {
    return m_sprite ? m_sprite->texture : nullptr;
}

float Image::preferredWidth() const {
    if (!m_sprite) return 0;
    // The borders are the part that should not be squeezed, so they set the preferred size; the
    // middle can take any width.
    if (m_type == Type::Sliced || m_type == Type::Tiled)
        return m_sprite->border.left + m_sprite->border.right;
    return m_sprite->size.x;
}

float Image::preferredHeight() const {
    if (!m_sprite) return 0;
    if (m_type == Type::Sliced || m_type == Type::Tiled)
        return m_sprite->border.bottom + m_sprite->border.top;
    return m_sprite->size.y;
}

Rect Image::DrawingRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (!m_preserveAspect || !m_sprite || m_sprite->size.x <= 0 || m_sprite->size.y <= 0) return r;
    if (m_type != Type::Simple && m_type != Type::Filled) return r;
    // Fits the sprite inside the rectangle and uses the pivot to split the leftover. A 200 by 100
    // sprite in a 100 by 100 rectangle has ratio 2 against 1, so its height becomes 50 and, at
    // pivot 0.5, it moves up by 25.
    float spriteRatio = m_sprite->size.x / m_sprite->size.y;
    // A rectangle without height gets ratio 0, which avoids the division and selects the branch
    // that derives the height from the width.
    float rectRatio = r.height > 0 ? r.width / r.height : 0;
    Vector2 pivot = rt->pivot();
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::OnPopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    Rect r = DrawingRect();
    Rect uv = m_sprite ? m_sprite->uvRect() : Rect{0, 0, 1, 1};
    Color c = color();
    // A drawn sprite is a white picture in its own colour, tinted by the image's.
    if (m_sprite && m_sprite->isDrawn()) {
        const Color& sc = m_sprite->color;
        c = {c.r * sc.r, c.g * sc.g, c.b * sc.b, c.a * sc.a};
    }
    switch (m_type) {
        case Type::Sliced:
        case Type::Tiled:
            // The sliced builder reads the sprite without checking it, so this test must stay
            // ahead of the call. Without borders a single quad gives the same picture.
            if (m_sprite && !m_sprite->border.IsZero()) {
                PopulateSliced(mesh, r, uv, c);
                return;
            }
            PopulateSimple(mesh, r, uv, c);
            return;
        case Type::Filled:
            PopulateFilled(mesh, r, uv, c);
            return;
        case Type::Simple:
        default:
            PopulateSimple(mesh, r, uv, c);
            return;
    }
}

void Image::PopulateSimple(UIMesh& mesh, const Rect& r, Rect uv, Color c) const {
    mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, c, uv);
}

void Image::PopulateSliced(UIMesh& mesh, const Rect& r, Rect uv, Color c) const {
    const SpriteBorder& b = m_sprite->border;
    Vector2 size = m_sprite->size;
    // Borders shrink together when the rectangle is smaller than they are.
    float sx = b.left + b.right > r.width && b.left + b.right > 0 ? r.width / (b.left + b.right) : 1;
    float sy = b.bottom + b.top > r.height && b.bottom + b.top > 0 ? r.height / (b.bottom + b.top) : 1;
    // Four cut lines on each axis make the nine cells. With borders of 30 and 30 in a width of 40,
    // the scale is 2/3, each border takes 20 and the middle has no width.
    float xs[4] = {r.xMin(), r.xMin() + b.left * sx, r.xMax() - b.right * sx, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b.bottom * sy, r.yMax() - b.top * sy, r.yMax()};
    // Texture cuts use the unscaled borders, so a shrunken border still shows its whole artwork. A
    // border of 10 on a sprite 100 wide takes a tenth of the texture area.
    float us[4] = {uv.xMin(), uv.xMin() + (size.x > 0 ? b.left / size.x * uv.width : 0),
                   uv.xMax() - (size.x > 0 ? b.right / size.x * uv.width : 0), uv.xMax()};
    float vs[4] = {uv.yMin(), uv.yMin() + (size.y > 0 ? b.bottom / size.y * uv.height : 0),
                   uv.yMax() - (size.y > 0 ? b.top / size.y * uv.height : 0), uv.yMax()};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1 && !m_fillCenter) continue;
            // Drops cells with no area, which come from missing borders or from a middle that has
            // been squeezed away.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, c,
                         {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
        }
    }
}

void Image::PopulateFilled(UIMesh& mesh, const Rect& r, Rect uv, Color c) const {
    float f = m_fillAmount;
    if (f <= 0) return;
    // Turns a point of the unit square into a position and its matching texture coordinate, so the
    // shapes below need to be worked out only once.
    auto map = [&](Vector2 n) {
        return std::pair<Vector2, Vector2>{{r.x + n.x * r.width, r.y + n.y * r.height},
                                           {uv.x + n.x * uv.width, uv.y + n.y * uv.height}};
    };
    if (m_fillMethod == FillMethod::Horizontal || m_fillMethod == FillMethod::Vertical) {
        Vector2 n0{0, 0}, n1{1, 1};
        bool horizontal = m_fillMethod == FillMethod::Horizontal;
        // Only origin 1 means the right or top end; other values fill from the left or bottom.
        bool fromEnd = m_fillOrigin == 1;
        float& lo = horizontal ? n0.x : n0.y;
        float& hi = horizontal ? n1.x : n1.y;
        // A fill of 0.25 covers 0.75 to 1 from the far end, or 0 to 0.25 from the near one.
        if (fromEnd)
            lo = 1 - f;
        else
            hi = f;
        auto [p0, t0] = map(n0);
        auto [p1, t1] = map(n1);
        mesh.AddQuad(p0, p1, c, {t0.x, t0.y, t1.x - t0.x, t1.y - t0.y});
        return;
    }
    // Radial: a fan from the centre of the sweep (the rectangle's centre, the
    // middle of an edge or a corner) in the unit square, then mapped.
    constexpr float kPi = 3.14159265358979323846f;
    const float deg = kPi / 180.f;
    Vector2 centre;
    float startDeg = 0, total = 360;
    bool cw = m_fillClockwise;
    int o = m_fillOrigin;
    if (m_fillMethod == FillMethod::Radial360) {
        centre = {0.5f, 0.5f};
        // Angles run counterclockwise from the right, in degrees, so the entries point down,
        // right, up and left, in the order of Origin360.
        static const float starts[4] = {-90, 0, 90, 180};
        startDeg = starts[o];
    } else if (m_fillMethod == FillMethod::Radial180) {
        total = 180;
        static const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        // The two tables hold opposite ends of the same half turn. From the bottom edge, clockwise
        // starts at 180 on the left and counterclockwise at 0 on the right.
        static const float cwStarts[4] = {180, 90, 0, -90};
        static const float ccwStarts[4] = {0, -90, 180, 90};
        centre = centres[o];
        startDeg = cw ? cwStarts[o] : ccwStarts[o];
    } else {
        total = 90;
        // Centres follow the order of Origin90. For the bottom left corner, a clockwise quarter
        // starts pointing up at 90 and ends pointing right at 0.
        static const Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float cwStarts[4] = {90, 0, -90, 180};
        static const float ccwStarts[4] = {0, -90, 180, 90};
        centre = centres[o];
        startDeg = cw ? cwStarts[o] : ccwStarts[o];
    }
    float dir = cw ? -1.f : 1.f;
    float a0 = startDeg * deg, sweep = total * f * deg;
    // Follows a ray from the centre to the nearest side of the unit square. From the middle at
    // angle 0 the right side is 0.5 away, giving (1, 0.5). A nearly parallel side counts as very
    // far, so rounding in the sine or cosine cannot select it.
    auto edgePoint = [&](float a) {
        float dx = std::cos(a), dy = std::sin(a);
        float tx = dx > 1e-6f ? (1 - centre.x) / dx : dx < -1e-6f ? -centre.x / dx : 1e9f;
        float ty = dy > 1e-6f ? (1 - centre.y) / dy : dy < -1e-6f ? -centre.y / dy : 1e9f;
        float t = std::min(tx, ty);
        return Vector2{std::clamp(centre.x + t * dx, 0.f, 1.f), std::clamp(centre.y + t * dy, 0.f, 1.f)};
    };
    std::vector<std::pair<float, Vector2>> pts;
    pts.push_back({0, edgePoint(a0)});
    static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (auto& k : corners) {
        Vector2 d = k - centre;
        // A corner that is itself the centre has no direction and adds nothing to the outline.
        if (d.SqrMagnitude() < 1e-8f) continue;
        // Measures how far along the sweep the corner lies, wrapped to one positive turn.
        // Clockwise from -90, the top left corner at 135 gives -225, which wraps to 135.
        float diff = dir * (std::atan2(d.y, d.x) - a0);
        diff = std::fmod(diff, 2 * kPi);
        if (diff < 0) diff += 2 * kPi;
        // Corners at either end of the sweep are left out because the end points already cover
        // them.
        if (diff > 1e-5f && diff < sweep - 1e-5f) pts.push_back({diff, k});
    }
    pts.push_back({sweep, edgePoint(a0 + dir * sweep)});
    // Only the corners are sorted; the start and end points are already in place.
    std::sort(pts.begin() + 1, pts.end() - 1, [](auto& a, auto& b) { return a.first < b.first; });
    auto [cp, ct] = map(centre);
    int ci = mesh.AddVertex(cp, c, ct);
    int prev = -1;
    // Joins neighbouring outline points to the shared centre vertex. A full 360 fill has 6 points,
    // the start, four corners and the end, and so makes 5 triangles.
    for (auto& [d, n] : pts) {
        auto [p, t] = map(n);
        int vi = mesh.AddVertex(p, c, t);
        if (prev >= 0) mesh.AddTriangle(ci, prev, vi);
        prev = vi;
    }
}

}  // namespace engine
