/*
 * Joins the hexagon-fill rules to the page's views. An input, be it a message, a button or a
 * frame, calls a method of game and then CarryOut, which takes the events the rules queued and
 * sends each to the Handle overload for its type. Those overloads change the board, the tray, the
 * dragged piece and the guide hand. A call to game that is not followed by CarryOut shows nothing
 * until the next one. StartLevel comes before play, as it fills the rules and builds the views
 * from them.
 */
#include "modes/block/hexfill/SixFillController.h"

#include <algorithm>

#include "engine/ui/RectTransformUtility.h"
#include "framework/audio/AudioType.h"
#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "levels/catalogue/FeatureHooks.h"
#include "levels/catalogue/LevelStyleManager.h"

// The rules name sounds by plain numbers, so these checks stop the build when AudioType is
// renumbered. For placing, just steps 1 and 8 are compared; the steps between have to be kept in
// line by hand.
static_assert(hexfill::kFinishLineSound == static_cast<int>(AudioType::FinishLine));
static_assert(hexfill::PlaceSound(1) == static_cast<int>(AudioType::Line1));
static_assert(hexfill::PlaceSound(8) == static_cast<int>(AudioType::Line8));

namespace {

// A function-local static is built on first use, so it does not depend on the start-up order of
// other globals.
engine::Ref<SixFillController>& Live() {
    static engine::Ref<SixFillController> live;
    return live;
}

}  // namespace

SixFillController* SixFillController::Instance() {
    return Live().Get();
}

// The palette is indexed by the piece's position in the tables, not by its id. An unknown piece or
// an empty palette gives white, and neither reaches GetColor.
engine::Color SixFillController::ColorOf(int id) const {
    const int at = game.tables().PositionOf(id);
    if (at < 0 || _colors.empty()) return engine::Color::White();
    return hexfill::GetColor(at, _colors);
}

// True only in normal play, when the current level is in the finished dictionary. StartLevel
// passes the answer to the rules, which then open the level already solved.
bool SixFillController::Finished() {
    auto* catalogue = LevelStyleManager::Instance();
    if (!catalogue || catalogue->playType != PlayType::Normal) return false;
    const BaseLevelIndexManager* list = catalogue->GetCurrentLevelIndexManager();
    return list && list->GetFinishedDict().ContainsKey(list->GetCurrentLevel());
}

void SixFillController::OnEnable() {
    BlockBoard::OnEnable();
    using K = MessageDefines;
    Messenger<int>::AddListener<K::SixFillRequirementDown>(this, &SixFillController::OnRequirementDown);
    Messenger<int>::AddListener<K::SixFillBlockDown>(this, &SixFillController::OnBlockDown);
    Messenger<int, int>::AddListener<K::SixFillRequirementTriggerStay>(this,
                                                                       &SixFillController::OnMovingStay);
    Messenger<int, int>::AddListener<K::SixFillRequirementTriggerExit>(this,
                                                                       &SixFillController::OnMovingExit);
    // Lets OnDisable remove the listeners once, and skip them when this component never
    // subscribed.
    m_listening = true;
}

void SixFillController::OnDisable() {
    BlockBoard::OnDisable();
    CancelFinish();
    if (m_listening) {
        using K = MessageDefines;
        StopListening<K::SixFillRequirementDown, int>(this, &SixFillController::OnRequirementDown);
        StopListening<K::SixFillBlockDown, int>(this, &SixFillController::OnBlockDown);
        StopListening<K::SixFillRequirementTriggerStay, int, int>(this, &SixFillController::OnMovingStay);
        StopListening<K::SixFillRequirementTriggerExit, int, int>(this, &SixFillController::OnMovingExit);
        m_listening = false;
    }
    // A piece in hand goes back to the tray with the page, never dropped by its closing.
    game.CancelDrag();
    // CancelDrag only queues its events; this call hides the dragged piece and redraws the tray
    // before the page is gone.
    CarryOut();
}

// The live reference is dropped only if it is still this controller, so destroying an old page
// does not unhook a newer one that has started a level.
void SixFillController::OnDestroy() {
    if (Live().Get() == this) Live() = nullptr;
    BlockBoard::OnDestroy();
}

// The rules go first because the board and the tray are built from their cells and tables.
// CarryOut goes last, since the queued redraw paints the views that were just built.
void SixFillController::StartLevel(const hexfill::SixFillLevelModel& level) {
    Live() = this;
    game.Init(level, IsTutorialLevel(LevelStyle::SixFill_Level_1), Finished());
    if (auto* board = _sixBlockManager.Get()) board->Init(game.board());
    if (auto* tray = _sixsRequirement.Get()) tray->Init(game.tables(), _colors);
    CarryOut();
}

// The cells and pieces stay the same, so the views are not built again. Finished is not asked
// here, so restarting a solved level gives an empty board.
void SixFillController::OnRestart() {
    game.Reset(IsTutorialLevel(LevelStyle::SixFill_Level_1));
    CarryOut();
}

void SixFillController::OnUndo() {
    game.Restore();
    CarryOut();
}

// The hint item is taken in the HintShown handler, not here, so a request that finds nothing to
// hint costs nothing.
void SixFillController::OnHint() {
    game.GiveTip();
    CarryOut();
}

void SixFillController::OnRequirementDown(int id) {
    game.OnRequirementDown(id);
    CarryOut();
}

void SixFillController::OnBlockDown(int id) {
    game.OnBlockDown(id);
    CarryOut();
}

void SixFillController::OnMovingStay(int w, int h) {
    // The cell under the first hexagon now, not the one that happened to report.
    SixMovingBlocks* moving = _sixsMoving.Get();
    SixBlockManager* board = _sixBlockManager.Get();
    engine::GameObject* first = moving ? moving->FirstHexagon() : nullptr;
    engine::RectTransform* play = board ? board->PlayRect() : nullptr;
    if (first && play) {
        // CellUnder measures in the play rectangle's own space, so the hexagon's world position is
        // converted first.
        const engine::Vector3 at = play->transform().InverseTransformPoint(first->transform().position());
        if (const auto* cell = game.board().CellUnder({at.x, at.y})) {
            w = cell->w;
            h = cell->h;
        } else {
            // Passing the last stay cell back makes the exit match it, which clears the shadow.
            // With a last stay of (3, 2), an exit for any other cell would leave the shadow
            // standing.
            game.OnMovingExit(game.lastStay().first, game.lastStay().second);
            CarryOut();
            return;
        }
    }
    game.OnMovingStay(w, h);
    CarryOut();
}

void SixFillController::OnMovingExit(int w, int h) {
    game.OnMovingExit(w, h);
    CarryOut();
}

// Converts the last stored touch, not a fresh one, so it still answers on the frame after the
// finger is gone. On false, local must not be used.
bool SixFillController::FingerLocal(engine::Vector2& local) const {
    SixMovingBlocks* moving = _sixsMoving.Get();
    engine::RectTransform* parent = moving ? moving->GetParentRectTransform() : nullptr;
    return parent &&
           engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, m_finger, local);
}

void SixFillController::Update() {
    const auto touch = FirstTouch();
    auto state = hexfill::SixFillGame::Touch::None;
    if (touch) {
        m_finger = touch->position;
        // A cancelled touch counts as a lift, so the piece is dropped or returned and does not
        // stay in hand.
        const bool ended =
            touch->phase == engine::TouchPhase::Ended || touch->phase == engine::TouchPhase::Canceled;
        state = ended ? hexfill::SixFillGame::Touch::Ended : hexfill::SixFillGame::Touch::Held;
    } else if (game.inputState() != hexfill::InputState::None) {
        // The finger went without an end reaching us: treat it as lifted where it was last.
        state = hexfill::SixFillGame::Touch::Ended;
    }
    engine::Vector2 local;
    // The rules need only know whether the finger maps onto the panel; the DragMoved handler works
    // out the position itself.
    game.Frame(state, FingerLocal(local));
    CarryOut();
}

void SixFillController::CarryOut() {
    // The visit picks the overload by the event's type, with the base class supplying those not
    // declared here. A new event type needs a Handle overload, or this does not compile.
    for (const hexfill::SixFillEvent& e : game.TakeEvents())
        std::visit([this](const auto& x) { Handle(x); }, e);
}

void SixFillController::Handle(const modes::Won& e) {
    if (auto* board = _sixBlockManager.Get()) board->PlayPassAnimation(game.board());
    BlockBoard::Handle(e);
}

void SixFillController::Handle(const modes::NewbieTip& e) {
    BlockBoard::Handle(e);
    engine::GameObject* guide = _guide.Get();
    SixBlocksRequirement* tray = _sixsRequirement.Get();
    if (!guide || !tray) return;
    // The tip states from TIP_1 upwards count through the piece list: TIP_1 gives 0, the first
    // piece, and TIP_1 + 2 gives the third. A state outside the list leaves the hand where it is.
    const int k = static_cast<int>(e.state) - static_cast<int>(NewBieState::TIP_1);
    if (k < 0 || k >= static_cast<int>(game.tables().sixsList.size())) return;
    const auto& hexes = tray->Hexagons(game.tables().sixsList[static_cast<size_t>(k)]);
    if (hexes.empty() || !hexes.front()) return;
    // Beside the piece's first hexagon, so the hand points at the piece without hiding it.
    guide->transform().SetPosition(hexes.front()->transform().position() + engine::Vector3{40, -45, 0});
}

void SixFillController::Handle(const modes::Redraw&) {
    if (auto* board = _sixBlockManager.Get())
        board->Refresh(game.board(), [this](int id) { return ColorOf(id); });
    // The tray's flag means empty while the rules answer available, hence the negation.
    if (auto* tray = _sixsRequirement.Get())
        for (int id : game.tables().sixsList) tray->SwitchContentState(id, !game.TrayAvailable(id));
}

// The scale is 0.5 for a piece from the tray and 1 for one lifted off the board; SetLocalPosition
// then grows it towards 1.
void SixFillController::Handle(const hexfill::DragStarted& e) {
    if (auto* moving = _sixsMoving.Get()) moving->transform().SetLocalScale({e.scale, e.scale, 1});
}

void SixFillController::Handle(const hexfill::DragShown& e) {
    SixMovingBlocks* moving = _sixsMoving.Get();
    // The at lookups below throw for an unknown id, so such an id stops here.
    if (!moving || !game.tables().Has(e.id)) return;
    moving->gameObject()->SetActive(true);
    moving->SetBlocks(e.id, game.tables().sixsDict.at(e.id), game.tables().sixsMaxMinDict.at(e.id),
                      ColorOf(e.id));
}

void SixFillController::Handle(const hexfill::DragMoved& e) {
    engine::Vector2 local;
    if (auto* moving = _sixsMoving.Get(); moving && FingerLocal(local))
        moving->SetLocalPosition(e.offset, local);
}

void SixFillController::Handle(const hexfill::DragHidden&) {
    if (auto* moving = _sixsMoving.Get()) moving->gameObject()->SetActive(false);
}

void SixFillController::Handle(const hexfill::HintShown&) {
    FeatureHooks::TakeOffItem(1);
}
