#pragma once
// The escape board on its page (Escape_page): lays out the board's frame, floor and door, makes
// one EscapeBlock per block of the rules (escape::EscapeBoard), feeds them the touches the blocks
// relay and the dragging finger of every frame, and carries out what the rules raise: sounds,
// vibration, the undo button, the tutorial's hand, the escape block's exit and the finish, whose
// fireworks come when the block is out and the settlement 0.9 s later.
//
// Under its object it expects "PlayArea" (the frame) holding "Floor" (with an inactive "Tile"
// to copy per cell), the four door objects "EscapeDoorDown", "EscapeDoorUp", "EscapeDoorLeft",
// "EscapeDoorRight" and the block area "EscapePlayArea", whose local space is the board's.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "framework/events/MessageDefines.h"
#include "modes/block/escape/EscapeBlock.h"
#include "modes/block/escape/Messages.h"
#include "modes/block/escape/rules/EscapeBoard.h"
#include "modes/block/views/BlockBoard.h"

class EscapeManager
    : public engine::Cloneable<EscapeManager, modes::block::BlockBoard<MessageDefines::StartEscapeGame,
                                                                       escape::EscapeLevelModel>> {
public:
    static constexpr modes::BoardProtocol PROTOCOL{
        .restart = true, .undo = true, .hint = true, .finishLead = 0, .finishSettle = 0.9};
    static constexpr const char* BLOCK_TEMPLATE = "EscapePrefab";
    static constexpr const char* GUIDANCE_TEMPLATE = "Escape_NewBieTip";

    EscapeManager() : Cloneable(PROTOCOL) {}
    // A copy keeps the layout's settings, not a level.
    EscapeManager(const EscapeManager& other) : Cloneable(other) {}

    // The live board: the one that started the latest level.
    static EscapeManager* Instance();

    const escape::EscapeBoard& rules() const { return board; }
    engine::GameObject* BlockArea() const { return m_BlockPlayTrans.Get(); }
    // The door shown, none before a level.
    engine::GameObject* Door() const { return m_EscapeDoorTrans.Get(); }
    // The tutorial's hand, none when the tutorial is not running.
    engine::GameObject* Guidance() const { return m_GuidanceObject.Get(); }
    const EscapeBlock* BlockView(int id) const;
    const std::vector<std::unique_ptr<EscapeBlock>>& BlockViews() const { return m_listEscapeBlock; }

    // The sprite of a block by its axis, the escape block's own or an ordinary one.
    engine::SpritePtr GetRightSprite(bool horizontal, bool escape);

    // A block relays its touches.
    void OnBlockDown(int id);
    void OnBlockUp(int id);

protected:
    void StartLevel(const escape::EscapeLevelModel& level) override;
    void OnRestart() override;
    void OnUndo() override;
    void OnHint() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    using BlockBoard::Handle;
    void Handle(const escape::LevelBuilt&);
    void Handle(const escape::BlockMoved& e);
    void Handle(const escape::BlockRemoved& e);
    void Handle(const escape::EscapeStarted& e);
    void Handle(const escape::GuidanceShown& e);
    void Handle(const escape::GuidanceEnded&);

private:
    // The first level of the first style, in normal play, while no escape level is finished.
    static bool Tutorial();
    bool FindAreas();
    void CarryOut();
    void InitEscapeDoorPos();
    void LayFloor();
    void DestroyBlocks();
    EscapeBlock* FindView(int id);

    escape::EscapeBoard board;
    std::vector<std::unique_ptr<EscapeBlock>> m_listEscapeBlock;
    engine::Ref<engine::GameObject> m_EscapePlayAreaTrans;
    engine::Ref<engine::GameObject> m_BlockPlayTrans;
    engine::Ref<engine::GameObject> m_EscapeDoorTrans;
    engine::Ref<engine::GameObject> m_FloorTrans;
    engine::Ref<engine::GameObject> m_GuidanceObject;
    std::vector<engine::Ref<engine::GameObject>> m_floorTiles;
    // By direction text ("12" or "3"): the ordinary sprite, then the escape block's.
    std::map<std::string, std::array<engine::SpritePtr, 2>> m_mapBlockPicDict;
    engine::Vector2 m_FingerMove_S;
    engine::Vector2 m_FingerMove_E;
};
