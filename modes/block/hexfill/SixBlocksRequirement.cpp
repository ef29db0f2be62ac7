/*
 * Builds the tray as single hexagon objects under one panel and switches a piece between its
 * coloured look and an empty place. Init fills two maps by piece id, one of hexagons and one of
 * colours, which the later switches read, so a piece can be switched only after Init has
 * succeeded. Objects already under the panel are reused.
 */
#include "modes/block/hexfill/SixBlocksRequirement.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "modes/block/hexfill/rules/SixTrayLayout.h"

void SixBlocksRequirement::Init(const hexfill::PieceTables& tables,
                                const std::vector<engine::Color>& colors) {
    // Cleared before the check, so after a failed Init switching does nothing and Hexagons gives
    // an empty list.
    _requirementDict.clear();
    _requirementColors.clear();
    auto* panel = _requirementPanel.Get();
    if (!panel || !_requirement || colors.empty()) {
        engine::Log::Error("Hexagon tray: no panel, hexagon template or colours; the tray is not shown");
        return;
    }
    const auto offsets = hexfill::CalPositionDict(tables);
    engine::GameObject* parent = panel->gameObject();
    int used = 0;
    for (size_t i = 0; i < tables.sixsList.size(); ++i) {
        const int id = tables.sixsList[i];
        // The colour goes by the place in the list, while both maps go by id: in a list of 7, 4,
        // piece 7 takes the colour for place 0.
        const engine::Color color = hexfill::GetColor(static_cast<int>(i), colors);
        _requirementColors[id] = color;
        const hexfill::Point mid = hexfill::PieceMid(tables, id);
        const hexfill::Point at = offsets.at(id);
        auto& list = _requirementDict[id];
        for (auto [c, r] : tables.sixsDict.at(id)) {
            // The count runs on across pieces: if the first has 4 hexagons, the second begins with
            // child 4.
            engine::GameObject* go = used < parent->ChildCount() ? parent->GetChild(used) : nullptr;
            if (!go || !go->GetComponent<SixRequirement>())
                go = engine::GameObject::Instantiate(_requirement->gameObject(), parent);
            go->transform().SetSiblingIndex(used);
            ++used;
            go->SetActive(true);
            const hexfill::Point p = hexfill::TrayBlockLocalPosition(c, r, mid.x, mid.y);
            // The hexagon's spot around the piece's middle is added to the piece's own place: (10,
            // -5) and (100, 20) give (110, 15).
            go->transform().SetLocalPosition({p.x + at.x, p.y + at.y, 0});
            go->transform().SetLocalEulerZ(0);
            go->SetName(std::to_string(i));
            auto* hex = go->GetComponent<SixRequirement>();
            hex->Init(_blockSprite, color, id);
            list.push_back(hex);
        }
    }
    // Surplus hexagons are hidden rather than destroyed, so a larger tray can take them up again.
    for (int i = used; i < parent->ChildCount(); ++i)
        if (engine::GameObject* go = parent->GetChild(i); go && go->GetComponent<SixRequirement>())
            go->SetActive(false);
}

void SixBlocksRequirement::SwitchContentState(int index, bool isEmpty) {
    auto it = _requirementDict.find(index);
    if (it == _requirementDict.end()) return;
    for (auto& ref : it->second) {
        SixRequirement* hex = ref.Get();
        if (!hex) continue;
        if (isEmpty) {
            hex->SetContent(_emptySprite, _emptyColor);
            // With index 0 the hexagon no longer names its piece; switching back restores the id.
            hex->SetIndex(0);
        } else {
            hex->SetContent(_blockSprite, _requirementColors[index]);
            hex->SetIndex(index);
        }
    }
}

const std::vector<engine::Ref<SixRequirement>>& SixBlocksRequirement::Hexagons(int id) const {
    // The static list outlives the call, so an unknown id can be answered by reference too. A
    // reference to a piece's own list ends with the next Init, which clears the map.
    static const std::vector<engine::Ref<SixRequirement>> none;
    auto it = _requirementDict.find(id);
    return it == _requirementDict.end() ? none : it->second;
}
