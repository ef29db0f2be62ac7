// Reading the replies of the routes that have accessors of their own.
#include <gtest/gtest.h>

#include "backend/api/GameEventOperations.h"
#include "backend/api/TbcUserOperations.h"
#include "backend/api/UserOperations.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace tarvolen::Network;

// "sns_profile" holds JSON as text, so the readers have to parse twice: the reply first, then the
// string found inside it.
TEST(OutputReaders, BindSnsProfileIsJsonInsideAString) {
    BindSnsOutput ok;
    ok.output =
        R"({"user":{"sns_profile":"{\"name\":\"Ann\",\"picture\":{\"data\":{\"url\":\"https://p/1.png\"}}}"}})";
    EXPECT_EQ(ok.Name(), "Ann");
    EXPECT_EQ(ok.Url(), "https://p/1.png");

    // The four replies break at different depths: no JSON at all, a missing member, a string whose
    // content does not parse, and a member that is not a string.
    for (const char* bad : {"not json", R"({"user":{}})", R"({"user":{"sns_profile":"{broken"}})",
                            R"({"user":{"sns_profile":42}})"}) {
        testsupport::LogCapture log;
        BindSnsOutput b;
        b.output = bad;
        EXPECT_EQ(b.Name(), std::nullopt) << bad;
        EXPECT_EQ(b.Url(), std::nullopt) << bad;
        EXPECT_EQ(log.Count(engine::LogLevel::Error,
                            "BindSnsOutput: the reply has no readable \"user\".\"sns_profile\""),
                  1u)
            << "parsed once: " << bad;
        // Counting errors of any wording makes sure that no step of the parsing adds a line of its
        // own.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << bad;
    }
}

TEST(OutputReaders, DiamondUserIsNoneWhenMissingOrUnreadable) {
    DiamondUpdateOutput o;
    o.output = R"({"user":{"user_id":"u1","diamond":40}})";
    ASSERT_TRUE(o.user());
    EXPECT_EQ(o.user()->user_id, "u1");
    EXPECT_EQ(o.user()->diamond, 40);
    // The same object is reused with new text, so user() has to read the output afresh on each
    // call. The last reply shows that a number given as text makes the whole user unreadable, not
    // just that field.
    for (const char* bad : {"", "[]", R"({"user":null})", R"({"user":{"user_id":"u1","diamond":"40"}})"}) {
        o.output = bad;
        EXPECT_FALSE(o.user()) << bad;
    }
}

// The reader takes the two events from separate members of the reply and joins them in the list of
// all events.
TEST(OutputReaders, EventFeedsGiveTheCurrentAndFinishedEvents) {
    EventUpdateOutput o;
    // The reply nests "reward_list" inside "reward_config", while the model offers it directly on
    // the event.
    o.output = R"({"current_event":{"event_id":"e2","start_timestamp":1000,"deadline_timestamp":2000,
        "reward_config":{"reward_list":[{"floor_rank":1,"upper_rank":3,"reward":[{"reward_type":"gold","reward_detail":"50"}]}]},
        "title":"T","desc":"D","status":"ongoing"},
        "finished_event":{"event_id":"e1","status":"finished"}})";
    auto current = o.Network_currentEventOutputModel();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->event_id, "e2");
    EXPECT_EQ(current->deadline_timestamp, 2000);
    ASSERT_EQ(current->reward_list.size(), 1u);
    EXPECT_EQ(current->reward_list[0].upper_rank, 3);
    ASSERT_EQ(current->reward_list[0].reward.size(), 1u);
    EXPECT_EQ(current->reward_list[0].reward[0].reward_detail, "50");
    EXPECT_TRUE(o.IsCurrentEventOnGoing());
    // One current and one finished event make two.
    EXPECT_EQ(o.Network_allEventOutputModel().size(), 2u);

    // The status says "ongoing", but on the finished event; only a current event can make
    // IsCurrentEventOnGoing true.
    o.output = R"({"finished_event":{"event_id":"e1","status":"ongoing"}})";
    EXPECT_FALSE(o.Network_currentEventOutputModel());
    EXPECT_FALSE(o.IsCurrentEventOnGoing());
    EXPECT_EQ(o.Network_allEventOutputModel().size(), 1u);

    // A reply that is not JSON gives an empty list and does not throw.
    o.output = "<html>";
    EXPECT_TRUE(o.Network_allEventOutputModel().empty());
}

// The score parts stay text from reply to model, so "9.500" keeps its closing zeros. A reward
// reply that cannot be parsed gives no model at all.
TEST(OutputReaders, LeaderboardAndRewardRecords) {
    LeaderboardUpdateOutput board;
    board.output = R"({"top_list":[{"user_id":"a","user_name":"A","picture_url":"","rank":1,
        "score_number_part":"9.500","score_unit_part":"2","vip_user":1}],"nearby_list":[],
        "total_player_count":120,"user_rank":"seven"})";
    auto m = board.UserLeaderBoard();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->top_list.size(), 1u);
    EXPECT_EQ(m->top_list[0].score_number_part, "9.500");
    EXPECT_EQ(m->top_list[0].vip_user, 1);
    EXPECT_EQ(m->total_player_count, 120);
    EXPECT_EQ(m->user_rank, 0) << "a text where a number belongs reads as missing";

    RewardUpdateOutput reward;
    reward.output = R"({"reward":[{"reward_type":"gold","reward_detail":"100"}],
        "user_record":{"rank":4,"score_number_part":"1.000","score_unit_part":"0","event_id":"e1","has_got_reward":1,"user_id":"u"}})";
    auto r = reward.RewardOutputModel();
    ASSERT_TRUE(r);
    ASSERT_EQ(r->reward.size(), 1u);
    EXPECT_EQ(r->user_record.rank, 4);
    EXPECT_EQ(r->user_record.has_got_reward, 1);
    reward.output = "oops";
    EXPECT_FALSE(reward.RewardOutputModel());
}

// The text is empty rather than "{}", since these two inputs have nothing to send.
TEST(OutputReaders, GetRoutesHaveNoBody) {
    EXPECT_EQ(EventUpdateInput().ToJson(), "");
    EXPECT_EQ(LeaderboardUpdateInput().ToJson(), "");
}

}  // namespace
