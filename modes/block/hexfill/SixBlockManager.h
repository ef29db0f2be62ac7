#pragma once
// The hexagon board on the page: one SixBlock per cell of the level under the play rect (copies
// of the template as needed, surplus ones hidden), drawn from the rules' board (obstacles, empty
// cells, placed pieces, the drop shadow at 0.55 alpha, hint highlights), and the pass animation
// that sets every cell flying after a win.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "modes/block/hexfill/SixBlock.h"
#include "modes/block/hexfill/rules/SixBoard.h"

class SixBlockManager : public engine::Cloneable<SixBlockManager> {
public:
    template <class V>
    void Fields(V& v) {
        v("_playRect", _playRect);
        v("_sixBlock", _sixBlock);
        v("_fillSprite", _fillSprite);
        v("_boxSprite", _boxSprite);
        v("_defaultColor", _defaultColor);
    }

    // Lays out the cells of the rules' board.
    void Init(const hexfill::SixBoard& board);
    // Shows what the rules' board holds; `colorOf` gives a piece's colour.
    void Refresh(const hexfill::SixBoard& board, const std::function<engine::Color(int)>& colorOf);
    void PlayPassAnimation(const hexfill::SixBoard& board);

    SixBlock* Cell(int key) const;
    const std::vector<engine::Ref<SixBlock>>& Cells() const { return m_cells; }
    engine::RectTransform* PlayRect() const { return _playRect.Get(); }

    engine::Ref<engine::RectTransform> _playRect;
    engine::Ref<SixBlock> _sixBlock;
    engine::SpritePtr _fillSprite;
    engine::SpritePtr _boxSprite;
    engine::Color _defaultColor = engine::Color::White();

private:
    engine::NotCopied<std::vector<engine::Ref<SixBlock>>> m_cells;  // in the board's cell order
    engine::NotCopied<std::vector<int>> m_keys;
};
