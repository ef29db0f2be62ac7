/*
 * Connects the page to the rules object `board`. Touches, swipes and the page's keys go into the
 * board; CarryOut then takes the events it raised and gives each to its Handle overload, which
 * changes the pictures. A slide's tween reports its end back to the board, which can raise further
 * events, and a complete track starts the coroutine that rolls the ball and begins the finish.
 * blockDict links the level's tile ids to pooled tile objects, and resting positions come from the
 * board's cells, not from the pictures.
 */
#include "modes/block/rollball/RollBallController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Input.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioType.h"
#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "levels/catalogue/FeatureHooks.h"
#include "levels/types/GameType.h"

using K = MessageDefines;
using Self = RollBallController;
using rollball::Background;
using rollball::Track;

// The rules keep this sound as a plain number; a renumbered AudioType stops the build here instead
// of playing another sound.
static_assert(rollball::kSlideSound == static_cast<int>(AudioType::Fill));

namespace {

engine::Vector2 PointerNow() {
    // The first touch takes precedence; the mouse position serves when there is no touch.
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
    const engine::Vector3 m = engine::Input::mousePosition();
    return {m.x, m.y};
}

void ShowSprite(engine::Image* image, const engine::SpritePtr& sprite, float rotation) {
    if (!image) return;
    image->SetSprite(sprite);
    image->gameObject()->transform().SetLocalEulerZ(rotation);
    // A pooled image may have been hidden by its previous use, so it is switched on again.
    image->gameObject()->SetActive(true);
}

}  // namespace

void RollBallController::OnEnable() {
    BoardBase::OnEnable();
    Messenger<int>::AddListener<K::OnRollBallBlockDown>(this, &Self::OnBlockDown);
}

void RollBallController::OnDisable() {
    StopListening<K::OnRollBallBlockDown, int>(this, &Self::OnBlockDown);
    BoardBase::OnDisable();
}

void RollBallController::OnDestroy() {
    // The slide tweens call back into this object and the ball's coroutine runs on it, so both are
    // stopped before the base is torn down.
    StopMotion();
    ModeBoard::OnDestroy();
}

engine::GameObject* RollBallController::PoolParent() const {
    const RollBallBlock* t = _block.Get();
    return t ? t->gameObject()->parent() : nullptr;
}

engine::GameObject* RollBallController::TipOverlay() const {
    const engine::Image* t = _tip.Get();
    return t ? t->gameObject()->parent() : nullptr;
}

RollBallBlock* RollBallController::GetBlock(int id) const {
    auto it = blockDict.find(id);
    return it == blockDict.end() ? nullptr : it->second.Get();
}

engine::Vector3 RollBallController::CellPosition(int cell) const {
    const rollball::Vec2 p = board.geometry().CellCentre(cell);
    return {p.x, p.y, 0};
}

void RollBallController::StopMotion() {
    StopCoroutine(m_ballTask);
    m_ballTask = {};
    for (const auto& [id, ref] : blockDict)
        if (RollBallBlock* b = ref.Get()) engine::Tween::KillAll(b->gameObject()->transform());
}

void RollBallController::Init(const rollball::RollBallLevelModel& model) {
    // Has to come before blockDict is cleared, since StopMotion finds the moving tiles through it.
    StopMotion();
    blockDict.clear();
    const engine::RectTransform* rect = _rect.Get();
    const engine::Vector2 area = rect ? rect->size() : engine::Vector2{};
    RollBallBlock* templ = _block.Get();
    const float tileW = templ ? templ->width : 0, tileH = templ ? templ->height : 0;
    const auto geometry =
        rollball::BoardGeometry::For(model.widthNum, model.heightNum, area.x, area.y, tileW, tileH);
    engine::GameObject* pool = PoolParent();
    // Start comes first in the condition, so the rules receive the level even when the page lacks
    // its template. On any failure the tiles, overlay, ball, undo state and newbie tip of the
    // level before are all put away.
    if (!board.Start(model, geometry, IsTutorialLevel(LevelStyle::RollBall_Level_1)) || !templ || !pool) {
        engine::Log::Error("Roll-ball board: the level (" + std::to_string(model.widthNum) + " x " +
                           std::to_string(model.heightNum) + ") cannot be laid out" +
                           (templ && pool ? "" : ": the page has no tile template") +
                           "; the board stays empty");
        if (pool)
            for (engine::GameObject* child : pool->Children()) child->SetActive(false);
        if (engine::GameObject* overlay = TipOverlay()) overlay->SetActive(false);
        if (engine::Image* ball = _ball.Get()) ball->gameObject()->SetActive(false);
        TellUndo(false);
        TellNewbieTip(NewBieState::Close);
        return;
    }

    const engine::Vector3 scale{geometry.wScale, geometry.hScale, 1};
    int n = 0;
    for (const int id : board.TileIds()) {
        // Existing children are used first and new ones made only when they run out: with 5 in the
        // pool, a level of 7 tiles makes 2 more. The template is itself a child of the pool and
        // may already be dressed as a tile when it is cloned, so scale, turn, place, look and ids
        // are all set anew below.
        engine::GameObject* go = n < pool->ChildCount()
                                     ? pool->GetChild(n)
                                     : engine::GameObject::Instantiate(templ->gameObject(), pool);
        ++n;
        auto* tile = go->GetComponent<RollBallBlock>();
        // Such a child gets no entry in blockDict, so GetBlock gives null for this id and the
        // handlers have to cope with that.
        if (!tile) continue;
        go->SetActive(true);
        go->SetName(std::to_string(id));
        engine::Transform& t = go->transform();
        t.SetLocalScale(scale);
        t.SetLocalEulerZ(0);
        t.SetLocalPosition(CellPosition(board.PosOf(id)));
        SetBlock(*tile, board.CodeOf(id));
        tile->id = id;
        tile->pos = board.PosOf(id);
        tile->state = board.CodeOf(id);
        blockDict[id] = tile;
    }
    // Hides what a larger level before this one left over; those tiles stay in the pool for later.
    for (; n < pool->ChildCount(); ++n) pool->GetChild(n)->SetActive(false);

    if (engine::Image* ball = _ball.Get()) {
        engine::Transform& t = ball->gameObject()->transform();
        t.SetLocalScale(scale);
        // succPath holds tile ids, not cells, so the ball's first place goes through PosOf.
        t.SetLocalPosition(CellPosition(board.PosOf(model.succPath.front())));
        ball->gameObject()->SetActive(true);
    }
    // Events raised by Start wait until here, because their handlers need blockDict and the placed
    // tiles.
    CarryOut();
}

void RollBallController::SetBlock(RollBallBlock& block, int code) const {
    engine::Image* bg = block.bg.Get();
    engine::Image* track = block.passWay.Get();
    // Both images are switched on before the look is applied: a reused tile may have had its track
    // hidden, and Track::Unchanged touches nothing further.
    if (bg) bg->gameObject()->SetActive(true);
    if (track) track->gameObject()->SetActive(true);
    const rollball::TileLook look = rollball::LookOf(code);
    if (bg) {
        if (look.background == Background::Normal) bg->SetSprite(_normalBg);
        if (look.background == Background::Fixed) bg->SetSprite(_fixedBg);
        if (look.background == Background::Terminal) bg->SetSprite(_terminalBg);
    }
    switch (look.track) {
        case Track::Unchanged:
            break;
        case Track::Hidden:
            if (track) track->gameObject()->SetActive(false);
            break;
        case Track::Terminal:
            ShowSprite(track, _terminal, look.rotation);
            break;
        case Track::Line:
            ShowSprite(track, _line, look.rotation);
            break;
        case Track::Bend:
            ShowSprite(track, _bend, look.rotation);
            break;
    }
}

void RollBallController::SetTipImage(engine::Image& image, int code) const {
    const rollball::TileLook look = rollball::LookOf(code);
    // A code without a hint is treated as Hidden and ends in the default branch, which switches
    // the image off.
    switch (look.HasHint() ? look.track : Track::Hidden) {
        case Track::Terminal:
            ShowSprite(&image, _terminalTip, look.rotation);
            break;
        case Track::Line:
            ShowSprite(&image, _lineTip, look.rotation);
            break;
        case Track::Bend:
            ShowSprite(&image, _bendTip, look.rotation);
            break;
        default:
            image.gameObject()->SetActive(false);
            break;
    }
}

void RollBallController::OnBlockDown(int id) {
    // The pointer is read at the moment of the touch, so the board gets the swipe's starting point
    // together with the id. Nothing is carried out here; Update does that.
    board.TouchDown(id, [] {
        const engine::Vector2 p = PointerNow();
        return rollball::Vec2{p.x, p.y};
    }());
}

void RollBallController::Update() {
    // A negative currentID means that there is no swipe to follow.
    if (board.currentID() < 0) return;
    // Stays empty when there is no touch or the touch was cancelled, and SwipeFrame is called even
    // so, so the board learns that the finger is gone. A touch that has just ended still passes
    // its position.
    std::optional<rollball::Vec2> pointer;
    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase != engine::TouchPhase::Canceled)
            pointer = rollball::Vec2{touch.position.x, touch.position.y};
    }
    board.SwipeFrame(pointer);
    CarryOut();
}

void RollBallController::GiveTip() {
    // The item is taken only after the board has granted the hint; a refused one costs nothing.
    if (!board.GiveTip()) return;
    FeatureHooks::TakeOffItem(1);
    CarryOut();
}

void RollBallController::Restore() {
    board.Undo();
    CarryOut();
}

void RollBallController::Reset() {
    board.Restart();
    CarryOut();
}

void RollBallController::CarryOut() {
    // A handler can lead back into this method through OnSlideArrived, so handlers must not assume
    // that they run outside another event's handling.
    for (const rollball::RollBallEvent& e : board.TakeEvents())
        std::visit([this](const auto& x) { Handle(x); }, e);
}

void RollBallController::Handle(const rollball::SlideStarted& e) {
    RollBallBlock* tile = GetBlock(e.id);
    // With no picture to move there is no tween to report the end, so the arrival is reported at
    // once; otherwise the board would go on waiting for it.
    if (!tile) {
        OnSlideArrived();
        return;
    }
    // Set to the target as the slide starts, ahead of the picture.
    tile->pos = e.to;
    engine::Transform& t = tile->gameObject()->transform();
    // Ends an earlier move of this tile, which would otherwise pull against the new one.
    engine::Tween::KillAll(t);
    // To the cell's own centre, not one pitch from wherever the picture is now.
    engine::Tween::LocalMove(t, CellPosition(e.to), movingDuration)
        .SetEase(engine::Ease::Linear)
        .SetTarget(this)
        .OnComplete([this] { OnSlideArrived(); });
}

void RollBallController::OnSlideArrived() {
    // First the board, then CarryOut: whatever the arrival raises is handled in the same call.
    board.SlideEnded();
    CarryOut();
}

void RollBallController::Handle(const rollball::LayoutPlaced&) {
    for (const auto& [id, ref] : blockDict) {
        RollBallBlock* tile = ref.Get();
        if (!tile) continue;
        // Tiles jump to their cells here without a slide. A tween still running would overwrite
        // the new position on its next step, so it is killed first.
        engine::Tween::KillAll(tile->gameObject()->transform());
        tile->pos = board.PosOf(id);
        tile->gameObject()->transform().SetLocalPosition(CellPosition(tile->pos));
    }
}

void RollBallController::Handle(const rollball::HintShown& e) {
    engine::Image* templ = _tip.Get();
    engine::GameObject* overlay = TipOverlay();
    if (!templ || !overlay) return;
    overlay->SetActive(true);
    const auto& g = board.geometry();
    int k = 0;
    for (const rollball::HintImage& h : e.images) {
        // The overlay's children are a pool like the tiles: reused by index, added to when short,
        // and the surplus hidden after the loop.
        engine::GameObject* go = k < overlay->ChildCount()
                                     ? overlay->GetChild(k)
                                     : engine::GameObject::Instantiate(templ->gameObject(), overlay);
        ++k;
        auto* image = go->GetComponent<engine::Image>();
        if (!image) continue;
        go->SetActive(true);
        go->transform().SetLocalPosition(CellPosition(h.cell));
        go->transform().SetLocalScale({g.wScale, g.hScale, 1});
        SetTipImage(*image, h.code);
    }
    for (; k < overlay->ChildCount(); ++k) overlay->GetChild(k)->SetActive(false);
}

void RollBallController::Handle(const rollball::HintHidden&) {
    if (engine::GameObject* overlay = TipOverlay()) overlay->SetActive(false);
}

void RollBallController::Handle(const rollball::TrackComplete& e) {
    // Only one run may move the ball, so an earlier one is stopped first.
    StopCoroutine(m_ballTask);
    m_ballTask = StartCoroutine(MoveBall(e.passWay));
}

// The list is taken by value because the coroutine lives on over many frames, long after the event
// that carried it.
engine::Task RollBallController::MoveBall(std::vector<int> passWay) {
    PlaySoundNumber(static_cast<int>(AudioType::RollBall));
    std::vector<std::vector<rollball::Vec2>> points;
    std::vector<int> codes, cells;
    for (const int id : passWay) {
        RollBallBlock* tile = GetBlock(id);
        // A missing tile is left out of all three lists alike, so that the same index keeps
        // meaning the same tile in each.
        if (!tile) continue;
        std::vector<rollball::Vec2> p;
        for (const engine::Vector3& v : tile->GetBezierLocalPoints()) p.push_back({v.x, v.y});
        points.push_back(std::move(p));
        codes.push_back(tile->state);
        cells.push_back(tile->pos);
    }
    // The whole path is built before the first wait, so later changes to the tiles do not bend a
    // run already under way.
    rollball::BallRun run(rollball::BallLegs(points, codes, cells));
    while (true) {
        // The ball is placed before the test for the end, so its last position is shown as well.
        const rollball::Vec2 at = run.Frame(static_cast<float>(engine::Time::deltaTime()));
        if (engine::Image* ball = _ball.Get())
            ball->gameObject()->transform().SetLocalPosition({at.x, at.y, 0});
        if (run.Finished()) break;
        co_await engine::NextFrame();
    }
    // Comes before OnGameFinished, so that closing does not act on the finish sound started there.
    if (auto* audio = AudioManager::Instance()) audio->Close();
    OnGameFinished();
}

void RollBallController::OnGameFinished() {
    PlaySoundNumber(static_cast<int>(AudioType::FinishLine));
    BeginFinish();
}
