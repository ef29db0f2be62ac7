/*
 * Connects the fold rules to the scene. Touches and the restart, undo and hint keys go into
 * m_board, which queues events; CarryOut takes them out and gives each to its Handle overload,
 * which changes cells, turning copies, the hand or windows. A level start must clear the old
 * scene, start the rules, build the cells and only then carry out the events. While a fold turns,
 * a repeating call steps the rules and ShowTurn scales the copies to the angle they report. Cells
 * are stored row by row, and a null slot means there is no cell.
 */
#include "modes/block/folding/FlodingManager.h"

#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Input.h"
#include "framework/audio/AudioType.h"
#include "framework/l10n/LanguagesController.h"
#include "framework/resources/ResourceUtils.h"
#include "framework/ui/LockPageWindow.h"
#include "framework/ui/UIManager.h"
#include "levels/catalogue/FeatureHooks.h"
#include "levels/catalogue/LevelStyleManager.h"
#include "modes/block/folding/rules/FlodingLayout.h"
#include "modes/block/folding/rules/FlodingLooks.h"

using engine::GameObject;
using folding::Dir;

// The rules hold sound numbers of their own; these checks stop the build if AudioType is
// renumbered and the two no longer agree.
static_assert(folding::kFoldSound == static_cast<int>(AudioType::Fill));
static_assert(folding::kWinSound == static_cast<int>(AudioType::FinishLine));

namespace {

constexpr const char* WIN_CALL = "PlayFlodBlockWinAnimation";
constexpr const char* HIDE_CALL = "HideParticle";
constexpr float FRAME_MARGIN = 36;  // of the board frame round the grid, in page units

// A function-local static, so the reference is made on first use and does not depend on the order
// in which globals are initialised.
engine::Ref<FlodingManager>& Live() {
    static engine::Ref<FlodingManager> live;
    return live;
}

bool Vertical(Dir dir) {
    return dir == Dir::EM_FINGER_MOVE_UP || dir == Dir::EM_FINGER_MOVE_DOWN;
}

engine::RectTransform* Rect(GameObject* go) {
    return go ? engine::RectTransform::Of(go) : nullptr;
}

void Place(GameObject* go, engine::Vector2 at) {
    if (auto* rt = Rect(go))
        rt->SetAnchoredPosition(at);
    else if (go)
        go->transform().SetLocalPosition({at.x, at.y, 0});
}

}  // namespace

FlodingManager::FlodingManager(const FlodingManager& other)
    : Cloneable(other),
      m_bUseBrick(other.m_bUseBrick),
      m_bRemoveOutSideBrick(other.m_bRemoveOutSideBrick),
      m_nImageSize(other.m_nImageSize),
      m_Frame(other.m_Frame) {}

FlodingManager::~FlodingManager() = default;

FlodingManager* FlodingManager::Instance() {
    return Live().Get();
}

void FlodingManager::OnDestroy() {
    // Only the registered board clears the entry; destroying another one, such as a copy, leaves
    // the live board in place.
    if (Live().Get() == this) Live() = nullptr;
    m_copies.clear();
    m_arrBlockObject.clear();
    ModeBoard::OnDestroy();
}

void FlodingManager::OnDisable() {
    ClearRotateArea();
    // Without this the repeating call would go on stepping a turn whose copies have just been
    // destroyed.
    CancelInvoke(TURN_CALL);
    BoardBase::OnDisable();
}

bool FlodingManager::FindParts() {
    GameObject* self = gameObject();
    // Each part is looked up only while its reference is empty, so later levels reuse what the
    // first one found.
    if (!m_FlodPlayTrans) m_FlodPlayTrans = self->Find("FlodPlayArea");
    if (!m_RotateTrans && m_FlodPlayTrans) m_RotateTrans = m_FlodPlayTrans->Find("RotateArea");
    if (!m_FlodingObject) m_FlodingObject = ResourceUtils::GetPrefab(CELL_TEMPLATE);
    if (!m_WinRunAnimatorController)
        m_WinRunAnimatorController = ResourceUtils::GetAnimatorController(WIN_CONTROLLER);
    // The win controller is not required: without it PlayWinAnimation returns early and the board
    // still plays.
    if (m_FlodPlayTrans && m_RotateTrans && m_FlodingObject) return true;
    engine::Log::Error(std::string("Folding board: ") +
                       (!m_FlodPlayTrans ? "no child \"FlodPlayArea\""
                        : !m_RotateTrans ? "no child \"FlodPlayArea/RotateArea\""
                                         : "no cell template \"Prefab/FlodingBlock\"") +
                       "; the board stays empty");
    return false;
}

bool FlodingManager::DecideGuidance(const folding::FlodingLevelModel& level) const {
    auto* catalogue = LevelStyleManager::Instance();
    if (!catalogue || catalogue->playType != PlayType::Normal) return false;
    // The guide needs all of these: normal play, level 1, the first folding style and no folding
    // level finished yet. One finished level is enough to turn it off.
    if (level.m_nLevelID != 1 || catalogue->GetCurrentLevelStyle() != LevelStyle::Floding_Level_1)
        return false;
    int total = 0, finished = 0;
    catalogue->GetGameTypeCount(GameType::FlodingGame, total, finished);
    return finished == 0;
}

void FlodingManager::InitLevelRandomColor(bool tutorial) {
    // The random source is passed in as a function, so the rules choose the looks without
    // depending on the engine.
    m_dealt = folding::DealLooks(tutorial, [](int n) { return engine::Random::Shared().Range(0, n); });
    m_mapRandomBlockColor.clear();
    m_mapParticleColorDict.clear();
    for (size_t group = 0; group < folding::kColorNames.size(); ++group) {
        // Group names stay fixed while the set behind them varies by level. Cells can therefore
        // keep asking for the same key, or that key with "_T" for the hint sprite.
        const folding::RandomSprite& set = folding::kLookSets[static_cast<size_t>(m_dealt[group])];
        const std::string name(folding::kColorNames[group]);
        m_mapRandomBlockColor[name] = engine::Sprites::Load(std::string(set.m_OrigalSprite));
        m_mapRandomBlockColor[name + "_T"] = engine::Sprites::Load(std::string(set.m_TipSprite));
        const auto& c = set.m_ParticleColor;
        // The table holds channels from 0 to 255 and the engine takes 0 to 1, so 51 becomes 0.2.
        m_mapParticleColorDict[name] = engine::Color(c[0] / 255.f, c[1] / 255.f, c[2] / 255.f, c[3] / 255.f);
    }
    // Grey and nil are not dealt; their sprites are the same in every level.
    m_mapRandomBlockColor[std::string(folding::kGray)] =
        engine::Sprites::Load(std::string(folding::kGraySprite));
    m_mapRandomBlockColor[std::string(folding::kNil)] =
        engine::Sprites::Load(std::string(folding::kNilSprite));
}

void FlodingManager::DestroyCells() {
    // A FlodingBlock has no destructor that removes its object, so clearing the vector alone would
    // leave the GameObjects in the scene.
    for (auto& cell : m_arrBlockObject)
        if (cell) cell->DestroySelf();
    m_arrBlockObject.clear();
}

void FlodingManager::InitGameWithLevelModel(const folding::FlodingLevelModel& level) {
    // The first board to start a level stays registered until it is destroyed; a second one does
    // not replace it.
    if (!Live()) Live() = this;
    if (!FindParts()) return;
    // What the last level left running: its turn, its win animation, its cells and hand.
    CancelInvoke(TURN_CALL);
    CancelInvoke(WIN_CALL);
    ClearRotateArea();
    DestroyCells();
    if (GameObject* hand = m_GuidanceObject.Get()) GameObject::Destroy(hand);
    m_GuidanceObject = nullptr;

    const bool tutorial = DecideGuidance(level);
    InitLevelRandomColor(tutorial);
    // Kept for later: each turning copy reads its record from here, and StartAgain replays this
    // level.
    m_FloadLevelModel = level;
    // A level the rules refuse leaves an empty board: the old cells are already gone, the stored
    // model is dropped so StartAgain has nothing to replay, and undo is switched off.
    if (!m_board.Start(level, tutorial)) {
        engine::Log::Error(std::string(NULL_LEVEL) + " (level " + std::to_string(level.m_nLevelID) + ", " +
                           std::to_string(level.m_nRow) + " x " + std::to_string(level.m_nColumn) + " with " +
                           std::to_string(level.m_arrFlodBlockMap.size()) + " cells)");
        m_FloadLevelModel.reset();
        TellUndo(false);
        return;
    }
    if (tutorial)
        if (GameObject* tip = ResourceUtils::GetPrefab(TIP_TEMPLATE)) {
            GameObject* hand = GameObject::Instantiate(tip, gameObject()->parent());
            hand->SetActive(true);
            hand->transform().SetLocalScale({1, 1, 1});
            if (auto* rt = Rect(hand))
                rt->SetAnchoredPosition3D({1, 1, 1});
            else
                hand->transform().SetLocalPosition({1, 1, 1});
            // A controller already set on the template is kept; the default one only fills a gap.
            if (auto* animator = hand->GetComponent<engine::Animator>(); animator && !animator->controller())
                animator->SetController(ResourceUtils::GetAnimatorController(TIP_CONTROLLER));
            m_GuidanceObject = hand;
        }

    const int rows = level.m_nRow, columns = level.m_nColumn;
    // Every slot starts null and is indexed by row * columns + column: row 1, column 2 on a board
    // of 4 columns is slot 6.
    m_arrBlockObject.resize(static_cast<size_t>(rows * columns));
    GameObject* area = m_FlodPlayTrans.Get();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const folding::FlodBlockModel& record = level.At(r, c);
            // Without bricks the slot stays null, and code that walks the cells must allow for
            // that.
            if (!m_bUseBrick && record.m_Color == folding::kNil) continue;
            GameObject* go = GameObject::Instantiate(m_FlodingObject.Get(), area);
            go->SetName(std::to_string(r * columns + c));
            go->SetActive(true);
            m_arrBlockObject[static_cast<size_t>(r * columns + c)] =
                std::make_unique<FlodingBlock>(r, c, record, go, *this);
        }
    if (m_bUseBrick && m_bRemoveOutSideBrick) RemoveOutsideBricks(level);
    FitPlayArea();
    // The new cells were added after RotateArea among the siblings, so it is moved back to the end
    // to draw in front of them.
    m_RotateTrans->transform().SetAsLastSibling();
    // Start has already queued events, but their handlers need the cells and the hand, so they are
    // carried out only now.
    CarryOut();
}

void FlodingManager::RemoveOutsideBricks(const folding::FlodingLevelModel& level) {
    for (int cell : folding::OutsideBricks(level)) {
        auto& block = m_arrBlockObject[static_cast<size_t>(cell)];
        if (block) block->DestroySelf();
        // The slot is emptied as well, so redraws, bursts and lookups skip the place.
        block.reset();
    }
}

void FlodingManager::FitPlayArea() {
    auto* self = Rect(gameObject());
    auto* area = Rect(m_FlodPlayTrans.Get());
    // Without both rects nothing can be measured, so position and scale stay as they are.
    if (!self || !area) return;
    const engine::Vector2 size = self->size();
    const int rows = m_board.rows(), columns = m_board.columns();
    const auto fit = folding::FitPlayArea(size.x, size.y, rows, columns, ImageSize());
    area->SetAnchoredPosition({fit.x, fit.y});
    area->SetLocalScale({fit.scale, fit.scale, 1});
    if (auto* frame = m_Frame.Get()) {
        const float pitch = static_cast<float>(ImageSize()) * fit.scale;
        // The frame is measured after scaling, with the margin on both sides: a pitch of 512 at
        // scale 0.25 is 128, so 5 columns give 640 + 72 = 712.
        frame->SetSizeDelta({pitch * static_cast<float>(columns) + 2 * FRAME_MARGIN,
                             pitch * static_cast<float>(rows) + 2 * FRAME_MARGIN});
    }
}

void FlodingManager::ChooseFromCell(int row, int column) {
    // Touches can arrive when no level is playable. The range check comes before the index is
    // worked out, as a column too far would name a cell in the next row.
    if (!m_board.Playable() || row < 0 || column < 0 || row >= m_board.rows() || column >= m_board.columns())
        return;
    m_board.ChooseColor(row * m_board.columns() + column);
}

engine::SpritePtr FlodingManager::GetColor(std::string_view colour) const {
    auto it = m_mapRandomBlockColor.find(colour);
    // An unknown key gives null instead of adding an entry, which operator[] would do.
    return it == m_mapRandomBlockColor.end() ? nullptr : it->second;
}

engine::Color FlodingManager::GetParticleColor() const {
    if (auto chosen = m_board.Chosen()) {
        auto it = m_mapParticleColorDict.find(folding::NameOf(*chosen));
        if (it != m_mapParticleColorDict.end()) return it->second;
    }
    return engine::Color(0, 0, 0, 0);
}

FlodingBlock* FlodingManager::GetBlockByRowAndColumn(int row, int column) const {
    if (row < 0 || column < 0 || row >= m_board.rows() || column >= m_board.columns()) return nullptr;
    const size_t at = static_cast<size_t>(row * m_board.columns() + column);
    // The rules know their size before the cells are made, so the index is checked against the
    // vector too.
    return at < m_arrBlockObject.size() ? m_arrBlockObject[at].get() : nullptr;
}

void FlodingManager::HideLater(engine::Ref<engine::ParticleSystem> particle, double seconds) {
    // The callback holds a Ref, so a burst whose cell was destroyed within the delay, by a new
    // level for instance, is skipped.
    Invoke(HIDE_CALL, seconds, [particle] {
        if (engine::ParticleSystem* p = particle.Get()) p->gameObject()->SetActive(false);
    });
}

void FlodingManager::InitBorders(bool show) {
    const int rows = m_board.rows(), columns = m_board.columns();
    std::vector<bool> present(m_arrBlockObject.size());
    // Border shapes depend on which neighbours exist, so presence is gathered for the whole board
    // before any cell is drawn.
    for (size_t i = 0; i < present.size(); ++i) present[i] = m_arrBlockObject[i] != nullptr;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (FlodingBlock* cell = GetBlockByRowAndColumn(r, c))
                cell->InitBorder(show, show ? folding::BorderPieces(present, rows, columns, r, c) : 0u);
}

void FlodingManager::Update() {
    // Only the first finger counts, and nothing reaches the rules while the board is covered or
    // not playable.
    if (!m_board.Playable() || Covered() || engine::Input::touchCount() == 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    const folding::Point at{touch.position.x, touch.position.y};
    if (touch.phase == engine::TouchPhase::Began)
        m_board.TouchBegan(at);
    else if (touch.phase == engine::TouchPhase::Moved)
        m_board.TouchMoved(at);
    else
        return;
    // Events go first: TurnStarted makes the copies that ShowTurn then scales.
    CarryOut();
    ShowTurn();
}

void FlodingManager::OnRestart() {
    m_board.ResetGameToBegeining();
    CarryOut();
}

void FlodingManager::OnUndo() {
    m_board.ReturnToLastStep();
    CarryOut();
    ShowTurn();
}

void FlodingManager::OnHint() {
    m_board.GameTip();
    CarryOut();
}

void FlodingManager::CarryOut() {
    // Visiting picks the Handle overload by event type, with BoardBase's overloads taking the
    // kinds not declared here. The StartAgain handler starts a level and so enters CarryOut again
    // from inside this loop.
    for (const folding::FlodingEvent& e : m_board.TakeEvents())
        std::visit([this](const auto& x) { Handle(x); }, e);
}

void FlodingManager::Handle(const folding::TurnStarted& e) {
    // Removes copies left from an earlier turn and sets the area's scale back to 1, which the new
    // copies need when they are attached below.
    ClearRotateArea();
    GameObject* rotate = m_RotateTrans.Get();
    GameObject* area = m_FlodPlayTrans.Get();
    const int columns = m_board.columns();
    // A missing anchor or an empty board has no fold line, and zero columns would divide by zero
    // below.
    if (!rotate || !area || e.anchor < 0 || columns <= 0) return;
    // The fold line: the anchor cell's edge on the side of the turn.
    const float pitch = static_cast<float>(ImageSize());
    const float h = static_cast<float>(ImageSize() / 2);
    // Starts at the anchor cell's centre and moves half a pitch to the edge. With 4 columns and a
    // pitch of 512, anchor 6 is row 1, column 2 at (1024, -512); an upward turn puts the line at
    // (1024, -256).
    engine::Vector2 line{static_cast<float>(e.anchor % columns) * pitch,
                         -static_cast<float>(e.anchor / columns) * pitch};
    switch (e.dir) {
        case Dir::EM_FINGER_MOVE_UP:
            line.y += h;
            break;
        case Dir::EM_FINGER_MOVE_DOWN:
            line.y -= h;
            break;
        case Dir::EM_FINGER_MOVE_LEFT:
            line.x -= h;
            break;
        case Dir::EM_FINGER_MOVE_RIGHT:
            line.x += h;
            break;
    }
    // The area must stand on the fold line before the copies join it, because scaling it later
    // shrinks them towards its own origin.
    Place(rotate, line);
    for (size_t i = 0; i < e.cells.size() && i < e.colours.size(); ++i) {
        const int cell = e.cells[i], r = cell / columns, c = cell % columns;
        GameObject* go = GameObject::Instantiate(m_FlodingObject.Get(), area);
        go->SetName("Turning_" + std::to_string(cell));
        go->SetActive(true);
        auto copy = std::make_unique<FlodingBlock>(r, c, m_FloadLevelModel->At(r, c), go, *this);
        // The constructor showed the record's starting colour; the event carries the colour this
        // copy has to turn with.
        copy->ChangeBlockColor(folding::NameOf(e.colours[i]));
        // The constructor placed the copy in play-area coordinates. Keeping its world position
        // here leaves it over its cell, now measured from the fold line.
        go->SetParent(rotate, true);
        m_copies.push_back(std::move(copy));
    }
    rotate->transform().SetAsLastSibling();
    // A repeating call still running from the last turn would step this one twice as often.
    CancelInvoke(TURN_CALL);
    InvokeRepeating(TURN_CALL, folding::kTurnInterval, folding::kTurnInterval, [this] { InvokeRotation(); });
}

void FlodingManager::InvokeRotation() {
    m_board.TurnStep();
    CarryOut();
    ShowTurn();
    // Checked after the events are carried out, so the call goes on if the rules are still turning
    // and stops once they are done.
    if (!m_board.Turning()) CancelInvoke(TURN_CALL);
}

void FlodingManager::ShowTurn() {
    GameObject* rotate = m_RotateTrans.Get();
    if (!rotate || !m_board.Turning()) return;
    // Seen face on, a turn about the fold line shortens the copies by the cosine of its angle and,
    // past a quarter turn, brings them across the line. Each copy is turned back the right way
    // round there: a copy seen from behind shows the same block, and a mirrored picture is one the
    // renderer does not draw.
    const float k = std::cos(m_board.TurnAngle() * std::numbers::pi_v<float> / 180.f);
    const float side = k < 0 ? -1.f : 1.f;
    const bool vertical = Vertical(m_board.TurnDirection());
    // An upward or downward fold has a horizontal line, so height shrinks; a sideways fold shrinks
    // width.
    rotate->transform().SetLocalScale(vertical ? engine::Vector3{1, k, 1} : engine::Vector3{k, 1, 1});
    for (const auto& copy : m_copies)
        if (GameObject* go = copy->m_FlodBlockTrans.Get())
            go->transform().SetLocalScale(vertical ? engine::Vector3{1, side, 1}
                                                   : engine::Vector3{side, 1, 1});
}

void FlodingManager::ClearRotateArea() {
    for (auto& copy : m_copies) copy->DestroySelf();
    m_copies.clear();
    // The last scale of a turn may be squashed or negative, and copies attached under it would be
    // distorted.
    if (GameObject* rotate = m_RotateTrans.Get()) rotate->transform().SetLocalScale({1, 1, 1});
}

void FlodingManager::Redraw() {
    for (size_t i = 0; i < m_arrBlockObject.size(); ++i) {
        FlodingBlock* cell = m_arrBlockObject[i].get();
        if (!cell) continue;
        const int at = static_cast<int>(i);
        // The colour is set first because it also sets the sprite and would overwrite the hint.
        // The hint then shows only on targets that are still grey; a target already coloured keeps
        // its real sprite.
        cell->ChangeBlockColor(m_board.ColorNameAt(at));
        if (m_board.UseTip() && m_board.IsTarget(at) && m_board.ColorAt(at) == folding::kGrayColour)
            cell->UseTip();
    }
}

void FlodingManager::Handle(const folding::Burst& e) {
    for (int cell : e.cells)
        if (cell >= 0 && static_cast<size_t>(cell) < m_arrBlockObject.size() && m_arrBlockObject[cell])
            m_arrBlockObject[static_cast<size_t>(cell)]->ShowParticle();
    // A bursting cell came to the front of its neighbours; the turning copies stay before it.
    if (GameObject* rotate = m_RotateTrans.Get()) rotate->transform().SetAsLastSibling();
}

void FlodingManager::Handle(const folding::GuideStep& e) {
    GameObject* hand = m_GuidanceObject.Get();
    if (!hand) return;
    // Step 0 ends the guide and removes the hand; step 1 plays the first tip and other steps the
    // second.
    if (e.step == 0) {
        GameObject::Destroy(hand);
        m_GuidanceObject = nullptr;
        return;
    }
    if (auto* animator = hand->GetComponent<engine::Animator>(); animator && animator->controller())
        animator->Play(e.step == 1 ? "Floding_Tip1" : "Floding_Tip2");
}

void FlodingManager::Handle(const folding::DeadEnd&) {
    auto* languages = LanguagesController::Instance();
    // Without a language controller the toast shows the term key itself.
    if (auto* toast = UIManager::Instance()->ShowWindow<LockPageWindow>(UIWindowType::Lock_Page))
        toast->UpdateWindow(languages ? languages->GetTermTranslation(DEAD_END_TERM) : DEAD_END_TERM);
}

void FlodingManager::Handle(const folding::TakeHintItem&) {
    FeatureHooks::TakeOffItem(1);
}

void FlodingManager::Handle(const folding::StartAgain&) {
    // A copy is passed because InitGameWithLevelModel assigns to m_FloadLevelModel and may reset
    // it, while its argument has to stay valid throughout.
    if (m_FloadLevelModel) InitGameWithLevelModel(folding::FlodingLevelModel(*m_FloadLevelModel));
}

void FlodingManager::PlayFlodBlockWinAnimation(const std::vector<int>& cells) {
    // Cells are drawn at random and removed from this list, so none is picked twice. Drawing stops
    // when the list is empty or kMaxWinAnimated is reached.
    std::vector<int> left = cells;
    // Counts all the cells passed in, not just the animated ones, so every cell picks its
    // animation state from the same number.
    const int total = static_cast<int>(cells.size());
    for (int k = 0; !left.empty() && k < folding::kMaxWinAnimated; ++k) {
        const size_t at =
            static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(left.size())));
        const size_t cell = static_cast<size_t>(left[at]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
        // Keeps the cell's index, not its pointer, and looks it up again when it fires, since the
        // cell may be gone by then.
        auto play = [this, cell, total] {
            if (cell < m_arrBlockObject.size() && m_arrBlockObject[cell])
                m_arrBlockObject[cell]->PlayWinAnimation(total);
        };
        // The first cell plays at once and each later one waits a further stagger, the third for
        // two of them. All share WIN_CALL, so the next level start can cancel those still waiting.
        if (k == 0)
            play();
        else
            Invoke(WIN_CALL, k * folding::kWinAnimationStagger, play);
    }
}
