// The level flow's shared vocabulary: names per mode, pictures per mode, the packs, their bus keys.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/resources/Resources.h"
#include "framework/events/Messenger.h"
#include "levels/types/GameTypeInfo.h"
#include "levels/types/Messages.h"
#include "tests/support/LogCapture.h"

namespace {

// The sets drop duplicates, so two modes sharing a name would leave a set smaller than the number
// of modes.
TEST(GameType, EachModeHasItsOwnNamesAndOtherValuesHaveNone) {
    std::set<std::string> terms, logNames, events;
    for (const auto& e : kGameTypeTable) {
        if (e.value == GameType::None) continue;
        EXPECT_FALSE(GameTypeNameTerm(e.value).empty()) << e.name;
        EXPECT_FALSE(GameTypeLogName(e.value).empty()) << e.name;
        EXPECT_FALSE(GameTypeFirstSolveEvent(e.value).empty()) << e.name;
        terms.insert(GameTypeNameTerm(e.value));
        logNames.insert(GameTypeLogName(e.value));
        events.insert(GameTypeFirstSolveEvent(e.value));
    }
    // The table also holds None, which the loop skips; hence one less.
    const size_t modes = std::size(kGameTypeTable) - 1;
    EXPECT_EQ(terms.size(), modes);
    EXPECT_EQ(logNames.size(), modes);
    EXPECT_EQ(events.size(), modes);
    for (int value : {0, 10, -1}) {
        // A cast makes a GameType from a number without checking it, so the lookups must answer
        // with an empty name and not assume a table entry.
        auto type = static_cast<GameType>(value);
        EXPECT_EQ(GameTypeNameTerm(type), "") << value;
        EXPECT_EQ(GameTypeLogName(type), "") << value;
        EXPECT_EQ(GameTypeFirstSolveEvent(type), "") << value;
    }
}

TEST(GameType, ModesAndPacksRoundTripByName) {
    // None takes part here, unlike in the test above: it has a name and a number even though it
    // has no texts.
    for (const auto& e : kGameTypeTable) {
        EXPECT_EQ(engine::EnumFromName(kGameTypeTable, e.name), e.value);
        EXPECT_EQ(engine::EnumFromNumber(kGameTypeTable, static_cast<int>(e.value)), e.value);
    }
    for (const auto& e : kLevelStyleTable) {
        EXPECT_EQ(engine::EnumFromName(kLevelStyleTable, e.name), e.value);
        EXPECT_EQ(engine::EnumName(kLevelStyleTable, e.value), e.name);
    }
    // Catalogue numbers without a member read as none.
    EXPECT_FALSE(engine::EnumFromNumber(kLevelStyleTable, 811));
    // The two lookups report a miss differently: by number the result is empty, by value the name
    // is an empty string.
    EXPECT_EQ(engine::EnumName(kLevelStyleTable, static_cast<LevelStyle>(911)), "");
}

// Adding or removing a member ahead of one of these would shift its number, and this test would
// then fail.
TEST(GameType, RoadsStatesAndEventsKeepTheirNumbers) {
    EXPECT_EQ(static_cast<int>(PlayType::Task), 4);
    EXPECT_EQ(static_cast<int>(LeveIndexState::LastLevel), 4);
    EXPECT_EQ(static_cast<int>(BeginEvent::SignIn), 3);
}

// The level vocabulary's bus keys accept their own types only.
template <MessageDefines K, class... Ts>
concept CanBroadcast = requires(Ts... args) {
    // The call is only checked for validity and never run. A wrong type must be rejected by
    // Broadcast's declaration; an error raised inside its body would stop the build instead of
    // making the concept false.
    Messenger<Ts...>::template Broadcast<K>(args...);
};
// Checked while compiling. The plain int is tried too, so that a bare number cannot pass for a
// style.
static_assert(CanBroadcast<MessageDefines::On_SelectLevelStyle, LevelStyle>);
static_assert(!CanBroadcast<MessageDefines::On_SelectLevelStyle, GameType>);
static_assert(!CanBroadcast<MessageDefines::On_SelectLevelStyle, int>);
static_assert(CanBroadcast<MessageDefines::OnUnlockGame, GameType>);
static_assert(!CanBroadcast<MessageDefines::OnUnlockGame, LevelStyle>);

TEST(GameTypeInfo, NineModesInTheirOrderWithBothPicturesAndNoneForNone) {
    // Capturing starts before Init, so a warning about a missing picture would be seen by the last
    // check.
    testsupport::LogCapture log;
    GameTypeInfo::Init();
    GameTypeInfo::Init();  // once more starts anew, no duplicates
    const auto& all = GameTypeInfo::GetAllInfoDict();
    std::vector<GameType> order;
    for (auto& m : all) order.push_back(m.gameType);
    // One comparison covers order, number and duplicates: a second Init that appended would give
    // eighteen entries.
    EXPECT_EQ(order,
              (std::vector<GameType>{GameType::RollingGame, GameType::LineGame, GameType::FillGame,
                                     GameType::OneLineGame, GameType::FlodingGame, GameType::EscapeGame,
                                     GameType::Jigsaw, GameType::SixFillGame, GameType::RollBall}));
    EXPECT_EQ(GameTypeInfo::GetInfo(GameType::None), nullptr);
    // Fatal on failure, because the entry is dereferenced further down.
    ASSERT_NE(GameTypeInfo::GetInfo(GameType::Jigsaw), nullptr);
    // The shipped pictures: an emblem and a name picture per mode, none missing.
    for (auto& m : all) {
        const std::string mode(engine::EnumName(kGameTypeTable, m.gameType));
        ASSERT_TRUE(m.icon) << mode;
        ASSERT_TRUE(m.name) << mode;
        EXPECT_EQ(m.icon->size, (engine::Vector2{200, 200})) << mode;
        EXPECT_EQ(m.name->size, (engine::Vector2{420, 100})) << mode;
    }
    // The file is called name_Tangram while the mode is Jigsaw, so the path cannot be built from
    // the mode's name.
    EXPECT_EQ(GameTypeInfo::GetInfo(GameType::Jigsaw)->name->path, "Sprites/cash_challenge/name_Tangram");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(GameTypeInfo, AMissingPictureIsWarnedAndLeftEmpty) {
    // The root is shared by the whole program. It is put back right after Init, before the checks,
    // so that it applies to this one load only.
    engine::Resources::SetRoot(std::string(GAME_SOURCE_DIR) + "/tests/fixtures/levels/one_picture_missing");
    testsupport::LogCapture log;
    GameTypeInfo::Init();
    engine::Resources::SetRoot("");
    EXPECT_EQ(GameTypeInfo::GetAllInfoDict().size(), 9u) << "a mode without a picture keeps its entry";
    for (auto& m : GameTypeInfo::GetAllInfoDict()) {
        EXPECT_TRUE(m.icon);
        // Comparing two truth values tests both directions: Jigsaw must lack its name picture, and
        // each other mode must have one.
        EXPECT_EQ(m.name == nullptr, m.gameType == GameType::Jigsaw);
    }
    // The loss is reported twice, once by the table and once by the sprite loading. The prefix
    // limits the count to the table's own line.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "GameTypeInfo: missing sprite "), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "GameTypeInfo: missing sprite Sprites/cash_challenge/name_Tangram"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Sprite 'Sprites/cash_challenge/name_Tangram' not found"));
    GameTypeInfo::Init();  // the shipped table again for later tests
}

}  // namespace
