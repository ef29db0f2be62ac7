#pragma once
// The roll-ball board on its page, on the kit's board base: lays out a level's tiles from a pool,
// selects a touched tile and follows the finger's swipe, moves the tiles' pictures as the rules
// (rollball::RollBallBoard) slide them, shows the hint overlay and, once the track is complete,
// rolls the ball along it; after the run, the fireworks and 0.9 s later the settlement. It hears the
// page's restart, undo and hint keys.
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/MessageDefines.h"
#include "modes/block/rollball/Messages.h"
#include "modes/block/rollball/RollBallBlock.h"
#include "modes/block/rollball/rules/RollBallBoard.h"
#include "modes/kit/ModeBoard.h"

class RollBallController
    : public engine::Cloneable<RollBallController, modes::ModeBoard<MessageDefines::StartPlayRollBall,
                                                                    rollball::RollBallLevelModel>> {
public:
    static constexpr float movingDuration = rollball::RollBallBoard::kMovingDuration;
    static constexpr float BALLMOVETIME = rollball::kBallMoveTime;
    static constexpr modes::BoardProtocol PROTOCOL{
        .restart = true, .undo = true, .hint = true, .finishLead = 0, .finishSettle = 0.9};

    RollBallController() : Cloneable(PROTOCOL) {}

    engine::Ref<engine::RectTransform> _rect;  // the board area, divided among the cells
    engine::Ref<RollBallBlock> _block;         // the tile template; its parent holds the pool
    engine::SpritePtr _normalBg, _fixedBg, _terminalBg;
    engine::SpritePtr _line, _bend, _terminal;
    engine::Ref<engine::Image> _tip;  // the hint template; its parent is the overlay
    engine::SpritePtr _lineTip, _bendTip, _terminalTip;
    engine::Ref<engine::Image> _ball;

    template <class V>
    void Fields(V& v) {
        v("_rect", _rect);
        v("_block", _block);
        v("_normalBg", _normalBg);
        v("_fixedBg", _fixedBg);
        v("_terminalBg", _terminalBg);
        v("_line", _line);
        v("_bend", _bend);
        v("_terminal", _terminal);
        v("_tip", _tip);
        v("_lineTip", _lineTip);
        v("_bendTip", _bendTip);
        v("_terminalTip", _terminalTip);
        v("_ball", _ball);
    }

    void Init(const rollball::RollBallLevelModel& model);
    void OnBlockDown(int id);
    void GiveTip();
    void Restore();
    void Reset();

    const rollball::RollBallBoard& rules() const { return board; }
    // The tile with this id in the level being played, or null.
    RollBallBlock* GetBlock(int id) const;
    bool BallRolling() const { return !m_ballTask.Done(); }
    // The cell's centre in the board area's space.
    engine::Vector3 CellPosition(int cell) const;

    // The looks of a code on a tile and on a hint image.
    void SetBlock(RollBallBlock& block, int code) const;
    void SetTipImage(engine::Image& image, int code) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void StartLevel(const rollball::RollBallLevelModel& model) override { Init(model); }
    void OnRestart() override { Reset(); }
    void OnUndo() override { Restore(); }
    void OnHint() override { GiveTip(); }

    using BoardBase::Handle;
    void Handle(const rollball::SlideStarted& e);
    void Handle(const rollball::LayoutPlaced& e);
    void Handle(const rollball::HintShown& e);
    void Handle(const rollball::HintHidden& e);
    void Handle(const rollball::TrackComplete& e);

private:
    // Carries out the rules' events in the order raised.
    void CarryOut();
    void OnSlideArrived();
    void StopMotion();
    engine::GameObject* PoolParent() const;
    engine::GameObject* TipOverlay() const;
    engine::Task MoveBall(std::vector<int> passWay);
    void OnGameFinished();

    rollball::RollBallBoard board;
    std::map<int, engine::Ref<RollBallBlock>> blockDict;
    engine::Coroutine m_ballTask;
};
