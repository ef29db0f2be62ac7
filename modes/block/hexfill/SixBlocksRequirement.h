#pragma once
// The tray: every piece of the level, small and in its colour, laid out in a panel 22 tray
// columns wide and 7 rows high (hexfill::CalPositionDict). A piece on the board or in hand shows
// empty.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "modes/block/hexfill/SixRequirement.h"
#include "modes/block/hexfill/rules/SixPieces.h"

class SixBlocksRequirement : public engine::Cloneable<SixBlocksRequirement> {
public:
    template <class V>
    void Fields(V& v) {
        v("_requirementPanel", _requirementPanel);
        v("_requirement", _requirement);
        v("_blockSprite", _blockSprite);
        v("_emptySprite", _emptySprite);
        v("_emptyColor", _emptyColor);
    }

    void Init(const hexfill::PieceTables& tables, const std::vector<engine::Color>& colors);
    void SwitchContentState(int index, bool isEmpty);
    // The hexagons of a piece, in its cells' order; empty for an unknown one.
    const std::vector<engine::Ref<SixRequirement>>& Hexagons(int id) const;

    engine::Ref<engine::RectTransform> _requirementPanel;
    engine::Ref<SixRequirement> _requirement;
    engine::SpritePtr _blockSprite;
    engine::SpritePtr _emptySprite;
    engine::Color _emptyColor{1, 1, 1, 0.35f};

private:
    engine::NotCopied<std::map<int, std::vector<engine::Ref<SixRequirement>>>> _requirementDict;
    engine::NotCopied<std::map<int, engine::Color>> _requirementColors;
};
