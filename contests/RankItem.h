#pragma once
// One row of a leaderboard: place (a medal for the first three), head icon, name, score, the
// badge, and the own row's look. Other players' names are shown as plain text.
#include <string>

#include "contests/RankModel.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class RankItem : public engine::Cloneable<RankItem> {
public:
    engine::Ref<engine::Text> _rankText;
    engine::Ref<engine::Image> _rankImage;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _level;
    engine::Ref<engine::Image> _head;
    engine::Ref<engine::GameObject> blueBg;
    engine::Ref<engine::GameObject> originBg;
    engine::Ref<engine::Image> _vip;

    virtual ~RankItem() = default;
    virtual void SetItemInfo(const RankModel& model, int rank, bool isSelf);
    virtual void SetItemInfo(const RankShowModel& model, int rank);
    virtual std::string GetSelfScore(const RankModel& model) const { return std::to_string(model.level); }

    void SetItemInfo(const std::string& userName, int rank, const std::string& content,
                     engine::SpritePtr headIcon, bool isVip, bool isSelf);
    void SetItemInfo(const std::string& userName, int rank, int level, engine::SpritePtr headIcon, bool isVip,
                     bool isSelf);
    static engine::SpritePtr GetRankSprite(int rank);
    void SetHeadIcon(engine::SpritePtr sprite);
    void OnLoadIconFinished(engine::SpritePtr sprite);
    // The head icon of a key: a preset id, a picture's address or the player's own picture.
    void ShowIconOf(const std::string& userLogo);

    template <class V>
    void Fields(V& v) {
        v("_rankText", _rankText);
        v("_rankImage", _rankImage);
        v("_name", _name);
        v("_level", _level);
        v("_head", _head);
        v("blueBg", blueBg);
        v("originBg", originBg);
        v("_vip", _vip);
    }

private:
    engine::Task LoadHeadIcon(std::string url);
};
