#pragma once
// The folding board on its page (FlodingLevel_page): it lays out the level's cells under
// "FlodPlayArea", feeds touches and swipes to the fold rules (folding::FlodingBoard) and carries
// out what they raise: the turn of the folded copies under "RotateArea" (the rules time it, this
// only draws it), bursts, sounds and vibration, the undo button, the beginner hand, the
// dead-end toast and the win animation; the kit's finish brings the fireworks at once and the
// settlement 0.9 s later. It hears the page's restart, undo and hint keys.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "modes/block/folding/FlodingBlock.h"
#include "modes/block/folding/Messages.h"
#include "modes/block/folding/rules/FlodingBoard.h"
#include "modes/kit/ModeBoard.h"

class FlodingManager
    : public engine::Cloneable<
          FlodingManager, modes::ModeBoard<MessageDefines::StartFlodingGame, folding::FlodingLevelModel>> {
public:
    static constexpr modes::BoardProtocol PROTOCOL{
        .restart = true, .undo = true, .hint = true, .finishLead = 0, .finishSettle = 0.9};
    static constexpr const char* TURN_CALL = "InvokeRotation";
    static constexpr const char* NULL_LEVEL = "折叠游戏关卡信息为NULL";
    static constexpr const char* DEAD_END_TERM = "FlodingMove";
    static constexpr const char* CELL_TEMPLATE = "FlodingBlock";
    static constexpr const char* TIP_TEMPLATE = "newbieTip";
    static constexpr const char* WIN_CONTROLLER = "Floding_PlayWindow/Floding_Pass";
    static constexpr const char* TIP_CONTROLLER = "Floding_PlayWindow/Floding_Tip";

    FlodingManager() : Cloneable(PROTOCOL) {}
    // A copy keeps the settings and the layout's references, not a level.
    FlodingManager(const FlodingManager& other);
    ~FlodingManager() override;

    // Settings a layout may change.
    bool m_bUseBrick = true;                     // make cells for bricks
    bool m_bRemoveOutSideBrick = true;           // and take those outside the shape away
    int m_nImageSize = 512;                      // the cell pitch in the play area
    engine::Ref<engine::RectTransform> m_Frame;  // optional: the board's frame, fitted round the grid

    template <class V>
    void Fields(V& v) {
        v("m_bUseBrick", m_bUseBrick);
        v("m_bRemoveOutSideBrick", m_bRemoveOutSideBrick);
        v("m_nImageSize", m_nImageSize);
        v("m_Frame", m_Frame);
    }

    // The live board, set when its first level starts.
    static FlodingManager* Instance();

    // ---- what the cells use ----
    // The touch of a cell: its colour becomes the chosen one when the rules allow.
    void ChooseFromCell(int row, int column);
    // The sprite registered for a colour text (a colour name, X + "_T", "Gray", "Nil"), or null.
    engine::SpritePtr GetColor(std::string_view colour) const;
    // The burst colour of the chosen colour; clear black without one.
    engine::Color GetParticleColor() const;
    FlodingBlock* GetBlockByRowAndColumn(int row, int column) const;
    engine::GameObject* PlayArea() const { return m_FlodPlayTrans.Get(); }
    int ImageSize() const { return m_nImageSize > 0 ? m_nImageSize : 512; }
    const std::shared_ptr<const engine::AnimatorController>& WinController() const {
        return m_WinRunAnimatorController;
    }
    // Hides a burst a while after it began, on the board's clock.
    void HideLater(engine::Ref<engine::ParticleSystem> particle, double seconds);

    // Shows or hides the border pieces of every cell at once; the mode's flow does not call it.
    void InitBorders(bool show);

    // ---- for tests and tools ----
    const folding::FlodingBoard& rules() const { return m_board; }
    // The set dealt to each colour group in this level ("RG" first).
    const std::array<int, folding::kGroupCount>& DealtLooks() const { return m_dealt; }
    engine::GameObject* RotateArea() const { return m_RotateTrans.Get(); }
    engine::GameObject* GuidanceObject() const { return m_GuidanceObject.Get(); }
    size_t TurningCopies() const { return m_copies.size(); }

protected:
    void StartLevel(const folding::FlodingLevelModel& level) override { InitGameWithLevelModel(level); }
    void OnRestart() override;
    void OnUndo() override;
    void OnHint() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The swipe of the first touch.
    void Update() override;

    using BoardBase::Handle;
    void Handle(const modes::Redraw&) { Redraw(); }
    void Handle(const folding::TurnStarted& e);
    void Handle(const folding::TurnCleared&) { ClearRotateArea(); }
    void Handle(const folding::Burst& e);
    void Handle(const folding::GuideStep& e);
    void Handle(const folding::DeadEnd&);
    void Handle(const folding::TakeHintItem&);
    void Handle(const folding::StartAgain&);
    void Handle(const folding::WinCells& e) { PlayFlodBlockWinAnimation(e.cells); }

private:
    void InitGameWithLevelModel(const folding::FlodingLevelModel& level);
    bool FindParts();
    bool DecideGuidance(const folding::FlodingLevelModel& level) const;
    void InitLevelRandomColor(bool tutorial);
    void DestroyCells();
    void RemoveOutsideBricks(const folding::FlodingLevelModel& level);
    void FitPlayArea();
    void CarryOut();
    void InvokeRotation();
    void ShowTurn();
    void ClearRotateArea();
    void Redraw();
    void PlayFlodBlockWinAnimation(const std::vector<int>& cells);

    folding::FlodingBoard m_board;
    std::optional<folding::FlodingLevelModel> m_FloadLevelModel;
    engine::Ref<engine::GameObject> m_FlodPlayTrans;
    engine::Ref<engine::GameObject> m_RotateTrans;
    engine::Ref<engine::GameObject> m_FlodingObject;
    std::shared_ptr<const engine::AnimatorController> m_WinRunAnimatorController;
    std::vector<std::unique_ptr<FlodingBlock>> m_arrBlockObject;  // rows * columns; null: no cell
    std::vector<std::unique_ptr<FlodingBlock>> m_copies;          // the turning copies
    std::map<std::string, engine::SpritePtr, std::less<>> m_mapRandomBlockColor;
    std::map<std::string, engine::Color, std::less<>> m_mapParticleColorDict;
    std::array<int, folding::kGroupCount> m_dealt{};
    engine::Ref<engine::GameObject> m_GuidanceObject;
    int m_timedCalls = 0;
};
