// The day counters and the countdown views: their texts, their one callback, and the day change
// that starts the counters again.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/Text.h"
#include "online/TimeHelper.h"
#include "rewards/CountdownText.h"
#include "rewards/DayCountContainer.h"
#include "rewards/LeftTimeView.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(CountdownText, LeftTimeTextFloorsTheHoursAndWidensPast99) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {-5, "--:--:--"},
        {0, "--:--:--"},
        {0.4, "00:00:00"},
        {59.9, "00:00:59"},
        {6300, "01:45:00"},
        {6359.99, "01:45:59"},
        {86400 + 61, "24:01:01"},
        {99 * 3600, "99:00:00"},
        {99 * 3600 + 1, "099:00:01"},
        {120 * 3600, "120:00:00"},
        {1000 * 3600, "1000:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(rewards::LeftTimeText(c.seconds), c.text) << c.seconds;
}

// This one takes milliseconds. The head holds a backslash and an n as two characters, which become
// a line break. The extra 999 milliseconds are dropped, so 6300 seconds read "01:45:00".
TEST(CountdownText, DayLeftTextShowsTheHeadAndBreaksTheLineWhereItSays) {
    EXPECT_EQ(rewards::DayLeftText("Next in\\n", 6300 * 1000 + 999), "Next in\n01:45:00");
    EXPECT_EQ(rewards::DayLeftText("", 23 * 3600000 + 59 * 60000 + 59000), "23:59:59");
    EXPECT_EQ(rewards::DayLeftText("a\\nb\\n", -1), "a\nb\n00:00:00") << "nothing left reads as zero";
}

// The store is built on the temporary directory and bound in the constructor body, after the
// members exist. It is unbound before they are destroyed, so the preferences don't keep a pointer
// to a dead store.
class DayCounters : public ::testing::Test {
protected:
    DayCounters() { engine::PlayerPrefs::Bind(store.get()); }
    ~DayCounters() override { engine::PlayerPrefs::Bind(nullptr); }
    // Moves the clock by 86'400'000 milliseconds, one full day, keeping the time of day.
    void NextDay() { clock->SetUtcMillis(clock->UtcMillis() + 86'400'000); }
    std::string Stored() { return engine::PlayerPrefs::GetString(DayCountContainer::DAY_DATA, ""); }

    testsupport::LogCapture log;
    testsupport::TempDir dir;
    std::unique_ptr<engine::PrefStore> store = std::make_unique<engine::PrefStore>(dir.Path());
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::Engine engine{clock};
};

TEST_F(DayCounters, ADayChangeStartsTheCountersAgain) {
    DayCountContainer* days = DayCountContainer::Instance();
    // Read before the clock moves, so both expected dates are built from the same day.
    const int today = TimeHelper::GetDays();
    days->SetCount("FreeADGold", 3);
    days->SetCount("Other", 1);
    EXPECT_EQ(days->GetCount("FreeADGold"), 3);
    // The whole text is compared, which pins the order of the counters and the day number written
    // with them.
    EXPECT_EQ(Stored(),
              R"({"data":{"FreeADGold":3,"Other":1},"stringdata":{},"date":)" + std::to_string(today) + "}");

    NextDay();
    // The stored record has yesterday's date, so the count reads as 0 although the old 3 is still
    // in the text.
    EXPECT_EQ(days->GetCount("FreeADGold"), 0);
    EXPECT_NE(Stored().find("\"FreeADGold\":3"), std::string::npos) << "a read stores nothing";
    // The first write of the new day replaces the record as a whole: both old counters vanish and
    // the date goes up by one.
    days->SetCount("CashChallengeTodayDiamond", 2);
    EXPECT_EQ(Stored(), R"({"data":{"CashChallengeTodayDiamond":2},"stringdata":{},"date":)" +
                            std::to_string(today + 1) + "}");
}

TEST_F(DayCounters, DeletingAnAbsentCounterStoresNothing) {
    DayCountContainer* days = DayCountContainer::Instance();
    days->Delete("FreeADGold");
    // Checking for the key, not its text, shows that nothing was written at all.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(DayCountContainer::DAY_DATA));
    days->SetCount("FreeADGold", 1);
    days->Delete("FreeADGold");
    EXPECT_EQ(days->GetCount("FreeADGold"), 0);
    EXPECT_EQ(Stored().find("FreeADGold"), std::string::npos);
}

TEST_F(DayCounters, AnUnreadableRecordIsANewOne) {
    // Broken text is not the only bad case: a list, or an object with a counter that is a string,
    // is refused as a whole too.
    for (const char* text : {"", "[1,2]", "{\"data\":{\"a\":\"x\"},\"date\":1}", "not json"}) {
        SCOPED_TRACE(text);
        engine::PlayerPrefs::SetString(DayCountContainer::DAY_DATA, text);
        auto model = DayCountModel::FromJson(text);
        EXPECT_FALSE(model.has_value());
    }
    engine::PlayerPrefs::SetString(DayCountContainer::DAY_DATA, "not json");
    // The container does not fail on a bad record; it warns and counts from zero.
    EXPECT_EQ(DayCountContainer::Instance()->GetCount("a"), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not a day record"));
    // The keys are stored as b then a, so a map that sorted them would change the text on the way
    // back.
    const auto kept =
        DayCountModel::FromJson(R"({"data":{"b":2,"a":1},"stringdata":{"s":"t"},"date":20440})");
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->ToJson(), R"({"data":{"b":2,"a":1},"stringdata":{"s":"t"},"date":20440})")
        << "order kept";
}

class LeftTimeViews : public DayCounters {
protected:
    // Links the text to the view by hand, since no layout does it here; Init must follow before
    // the view counts.
    LeftTimeView* MakeView() {
        auto* go = engine::GameObject::Create("view");
        auto* text = go->AddComponent<engine::Text>();
        auto* view = go->AddComponent<LeftTimeView>();
        view->_timeText = text;
        return view;
    }
    static std::string TextOf(LeftTimeView* v) { return v->_timeText->text(); }
    // The cast cuts to whole quarters: Seconds(0.7) is 2.8 quarters, so two ticks. After
    // Seconds(0.5) that makes four ticks, exactly one second, which is when the first refresh is
    // due.
    void Seconds(double s) {
        // Quarter seconds add up exactly.
        for (int i = 0; i < static_cast<int>(s * 4); ++i) engine.Tick(0.25);
    }
};

TEST_F(LeftTimeViews, APastEndShowsDashesAndCallsBackOnce) {
    LeftTimeView* view = MakeView();
    int calls = 0;
    view->Init(TimeHelper::GetLocalUTCSeconds() - 5, [&] { ++calls; });
    Seconds(0.5);
    EXPECT_EQ(calls, 0) << "the first refresh comes after a second";
    Seconds(0.7);
    EXPECT_EQ(TextOf(view), "--:--:--");
    EXPECT_EQ(calls, 1);
    Seconds(3);
    // Three more seconds would bring three more refreshes, and the callback must not run again on
    // them.
    EXPECT_EQ(calls, 1);
}

TEST_F(LeftTimeViews, CountsDownAndADisabledViewNeverCallsBack) {
    LeftTimeView* view = MakeView();
    int calls = 0;
    // The end lies 432'001.5 seconds ahead. After one second 432'000.5 are left, which floors to
    // 120 hours; the half second keeps the result off the boundary.
    view->Init(TimeHelper::GetLocalUTCSeconds() + 120 * 3600 + 1.5, [&] { ++calls; });
    Seconds(1.05);
    EXPECT_EQ(TextOf(view), "120:00:00");

    // A second Init on the same view replaces the long countdown with one of two seconds.
    view->Init(TimeHelper::GetLocalUTCSeconds() + 2, [&] { ++calls; });
    // Switching the view off drops the callback for good: switching it on again resumes the text
    // only.
    view->gameObject()->SetActive(false);
    view->gameObject()->SetActive(true);
    Seconds(4);
    EXPECT_EQ(TextOf(view), "--:--:--") << "it still counts";
    EXPECT_EQ(calls, 0);
}

}  // namespace
