#include "modes/line/fill/FillManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/HandheldVibrateController.h"
#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "framework/ui/UIManager.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "levels/types/Messages.h"
#include "modes/line/blocks/Messages.h"
#include "modes/line/fill/FillBlock.h"
#include "modes/line/fill/Messages.h"
#include "rewards/ItemManager.h"
#include "rewards/StopListening.h"

using K = MessageDefines;
using Self = FillManager;

namespace {

engine::Vector2 SizeOf(engine::GameObject* go) {
    auto* rt = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? rt->size() : engine::Vector2{};
}

void ShowStartStub(BaseBlock* block, bool show) {
    if (auto* cell = dynamic_cast<FillBlock*>(block)) cell->ShowStartStub(show);
}

}  // namespace

void FillManager::Awake() {
    Messenger<FillLevelModel, int>::AddListener<K::OnStartNewLevel_Fill>(this, &Self::InitBlock);
}

void FillManager::OnEnable() {
    Messenger<>::AddListener<K::OnUseTipItem>(this, &Self::GiveTip);
}

void FillManager::OnDisable() {
    rewards::StopListening<K::OnUseTipItem>(this, &Self::GiveTip);
}

void FillManager::OnDestroy() {
    // The page is gone: its board hears nothing more, not even a level start.
    rewards::StopListening<K::OnStartNewLevel_Fill, FillLevelModel, int>(this, &Self::InitBlock);
    rewards::StopListening<K::OnPostSquareInput, InputState, int>(this, &Self::OnPostSquareInput);
}

void FillManager::PlayFill() {
    if (auto* audio = AudioManager::Instance()) audio->Play(AudioType::Fill);
}

bool FillManager::CheckNeedNewBieTip() {
    auto* catalogue = LevelStyleManager::Instance();
    if (!catalogue || catalogue->playType != PlayType::Normal) return false;
    const BaseLevelIndexManager* list = catalogue->GetCurrentLevelIndexManager();
    return list && list->GetCurrentLevel() == 1 && list->style == LevelStyle::Fill_Level_1 &&
           !list->GetFinishedDict().ContainsKey(1);
}

void FillManager::InitBlock(const FillLevelModel& levelModel, int /*best*/) {
    CancelInvoke(FINISH_CALL);
    blockDictionary.clear();
    targetImage.clear();
    engine::GameObject* self = gameObject();
    if (!board.Start(levelModel)) {
        engine::Log::Error("Fill board: level " + std::to_string(levelModel.level) + " (" +
                           std::to_string(levelModel.width) + " x " + std::to_string(levelModel.height) +
                           ", start " + std::to_string(levelModel.point) +
                           ") has no playable grid; the board stays empty");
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
    std::erase_if(blockPoolEnable, [](const engine::Ref<engine::GameObject>& go) { return !go; });
    BaseBlock* templateCell = block.Get();
    while (static_cast<int>(blockPoolEnable.size()) < need && templateCell) {
        engine::GameObject* cell = engine::GameObject::Instantiate(templateCell->gameObject(), self);
        cell->SetActive(true);
        blockPoolEnable.emplace_back(cell);
    }
    if (static_cast<int>(blockPoolEnable.size()) < need)
        engine::Log::Error("Fill board: no template cell to make " + std::to_string(need) + " cells from");
    for (const auto& pooled : blockPoolEnable)
        if (engine::GameObject* go = pooled.Get()) go->SetActive(false);

    size_t next = 0;
    const float pitch = fill::FillBoard::kBlockWidth;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            const int i = r * width + c;
            if (!board.HasCell(i) || next >= blockPoolEnable.size()) continue;
            engine::GameObject* go = blockPoolEnable[next++].Get();
            auto* cell = go->GetComponent<BaseBlock>();
            if (!cell) continue;
            go->SetName(std::to_string(i));
            std::map<LineDirection, int> around;
            for (const auto& [side, id] : board.GetAroundBlock(i)) around[side] = id;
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
    if (area.x > 0 && area.y > 0) {
        const float s = fill::BoardScale(width, height, area.x, area.y);
        if (auto* rt = self->GetComponent<engine::RectTransform>()) rt->SetLocalScale({s, s, s});
    }

    Messenger<InputState, int>::RemoveAllListener(K::OnPostSquareInput);
    Messenger<InputState, int>::AddListener<K::OnPostSquareInput>(this, &Self::OnPostSquareInput);

    needNewbieTip = CheckNeedNewBieTip();
    Messenger<NewBieState>::Broadcast<K::NewbieTip>(needNewbieTip ? NewBieState::Play : NewBieState::Close);
}

void FillManager::Line(int) {
    throw std::logic_error("FillManager::Line is not supported by the fill board");
}

void FillManager::OnPostSquareInput(InputState input, int blockID) {
    if (board.IsFinished()) return;
    switch (input) {
        case InputState::OnInputUP:
            OnInputUP();
            break;
        case InputState::OnBlockButtonEnter:
            if (OnBlockButtonEnter(blockID)) {
                UpdateAllBlock();
                if (board.IsFinished()) OnGameFinished();
            }
            break;
        case InputState::OnBlockButtonDown:
            OnBlockButtonDown(blockID);
            UpdateAllBlock();
            break;
        default:
            break;
    }
}

void FillManager::OnBlockButtonDown(int blockID) {
    const auto down = board.TouchDown(blockID);
    if (down == fill::FillBoard::Down::Ignored || down == fill::FillBoard::Down::NoCell) return;
    Messenger<NewBieState>::Broadcast<K::NewbieTip>(NewBieState::Close);
    if (down == fill::FillBoard::Down::Started) PlayFill();
}

bool FillManager::OnBlockButtonEnter(int blockID) {
    if (!board.Enter(blockID)) return false;
    PlayFill();
    return true;
}

void FillManager::OnInputUP() {
    if (!needNewbieTip) return;
    const bool full = static_cast<int>(board.paths().size()) == board.NeedCount();
    Messenger<NewBieState>::Broadcast<K::NewbieTip>(full ? NewBieState::Close : NewBieState::DelayPlay);
}

void FillManager::GiveTip() {
    if (!board.GiveTip()) return;
    forceRedraw = true;
    UpdateAllBlock();
    forceRedraw = false;
    // The hint stays shown also when the wallet had nothing to take.
    if (auto* items = ItemManager::Instance()) items->TakeOffItem(1);
}

void FillManager::UpdateAllBlock() {
    if (!board.IsStart() && !forceRedraw) return;
    for (const auto& [id, cell] : blockDictionary)
        if (BaseBlock* b = cell.Get()) b->ClearBlock();
    const auto& path = board.paths();
    ShowStartStub(GetBlock(board.StartPoint()), fill::FillBoard::ShowsStartStub(path));
    Draw(path, false);
    Draw(board.tipedPath(), true);
}

void FillManager::Draw(const std::vector<int>& path, bool tip) {
    const int colour = targetImage[board.StartPoint()];
    for (const fill::Piece& p : board.Pieces(path))
        if (BaseBlock* b = GetBlock(p.cell)) b->SetBlock(p.in, p.out, colour, false, tip);
}

void FillManager::OnGameFinished() {
    Messenger<>::Broadcast<K::PlayLihua>();
    if (auto* vibrate = HandheldVibrateController::Instance()) vibrate->Vibrate();
    Invoke(FINISH_CALL, FINISH_DELAY, [this] { GameFinished(); });
}

void FillManager::GameFinished() {
    UIManager::Instance()->ShowWindow(UIWindowType::Settlement_Page);
    Messenger<int>::Broadcast<K::OnFinishLevel>(0);
}
