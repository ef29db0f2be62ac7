// The order of one frame, waits started in the middle of a frame, and destroys that
// destroy more: the rules the game code leans on when one step must follow another.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// What ran, tagged with the step of the frame it belongs to.
struct Entry {
    std::string step;
    std::string what;
};
using Journal = std::vector<Entry>;

// The steps in the order they first appear, each once; a step seen again after another
// one started shows up twice, which is what an out-of-order frame looks like.
std::vector<std::string> Steps(const Journal& j) {
    std::vector<std::string> out;
    for (const Entry& e : j)
        if (out.empty() || out.back() != e.step) out.push_back(e.step);
    return out;
}
std::set<std::string> In(const Journal& j, const std::string& step) {
    std::set<std::string> out;
    for (const Entry& e : j)
        if (e.step == step) out.insert(e.what);
    return out;
}

struct Hooks : Component {
    Journal* journal = nullptr;
    std::string tag;
    void Update() override { journal->push_back({"update", tag}); }
    void LateUpdate() override { journal->push_back({"late", tag}); }
    void OnDestroy() override { journal->push_back({"destroy", tag}); }
};

TEST(FrameOrder, OneFrameRunsItsStepsInTheEngineOrder) {
    Journal j;  // outlives the engine, whose teardown still runs destroy hooks
    Engine engine{std::make_shared<ManualClock>()};
    auto add = [&](const std::string& tag) {
        auto* h = GameObject::Create(tag)->AddComponent<Hooks>();
        h->journal = &j;
        h->tag = tag;
        return h;
    };
    // Two of each per-frame hook: tasks must come after every Update and before every LateUpdate.
    Hooks* a = add("a");
    add("b");
    Hooks* doomed = add("doomed");
    engine.AddPhaseHook(FramePhase::Input, [&] { j.push_back({"input", "hook"}); });
    engine.AddPhaseHook(FramePhase::FixedUpdate, [&] { j.push_back({"fixed", "hook"}); });
    engine.AddPhaseHook(FramePhase::Animation, [&] { j.push_back({"animation", "hook"}); });
    engine.AddPhaseHook(FramePhase::EndOfFrame, [&] { j.push_back({"eof hooks", "hook"}); });
    engine.Tick(0.1);  // every Start done: the frame below is an ordinary one
    j.clear();

    engine.dispatcher().Post([&] { j.push_back({"dispatch", "post"}); });
    auto waitThen = [&](Wait w, std::string step, std::string what) -> Task {
        co_await w;
        j.push_back({step, what});
    };
    a->StartCoroutine(waitThen(NextFrame(), "tasks", "next frame"));
    a->StartCoroutine(waitThen(Seconds(0.05), "tasks", "seconds"));
    a->StartCoroutine(waitThen(RealSeconds(0), "tasks", "real seconds"));
    a->Invoke("timed", 0.05, [&] { j.push_back({"tasks", "timed call"}); });
    a->StartCoroutine(waitThen(EndOfFrame(), "eof waits", "end of frame"));
    GameObject::Destroy(doomed->gameObject());

    engine.Tick(0.1);
    EXPECT_EQ(Steps(j), (std::vector<std::string>{"dispatch", "input", "fixed", "update", "tasks", "late",
                                                  "animation", "eof waits", "eof hooks", "destroy"}));
    EXPECT_EQ(In(j, "update"), (std::set<std::string>{"a", "b", "doomed"}));
    EXPECT_EQ(In(j, "late"), (std::set<std::string>{"a", "b", "doomed"}));
    EXPECT_EQ(In(j, "tasks"), (std::set<std::string>{"next frame", "seconds", "real seconds", "timed call"}));
    EXPECT_EQ(In(j, "destroy"), (std::set<std::string>{"doomed"}));
}

// A task started in the middle of frame N (by a hook, a click, a first frame) that waits for
// the next frame or for no time at all resumes in frame N+1, in that frame's task step.
TEST(FrameOrder, WaitsStartedInsideAFrameResumeInTheNextOne) {
    struct WaitCase {
        const char* name;
        std::function<Wait()> wait;
    };
    const WaitCase waits[] = {
        {"next frame", [] { return NextFrame(); }},
        {"zero seconds", [] { return Seconds(0); }},
        {"zero real seconds", [] { return RealSeconds(0); }},
        {"a condition already true", [] { return Until([] { return true; }); }},
    };
    enum class From { InputHook, FixedHook, Start, Update };
    const std::pair<From, const char*> starters[] = {
        {From::InputHook, "an input hook (a click)"},
        {From::FixedHook, "a fixed-step hook"},
        {From::Start, "Start"},
        {From::Update, "Update"},
    };

    struct Starter : Component {
        From from = From::Update;
        std::function<void(Component*)> begin;
        std::vector<std::string>* log = nullptr;
        void Start() override {
            if (from == From::Start) begin(this);
        }
        void Update() override {
            log->push_back("update@" + std::to_string(Time::frameCount()));
            if (from == From::Update && Time::frameCount() == 2) begin(this);
        }
        void LateUpdate() override { log->push_back("late@" + std::to_string(Time::frameCount())); }
    };

    for (const auto& w : waits) {
        for (const auto& [from, fromName] : starters) {
            SCOPED_TRACE(std::string(w.name) + " started from " + fromName);
            std::vector<std::string> log;
            Engine engine{std::make_shared<ManualClock>()};
            auto body = [&log](Wait wait) -> Task {
                log.push_back("start@" + std::to_string(Time::frameCount()));
                co_await wait;
                log.push_back("resumed@" + std::to_string(Time::frameCount()));
            };
            auto* s = GameObject::Create("s")->AddComponent<Starter>();
            s->from = from;
            s->log = &log;
            s->begin = [&](Component* c) { c->StartCoroutine(body(w.wait())); };
            // Hooks start it in frame 2; Start runs in frame 1 only.
            const uint64_t startFrame = from == From::Start ? 1 : 2;
            auto phase = from == From::InputHook ? FramePhase::Input : FramePhase::FixedUpdate;
            if (from == From::InputHook || from == From::FixedHook)
                engine.AddPhaseHook(phase, [&] {
                    if (Time::frameCount() == 2) s->begin(s);
                });
            for (int i = 0; i < 4; ++i) engine.Tick(0.1);

            const std::string n = std::to_string(startFrame), next = std::to_string(startFrame + 1);
            std::vector<std::string> expected = {"start@" + n,     "update@" + n,     "late@" + n,
                                                 "update@" + next, "resumed@" + next, "late@" + next};
            if (from == From::Update) expected.erase(expected.begin() + 1);  // started after it
            auto first = std::find(log.begin(), log.end(), expected.front());
            auto last = std::find(first, log.end(), expected.back());
            EXPECT_EQ(std::vector<std::string>(first, last == log.end() ? last : last + 1), expected);
        }
    }
}

// Destroy hooks that destroy more: everything asked for is gone when the frame ends.
TEST(FrameOrder, DestroysQueuedByDestroyHooksTakeEffectInTheSameFrame) {
    struct Chain : Component {
        std::function<void()> onDestroy;
        std::vector<std::string>* log = nullptr;
        void OnDestroy() override {
            log->push_back(name());
            if (onDestroy) onDestroy();
        }
    };
    struct Case {
        const char* name;
        int depth;             // objects destroyed one from the other's hook
        bool lastIsComponent;  // the last one a component of a surviving object
    };
    const Case cases[] = {
        {"an object from another's destroy hook", 2, false},
        {"a chain of four objects", 4, false},
        {"a component of a living object", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        Engine engine{std::make_shared<ManualClock>()};
        std::vector<Chain*> chain;
        for (int i = 0; i < c.depth; ++i) {
            auto* link = GameObject::Create("o" + std::to_string(i))->AddComponent<Chain>();
            link->log = &log;
            chain.push_back(link);
        }
        const std::string last = chain.back()->name();
        for (int i = 0; i + 1 < c.depth; ++i) {
            Chain* next = chain[i + 1];
            const bool component = c.lastIsComponent && i + 2 == c.depth;
            chain[i]->onDestroy = [next, component] {
                if (component)
                    GameObject::Destroy(next);
                else
                    GameObject::Destroy(next->gameObject());
            };
        }
        std::vector<Ref<Chain>> refs(chain.begin(), chain.end());
        GameObject::Destroy(chain.front()->gameObject());

        engine.Tick(0.1);
        EXPECT_EQ(static_cast<int>(log.size()), c.depth);
        for (auto& r : refs) EXPECT_FALSE(r) << "still there after the frame";
        EXPECT_EQ(GameObject::FindByName("o0"), nullptr);
        if (c.lastIsComponent)
            EXPECT_NE(GameObject::FindByName(last), nullptr) << "only its component went";
        else
            EXPECT_EQ(GameObject::FindByName(last), nullptr);
    }
}

// Game code that raises is logged with where it ran, and the frame goes on: the other
// callees of that step and every later step still run.
TEST(FrameOrder, ACalleeThatRaisesIsLoggedAndTheFrameGoesOn) {
    struct Raiser : Component {
        const char* in = "";
        void Start() override {
            if (std::string(in) == "Start") throw std::runtime_error("boom");
        }
        void LateUpdate() override {
            if (std::string(in) == "LateUpdate") throw std::runtime_error("boom");
        }
    };
    struct Case {
        const char* name;
        std::function<void(Engine&, Raiser*)> plant;
        const char* where;  // in the error line
    };
    auto raiseAfter = [](Wait w) -> Task {
        co_await w;
        throw std::runtime_error("boom");
    };
    auto note = [](Wait w, Journal& out, std::string step) -> Task {
        co_await w;
        out.push_back({step, "w"});
    };
    const Case cases[] = {
        {"a main-thread action",
         [](Engine& e, Raiser*) { e.dispatcher().Post([] { throw std::runtime_error("boom"); }); },
         "a main-thread action"},
        {"a module hook",
         [](Engine& e, Raiser*) {
             e.AddPhaseHook(FramePhase::Animation, [] { throw std::runtime_error("boom"); });
         },
         "an engine module"},
        {"Start", [](Engine&, Raiser* r) { r->in = "Start"; }, "Start of"},
        {"LateUpdate", [](Engine&, Raiser* r) { r->in = "LateUpdate"; }, "LateUpdate of"},
        {"a timed call",
         [](Engine&, Raiser* r) { r->Invoke("t", 0, [] { throw std::runtime_error("boom"); }); },
         "timed call 't'"},
        {"a task", [&](Engine&, Raiser* r) { r->StartCoroutine(raiseAfter(NextFrame())); }, "a task of"},
        {"an end-of-frame task", [&](Engine&, Raiser* r) { r->StartCoroutine(raiseAfter(EndOfFrame())); },
         "a task of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal j;
        Engine engine{std::make_shared<ManualClock>()};
        // The raiser comes first, so the witness is the callee after it wherever it raises.
        auto* raiser = GameObject::Create("raiser")->AddComponent<Raiser>();
        auto* witness = GameObject::Create("witness")->AddComponent<Hooks>();
        witness->journal = &j;
        witness->tag = "w";
        Hooks* doomed = GameObject::Create("doomed")->AddComponent<Hooks>();
        doomed->journal = &j;
        doomed->tag = "doomed";
        auto animation = [&] { j.push_back({"animation", "after"}); };
        engine.AddPhaseHook(FramePhase::Animation, animation, 1);
        engine.AddPhaseHook(FramePhase::EndOfFrame, [&] { j.push_back({"eof hooks", "hook"}); });
        engine.dispatcher().Post([&] { j.push_back({"dispatch", "after"}); });
        c.plant(engine, raiser);
        // Each of these runs after the raiser's callee of its step.
        engine.dispatcher().Post([&] { j.push_back({"dispatch", "after"}); });
        witness->StartCoroutine(note(NextFrame(), j, "tasks"));
        witness->Invoke("w", 0, [&] { j.push_back({"tasks", "timed call"}); });
        witness->StartCoroutine(note(EndOfFrame(), j, "eof waits"));
        GameObject::Destroy(doomed->gameObject());

        testsupport::LogCapture log;
        engine.Tick(0.1);
        EXPECT_EQ(Steps(j), (std::vector<std::string>{"dispatch", "update", "tasks", "late", "animation",
                                                      "eof waits", "eof hooks", "destroy"}));
        EXPECT_EQ(In(j, "tasks"), (std::set<std::string>{"w", "timed call"}));
        EXPECT_EQ(In(j, "late"), (std::set<std::string>{"w", "doomed"}));
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        const std::string line = log.Lines().front().text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.where)) << line;
        EXPECT_NE(line.find("boom"), std::string::npos) << line;
    }
}

}  // namespace
