#pragma once
// A mode's board base: BoardBase with the mode's start key. The board hears it from its creation
// to its destruction (its page opens before the level manager sends it), calls off a finish still
// under way and starts the level:
//
//   class BaseBlockManager : public modes::ModeBoard<MessageDefines::OnStartNewLevel,
//   pairs::SquareLevelModel, int> class SquareBlockManager : public engine::Cloneable<SquareBlockManager,
//   BaseBlockManager> ... void StartLevel(const pairs::SquareLevelModel& level, const int& best) override {
//   InitBlock(level, best); }
//
// StartLevel takes each of the key's values by const reference.
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "modes/kit/BoardBase.h"

namespace modes {

template <MessageDefines StartKey, class... Args>
class ModeBoard : public BoardBase {
protected:
    using BoardBase::BoardBase;
    ModeBoard(const ModeBoard&) = default;

    virtual void StartLevel(const Args&... args) = 0;

    void Awake() override {
        BoardBase::Awake();
        Messenger<Args...>::template AddListener<StartKey>(this, &ModeBoard::OnStartKey);
    }
    void OnDestroy() override {
        // The page is gone: its board hears nothing more, not even a level start.
        StopListening<StartKey, Args...>(this, &ModeBoard::OnStartKey);
        BoardBase::OnDestroy();
    }

private:
    void OnStartKey(const Args&... args) {
        CancelFinish();
        StartLevel(args...);
    }
};

}  // namespace modes
