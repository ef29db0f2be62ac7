/*
 * Builds and moves the piece under the finger. SetBlocks lays out one hexagon per cell and reuses
 * the panel's children from earlier pieces; SetLocalPosition then runs for each drag step, and
 * FirstHexagon relies on the child order SetBlocks leaves.
 */
#include "modes/block/hexfill/SixMovingBlocks.h"

#include "engine/core/GameObject.h"
#include "modes/block/hexfill/rules/SixTrayLayout.h"

void SixMovingBlocks::SetBlocks(int index_, const std::vector<hexfill::Cell>& sixs,
                                const std::array<int, 4>& maxMinData, engine::Color color) {
    index = index_;
    auto* panel = _panel.Get();
    if (!panel || !_six) return;
    engine::GameObject* parent = panel->gameObject();
    // The middle of the piece's extent becomes its origin, so the finger holds it by its centre:
    // columns 4 and 2 give 3.
    const float wMid = static_cast<float>(maxMinData[0] + maxMinData[1]) * 0.5f;
    const float hMid = static_cast<float>(maxMinData[2] + maxMinData[3]) * 0.5f;
    int used = 0;
    for (auto [c, r] : sixs) {
        engine::GameObject* go = used < parent->ChildCount() ? parent->GetChild(used) : nullptr;
        if (!go || !go->GetComponent<MovingSixBlockImage>())
            go = engine::GameObject::Instantiate(_six->gameObject(), parent);
        // Keeps child order equal to cell order, so child 0 is the piece's first cell.
        go->transform().SetSiblingIndex(used);
        ++used;
        go->SetActive(true);
        const hexfill::Point p = hexfill::MovingBlockLocalPosition(c, r, wMid, hMid);
        go->transform().SetLocalPosition({p.x, p.y, 0});
        go->transform().SetLocalEulerZ(0);
        go->GetComponent<MovingSixBlockImage>()->SetContentColor(color);
    }
    // Hexagons left from a larger piece are hidden, not destroyed, and serve again later.
    for (int i = used; i < parent->ChildCount(); ++i)
        if (engine::GameObject* go = parent->GetChild(i); go && go->GetComponent<MovingSixBlockImage>())
            go->SetActive(false);
}

void SixMovingBlocks::SetLocalPosition(float offsetNum, engine::Vector2 mouseLocalPos) {
    engine::Transform& t = transform();
    const engine::Vector3 s = t.localScale();
    // Each call closes a fifth of the gap to full size: 0.5, 0.6, 0.68.
    const float x = s.x + (1 - s.x) * 0.2f, y = s.y + (1 - s.y) * 0.2f;
    t.SetLocalScale({x, y, s.z});
    // The piece rides above the finger, by one row at offset 0 and by nearly three as the offset
    // nears 2.
    t.SetLocalPosition({mouseLocalPos.x, mouseLocalPos.y + (offsetNum + 1) * hexfill::kBlockHeight, 0});
}

engine::GameObject* SixMovingBlocks::FirstHexagon() const {
    auto* panel = _panel.Get();
    if (!panel || !gameObject()->activeInHierarchy()) return nullptr;
    engine::GameObject* first =
        panel->gameObject()->ChildCount() > 0 ? panel->gameObject()->GetChild(0) : nullptr;
    return first && first->activeSelf() ? first : nullptr;
}
