/*
 * Drives sequences through an engine ticked in steps of 0.125 s and checks when their items start,
 * end and call back. Callbacks append a name and a time stamp to one shared list, so a single
 * comparison covers both order and timing. Further tests complete, kill or pause a sequence
 * midway, destroy a target, nest one sequence in another, and build sequences in ways that must be
 * refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "tests/support/LogCapture.h"

using engine::Ease;
using engine::GameObject;
using engine::Sequence;
using engine::Tween;
using testsupport::LogCapture;

namespace {

class SequenceTest : public ::testing::Test {
protected:
    // Declared first so that it is constructed before the Create calls of the members below, which
    // run in declaration order.
    engine::Engine engine{std::make_shared<engine::ManualClock>()};
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    std::vector<std::string> events;
    // The test's own clock, read by the callbacks from Note. It moves only in Run, so whatever
    // fires outside a Tick carries the stamp of the last frame.
    double now = 0;

    // Rounds up to whole frames: Run(0.3) ticks three times. 0.125 is exact in binary, so the sums
    // carry no drift.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.125) {
            // Advanced before the Tick, so a callback is stamped with the time at the end of its
            // frame and the first frame reads 0.125.
            now += 0.125;
            engine.Tick(0.125);
        }
    }
    std::function<void()> Note(std::string what) {
        // The time is read when the callback fires, not when Note is called. Five characters keep
        // three decimals for times below 10 s: 0.125000 becomes 0.125.
        return [this, what] { events.push_back(what + "@" + std::to_string(now).substr(0, 5)); };
    }
    // Linear easing keeps the expected positions simple fractions. The handle passed by value
    // still refers to the same tween, so the settings reach it.
    Tween Marked(Tween t, const std::string& name) {
        return t.SetEase(Ease::Linear).OnStart(Note(name + " start")).OnComplete(Note(name + " end"));
    }
};

}  // namespace

TEST_F(SequenceTest, ItemsRunInTimelineOrderWithTheirCallbacks) {
    Sequence s = Sequence::Create();
    // Timeline: move 0 to 1, a gap to 1.5, the callback at 1.5, back 1.5 to 2.5. Join starts scale
    // together with back, and the two inserts sit at absolute times without pushing anything
    // later.
    s.Append(Marked(Tween::LocalMoveX(a->transform(), 10, 1), "move"))
        .AppendInterval(0.5f)
        .AppendCallback(Note("callback"))
        .Append(Marked(Tween::LocalMoveX(a->transform(), 0, 1), "back"))
        .Join(Marked(Tween::Scale(a->transform(), 2.f, 0.5f), "scale"))
        .Insert(0.25f, Marked(Tween::LocalMoveY(b->transform(), 5, 0.5f), "inserted"))
        .InsertCallback(2.25f, Note("late callback"))
        .OnStart(Note("seq start"))
        .OnComplete(Note("seq end"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    Run(0.75);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 7.5f);
    EXPECT_FLOAT_EQ(b->transform().localPosition().y, 5.f);
    // Now at 2.0, half a second into the return from 10 to 0.
    Run(1.25);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 5.f)
        << "the second move starts from where the first ended";
    Run(1);
    // Entries that share a stamp are ordered too: at 1.5 the callback comes before the two tweens
    // that start there, and at 2.5 the sequence ends after its last item.
    EXPECT_EQ(events, (std::vector<std::string>{"seq start@0.125", "move start@0.125", "inserted start@0.250",
                                                "inserted end@0.750", "move end@1.000", "callback@1.500",
                                                "back start@1.500", "scale start@1.500", "scale end@2.000",
                                                "late callback@2.250", "back end@2.500", "seq end@2.500"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(a->transform().localPosition().x, 0.f);
}

TEST_F(SequenceTest, CompletingASequenceRunsWhatIsLeftInOrder) {
    Sequence s = Sequence::Create();
    s.Append(Marked(Tween::LocalMoveX(a->transform(), 10, 1), "first"))
        .AppendCallback(Note("between"))
        .Append(Marked(Tween::LocalMoveX(a->transform(), 30, 1), "second"))
        .OnComplete(Note("seq end"));
    Run(0.5);
    // All remaining items run inside this call, with no Tick, hence the 0.500 stamps. The second
    // tween still gets its start callback although its time was never reached.
    s.Complete();
    EXPECT_EQ(events, (std::vector<std::string>{"first start@0.125", "first end@0.500", "between@0.500",
                                                "second start@0.500", "second end@0.500", "seq end@0.500"}));
    EXPECT_EQ(a->transform().localPosition().x, 30.f);
}

TEST_F(SequenceTest, KillingASequenceKillsWhatItHolds) {
    Tween inner = Marked(Tween::LocalMoveX(a->transform(), 10, 1), "inner");
    Sequence s = Sequence::Create();
    s.Append(inner).AppendCallback(Note("callback"));
    Run(0.25);
    s.Kill();
    // Runs well past the original end, so a surviving tween or callback would show up in events.
    Run(1.5);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"inner start@0.125"}));
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 2.5f);
}

TEST_F(SequenceTest, ATweenWhoseTargetDiesLeavesTheRestRunning) {
    Sequence s = Sequence::Create();
    s.Append(Marked(Tween::LocalMoveX(a->transform(), 10, 1), "doomed"))
        .Join(Marked(Tween::LocalMoveX(b->transform(), 10, 1), "survivor"))
        .AppendCallback(Note("after"));
    Run(0.25);
    GameObject::Destroy(a);
    // The dead tween logs no end, yet the callback behind it still fires at 1.000, when the
    // survivor finishes.
    Run(1);
    EXPECT_EQ(events, (std::vector<std::string>{"doomed start@0.125", "survivor start@0.125",
                                                "survivor end@1.000", "after@1.000"}));
    EXPECT_EQ(b->transform().localPosition().x, 10.f);
    EXPECT_EQ(Tween::KillAll(b->transform()), 0);
}

TEST_F(SequenceTest, KillAllReachesIntoSequencesAndPausingHoldsTheTimeline) {
    Sequence s = Sequence::Create();
    s.Append(Tween::LocalMoveX(a->transform(), 10, 1).SetEase(Ease::Linear))
        .Join(Tween::LocalMoveX(b->transform(), 10, 1).SetEase(Ease::Linear));
    Run(0.25);
    // Counts one: the tween on b sits in the same sequence but has another target.
    EXPECT_EQ(Tween::KillAll(a->transform()), 1);
    s.Pause();
    Run(0.5);
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, 2.5f);
    s.Play();
    // 0.25 s before the pause plus 0.75 s now completes b's second; the paused 0.5 s does not
    // count.
    Run(0.75);
    EXPECT_EQ(b->transform().localPosition().x, 10.f);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 2.5f);
}

TEST_F(SequenceTest, BuildingMistakesAreRefusedWithAWarning) {
    LogCapture log;
    Tween started = Tween::LocalMoveX(b->transform(), 10, 1);
    Run(0.125);
    Sequence s = Sequence::Create();
    // Refused, so s stays empty and the tween goes on by itself, as the IsActive check below
    // confirms.
    s.Append(started);  // already running on its own
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "already started"));
    s.Append(s);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot hold itself"));
    Sequence other = Sequence::Create();
    Tween shared = Tween::LocalMoveY(b->transform(), 10, 1);
    other.Append(shared);
    s.Append(other);
    // Refused because other already holds it; being held by a nested sequence counts as well.
    s.Append(shared);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "already in a sequence"));
    // s already holds other, so this would close a loop. It gives the same warning as appending s
    // to itself, which makes two.
    other.Append(s);
    size_t selfHolds = 0;
    for (const auto& line : log.Lines())
        selfHolds += line.text.find("cannot hold itself") != std::string::npos;
    EXPECT_EQ(selfHolds, 2u) << "no cycles either";
    Run(0.125);
    s.AppendInterval(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the sequence has already started"));
    // Just the nested second counts; had the late interval been accepted, this would be 2.
    EXPECT_FLOAT_EQ(s.Duration(), 1.f);
    EXPECT_TRUE(started.IsActive());
    Run(1);
    EXPECT_EQ(b->transform().localPosition().y, 10.f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedSequencesAndDelaysTakeTheirPlaceOnTheTimeline) {
    Sequence inner = Sequence::Create();
    inner.Append(Marked(Tween::LocalMoveX(a->transform(), 10, 0.5f), "inner move"))
        .AppendCallback(Note("inner cb"));
    Sequence outer = Sequence::Create();
    outer.Append(Marked(Tween::LocalMoveY(a->transform(), 10, 0.25f), "first").SetDelay(0.25f))
        .Append(inner)
        .AppendCallback(Note("outer cb"))
        .SetDelay(0.25f);
    // 0.25 delay + 0.25 move + 0.5 inner. An item's delay takes up room on the timeline, while the
    // outer sequence's own delay is left out and shifts the events instead: first starts at 0.25 +
    // 0.25 = 0.5.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.f);
    Run(1.5);
    EXPECT_EQ(events,
              (std::vector<std::string>{"first start@0.500", "first end@0.750", "inner move start@0.750",
                                        "inner move end@1.250", "inner cb@1.250", "outer cb@1.250"}));
}
