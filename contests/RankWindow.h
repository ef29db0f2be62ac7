#pragma once
// The leaderboard window (Rank_Page): a global and a friends area with their tabs; the global
// area lists up to 100 rows of the board in a recycling list with the player's own row pinned
// below it while the own row is out of view. The friends tab only says "coming soon".
#include <memory>

#include "contests/RankItem.h"
#include "contests/RankModel.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "framework/ui/BaseUIWindow.h"
#include "framework/widgets/DynamicScroll.h"

class RankWindow : public engine::Cloneable<RankWindow, BaseUIWindow> {
public:
    static constexpr int MAX_ROWS = 100;

    RankWindow() { AnswerBackKey(&RankWindow::OnClickCloseButton); }
    RankWindow(const RankWindow&) = default;

    // Set with the layout.
    engine::Ref<engine::Button> m_BtnGlobal, m_BtnFriend, m_BtnFacebookLogin, _closeBtn;
    engine::Ref<engine::GameObject> m_FacebookUnLoginArea, m_DescArea;
    engine::Ref<DynamicScroll> _dynamicScroll;
    engine::Ref<RankItem> _selfRank;
    std::string m_SpriteGray = "Sprites/rank/tab_gray";
    std::string m_SpriteLight = "Sprites/rank/tab_light";

    std::shared_ptr<RankModel> userRank;
    int m_nShowArea = 1;
    int m_CurrentArrea = -1;

    void OnShow() override;
    void OnClose() override;
    void ShowAreaByType();
    void RefreshPage();
    void OnScrollMove(int process, const std::vector<engine::GameObject*>& rows);
    void OnSelfRankVisable(bool isVisable);
    void OnClickCloseButton();
    void OnGlobalBtnClick();
    void OnFriendBtnClick();
    void OnFacebookBtnClick();
    void NetFromAskForFriendRankSuccess(const nlohmann::ordered_json& data);
    static std::string getNameString();

    template <class V>
    void Fields(V& v) {
        v("m_BtnGlobal", m_BtnGlobal);
        v("m_BtnFriend", m_BtnFriend);
        v("m_BtnFacebookLogin", m_BtnFacebookLogin);
        v("_closeBtn", _closeBtn);
        v("m_FacebookUnLoginArea", m_FacebookUnLoginArea);
        v("m_DescArea", m_DescArea);
        v("_dynamicScroll", _dynamicScroll);
        v("_selfRank", _selfRank);
        v("m_SpriteGray", m_SpriteGray);
        v("m_SpriteLight", m_SpriteLight);
    }

protected:
    void Awake() override;

private:
    void SetTab(engine::Button* tab, const std::string& sprite);
    void ShowFriendArea();
    void RequestFriends();
    void FBGetUserInfo(const std::string& raw);
};
