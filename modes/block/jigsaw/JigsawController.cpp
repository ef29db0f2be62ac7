/*
 * Connects the puzzle rules to the page. StartLevel loads a level, starts the board with the frame
 * measured from the layout and sets up one block per piece, reusing blocks of earlier levels. Drag
 * messages and the restart, undo and hint keys then call the board, which records events; CarryOut
 * takes these and passes each to its Handle overload to update blocks, shadow, hint images or the
 * guiding hand. A block's index in m_blocks is its piece's id, so one id finds both the piece and
 * its view.
 */
#include "modes/block/jigsaw/JigsawController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "framework/audio/AudioType.h"
#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "levels/catalogue/FeatureHooks.h"
#include "modes/block/jigsaw/rules/JigsawLevelText.h"

// The rules hold sounds as plain numbers; the build stops here if they no longer match the audio
// enum.
static_assert(jigsaw::kFinishLineSound == static_cast<int>(AudioType::FinishLine));
static_assert(jigsaw::kLine1Sound == static_cast<int>(AudioType::Line1));
static_assert(jigsaw::kLine8Sound == static_cast<int>(AudioType::Line8));

using K = MessageDefines;

namespace {

engine::Vector2 V(jigsaw::Vec2 p) {
    return {p.x, p.y};
}

// The colour with its alpha byte scaled and truncated, as the shadow and hints draw it.
engine::Color Faded(engine::Color c, float k) {
    // Alpha is rounded to a byte before scaling: 0.8 becomes 204, and with k = 0.4 the 81.6 is cut
    // to 81.
    const int alpha = static_cast<int>(std::lround(std::clamp(c.a, 0.f, 1.f) * 255));
    c.a = static_cast<float>(static_cast<int>(alpha * k)) / 255.f;
    return c;
}

}  // namespace

void JigsawController::OnEnable() {
    BlockBoard::OnEnable();
    // OnDisable has to remove the same message and method pairs that are added here.
    Messenger<int, engine::Vector2>::AddListener<K::OnMovingJigsawBlock>(
        this, &JigsawController::OnMovingJigsawBlock);
    Messenger<>::AddListener<K::OnReleaseJigsawBlock>(this, &JigsawController::OnReleaseJigsawBlock);
}

void JigsawController::OnDisable() {
    StopListening<K::OnMovingJigsawBlock, int, engine::Vector2>(this, &JigsawController::OnMovingJigsawBlock);
    StopListening<K::OnReleaseJigsawBlock>(this, &JigsawController::OnReleaseJigsawBlock);
    BlockBoard::OnDisable();
    CancelFinish();
}

engine::Color JigsawController::GetColorByIndex(int i) const {
    // With 5 colours, indices 1 to 4 pick entries 1 to 4, 5 wraps to entry 0 and 6 to entry 1.
    // Index 0 and below fall through to the disabled colour.
    if (i >= 1 && !_colors.empty()) return _colors[static_cast<size_t>(i) % _colors.size()];
    return disableColor;
}

JigsawBlock* JigsawController::GetJigsawBlock(int blockId) const {
    // Null for an id outside the list or a block that has been destroyed, so callers have to
    // check.
    if (blockId < 0 || blockId >= static_cast<int>(m_blocks.size())) return nullptr;
    return m_blocks[static_cast<size_t>(blockId)].Get();
}

std::shared_ptr<const engine::Texture2D> JigsawController::GetRandomTexture() const {
    // Without pictures the texture is null and the picture layer draws in plain colour.
    if (pictures.empty()) return nullptr;
    return engine::Texture2D::Load(
        pictures[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(pictures.size())))]);
}

engine::Vector2 JigsawController::FromPanel(engine::Vector2 p, const engine::RectTransform* to) const {
    const engine::RectTransform* panel = _jigsawsPanel.Get();
    // The point goes through world space, so panel and target need not share a parent. If either
    // is absent it comes back unchanged.
    if (!panel || !to) return p;
    const engine::Vector3 world = panel->transform().TransformPoint({p.x, p.y, 0});
    return to->transform().InverseTransformPoint(world);
}

jigsaw::BoardFrame JigsawController::Frame() const {
    jigsaw::BoardFrame frame;
    const engine::RectTransform* panel = _jigsawsPanel.Get();
    if (!panel) return frame;
    auto local = [panel](const engine::Vector3& world) -> engine::Vector2 {
        return panel->transform().InverseTransformPoint(world);
    };
    if (const engine::RectTransform* area = _playRectTransform.Get()) {
        engine::Vector3 c[4];
        area->GetWorldCorners(c);
        // Opposite corners give origin and size: (-300, -200) and (300, 400) in panel space make a
        // board at -300, -200 that is 600 wide and 600 high.
        const engine::Vector2 lo = local(c[0]), hi = local(c[2]);
        frame.board = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    if (const engine::RectTransform* tray = _downPanel.Get()) {
        // The tray is described by its centre, the board by its lower corner. The tray's size is
        // read in its own units, which match the panel's only while neither is scaled against the
        // other.
        const engine::Vector2 centre = local(tray->transform().TransformPoint({0, 0, 0}));
        const engine::Vector2 size = tray->size();
        frame.tray = {{centre.x, centre.y}, size.x, size.y};
    }
    return frame;
}

void JigsawController::StartLevel(const std::string& modelName) {
    // Whatever comes, the board shows no piece of a level before.
    for (const auto& block : m_blocks)
        if (JigsawBlock* b = block.Get()) b->gameObject()->SetActive(false);
    HideTips(0);
    if (JigsawShadow* shadow = _playShadow.Get()) shadow->gameObject()->SetActive(false);
    // Piece ids repeat from level to level, so a kept id could leave the shadow with the shape of
    // the level before. With -1 the next shadow event sets the mesh again.
    m_shadowPiece = -1;
    if (!_jigsawsPanel || !_jigsawBlock) {
        engine::Log::Error("Jigsaw board: no pieces' panel or piece template on " + gameObject()->name() +
                           "; the level is not shown");
        return;
    }
    std::string error;
    std::optional<jigsaw::JigsawLevelModel> level;
    // The name becomes part of a resource path, so it is checked before anything is read. Each
    // failing branch fills error and leaves level empty.
    if (!jigsaw::IsSafeResourceName(modelName)) {
        error = "the level name " + modelName + " leaves " + FOLDER;
    } else if (auto text = engine::Resources::LoadText(FOLDER + modelName)) {
        level = jigsaw::ParseLevel(*text, FOLDER + modelName, error);
    } else {
        error = FOLDER + modelName + " cannot be read";
    }
    if (!level) {
        engine::Log::Error("Jigsaw board: " + error + "; the board stays empty");
        // Replacing the board drops the previous level from the rules too, not just from the
        // screen.
        board = {};
        return;
    }
    const bool guided = IsTutorialLevel(LevelStyle::Jigsaw_Level_1);
    // The guided level uses entry 4, so it needs at least five pictures; with fewer it takes a
    // random one like the other levels.
    m_currentTexture = guided && pictures.size() > kGuidedPicture
                           ? engine::Texture2D::Load(pictures[kGuidedPicture])
                           : GetRandomTexture();
    board.Start(*level, Frame(), guided);
    engine::GameObject* panel = _jigsawsPanel->gameObject();
    for (const jigsaw::Piece& piece : board.Pieces()) {
        const size_t i = static_cast<size_t>(piece.id);
        // Dropping references to destroyed blocks closes the gaps, and the loop below then adds
        // copies until index i exists.
        std::erase_if(m_blocks, [](const engine::Ref<JigsawBlock>& b) { return !b; });
        while (m_blocks.size() <= i) {
            engine::GameObject* go = engine::GameObject::Instantiate(_jigsawBlock->gameObject(), panel);
            auto* block = go ? go->GetComponent<JigsawBlock>() : nullptr;
            if (!block) return;
            m_blocks.emplace_back(block);
        }
        JigsawBlock* block = m_blocks[i].Get();
        block->gameObject()->SetActive(true);
        // Sending each block to the end in turn stacks them in the board's piece order and undoes
        // the order left by earlier drags.
        block->gameObject()->transform().SetAsLastSibling();
        block->Init(piece, GetColorByIndex(piece.colorId), m_currentTexture);
    }
    // Events recorded by Start wait until here because their handlers look up the blocks made
    // above.
    CarryOut();
}

void JigsawController::OnMovingJigsawBlock(int id, engine::Vector2 pos) {
    // The position is already in panel units with the finger's offset added. When the board
    // returns false, nothing is carried out.
    if (board.Move(id, {pos.x, pos.y})) CarryOut();
}

void JigsawController::OnReleaseJigsawBlock() {
    board.Release();
    CarryOut();
}

void JigsawController::OnRestart() {
    board.Reset();
    CarryOut();
}

void JigsawController::OnUndo() {
    board.Undo();
    CarryOut();
}

void JigsawController::OnHint() {
    // The board has to accept the hint before the item call runs, so a refused hint takes nothing
    // off.
    if (!board.Hint()) return;
    FeatureHooks::TakeOffItem(1);
    CarryOut();
}

void JigsawController::OnCelebrate() {
    HideTips(0);
    const size_t n = m_blocks.size();
    // Starts are spread over 0.8 s in piece order: with 8 pieces, piece 3 starts at 0.3 s and the
    // last at 0.7 s. Blocks left over from a larger level lie past the piece count and are not
    // started.
    for (size_t i = 0; i < board.Pieces().size() && i < n; ++i)
        if (JigsawBlock* b = m_blocks[i].Get())
            b->PlayAnimation(0.8f * static_cast<float>(i) / static_cast<float>(board.Pieces().size()));
}

void JigsawController::CarryOut() {
    // The event's type picks the Handle overload at compile time; kinds without one in this class
    // go to those brought in from BlockBoard.
    for (const jigsaw::JigsawEvent& e : board.TakeEvents())
        std::visit([this](const auto& x) { Handle(x); }, e);
}

void JigsawController::Handle(const jigsaw::PieceChanged& e) {
    const jigsaw::Piece* piece = board.GetPiece(e.piece);
    JigsawBlock* block = GetJigsawBlock(e.piece);
    if (piece && block) block->Show(*piece);
}

void JigsawController::Handle(const jigsaw::ShadowChanged&) {
    JigsawShadow* shadow = _playShadow.Get();
    if (!shadow) return;
    const jigsaw::Shadow& s = board.GetShadow();
    const jigsaw::Piece* piece = board.GetPiece(s.piece);
    JigsawBlock* block = GetJigsawBlock(s.piece);
    // Without a piece to shadow the image is hidden, and forgetting the id makes the next shadow
    // set its mesh afresh.
    if (!piece || !block) {
        shadow->gameObject()->SetActive(false);
        m_shadowPiece = -1;
        return;
    }
    // While the same piece is dragged only place and visibility change, so the mesh and colour are
    // handed over just once.
    if (m_shadowPiece != s.piece) {
        m_shadowPiece = s.piece;
        shadow->SetData(block->Vertexs(), block->Uvs(), block->Triangles(), Faded(block->color(), 0.4f),
                        V(piece->mesh.size));
    }
    if (auto* rt = shadow->gameObject()->GetComponent<engine::RectTransform>()) {
        const auto* parent = rt->parentRect();
        rt->SetAnchoredPosition(FromPanel(V(s.position), parent));
    }
    shadow->gameObject()->SetActive(s.visible);
}

CustomMeshImage* JigsawController::TipAt(size_t k) {
    CustomMeshImage* tip = tipImage.Get();
    if (!tip) return nullptr;
    engine::GameObject* parent = tip->gameObject()->parent();
    if (!parent) return nullptr;
    // The template is itself a child and counts as one, so slot 2 needs three children. Copies
    // stay for later hints.
    while (static_cast<size_t>(parent->transform().childCount()) <= k)
        engine::GameObject::Instantiate(tip->gameObject(), parent);
    engine::Transform* child = parent->transform().GetChild(static_cast<int>(k));
    return child ? child->gameObject()->GetComponent<CustomMeshImage>() : nullptr;
}

void JigsawController::HideTips(size_t from) {
    CustomMeshImage* tip = tipImage.Get();
    engine::GameObject* parent = tip ? tip->gameObject()->parent() : nullptr;
    if (!parent) return;
    // Hidden images remain children so TipAt can reuse them; from 0 hides the template as well.
    for (int i = static_cast<int>(from); i < parent->transform().childCount(); ++i)
        parent->transform().GetChild(i)->gameObject()->SetActive(false);
}

std::vector<CustomMeshImage*> JigsawController::ShownTips() const {
    std::vector<CustomMeshImage*> out;
    CustomMeshImage* tip = tipImage.Get();
    engine::GameObject* parent = tip ? tip->gameObject()->parent() : nullptr;
    if (!parent) return out;
    for (int i = 0; i < parent->transform().childCount(); ++i) {
        engine::GameObject* go = parent->transform().GetChild(i)->gameObject();
        if (go->activeSelf())
            if (auto* image = go->GetComponent<CustomMeshImage>()) out.push_back(image);
    }
    return out;
}

void JigsawController::Handle(const jigsaw::HintShown& e) {
    const jigsaw::Piece* piece = board.GetPiece(e.piece);
    JigsawBlock* block = GetJigsawBlock(e.piece);
    CustomMeshImage* image = TipAt(static_cast<size_t>(e.slot));
    if (piece && block && image) {
        image->SetMeshData(block->Vertexs(), block->Uvs(), block->Triangles());
        image->SetColor(Faded(block->color(), 0.6f));
        if (auto* rt = image->gameObject()->GetComponent<engine::RectTransform>()) {
            rt->SetSizeDelta(V(piece->mesh.size));
            rt->SetAnchoredPosition(FromPanel(V(piece->putPosition), rt->parentRect()));
        }
        // Activating a hidden image runs its OnEnable, which marks it for redraw, so a reused one
        // shows the new mesh even if its colour is the same.
        image->gameObject()->SetActive(true);
    }
    // Images past the board's current list are leftovers: with 2 listed, children 2 and up are
    // hidden.
    HideTips(board.TipedList().size());
}

void JigsawController::Handle(const modes::NewbieTip& e) {
    // The base class handles the tip first, so it gets the event even if the page has no hand or
    // no piece is waiting.
    BlockBoard::Handle(e);
    const auto next = board.NextGuided();
    JigsawBlock* block = next ? GetJigsawBlock(*next) : nullptr;
    engine::GameObject* page = gameObject()->parent();
    engine::GameObject* hand = page ? page->FindChild("Guide") : nullptr;
    auto* rt = hand ? hand->GetComponent<engine::RectTransform>() : nullptr;
    auto* pageRect = page ? page->GetComponent<engine::RectTransform>() : nullptr;
    if (!block || !rt || !pageRect) return;
    // The fingertip on the middle of the piece, wherever it waits.
    const engine::Vector3 centre = block->GetComponent<engine::RectTransform>()->worldCenter();
    // The hand was found under the page, so the piece's world centre is turned into the page's
    // local space.
    rt->SetAnchoredPosition(pageRect->transform().InverseTransformPoint(centre));
}
