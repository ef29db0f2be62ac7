// The leaderboards' rules: the order of entries, the merge of the own entry, the row texts of a
// received board, and the random-level contest's list for a seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "contests/LevelRandomer.h"
#include "contests/RankModel.h"
#include "engine/core/Random.h"

namespace {

// With no date given the entry has an empty activeDate, which the ordering treats as the earliest
// date, not as an error.
std::shared_ptr<RankModel> Entry(const std::string& id, int level, const std::string& date = "") {
    auto m = std::make_shared<RankModel>();
    m->userId = id;
    m->level = level;
    m->activeDate = date;
    return m;
}

// Reduces a board to its user ids in order, so one vector comparison checks the whole ranking.
std::vector<std::string> Ids(const Rank& r) {
    std::vector<std::string> out;
    for (const auto& e : r.rankList) out.push_back(e->userId);
    return out;
}

// None of these boards has a userRank, so RankOrder only sorts here and selfRank has to stay 0.
TEST(RankOrderTest, MoreLevelsFirstThenTheEarlierDateThenTheId) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<RankModel>> list;
        std::vector<std::string> order;
    };
    // The input order differs from the expected one in the cases, so a sort that did nothing would
    // fail. In the extreme case a comparison by subtraction would break: INT32_MAX minus INT32_MIN
    // does not fit 32 bits. In the last case a plain text comparison would put "space" first,
    // since a blank sorts before T, although its time is one second later.
    const std::vector<Case> cases = {
        {"equal levels: the earlier date first",
         {Entry("late", 12, "2026-01-02 10:00:00"), Entry("early", 12, "2026-01-01 10:00:00")},
         {"early", "late"}},
        {"more levels win whatever the date",
         {Entry("a", 12, "2026-01-01 00:00:00"), Entry("b", 13, "2030-01-01 00:00:00"),
          Entry("c", 12, "2026-01-02 00:00:00")},
         {"b", "a", "c"}},
        {"a missing or unreadable date is the earliest",
         {Entry("dated", 5, "2026-01-01 00:00:00"), Entry("none", 5, ""), Entry("junk", 5, "yesterday")},
         {"junk", "none", "dated"}},
        {"the same level and date: by id, whatever the input order",
         {Entry("z", 7, "2026-01-01 00:00:00"), Entry("m", 7, "2026-01-01 00:00:00"),
          Entry("a", 7, "2026-01-01 00:00:00")},
         {"a", "m", "z"}},
        {"extreme levels do not overflow",
         {Entry("low", INT32_MIN), Entry("high", INT32_MAX), Entry("zero", 0)},
         {"high", "zero", "low"}},
        {"a T between date and time reads the same",
         {Entry("space", 3, "2026-05-01 08:00:01"), Entry("tee", 3, "2026-05-01T08:00:00")},
         {"tee", "space"}},
    };
    for (const auto& c : cases) {
        Rank r;
        r.rankList = c.list;
        r.RankOrder();
        EXPECT_EQ(Ids(r), c.order) << c.name;
        EXPECT_EQ(r.selfRank, 0) << c.name;
    }
}

// Sorting needs a consistent comparison, or the result is undefined. The entries mix equal levels,
// absent dates, an unreadable date and both level extremes, and they are tried in every pairing,
// each entry with itself included.
TEST(RankOrderTest, CompareIsAStrictOrder) {
    const std::vector<std::shared_ptr<RankModel>> all = {
        Entry("a", 1, ""),         Entry("b", 1, "2026-01-01 00:00:00"),
        Entry("c", 2, ""),         Entry("d", 1, "bad"),
        Entry("e", INT32_MIN, ""), Entry("f", INT32_MAX, "2026-01-01 00:00:00")};
    for (const auto& x : all) {
        EXPECT_EQ(x->CompareTo(*x), 0);
        for (const auto& y : all) {
            // Demands exact negation, so the magnitudes must match too: a result of 2 one way and
            // -1 the other would fail even though the signs agree.
            EXPECT_EQ(x->CompareTo(*y), -y->CompareTo(*x)) << x->userId << " " << y->userId;
            // Checking the positive direction is enough, because the negation above carries the
            // result over to the negative one.
            for (const auto& z : all)
                if (x->CompareTo(*y) > 0 && y->CompareTo(*z) > 0) {
                    EXPECT_GT(x->CompareTo(*z), 0);
                }
        }
    }
}

TEST(RankOrderTest, TheOwnEntryReplacesTheFirstMatchOrIsAppended) {
    // Replaces the first entry with the own id only.
    Rank r;
    // The own id appears twice. The first "me" goes from level 3 to 20 and rises to the top, while
    // the second keeps level 1 and stays last.
    r.rankList = {Entry("x", 9), Entry("me", 3), Entry("me", 1)};
    r.userRank = Entry("me", 20);
    r.RankOrder();
    EXPECT_EQ(Ids(r), (std::vector<std::string>{"me", "x", "me"}));
    // Shared pointers compare by address, so this shows that the board holds the userRank object
    // itself and not a copy of it.
    EXPECT_EQ(r.rankList[0], r.userRank);
    EXPECT_EQ(r.selfRank, 1);
    EXPECT_EQ(r.GetSelfRank(), 1);

    // No match: the list grows by one; the place is 1-based.
    Rank s;
    // Level 6 falls between 9 and 5, so the appended entry lands at index 1, which is place 2.
    s.rankList = {Entry("a", 9), Entry("b", 5)};
    s.userRank = Entry("me", 6);
    s.RankOrder();
    EXPECT_EQ(Ids(s), (std::vector<std::string>{"a", "me", "b"}));
    EXPECT_EQ(s.selfRank, 2);

    // Already held: not added twice.
    s.RankOrder();
    // The second pass finds the id that the first one appended and replaces that entry, so
    // repeated calls do not make the list grow.
    EXPECT_EQ(s.rankList.size(), 3u);
}

TEST(RankRowTest, RowTextsOfABoard) {
    struct Case {
        const char* text;
        std::optional<RankShowModel> row;
    };
    // Splitting at commas with fixed positions is not enough: the Bob and Cy rows both give five
    // pieces, but one loses its tail while the other has a comma inside the logo. An empty name is
    // valid as long as its comma is there, which is why "4,1,0," passes and "3,1,0" does not. The
    // row with 99999999999 fails because that level exceeds a 32-bit int.
    const std::vector<Case> cases = {
        {"12,3,0,Ann", RankShowModel(12, "3", 0, "Ann")},
        {"7,2,1,Bob,extra", RankShowModel(7, "2", 1, "Bob")},  // five fields: the fifth dropped
        {"5,https://pics.test/a,b.png,0,Cy", RankShowModel(5, "https://pics.test/a,b.png", 0, "Cy")},
        {"4,1,0,", RankShowModel(4, "1", 0, "")},
        {"-3,1,0,Neg", RankShowModel(-3, "1", 0, "Neg")},
        {"3,1,0", std::nullopt},
        {"x,1,0,Dee", std::nullopt},
        {"3,1,vip,Eve", std::nullopt},
        {"99999999999,1,0,Big", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = RankShowModel::ParseRow(c.text);
        // Has to come before the field checks: once both sides agree, a parsed row guarantees that
        // c.row can be dereferenced as well.
        ASSERT_EQ(got.has_value(), c.row.has_value()) << c.text;
        if (!got) continue;
        EXPECT_EQ(got->level, c.row->level) << c.text;
        EXPECT_EQ(got->userLogo, c.row->userLogo) << c.text;
        EXPECT_EQ(got->isVip, c.row->isVip) << c.text;
        EXPECT_EQ(got->userName, c.row->userName) << c.text;
    }
}

TEST(RankRowTest, ABoardNeedsBothKeysAndEveryRowWellFormed) {
    using J = nlohmann::json;
    auto own = J{{"userId", "me"}, {"rank", 4}, {"level", 30}};
    EXPECT_NE(RankShow::Parse(J{{"rankList", J::array({"1,1,0,A"})}, {"userRank", own}}), nullptr);
    auto empty = RankShow::Parse(J{{"rankList", J::array()}, {"userRank", own}});
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->rankList.empty());
    // The place is the one received, not one worked out from the rows, as there are no rows here.
    EXPECT_EQ(empty->userRank->rank, 4);
    EXPECT_EQ(RankShow::Parse(J{{"rankList", J::array()}}), nullptr);
    EXPECT_EQ(RankShow::Parse(J{{"userRank", own}}), nullptr);
    EXPECT_EQ(RankShow::Parse(J{{"rankList", "1,1,0,A"}, {"userRank", own}}), nullptr);
    // One bad row rejects the whole board; it is not skipped to leave a shorter list.
    EXPECT_EQ(RankShow::Parse(J{{"rankList", J::array({"1,1,0,A", "broken"})}, {"userRank", own}}), nullptr);
    // A row must be a string, so a number in the array fails the board too.
    EXPECT_EQ(RankShow::Parse(J{{"rankList", J::array({1})}, {"userRank", own}}), nullptr);
    // A mistyped own entry reads with its defaults instead of failing the board.
    auto odd =
        RankShow::Parse(J{{"rankList", J::array()}, {"userRank", J{{"rank", "first"}, {"level", 2.5}}}});
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->userRank->rank, 0);
}

// Compares the raw text, so key order and spacing count. Sorted keys would put isVip before level
// and fail. The logo stays a quoted string even when it looks like a number.
TEST(RankNotifyTest, KeysInDeclarationOrder) {
    EXPECT_EQ(RankNotify(12, 0, "3", "Ann").ToJsonText(),
              R"({"level":12,"isVip":0,"userLogo":"3","userName":"Ann"})");
}

// ---------------------------------------------------------------- the random level list

// Every style of the tier table with `n` levels, unless `counts` says otherwise.
LevelRandomer::LevelCount Packs(int n, std::map<int, int> counts = {}) {
    // Captures by value because the returned function is called after Packs has ended; references
    // to its parameters would dangle.
    return [n, counts](LevelStyle s) {
        auto it = counts.find(static_cast<int>(s));
        return it == counts.end() ? n : it->second;
    };
}

// Writes one "style level" line per entry, the same layout as the golden file, so the two can be
// compared as text and diffed by line.
std::string Text(const std::vector<RandomLevelModel>& list) {
    std::ostringstream out;
    for (const auto& e : list) out << static_cast<int>(e.levelStyle) << " " << e.level << "\n";
    return out.str();
}

TEST(LevelRandomerTest, OneSeedGivesTheGoldenList) {
    const auto list = LevelRandomer::GetRandomLevels(20260101, Packs(40));
    ASSERT_EQ(list.size(), 1000u);
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/tests/fixtures/contests/random_levels_20260101.txt");
    std::stringstream golden;
    golden << in.rdbuf();
    // A golden file that cannot be opened reads as empty text, so it ends up here as a failure and
    // does not pass unnoticed.
    if (Text(list) != golden.str()) {
        const std::string actual = ::testing::TempDir() + "random_levels_20260101.actual.txt";
        std::ofstream(actual) << Text(list);
        ADD_FAILURE() << "the list of a seed must never change, every client builds it; this build's is in "
                      << actual;
    }
    // A second call with the same seed must not depend on anything the first one left behind.
    EXPECT_EQ(LevelRandomer::GetRandomLevels(20260101, Packs(40)), list);
    EXPECT_NE(LevelRandomer::GetRandomLevels(20260102, Packs(40)), list);
}

TEST(LevelRandomerTest, TiersStayInOrderWithoutARepeatInAStyle) {
    for (int32_t seed : {0, -1, 7, INT32_MIN, INT32_MAX}) {
        const auto list = LevelRandomer::GetRandomLevels(seed, Packs(40));
        ASSERT_EQ(list.size(), 1000u) << seed;
        // Lives outside the tier loop, so a level used in one tier may not return in a later tier
        // of the same style.
        std::map<int, std::set<int>> seen;
        size_t at = 0;
        // Entries per tier, 1000 in total; `at` runs on through all tiers while k restarts in
        // each.
        const size_t sizes[] = {100, 100, 200, 200, 200, 200};
        for (size_t tier = 0; tier < 6; ++tier) {
            std::map<int, int> drawn;
            for (size_t k = 0; k < sizes[tier]; ++k, ++at) {
                const auto& e = list[at];
                ++drawn[static_cast<int>(e.levelStyle)];
                EXPECT_GE(e.level, 1);
                EXPECT_LE(e.level, 40);
                EXPECT_TRUE(seen[static_cast<int>(e.levelStyle)].insert(e.level).second)
                    << "seed " << seed << ": style " << static_cast<int>(e.levelStyle) << " repeats "
                    << e.level;
            }
            // Indexing the map gives 0 for a style that was never drawn, so a missing style shows
            // up as a wrong count.
            for (const auto& entry : LevelRandomer::Tiers()[tier]) EXPECT_EQ(drawn[entry.style], entry.count);
        }
    }
}

TEST(LevelRandomerTest, ShortAndEmptyStylesShrinkTheList) {
    // Style 601 has 5 levels (of 17 asked), 101 none, 107 is not in the catalogue at all.
    const auto list = LevelRandomer::GetRandomLevels(99, Packs(40, {{601, 5}, {101, 0}, {107, -1}}));
    // Missing levels are not made up from other styles: 601 lacks 17 - 5 = 12, 101 lacks all 17
    // and 107 lacks 33, which leaves 938.
    EXPECT_EQ(list.size(), 1000u - 12 - 17 - 33);
    std::map<int, int> per;
    // The first tier shrinks from 100 to 71 entries, as the shortages of 601 and 101 fall in it;
    // reading further would count the next tier.
    for (size_t i = 0; i < 100 - 12 - 17; ++i) ++per[static_cast<int>(list[i].levelStyle)];
    EXPECT_EQ(per[601], 5);
    EXPECT_EQ(per.count(101), 0u);
    EXPECT_EQ(LevelRandomer::GetRandomLevels(99, Packs(0)).size(), 0u);
}

TEST(LevelRandomerTest, TheSharedGeneratorIsUntouched) {
    auto& shared = engine::Random::Shared();
    shared.InitState(4242);
    engine::Random copy(4242);
    LevelRandomer::GetRandomLevels(1, Packs(40));
    // Both generators started from 4242, so a single draw or a reseed of the shared one during the
    // list's making would put these sequences out of step.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(shared.NextUInt(), copy.NextUInt());
}

// The input is emptied, so a caller that still needs it must keep a copy. The result is sorted
// before the comparison because only its contents are tested here, not the drawn order.
TEST(LevelRandomerTest, RandomListMovesEveryElementOut) {
    engine::Random rng(3);
    std::vector<int> in = {1, 2, 3, 4, 5};
    auto out = LevelRandomer::RandomList(rng, in);
    EXPECT_TRUE(in.empty());
    std::sort(out.begin(), out.end());
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4, 5}));
}

}  // namespace
