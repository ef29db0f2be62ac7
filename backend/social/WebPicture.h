#pragma once
// Pictures from the web or the data folder (the player's social picture, other players' head
// icons): PNG bytes checked before use, downloads over https only through the engine's HTTP
// client, with a size cap and a time-out of their own.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "engine/resources/Sprite.h"

namespace tarvolen {

struct WebPicture {
    std::string png;  // the file's bytes
    int width = 0;
    int height = 0;
};
using WebPicturePtr = std::shared_ptr<const WebPicture>;

class WebPictures {
public:
    static constexpr size_t MAX_BYTES = 2 * 1024 * 1024;
    static constexpr double TIMEOUT_SECONDS = 15;

    // A PNG with a sane size, or none.
    static WebPicturePtr FromPng(std::string bytes);
    // https only; tests may also allow plain http to 127.0.0.1 (their own loopback server).
    static bool IsAllowedUrl(const std::string& url);
    static void AllowLoopbackHttpForTests(bool on);

    // A resumable routine: `done` gets the picture, or null when the address is refused, the
    // transfer fails, runs past the time-out or the cap, or the bytes are not a picture.
    static engine::Task Download(std::string url, std::function<void(WebPicturePtr)> done);

    // A sprite over the whole picture, pivot at its centre.
    static engine::SpritePtr ToSprite(const WebPicturePtr& picture, const std::string& name);

    // The picture file in the data folder (name: a plain file name), or none.
    static WebPicturePtr LoadFile(const std::string& fileName);
    static bool SaveFile(const WebPicturePtr& picture, const std::string& fileName);
    static void DeleteFile(const std::string& fileName);
};

// True when `text` is one or more ASCII digits (a social profile id).
bool IsDigitsOnly(const std::string& text);

}  // namespace tarvolen
