/*
 * Checks which lifecycle hooks run, in what order and in which frame, through enabling,
 * activation, scene loads, destroys and exceptions. Probe components write "tag.hook" lines to a
 * journal that the fixture owns and publishes through a global pointer; a test acts, ticks the
 * engine where a frame is needed, then takes the lines and compares them. Hooks that run inside a
 * call show up before any Tick, which is how the tests tell immediate effects from those that wait
 * for a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Points at the running test's journal and is null between tests; Probe writes nothing while it is
// null.
std::vector<std::string>* g_journal = nullptr;

class Probe : public Component {
public:
    explicit Probe(std::string tag = "p") : m_tag(std::move(tag)) {}
    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Blur"); }

private:
    void Note(const char* hook) {
        if (g_journal) g_journal->push_back(m_tag + "." + hook);
    }
    std::string m_tag;
};

// Throws on every Update, so each frame it lives through logs one error.
class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

// Its destroy hook queues the destroy of a fresh relay, `left` more times.
class Relay : public Component {
public:
    int left = 0;
    // Counter owned by the test and handed down the chain, so it must outlive the last relay.
    int* destroyed = nullptr;

protected:
    // Counts itself before looking at left, so a relay with left = 2 ends in three destroys:
    // itself and two successors. Each successor is created only while its predecessor is being
    // destroyed, which keeps the whole chain from being queued up front.
    void OnDestroy() override {
        ++*destroyed;
        if (left == 0) return;
        auto* next = GameObject::Create("relay")->AddComponent<Relay>();
        next->left = left - 1;
        next->destroyed = destroyed;
        GameObject::Destroy(next->gameObject());
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_journal = &journal; }
    // The engine is a fixture member and is torn down after this, so destroy hooks run by its
    // teardown find no journal and write nothing.
    void TearDown() override { g_journal = nullptr; }
    // Empties the journal as it reads it, so each expectation covers only the hooks since the
    // previous Take.
    std::vector<std::string> Take() {
        auto out = journal;
        journal.clear();
        return out;
    }
    std::vector<std::string> journal;
    Engine engine{std::make_shared<ManualClock>()};
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInEngineOrderAcrossEnableDisableDestroy) {
    auto* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    EXPECT_EQ(Take(), (Lines{"p.Awake", "p.OnEnable"}));

    // Awake and OnEnable already ran inside AddComponent; Start waits for the first frame and
    // comes before that frame's Update.
    engine.Tick(0.016);
    EXPECT_EQ(Take(), (Lines{"p.Start", "p.Update", "p.LateUpdate"}));
    engine.Tick(0.016);
    EXPECT_EQ(Take(), (Lines{"p.Update", "p.LateUpdate"}));

    p->SetEnabled(false);
    engine.Tick(0.016);
    EXPECT_EQ(Take(), (Lines{"p.OnDisable"}));
    // OnEnable runs at once, without a Tick, and Start is not repeated in later frames.
    p->SetEnabled(true);
    EXPECT_EQ(Take(), (Lines{"p.OnEnable"}));

    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"p.OnDisable", "p.OnEnable"}));

    GameObject::Destroy(go);
    EXPECT_EQ(Take(), Lines{}) << "destroy waits for the end of the frame";
    Ref<Probe> ref(p);
    engine.Tick(0.016);
    // The doomed object still gets its full last frame, and OnDisable comes before OnDestroy.
    EXPECT_EQ(Take(), (Lines{"p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::FindByName("a"), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    auto* child = GameObject::Create("child", parent);
    // The child gets its probe before the parent does, yet the parent wakes first below: the order
    // follows the tree, not the order of adding.
    child->AddComponent<Probe>("c");
    parent->AddComponent<Probe>("p");
    EXPECT_EQ(Take(), Lines{});
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));

    parent->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"p.OnDisable", "c.OnDisable"}));
    // A child switched off on its own stays off when the parent comes back.
    child->SetActive(false);
    parent->SetActive(true);
    // The parent's probe is enabled again without a second Awake, which runs once per component.
    EXPECT_EQ(Take(), (Lines{"p.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyNeverAwokenComponentSkipsOnDestroy) {
    auto* go = GameObject::Create("sleeping");
    go->SetActive(false);
    go->AddComponent<Probe>();
    // OnDestroy is paired with Awake: a component that never woke has no destroy hook to run.
    GameObject::DestroyImmediate(go);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(LifecycleTest, SceneLoadDestroysSceneObjectsButKeepsPersistentOnes) {
    SceneManager::RegisterScene("Main",
                                [](Scene&) { GameObject::Create("main-root")->AddComponent<Probe>("m"); });
    GameObject::Create("loading")->AddComponent<Probe>("l");
    auto* keep = GameObject::Create("keep");
    keep->AddComponent<Probe>("k");
    GameObject::DontDestroyOnLoad(keep);
    Take();

    // Called outside a frame, the load happens at once: the old scene's objects are destroyed
    // before the new scene is built, and the persistent probe "k" gets no hook at all.
    SceneManager::LoadScene("Main");
    EXPECT_EQ(Take(), (Lines{"l.OnDisable", "l.OnDestroy", "m.Awake", "m.OnEnable"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main");
    EXPECT_NE(GameObject::FindByName("keep"), nullptr);
    EXPECT_EQ(GameObject::FindByName("loading"), nullptr);
    EXPECT_EQ(keep->scene(), SceneManager::PersistentScene());
}

TEST_F(LifecycleTest, LoadInsideFrameWaitsForFrameEndAndAsyncReportsDone) {
    SceneManager::RegisterScene("Next", [](Scene&) { GameObject::Create("next-root"); });
    // The request only queues the load; the next Tick carries it out and sets isDone on the
    // operation held here.
    auto op = SceneManager::LoadSceneAsync("Next");
    EXPECT_FALSE(op->isDone);
    engine.Tick(0.016);
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(GameObject::FindByName("next-root"), nullptr);

    testsupport::LogCapture log;
    // An unregistered name logs an error and leaves the active scene as it was.
    SceneManager::LoadScene("Nowhere");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Next");
}

TEST_F(LifecycleTest, PauseAndFocusReachActiveComponents) {
    GameObject::Create("a")->AddComponent<Probe>();
    auto* off = GameObject::Create("b");
    off->AddComponent<Probe>("off");
    off->SetActive(false);
    Take();
    engine.SetApplicationPause(true);
    engine.SetApplicationFocus(false);
    EXPECT_EQ(Take(), (Lines{"p.Pause", "p.Blur"}));
}

TEST_F(LifecycleTest, ExceptionInOneHookDoesNotStopTheOthers) {
    testsupport::LogCapture log;
    // Created before the good object, so the throw comes ahead of the Update that must still run.
    GameObject::Create("bad")->AddComponent<Thrower>();
    auto* good = GameObject::Create("good")->AddComponent<Probe>();
    engine.Tick(0.016);
    engine.Tick(0.016);
    EXPECT_EQ(good->updates, 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'bad'"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        // Without this flag the second frame would add another probe, whose Awake and OnEnable
        // would spoil the last expectation.
        bool spawned = false;
        void Update() override {
            if (!spawned) {
                spawned = true;
                gameObject()->AddComponent<Probe>("late");
            }
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    engine.Tick(0.016);
    // The new component wakes in the middle of the frame but gets neither Start nor LateUpdate
    // until the next one.
    EXPECT_EQ(Take(), (Lines{"late.Awake", "late.OnEnable"}));
    engine.Tick(0.016);
    EXPECT_EQ(Take(), (Lines{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyChainsLongerThanTheFrameRoundsFinishNextFrameWithAWarning) {
    constexpr int kRounds = Engine::kDestroyRounds;
    struct Case {
        int chain;
        int destroyedInFirstFrame;
        bool warned;
    };
    // Each round destroys one relay, since its successor is queued only by its hook. A chain of
    // kRounds just fits without a warning; with three more, those three are left for the second
    // frame.
    for (const Case& c : {Case{kRounds, kRounds, false}, Case{kRounds + 3, kRounds, true}}) {
        SCOPED_TRACE(c.chain);
        testsupport::LogCapture log;
        int destroyed = 0;
        auto* first = GameObject::Create("relay")->AddComponent<Relay>();
        // The first relay counts too, so a chain of n needs n - 1 successors.
        first->left = c.chain - 1;
        first->destroyed = &destroyed;
        GameObject::Destroy(first->gameObject());

        engine.Tick(0.016);
        EXPECT_EQ(destroyed, c.destroyedInFirstFrame);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "after " + std::to_string(kRounds) + " rounds"), c.warned);
        // Drops the first frame's warning so that the count below covers the second frame alone.
        log.Clear();
        engine.Tick(0.016);
        EXPECT_EQ(destroyed, c.chain);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    }
}

}  // namespace
