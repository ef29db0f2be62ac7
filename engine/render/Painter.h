#pragma once
// 2D drawing for the desktop front end and headless screenshots. Works in
// target pixels; callers map reference units through a Letterbox first.
// Only this library and engine/desktop include SDL.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Screen.h"

namespace engine::render {

// Where the reference canvas (engine::Screen) sits inside a target of any size.
struct Letterbox {
    float scale = 1;
    float offsetX = 0, offsetY = 0;
    int targetWidth = 0, targetHeight = 0;
    static Letterbox Fit(int targetWidth, int targetHeight, float refWidth = Screen::kReferenceWidth,
                         float refHeight = Screen::kReferenceHeight);
    // Reference units have y up from the bottom-left corner; targets have y down.
    Vector2 ToTarget(Vector2 ref) const;
    Vector2 ToReference(Vector2 target) const;
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct MeshVertex {
    Vector2 position;  // target pixels
    Color color;
    Vector2 uv;
};

class Painter {
public:
    // Offscreen, no display needed.
    static std::unique_ptr<Painter> CreateOffscreen(int width, int height);
    // Draws into an SDL_Window (an SDL_Window*, kept opaque here).
    static std::unique_ptr<Painter> CreateForWindow(void* sdlWindow, bool vsync);
    virtual ~Painter();

    int Width() const;
    int Height() const;
    // The window's drawable size may change on resize.
    void RefreshSize();

    void Clear(Color c);
    void FillRect(Rect r, Color c);
    void FillRoundedRect(Rect r, float radius, Color c);
    void FillEllipse(Rect r, Color c);
    void FillQuad(const Vector2 corners[4], Color c);
    // A textured quad; corners clockwise from the top-left.
    void DrawImage(const std::string& resourcePath, const Vector2 corners[4], Color tint,
                   Rect uv = {0, 0, 1, 1});
    void DrawMesh(const std::vector<MeshVertex>& vertices, const std::vector<int>& indices,
                  const std::string& texturePath = {});
    // Text inside a box; a glyph no font has is drawn as a box.
    void DrawText(const std::string& utf8, float pixelSize, Color c, Rect box, TextAlign align,
                  bool bold = false, bool wrap = true);
    // Width and height of a text at a pixel size (real font metrics).
    Vector2 MeasureText(const std::string& utf8, float pixelSize, bool bold = false, float wrapWidth = 0);
    void SetClip(std::optional<Rect> r);
    void Present();

    // RGBA pixels of the last frame, row by row from the top.
    std::vector<uint8_t> ReadPixels();
    bool SavePng(const std::string& path);
    // RGBA pixels, row by row from the top, as a PNG file (tools that filter a frame first).
    static bool SavePixelsPng(const std::string& path, int width, int height,
                              const std::vector<uint8_t>& rgba);

    // The native size of an image resource, if it loads.
    std::optional<Vector2> ImageSize(const std::string& resourcePath);

    struct Impl;

private:
    explicit Painter(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine::render
