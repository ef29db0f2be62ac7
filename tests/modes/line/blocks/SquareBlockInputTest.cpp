// The touch relay: cells' pointer events and the device's touch phases become the board's input.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/events/Messenger.h"
#include "modes/line/blocks/BaseBlock.h"
#include "modes/line/blocks/Messages.h"
#include "modes/line/blocks/SquareBlockInput.h"
#include "tests/framework/FrameworkTest.h"
#include "tests/support/ui/UIDriver.h"

namespace {

using engine::Color;
using K = MessageDefines;

// A cell that keeps the cells' contract and nothing else.
class ReportingBlock : public engine::Cloneable<ReportingBlock, BaseBlock> {
public:
    void OnPointerEnter(engine::PointerEventData&) override {
        Messenger<int>::Broadcast<K::OnBlockPointEnter>(id);
    }
    void OnPointerExit(engine::PointerEventData&) override {
        Messenger<int>::Broadcast<K::OnBlockPointExit>(id);
    }
    void OnPointerDown(engine::PointerEventData&) override {
        Messenger<int>::Broadcast<K::OnBlockButtonDown>(id);
    }
    void ClearBlock() override {}
    void SetBlock(LineDirection, LineDirection, int, bool, bool) override {}
};

class RelayTest : public ::testing::Test {
protected:
    RelayTest() {
        fwtest::ClearBus();
        // Three cells in a row, 100 units apart, and room to their left.
        for (int i = 0; i < 3; ++i) {
            auto* cell = ui.AddImage("cell" + std::to_string(i), {100.f * i, 0});
            cell->AddComponent<ReportingBlock>()->id = i;
        }
        board = ui.Add("board", {0, 0}, {1080, 1920});
        auto* marker = ui.AddImage("marker", {0, 0}, {40, 40}, board);
        marker->GetComponent<engine::Image>()->SetRaycastTarget(false);
        relay = board->AddComponent<SquareBlockInput>();
        relay->inputImage = marker->GetComponent<engine::Image>();
        relay->inputImageParent = board->GetComponent<engine::RectTransform>();
        relay->imageColors = {red, blue};
        relay->defauleImageColor = grey;
        Messenger<InputState, int>::AddListener<K::OnPostSquareInput>(
            Messenger<InputState, int>::Callback::Bind([this](InputState s, int id) {
                sent.push_back(std::to_string(static_cast<int>(s)) + ":" + std::to_string(id));
            }));
    }
    ~RelayTest() override {
        // The relay takes its listeners off the bus before the bus is emptied.
        engine::GameObject::DestroyImmediate(board);
        fwtest::ClearBus();
    }
    engine::Vector2 Cell(int i) const { return ui.CenterOf("cell" + std::to_string(i)); }
    bool MarkerShown() const { return ui.IsActive("board/marker"); }

    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
    testsupport::UIDriver ui;
    engine::GameObject* board = nullptr;
    SquareBlockInput* relay = nullptr;
    std::vector<std::string> sent;  // "state:id"
};

// The finger's release also leaves the last cell: that exit comes before the end.
TEST_F(RelayTest, AStrokeIsADownTheEntersAndExitsAndTheEnd) {
    ui.Press(Cell(0));
    EXPECT_TRUE(MarkerShown());
    ui.MoveTo(Cell(1));
    ui.MoveTo(Cell(2) + engine::Vector2(10, 5));
    EXPECT_EQ(ui.Get<engine::RectTransform>("board/marker")->localPosition(),
              engine::Vector3(ui.CenterOf("cell2") + engine::Vector2(10, 5) - ui.CenterOf("board")));
    ui.Release(Cell(2));
    ui.Frame();
    EXPECT_EQ(sent, (std::vector<std::string>{"1:0", "2:0", "3:1", "2:1", "3:2", "2:2", "4:-1"}));
    EXPECT_FALSE(MarkerShown());
    EXPECT_FALSE(relay->isTouched);
}

TEST_F(RelayTest, ATouchBegunOutsideTheCellsSendsNothing) {
    ui.Drag({Cell(0) - engine::Vector2(200, 0), Cell(0), Cell(1), Cell(2)});
    ui.Frame();
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(MarkerShown());
}

// A mend: a cancelled touch would otherwise leave its stroke open for ever, since no up comes.
TEST_F(RelayTest, MendACancelledTouchEndsTheStrokeLikeALiftedFinger) {
    ui.Press(Cell(0));
    ui.MoveTo(Cell(1));
    ui.Cancel();
    EXPECT_EQ(sent.back(), "4:-1");
    EXPECT_FALSE(relay->isTouched);
    sent.clear();
    ui.Frame();
    // The next touch starts afresh.
    ui.Press(Cell(2));
    EXPECT_EQ(sent, std::vector<std::string>{"1:2"});
}

TEST_F(RelayTest, TheMarkerTakesThePairsColourOrTheDefault) {
    struct Case {
        int index;
        Color colour;
    };
    for (const Case& c : {Case{1, blue}, Case{-1, grey}, Case{0, red}, Case{2, grey}, Case{99, grey}}) {
        Messenger<int>::Broadcast<K::ChangeInputImageColor>(c.index);
        EXPECT_EQ(ui.ColorOf("board/marker"), c.colour) << c.index;
    }
    relay->SetInputImageScale(0.5f);
    EXPECT_EQ(ui.Get<engine::RectTransform>("board/marker")->localScale(), engine::Vector3(0.5f, 0.5f, 1));
}

TEST_F(RelayTest, WhileEnabledItIsTheOnlyListenerOfTheCellsKeys) {
    int other = 0;
    relay->gameObject()->SetActive(false);
    Messenger<int>::AddListener<K::OnBlockButtonDown>(Messenger<int>::Callback::Bind([&](int) { ++other; }));
    relay->gameObject()->SetActive(true);
    ui.Press(Cell(0));
    ui.Release(Cell(0));
    EXPECT_EQ(other, 0);
    EXPECT_EQ(sent.front(), "1:0");
    // Switched off, it hears nothing more, its colour key included.
    relay->gameObject()->SetActive(false);
    EXPECT_FALSE(Messenger<int>::CheckListener(K::OnBlockButtonDown));
    EXPECT_FALSE(Messenger<int>::CheckListener(K::ChangeInputImageColor));
}

}  // namespace
