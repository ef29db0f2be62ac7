#pragma once
// One cell of the folding board: it owns an instance of the cell template "FlodingBlock" (its
// children "Image", "lizi" and the eight border pieces), shows the sprite of its current colour,
// chooses its colour for the board when touched, bursts when a fold covers it and plays the win
// animation. A turning copy of a cell is a FlodingBlock too, under "RotateArea".
#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBehaviour.h"
#include "modes/block/folding/rules/FlodingLevelModel.h"

class FlodingManager;

// Reports a pointer down on the cell's image: what the cell registers to choose its colour.
class FlodingBlockTouch : public engine::Cloneable<FlodingBlockTouch, engine::UIBehaviour>,
                          public engine::IPointerDownHandler {
public:
    std::function<void()> onDown;

    template <class V>
    void Fields(V&) {}

    void OnPointerDown(engine::PointerEventData&) override {
        if (onDown) onDown();
    }
};

class FlodingBlock {
public:
    // The border pieces, in the order of folding::BorderPiece.
    static constexpr const char* BORDER_NAMES[] = {"ImageUp",        "ImageDown",    "ImageLeft",
                                                   "ImageRight",     "ImageLeftTop", "ImageLeftDown",
                                                   "ImageRightDown", "ImageRightTop"};
    static constexpr double PARTICLE_SECONDS = 1;

    // InitFloadBlock: keeps the place and the record, puts `object` under the board's play area at
    // (column * pitch, -row * pitch), shows the colour (grey for a target) and registers the touch.
    FlodingBlock(int row, int column, const folding::FlodBlockModel& record, engine::GameObject* object,
                 FlodingManager& board);
    FlodingBlock(const FlodingBlock&) = delete;
    FlodingBlock& operator=(const FlodingBlock&) = delete;

    void ChangeBlockColor(std::string_view colour);
    // Back to the starting colour: grey for a target, else the record's.
    void ResetToBegining();
    // A target shows the hint sprite of the colour it asks for; its colour stays grey.
    void UseTip();
    // The burst in the board's particle colour, hidden again a second later.
    void ShowParticle();
    void PlayWinAnimation(int total);
    void DestroySelf();
    // Shows the border pieces in `pieces` (folding::BorderPiece), or hides all.
    void InitBorder(bool show, unsigned pieces);

    int m_nRow = 0;
    int m_nColumn = 0;
    std::string m_strColorValue;
    folding::FlodBlockModel m_FlodBlockModel;
    engine::Ref<engine::GameObject> m_FlodBlockTrans;
    engine::Ref<engine::Image> m_Sprite;
    engine::Ref<engine::ParticleSystem> m_Particle;
    bool m_bPlayParticle = false;

private:
    void ShowSprite(std::string_view key);

    engine::Ref<FlodingManager> m_board;
};
