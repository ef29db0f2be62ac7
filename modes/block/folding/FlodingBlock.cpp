/*
 * Drives one cell's GameObject: its sprite, touch, burst, win animation and border pieces. The
 * cell keeps a colour key and asks the board for the matching sprite, and a touch goes back to the
 * board as a row and column. Board and scene objects are held through Refs that are checked before
 * use, so a call after DestroySelf finds no object and does nothing to it.
 */
#include "modes/block/folding/FlodingBlock.h"

#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "modes/block/folding/FlodingManager.h"
#include "modes/block/folding/rules/FlodingLayout.h"
#include "modes/block/folding/rules/FlodingLooks.h"

using engine::GameObject;

FlodingBlock::FlodingBlock(int row, int column, const folding::FlodBlockModel& record, GameObject* object,
                           FlodingManager& board)
    : m_nRow(row), m_nColumn(column), m_FlodBlockModel(record), m_FlodBlockTrans(object), m_board(&board) {
    // A target starts grey; the colour it asks for stays in the record, where UseTip finds it.
    m_strColorValue = record.m_bTip ? std::string(folding::kGray) : record.m_Color;
    if (GameObject* lizi = object->Find("lizi")) {
        m_Particle = lizi->GetComponent<engine::ParticleSystem>();
        lizi->SetActive(false);
    }
    GameObject* image = object->Find("Image");
    if (image) m_Sprite = image->GetComponent<engine::Image>();
    object->SetParent(board.PlayArea(), false);
    const float pitch = static_cast<float>(board.ImageSize());
    // Rows run downwards, so y is negative: row 2, column 3 at a pitch of 512 lands at (1536,
    // -1024).
    const engine::Vector3 at{static_cast<float>(column) * pitch, -static_cast<float>(row) * pitch, 0};
    if (auto* rt = engine::RectTransform::Of(object))
        rt->SetAnchoredPosition3D(at);
    else
        object->transform().SetLocalPosition(at);
    object->transform().SetLocalScale({1, 1, 1});
    ShowSprite(m_strColorValue);
    if (image) {
        auto* touch = image->GetOrAddComponent<FlodingBlockTouch>();
        // Captures a Ref to the board and the cell's place, not this cell, so the callback never
        // depends on the FlodingBlock still existing.
        touch->onDown = [board = engine::Ref<FlodingManager>(&board), row, column] {
            if (FlodingManager* b = board.Get()) b->ChooseFromCell(row, column);
        };
    }
}

void FlodingBlock::ShowSprite(std::string_view key) {
    FlodingManager* board = m_board.Get();
    if (engine::Image* image = m_Sprite.Get(); image && board) image->SetSprite(board->GetColor(key));
}

void FlodingBlock::ChangeBlockColor(std::string_view colour) {
    m_strColorValue = colour;
    ShowSprite(colour);
}

void FlodingBlock::ResetToBegining() {
    ChangeBlockColor(m_FlodBlockModel.m_bTip ? folding::kGray : std::string_view(m_FlodBlockModel.m_Color));
}

void FlodingBlock::UseTip() {
    if (!m_FlodBlockModel.m_bTip) return;
    // Only the sprite changes; m_strColorValue is left alone, so the hint does not count as a
    // colour.
    ShowSprite(m_FlodBlockModel.m_Color + "_T");
}

void FlodingBlock::ShowParticle() {
    FlodingManager* board = m_board.Get();
    GameObject* object = m_FlodBlockTrans.Get();
    engine::ParticleSystem* particle = m_Particle.Get();
    if (!board || !object || !particle) return;
    m_bPlayParticle = true;
    // Last among its siblings, the cell draws its burst over its neighbours.
    object->transform().SetAsLastSibling();
    const engine::Color colour = board->GetParticleColor();
    GameObject* lizi = particle->gameObject();
    particle->main().startColor = colour;
    for (GameObject* child : lizi->Children())
        if (auto* ps = child->GetComponent<engine::ParticleSystem>()) ps->main().startColor = colour;
    // Activating an object that is already active does nothing, so a burst still showing is played
    // again explicitly.
    if (lizi->activeSelf()) particle->Play();
    lizi->SetActive(true);
    m_bPlayParticle = false;
    board->HideLater(m_Particle, PARTICLE_SECONDS);
}

void FlodingBlock::PlayWinAnimation(int total) {
    FlodingManager* board = m_board.Get();
    GameObject* object = m_FlodBlockTrans.Get();
    if (!board || !object || !board->WinController()) return;
    auto* animator = object->GetComponent<engine::Animator>();
    if (!animator) animator = object->AddComponent<engine::Animator>();
    animator->SetController(board->WinController());
    animator->Play(std::string(folding::WinAnimationState(total)), 0, 0);
}

void FlodingBlock::DestroySelf() {
    if (GameObject* object = m_FlodBlockTrans.Get()) GameObject::Destroy(object);
    // With the reference cleared, a second call has nothing to destroy.
    m_FlodBlockTrans = nullptr;
}

void FlodingBlock::InitBorder(bool show, unsigned pieces) {
    GameObject* object = m_FlodBlockTrans.Get();
    if (!object) return;
    // Bit i stands for BORDER_NAMES[i]: pieces = 5 sets bits 0 and 2, which shows "ImageUp" and
    // "ImageLeft" and hides the other six.
    for (unsigned i = 0; i < std::size(BORDER_NAMES); ++i)
        if (GameObject* piece = object->Find(BORDER_NAMES[i])) piece->SetActive(show && (pieces & (1u << i)));
}
