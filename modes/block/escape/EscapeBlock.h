#pragma once
// One sliding block on the escape board: its object (a copy of the block template
// "EscapePrefab" under the board's "EscapePlayArea"), the sprite, size and markers its record
// asks for, its touches relayed to the board, and the escape block's exit through the door. The
// block's cells, drag limits and snap are the board's rules (escape::EscapeBoard); this only
// shows where they put it.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "modes/block/escape/rules/EscapeBoard.h"

class EscapeManager;

class EscapeBlock {
public:
    // Takes `object` (a fresh copy of the template), puts it under the board's block area, lays it
    // out for `state` and hears its touches.
    EscapeBlock(EscapeManager& board, const escape::BlockState& state, engine::GameObject* object);
    ~EscapeBlock() { DestroySelf(); }
    EscapeBlock(const EscapeBlock&) = delete;
    EscapeBlock& operator=(const EscapeBlock&) = delete;

    int id() const { return m_id; }
    engine::GameObject* gameObject() const { return m_Transform.Get(); }
    engine::Image* image() const { return m_mainSprite.Get(); }

    // Stands the object at a point of the board.
    void Place(block::BoardPoint position);
    // The exit through the door; `done` when it is out.
    void MoveToEscape(const escape::EscapeStarted& exit, std::function<void()> done);
    // The object goes, and with it the touches it relayed.
    void DestroySelf();

private:
    void InitSelf(const escape::BlockState& state);
    void RegisterUIEvent();
    void onDown();
    void onUp();

    EscapeManager* m_board;
    int m_id;
    engine::Ref<engine::GameObject> m_Transform;
    engine::Ref<engine::Image> m_mainSprite;
};
