// The cell base: set-up from the board and the showing and hiding of images by colour index.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "modes/line/blocks/BaseBlock.h"
#include "tests/support/ui/UIDriver.h"

namespace {

using engine::Color;
using engine::Image;

// The overrides are empty, so whatever the tests see on a cell is the work of the base class.
class PlainBlock : public engine::Cloneable<PlainBlock, BaseBlock> {
public:
    void OnPointerEnter(engine::PointerEventData&) override {}
    void OnPointerExit(engine::PointerEventData&) override {}
    void OnPointerDown(engine::PointerEventData&) override {}
    void ClearBlock() override {}
    void SetBlock(LineDirection, LineDirection, int, bool, bool) override {}
};

class BaseBlockTest : public ::testing::Test {
protected:
    // Fills in by hand the fields the base works on: the cell's own rect and four terminal images,
    // whose place in the list is their colour index.
    BaseBlockTest() {
        cell = ui.Add("cell");
        block = cell->AddComponent<PlainBlock>();
        block->rectTransform = cell->GetComponent<engine::RectTransform>();
        for (int i = 0; i < 4; ++i) {
            auto* go = ui.Add("terminal" + std::to_string(i), {0, 0}, {50, 50}, cell);
            go->AddComponent<Image>();
            block->terminals.push_back(go->GetComponent<Image>());
        }
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        // Reads the image object's own active flag, which does not depend on whether its parents
        // are active.
        for (const auto& t : block->terminals) shown.push_back(t->gameObject()->activeSelf());
        return shown;
    }
    float Turn(int i) const {
        return block->terminals[i]->gameObject()->GetComponent<engine::RectTransform>()->localEulerZ();
    }

    testsupport::UIDriver ui;
    engine::GameObject* cell = nullptr;
    PlainBlock* block = nullptr;
};

TEST_F(BaseBlockTest, InitPlacesTheCellAndShowsItsTerminal) {
    // Image 2 is turned beforehand, so the turn of 0 checked at the end shows that Init resets it
    // from 90 and does not merely leave it alone.
    block->terminals[2]->gameObject()->GetComponent<engine::RectTransform>()->SetLocalEulerZ(90);
    block->Init(7, {30, -40}, {0.5f, 0.5f, 1}, 2, {{LineDirection::Up, 2}});
    EXPECT_EQ(block->id, 7);
    EXPECT_EQ(block->imageIndex, 2);
    EXPECT_EQ(block->aroundBlock, (std::map<LineDirection, int>{{LineDirection::Up, 2}}));
    EXPECT_EQ(block->rectTransform->anchoredPosition(), engine::Vector2(30, -40));
    EXPECT_EQ(block->rectTransform->localScale(), engine::Vector3(0.5f, 0.5f, 1));
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Turn(2), 0);

    // A second Init on the same cell with index -1 hides image 2, which the first one had shown: a
    // cell can be set up again without being cleared.
    block->Init(7, {30, -40}, {1, 1, 1}, -1, {});
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(BaseBlockTest, AnIndexOutsideTheImagesHidesThemAll) {
    BaseBlock::ShowImage(block->terminals, 1, 180);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(Turn(1), 180);
    // The four images have the indexes 0 to 3, so 5 matches none. Image 1 from the call before is
    // hidden and nothing takes its place.
    BaseBlock::ShowImage(block->terminals, 5, 0);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(BaseBlockTest, HidingWithAColourRecoloursOnlyTheImagesShown) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // All four start red, so a later blue can only come from the call under test.
    for (const auto& t : block->terminals) t->SetColor(red);
    BaseBlock::ShowImage(block->terminals, 3, 0);
    // Only image 3 is showing at this point, so it alone turns blue while it is hidden; image 0
    // was already hidden and stays red.
    BaseBlock::HideImage(block->terminals, blue);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(block->terminals[3]->color(), blue);
    EXPECT_EQ(block->terminals[0]->color(), red);
    // Given a colour, ShowImage paints the image it shows, so image 0 turns blue now.
    BaseBlock::ShowImage(block->terminals, 0, 0, blue);
    EXPECT_EQ(block->terminals[0]->color(), blue);
}

}  // namespace
