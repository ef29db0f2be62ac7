#pragma once
// Head icons: turns a head-icon key (a preset id "1" to "6", a picture address, or the player's
// own "FacebookIcon") into a sprite, cached by key for the life of the app, and gives the
// player's own key and display name to the leaderboard and contest reports.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/resources/Sprite.h"
#include "framework/singleton/MonoSingleton.h"

class HeadIconManager : public tarvolen::MonoSingleton<HeadIconManager> {
public:
    using LoadedFunc = std::function<void(engine::SpritePtr)>;

    static constexpr const char* PREFIX = "tamberosk_";
    static constexpr size_t SHORT_NAME_LENGTH = 10;
    // The longest display name a player may choose, in characters.
    static constexpr size_t MAX_NAME_LENGTH = 30;

    std::vector<std::string> presetIcons{"1", "2", "3", "4", "5", "6"};

    engine::SpritePtr GetLocalHeadIcon(const std::string& url) const;
    // Runs the load on `loadObj`, so it ends when that component stops its routines.
    void LoadHeadIcon(engine::Component* loadObj, const std::string& url, LoadedFunc loadedFunc);
    void LoadHeadIcon(const std::string& url, LoadedFunc loadedFunc);
    engine::SpritePtr GetDefaultHeadIcon() const;
    engine::SpritePtr GetSelfHeadIcon() const { return selfIcon ? selfIcon : GetDefaultHeadIcon(); }
    void SetSelfHeadIcon(engine::SpritePtr sprite) { selfIcon = std::move(sprite); }
    static std::string GetSelfCurrentHeadIconUrl();
    static std::string GetNameString();

    // A preset id ("1" to "6") or "FacebookIcon"; the sprite path of a stored choice, else empty.
    static bool IsPresetId(const std::string& key);
    static std::string PresetSpritePath(const std::string& id);
    // The last 10 characters of a longer server name, else the name.
    static std::string ShortServerName(const std::string& name);
    // A name cut to MAX_NAME_LENGTH characters (never inside a character).
    static std::string CutName(const std::string& name);

    engine::Task LoadRoutine(std::string url, LoadedFunc loadedFunc);

protected:
    void Start() override;

private:
    engine::Task SelfIconRoutine();
    void Cache(const std::string& key, engine::SpritePtr sprite);

    std::map<std::string, engine::SpritePtr> headIconDicts;
    engine::SpritePtr selfIcon;
};
