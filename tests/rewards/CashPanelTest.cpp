// The currency panel from its shipped layout: the compact number, negative counts, the diamond
// frame with its count-up, and the gain effect's frame raised above every window and put back.
#include "rewards/CashPanelWindow.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "framework/ui/ConstDefine.h"
#include "tests/rewards/RewardsTest.h"

namespace {

using T = UIWindowType;

// Below a million, and for negatives, the number is plain. From there on five digits are kept and
// the rest is cut, not rounded: 12'345'678 gives "12.345M" and 999'999'999 stays "999.99M" instead
// of turning into a billion.
TEST(CashPanelFormat, CompactCountsCutTheirDigits) {
    struct Case {
        int value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0, "0"},
        {999'999, "999999"},
        {-3, "-3"},
        {1'000'000, "1.0000M"},
        {1'234'567, "1.2345M"},
        {12'345'678, "12.345M"},
        {100'000'000, "100.00M"},
        {999'999'999, "999.99M"},
        {1'000'000'000, "1.0000B"},
        {1'234'567'890, "1.2345B"},
        {2'147'483'647, "2.1474B"},
        {1'000'050'000, "1.0000B"},
    };
    for (const auto& c : cases) EXPECT_EQ(CashPanelWindow::FormatNum(c.value), c.text) << c.value;
}

// Shows the panel on a fresh environment and supplies the diamond count from a field, so a test
// can tell what the frame should read.
class CashPanelTest : public ::testing::Test {
protected:
    CashPanelTest() {
        // Set before the window is shown, so the panel can ask for the count from the start.
        CashPanelWindow::SetDiamondCountQuery([this] { return diamonds; });
        panel = r.ui().ShowWindow<CashPanelWindow>(T::CashPanel_Page);
    }
    // The query is static and its lambda holds this fixture, so it must be cleared before the
    // fixture goes.
    ~CashPanelTest() override { CashPanelWindow::SetDiamondCountQuery(nullptr); }
    std::string Text(const std::string& child) { return r.driver().TextOf(r.P(T::CashPanel_Page, child)); }
    // Works only for a child that carries its own Canvas, since that is where the order is read.
    int Order(const std::string& child) {
        return r.driver().Get<engine::Canvas>(r.P(T::CashPanel_Page, child))->sortingOrder();
    }

    rwtest::RewardsEnv r;
    CashPanelWindow* panel = nullptr;
    int diamonds = 40;
};

TEST_F(CashPanelTest, HintItemsBelowZeroShowZero) {
    ASSERT_NE(panel, nullptr);
    // FormatNum(-3) gives "-3", so the floor at zero belongs to the item count's display and not
    // to the formatter.
    Messenger<int>::Broadcast<MessageDefines::RefreshItem>(-3);
    EXPECT_EQ(Text("Hint/Count"), "0");
    Messenger<int>::Broadcast<MessageDefines::RefreshItem>(1'234'567);
    EXPECT_EQ(Text("Hint/Count"), "1.2345M");
}

TEST_F(CashPanelTest, AGoldGainRaisesItsFrameUntilTheEffectEnds) {
    const int before = Order("Gold");
    Messenger<int, bool>::Broadcast<MessageDefines::RefreshGold>(150, true);
    EXPECT_EQ(Text("Gold/Count"), "150");
    // The frame's own order is added to the maximum depth, not replaced by it.
    EXPECT_EQ(Order("Gold"), ConstDefine::MAX_UIDEPTH + before);
    EXPECT_EQ(rwtest::Played(r.driver().engine(), AudioType::GetGold), 1);
    // The extra tenth of a second steps past the end of the effect, so the check doesn't sit on
    // the boundary.
    r.driver().Seconds(CashPanelWindow::EFFECT_SECONDS + 0.1);
    EXPECT_EQ(Order("Gold"), before);
    Messenger<int, bool>::Broadcast<MessageDefines::RefreshGold>(100, false);  // a spend: no effect
    EXPECT_EQ(Order("Gold"), before);
}

TEST_F(CashPanelTest, DiamondsShowOnRequestAndASecondGainCountsOnFromWhatIsShown) {
    EXPECT_FALSE(r.driver().IsActive(r.P(T::CashPanel_Page, "Diamond")));
    Messenger<bool>::Broadcast<MessageDefines::SwitchDiamondNum>(true);
    ASSERT_TRUE(r.driver().IsActive(r.P(T::CashPanel_Page, "Diamond")));
    // This is the 40 from the query; no diamond message has been sent yet.
    EXPECT_EQ(Text("Diamond/Count"), "40");

    Messenger<int, bool>::Broadcast<MessageDefines::RefreshDiamond>(100, true);
    r.driver().Seconds(0.3);
    // The count-up from 40 to 100 is still running after 0.3 seconds, so the exact number depends
    // on the frames and only its range is checked.
    const int halfway = std::stoi(Text("Diamond/Count"));
    EXPECT_GT(halfway, 40);
    EXPECT_LT(halfway, 100);
    // The second gain stops the first count-up and goes on from the value on show.
    Messenger<int, bool>::Broadcast<MessageDefines::RefreshDiamond>(200, true);
    r.driver().Frame();
    // One frame into the new count-up the text may have grown but must not drop below what was on
    // show.
    EXPECT_GE(std::stoi(Text("Diamond/Count")), halfway);
    r.driver().Seconds(CashPanelWindow::diamondAni + 0.1);
    EXPECT_EQ(Text("Diamond/Count"), "200");
    // The value behind the text must land on the target too, not just the text.
    EXPECT_EQ(panel->showDiamond.get(), 200);

    // With false there is no count-up: the text is right at once, with no frame run in between.
    Messenger<int, bool>::Broadcast<MessageDefines::RefreshDiamond>(7, false);
    EXPECT_EQ(Text("Diamond/Count"), "7");
    Messenger<bool>::Broadcast<MessageDefines::SwitchDiamondNum>(false);
    EXPECT_FALSE(r.driver().IsActive(r.P(T::CashPanel_Page, "Diamond")));
}

}  // namespace
