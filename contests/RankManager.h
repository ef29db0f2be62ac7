#pragma once
// The level-count leaderboards: reports the player's own score with every board request,
// keeps the global and friends boards received in memory, refreshes them every 900 s of real
// time once the player's record has arrived, and opens the leaderboard window from a board
// that is fresh enough, or after a new request of at most 5 s.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/http/NetworkError.h"
#include "contests/RankModel.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Task.h"
#include "framework/singleton/MonoSingleton.h"

class RankManager : public tarvolen::MonoSingleton<RankManager> {
public:
    using Data = nlohmann::ordered_json;
    using Success = std::function<void(const Data&)>;
    using Fail = std::function<void(const tarvolen::Network::NetworkError&)>;

    static constexpr int QUESTTIME = 300;
    static constexpr double REFRESH_SECONDS = 900;
    static constexpr float WAIT_SECONDS = 5;

    std::shared_ptr<RankShow> m_GlobalRank;
    std::shared_ptr<RankShow> m_FriendRank;
    std::shared_ptr<RankShow> rankInfo;
    // Game-clock time of the last usable global board; none before the first.
    double questTime = -1e18;

    void QuestRank();
    void ShowRankWindow();
    void NetToAskForFriendRank(Success success, Fail fail);
    static std::shared_ptr<RankShow> GetRankShowModels(const Data& board);

    const RankShowModel* GetRankInfo(int process) const;
    int GetRankNum() const;
    std::shared_ptr<RankModel> GetUserRankInfo() const;
    int GetSelfRank() const;
    int GetGoldSelfRank() const;
    bool IsLoadRankInfo() const;
    void ChangeRankTarget(int nType);

    // The self report: finished levels (normal play and the random-level contest), the own
    // head-icon key and display name.
    static RankNotify MakeSelfReport();

    void QuestRankSuccess(const Data& data);
    void OnRankShowQuestSuccess(const Data& data);
    void OnFriendRankShowQuestSeccess(const Data& data);
    void OnRankShowQuestFail(const tarvolen::Network::NetworkError& error);
    void OnWaitingClose();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameDataGet();
    engine::Task RefreshChain();
    // Takes the reply's "Rank" board; false when the reply has none.
    bool TakeGlobal(const Data& data);
    bool IsFresh() const;

    engine::NotCopied<engine::Coroutine> m_chain;
};
