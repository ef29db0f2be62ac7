/*
 * Connects the fill rules to the cell objects on screen. InitBlock starts the rules, assigns
 * pooled cells to grid ids and begins listening; from then on each handled input changes the rules
 * first, and CarryOut then performs the events they queued. A redraw event rebuilds the picture
 * from the rules' path and hint, so the cells are never the source of the board's state. Cells are
 * found through blockDictionary, which has to be filled before the first CarryOut.
 */
#include "modes/line/fill/FillManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/AudioType.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "levels/catalogue/FeatureHooks.h"
#include "modes/line/blocks/Messages.h"
#include "modes/line/fill/FillBlock.h"

using K = MessageDefines;
using Self = FillManager;

// The rules carry the sound as a plain number; this stops the build if it and the audio enum drift
// apart.
static_assert(fill::kFillSound == static_cast<int>(AudioType::Fill));

namespace {

// Without an object or a rect the size is zero, which makes InitBlock leave the scale alone.
engine::Vector2 SizeOf(engine::GameObject* go) {
    auto* rt = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? rt->size() : engine::Vector2{};
}

void ShowStartStub(BaseBlock* block, bool show) {
    // The cast gives null for a null block as well as for another cell type, so callers may pass
    // GetBlock's result unchecked.
    if (auto* cell = dynamic_cast<FillBlock*>(block)) cell->ShowStartStub(show);
}

}  // namespace

void FillManager::OnDestroy() {
    StopListening<K::OnPostSquareInput, InputState, int>(this, &Self::OnPostSquareInput);
    FillBlockManager::OnDestroy();
}

void FillManager::InitBlock(const fill::FillLevelModel& levelModel, int /*best*/) {
    // The settlement of a finished level comes with a delay; cancelled here, it cannot fall into
    // the new level.
    CancelFinish();
    blockDictionary.clear();
    targetImage.clear();
    engine::GameObject* self = gameObject();
    m_answer = levelModel.answer.value_or(std::vector<int>{});
    if (!board.Start(levelModel, IsTutorialLevel(LevelStyle::Fill_Level_1))) {
        engine::Log::Error("Fill board: level " + std::to_string(levelModel.level) + " (" +
                           std::to_string(levelModel.width) + " x " + std::to_string(levelModel.height) +
                           ", start " + std::to_string(levelModel.point) +
                           ") has no playable grid; the board stays empty");
        // The dictionary is already empty, so the previous level's cells must be hidden here or
        // they would stay on screen with nothing to redraw them.
        for (const auto& pooled : blockPoolEnable)
            if (engine::GameObject* go = pooled.Get()) go->SetActive(false);
        return;
    }
    const int width = board.width(), height = board.height();
    const fill::GridOrigin origin = fill::GridOriginFor(width, height);
    const int start = board.StartPoint();
    targetImage[start] = 0;

    // The pool counts its own cells: the board may hold other children (the template among them).
    const int need = board.NeedCount();
    // Dead references would count towards the need and later give a null object in the layout
    // loop.
    std::erase_if(blockPoolEnable, [](const engine::Ref<engine::GameObject>& go) { return !go; });
    BaseBlock* templateCell = block.Get();
    // The pool only grows: after a level of 9 cells, one of 16 makes 7 more, and a later level of
    // 9 leaves 7 hidden.
    while (static_cast<int>(blockPoolEnable.size()) < need && templateCell) {
        engine::GameObject* cell = engine::GameObject::Instantiate(templateCell->gameObject(), self);
        cell->SetActive(true);
        blockPoolEnable.emplace_back(cell);
    }
    if (static_cast<int>(blockPoolEnable.size()) < need)
        engine::Log::Error("Fill board: no template cell to make " + std::to_string(need) + " cells from");
    // Everything is hidden first; the loop below shows only the objects this level takes.
    for (const auto& pooled : blockPoolEnable)
        if (engine::GameObject* go = pooled.Get()) go->SetActive(false);

    size_t next = 0;
    const float pitch = fill::FillBoard::kBlockWidth;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            // Ids run row by row: in a grid 5 wide, row 2 and column 3 give 13.
            const int i = r * width + c;
            // A hole keeps its id but takes no pool object, since next moves on only for real
            // cells.
            if (!board.HasCell(i) || next >= blockPoolEnable.size()) continue;
            engine::GameObject* go = blockPoolEnable[next++].Get();
            auto* cell = go->GetComponent<BaseBlock>();
            if (!cell) continue;
            go->SetName(std::to_string(i));
            std::map<LineDirection, int> around;
            for (const auto& [side, id] : board.GetAroundBlock(i)) around[side] = id;
            // Rows go down the screen while y grows upwards, so the row offset is subtracted. Only
            // the start cell gets colour index 0.
            cell->Init(i,
                       {origin.x + pitch * static_cast<float>(c), origin.y - pitch * static_cast<float>(r)},
                       {1, 1, 1}, i == start ? 0 : -1, std::move(around));
            // A reused object may still show the stub of a level it started; only this start
            // cell shows it, while the path holds only the start.
            ShowStartStub(cell, i == start);
            blockDictionary[i] = cell;
            go->SetActive(true);
        }

    const engine::Vector2 area = SizeOf(self);
    // An area without a size gives nothing to fit into, so the board keeps its present scale.
    if (area.x > 0 && area.y > 0) {
        const float s = fill::BoardScale(width, height, area.x, area.y);
        if (auto* rt = self->GetComponent<engine::RectTransform>()) rt->SetLocalScale({s, s, s});
    }

    // The board outlives a level, so InitBlock can run again; clearing the key first keeps one
    // touch from being handled twice.
    Messenger<InputState, int>::RemoveAllListener(K::OnPostSquareInput);
    Messenger<InputState, int>::AddListener<K::OnPostSquareInput>(this, &Self::OnPostSquareInput);
    // The hint hand, as the rules decided it at the start.
    CarryOut();
}

void FillManager::Line(int) {
    throw std::logic_error("FillManager::Line is not supported by the fill board");
}

void FillManager::OnPostSquareInput(InputState input, int blockID) {
    switch (input) {
        case InputState::OnInputUP:
            board.Lift();
            break;
        case InputState::OnBlockButtonEnter:
            board.Enter(blockID);
            break;
        case InputState::OnBlockButtonDown:
            board.TouchDown(blockID);
            break;
        default:
            // Exits change nothing in the rules, so there are no events to carry out.
            return;
    }
    CarryOut();
}

void FillManager::GiveTip() {
    // A hint the rules refuse returns here, before an item is taken.
    if (!board.GiveTip()) return;
    CarryOut();
    // The hint stays shown also when the wallet had nothing to take.
    FeatureHooks::TakeOffItem(1);
}

void FillManager::CarryOut() {
    // The visit picks the Handle overload by event type: Redraw is handled in this class, the
    // others by the overloads brought in from the base.
    for (const fill::FillEvent& e : board.TakeEvents()) std::visit([this](const auto& x) { Handle(x); }, e);
}

void FillManager::UpdateAllBlock() {
    // All cells are cleared before anything is drawn, since a path that got shorter leaves pieces
    // on cells it no longer visits.
    for (const auto& [id, cell] : blockDictionary)
        if (BaseBlock* b = cell.Get()) b->ClearBlock();
    const auto& path = board.paths();
    ShowStartStub(GetBlock(board.StartPoint()), fill::FillBoard::ShowsStartStub(path));
    Draw(path, false);
    // Drawn after the path, so where both cross a cell the hint is the later call.
    Draw(board.tipedPath(), true);
}

void FillManager::Draw(const std::vector<int>& path, bool tip) {
    // Path and hint share the start cell's colour index; the hint's faint look comes from the tip
    // flag.
    const int colour = targetImage[board.StartPoint()];
    for (const fill::Piece& p : board.Pieces(path))
        if (BaseBlock* b = GetBlock(p.cell)) b->SetBlock(p.in, p.out, colour, false, tip);
}

std::vector<engine::Vector2> FillManager::NewbieGesture(NewBieState state) {
    if (state != NewBieState::Play && state != NewBieState::DelayPlay) return {};
    // The first steps of the answer from the start cell: enough to show the drag.
    constexpr size_t kSteps = 6;
    std::vector<engine::Vector2> points;
    // The limit counts answer steps, not points: if one of the first six has no cell, five points
    // come back.
    for (size_t i = 0; i < m_answer.size() && i < kSteps; ++i)
        if (BaseBlock* cell = GetBlock(m_answer[i])) {
            const engine::Vector3 at = cell->gameObject()->transform().position();
            points.push_back({at.x, at.y});
        }
    return points;
}
