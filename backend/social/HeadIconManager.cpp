/*
 * Resolves head-icon keys to sprites, trying the cache first, then the preset sprites, then a
 * download. Start launches a routine that finds the player's own icon, while LoadHeadIcon runs one
 * routine for each request and answers through its callback. Both fill the same cache, so a key
 * that has loaded once is answered from memory. The name and key getters read the stored choices
 * and need no loaded icon.
 */
#include "backend/social/HeadIconManager.h"

#include "backend/social/MyFaceBookManager.h"
#include "backend/social/WebPicture.h"
#include "backend/sync/ServerGameData.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Utf8.h"
#include "framework/resources/ResourceUtils.h"

using engine::PlayerPrefs;

// Exactly one character is accepted, so "6" passes while "0", "7", "10" and an empty key do not.
bool HeadIconManager::IsPresetId(const std::string& key) {
    return key.size() == 1 && key[0] >= '1' && key[0] <= '6';
}

std::string HeadIconManager::PresetSpritePath(const std::string& id) {
    return IsPresetId(id) ? "Sprites/UserIcons/" + id : "";
}

// Counts code points, not bytes, so a character of several bytes is not split. "abcdefghijkl" has
// 12, so copying starts at index 2 and gives "cdefghijkl".
std::string HeadIconManager::ShortServerName(const std::string& name) {
    auto cps = engine::utf8::Decode(name);
    if (cps.size() <= SHORT_NAME_LENGTH) return name;
    std::string out;
    for (size_t i = cps.size() - SHORT_NAME_LENGTH; i < cps.size(); ++i) engine::utf8::Append(out, cps[i]);
    return out;
}

std::string HeadIconManager::CutName(const std::string& name) {
    auto cps = engine::utf8::Decode(name);
    if (cps.size() <= MAX_NAME_LENGTH) return name;
    std::string out;
    for (size_t i = 0; i < MAX_NAME_LENGTH; ++i) engine::utf8::Append(out, cps[i]);
    return out;
}

// The first sprite stored for a key stays. A null sprite is not stored, so a failed load can be
// tried again later.
void HeadIconManager::Cache(const std::string& key, engine::SpritePtr sprite) {
    if (sprite && !headIconDicts.count(key)) headIconDicts[key] = std::move(sprite);
}

engine::SpritePtr HeadIconManager::GetLocalHeadIcon(const std::string& url) const {
    auto it = headIconDicts.find(url);
    return it == headIconDicts.end() ? nullptr : it->second;
}

engine::SpritePtr HeadIconManager::GetDefaultHeadIcon() const {
    return ResourceUtils::GetSprite("UserIcons/1");
}

void HeadIconManager::Start() {
    StartCoroutine(SelfIconRoutine());
}

engine::Task HeadIconManager::SelfIconRoutine() {
    // The default is set before anything else, so there is an icon to show while the stored choice
    // loads, and it remains if that choice cannot be found.
    selfIcon = GetDefaultHeadIcon();
    Cache("1", selfIcon);
    const std::string key = PlayerPrefs::GetString(MyFaceBookManager::ICON_KEY);
    if (key == MyFaceBookManager::FACEBOOK_ICON) {
        if (auto cached = GetLocalHeadIcon(key)) {
            selfIcon = cached;
        } else {
            co_await engine::NextFrame();
            if (auto picture = tarvolen::WebPictures::LoadFile(MyFaceBookManager::PICTURE_FILE)) {
                auto sprite = tarvolen::WebPictures::ToSprite(picture, key);
                Cache(key, sprite);
                selfIcon = sprite;
            }
        }
    } else if (IsPresetId(key)) {
        auto cached = GetLocalHeadIcon(key);
        if (!cached) {
            cached = ResourceUtils::GetSprite("UserIcons/" + key);
            Cache(key, cached);
        }
        if (cached) selfIcon = cached;
    }
}

void HeadIconManager::LoadHeadIcon(engine::Component* loadObj, const std::string& url,
                                   LoadedFunc loadedFunc) {
    // Without a component the manager itself runs the routine, so the load is not tied to a
    // window.
    engine::Component* runner = loadObj ? loadObj : this;
    runner->StartCoroutine(LoadRoutine(url, std::move(loadedFunc)));
}

void HeadIconManager::LoadHeadIcon(const std::string& url, LoadedFunc loadedFunc) {
    LoadHeadIcon(this, url, std::move(loadedFunc));
}

// The parameters are taken by value because the routine can outlive the call that started it; a
// reference to the caller's string could dangle after the wait.
engine::Task HeadIconManager::LoadRoutine(std::string url, LoadedFunc loadedFunc) {
    if (auto cached = GetLocalHeadIcon(url)) {
        if (loadedFunc) loadedFunc(cached);
        co_return;
    }
    if (IsPresetId(url)) {
        auto sprite = ResourceUtils::GetSprite("UserIcons/" + url);
        Cache(url, sprite);
        if (loadedFunc) loadedFunc(sprite ? sprite : GetDefaultHeadIcon());
        co_return;
    }
    // The search is limited to position 0, so this is a prefix test. A "FacebookIcon" key that is
    // not yet cached also ends here with the default icon.
    if (url.empty() || url.rfind("http", 0) != 0) {
        if (loadedFunc) loadedFunc(GetDefaultHeadIcon());
        co_return;
    }
    // The holder is shared by this routine and the download's callback, which leaves the picture
    // in it for the code after the wait.
    auto got = std::make_shared<tarvolen::WebPicturePtr>();
    // Named first: GCC 12 destroys a capturing lambda made inside a co_await twice.
    std::function<void(tarvolen::WebPicturePtr)> keep = [got](tarvolen::WebPicturePtr p) {
        *got = std::move(p);
    };
    co_await tarvolen::WebPictures::Download(url, keep);
    if (!*got) {
        // The default is handed out but not cached under this address, so the next request
        // downloads again.
        if (loadedFunc) loadedFunc(GetDefaultHeadIcon());
        co_return;
    }
    engine::Log::Info("head icon " + std::to_string((*got)->width) + "x" + std::to_string((*got)->height));
    auto sprite = tarvolen::WebPictures::ToSprite(*got, "head_icon");
    Cache(url, sprite);
    if (loadedFunc) loadedFunc(sprite);
}

// The Facebook marker is swapped for the stored picture address, because the marker leads only to
// a picture held on this device.
std::string HeadIconManager::GetSelfCurrentHeadIconUrl() {
    std::string key = PlayerPrefs::GetString(MyFaceBookManager::ICON_KEY, "1");
    if (key == MyFaceBookManager::FACEBOOK_ICON)
        key = PlayerPrefs::GetString(MyFaceBookManager::ICON_URL_KEY, "1");
    return key;
}

// A name the player chose is returned as it is. Otherwise a server name of 10 characters or fewer
// stays whole, and a longer one becomes the prefix plus its last 10 characters, 20 in all.
std::string HeadIconManager::GetNameString() {
    const std::string chosen = PlayerPrefs::GetString(MyFaceBookManager::USER_NAME_KEY);
    if (!chosen.empty()) return chosen;
    const std::string server = tarvolen::ServerGameData::Instance()->user().UserName;
    if (engine::utf8::Length(server) > SHORT_NAME_LENGTH) return PREFIX + ShortServerName(server);
    return server;
}
