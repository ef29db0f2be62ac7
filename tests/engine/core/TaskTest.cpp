/*
 * Pins when coroutines and timed calls run inside the engine's frame, and what stops them. A
 * component starts a task, which runs at once up to its first wait; after that it moves on as Tick
 * is called, so the tests step time by hand and then compare a log, a counter or the frame number.
 * Worker threads meet the frame loop through the dispatcher, whose posts run in a later Tick. Some
 * tests build a second engine while the fixture's own still exists.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

struct Host : Component {};

class TaskTest : public ::testing::Test {
protected:
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Engine engine{clock};
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    uint64_t Frame() const { return Time::frameCount(); }
};

// The wait and the tag are taken by value because a coroutine frame keeps copies of such
// parameters across the suspension. The log is only a reference, so the caller's vector has to
// outlive the task.
Task Record(std::vector<std::string>& log, Wait wait, std::string tag) {
    log.push_back(tag + ":start@" + std::to_string(Time::frameCount()));
    co_await wait;
    log.push_back(tag + ":resumed@" + std::to_string(Time::frameCount()));
}

TEST_F(TaskTest, StartedTaskRunsAtOnceUntilItsFirstWait) {
    std::vector<std::string> log;
    host->StartCoroutine(Record(log, NextFrame(), "a"));
    EXPECT_EQ(log, (std::vector<std::string>{"a:start@0"}));
    engine.Tick(0.1);
    EXPECT_EQ(log.back(), "a:resumed@1");
}

TEST_F(TaskTest, WaitsResumeOnTheRightFrame) {
    struct Case {
        const char* name;
        std::function<Wait()> wait;
        double timeScale;
        // A timed wait ends in the first frame at or past its time: 0.25 s is not reached at 0.1
        // or 0.2, but is at 0.3, so frame 3. An expected frame of 0 means the task must still be
        // waiting after six ticks.
        uint64_t expectedFrame;  // with 0.1 s frames
    };
    const Case cases[] = {
        {"next frame", [] { return NextFrame(); }, 1, 1},
        {"end of frame after start between frames", [] { return EndOfFrame(); }, 1, 1},
        {"0.25 scaled seconds", [] { return Seconds(0.25); }, 1, 3},
        {"scaled seconds hold at time scale 0", [] { return Seconds(0.25); }, 0, 0},
        {"real seconds ignore time scale 0", [] { return RealSeconds(0.25); }, 0, 3},
        {"zero seconds still waits a frame", [] { return Seconds(0); }, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case starts again at frame 0, so the expected numbers do not
        // depend on the cases before.
        Engine local{std::make_shared<ManualClock>()};
        auto* h = GameObject::Create("h")->AddComponent<Host>();
        Time::SetTimeScale(c.timeScale);
        bool done = false;
        uint64_t at = 0;
        // A coroutine lambda reads its captures through the closure object, not from its own
        // frame. The closure therefore needs a name and must live as long as the task can be
        // resumed; a temporary would leave dangling captures.
        auto body = [&](Wait w) -> Task {
            co_await w;
            done = true;
            at = Time::frameCount();
        };
        h->StartCoroutine(body(c.wait()));
        for (int i = 0; i < 6 && !done; ++i) local.Tick(0.1);
        if (c.expectedFrame == 0) {
            EXPECT_FALSE(done);
        } else {
            EXPECT_TRUE(done);
            EXPECT_EQ(at, c.expectedFrame);
        }
    }
}

TEST_F(TaskTest, EndOfFrameWaitedInUpdateResumesSameFrameAfterLateUpdate) {
    struct Driver : Component {
        std::vector<std::string> log;
        bool started = false;
        Task Body() {
            log.push_back("task");
            co_await EndOfFrame();
            log.push_back("eof");
            // This second wait begins while the end-of-frame stage of frame 1 is running, and it
            // is not served by that same stage: it resumes after LateUpdate of frame 2, hence
            // eof2@2.
            co_await EndOfFrame();
            log.push_back("eof2@" + std::to_string(Time::frameCount()));
        }
        void Update() override {
            log.push_back("update@" + std::to_string(Time::frameCount()));
            if (!started) {
                started = true;
                StartCoroutine(Body());
            }
        }
        void LateUpdate() override { log.push_back("late"); }
    };
    auto* d = GameObject::Create("d")->AddComponent<Driver>();
    engine.Tick(0.1);
    engine.Tick(0.1);
    EXPECT_EQ(d->log,
              (std::vector<std::string>{"update@1", "task", "late", "eof", "update@2", "late", "eof2@2"}));
}

TEST_F(TaskTest, UntilAndWhileAndNestedTasks) {
    int counter = 0;
    std::vector<std::string> log;
    auto child = [&]() -> Task {
        log.push_back("child");
        co_await NextFrame();
        log.push_back("child-done");
    };
    auto parent = [&]() -> Task {
        // The counter rises before each tick, so this passes in tick 2 at the earliest and the
        // While below in tick 5. Eight ticks leave room for frames spent on handing over between
        // child and parent.
        co_await Until([&] { return counter >= 2; });
        log.push_back("until");
        co_await child();
        log.push_back("after-child");
        co_await While([&] { return counter < 5; });
        log.push_back("while");
    };
    host->StartCoroutine(parent());
    for (int i = 0; i < 8; ++i) {
        ++counter;
        engine.Tick(0.1);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"until", "child", "child-done", "after-child", "while"}));
}

TEST_F(TaskTest, AwaitingAStartedCoroutine) {
    bool after = false;
    auto slow = []() -> Task { co_await Seconds(0.3); };
    Coroutine c = host->StartCoroutine(slow());
    auto waiter = [&]() -> Task {
        co_await c;
        after = true;
    };
    host->StartCoroutine(waiter());
    for (int i = 0; i < 3; ++i) engine.Tick(0.1);
    EXPECT_TRUE(c.Done());
    engine.Tick(0.1);
    EXPECT_TRUE(after);
}

// Tasks stop when their object goes inactive, not when the component alone is disabled;
// timed calls outlive both and stop only when cancelled or their component ends.
TEST_F(TaskTest, StopRules) {
    struct Case {
        const char* name;
        std::function<void(GameObject*, Host*)> act;
        bool tasksKeepRunning;
        // The first call comes after 0.1 s, in the tick before the act. Of the two ticks after it,
        // a destroy still lets the first one call, giving 2, while CancelInvoke stops both, giving
        // 1.
        int timedCalls;  // one a frame: 1 before the act, then two more frames
    };
    // A destroy takes effect at the end of the frame, so the timed call of that frame still runs.
    const Case cases[] = {
        {"disabling the component", [](GameObject*, Host* h) { h->SetEnabled(false); }, true, 3},
        {"deactivating the object", [](GameObject* g, Host*) { g->SetActive(false); }, false, 3},
        {"deactivating a parent", [](GameObject* g, Host*) { g->parent()->SetActive(false); }, false, 3},
        {"destroying the component", [](GameObject*, Host* h) { GameObject::Destroy(h); }, false, 2},
        {"destroying the object", [](GameObject* g, Host*) { GameObject::Destroy(g); }, false, 2},
        {"StopAllCoroutines", [](GameObject*, Host* h) { h->StopAllCoroutines(); }, false, 3},
        {"CancelInvoke", [](GameObject*, Host* h) { h->CancelInvoke(); }, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine local{std::make_shared<ManualClock>()};
        auto* parent = GameObject::Create("parent");
        auto* go = GameObject::Create("go", parent);
        auto* h = go->AddComponent<Host>();
        int ticks = 0;
        auto loop = [&]() -> Task {
            while (true) {
                ++ticks;
                co_await NextFrame();
            }
        };
        Coroutine co = h->StartCoroutine(loop());
        int calls = 0;
        h->InvokeRepeating("tick", 0.1, 0.1, [&] { ++calls; });
        local.Tick(0.1);
        ASSERT_EQ(calls, 1);
        c.act(go, h);
        int before = ticks;
        local.Tick(0.1);
        local.Tick(0.1);
        if (c.tasksKeepRunning)
            EXPECT_EQ(ticks, before + 2);
        else {
            // One more run is allowed because a destroy made between frames takes effect only when
            // the next frame ends.
            EXPECT_LE(ticks, before + 1);
            EXPECT_TRUE(co.Done());
        }
        EXPECT_EQ(calls, c.timedCalls);
    }
}

TEST_F(TaskTest, StartOnInactiveObjectIsRefusedAndLogged) {
    testsupport::LogCapture log;
    host->gameObject()->SetActive(false);
    auto body = []() -> Task { co_return; };
    Coroutine c = host->StartCoroutine(body());
    EXPECT_TRUE(c.Done());
    // The body would finish at once anyway, so Done() alone cannot tell a refusal from a normal
    // run; the logged error does.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
}

TEST_F(TaskTest, ExceptionInTaskIsLoggedAndEndsOnlyThatTask) {
    testsupport::LogCapture log;
    bool otherRan = false;
    auto bad = []() -> Task {
        co_await NextFrame();
        throw std::runtime_error("task failed");
    };
    auto good = [&]() -> Task {
        // 0.15 s is reached in the second frame, at 0.2, after the other task has thrown in the
        // first, so finishing shows that the scheduler went on.
        co_await Seconds(0.15);
        otherRan = true;
    };
    Coroutine b = host->StartCoroutine(bad());
    host->StartCoroutine(good());
    engine.Tick(0.1);
    engine.Tick(0.1);
    EXPECT_TRUE(b.Done());
    EXPECT_TRUE(otherRan);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "task failed"));
}

TEST_F(TaskTest, TimedCallsRunOnceRepeatCancelAndOutliveDeactivation) {
    int once = 0, repeat = 0;
    host->Invoke("once", 0.25, [&] { ++once; });
    host->InvokeRepeating("repeat", 0.1, 0.2, [&] { ++repeat; });
    EXPECT_TRUE(host->IsInvoking("once"));
    host->gameObject()->SetActive(false);          // timed calls keep going
    for (int i = 0; i < 6; ++i) engine.Tick(0.1);  // t = 0.6
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeat, 3);  // 0.1, 0.3, 0.5
    EXPECT_FALSE(host->IsInvoking("once"));
    host->CancelInvoke("repeat");
    engine.Tick(0.3);
    EXPECT_EQ(repeat, 3);
    host->InvokeRepeating("again", 0, 0.1, [&] { ++repeat; });
    GameObject::Destroy(host->gameObject());
    engine.Tick(0.1);
    engine.Tick(0.1);
    // A delay of 0 lets the call run in the first tick, and the destroy takes effect only at the
    // end of it: 3 becomes 4, and the second tick adds nothing.
    EXPECT_EQ(repeat, 4) << "a destroyed object's timed calls stop";
}

TEST_F(TaskTest, TimeScaleAndCappedDelta) {
    Time::SetTimeScale(0.5);
    engine.Tick(0.2);
    EXPECT_DOUBLE_EQ(Time::deltaTime(), 0.1);
    EXPECT_DOUBLE_EQ(Time::unscaledDeltaTime(), 0.2);
    engine.Tick(10.0);  // a stall
    // A single frame's delta is capped at a third of a second, so game logic does not jump after a
    // stall. The real clock is not capped: 0.2 + 10.0 gives 10.2.
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 3.0, 1e-9);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 10.2, 1e-9) << "real time still moves on";
    EXPECT_EQ(Time::frameCount(), 2u);
    clock->SetUtcMillis(1'000'000);
    clock->SetLocalOffsetSeconds(3600);
    EXPECT_EQ(Time::UtcNowMillis(), 1'000'000);
    EXPECT_EQ(Time::LocalNowMillis(), 1'000'000 + 3'600'000);
}

TEST_F(TaskTest, TasksKeepTheirStartOrderWhenOthersFinish) {
    std::vector<std::string> log;
    auto ticker = [&](std::string tag, int frames) -> Task {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame();
            log.push_back(tag);
        }
    };
    // b and d end after the first frame; the frame after must still run a before c before e.
    host->StartCoroutine(ticker("a", 3));
    host->StartCoroutine(ticker("b", 1));
    host->StartCoroutine(ticker("c", 3));
    host->StartCoroutine(ticker("d", 1));
    host->StartCoroutine(ticker("e", 3));
    engine.Tick(0.1);
    engine.Tick(0.1);
    engine.Tick(0.1);
    // Filling a finished task's place with the last one in the list would put e before c in the
    // second frame, which this order rules out.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d", "e", "a", "c", "e", "a", "c", "e"}));
}

TEST_F(TaskTest, WorkerPostsRunOnMainThreadNextFrame) {
    auto mainId = std::this_thread::get_id();
    std::thread::id workerId, doneId;
    bool done = false;
    engine.dispatcher().RunAsync([&] { workerId = std::this_thread::get_id(); },
                                 [&] {
                                     doneId = std::this_thread::get_id();
                                     done = true;
                                 });
    // The worker's finishing time is unknown, so this polls with a limit: 200 rounds of 5 ms give
    // it at least a second.
    for (int i = 0; i < 200 && !done; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine.Tick(0.016);
    }
    ASSERT_TRUE(done);
    EXPECT_NE(workerId, mainId);
    EXPECT_EQ(doneId, mainId);

    // A post made during a frame runs in the next one, not the same.
    std::vector<int> order;
    struct Poster : Component {
        std::vector<int>* order;
        void Update() override {
            // The capture copies the pointer instead of this, so the post does not depend on the
            // component still existing when it runs.
            MainThreadDispatcher::Instance().Post([o = order] { o->push_back(2); });
            order->push_back(1);
            SetEnabled(false);
        }
    };
    GameObject::Create("poster")->AddComponent<Poster>()->order = &order;
    engine.Tick(0.016);
    EXPECT_EQ(order, (std::vector<int>{1}));
    engine.Tick(0.016);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(TaskTest, PosterOutlivesItsEngine) {
    std::function<void(std::function<void()>)> post;
    {
        Engine scoped{std::make_shared<ManualClock>()};
        // The callable is taken out of the scope and used after the engine is gone, so it must not
        // rely on a bare reference to the dispatcher.
        post = scoped.dispatcher().Poster();
    }
    post([] { FAIL() << "must be dropped"; });  // no crash, nothing runs
}

}  // namespace

namespace {

// A predicate that owns what it reads (here a shared_ptr) keeps it alive
// exactly as long as the wait, and releases it once.
TEST_F(TaskTest, OwningPredicateReleasesItsCaptureOnce) {
    std::weak_ptr<int> watch;
    auto body = [&]() -> Task {
        auto flag = std::make_shared<int>(0);
        watch = flag;
        // The counter goes up on each check, so the second check ends the wait. Four ticks are
        // enough whether or not the first check is made at the co_await.
        auto set = [flag] { return ++*flag >= 2; };
        co_await Until(set);
        // During the wait, its own copy of the predicate was a third owner. A count of 2 means
        // that copy is already gone when the task resumes; the weak pointer itself does not count.
        EXPECT_EQ(watch.use_count(), 2) << "the local and the named predicate";
    };
    host->StartCoroutine(body());
    for (int i = 0; i < 4; ++i) engine.Tick(0.1);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
