// Late binding of atlases: a sprite of an atlas that is not bound asks the request handlers.
#include "engine/resources/SpriteAtlasManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::LogLevel;
using engine::SpriteAtlas;
using engine::SpriteAtlasManager;
using engine::Sprites;

// Runs each test with its own Engine and with the UI fixtures as the assets root. Handlers made
// here capture the fixture, so they may only be called while it lives.
class SpriteAtlasManagerTest : public ::testing::Test {
protected:
    SpriteAtlasManagerTest() {
        // The member eng is built before this body runs, so the engine starts before the root is
        // set. That works because the atlases are made later, inside the tests.
        engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/tests/fixtures/ui");
    }
    ~SpriteAtlasManagerTest() override { engine::Resources::SetRoot(""); }

    // A handler that notes each request and gives the atlas of that name, or nothing.
    int Handler(bool gives) {
        return SpriteAtlasManager::AddAtlasRequested(
            [this, gives](const std::string& tag, const SpriteAtlasManager::AtlasCallback& give) {
                asked.push_back(tag);
                // Answers during the request itself. Giving null counts as no answer, so the atlas
                // stays unbound.
                give(gives ? std::make_shared<SpriteAtlas>(tag) : nullptr);
            });
    }

    // Optional so that a test can end the engine early with reset() while the fixture lives on.
    std::optional<engine::Engine> eng{std::in_place, std::make_shared<engine::ManualClock>()};
    std::vector<std::string> asked;
};

TEST_F(SpriteAtlasManagerTest, AnUnboundAtlasIsAskedForOnceAndWhatIsGivenIsAnnounced) {
    std::vector<std::string> registered;
    SpriteAtlasManager::AddAtlasRegistered([&](const auto& atlas) { registered.push_back(atlas->name()); });
    Handler(true);
    // The whole chain runs inside this one call: the handler is asked, it gives the atlas, the
    // atlas is bound and announced, and then the sprite is looked up in it.
    auto sprite = Sprites::FromAtlas("Sprite Atlas 1", "btn_green");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->size, (engine::Vector2{180, 90}));
    EXPECT_EQ(asked, std::vector<std::string>{"Sprite Atlas 1"});
    EXPECT_EQ(registered, std::vector<std::string>{"Sprite Atlas 1"});

    // Bound now: later sprites of it ask nobody.
    testsupport::LogCapture log;
    // A sprite missing from a bound atlas is a different failure: it gives null and its own
    // warning, without a new request.
    EXPECT_EQ(Sprites::FromAtlas("Sprite Atlas 1", "no_such"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sprite 'no_such' not found in atlas 'Sprite Atlas 1'"));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(registered.size(), 1u);
}

TEST_F(SpriteAtlasManagerTest, UnansweredTheSpriteIsNullAndTheNextSpriteAsksAgain) {
    testsupport::LogCapture log;
    EXPECT_EQ(Sprites::FromAtlas("Sprite Atlas 1", "btn_green"), nullptr) << "no handler";
    EXPECT_EQ(log.Count(LogLevel::Warning, "Sprite atlas 'Sprite Atlas 1' is not bound"), 1u);

    int refuses = Handler(false);
    EXPECT_EQ(Sprites::FromAtlas("Sprite Atlas 1", "btn_green"), nullptr);
    EXPECT_EQ(Sprites::FromAtlas("Sprite Atlas 1", "btn_green"), nullptr);
    // A refusal is not remembered, so both lookups reached the handler.
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Sprite atlas 'Sprite Atlas 1' is not bound"), 1u) << "said once";

    // A removed handler is asked no more; the next one in line answers.
    SpriteAtlasManager::RemoveAtlasRequested(refuses);
    // Both handlers write to the same list. Emptied here, it would hold two entries below if the
    // removed one were still called.
    asked.clear();
    Handler(true);
    EXPECT_TRUE(Sprites::FromAtlas("Sprite Atlas 1", "btn_green"));
    EXPECT_EQ(asked, std::vector<std::string>{"Sprite Atlas 1"});
}

TEST_F(SpriteAtlasManagerTest, AnAnswerGivenLaterBindsThenAndNotAfterItsEngine) {
    SpriteAtlasManager::AtlasCallback later;
    // Keeps a copy of the callback and returns without answering, so the request is still open
    // when Get returns.
    SpriteAtlasManager::AddAtlasRequested(
        [&](const std::string&, const SpriteAtlasManager::AtlasCallback& give) { later = give; });
    int told = 0;
    SpriteAtlasManager::AddAtlasRegistered([&](const auto&) { ++told; });
    testsupport::LogCapture log;
    EXPECT_EQ(SpriteAtlasManager::Get("Sprite Atlas 1"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sprite atlas 'Sprite Atlas 1' is not bound"));
    ASSERT_TRUE(later);
    // The late answer binds the atlas and tells the listeners, with no new lookup needed.
    later(std::make_shared<SpriteAtlas>("Sprite Atlas 1"));
    EXPECT_EQ(told, 1);
    ASSERT_TRUE(SpriteAtlasManager::Get("Sprite Atlas 1"));
    EXPECT_TRUE(Sprites::FromAtlas("Sprite Atlas 1", "btn_green"));

    eng.reset();
    // The callback may outlive its engine, so calling it must neither announce nor bind anything.
    later(std::make_shared<SpriteAtlas>("Sprite Atlas 1"));  // its engine is gone: nothing happens
    EXPECT_EQ(told, 1);
}

}  // namespace
