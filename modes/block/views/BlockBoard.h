#pragma once
// The base of the block modes' boards: the mode kit's board with its start key, and the one
// reading of the finger every block mode makes once a frame, the first touch.
//
//   class EscapeManager : public engine::Cloneable<EscapeManager,
//       modes::block::BlockBoard<MessageDefines::StartEscapeGame, escape::EscapeLevelModel>> ...
#include <optional>

#include "engine/ui/Input.h"
#include "modes/kit/ModeBoard.h"

namespace modes::block {

template <MessageDefines StartKey, class... Args>
class BlockBoard : public ModeBoard<StartKey, Args...> {
protected:
    using ModeBoard<StartKey, Args...>::ModeBoard;
    BlockBoard(const BlockBoard&) = default;

    // This frame's first touch (the mouse on the desktop is one), or nothing with no finger down.
    static std::optional<engine::Touch> FirstTouch() {
        if (engine::Input::touchCount() < 1) return std::nullopt;
        return engine::Input::GetTouch(0);
    }
};

}  // namespace modes::block
