/*
 * Turns the UI system's list of drawables into Painter calls in target pixels, keeping the order
 * of the list. For each item DrawUi first works out the animator's Look, then sets the clip, then
 * hands the item to the text, image or mesh drawer, and last lays the flow light over it. The Look
 * travels two ways: it is folded into a copy of the item for shapes and text drawn from bounds,
 * and passed separately to DrawMeshItem, which applies it vertex by vertex. The painter's clip is
 * shared state, so each step must set or restore it before the next one draws.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Fonts.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine::render {

std::string StripRichText(const std::string& text) {
    return Text::StripRichText(text);
}

// The cast relies on both enums listing the nine anchors in the same order; reordering either one
// would misplace text without a compile error.
static TextAlign ToAlign(TextAnchor a) {
    return static_cast<TextAlign>(static_cast<int>(a));
}

static Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Turned by a whole number of quarter turns, so its bounds are its own rectangle: a shape drawn
// there looks the same (a turned terminal circle stays a circle).
static bool AxisAligned(const DrawItem& item) {
    // std::remainder gives a value from -45 to 45, so 90, 180 and -270 all yield 0 while 45 does
    // not pass. The tolerance absorbs float error: 89.995 still counts as a quarter turn.
    return std::fabs(std::remainder(item.rotation, 90.f)) < 0.01f;
}

// Target-pixel rectangle of reference-unit bounds.
static Rect ToTargetRect(const Letterbox& box, Rect r) {
    // The top edge in reference units is yMax because y points up there; it becomes the smallest y
    // in the target. Sizes take the scale alone, without the offset.
    Vector2 tl = box.ToTarget({r.x, r.yMax()});
    return {tl.x, tl.y, r.width * box.scale, r.height * box.scale};
}

// An animator's look on top of what the graphic itself says (see WithAnimatorLook).
struct Look {
    Color color = Color::White();
    float scale = 1;
    // In reference units; it has no effect while scale is 1.
    Vector2 pivot;
};

static void DrawMeshItem(Painter& p, const Letterbox& box, const DrawItem& item, const std::string& texture,
                         Color extra, const Look& look) {
    UIMesh mesh = item.WorldMesh();
    if (mesh.vertices.empty()) return;
    std::vector<MeshVertex> verts;
    verts.reserve(mesh.vertices.size());
    // Three colours multiply per vertex: the mesh's own, `extra` from the caller and the
    // animator's.
    Color tint = Mul(extra, look.color);
    for (auto& v : mesh.vertices) {
        // Scaling happens in reference units, before the y flip, because the pivot is in those
        // units. With pivot x 100 and scale 2, a vertex at x 130 moves to 160.
        Vector2 pos = look.pivot + (v.position - look.pivot) * look.scale;
        verts.push_back({box.ToTarget(pos), Mul(v.color, tint), v.uv});
    }
    p.DrawMesh(verts, mesh.indices, texture);
}

// Picks the cheapest form that still looks right: a textured mesh, a circle or rounded rectangle,
// a plain rectangle, and the item's mesh for whatever remains, such as tilted shapes. The shape
// branches use the item's bounds and colour, which already hold the animator's look; only the mesh
// calls need `look`.
static void DrawImageItem(Painter& p, const Letterbox& box, const DrawItem& item, const Look& look) {
    const Image* img = item.image;
    const SpritePtr& sprite = img->sprite();
    if (sprite && sprite->texture) {
        // White is passed here, so a sprite's own colour has no effect once it has a texture.
        DrawMeshItem(p, box, item, sprite->texture->path, Color::White(), look);
        return;
    }
    Color spriteColor = sprite ? sprite->color : Color::White();
    bool plainShape = img->type() == Image::Type::Simple || img->type() == Image::Type::Sliced;
    // A tilted item's bounds are larger than the item itself, so filling them is right only when
    // it is axis aligned.
    if (sprite && plainShape && AxisAligned(item) && sprite->shape != SpriteShape::Rect) {
        Rect r = ToTargetRect(box, item.bounds);
        Color c = Mul(item.color, spriteColor);
        if (sprite->shape == SpriteShape::Circle)
            p.FillEllipse(r, c);
        else
            p.FillRoundedRect(r, sprite->cornerRadius * std::fabs(item.scale.y) * box.scale, c);
        return;
    }
    // A sliced image with fillCenter off must go to the mesh, since a filled rectangle would cover
    // its hollow middle.
    if (plainShape && AxisAligned(item) && (!sprite || sprite->shape == SpriteShape::Rect) &&
        (img->type() == Image::Type::Simple || img->fillCenter())) {
        p.FillRect(ToTargetRect(box, item.bounds), Mul(item.color, spriteColor));
        return;
    }
    DrawMeshItem(p, box, item, {}, spriteColor, look);
}

static void DrawTextItem(Painter& p, const Letterbox& box, const DrawItem& item) {
    const Text* t = item.text;
    if (t->text().empty() || item.color.a <= 0) return;
    // Font size and line height both take this factor, so they stay in proportion. Only the
    // vertical scale counts, and its sign is dropped.
    float scale = std::fabs(item.scale.y) * box.scale;
    float px = static_cast<float>(t->fontSize()) * scale;
    if (px < 1) return;
    // The text has already been split into lines, so wrapping is turned off in the DrawText call
    // below; a second wrap would break the row positions.
    std::vector<std::string> lines = t->lines();
    float lineHeight = FontMetrics::Get().LineHeight(t->settings(0)) * scale;
    bool bold = t->fontStyle() == FontStyle::Bold || t->fontStyle() == FontStyle::BoldAndItalic;
    Rect r = ToTargetRect(box, item.bounds);
    float total = lineHeight * static_cast<float>(lines.size());
    int a = static_cast<int>(t->alignment());
    // Anchors come in threes per row: MiddleRight is 5, and 5 / 3 gives row 1, the middle. Three
    // lines of 20 in a box 100 high then start 20 below its top. Text taller than the box
    // overflows both ends when centred and the top when anchored low.
    int row = a / 3;
    float y = row == 0 ? r.y : row == 1 ? r.y + (r.height - total) / 2 : r.yMax() - total;
    for (auto& line : lines) {
        std::string shown = t->supportRichText() ? StripRichText(line) : line;
        p.DrawText(shown, px, item.color, {r.x, y, r.width, lineHeight}, ToAlign(t->alignment()), bold,
                   false);
        y += lineHeight;
    }
}

// What an animator's current state does to the look of its object's graphics:
// tint and fade the colour, scale about the animator's object.
static DrawItem WithAnimatorLook(const DrawItem& item, Look& lookOut) {
    DrawItem out = item;
    if (!item.gameObject) return out;
    const Animator* anim = item.gameObject->GetComponentInParent<Animator>();
    if (!anim || !anim->isActiveAndEnabled()) return out;
    AnimatorLook look = anim->CurrentLook();
    // The factors multiply: a tint with alpha 0.5 and a separate alpha of 0.5 leave 0.25.
    if (look.tint) lookOut.color = Mul(lookOut.color, *look.tint);
    if (look.alpha) lookOut.color.a *= *look.alpha;
    out.color = Mul(out.color, lookOut.color);
    if (look.scale) {
        // Only y is read and used for both axes, so the scaling is uniform.
        float k = look.scale->y;
        Vector3 p = anim->gameObject()->transform().position();
        lookOut.pivot = {p.x, p.y};
        lookOut.scale = k;
        auto sc = [&](Vector2 v) { return Vector2{p.x + (v.x - p.x) * k, p.y + (v.y - p.y) * k}; };
        for (auto& c : out.corners) c = sc(c);
        Vector2 lo = sc({item.bounds.x, item.bounds.y}), hi = sc({item.bounds.xMax(), item.bounds.yMax()});
        // A negative scale swaps the two corners, hence min and fabs. With the pivot at 0 and
        // scale -1, bounds from 10 to 30 become x -30 with width 20.
        out.bounds = {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x),
                      std::fabs(hi.y - lo.y)};
        // Text size and corner radius are computed from this scale, not from the bounds, so it has
        // to follow too.
        out.scale = out.scale * k;
    }
    return out;
}

// A material's flow light: a slanted band of light across the graphic, swept from beyond its
// left edge (offset x 0) to beyond its right edge (offset x -1) by the texture's offset.
static void DrawFlowLight(Painter& p, const Letterbox& box, const DrawItem& item, Rect clip) {
    const Material* m = item.graphic ? item.graphic->material() : nullptr;
    if (!m || !m->HasTexture(Material::FLOW_LIGHT) || item.color.a <= 0) return;
    const float along = std::clamp(-m->GetTextureOffset(Material::FLOW_LIGHT).x, 0.f, 1.f);
    const Rect r = ToTargetRect(box, item.bounds);
    const float w = r.width * 0.3f, slant = r.height * 0.25f;
    // At 0 the band just touches the left edge from outside and at 1 the right edge. For x 0,
    // width 100 and height 40, w is 30 and slant 10, so cx runs from -25 to 125 and the band's
    // extent reaches 0 and then starts at 100.
    const float cx = r.x - w / 2 - slant + along * (r.width + w + 2 * slant);
    const Vector2 band[4] = {{cx - w / 2 + slant, r.y},
                             {cx + w / 2 + slant, r.y},
                             {cx + w / 2 - slant, r.yMax()},
                             {cx - w / 2 - slant, r.yMax()}};
    // Only over the graphic, and within what already clips it.
    const float x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
    const float x1 = std::min(clip.xMax(), r.xMax()), y1 = std::min(clip.yMax(), r.yMax());
    if (x1 <= x0 || y1 <= y0) return;
    p.SetClip(Rect{x0, y0, x1 - x0, y1 - y0});
    p.FillQuad(band, Color(1, 1, 1, 0.5f * item.color.a));
    p.SetClip(clip);
}

static void DrawEffects(Painter& p, const Letterbox& box) {
    for (ParticleSystem* ps : GameObject::FindObjectsOfType<ParticleSystem>()) {
        if (!ps->IsVisible()) continue;
        for (const auto& dot : ps->LiveDots()) {
            // At least one pixel across, so small dots do not vanish in a small target.
            float d = std::max(1.f, dot.size * box.scale);
            Vector2 c = box.ToTarget({dot.position.x, dot.position.y});
            p.FillEllipse({c.x - d / 2, c.y - d / 2, d, d}, dot.color);
        }
    }
    for (TrailRenderer* tr : GameObject::FindObjectsOfType<TrailRenderer>()) {
        if (!tr->IsVisible()) continue;
        const auto& pts = tr->Points();
        // The lower bound keeps the division by life below from dividing by zero.
        float life = std::max(1e-3f, tr->time());
        for (size_t i = 1; i < pts.size(); ++i) {
            float t = std::clamp(pts[i].age / life, 0.f, 1.f);
            Color c = Color::Lerp(tr->startColor(), tr->endColor(), t);
            float w = std::max(1.f, (tr->startWidth() + (tr->endWidth() - tr->startWidth()) * t) *
                                        tr->widthMultiplier() * box.scale);
            Vector2 a = box.ToTarget({pts[i - 1].position.x, pts[i - 1].position.y});
            Vector2 b = box.ToTarget({pts[i].position.x, pts[i].position.y});
            Vector2 d = b - a;
            float len = d.Magnitude();
            // Coinciding points have no direction, and normalising by a zero length would spoil
            // the quad.
            if (len < 1e-3f) continue;
            // Perpendicular to the segment and half the width long: for d (10, 0) and w 4 it is 2
            // pixels vertically, giving a band 4 thick.
            Vector2 n{-d.y / len * w / 2, d.x / len * w / 2};
            Vector2 q[4] = {a + n, b + n, b - n, a - n};
            p.FillQuad(q, c);
        }
    }
}

UiFrameStats DrawUi(Painter& painter, const Letterbox& box) {
    UiFrameStats stats;
    UISystem* ui = UISystem::Find();
    if (!ui) return stats;
    // The frame has laid the canvases out already (its canvas phase); drawing only reads them.
    std::vector<DrawItem> items = ui->CollectDrawables();
    for (const DrawItem& original : items) {
        // A fresh Look per item, so one animator's tint or scale cannot carry over to the next.
        Look look;
        DrawItem item = WithAnimatorLook(original, look);
        // Without its own clip an item is held to the letterboxed canvas, which keeps it off the
        // bars around it. The animator's scale does not change clipRect.
        const Rect clip = item.clipped ? ToTargetRect(box, item.clipRect)
                                       : Rect{box.offsetX, box.offsetY, Screen::kReferenceWidth * box.scale,
                                              Screen::kReferenceHeight * box.scale};
        painter.SetClip(clip);
        switch (item.kind) {
            case DrawItem::Kind::Text:
                DrawTextItem(painter, box, item);
                // Counts items handed over, including texts that DrawTextItem skips as empty,
                // transparent or too small.
                ++stats.texts;
                break;
            case DrawItem::Kind::Image:
                DrawImageItem(painter, box, item, look);
                ++stats.images;
                break;
            case DrawItem::Kind::Mesh: {
                auto tex = item.graphic->mainTexture();
                DrawMeshItem(painter, box, item, tex ? tex->path : std::string(), Color::White(), look);
                break;
            }
        }
        DrawFlowLight(painter, box, item, clip);
        ++stats.items;
    }
    // Undoes the last item's clip, which would otherwise cut off the effects.
    painter.SetClip(Rect{box.offsetX, box.offsetY, Screen::kReferenceWidth * box.scale,
                         Screen::kReferenceHeight * box.scale});
    DrawEffects(painter, box);
    painter.SetClip(std::nullopt);
    return stats;
}

}  // namespace engine::render
