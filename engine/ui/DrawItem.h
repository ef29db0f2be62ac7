#pragma once
// One graphic as a renderer draws it: where (screen units, y up from the
// bottom-left corner), clipped to what, in which colour, with which widget
// properties. UISystem::CollectDrawables lists them back to front.
//
// Images: WorldMesh() gives the triangles (sliced and filled already), with
// image->mainTexture() to sample (null: plain colour). A sprite without a
// texture is a drawn shape: image->sprite()->shape and cornerRadius; its own
// colour is already in the mesh's colours. Texts: text->lines(), fontSize()
// times scale.y, alignment() and color within the corners. Other graphics:
// WorldMesh() with graphic->mainTexture().
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image;
class Text;
class GameObject;

struct DrawItem {
    enum class Kind { Mesh, Image, Text };

    const Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Kind kind = Kind::Mesh;
    const Image* image = nullptr;  // set when kind is Image
    const Text* text = nullptr;    // set when kind is Text

    int sortingOrder = 0;  // of the canvas batch it draws in
    int depth = 0;         // index in the list
    // World corners: bottom-left, top-left, top-right, bottom-right.
    Vector2 corners[4];
    Rect bounds;           // axis-aligned bounds of the corners
    float rotation = 0;    // world z rotation, degrees
    Vector2 scale{1, 1};   // world scale (texts scale their font size by scale.y)
    bool clipped = false;  // inside a Mask or RectMask2D
    Rect clipRect;         // the intersection of their rectangles, screen units
    float groupAlpha = 1;  // product of the enclosing canvas groups' alpha
    Color color;           // the graphic's colour × tint × groupAlpha

    // The graphic's triangles in screen units, colours multiplied by tint and group alpha.
    UIMesh WorldMesh() const;
};

}  // namespace engine
