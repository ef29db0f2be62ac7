/*
 * Runs a picture tool from its command line to its saved files. Parse either ends the run with its
 * own status or leaves `assets` set. Each picture then gets a new canvas, which is cleared to the
 * background, handed to the picture's `draw`, presented and saved, in that order, so nothing
 * carries over from one picture to the next.
 */
#include "app/tools/common/pictures/PictureTool.h"

#include <filesystem>
#include <iostream>

#include "app/tools/common/CommandLine.h"
#include "app/tools/common/ToolFiles.h"

namespace tools {

int RunPictureTool(int argc, const char* const* argv, const std::string& program, const std::string& about,
                   const std::string& folder, const std::vector<Picture>& pictures) {
    CommandLine command(program, about);
    std::string assets;
    command.Add("--assets", assets, "the assets root to write into").Required().ExistingFolder();
    if (auto stop = command.Parse(argc, argv, std::cout, std::cerr)) return *stop;

    const std::filesystem::path into = std::filesystem::path(assets) / folder;
    std::error_code ec;
    std::filesystem::create_directories(into, ec);
    for (const Picture& picture : pictures) {
        auto p = engine::render::Painter::CreateOffscreen(picture.width, picture.height);
        if (!p) {
            std::cerr << program << ": cannot make a " << picture.width << "x" << picture.height
                      << " canvas for " << picture.name << "\n";
            return kExitFailed;
        }
        p->Clear(picture.background);
        picture.draw(*p);
        p->Present();
        const auto file = into / (picture.name + ".png");
        if (!p->SavePng(file.string())) {
            std::cerr << program << ": cannot write " << file.string() << "\n";
            // The first failure ends the run; pictures saved before it stay on the disk.
            return kExitFailed;
        }
    }
    return kExitDone;
}

}  // namespace tools
