// The picture tools' shared run: told where to write or it writes nothing, one file a picture at
// its size, and a status that says when a file could not be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/tools/common/pictures/PictureTool.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

// Width and height from a PNG's header chunk.
std::pair<int, int> PngSize(const fs::path& file) {
    // A PNG begins with an 8-byte signature, then the header chunk's 4-byte length and 4-byte
    // type, so the width is at byte 16 and the height at byte 20. h starts zeroed, so a missing
    // file reads as 0 x 0 and fails the size check.
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    // Joins four bytes, highest first: 0, 0, 1, 44 give 256 + 44 = 300.
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be(16), be(20)};
}

int Draw(std::vector<const char*> args, const std::vector<tools::Picture>& pictures) {
    args.insert(args.begin(), "kit_draw");
    return tools::RunPictureTool(static_cast<int>(args.size()), args.data(), "kit_draw", "Draws a kit.",
                                 "Sprites/Kit", pictures);
}

// Neither picture is square, so width and height written the wrong way round would fail the size
// checks.
const std::vector<tools::Picture> kPictures{
    {"dot", 32, 16,
     [](engine::render::Painter& p) {
         p.FillEllipse({0, 0, 16, 16}, engine::Color::White());
     }},
    {"plain", 8, 24, [](engine::render::Painter&) {}, engine::Color{1, 1, 1, 1}},
};

TEST(PictureTool, WritesEachPictureAtItsSizeUnderTheAssetsFolder) {
    testsupport::TempDir assets;
    testing::internal::CaptureStderr();
    ASSERT_EQ(Draw({"--assets", assets.Path().c_str()}, kPictures), 0)
        << testing::internal::GetCapturedStderr();
    // When the run succeeds the message above is not evaluated, so the capture is ended here;
    // gtest allows only one stderr capture at a time.
    testing::internal::GetCapturedStderr();
    const fs::path folder = fs::path(assets.Path()) / "Sprites/Kit";
    EXPECT_EQ(PngSize(folder / "dot.png"), std::make_pair(32, 16));
    EXPECT_EQ(PngSize(folder / "plain.png"), std::make_pair(8, 24));
}

TEST(PictureTool, WithoutAnAssetsFolderItWritesNothing) {
    testsupport::TempDir cwd;
    // The run takes place in an empty folder, where a file written to a relative path would show
    // up. The current folder belongs to the whole process, so the old one is put back before the
    // checks.
    const fs::path was = fs::current_path();
    fs::current_path(cwd.Path());
    testing::internal::CaptureStderr();
    const int status = Draw({}, kPictures);
    const std::string said = testing::internal::GetCapturedStderr();
    fs::current_path(was);
    EXPECT_EQ(status, 2);
    EXPECT_NE(said.find("--assets"), std::string::npos) << said;
    EXPECT_TRUE(fs::is_empty(cwd.Path()));
}

TEST(PictureTool, AFileItCannotWriteFailsTheRunAndIsNamed) {
    testsupport::TempDir assets;
    fs::create_directories(fs::path(assets.Path()) / "Sprites/Kit/dot.png");  // a folder in its way
    testsupport::LogCapture log;
    testing::internal::CaptureStderr();
    const int status = Draw({"--assets", assets.Path().c_str()}, kPictures);
    const std::string said = testing::internal::GetCapturedStderr();
    // A failed write is 1, apart from the 2 of a missing option.
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find("dot.png"), std::string::npos) << said;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "dot.png"));
}

}  // namespace
