/*
 * Fills one leaderboard row from a board entry. The SetItemInfo overloads all end in the one
 * taking the score as text, which writes the widgets and skips those whose reference is empty. For
 * another player's entry that call sets the default icon first, then ShowIconOf replaces it from
 * the local cache or through a coroutine that loads it. The own row takes its icon, and its name
 * where one is stored, from the device.
 */
#include "contests/RankItem.h"

#include "backend/social/HeadIconManager.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/resources/ResourceUtils.h"

engine::SpritePtr RankItem::GetRankSprite(int rank) {
    if (rank < 1 || rank > 3) return nullptr;
    return ResourceUtils::GetSprite("rank/" + std::to_string(rank));
}

void RankItem::SetItemInfo(const std::string& userName, int rank, const std::string& content,
                           engine::SpritePtr headIcon, bool isVip, bool isSelf) {
    // Medal and number exclude each other: place 2 shows the picture and hides the text, place 4
    // does the reverse, and place 0 shows "--" as text.
    const bool medal = rank >= 1 && rank <= 3;
    if (auto* img = _rankImage.Get()) {
        img->gameObject()->SetActive(medal);
        if (medal) img->SetSprite(GetRankSprite(rank));
    }
    if (auto* t = _rankText.Get()) {
        t->gameObject()->SetActive(!medal);
        t->SetText(rank <= 0 ? "--" : std::to_string(rank));
    }
    // Without an icon the default is set rather than leaving the widget alone, so a reused row
    // does not keep the previous player's picture while its own loads.
    SetHeadIcon(headIcon ? headIcon : HeadIconManager::Instance()->GetDefaultHeadIcon());
    if (auto* t = _name.Get()) {
        // A name is the player's own text: tags in it stay text.
        t->SetSupportRichText(false);
        t->SetText(userName);
    }
    if (auto* t = _level.Get()) t->SetText(content);
    if (auto* b = blueBg.Get()) b->SetActive(!isSelf);
    if (auto* o = originBg.Get()) o->SetActive(isSelf);
    if (auto* v = _vip.Get()) v->gameObject()->SetActive(isVip);
}

void RankItem::SetItemInfo(const std::string& userName, int rank, int level, engine::SpritePtr headIcon,
                           bool isVip, bool isSelf) {
    SetItemInfo(userName, rank, std::to_string(level), std::move(headIcon), isVip, isSelf);
}

void RankItem::SetItemInfo(const RankModel& model, int rank, bool isSelf) {
    if (isSelf) {
        // The name stored on the device goes before the one in the board; the board's is the
        // fallback when none was saved. The score goes through the virtual GetSelfScore, so a
        // derived row can show another value for the player.
        const std::string name = engine::PlayerPrefs::HasKey("SettingUserName")
                                     ? engine::PlayerPrefs::GetString("SettingUserName")
                                     : model.userName;
        SetItemInfo(name, rank, GetSelfScore(model), HeadIconManager::Instance()->GetSelfHeadIcon(), true,
                    true);
        return;
    }
    SetItemInfo(model.userName, rank, model.level, nullptr, model.isVip == 1, false);
    ShowIconOf(model.userLogo);
}

void RankItem::SetItemInfo(const RankShowModel& model, int rank) {
    SetItemInfo(model.userName, rank, model.level, nullptr, model.isVip == 1, false);
    ShowIconOf(model.userLogo);
}

void RankItem::ShowIconOf(const std::string& userLogo) {
    if (auto cached = HeadIconManager::Instance()->GetLocalHeadIcon(userLogo)) {
        SetHeadIcon(cached);
        return;
    }
    // A recycled row may still wait for the icon of the entry it showed before.
    StopAllCoroutines();
    StartCoroutine(LoadHeadIcon(userLogo));
}

// The address is taken by value because the coroutine goes on after the caller's string may be
// gone; a reference would dangle past the first co_await.
engine::Task RankItem::LoadHeadIcon(std::string url) {
    co_await engine::EndOfFrame();
    // The row may be destroyed before its icon arrives. The callback therefore holds a Ref and
    // drops the sprite when the row is gone.
    engine::Ref<RankItem> self(this);
    HeadIconManager::Instance()->LoadHeadIcon(this, url, [self](engine::SpritePtr s) {
        if (auto* row = self.Get()) row->OnLoadIconFinished(std::move(s));
    });
}

void RankItem::SetHeadIcon(engine::SpritePtr sprite) {
    if (auto* h = _head.Get()) h->SetSprite(std::move(sprite));
}

void RankItem::OnLoadIconFinished(engine::SpritePtr sprite) {
    SetHeadIcon(std::move(sprite));
}
