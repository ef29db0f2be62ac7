/*
 * Joins the pairs rules to the page. InitBlock starts the rules on a level, builds or reuses a
 * cell for each id they list, and only then listens to the touch relay. From then on input,
 * restart, undo and the tip take the same path: the call goes to the rules, then Apply takes the
 * events they raised and passes each to a Handle overload. Redraws rebuild the lines from
 * board.Pieces(), so the rules stay the one source of what is drawn.
 */
#include "modes/line/pairs/SquareBlockManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/AudioManager.h"
#include "framework/debug/Debugger.h"
#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "levels/catalogue/FeatureHooks.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "modes/line/blocks/Messages.h"
#include "modes/line/pairs/Messages.h"

using K = MessageDefines;
using Self = SquareBlockManager;
using pairs::SquareBoard;
using pairs::SquareLevelModel;
using pairs::SquareSound;

// The rules name sounds by the game's numbers.
static_assert(static_cast<int>(SquareSound::FinishLine) == static_cast<int>(AudioType::FinishLine));
static_assert(static_cast<int>(SquareSound::Tip) == static_cast<int>(AudioType::Tip));
static_assert(static_cast<int>(SquareSound::CanelLine) == static_cast<int>(AudioType::CanelLine));
// Only the two ends are compared here; any sounds between them rely on both enums numbering them
// alike.
static_assert(static_cast<int>(SquareSound::Line1) == static_cast<int>(AudioType::Line1));
static_assert(static_cast<int>(SquareSound::Line8) == static_cast<int>(AudioType::Line8));

namespace {

SquareBlockInput* RelayOf(engine::GameObject* board) {
    return board->GetComponent<SquareBlockInput>();
}

// A missing object or RectTransform counts as size zero, which InitBlock turns into scale 1 for
// the template cell.
engine::Vector2 SizeOf(engine::GameObject* go) {
    auto* rt = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? rt->size() : engine::Vector2{};
}

}  // namespace

// Unsubscribes before the base teardown, so a late input message cannot reach a board being
// destroyed.
void SquareBlockManager::OnDestroy() {
    StopListening<K::OnPostSquareInput, InputState, int>(this, &Self::OnPostSquareInput);
    BaseBlockManager::OnDestroy();
}

void SquareBlockManager::InitBlock(const SquareLevelModel& levelModel, int best) {
    std::optional<int> shownBest;  // other roads keep the previous level's
    if (auto* catalogue = LevelStyleManager::Instance()) {
        if (catalogue->playType == PlayType::Normal) shownBest = best;
        if (catalogue->playType == PlayType::Activity) shownBest = 0;
    }
    // The beginner hint: level 1 of the first pairs style, never finished, in normal play.
    board.Start(levelModel, shownBest, IsTutorialLevel(LevelStyle::Line_Style_1));

    engine::GameObject* self = gameObject();
    // Old cells are switched off, not destroyed. The loop below finds those the new level needs
    // again by name; the others stay inactive and out of the dictionary.
    blockDictionary.clear();
    for (engine::GameObject* child : self->Children()) child->SetActive(false);

    // Cells fill the board's square; a puzzle narrower or lower than its grid is centred.
    const engine::Vector2 area = SizeOf(self);
    BaseBlock* templateCell = baseblock.Get();
    const engine::Vector2 cellSize = SizeOf(templateCell ? templateCell->gameObject() : nullptr);
    const int s = levelModel.side;
    // For example, an area of 500 with side 5 gives cells of 100. A puzzle 5 wide and 4 high gets
    // dy = -50, so x0 = -200 and y0 = 150, and its rows sit at 150, 50, -50 and -150, centred on
    // 0. Id 7 is column 2, row 1 and lands at (0, 50).
    const float cw = area.x / s, ch = area.y / s;
    const float w = static_cast<float>(levelModel.width), h = static_cast<float>(levelModel.height);
    float dx = 0, dy = 0;
    if (w > h) dy = cw * (h - w) / 2;
    if (h > w) dx = cw * (h - w) / 2;
    const float x0 = dx + cw / 2 - area.x / 2, y0 = dy + area.y / 2 - ch / 2;
    // A template 80 wide in a cell 100 wide is scaled by 1.25.
    const engine::Vector3 scale{cellSize.x > 0 ? cw / cellSize.x : 1, cellSize.y > 0 ? ch / cellSize.y : 1,
                                1};

    const auto& rules = board.State();
    // Needs board.Start to have run. A hole is not in this list, so it gets no dictionary entry
    // and GetBlock returns null for it.
    for (int id : rules.cells) {
        const std::string name = std::to_string(id);
        engine::GameObject* cell = self->FindChild(name);
        if (!cell && templateCell) cell = engine::GameObject::Instantiate(templateCell->gameObject(), self);
        BaseBlock* block = cell ? cell->GetComponent<BaseBlock>() : nullptr;
        if (!block) {
            engine::Log::Error("Pairs board: no template cell to make cell " + name + " from");
            continue;
        }
        cell->SetActive(true);
        cell->SetName(name);
        const auto terminal = rules.targetImage.find(id);
        block->Init(id, {x0 + cw * static_cast<float>(id % s), y0 - ch * static_cast<float>(id / s)}, scale,
                    terminal == rules.targetImage.end() ? -1 : terminal->second,
                    SquareBoard::GetAroundBlock(id, s));
        blockDictionary[id] = block;
    }

    // Removing first keeps a rebuilt board from being registered twice and handling each input
    // twice. It drops every listener of this key, not just this board's.
    Messenger<InputState, int>::RemoveAllListener(K::OnPostSquareInput);
    Messenger<InputState, int>::AddListener<K::OnPostSquareInput>(this, &Self::OnPostSquareInput);
    // Side 5 gives scale 1 and side 10 gives 0.5, so the touch image shrinks with the cells.
    if (auto* relay = RelayOf(self)) relay->SetInputImageScale(5.0f / static_cast<float>(s));
    // Comes last because effects and redraws look cells up in blockDictionary, which is filled
    // above.
    Apply();
}

void SquareBlockManager::Line(int) {
    throw std::logic_error("SquareBlockManager::Line is not implemented");
}

void SquareBlockManager::OnPostSquareInput(InputState input, int blockID) {
    board.Apply({input, blockID});
    Apply();
}

void SquareBlockManager::ResetBlocks() {
    board.ResetBlocks();
    Apply();
}

void SquareBlockManager::RestoreBlcoks() {
    board.RestoreBlcoks();
    Apply();
}

void SquareBlockManager::GiveTip() {
    // The item is not taken here: the rules receive the call that takes it and its result.
    board.GiveTip([] { return FeatureHooks::TakeOffItem(1); });
    Apply();
}

std::optional<int> SquareBlockManager::FinishValue() {
    const auto value = board.GameFinished();
    if (value) tarvolen::Debugger::Log("恭喜通关！！！！");
    return value;
}

void SquareBlockManager::UpdateAllBlock() {
    // Clears every cell before drawing any, since a cell that lost its line has no piece in the
    // second loop to overwrite it.
    for (const auto& [id, cell] : blockDictionary)
        if (BaseBlock* block = cell.Get()) block->ClearBlock();
    for (const pairs::SquarePiece& p : board.Pieces())
        if (BaseBlock* block = GetBlock(p.id))
            block->SetBlock(p.inLine, p.outLine, p.imageIndex, p.needMask, p.needTipLight);
}

void SquareBlockManager::Apply() {
    // Each event type needs a Handle overload that accepts it, or this does not compile.
    for (const pairs::SquareBoardEvent& event : board.TakeEvents())
        std::visit([this](const auto& e) { Handle(e); }, event);
}

void SquareBlockManager::Handle(const pairs::CellEffect& e) {
    if (BaseBlock* block = GetBlock(e.id)) block->HandleBlock(std::string(e.handler));
}

void SquareBlockManager::Handle(const pairs::InputColor& e) {
    Messenger<int>::Broadcast<K::ChangeInputImageColor>(e.colorIndex);
}

void SquareBlockManager::Handle(const pairs::ScoreChanged& e) {
    Messenger<pairs::SquareLevelScoreData>::Broadcast<K::OnScoreChange>(e.data);
}

std::vector<engine::Vector2> SquareBlockManager::NewbieGesture(NewBieState state) {
    const auto& st = board.State();
    // TIP_1 and Play both select the first entry of tipOrder, and a state one above TIP_1 the
    // second. A state below TIP_1 or past the list gives no points.
    int k = static_cast<int>(state) - static_cast<int>(NewBieState::TIP_1);
    if (state == NewBieState::Play) k = 0;
    if (k < 0 || k >= static_cast<int>(st.tipOrder.size())) return {};
    const auto line = st.tipPaths.find(st.tipOrder[static_cast<size_t>(k)]);
    if (line == st.tipPaths.end()) return {};
    std::vector<engine::Vector2> points;
    for (int id : line->second)
        if (BaseBlock* cell = GetBlock(id)) {
            const engine::Vector3 at = cell->gameObject()->transform().position();
            points.push_back({at.x, at.y});
        }
    return points;
}
