#include "contests/RankWindow.h"

#include <algorithm>

#include "backend/social/HeadIconManager.h"
#include "backend/social/MyFaceBookManager.h"
#include "backend/sync/ServerGameData.h"
#include "contests/RankManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "framework/debug/Debugger.h"
#include "framework/events/AnalyticsEvents.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/LoadingWaitWindow.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowSounds.h"

namespace {

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void CloseWaitWindow() {
    if (UIManager::Instance()->GetWindowIsOpen(UIWindowType::Loadingwait_Page))
        UIManager::Instance()->CloseWindow(UIWindowType::Loadingwait_Page);
}

void OpenWaitWindow() {
    if (auto* wait = UIManager::Instance()->ShowWindow<LoadingWaitWindow>(UIWindowType::Loadingwait_Page))
        wait->SetActionOnClose(nullptr, RankManager::WAIT_SECONDS);
}

}  // namespace

void RankWindow::Awake() {
    BaseUIWindow::Awake();
    if (!_dynamicScroll || !_selfRank || !_closeBtn || !m_BtnGlobal || !m_BtnFriend)
        engine::Log::Error("RankWindow: the layout lacks its list, own row, close button or tabs");
    if (auto* b = _closeBtn.Get()) b->onClick().AddListener(this, &RankWindow::OnClickCloseButton);
    if (auto* b = m_BtnGlobal.Get()) b->onClick().AddListener(this, &RankWindow::OnGlobalBtnClick);
    if (auto* b = m_BtnFriend.Get()) b->onClick().AddListener(this, &RankWindow::OnFriendBtnClick);
    if (auto* b = m_BtnFacebookLogin.Get()) b->onClick().AddListener(this, &RankWindow::OnFacebookBtnClick);
}

void RankWindow::OnShow() {
    BaseUIWindow::OnShow();
    m_nShowArea = 1;
    m_CurrentArrea = -1;
    RankManager::Instance()->ChangeRankTarget(1);
    ShowAreaByType();
}

void RankWindow::OnClose() {
    BaseUIWindow::OnClose();
    m_nShowArea = 1;
    RankManager::Instance()->ChangeRankTarget(1);
}

void RankWindow::SetTab(engine::Button* tab, const std::string& sprite) {
    if (!tab) return;
    if (engine::GameObject* image = tab->gameObject()->Find("Panel/Image"))
        if (auto* img = image->GetComponent<engine::Image>()) img->SetSprite(sprite);
}

void RankWindow::ShowAreaByType() {
    if (m_nShowArea == m_CurrentArrea) return;
    m_CurrentArrea = m_nShowArea;
    auto* ranks = RankManager::Instance();
    ranks->ChangeRankTarget(m_nShowArea == 2 ? 2 : 1);
    if (m_nShowArea == 2) {
        ShowFriendArea();
        return;
    }
    SetTab(m_BtnGlobal.Get(), m_SpriteLight);
    SetTab(m_BtnFriend.Get(), m_SpriteGray);
    SetActive(m_DescArea.Get(), true);
    if (auto* s = _dynamicScroll.Get()) s->gameObject()->SetActive(true);
    if (auto* r = _selfRank.Get()) r->gameObject()->SetActive(true);
    SetActive(m_FacebookUnLoginArea.Get(), false);
    RefreshPage();
}

void RankWindow::ShowFriendArea() {
    auto* ranks = RankManager::Instance();
    SetTab(m_BtnGlobal.Get(), m_SpriteGray);
    SetTab(m_BtnFriend.Get(), m_SpriteLight);
    if (!MyFaceBookManager::bIsFacebookLogin()) {
        SetActive(m_DescArea.Get(), false);
        if (auto* s = _dynamicScroll.Get()) s->gameObject()->SetActive(false);
        if (auto* r = _selfRank.Get()) r->gameObject()->SetActive(false);
        SetActive(m_FacebookUnLoginArea.Get(), true);
        engine::GameObject* selfRow =
            m_FacebookUnLoginArea ? m_FacebookUnLoginArea->Find("Rank_selfFriends") : nullptr;
        if (auto* row = selfRow ? selfRow->GetComponent<RankItem>() : nullptr) {
            if (auto own = ranks->m_FriendRank ? ranks->m_FriendRank->userRank : nullptr) {
                row->SetItemInfo(*own, own->rank, true);
            } else {
                RankModel me;
                me.userName = engine::PlayerPrefs::GetString("SettingUserName");
                if (me.userName.empty()) me.userName = std::string(HeadIconManager::PREFIX) + getNameString();
                row->SetItemInfo(me, 1, true);
            }
        }
        return;
    }
    SetActive(m_DescArea.Get(), true);
    if (auto* s = _dynamicScroll.Get()) s->gameObject()->SetActive(true);
    if (auto* r = _selfRank.Get()) r->gameObject()->SetActive(true);
    SetActive(m_FacebookUnLoginArea.Get(), false);
    RefreshPage();
    if (!ranks->m_FriendRank) {
        OpenWaitWindow();
        RequestFriends();
    }
}

void RankWindow::RequestFriends() {
    engine::Ref<RankWindow> self(this);
    RankManager::Instance()->NetToAskForFriendRank(
        [self](const nlohmann::ordered_json& d) {
            if (auto* w = self.Get()) w->NetFromAskForFriendRankSuccess(d);
        },
        [](const tarvolen::Network::NetworkError&) { CloseWaitWindow(); });
}

void RankWindow::NetFromAskForFriendRankSuccess(const nlohmann::ordered_json& data) {
    if (tarvolen::Debugger::IsLog()) tarvolen::Debugger::LogTest("WWW:" + data.dump());
    if (!data.is_object() || !data.contains("FriendsRank")) return;
    auto* ranks = RankManager::Instance();
    if (auto parsed = RankManager::GetRankShowModels(data["FriendsRank"])) ranks->m_FriendRank = parsed;
    CloseWaitWindow();
    if (m_nShowArea == 2) {
        ranks->ChangeRankTarget(2);
        ShowFriendArea();
    }
}

void RankWindow::RefreshPage() {
    auto* ranks = RankManager::Instance();
    engine::Ref<RankWindow> self(this);
    if (auto* scroll = _dynamicScroll.Get())
        scroll->Init(std::min(ranks->GetRankNum(), MAX_ROWS),
                     [self](int process, const std::vector<engine::GameObject*>& rows) {
                         if (auto* w = self.Get()) w->OnScrollMove(process, rows);
                     });
    userRank = ranks->GetUserRankInfo();
    if (auto* pinned = _selfRank.Get()) {
        if (userRank)
            pinned->SetItemInfo(*userRank, ranks->GetSelfRank(), true);
        else
            pinned->SetItemInfo("--", 0, "0", nullptr, false, true);
    }
}

void RankWindow::OnScrollMove(int process, const std::vector<engine::GameObject*>& rows) {
    auto* ranks = RankManager::Instance();
    if (auto* pinned = _selfRank.Get()) pinned->gameObject()->SetActive(true);
    const int own = ranks->GetSelfRank();
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* row = rows[i] ? rows[i]->GetComponent<RankItem>() : nullptr;
        if (!row) continue;
        const int place = process + 1 + static_cast<int>(i);
        const RankShowModel* entry = ranks->GetRankInfo(place);
        if (!entry) {
            row->SetItemInfo("--", 0, "0", nullptr, false, false);
        } else if (place == own && userRank) {
            row->SetItemInfo(*userRank, place, true);
            engine::Ref<RankWindow> self(this);
            if (auto* scroll = _dynamicScroll.Get())
                scroll->SetListenObj(rows[i], [self](bool visible) {
                    if (auto* w = self.Get()) w->OnSelfRankVisable(visible);
                });
        } else {
            row->SetItemInfo(*entry, place);
        }
    }
}

void RankWindow::OnSelfRankVisable(bool isVisable) {
    if (auto* pinned = _selfRank.Get()) pinned->gameObject()->SetActive(!isVisable);
}

void RankWindow::OnClickCloseButton() {
    PlayWindowClickSound();
    CloseWithAnimation();
}

void RankWindow::OnGlobalBtnClick() {
    PlayWindowClickSound();
    m_nShowArea = 1;
    ShowAreaByType();
}

void RankWindow::OnFriendBtnClick() {
    PlayWindowClickSound();
    if (auto* toast = UIManager::Instance()->ShowWindow<LockPageWindow>(UIWindowType::Lock_Page))
        toast->UpdateWindow(LanguagesController::Instance()->GetTermTranslation("LockPage_tip"));
}

void RankWindow::OnFacebookBtnClick() {
    PlayWindowClickSound();
    engine::Ref<RankWindow> self(this);
    MyFaceBookManager::FBLogin(
        [self](const std::string&) {
            MyFaceBookManager::FBGetUserInfo([self](const std::string& raw) {
                if (auto* w = self.Get()) w->FBGetUserInfo(raw);
            });
        },
        nullptr);
}

void RankWindow::FBGetUserInfo(const std::string& raw) {
    OpenWaitWindow();
    RequestFriends();
    std::string id;
    try {
        auto j = nlohmann::json::parse(raw);
        if (j.is_object() && j.contains("id") && j["id"].is_string()) id = j["id"].get<std::string>();
    } catch (const nlohmann::json::exception&) {
    }
    const std::string url = MyFaceBookManager::PictureUrlOf(id);
    if (url.empty()) return;
    StartCoroutine(MyFaceBookManager::UploadWebImage(
        url, [](tarvolen::WebPicturePtr picture) { MyFaceBookManager::SuccessGetFBImage(picture); }));
    AnalyticsEvents::LogEventTotal("FacebookLogin", "action", "show");
}

std::string RankWindow::getNameString() {
    return HeadIconManager::ShortServerName(tarvolen::ServerGameData::Instance()->user().UserName);
}
