#pragma once
// Sprites: a picture from a PNG under assets/, or a drawn shape described by
// a sprite table, so every named sprite can be shown without art.
//
// Sprites::Load("Sprites/Escape/Y_H") looks for, in turn:
//   1. the PNG "Sprites/Escape/Y_H.png";
//   2. an entry "Y_H" of the table "Sprites/Escape/sprites.json", then an entry
//      "Escape/Y_H" of "Sprites/sprites.json", and so on up to the assets root.
// An atlas is a sprite table of its own under "Atlases/", looked up by name once it is bound
// (SpriteAtlasManager.h): Sprites::FromAtlas("Sprite Atlas 1", "btn") reads "Atlases/Sprite Atlas 1.json".
//
// Table format:
//   { "sprites": [
//       { "name": "Y_H", "size": [145, 145], "color": "#F5C542",
//         "shape": "roundedRect", "cornerRadius": 16, "border": [20, 20, 20, 20] },
//       { "name": "P_H", "texture": "Sprites/Escape/sheet", "rect": [0, 0, 145, 290] } ] }
// shape: "rect" (default), "roundedRect", "circle"; border: left, bottom, right, top.
//
// A sprite that cannot be found is logged once and loads as null; an image
// without a sprite draws a plain rectangle in its colour.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// A picture file the renderer loads itself; only its size is read here.
struct Texture2D {
    std::string path;  // asset path, as Resources takes it
    int width = 0;
    int height = 0;
    // Reads the size from the PNG header; null (logged) when missing or not a PNG.
    static std::shared_ptr<const Texture2D> Load(const std::string& path);
};

enum class SpriteShape { Rect, RoundedRect, Circle };

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

struct Sprite {
    std::string name;
    std::string path;  // what it was loaded by
    Vector2 size;      // native size in canvas units (one texture pixel = one unit)
    SpriteBorder border;
    Vector2 pivot{0.5f, 0.5f};
    // Picture sprites: the texture and the region of it, in texture pixels from its lower-left corner.
    std::shared_ptr<const Texture2D> texture;
    Rect textureRect;
    // Drawn sprites (no texture): shape and colour.
    SpriteShape shape = SpriteShape::Rect;
    Color color = Color::White();
    float cornerRadius = 0;

    bool isDrawn() const { return texture == nullptr; }
    // The region as uv coordinates of the texture (0..1); the whole square for drawn sprites.
    Rect uvRect() const;
};

using SpritePtr = std::shared_ptr<const Sprite>;

class Sprites {
public:
    // By path under the assets root (see above); cached per path.
    static SpritePtr Load(const std::string& path);
    // An entry of the atlas named `atlas` ("Atlases/<atlas>.json"); null while it is not bound.
    static SpritePtr FromAtlas(const std::string& atlas, const std::string& name);
    // Forgets loaded sprites and tables (tests that change the assets).
    static void ClearCache();
};

}  // namespace engine
