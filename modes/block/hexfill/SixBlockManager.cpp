/*
 * Keeps one object under the play rect for each cell of the rules' board and copies the board's
 * state onto it. Init fills two parallel lists, cells and keys, in the board's order. Refresh
 * pairs cells by position in that order, so Init has to run first whenever the layout changes; the
 * key lookup and the pass animation use the same lists.
 */
#include "modes/block/hexfill/SixBlockManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

void SixBlockManager::Init(const hexfill::SixBoard& board) {
    // Both lists are emptied before the check, so after a failed Init nothing of the former board
    // can be found or drawn.
    m_cells.clear();
    m_keys.clear();
    auto* play = _playRect.Get();
    if (!play || !_sixBlock) {
        engine::Log::Error("Hexagon board: no play rect or cell template; the board is not shown");
        return;
    }
    engine::GameObject* parent = play->gameObject();
    int used = 0;
    for (const auto& c : board.Cells()) {
        // Children are reused by position: with 3 cells present and 5 needed, 3 are reused and 2
        // copied. A child that is no SixBlock is not removed but pushed back by the copy placed
        // before it.
        engine::GameObject* go = used < parent->ChildCount() ? parent->GetChild(used) : nullptr;
        if (!go || !go->GetComponent<SixBlock>())
            go = engine::GameObject::Instantiate(_sixBlock->gameObject(), parent);
        go->transform().SetSiblingIndex(used);
        ++used;
        go->SetActive(true);
        go->SetName(std::to_string(c.key));
        const hexfill::Point p = board.CellPosition(c.w, c.h);
        go->transform().SetLocalPosition({p.x, p.y, 0});
        go->transform().SetLocalEulerZ(0);
        auto* cell = go->GetComponent<SixBlock>();
        // A covered cell also starts with index 0 here; its piece's number and colour arrive with
        // Refresh.
        if (c.index == -1)
            cell->Init(_boxSprite, engine::Color::White(), c.w, c.h, -1);
        else
            cell->Init(_fillSprite, _defaultColor, c.w, c.h, 0);
        m_cells.push_back(cell);
        m_keys.push_back(c.key);
    }
    for (int i = used; i < parent->ChildCount(); ++i)
        if (engine::GameObject* go = parent->GetChild(i); go && go->GetComponent<SixBlock>()) {
            // Its fill may still lie on the effect panel since the last pass animation.
            go->GetComponent<SixBlock>()->Init(_fillSprite, _defaultColor, 0, 0, 0);
            go->SetActive(false);
        }
}

SixBlock* SixBlockManager::Cell(int key) const {
    for (size_t i = 0; i < m_keys.size(); ++i)
        if (m_keys[i] == key) return m_cells[i].Get();
    return nullptr;
}

void SixBlockManager::Refresh(const hexfill::SixBoard& board,
                              const std::function<engine::Color(int)>& colorOf) {
    const auto& shadow = board.shadowKeys();
    const engine::Color fill = colorOf(board.fillIndex());
    const engine::Color shade{fill.r, fill.g, fill.b, hexfill::kShadowAlpha};
    for (size_t i = 0; i < m_cells.size() && i < board.Cells().size(); ++i) {
        SixBlock* cell = m_cells[i].Get();
        if (!cell) continue;
        const auto& c = board.Cells()[i];
        // The cell's touch and trigger handlers read this index, so it has to change together with
        // the picture.
        cell->SetIndex(c.index);
        // A placed piece takes precedence over the shadow. The last branch wipes what an earlier
        // shadow or a lifted piece left behind.
        if (c.index > 0)
            cell->SetFill(colorOf(c.index));
        else if (c.index == 0 && std::find(shadow.begin(), shadow.end(), c.key) != shadow.end())
            cell->SetFill(shade);
        else
            cell->ClearFill();
        // The hint does not depend on the fill, so a covered cell can show both.
        if (c.tip > 0)
            cell->SetTip(colorOf(c.tip));
        else
            cell->ClearTip();
    }
}

void SixBlockManager::PlayPassAnimation(const hexfill::SixBoard& board) {
    auto& random = engine::Random::Shared();
    for (size_t i = 0; i < m_cells.size(); ++i) {
        SixBlock* cell = m_cells[i].Get();
        if (!cell) continue;
        const auto [w, h] = hexfill::GetPosByDictKey(m_keys[i]);
        // One factor scales both parts of the force, so it varies the strength but not the
        // direction.
        const float k = random.Range(0.8f, 1.4f);
        // The push points away from a centre near w = 5, h = 6, moved by the board's offsets. With
        // offsets of 0 and k = 1, the cell at w = 8, h = 2 gets (3, 4).
        const engine::Vector2 force{(static_cast<float>(w) - 5 + board.wOffset()) * k,
                                    (6 - static_cast<float>(h) + board.hOffset()) * k};
        const float torque = static_cast<float>(random.Range(10, 20));
        cell->AddForce(force, torque);
    }
}
