/*
 * Draws shapes, images, meshes and text through an SDL renderer, into a window or an offscreen
 * surface whose pixels can be read back or saved as PNG. Painter's calls work in target pixels
 * with y going down and hand their vertices to Impl, which owns the renderer and the caches of
 * image and text textures. Axis-aligned shapes are snapped to whole pixels and filled or copied as
 * rectangles, while the rest goes to Geometry as triangles. The stored width and height drive
 * clipping and the off-target checks, so RefreshSize has to follow a window resize. Blending is
 * the renderer's resting state, and a clip stays in force until SetClip or Clear changes it.
 */
#include "engine/render/Painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Fonts.h"
#include "engine/resources/Resources.h"

namespace engine::render {

// ---------- letterbox ----------

Letterbox Letterbox::Fit(int w, int h, float refW, float refH) {
    // The smaller of the two ratios lets the whole reference area fit, and the offsets centre it.
    // A 1280x960 reference in a 1920x1080 target gives min(1.5, 1.125) = 1.125, so it is 1440 wide
    // with 240 pixels left free on either side.
    Letterbox lb;
    lb.targetWidth = w;
    lb.targetHeight = h;
    lb.scale = std::min(w / refW, h / refH);
    lb.offsetX = (w - refW * lb.scale) / 2;
    lb.offsetY = (h - refH * lb.scale) / 2;
    return lb;
}

// Reference y counts up from the bottom and target y down from the top, hence the subtraction.
// With scale 1.125, offsetX 240 and a height of 1080, reference (0, 0) lands at (240, 1080), the
// lower left of the picture.
Vector2 Letterbox::ToTarget(Vector2 ref) const {
    return {offsetX + ref.x * scale, targetHeight - (offsetY + ref.y * scale)};
}

Vector2 Letterbox::ToReference(Vector2 t) const {
    // A target of no size gives a scale of 0, which cannot be divided by.
    if (scale <= 0) return {};
    return {(t.x - offsetX) / scale, (targetHeight - t.y - offsetY) / scale};
}

// ---------- guarding the rasteriser ----------
//
// Layout arithmetic can still produce coordinates no screen has (a chain of large scales,
// a rectangle from a bad asset). SDL's software renderer turns them into ints and writes
// out of bounds, so nothing reaches it unchecked: rectangles are clipped to the target
// first, and triangles, which cannot be clipped exactly here, are left out when any corner
// is not finite or lies beyond a wide margin around the target.

static bool Finite(Rect r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// Past this many target sizes beyond its edges, nothing drawn can show.
static float Margin(int width, int height) {
    // For 1920x1080 this is 7680 pixels. The 1 in the list keeps the margin above zero for an
    // empty target.
    return 4.f * static_cast<float>(std::max({width, height, 1}));
}

// The part of `r` inside the target, or nothing. Negative sizes count from the far edge.
static std::optional<Rect> ClipToTarget(Rect r, int width, int height) {
    if (!Finite(r)) return std::nullopt;
    // The sums are done in double because two finite floats can add up to more than a float holds.
    // A rectangle at x 50 with width -20 becomes 30 to 50.
    double x0 = std::min<double>(r.x, double(r.x) + r.width),
           x1 = std::max<double>(r.x, double(r.x) + r.width);
    double y0 = std::min<double>(r.y, double(r.y) + r.height),
           y1 = std::max<double>(r.y, double(r.y) + r.height);
    x0 = std::max(x0, 0.0);
    y0 = std::max(y0, 0.0);
    x1 = std::min(x1, static_cast<double>(width));
    y1 = std::min(y1, static_cast<double>(height));
    // Rectangles that only touch the target's edge, or have no area, count as nothing.
    if (!(x1 > x0 && y1 > y0)) return std::nullopt;
    return Rect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                static_cast<float>(y1 - y0)};
}

// Edges land on whole pixels, the one a pixel's centre decides: two shapes that share an
// edge then share it exactly, with no seam and no overlap, whatever the scale.
static float Snap(float v) {
    // Halves go up on both sides of zero: 2.5 gives 3 and -0.5 gives 0. Rounding halves away from
    // zero would shift edges differently left and right of the origin.
    return std::floor(v + 0.5f);
}

// Holds the SDL objects and the textures made from them. Textures belong to the renderer that made
// them, so the caches are kept per painter, while the fonts are shared. The window is only
// borrowed: the destructor leaves it alone.
struct Painter::Impl {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    int width = 0, height = 0;

    std::unordered_map<std::string, SDL_Texture*> images;
    // Paths that gave no texture, so the file is not looked up, read and logged again on each
    // draw.
    std::unordered_map<std::string, bool> missingImages;
    std::unordered_map<std::string, SDL_Texture*> textCache;

    ~Impl() {
        // Textures go before the renderer that made them, and the renderer before the surface it
        // draws into.
        for (auto& [k, t] : textCache) SDL_DestroyTexture(t);
        for (auto& [k, t] : images) SDL_DestroyTexture(t);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    FontLibrary& fonts = FontLibrary::Shared();

    Vector2 MeasureLine(const std::string& line, bool bold, int px) {
        return {fonts.LineWidth(line, bold, px), fonts.LineSkip(bold, px)};
    }
    std::vector<std::string> Lines(const std::string& text, bool bold, int px, float wrapWidth) {
        return fonts.Lines(text, bold, px, wrapWidth);
    }

    // Text is rendered in white, so one texture serves any colour through the colour modulation
    // that DrawText sets. The returned pointer holds only until the next call, which may empty the
    // cache; draw with it before asking for another.
    SDL_Texture* TextTexture(const std::string& text, int face, int px) {
        // The text comes last in the key, so colons inside it cannot be confused with the
        // separators: "Hi" in face 1 at 24 pixels is "1:24:Hi".
        std::string key = std::to_string(face) + ":" + std::to_string(px) + ":" + text;
        auto it = textCache.find(key);
        if (it != textCache.end()) return it->second;
        // The cache is emptied as a whole once it holds more than 1024 entries, which bounds it
        // without tracking use. Texts still in view are simply rendered again.
        if (textCache.size() > 1024) {
            for (auto& [k, t] : textCache) SDL_DestroyTexture(t);
            textCache.clear();
        }
        SDL_Texture* tex = nullptr;
        if (TTF_Font* f = fonts.Font(face, px)) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
                tex = SDL_CreateTextureFromSurface(renderer, s);
                SDL_FreeSurface(s);
            }
        }
        // A null result is stored as well, so a text that cannot be rendered is not retried until
        // the cache is next emptied.
        textCache[key] = tex;
        return tex;
    }

    // Gives the cached texture or loads it on first use; the painter keeps ownership. A path that
    // failed once stays missing for this painter's lifetime, even if the file turns up later.
    SDL_Texture* Image(const std::string& path) {
        auto it = images.find(path);
        if (it != images.end()) return it->second;
        if (missingImages.count(path)) return nullptr;
        SDL_Texture* tex = nullptr;
        if (auto file = Resources::ResolvePath(path)) {
            if (SDL_Surface* s = IMG_Load(file->c_str())) {
                tex = SDL_CreateTextureFromSurface(renderer, s);
                SDL_FreeSurface(s);
            } else {
                Log::Warning("image '" + path + "' could not be read: " + IMG_GetError());
            }
        }
        if (!tex) {
            missingImages[path] = true;
            return nullptr;
        }
        // Set once at loading, since the mode stays with the texture; it makes the image's alpha
        // count in both copies and triangles.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        images[path] = tex;
        return tex;
    }

    bool warnedOffTarget = false;

    // Whether every corner is one the rasteriser can take; says once per painter when not.
    bool Drawable(const std::vector<SDL_Vertex>& v) {
        float m = Margin(width, height);
        for (const SDL_Vertex& p : v) {
            float x = p.position.x, y = p.position.y;
            // The test is a negated "inside", because comparisons with NaN are false: a NaN corner
            // fails it just as infinity does.
            if (!(x >= -m && x <= static_cast<float>(width) + m && y >= -m &&
                  y <= static_cast<float>(height) + m)) {
                if (!warnedOffTarget)
                    Log::Warning("drawing: a shape with a corner at (" + std::to_string(x) + ", " +
                                 std::to_string(y) +
                                 "), far off the target or not a number, is left out (said once)");
                warnedOffTarget = true;
                return false;
            }
        }
        return true;
    }

    // Texture coordinates kept half a texel inside the texture, where sampling stays on it.
    std::vector<SDL_Vertex> InsideTexture(SDL_Texture* tex, std::vector<SDL_Vertex> v) {
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        if (tw <= 0 || th <= 0) return v;
        // On a texture 64 texels wide, half a texel is 0.5 / 64 = 0.0078125, so u is held between
        // 0.0078125 and 0.9921875. At one texel wide both limits meet at 0.5.
        const float iu = 0.5f / static_cast<float>(tw), iv = 0.5f / static_cast<float>(th);
        for (SDL_Vertex& p : v) {
            p.tex_coord.x = std::clamp(std::isfinite(p.tex_coord.x) ? p.tex_coord.x : 0.f, iu, 1 - iu);
            p.tex_coord.y = std::clamp(std::isfinite(p.tex_coord.y) ? p.tex_coord.y : 0.f, iv, 1 - iv);
        }
        return v;
    }

    // Draws the two triangles q[0..5] as a copy when they make a rectangle along the axes whose
    // texture runs along the same axes (either way round: a mirror is a flip), in one colour.
    bool CopyQuad(SDL_Texture* tex, const std::vector<SDL_Vertex>& v, const int* q) {
        // Gathers the distinct vertex indices: 0, 1, 2, 0, 2, 3 gives the four corners 0, 1, 2, 3.
        // A fifth one, or fewer than four, means the triangles do not share two vertices as a
        // quad's do.
        int corner[4], n = 0;
        for (int i = 0; i < 6; ++i) {
            bool seen = false;
            for (int k = 0; k < n; ++k) seen |= corner[k] == q[i];
            if (seen) continue;
            if (n == 4) return false;
            corner[n++] = q[i];
        }
        if (n != 4) return false;
        const SDL_Vertex& a = v[corner[0]];
        float x0 = a.position.x, x1 = x0, y0 = a.position.y, y1 = y0;
        for (int k = 1; k < 4; ++k) {
            const SDL_Vertex& p = v[corner[k]];
            // A copy has one modulation colour for the whole picture, so a gradient has to go
            // through the triangles.
            if (std::memcmp(&p.color, &a.color, sizeof a.color) != 0) return false;
            x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
            y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
        }
        if (!(x1 > x0 && y1 > y0)) return false;
        // Each corner sits on the rectangle's corners, and u follows x, v follows y.
        float uAt[2] = {NAN, NAN}, vAt[2] = {NAN, NAN};
        // Slot 0 holds the coordinate at the left or top side and slot 1 the one at the right or
        // bottom, with NAN for not yet seen. The second corner on a side must agree with the
        // first; with a quarter-turned texture u differs along one side, so the quad is refused.
        for (int k = 0; k < 4; ++k) {
            const SDL_Vertex& p = v[corner[k]];
            const int sx = p.position.x == x0 ? 0 : p.position.x == x1 ? 1 : -1;
            const int sy = p.position.y == y0 ? 0 : p.position.y == y1 ? 1 : -1;
            if (sx < 0 || sy < 0) return false;
            if (std::isnan(uAt[sx])) uAt[sx] = p.tex_coord.x;
            if (std::isnan(vAt[sy])) vAt[sy] = p.tex_coord.y;
            if (uAt[sx] != p.tex_coord.x || vAt[sy] != p.tex_coord.y) return false;
        }
        if (!(std::isfinite(uAt[0]) && std::isfinite(uAt[1]) && std::isfinite(vAt[0]) &&
              std::isfinite(vAt[1])))
            return false;
        // A texture span of zero has no direction to copy along, so it is left to the triangles.
        if (uAt[0] == uAt[1] || vAt[0] == vAt[1]) return false;
        // Checked before the casts to int below, which need coordinates in range. A quad too far
        // out counts as dealt with and is dropped.
        if (!Drawable({v[corner[0]], v[corner[1]], v[corner[2]], v[corner[3]]})) return true;
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        // Turns a texture coordinate into a texel edge: 0.25 on a width of 64 gives 16. Values
        // outside 0 to 1 are pulled to the border, so the source rectangle stays inside the
        // texture.
        auto texel = [](float t, int size) {
            return std::clamp(
                static_cast<int>(std::lround(std::clamp(t, 0.f, 1.f) * static_cast<float>(size))), 0, size);
        };
        int sx0 = texel(std::min(uAt[0], uAt[1]), tw), sx1 = texel(std::max(uAt[0], uAt[1]), tw);
        int sy0 = texel(std::min(vAt[0], vAt[1]), th), sy1 = texel(std::max(vAt[0], vAt[1]), th);
        // A span that rounds to nothing is widened to one texel, towards the inside at the far
        // border: 32 to 32 becomes 32 to 33, but 64 to 64 on a width of 64 becomes 63 to 64.
        if (sx1 == sx0) sx1 < tw ? ++sx1 : --sx0;
        if (sy1 == sy0) sy1 < th ? ++sy1 : --sy0;
        const int dx0 = static_cast<int>(Snap(x0)), dx1 = static_cast<int>(Snap(x1));
        const int dy0 = static_cast<int>(Snap(y0)), dy1 = static_cast<int>(Snap(y1));
        if (dx1 <= dx0 || dy1 <= dy0) return true;  // thinner than a pixel: nothing shows
        const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0}, dst{dx0, dy0, dx1 - dx0, dy1 - dy0};
        // The source rectangle runs from low to high, so a coordinate that falls from left to
        // right, or from top to bottom, is expressed as a flip.
        const int flip =
            (uAt[0] > uAt[1] ? SDL_FLIP_HORIZONTAL : 0) | (vAt[0] > vAt[1] ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(tex, a.color.r, a.color.g, a.color.b);
        SDL_SetTextureAlphaMod(tex, a.color.a);
        if (flip)
            SDL_RenderCopyEx(renderer, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        else
            SDL_RenderCopy(renderer, tex, &src, &dst);
        // Modulation is state of the texture, and the texture is cached and shared, so it goes
        // back to plain white and opaque for the next user.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        return true;
    }

    // Draws all or nothing: one corner that Drawable refuses drops the whole shape. Without
    // indices the vertices are taken in order, three to a triangle.
    void Geometry(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, SDL_Texture* tex = nullptr) {
        if (v.empty() || !Drawable(v)) return;
        SDL_RenderGeometry(renderer, tex, v.data(), static_cast<int>(v.size()),
                           idx.empty() ? nullptr : idx.data(), static_cast<int>(idx.size()));
    }
};

// True when the texture runs across the quad's screen axes: going from one corner to the next
// moves along x on the screen but along v in the texture, or the other way round.
static bool QuarterTurned(const std::vector<SDL_Vertex>& v) {
    constexpr float eps = 1e-4f;
    // Walks the closed loop of corners, the last one back to the first. A level edge from (0, 0)
    // to (100, 0) whose u stays at 0 is enough to answer true; slanted edges decide nothing.
    for (size_t i = 0; i < v.size(); ++i) {
        const SDL_Vertex& a = v[i];
        const SDL_Vertex& b = v[(i + 1) % v.size()];
        const bool alongX = std::fabs(b.position.x - a.position.x) > eps;
        const bool alongU = std::fabs(b.tex_coord.x - a.tex_coord.x) > eps;
        const bool alongY = std::fabs(b.position.y - a.position.y) > eps;
        if (alongX && !alongY && !alongU) return true;
    }
    return false;
}

// True when the four corners, in order, go round a rectangle whose sides lie along the axes.
static bool AxisAlignedQuad(const std::vector<SDL_Vertex>& v) {
    if (v.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        const SDL_FPoint a = v[i].position, b = v[(i + 1) % 4].position;
        // An edge that changes both x and y is slanted. The comparison is exact, so a quad that is
        // turned even slightly goes to the triangles instead.
        if (a.x != b.x && a.y != b.y) return false;
    }
    const SDL_FPoint a = v[0].position, c = v[2].position;
    // Opposite corners that share an x or a y mean the quad has collapsed to a line or a point.
    return a.x != c.x && a.y != c.y;
}

static SDL_Color ToSdl(Color c) {
    // Clamps first, so values beyond 1 do not wrap round in a byte; 0.5 gives 127.5, rounded to
    // 128.
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

static bool InitLibraries() {
    // The initialiser of a static local runs once, however many painters are made. Touching the
    // shared library here starts SDL_ttf before any text is rendered.
    static bool ok = [] {
        FontLibrary::Shared();
        IMG_Init(IMG_INIT_PNG);
        return true;
    }();
    return ok;
}

Painter::Painter(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {
    // Other code relies on blending being on: FillRect turns it off for opaque fills and puts it
    // back.
    SDL_SetRenderDrawBlendMode(m_impl->renderer, SDL_BLENDMODE_BLEND);
}

Painter::~Painter() = default;

std::unique_ptr<Painter> Painter::CreateOffscreen(int width, int height) {
    InitLibraries();
    auto impl = std::make_unique<Impl>();
    // RGBA32 means the bytes lie in memory as R, G, B, A on any platform, which is why ReadPixels
    // can copy rows unchanged.
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!impl->surface) {
        Log::Error(std::string("offscreen surface failed: ") + SDL_GetError());
        return nullptr;
    }
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer) {
        Log::Error(std::string("software renderer failed: ") + SDL_GetError());
        // Returning here destroys impl, whose destructor frees the surface already made.
        return nullptr;
    }
    impl->width = width;
    impl->height = height;
    return std::unique_ptr<Painter>(new Painter(std::move(impl)));
}

std::unique_ptr<Painter> Painter::CreateForWindow(void* sdlWindow, bool vsync) {
    InitLibraries();
    auto impl = std::make_unique<Impl>();
    impl->window = static_cast<SDL_Window*>(sdlWindow);
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    impl->renderer = SDL_CreateRenderer(impl->window, -1, flags);
    // Falls back to software drawing when no accelerated renderer can be had; vsync is asked for
    // only in the first attempt.
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        Log::Error(std::string("no renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    // The size is the renderer's output in pixels, which can differ from the window's size on a
    // high-density display.
    SDL_GetRendererOutputSize(impl->renderer, &impl->width, &impl->height);
    return std::unique_ptr<Painter>(new Painter(std::move(impl)));
}

int Painter::Width() const {
    return m_impl->width;
}
int Painter::Height() const {
    return m_impl->height;
}

void Painter::RefreshSize() {
    // An offscreen painter keeps the size of its surface, so there is nothing to ask.
    if (m_impl->window) SDL_GetRendererOutputSize(m_impl->renderer, &m_impl->width, &m_impl->height);
}

void Painter::Clear(Color c) {
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(m_impl->renderer, s.r, s.g, s.b, s.a);
    // Also ends any clip left by SetClip, so drawing after a clear starts with the whole target.
    SDL_RenderSetClipRect(m_impl->renderer, nullptr);
    SDL_RenderClear(m_impl->renderer);
}

void Painter::FillRect(Rect r, Color c) {
    SDL_Color s = ToSdl(c);
    if (s.a == 0) return;
    auto clipped = ClipToTarget(r, m_impl->width, m_impl->height);
    // Clipping comes before snapping, so the casts to int get values within the target.
    if (!clipped) return;
    r = *clipped;
    const int x0 = static_cast<int>(Snap(r.x)), x1 = static_cast<int>(Snap(r.xMax()));
    const int y0 = static_cast<int>(Snap(r.y)), y1 = static_cast<int>(Snap(r.yMax()));
    // A rectangle that covers no pixel centre across or down vanishes: 10.6 to 11.4 snaps to 11
    // and 11. One from 10.4 to 10.6 covers a centre and gets a full pixel, 10 to 11.
    if (x1 <= x0 || y1 <= y0) return;
    SDL_SetRenderDrawColor(m_impl->renderer, s.r, s.g, s.b, s.a);
    // Opaque fills need no blending, which the software renderer does pixel by pixel.
    if (s.a == 255) SDL_SetRenderDrawBlendMode(m_impl->renderer, SDL_BLENDMODE_NONE);
    SDL_Rect ir{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderFillRect(m_impl->renderer, &ir);
    if (s.a == 255) SDL_SetRenderDrawBlendMode(m_impl->renderer, SDL_BLENDMODE_BLEND);
}

static SDL_Vertex V(float x, float y, SDL_Color c, float u = 0, float v = 0) {
    return SDL_Vertex{SDL_FPoint{x, y}, c, SDL_FPoint{u, v}};
}

void Painter::FillRoundedRect(Rect r, float radius, Color c) {
    if (!Finite(r) || !std::isfinite(radius)) return;
    // Edges far off the target move in to the margin: their corners stay out of sight, and
    // the corners that show keep their shape.
    float m = Margin(m_impl->width, m_impl->height);
    float x0 = std::clamp(r.x, -m, m_impl->width + m), x1 = std::clamp(r.xMax(), -m, m_impl->width + m);
    float y0 = std::clamp(r.y, -m, m_impl->height + m), y1 = std::clamp(r.yMax(), -m, m_impl->height + m);
    // Whole-pixel edges and radius, so the corner fans meet the sides without a gap.
    x0 = Snap(x0), x1 = Snap(x1), y0 = Snap(y0), y1 = Snap(y1);
    if (x1 <= x0 || y1 <= y0) return;
    r = {x0, y0, x1 - x0, y1 - y0};
    // The radius is at most half the shorter side, so opposite corners cannot overlap: a 101x21
    // rectangle with radius 15 gets 10.5, floored to 10. Flooring keeps the inner edges of the
    // body on whole pixels too.
    radius = std::floor(std::clamp(radius, 0.f, std::min({r.width, r.height, m}) / 2));
    if (radius < 0.5f) {
        FillRect(r, c);
        return;
    }
    // Plain rectangles for the body and small fans for the corners: the
    // software renderer pays for each triangle's bounding box.
    FillRect({r.x + radius, r.y, r.width - 2 * radius, r.height}, c);
    // The two side strips lie beside the body and between the corners. No rectangle overlaps
    // another, so a translucent colour is not blended twice.
    FillRect({r.x, r.y + radius, radius, r.height - 2 * radius}, c);
    FillRect({r.xMax() - radius, r.y + radius, radius, r.height - 2 * radius}, c);
    SDL_Color s = ToSdl(c);
    const int seg = 6;
    // A fan's centre and its starting angle in degrees. As y goes down, -90 points up, so the
    // first fan sweeps from the top to the right, and the others follow clockwise.
    struct Corner {
        float cx, cy, start;
    } corners[] = {{r.xMax() - radius, r.y + radius, -90},
                   {r.xMax() - radius, r.yMax() - radius, 0},
                   {r.x + radius, r.yMax() - radius, 90},
                   {r.x + radius, r.y + radius, 180}};
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (auto& k : corners) {
        // Each corner adds its centre and seg + 1 rim points, 8 vertices in all, so the centres
        // are at 0, 8, 16 and 24.
        int centre = static_cast<int>(v.size());
        v.push_back(V(k.cx, k.cy, s));
        for (int i = 0; i <= seg; ++i) {
            float a = (k.start + 90.f * i / seg) * math::kDeg2Rad;
            v.push_back(V(k.cx + radius * std::cos(a), k.cy + radius * std::sin(a), s));
            // The first rim point has no predecessor to join. Rim point i is at centre + 1 + i, so
            // each triangle joins the previous point with the one just added.
            if (i > 0) {
                idx.push_back(centre);
                idx.push_back(centre + i);
                idx.push_back(centre + i + 1);
            }
        }
    }
    m_impl->Geometry(v, idx);
}

void Painter::FillEllipse(Rect r, Color c) {
    if (!Finite(r)) return;
    SDL_Color s = ToSdl(c);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    Vector2 center = r.center();
    // Vertex 0 is the centre and the rim takes 1 to 40, which the indices below count on.
    v.push_back(V(center.x, center.y, s));
    const int seg = 40;
    for (int i = 0; i < seg; ++i) {
        float a = 2 * 3.14159265f * static_cast<float>(i) / seg;
        v.push_back(V(center.x + r.width / 2 * std::cos(a), center.y + r.height / 2 * std::sin(a), s));
    }
    for (int i = 0; i < seg; ++i) {
        idx.push_back(0);
        idx.push_back(1 + i);
        // The remainder closes the ring: the last triangle, i = 39, joins points 40 and 1.
        idx.push_back(1 + (i + 1) % seg);
    }
    m_impl->Geometry(v, idx);
}

// Corners have to go round the quad in order, since the triangles 0-1-2 and 0-2-3 are cut along
// the diagonal from 0 to 2.
void Painter::FillQuad(const Vector2 q[4], Color c) {
    SDL_Color s = ToSdl(c);
    std::vector<SDL_Vertex> v;
    for (int i = 0; i < 4; ++i) v.push_back(V(q[i].x, q[i].y, s));
    // A quad that lies along the axes is a rectangle, drawn with whole-pixel edges.
    if (AxisAlignedQuad(v)) {
        const float x0 = std::min({q[0].x, q[1].x, q[2].x, q[3].x}),
                    x1 = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
        const float y0 = std::min({q[0].y, q[1].y, q[2].y, q[3].y}),
                    y1 = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
        FillRect({x0, y0, x1 - x0, y1 - y0}, c);
        return;
    }
    m_impl->Geometry(v, {0, 1, 2, 0, 2, 3});
}

void Painter::DrawImage(const std::string& path, const Vector2 q[4], Color tint, Rect uv) {
    SDL_Texture* tex = m_impl->Image(path);
    // A missing image draws nothing, unlike in DrawMesh, where the shape is still drawn in its
    // vertex colours.
    if (!tex) return;
    SDL_Color s = ToSdl(tint);
    // uv rect: x,y from the top-left of the image.
    std::vector<SDL_Vertex> v{V(q[0].x, q[0].y, s, uv.x, uv.y), V(q[1].x, q[1].y, s, uv.xMax(), uv.y),
                              V(q[2].x, q[2].y, s, uv.xMax(), uv.yMax()),
                              V(q[3].x, q[3].y, s, uv.x, uv.yMax())};
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    if (m_impl->CopyQuad(tex, v, quad)) return;
    m_impl->Geometry(m_impl->InsideTexture(tex, v), {0, 1, 2, 0, 2, 3}, tex);
}

// Positions are already target pixels, but texture v counts up from the bottom and SDL's down from
// the top, hence the 1 - v: v = 0 takes the image's last row. An empty path, or an image that
// cannot be loaded, leaves the triangles in their plain vertex colours.
void Painter::DrawMesh(const std::vector<MeshVertex>& vertices, const std::vector<int>& indices,
                       const std::string& texturePath) {
    SDL_Texture* tex = texturePath.empty() ? nullptr : m_impl->Image(texturePath);
    std::vector<SDL_Vertex> v;
    v.reserve(vertices.size());
    for (auto& mv : vertices)
        v.push_back(V(mv.position.x, mv.position.y, ToSdl(mv.color), mv.uv.x, 1 - mv.uv.y));
    // Checked before anything is drawn, because CopyQuad uses the indices on v directly.
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= v.size()) return;  // a broken mesh draws nothing
    if (tex) {
        // Quads along the axes (pictures, nine-slice pieces, mirrored or not) are copied with
        // whole-pixel edges from a source rectangle inside the texture; only the rest goes through
        // the triangle sampler, which can read a texel past the edge.
        std::vector<int> rest;
        // Each six indices are tried as one quad; whatever CopyQuad refuses is collected for the
        // triangles.
        for (size_t t = 0; t + 6 <= indices.size(); t += 6) {
            const int* q = &indices[t];
            if (!m_impl->CopyQuad(tex, v, q)) rest.insert(rest.end(), q, q + 6);
        }
        // Indices left over after the last full six: with 15 of them, the quads start at 0 and 6
        // and the tail at 12.
        for (size_t t = indices.size() - indices.size() % 6; t < indices.size(); ++t)
            rest.push_back(indices[t]);
        if (rest.empty()) return;
        // Some quads are already copied, so only the remainder may be drawn; sending all indices
        // would draw those twice. If none was copied, the mesh goes on whole to the check for a
        // quarter turn.
        if (rest.size() != indices.size()) {
            m_impl->Geometry(m_impl->InsideTexture(tex, v), rest, tex);
            return;
        }
        v = m_impl->InsideTexture(tex, v);
    }
    // SDL's software renderer draws a textured quad that looks like a rectangle as a plain copy,
    // which loses a quarter turn of its texture. A quad turned so is split at its centre, which
    // that shortcut does not take.
    if (tex && v.size() == 4 && indices.size() == 6 && QuarterTurned(v)) {
        // The average of the four corners, in position and in texture coordinates alike, so the
        // picture is not shifted by the extra point. It becomes vertex 4, the index the fan uses.
        SDL_Vertex centre{};
        for (const SDL_Vertex& corner : v) {
            centre.position.x += corner.position.x / 4;
            centre.position.y += corner.position.y / 4;
            centre.tex_coord.x += corner.tex_coord.x / 4;
            centre.tex_coord.y += corner.tex_coord.y / 4;
        }
        centre.color = v[0].color;
        v.push_back(centre);
        // Each of the two triangles becomes three, one from each edge to the centre: 18 indices in
        // total. On a rectangle the pieces along the shared diagonal are flat, as the centre lies
        // on it.
        std::vector<int> fan;
        for (int t = 0; t < 6; t += 3)
            for (int e = 0; e < 3; ++e) fan.insert(fan.end(), {indices[t + e], indices[t + (e + 1) % 3], 4});
        m_impl->Geometry(v, fan, tex);
        return;
    }
    m_impl->Geometry(v, indices, tex);
}

// The width is that of the widest line, the height the sum of the line skips. An empty text still
// counts as one line and so has a height but no width.
Vector2 Painter::MeasureText(const std::string& utf8, float pixelSize, bool bold, float wrapWidth) {
    int px = static_cast<int>(std::lround(pixelSize));
    auto lines = m_impl->Lines(utf8, bold, px, wrapWidth);
    Vector2 size{0, 0};
    for (auto& l : lines) {
        Vector2 s = m_impl->MeasureLine(l, bold, px);
        size.x = std::max(size.x, s.x);
        size.y += s.y;
    }
    return size;
}

void Painter::DrawText(const std::string& utf8, float pixelSize, Color c, Rect box, TextAlign align,
                       bool bold, bool wrap) {
    // Non-finite boxes are refused here, as positions and wrapping below are computed from them.
    if (utf8.empty() || pixelSize < 1 || !Finite(box)) return;
    // A glyph taller than the margin around the target cannot show as text.
    if (!(pixelSize <= Margin(m_impl->width, m_impl->height))) return;
    int px = static_cast<int>(std::lround(pixelSize));
    // A wrap width of 0 tells Lines to break at newlines only.
    auto lines = m_impl->Lines(utf8, bold, px, wrap ? box.width : 0);
    // All lines are measured before the first is drawn, because the starting height for middle and
    // bottom alignment depends on their total.
    std::vector<Vector2> sizes;
    float total = 0;
    for (auto& l : lines) {
        sizes.push_back(m_impl->MeasureLine(l, bold, px));
        total += sizes.back().y;
    }
    int a = static_cast<int>(align);
    // The alignment's number is read as a 3x3 grid, row by row: 5 gives row 1 and column 2,
    // vertically centred and flush right. Reordering the enum's values would break this.
    int row = a / 3, col = a % 3;
    // A total of 40 in a box 100 high starts 30 below its top when centred. Text higher than the
    // box runs over its edges, as nothing here clips to the box.
    float y = row == 0 ? box.y : row == 1 ? box.y + (box.height - total) / 2 : box.yMax() - total;
    SDL_Color s = ToSdl(c);
    for (size_t li = 0; li < lines.size(); ++li) {
        float x = col == 0   ? box.x
                  : col == 1 ? box.x + (box.width - sizes[li].x) / 2
                             : box.xMax() - sizes[li].x;
        for (auto& run : m_impl->fonts.Runs(lines[li], bold, px)) {
            if (run.face < 0) {
                size_t i = 0;
                while (i < run.text.size()) {
                    // Called only to step over one code point; its value does not matter for a
                    // box.
                    NextCodePoint(run.text, i);
                    SDL_SetRenderDrawColor(m_impl->renderer, s.r, s.g, s.b, s.a);
                    // The sizes are fractions of the font size: at 20 pixels, a box 8.8 wide and
                    // 16 high, set in by 1.6. The step of 0.6 to the next box equals the estimate
                    // in FontLibrary::LineWidth, so aligned lines end where they were measured to.
                    SDL_FRect fr{x + px * 0.08f, y + px * 0.2f, px * 0.44f, px * 0.8f};
                    if (ClipToTarget({fr.x, fr.y, fr.w, fr.h}, m_impl->width, m_impl->height))
                        SDL_RenderDrawRectF(m_impl->renderer, &fr);
                    x += px * 0.6f;
                }
                continue;
            }
            SDL_Texture* tex = m_impl->TextTexture(run.text, run.face, px);
            if (!tex) continue;
            int tw = 0, th = 0;
            SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
            // Set before each copy, as the cached texture still carries the colour of its last
            // use.
            SDL_SetTextureColorMod(tex, s.r, s.g, s.b);
            SDL_SetTextureAlphaMod(tex, s.a);
            // Centred within the line's height, so a run from the fallback font, whose height may
            // differ, sits level with its neighbours.
            SDL_FRect dst{x, y + (sizes[li].y - static_cast<float>(th)) / 2, static_cast<float>(tw),
                          static_cast<float>(th)};
            // The clipping result serves only as a test for visibility; the full rectangle is
            // drawn, so a partly visible text keeps its scale.
            if (ClipToTarget({dst.x, dst.y, dst.w, dst.h}, m_impl->width, m_impl->height))
                SDL_RenderCopyF(m_impl->renderer, tex, nullptr, &dst);
            x += static_cast<float>(tw);
        }
        y += sizes[li].y;
    }
}

// No rectangle means no clipping, while a rectangle that is empty or off the target hides
// everything. Each call replaces the previous clip; they are not intersected.
void Painter::SetClip(std::optional<Rect> r) {
    if (!r) {
        SDL_RenderSetClipRect(m_impl->renderer, nullptr);
        return;
    }
    // Only the part on the target matters, and that part fits an int.
    auto onTarget = ClipToTarget(*r, m_impl->width, m_impl->height);
    SDL_Rect cr{-10, -10, 1, 1};  // an empty clip hides all
    // ClipToTarget accepts negative sizes, so they are tested here: for a clip they mean empty.
    if (onTarget && r->width > 0 && r->height > 0) {
        // Rounded outwards, so pixels the rectangle covers in part stay visible: 10.3 to 20.2
        // becomes 10 to 21.
        int x0 = static_cast<int>(std::floor(onTarget->x)), y0 = static_cast<int>(std::floor(onTarget->y));
        int x1 = static_cast<int>(std::ceil(onTarget->xMax())),
            y1 = static_cast<int>(std::ceil(onTarget->yMax()));
        cr = {x0, y0, x1 - x0, y1 - y0};
    }
    SDL_RenderSetClipRect(m_impl->renderer, &cr);
}

// Offscreen there is nothing to show, but SDL queues its commands, and the flush carries them out
// on the surface.
void Painter::Present() {
    if (m_impl->window)
        SDL_RenderPresent(m_impl->renderer);
    else
        SDL_RenderFlush(m_impl->renderer);
}

// Gives the rows from the top down, four bytes a pixel with no padding: 100x50 makes 20000 bytes.
// For a window, call it before Present, after which the back buffer's content is no longer
// certain.
std::vector<uint8_t> Painter::ReadPixels() {
    std::vector<uint8_t> out(static_cast<size_t>(m_impl->width) * static_cast<size_t>(m_impl->height) * 4);
    // Draw calls may still be queued; without the flush the surface would lack the latest ones.
    SDL_RenderFlush(m_impl->renderer);
    if (m_impl->surface) {
        SDL_LockSurface(m_impl->surface);
        // Copied row by row, because a surface's pitch may be larger than the bytes of its pixels.
        for (int y = 0; y < m_impl->height; ++y)
            std::memcpy(out.data() + static_cast<size_t>(y) * m_impl->width * 4,
                        static_cast<uint8_t*>(m_impl->surface->pixels) +
                            static_cast<size_t>(y) * m_impl->surface->pitch,
                        static_cast<size_t>(m_impl->width) * 4);
        SDL_UnlockSurface(m_impl->surface);
    } else {
        SDL_RenderReadPixels(m_impl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(),
                             m_impl->width * 4);
    }
    return out;
}

bool Painter::SavePng(const std::string& path) {
    return SavePixelsPng(path, m_impl->width, m_impl->height, ReadPixels());
}

bool Painter::SavePixelsPng(const std::string& path, int width, int height,
                            const std::vector<uint8_t>& rgba) {
    // The buffer must match the size exactly, 16 bytes for 2x2, since SDL reads it by width and
    // height without knowing its length.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    // Needs no painter's renderer, so it may be the first call that requires the libraries.
    InitLibraries();
    // SDL wants a writable pointer and does not copy the pixels, so this copy has to outlive the
    // surface. Freeing the surface leaves the pixels to the vector.
    std::vector<uint8_t> pixels = rgba;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error("screenshot '" + path + "' could not be written: " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

// Loads the image on the first request and leaves it in the cache, so a later draw finds it ready.
// No value means that it could not be loaded.
std::optional<Vector2> Painter::ImageSize(const std::string& path) {
    SDL_Texture* tex = m_impl->Image(path);
    if (!tex) return std::nullopt;
    int w = 0, h = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    return Vector2{static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace engine::render
