#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Fonts.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine::render {

std::string StripRichText(const std::string& text) {
    static const char* kTags[] = {"color", "b", "i", "size", "material", "quad"};
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                if (!tag.empty() && tag[0] == '/') tag.erase(0, 1);
                std::string name = tag.substr(0, tag.find('='));
                if (std::any_of(std::begin(kTags), std::end(kTags), [&](const char* t) { return name == t; })) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

static TextAlign ToAlign(TextAnchor a) { return static_cast<TextAlign>(static_cast<int>(a)); }

static Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

static bool AxisAligned(const DrawItem& item) { return std::fabs(std::fmod(item.rotation, 360.f)) < 0.01f; }

// Target-pixel rectangle of reference-unit bounds.
static Rect ToTargetRect(const Letterbox& box, Rect r) {
    Vector2 tl = box.ToTarget({r.x, r.yMax()});
    return {tl.x, tl.y, r.width * box.scale, r.height * box.scale};
}

static void DrawMeshItem(Painter& p, const Letterbox& box, const DrawItem& item, const std::string& texture,
                         Color extra) {
    UIMesh mesh = item.WorldMesh();
    if (mesh.vertices.empty()) return;
    std::vector<MeshVertex> verts;
    verts.reserve(mesh.vertices.size());
    for (auto& v : mesh.vertices) verts.push_back({box.ToTarget(v.position), Mul(v.color, extra), v.uv});
    p.DrawMesh(verts, mesh.indices, texture);
}

static void DrawImageItem(Painter& p, const Letterbox& box, const DrawItem& item) {
    const Image* img = item.image;
    const SpritePtr& sprite = img->sprite();
    if (sprite && sprite->texture) {
        DrawMeshItem(p, box, item, sprite->texture->path, Color::White());
        return;
    }
    Color spriteColor = sprite ? sprite->color : Color::White();
    bool plainShape = img->type() == Image::Type::Simple || img->type() == Image::Type::Sliced;
    if (sprite && plainShape && AxisAligned(item) && sprite->shape != SpriteShape::Rect) {
        Rect r = ToTargetRect(box, item.bounds);
        Color c = Mul(item.color, spriteColor);
        if (sprite->shape == SpriteShape::Circle)
            p.FillEllipse(r, c);
        else
            p.FillRoundedRect(r, sprite->cornerRadius * std::fabs(item.scale.y) * box.scale, c);
        return;
    }
    if (plainShape && AxisAligned(item) && (!sprite || sprite->shape == SpriteShape::Rect) &&
        (img->type() == Image::Type::Simple || img->fillCenter())) {
        p.FillRect(ToTargetRect(box, item.bounds), Mul(item.color, spriteColor));
        return;
    }
    DrawMeshItem(p, box, item, {}, spriteColor);
}

static void DrawTextItem(Painter& p, const Letterbox& box, const DrawItem& item) {
    const Text* t = item.text;
    if (t->text().empty() || item.color.a <= 0) return;
    float scale = std::fabs(item.scale.y) * box.scale;
    float px = static_cast<float>(t->fontSize()) * scale;
    if (px < 1) return;
    std::vector<std::string> lines = t->lines();
    float lineHeight = FontMetrics::Get().LineHeight(t->settings(0)) * scale;
    bool bold = t->fontStyle() == FontStyle::Bold || t->fontStyle() == FontStyle::BoldAndItalic;
    Rect r = ToTargetRect(box, item.bounds);
    float total = lineHeight * static_cast<float>(lines.size());
    int a = static_cast<int>(t->alignment());
    int row = a / 3;
    float y = row == 0 ? r.y : row == 1 ? r.y + (r.height - total) / 2 : r.yMax() - total;
    for (auto& line : lines) {
        std::string shown = t->supportRichText() ? StripRichText(line) : line;
        p.DrawText(shown, px, item.color, {r.x, y, r.width, lineHeight}, ToAlign(t->alignment()), bold, false);
        y += lineHeight;
    }
}

UiFrameStats DrawUi(Painter& painter, const Letterbox& box) {
    UiFrameStats stats;
    UISystem* ui = UISystem::Find();
    if (!ui) return stats;
    ui->UpdateCanvases();
    std::vector<DrawItem> items = ui->CollectDrawables();
    for (const DrawItem& item : items) {
        if (item.clipped) {
            Rect c = ToTargetRect(box, item.clipRect);
            painter.SetClip(c);
        } else {
            painter.SetClip(Rect{box.offsetX, box.offsetY, 1080 * box.scale, 1920 * box.scale});
        }
        switch (item.kind) {
            case DrawItem::Kind::Text:
                DrawTextItem(painter, box, item);
                ++stats.texts;
                break;
            case DrawItem::Kind::Image:
                DrawImageItem(painter, box, item);
                ++stats.images;
                break;
            case DrawItem::Kind::Mesh: {
                auto tex = item.graphic->mainTexture();
                DrawMeshItem(painter, box, item, tex ? tex->path : std::string(), Color::White());
                break;
            }
        }
        ++stats.items;
    }
    painter.SetClip(std::nullopt);
    return stats;
}

}  // namespace engine::render
