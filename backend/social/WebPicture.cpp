/*
 * Fetches, checks, stores and converts PNG pictures. Bytes from the network and from disk both
 * pass through FromPng, so a WebPicture made here has a checked signature and header and sides of
 * 1 to 4096 pixels. Download is a coroutine that waits on a flag set by its reply handler and then
 * hands the result to done; LoadFile and SaveFile work at once on a file in the data folder.
 * Failures come back as null or false.
 */
#include "backend/social/WebPicture.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/resources/Paths.h"

namespace tarvolen {

namespace fs = std::filesystem;

namespace {

// One flag shared by the whole process, false until AllowLoopbackHttpForTests sets it;
// IsAllowedUrl consults it for addresses that are not https.
bool& LoopbackHttpAllowed() {
    static bool allowed = false;
    return allowed;
}

// Each byte goes through uint8_t first, because a signed char of 0x80 or more would widen with its
// upper bits set and spoil the result. Bytes 00 00 01 00 give 256. The caller must have checked
// that at + 3 lies inside the string.
uint32_t BigEndian32(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

// A plain file name in the data folder; anything with a folder part is refused.
std::optional<fs::path> DataFile(const std::string& fileName) {
    if (fileName.empty() || fileName.find('/') != std::string::npos ||
        fileName.find('\\') != std::string::npos || fileName == "." || fileName == "..")
        return std::nullopt;
    return fs::path(engine::Paths::DataDir()) / fileName;
}

// Ends the transfer when the routine that waits for it stops first.
struct AbortOnExit {
    std::string tag;
    std::shared_ptr<bool> finished;
    // Runs when the coroutine frame goes away, whether the routine was stopped midway or reached
    // its end after a time-out; a transfer that has reported back is left alone.
    ~AbortOnExit() {
        if (!*finished) engine::net::HttpClient::Instance().Abort(tag);
    }
};

}  // namespace

bool IsDigitsOnly(const std::string& text) {
    // Empty text would otherwise pass the loop and count as digits.
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

WebPicturePtr WebPictures::FromPng(std::string bytes) {
    static const char kSig[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n'};
    // 24 bytes is the least that holds the 8-byte signature, the 4-byte chunk length, the IHDR
    // type at offset 12, and the width and height at 16 and 20. The pixel data is not decoded
    // here.
    if (bytes.size() < 24 || bytes.compare(0, 8, std::string(kSig, 8)) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return nullptr;
    uint32_t w = BigEndian32(bytes, 16), h = BigEndian32(bytes, 20);
    if (w == 0 || h == 0 || w > 4096 || h > 4096) return nullptr;
    auto p = std::make_shared<WebPicture>();
    p->png = std::move(bytes);
    p->width = static_cast<int>(w);
    p->height = static_cast<int>(h);
    return p;
}

bool WebPictures::IsAllowedUrl(const std::string& url) {
    if (url.rfind("https://", 0) == 0) return url.size() > 8;
    return LoopbackHttpAllowed() && url.rfind("http://127.0.0.1:", 0) == 0;
}

void WebPictures::AllowLoopbackHttpForTests(bool on) {
    LoopbackHttpAllowed() = on;
}

engine::Task WebPictures::Download(std::string url, std::function<void(WebPicturePtr)> done) {
    if (!IsAllowedUrl(url)) {
        engine::Log::Warning("picture download refused: only https addresses are fetched");
        if (done) done(nullptr);
        co_return;
    }
    static std::atomic<int> next{0};
    // Held by shared pointers because the reply handler can outlive this frame: a late reply then
    // writes into the shared objects, not into a destroyed coroutine.
    auto finished = std::make_shared<bool>(false);
    auto result = std::make_shared<engine::net::HttpResult>();
    AbortOnExit guard{"web_picture_" + std::to_string(++next), finished};
    engine::net::HttpRequest request;
    request.method = engine::net::HttpMethod::Get;
    request.url = url;
    request.tag = guard.tag;
    request.maxReplyBytes = MAX_BYTES;
    engine::net::HttpClient::Instance().Send(
        request, [finished, result](const engine::net::HttpRequest&, engine::net::HttpResult r) {
            *result = std::move(r);
            *finished = true;
        });
    const double deadline = engine::Time::realtimeSinceStartup() + TIMEOUT_SECONDS;
    auto arrivedOrLate = [finished, deadline] {
        return *finished || engine::Time::realtimeSinceStartup() >= deadline;
    };
    co_await engine::Until(arrivedOrLate);
    WebPicturePtr picture;
    if (!*finished) {
        engine::Log::Warning("picture download ran past " + std::to_string(int(TIMEOUT_SECONDS)) +
                             " s; given up");
    } else if (result->state == engine::net::RequestState::Finished && result->response &&
               result->response->statusCode >= 200 && result->response->statusCode <= 299) {
        picture = FromPng(std::move(result->response->body));
        if (!picture) engine::Log::Warning("downloaded picture is not a readable PNG; left out");
    } else {
        engine::Log::Warning(
            std::string("picture download failed (") + engine::net::ToString(result->state) +
            (result->response ? ", status " + std::to_string(result->response->statusCode) : "") + ")");
    }
    if (done) done(picture);
}

engine::SpritePtr WebPictures::ToSprite(const WebPicturePtr& picture, const std::string& name) {
    if (!picture) return nullptr;
    auto texture = std::make_shared<engine::Texture2D>();
    texture->width = picture->width;
    texture->height = picture->height;
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->path = name;
    s->size = {static_cast<float>(picture->width), static_cast<float>(picture->height)};
    s->texture = texture;
    s->textureRect = {0, 0, static_cast<float>(picture->width), static_cast<float>(picture->height)};
    s->pivot = {0.5f, 0.5f};
    return s;
}

WebPicturePtr WebPictures::LoadFile(const std::string& fileName) {
    auto file = DataFile(fileName);
    if (!file) return nullptr;
    std::error_code ec;
    // file_size gives the largest possible value when it fails, so an unreadable size counts as
    // over the cap and the file is refused before it is read.
    if (!fs::is_regular_file(*file, ec) || fs::file_size(*file, ec) > MAX_BYTES) return nullptr;
    std::ifstream in(*file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto picture = FromPng(std::move(bytes));
    if (!picture) engine::Log::Warning("picture file '" + fileName + "' is not a readable PNG; left out");
    return picture;
}

bool WebPictures::SaveFile(const WebPicturePtr& picture, const std::string& fileName) {
    auto file = DataFile(fileName);
    if (!picture || !file) return false;
    // Written aside and moved over, so a cut-off write never leaves half a picture.
    fs::path part = *file;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(picture->png.data(), static_cast<std::streamsize>(picture->png.size()));
        if (!out) {
            engine::Log::Warning("picture file '" + fileName + "' could not be written");
            return false;
        }
    }
    // The block above has closed the stream before the rename, which replaces a picture already
    // saved under that name.
    std::error_code ec;
    fs::rename(part, *file, ec);
    if (ec) engine::Log::Warning("picture file '" + fileName + "' could not be written: " + ec.message());
    return !ec;
}

void WebPictures::DeleteFile(const std::string& fileName) {
    if (auto file = DataFile(fileName)) {
        std::error_code ec;
        fs::remove(*file, ec);
    }
}

}  // namespace tarvolen
