/*
 * Requests the global and friends boards, keeps the last usable ones and opens the leaderboard
 * window on them. In the background, GameDataGet starts RefreshChain, which calls QuestRank at
 * intervals. On a click, ShowRankWindow opens at once from a fresh board; otherwise it sends
 * requests and leaves the opening to OnWaitingClose, run when the wait window closes. Both ways
 * store the global reply through TakeGlobal and then broadcast OnRankDataChange. The row getters
 * read rankInfo, which ChangeRankTarget points at one of the two boards.
 */
#include "contests/RankManager.h"

#include "backend/api/Networker.h"
#include "backend/social/HeadIconManager.h"
#include "backend/social/MyFaceBookManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/debug/Debugger.h"
#include "framework/events/AnalyticsEvents.h"
#include "framework/events/Messenger.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/ui/LoadingWaitWindow.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/UIManager.h"
#include "levels/settlement/SettlementController.h"

namespace {

// Replies carry other players' names and pictures: they reach the log only in debug runs.
void LogReply(const RankManager::Data& data) {
    if (tarvolen::Debugger::IsLog()) tarvolen::Debugger::LogTest("WWW:" + data.dump());
}

// The check is needed because a reply can arrive after the wait window has already closed by its
// time limit. Closing it also runs the action set in ShowRankWindow, which decides what the player
// sees next.
void CloseWaitWindow() {
    if (UIManager::Instance()->GetWindowIsOpen(UIWindowType::Loadingwait_Page))
        UIManager::Instance()->CloseWindow(UIWindowType::Loadingwait_Page);
}

}  // namespace

void RankManager::Awake() {
    // Heard for the life of the app: every arrival of the player's record refreshes the boards.
    Messenger<>::AddListener(MessageDefines::GameDataGet,
                             Messenger<>::Callback(this, &RankManager::OnGameDataGet));
}

void RankManager::OnDestroy() {
    Messenger<>::RemoveListener(MessageDefines::GameDataGet,
                                Messenger<>::Callback(this, &RankManager::OnGameDataGet));
}

RankNotify RankManager::MakeSelfReport() {
    // The client claims no badge of its own.
    return RankNotify(SettlementController::Instance()->GetAllCount(), 0,
                      HeadIconManager::GetSelfCurrentHeadIconUrl(), HeadIconManager::GetNameString());
}

void RankManager::OnGameDataGet() {
    // One chain at most: a later arrival restarts it instead of adding a second.
    if (m_chain.Valid() && !m_chain.Done()) StopCoroutine(m_chain);
    m_chain = StartCoroutine(RefreshChain());
}

engine::Task RankManager::RefreshChain() {
    while (true) {
        // Asks first and waits afterwards, so a new record brings a request at once rather than
        // after 900 s. The loop has no end of its own; OnGameDataGet stops it before starting
        // another.
        QuestRank();
        co_await engine::RealSeconds(REFRESH_SECONDS);
    }
}

void RankManager::QuestRank() {
    auto& net = tarvolen::Networker::Instance();
    engine::Ref<RankManager> self(this);
    net.PushNotify("Rank", MakeSelfReport().ToJsonText());
    net.Notify(
        [self](const Data& d) {
            if (auto* m = self.Get()) m->QuestRankSuccess(d);
        },
        nullptr);
    // Neither request here has a fail callback: a failed background refresh leaves the held boards
    // as they are, and the chain asks again on its next round.
    NetToAskForFriendRank(
        [self](const Data& d) {
            if (auto* m = self.Get()) m->OnFriendRankShowQuestSeccess(d);
        },
        nullptr);
}

void RankManager::NetToAskForFriendRank(Success success, Fail fail) {
    // Without a Facebook login nothing is sent and neither callback runs, so a caller must not
    // wait for an answer from here.
    if (!MyFaceBookManager::bIsFacebookLogin()) return;
    auto& net = tarvolen::Networker::Instance();
    net.PushNotify("FriendsRank", MyFaceBookManager::GetFacebookFriend());
    net.Notify(std::move(success), std::move(fail));
}

std::shared_ptr<RankShow> RankManager::GetRankShowModels(const Data& board) {
    // Data is an ordered_json while RankShow::Parse takes the plain json type; writing the text
    // and parsing it again converts one into the other.
    auto parsed = RankShow::Parse(nlohmann::json::parse(board.dump()));
    if (!parsed)
        engine::Log::Warning("leaderboard: a board without its rows, own entry or with a malformed row");
    return parsed;
}

// True means the held board was replaced or cleared, so the callers announce it; false means that
// both the board and questTime are untouched. questTime moves only with a parsed board, which is
// enough because IsFresh also asks for a board to be held.
bool RankManager::TakeGlobal(const Data& data) {
    if (!data.is_object() || !data.contains("Rank")) return false;
    const Data& board = data["Rank"];
    if (!board.is_object() || !board.contains("rankList") || !board.contains("userRank")) {
        // A board that lacks its keys clears the one held: the button shows "--".
        m_GlobalRank = nullptr;
        return true;
    }
    auto parsed = GetRankShowModels(board);
    if (!parsed) return false;  // a malformed row keeps the board held
    m_GlobalRank = parsed;
    questTime = engine::Time::time();
    return true;
}

void RankManager::QuestRankSuccess(const Data& data) {
    if (!TakeGlobal(data)) return;
    if (Messenger<>::CheckListener(MessageDefines::OnRankDataChange))
        Messenger<>::Broadcast<MessageDefines::OnRankDataChange>();
}

void RankManager::OnRankShowQuestSuccess(const Data& data) {
    if (!TakeGlobal(data)) return;
    if (Messenger<>::CheckListener(MessageDefines::OnRankDataChange))
        Messenger<>::Broadcast<MessageDefines::OnRankDataChange>();
    // Comes after the board is stored, since closing the window leads to OnWaitingClose, which
    // looks for that board.
    CloseWaitWindow();
}

void RankManager::OnFriendRankShowQuestSeccess(const Data& data) {
    LogReply(data);
    if (data.is_object() && data.contains("FriendsRank"))
        if (auto parsed = GetRankShowModels(data["FriendsRank"])) m_FriendRank = parsed;
}

// A failure takes the same way out as a success: OnWaitingClose then shows an older global board
// if one is held, or else the network message.
void RankManager::OnRankShowQuestFail(const tarvolen::Network::NetworkError&) {
    CloseWaitWindow();
}

bool RankManager::IsFresh() const {
    // With QUESTTIME at 300, a board taken at 100 s is fresh at 399 s and no longer at 400 s.
    return IsLoadRankInfo() && engine::Time::time() - questTime < QUESTTIME;
}

void RankManager::ShowRankWindow() {
    AnalyticsEvents::LogEventTotal("rank_try", "action", "show");
    if (IsFresh()) {
        AnalyticsEvents::LogEventTotal("rank_success", "action", "show");
        UIManager::Instance()->ShowWindow(UIWindowType::Rank_Page);
        return;
    }
    engine::Ref<RankManager> self(this);
    // The friends board is asked for alongside, but the wait does not depend on it: only the
    // global request's callbacks close the wait window.
    NetToAskForFriendRank(
        [self](const Data& d) {
            if (auto* m = self.Get()) m->OnFriendRankShowQuestSeccess(d);
        },
        nullptr);
    auto& net = tarvolen::Networker::Instance();
    net.PushNotify("Rank", MakeSelfReport().ToJsonText());
    net.Notify(
        [self](const Data& d) {
            if (auto* m = self.Get()) m->OnRankShowQuestSuccess(d);
        },
        [self](const tarvolen::Network::NetworkError& e) {
            if (auto* m = self.Get()) m->OnRankShowQuestFail(e);
        });
    if (auto* wait = UIManager::Instance()->ShowWindow<LoadingWaitWindow>(UIWindowType::Loadingwait_Page))
        wait->SetActionOnClose(
            [self] {
                if (auto* m = self.Get()) m->OnWaitingClose();
            },
            WAIT_SECONDS);
}

void RankManager::OnWaitingClose() {
    // Asks only whether a board is held, not how old it is, so a stale board is preferred to the
    // message when the new request brought nothing.
    if (IsLoadRankInfo()) {
        AnalyticsEvents::LogEventTotal("rank_success", "action", "show");
        UIManager::Instance()->ShowWindow(UIWindowType::Rank_Page);
        return;
    }
    if (auto* toast = UIManager::Instance()->ShowWindow<LockPageWindow>(UIWindowType::Lock_Page))
        toast->UpdateWindow(LanguagesController::Instance()->GetTermTranslation("Net_tip"));
}

const RankShowModel* RankManager::GetRankInfo(int process) const {
    // Places count from 1: process 1 gives rankList[0], and 0 or a place past the end gives null.
    // The pointer leads into the board held by rankInfo, so do not keep it beyond that board's
    // life.
    if (!rankInfo || process < 1 || process > static_cast<int>(rankInfo->rankList.size())) return nullptr;
    return &rankInfo->rankList[process - 1];
}

int RankManager::GetRankNum() const {
    return rankInfo ? static_cast<int>(rankInfo->rankList.size()) : 0;
}

std::shared_ptr<RankModel> RankManager::GetUserRankInfo() const {
    return rankInfo ? rankInfo->userRank : nullptr;
}

int RankManager::GetSelfRank() const {
    return rankInfo && rankInfo->userRank ? rankInfo->userRank->rank : 0;
}

int RankManager::GetGoldSelfRank() const {
    // Reads the global board directly rather than rankInfo, so the button's number does not change
    // when the friends board is selected.
    return m_GlobalRank && m_GlobalRank->userRank ? m_GlobalRank->userRank->rank : 0;
}

bool RankManager::IsLoadRankInfo() const {
    return m_GlobalRank != nullptr;
}

// Shares the board rather than copying it. When a later reply replaces m_GlobalRank or
// m_FriendRank, rankInfo keeps the earlier board until this is called again. Other values of nType
// leave the choice unchanged.
void RankManager::ChangeRankTarget(int nType) {
    if (nType == 1)
        rankInfo = m_GlobalRank;
    else if (nType == 2)
        rankInfo = m_FriendRank;
}
