#pragma once
// The jigsaw board on its page (Jigsaw_Page): reads the level resource StartJigsaw (66) names, sets
// up one JigsawBlock per piece with a picture, and carries out what the rules (jigsaw::JigsawBoard)
// decide on the drag and drop messages of JigsawInput (68, 69) and the page's restart, undo and
// hint keys: the pieces' places, the drop shadow, the hint images, sounds, vibration, the undo
// button, the lesson's tips and the finish (fireworks at once, the settlement 1.4 s later).
//
// The pieces' panel (_jigsawsPanel) has its origin at the board's centre; the board area, the
// tray (_downPanel, its pivot at its centre), the shadow's parent and the hint images' parent
// are laid over it unturned and unscaled.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/MessageDefines.h"
#include "modes/block/jigsaw/CustomMeshImage.h"
#include "modes/block/jigsaw/JigsawBlock.h"
#include "modes/block/jigsaw/JigsawShadow.h"
#include "modes/block/jigsaw/rules/JigsawBoard.h"
#include "modes/block/views/BlockBoard.h"

class JigsawController
    : public engine::Cloneable<JigsawController,
                               modes::block::BlockBoard<MessageDefines::StartJigsaw, std::string>> {
public:
    static constexpr modes::BoardProtocol PROTOCOL{
        .restart = true, .undo = true, .hint = true, .finishLead = 0, .finishSettle = 1.4};
    static constexpr const char* FOLDER = "LevelData/Jigsaw/";
    static constexpr int kGuidedPicture = 4;

    engine::Ref<engine::RectTransform> _jigsawsPanel;
    engine::Ref<JigsawBlock> _jigsawBlock;
    engine::Ref<engine::RectTransform> _playRectTransform;
    engine::Ref<engine::RectTransform> _downPanel;
    engine::Ref<JigsawShadow> _playShadow;
    std::vector<engine::Color> _colors;
    engine::Color disableColor = engine::Color(0.8f, 0.8f, 0.8f, 0.4f);
    engine::Ref<CustomMeshImage> tipImage;
    std::vector<std::string> pictures;  // texture paths

    template <class V>
    void Fields(V& v) {
        v("_jigsawsPanel", _jigsawsPanel);
        v("_jigsawBlock", _jigsawBlock);
        v("_playRectTransform", _playRectTransform);
        v("_downPanel", _downPanel);
        v("_playShadow", _playShadow);
        v("_colors", _colors);
        v("disableColor", disableColor);
        v("tipImage", tipImage);
        v("pictures", pictures);
    }

    JigsawController() : Cloneable(PROTOCOL) {}
    // A copy keeps the layout's settings, not a level.
    JigsawController(const JigsawController& other)
        : Cloneable(other),
          _jigsawsPanel(other._jigsawsPanel),
          _jigsawBlock(other._jigsawBlock),
          _playRectTransform(other._playRectTransform),
          _downPanel(other._downPanel),
          _playShadow(other._playShadow),
          _colors(other._colors),
          disableColor(other.disableColor),
          tipImage(other.tipImage),
          pictures(other.pictures) {}

    const jigsaw::JigsawBoard& rules() const { return board; }
    // Entry i mod n of the colours for a movable piece's colorId, the disabled colour otherwise.
    engine::Color GetColorByIndex(int i) const;
    JigsawBlock* GetJigsawBlock(int blockId) const;
    const std::shared_ptr<const engine::Texture2D>& currentTexture() const { return m_currentTexture; }
    // The hint images shown.
    std::vector<CustomMeshImage*> ShownTips() const;
    // The board's frame in the pieces' panel, from the layout.
    jigsaw::BoardFrame Frame() const;

    void OnMovingJigsawBlock(int id, engine::Vector2 pos);
    void OnReleaseJigsawBlock();

protected:
    void StartLevel(const std::string& modelName) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRestart() override;
    void OnUndo() override;
    void OnHint() override;
    void OnCelebrate() override;

    using BlockBoard::Handle;
    void Handle(const jigsaw::PieceChanged& e);
    void Handle(const jigsaw::ShadowChanged&);
    void Handle(const jigsaw::HintShown& e);
    // The lesson's tip, and the page's hand over the piece it waits for.
    void Handle(const modes::NewbieTip& e);

private:
    std::shared_ptr<const engine::Texture2D> GetRandomTexture() const;
    void CarryOut();
    void HideTips(size_t from);
    CustomMeshImage* TipAt(size_t k);
    // A point of the pieces' panel in `to`'s local space.
    engine::Vector2 FromPanel(engine::Vector2 p, const engine::RectTransform* to) const;

    jigsaw::JigsawBoard board;
    std::vector<engine::Ref<JigsawBlock>> m_blocks;
    std::shared_ptr<const engine::Texture2D> m_currentTexture;
    int m_shadowPiece = -1;
};
