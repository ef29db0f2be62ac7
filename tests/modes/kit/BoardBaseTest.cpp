// The board protocol every mode's board stands on: the start key, the page's keys the mode has,
// the cover state and the finish sequence with its lead, its settle time and its cancel.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/events/MessageSignatures.h"
#include "framework/events/Messenger.h"
#include "framework/events/StopListening.h"
#include "modes/kit/ModeBoard.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/UIDriver.h"

namespace {

using K = MessageDefines;

// A board whose start key is StartPlayLevel (a plain int), recording what the kit calls.
class ProbeBoard : public engine::Cloneable<ProbeBoard, modes::ModeBoard<K::StartPlayLevel, int>> {
public:
    // AddComponent is called without arguments, so the default constructor picks up its protocol
    // from this static. It must be set before the component is added.
    static inline modes::BoardProtocol nextProtocol;
    ProbeBoard() : Cloneable(nextProtocol) {}

    // Each hook appends one entry, so a test can check the order of the calls as well as their
    // number.
    std::vector<std::string> calls;
    // Returned by FinishValue as the number to report; an empty value means the finish reports no
    // level.
    std::optional<int> value = 7;

    using BoardBase::Handle;

protected:
    void StartLevel(const int& level) override { calls.push_back("start " + std::to_string(level)); }
    void OnRestart() override { calls.push_back("restart"); }
    void OnUndo() override { calls.push_back("undo"); }
    void OnHint() override { calls.push_back("hint"); }
    void OnCoverChanged(bool covered) override { calls.push_back(covered ? "covered" : "uncovered"); }
    void OnCelebrate() override { calls.push_back("celebrate"); }
    void OnSettle() override { calls.push_back("settle"); }
    std::optional<int> FinishValue() override { return value; }
};

// What the play flow hears of a board.
struct Flow {
    std::vector<std::string> heard;
    void Fireworks() { heard.push_back("fireworks"); }
    void Finished(int value) { heard.push_back("finished " + std::to_string(value)); }
    void Undo(bool on) { heard.push_back(on ? "undo on" : "undo off"); }
    // The listeners are bound to this object, so the destructor takes the same three off again;
    // otherwise the bus would keep calls into a Flow that is gone.
    Flow() {
        Messenger<>::AddListener<K::PlayLihua>(this, &Flow::Fireworks);
        Messenger<int>::AddListener<K::OnFinishLevel>(this, &Flow::Finished);
        Messenger<bool>::AddListener<K::SwitchRestoreSquareBlocksButton>(this, &Flow::Undo);
    }
    ~Flow() {
        StopListening<K::PlayLihua>(this, &Flow::Fireworks);
        StopListening<K::OnFinishLevel, int>(this, &Flow::Finished);
        StopListening<K::SwitchRestoreSquareBlocksButton, bool>(this, &Flow::Undo);
    }
};

// Broadcasts only when somebody listens, because in several cases the board has not subscribed to
// the key.
void Send(K key) {
    if (Messenger<>::CheckListener(key)) Messenger<>::Broadcast(key);
}

ProbeBoard* MakeBoard(testsupport::UIDriver& ui, modes::BoardProtocol protocol) {
    // The protocol has to be stored first, since the board reads it while AddComponent constructs
    // it.
    ProbeBoard::nextProtocol = protocol;
    auto* go = engine::GameObject::Create("Board", ui.canvas());
    return go->AddComponent<ProbeBoard>();
}

TEST(BoardBaseTest, TheBoardHearsOnlyThePageKeysItsModeHasAndOnlyWhileEnabled) {
    struct Case {
        modes::BoardProtocol protocol;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {{}, {}},
        {{.restart = true}, {"restart"}},
        {{.undo = true}, {"undo"}},
        {{.hint = true}, {"hint"}},
        {{.restart = true, .undo = true, .hint = true}, {"restart", "undo", "hint"}},
    };
    for (const Case& c : cases) {
        // A fresh driver and board for each case keep one protocol's listeners out of the next.
        testsupport::UIDriver ui;
        ProbeBoard* board = MakeBoard(ui, c.protocol);
        for (K key : {K::ResetSquareBlocks, K::RestoreSquareBlocks, K::OnUseTipItem}) Send(key);
        EXPECT_EQ(board->calls, c.heard);
        board->calls.clear();
        // Disabling the component silences the page's keys even for the modes that have them.
        board->SetEnabled(false);
        for (K key : {K::ResetSquareBlocks, K::RestoreSquareBlocks, K::OnUseTipItem}) Send(key);
        EXPECT_TRUE(board->calls.empty());
    }
}

TEST(BoardBaseTest, TheStartKeyIsHeardAlsoWhileThePageIsHiddenAndNoMoreOnceTheBoardIsGone) {
    testsupport::UIDriver ui;
    ProbeBoard* board = MakeBoard(ui, {});
    // Hiding the object does not silence the start key, unlike the page's keys; only destroying
    // the board takes that listener off.
    board->gameObject()->SetActive(false);
    Messenger<int>::Broadcast<K::StartPlayLevel>(3);
    EXPECT_EQ(board->calls, (std::vector<std::string>{"start 3"}));
    engine::GameObject::DestroyImmediate(board->gameObject());
    EXPECT_FALSE(Messenger<int>::CheckListener(K::StartPlayLevel));
}

TEST(BoardBaseTest, TheCoverStateFollowsThePlayPage) {
    testsupport::UIDriver ui;
    ProbeBoard* board = MakeBoard(ui, {});
    EXPECT_FALSE(board->Covered());
    // Each change must both update Covered() and call the hook once with the new state.
    Messenger<bool>::Broadcast<K::OnChangePlayWindowCoverState>(true);
    EXPECT_TRUE(board->Covered());
    Messenger<bool>::Broadcast<K::OnChangePlayWindowCoverState>(false);
    EXPECT_FALSE(board->Covered());
    EXPECT_EQ(board->calls, (std::vector<std::string>{"covered", "uncovered"}));
}

TEST(BoardBaseTest, TheFinishPlaysTheFireworksAfterItsLeadAndReportsTheLevelAfterItsSettleTime) {
    testsupport::UIDriver ui;
    testsupport::LogCapture log;
    Flow flow;
    // The settle time starts when the lead is over, so the report is due at 0.5 + 0.9 = 1.4
    // seconds. The steps below stop at 0.45, 0.55, 1.35 and 1.5 seconds, just before and just
    // after each of the two moments.
    ProbeBoard* board = MakeBoard(ui, {.finishLead = 0.5, .finishSettle = 0.9});
    board->Handle(modes::Won{});
    // Finishing holds from the win itself, through the lead, until the level is reported.
    EXPECT_TRUE(board->Finishing());
    ui.Seconds(0.45);
    EXPECT_TRUE(flow.heard.empty());
    ui.Seconds(0.1);
    EXPECT_EQ(flow.heard, (std::vector<std::string>{"fireworks"}));
    EXPECT_EQ(board->calls, (std::vector<std::string>{"celebrate"}));
    ui.Seconds(0.8);
    EXPECT_EQ(flow.heard.size(), 1u);
    ui.Seconds(0.15);
    EXPECT_EQ(flow.heard, (std::vector<std::string>{"fireworks", "finished 7"}));
    EXPECT_EQ(board->calls, (std::vector<std::string>{"celebrate", "settle"}));
    EXPECT_FALSE(board->Finishing());
    // The settlement window was asked for before the report (this test has no window models).
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Settlement_Page has no model"));
}

TEST(BoardBaseTest, ACancelledFinishOrANewLevelReportsNothingAndAModeWithoutAValueNeither) {
    testsupport::UIDriver ui;
    Flow flow;
    ProbeBoard* board = MakeBoard(ui, {.finishSettle = 0.9});
    board->Handle(modes::Won{});
    // Without a lead the fireworks play inside Handle, before a frame has passed.
    EXPECT_EQ(flow.heard, (std::vector<std::string>{"fireworks"}));
    board->Handle(modes::FinishCancelled{});
    // Two seconds are well past the settle time of 0.9, so a report still pending would have
    // arrived by now.
    ui.Seconds(2);
    EXPECT_EQ(flow.heard.size(), 1u) << "taken back before the settlement";

    board->Handle(modes::Won{});
    // The start key arrives while the second solve is settling. Its fireworks have already played
    // and make the count 2, but its report never follows.
    Messenger<int>::Broadcast<K::StartPlayLevel>(2);
    ui.Seconds(2);
    EXPECT_EQ(flow.heard.size(), 2u) << "a new level drops the solve still pending";

    // Without a value the finish still runs to its end: the third fireworks make the count 3 and
    // the settle hook is called, but no level is reported.
    board->value.reset();
    board->Handle(modes::Won{});
    ui.Seconds(2);
    EXPECT_EQ(flow.heard.size(), 3u);
    EXPECT_EQ(board->calls.back(), "settle");
}

TEST(BoardBaseTest, SharedEventsReachThePageAndAPageLessBoardTellsNobody) {
    testsupport::UIDriver ui;
    testsupport::LogCapture log;
    ProbeBoard* board = MakeBoard(ui, {});
    board->Handle(modes::UndoAvailable{true});  // no page listens: no error
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // The page starts listening only here, so the event sent before is not in its list.
    Flow flow;
    board->Handle(modes::UndoAvailable{true});
    board->Handle(modes::UndoAvailable{false});
    EXPECT_EQ(flow.heard, (std::vector<std::string>{"undo on", "undo off"}));
}

}  // namespace
