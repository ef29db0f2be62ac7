// The mesh image drawn by the software renderer: the picture on its triangles where it has one,
// plain colour where it has none, nothing outside its triangles, and touches only inside them.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/Painter.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/RectTransform.h"
#include "modes/block/jigsaw/CustomMeshImage.h"
#include "tests/support/ui/UIDriver.h"

namespace {

using engine::Vector2;

class MeshImage : public ::testing::Test {
protected:
    // A right triangle 400 units wide, its right angle at the bottom-left corner (the pivot),
    // the picture's lower-left half on it.
    CustomMeshImage* Add(const char* name, Vector2 at) {
        engine::GameObject* go = ui.Add(name, at, {400, 400});
        go->GetComponent<engine::RectTransform>()->SetPivot({0, 0});
        auto* image = go->AddComponent<CustomMeshImage>();
        image->SetMeshData(
            std::make_shared<CustomMeshImage::Points>(CustomMeshImage::Points{{0, 0}, {400, 0}, {0, 400}}),
            std::make_shared<CustomMeshImage::Points>(CustomMeshImage::Points{{0, 0}, {1, 0}, {0, 1}}),
            std::make_shared<CustomMeshImage::Triangles>(CustomMeshImage::Triangles{{0, 1, 2}}));
        return image;
    }
    std::array<int, 3> Pixel(const std::vector<uint8_t>& px, Vector2 ref) {
        const Vector2 t = engine::render::Letterbox::Fit(1080, 1920).ToTarget(ref);
        const size_t i = (static_cast<size_t>(t.y) * 1080 + static_cast<size_t>(t.x)) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
    std::vector<uint8_t> Draw() {
        auto p = engine::render::Painter::CreateOffscreen(1080, 1920);
        p->Clear(engine::Color(0, 0, 0, 1));
        engine::render::DrawUi(*p, engine::render::Letterbox::Fit(1080, 1920));
        p->Present();
        return p->ReadPixels();
    }

    testsupport::UIDriver ui{{.assetsRoot = std::string(GAME_SOURCE_DIR) + "/assets"}};
};

TEST_F(MeshImage, DrawsItsTextureOnItsTrianglesAndPlainColourWithout) {
    CustomMeshImage* pictured = Add("Pictured", {-300, 200});
    pictured->SetTexture(engine::Texture2D::Load("Sprites/Jigsaw/pic_6"));
    CustomMeshImage* plain = Add("Plain", {-300, -500});
    plain->SetColor(engine::Color(1, 0, 0, 1));
    ui.Frame();
    const auto px = Draw();
    const Vector2 a = pictured->rectTransform()->worldCenter(), b = plain->rectTransform()->worldCenter();
    // Inside the triangle: the mosaic's colours, and the plain one's red.
    std::set<int> colours;
    for (float d = -150; d < 0; d += 10) {
        const auto c = Pixel(px, a + Vector2{d, d / 2});
        colours.insert(c[0] << 16 | c[1] << 8 | c[2]);
    }
    EXPECT_GT(colours.size(), 2u) << "the picture";
    EXPECT_EQ(Pixel(px, b + Vector2{-100, -100}), (std::array<int, 3>{255, 0, 0}));
    // Beyond the long edge: nothing drawn.
    EXPECT_EQ(Pixel(px, b + Vector2{150, 150}), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(Pixel(px, a + Vector2{150, 150}), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(MeshImage, TakesTouchesOnlyInsideItsTriangles) {
    CustomMeshImage* image = Add("Piece", {0, 0});
    ui.Frame();
    const Vector2 c = image->rectTransform()->worldCenter();
    EXPECT_EQ(ui.HitAt(c + Vector2{-100, -100}), image->gameObject());
    EXPECT_EQ(ui.HitAt(c + Vector2{120, 120}), nullptr) << "the empty corner of its rectangle";
}

TEST_F(MeshImage, WithoutListsItDrawsNothing) {
    engine::GameObject* go = ui.Add("Empty", {0, 0}, {400, 400});
    go->AddComponent<CustomMeshImage>()->SetColor(engine::Color(1, 1, 1, 1));
    ui.Frame();
    const auto px = Draw();
    EXPECT_EQ(Pixel(px, go->GetComponent<engine::RectTransform>()->worldCenter()),
              (std::array<int, 3>{0, 0, 0}));
}

}  // namespace
