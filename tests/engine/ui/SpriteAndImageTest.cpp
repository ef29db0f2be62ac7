/*
 * Checks how named sprites are found and what triangles images and mesh graphics produce, without
 * drawing to a screen. The sprite and image tests start a UIDriver on the fixture folder, which
 * must exist before a load because sprite paths resolve against its assets root. Image tests then
 * set properties, call OnPopulateMesh themselves and compare the total triangle area with the area
 * the shape should cover. Failed loads are judged by a null result together with the captured log
 * lines.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/resources/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/UIDriver.h"

using namespace engine;
using testsupport::UIDriver;

namespace {

// GAME_SOURCE_DIR comes from the build, so the fixtures are found whatever folder the tests are
// run from.
UIDriver::Options Fixtures() {
    UIDriver::Options o;
    o.assetsRoot = std::string(GAME_SOURCE_DIR) + "/tests/fixtures/ui";
    return o;
}

// Sums half the absolute cross product of each triangle, so winding does not matter and
// overlapping triangles count twice. A 50 x 50 quad gives 1250 + 1250 = 2500.
float Area(const UIMesh& m) {
    float a = 0;
    // Written as i + 2 < size because size() - 2 would wrap round for an empty mesh; that case
    // gives 0.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector2 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                r = m.vertices[m.indices[i + 2]].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}

}  // namespace

TEST(Sprites, NamedSpritesComeFromPicturesOrFromTables) {
    UIDriver ui(Fixtures());
    testsupport::AnswerAtlasRequestsFromTables();
    struct Case {
        const char* path;
        Vector2 size;
        bool drawn;
    };
    const Case cases[] = {
        {"Sprites/Icons/star", {3, 2}, false},     // a PNG: its size from the header
        {"Sprites/Icons/round", {120, 80}, true},  // the folder's table; the first of two entries
        {"Sprites/Icons/deep", {30, 40}, true},    // a table higher up names it by its rest of the path
        {"Sprites/sheet_part", {2, 2}, false},     // a part of a picture
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        SpritePtr s = Sprites::Load(c.path);
        // An assertion, since the next lines dereference the sprite.
        ASSERT_TRUE(s);
        EXPECT_EQ(s->size, c.size);
        EXPECT_EQ(s->isDrawn(), c.drawn);
        EXPECT_EQ(s->path, c.path);
    }
    SpritePtr round = Sprites::Load("Sprites/Icons/round");
    EXPECT_EQ(round->shape, SpriteShape::RoundedRect);
    EXPECT_FLOAT_EQ(round->cornerRadius, 12);
    EXPECT_EQ(round, Sprites::Load("Sprites/Icons/round"));  // cached
    SpritePtr part = Sprites::Load("Sprites/sheet_part");
    // The part is 2 x 2 within the 3 x 2 star picture: it starts 1 pixel of 3 across, spans 2 of
    // 3, and takes the full height.
    EXPECT_EQ(part->uvRect(), (Rect{1.f / 3, 0, 2.f / 3, 1}));
    EXPECT_EQ(part->texture->path, "Sprites/Icons/star.png");
    EXPECT_EQ(Sprites::FromAtlas("Sprite Atlas 1", "btn_green")->size, (Vector2{180, 90}));
}

TEST(Sprites, MissingOrBrokenSpritesAreLoggedOnceAndLoadAsNull) {
    UIDriver ui(Fixtures());
    testsupport::LogCapture logs;
    EXPECT_EQ(Sprites::Load("Sprites/Icons/none"), nullptr);
    EXPECT_EQ(Sprites::Load("Sprites/Icons/none"), nullptr);
    // Two loads but one warning: asking again for a missing sprite must not fill the log.
    EXPECT_EQ(logs.Count(LogLevel::Warning, "Sprite 'Sprites/Icons/none' not found"), 1u);

    EXPECT_EQ(Sprites::Load("Sprites/Icons/broken"), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "'Sprites/Icons/broken.png' is not a readable PNG"));
    // A table with bad entries keeps its good ones.
    EXPECT_EQ(Sprites::Load("Sprites/Broken/no_size"), nullptr);
    EXPECT_TRUE(
        logs.Contains(LogLevel::Error, "'Sprites/Broken/sprites', entry 2: a drawn sprite needs a size"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "entry 3: shape is not rect, roundedRect or circle"));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "sprite 'round' is listed twice"));
    // Numbers past what layout arithmetic can carry are refused like other bad values.
    EXPECT_EQ(Sprites::Load("Sprites/Broken/huge"), nullptr);
    EXPECT_EQ(Sprites::Load("Sprites/Broken/huge_corner"), nullptr);
    EXPECT_EQ(Sprites::Load("Sprites/Broken/huge_border"), nullptr);
    for (const char* line : {"entry 5: size is out of range", "entry 6: cornerRadius is out of range",
                             "entry 7: border is out of range"})
        EXPECT_TRUE(logs.Contains(LogLevel::Error, line)) << line;
    ASSERT_TRUE(Sprites::Load("Sprites/Broken/round"));
    EXPECT_EQ(Sprites::Load("Sprites/Broken/round")->size, (Vector2{120, 80}));
    EXPECT_EQ(Sprites::FromAtlas("No Atlas", "x"), nullptr);
    // A path that climbs out of the assets root is refused with an error, not reported as a plain
    // miss.
    EXPECT_EQ(Sprites::Load("../secrets"), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "refused resource path"));

    // An image given a missing sprite draws a plain rectangle.
    auto* img = ui.AddImage("Img", {}, {50, 50})->GetComponent<Image>();
    img->SetSprite(std::string("Sprites/Icons/none"));
    UIMesh mesh;
    img->OnPopulateMesh(mesh);
    EXPECT_FLOAT_EQ(Area(mesh), 2500);
}

TEST(Image, NativeSizeSlicesAndFillsShapeTheTriangles) {
    UIDriver ui(Fixtures());
    auto* img = ui.AddImage("Img", {}, {10, 10})->GetComponent<Image>();
    img->SetSprite(std::string("Sprites/Icons/frame"));
    // Stretched anchors on purpose: SetNativeSize has to bring them together, or the size delta
    // set below would be added to the parent's size instead of being the size itself.
    RectTransform::Of(img)->SetAnchors({0, 0}, {1, 1});
    img->SetNativeSize();
    EXPECT_EQ(RectTransform::Of(img)->rect().width, 64);
    EXPECT_EQ(RectTransform::Of(img)->anchorMax(), RectTransform::Of(img)->anchorMin());
    RectTransform::Of(img)->SetSizeDelta({200, 100});

    UIMesh mesh;
    img->SetType(Image::Type::Sliced);
    img->OnPopulateMesh(mesh);
    // Nine patches with four vertices of their own, 36 in all.
    EXPECT_EQ(mesh.vertices.size(), 9u * 4);
    EXPECT_FLOAT_EQ(Area(mesh), 200 * 100);
    EXPECT_FLOAT_EQ(img->preferredWidth(), 24);  // the borders
    img->SetFillCenter(false);
    img->OnPopulateMesh(mesh);
    // The borders take 24 across and 28 down, so the hole is 176 x 72 = 12672 and 7328 remains.
    // The mesh is reused without clearing, so this also shows that OnPopulateMesh replaces the old
    // triangles.
    EXPECT_FLOAT_EQ(Area(mesh), 200 * 100 - (200 - 24) * (100 - 28));

    img->SetType(Image::Type::Filled);
    struct Case {
        Image::FillMethod method;
        // A plain number because each fill method has its own set of origins.
        int origin;
        float amount;
        float area;
    };
    // Areas are shares of 200 x 100 = 20000, such as 0.3 of it = 6000. A quarter turn from the
    // middle of an edge covers one 100 x 50 quadrant, 5000. The centre fill is still off here, yet
    // a full amount gives 20000, so that setting does not cut into a filled image.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.3f, 6000}, {Image::FillMethod::Vertical, 1, 0.5f, 10000},
        {Image::FillMethod::Radial360, 0, 0.5f, 10000}, {Image::FillMethod::Radial360, 2, 0.25f, 5000},
        {Image::FillMethod::Radial180, 0, 0.5f, 10000}, {Image::FillMethod::Radial90, 0, 1.f, 20000},
        {Image::FillMethod::Radial360, 0, 0.f, 0},      {Image::FillMethod::Radial360, 3, 1.f, 20000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 100 + c.origin);
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillAmount(c.amount);
        img->OnPopulateMesh(mesh);
        EXPECT_NEAR(Area(mesh), c.area, 1);
    }
    // Amounts above 1 are clamped.
    img->SetFillAmount(7);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);
}

TEST(MeshGraphic, TrianglesFilledByCodeAreKeptWhenValidAndTintedByTheColour) {
    UIDriver ui;
    testsupport::LogCapture logs;
    auto* g = ui.Add("Piece")->AddComponent<MeshGraphic>();
    UIMesh m;
    m.AddVertex({0, 0}, {1, 0, 0, 1}, {0, 0});
    m.AddVertex({100, 0}, {0, 1, 0, 1}, {1, 0});
    m.AddVertex({0, 100}, {0, 0, 1, 1}, {0, 1});
    m.AddTriangle(0, 1, 2);
    m.AddTriangle(0, 1, 7);  // points past the vertices
    g->SetMesh(m);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "1 triangle(s) with bad indices dropped"));
    // The graphic's colour multiplies each vertex colour by channel: red (1, 0, 0, 1) becomes
    // (0.5, 0, 0, 0.5).
    g->SetColor({0.5f, 1, 1, 0.5f});
    UIMesh out;
    g->OnPopulateMesh(out);
    // Just the valid triangle is left, with area 100 * 100 / 2 = 5000.
    ASSERT_EQ(out.indices.size(), 3u);
    EXPECT_EQ(out.vertices[0].color, (Color{0.5f, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(Area(out), 5000);
}
