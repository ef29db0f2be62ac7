/*
 * Follows the language controller from its first choice, made from the stored preference or the
 * device language, through later changes to the lookup of terms. A fixture supplies a fresh engine
 * and a chosen device language, and has to exist before the controller is first asked for. Saved
 * values are read back through a separate preference store opened on the same directory. The last
 * test needs no controller and checks the shipped term table itself.
 */
#include <gtest/gtest.h>

#include "engine/l10n/Format.h"
#include "engine/l10n/Localization.h"
#include "engine/l10n/TermTable.h"
#include "framework/l10n/LanguagesController.h"
#include "tests/framework/l10n/L10nTestSupport.h"

namespace {

using l10ntest::L10nFixture;

// One start of the game: what was stored and what the device reports, then the type, code and
// stored name expected afterwards.
struct StartCase {
    const char* stored;  // null: first start
    const char* system;
    LanguageType type;
    const char* code;
    const char* storedAfter;
};

class FirstLanguageTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(FirstLanguageTest, PicksStoresAndSaves) {
    const StartCase& c = GetParam();
    L10nFixture f(c.system);
    // Has to be written before the first Instance() call below, since the controller picks its
    // language when it is created. A null leaves the key unset, which is different from a stored
    // name that is not recognised.
    if (c.stored) engine::PlayerPrefs::SetString(LanguagesController::LANGUAGE_KEY, c.stored);

    LanguagesController* lang = LanguagesController::Instance();
    EXPECT_EQ(lang->GetLanguageType(), c.type);
    EXPECT_EQ(lang->defaultLanguage(), c.code);
    EXPECT_EQ(engine::Localization::Of(f.fx.engine).CurrentLanguage(), c.code);
    // Saved to disk, not only set in memory.
    EXPECT_EQ(engine::PrefStore(f.fx.prefsDir.Path()).GetString(LanguagesController::LANGUAGE_KEY),
              c.storedAfter);
}

// A stored name wins over the device: "Korean" stays Korean on a Japanese device. The device
// language counts only when nothing is stored, and one without a match, such as French, gives
// English. A stored name that is not recognised, such as "korean", also gives English and does not
// fall back to the device's Japanese. The name written back is the table's own, so "Chinese"
// becomes "ChineseSimplified".
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstLanguageTest,
    ::testing::Values(
        StartCase{nullptr, "Chinese", LanguageType::ChineseSimplified, "zh-CN", "ChineseSimplified"},
        StartCase{nullptr, "ChineseTraditional", LanguageType::ChineseTraditional, "zh-TW",
                  "ChineseTraditional"},
        StartCase{nullptr, "French", LanguageType::English, "en", "English"},
        StartCase{nullptr, "", LanguageType::English, "en", "English"},
        StartCase{nullptr, "Russian", LanguageType::Russian, "ru", "Russian"},
        StartCase{"Korean", "Japanese", LanguageType::Korean, "ko", "Korean"},
        StartCase{"Chinese", "English", LanguageType::ChineseSimplified, "zh-CN", "ChineseSimplified"},
        StartCase{"korean", "Japanese", LanguageType::English, "en", "English"},
        StartCase{"", "Japanese", LanguageType::English, "en", "English"}));

TEST(LanguageChangeTest, BroadcastsOnlyWhenSomeoneListens) {
    L10nFixture f;
    LanguagesController* lang = LanguagesController::Instance();

    // The bus requires a listener by default: a broadcast here would raise.
    EXPECT_NO_THROW(lang->ChangeLanguage("Japanese"));
    EXPECT_EQ(lang->GetLanguageType(), LanguageType::Japanese);
    EXPECT_EQ(engine::PrefStore(f.fx.prefsDir.Path()).GetString(LanguagesController::LANGUAGE_KEY),
              "Japanese");

    int heard = 0;
    LanguageType seen = LanguageType::English;
    // Reads the language from inside the broadcast, which shows that listeners already see the new
    // value.
    auto listener = Messenger<>::Callback::Bind([&] {
        ++heard;
        seen = lang->GetLanguageType();
    });
    Messenger<>::AddListener(MessageDefines::OnChangeLanguage, listener);
    lang->ChangeLanguage("ChineseSimplified");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(seen, LanguageType::ChineseSimplified) << "the language is set before the broadcast";
    // An unknown name is not ignored: it switches to English and is broadcast like any other
    // change, so the count goes from 1 to 2.
    lang->ChangeLanguage("Klingon");
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(lang->GetLanguageType(), LanguageType::English);
    // The callback refers to locals of this test, so it leaves the bus before they go out of
    // scope.
    Messenger<>::RemoveListener(MessageDefines::OnChangeLanguage, listener);
}

TEST(TermTranslationTest, CurrentLanguageThenEnglishThenEmpty) {
    L10nFixture f;
    LanguagesController* lang = LanguagesController::Instance();
    EXPECT_EQ(lang->GetTermTranslation("Level"), "Level");
    lang->ChangeLanguage("ChineseSimplified");
    EXPECT_EQ(lang->GetTermTranslation("Level"), "关卡");
    // The translation is a format with a placeholder, which Format fills with the 3.
    EXPECT_EQ(engine::Format(lang->GetTermTranslation("Day"), 3), "第3天");
    // The shipped table has no Japanese texts yet: English shows instead.
    lang->ChangeLanguage("Japanese");
    EXPECT_EQ(lang->GetTermTranslation("Level"), "Level");
    // With no text in the current language or in English, the result is empty; the term's own name
    // is not returned.
    EXPECT_EQ(lang->GetTermTranslation("No_such_term"), "");
}

TEST(TermTranslationTest, TheTableIsRegisteredOnce) {
    L10nFixture f;
    LanguagesController* lang = LanguagesController::Instance();
    // Destroying the controller makes the next Instance() build a new one under the same engine,
    // and that one must not add the term table a second time.
    engine::GameObject::DestroyImmediate(lang->gameObject());
    LanguagesController::Instance();
    EXPECT_EQ(engine::Localization::Of(f.fx.engine).tables().size(), 1u);
}

// Every term the game's windows ask for, with an English and a simplified Chinese text.
TEST(ShippedTermsTest, EveryTermHasEnglishAndSimplifiedChinese) {
    auto table = engine::TermTable::Load(LanguagesController::TERMS_PATH);
    ASSERT_TRUE(table);
    // A language may be listed before it has texts: "ja" must be present even though "Level" still
    // falls back to English in Japanese.
    for (const char* code : {"en", "zh-CN", "zh-TW", "ja", "ru", "ko"})
        EXPECT_TRUE(table->HasLanguage(code)) << code;

    // Kept by hand, so a term newly used by a window is checked only once it is added here.
    const char* terms[] = {
        // toasts and questions
        "Net_tip", "Temporarily_no_ads", "Quit_tip", "LockPage_tip", "ActivityBravo", "ActivityComingTip",
        "PassCondition", "UnlockPassNewLevel", "FlodingMove", "Notification_Energy", "Notification_Daily",
        "Setting_NameLength", "Setting_ChangeNameTime", "Setting_SureLogOut", "Setting_Login",
        "Setting_LogOut", "Guidance_Step", "Guidance_Reward", "SUPER_PAINTER_ALL", "SUPER_PAINTER_COMING",
        // labels
        "Buy", "Locked", "Level", "Congratulation", "Next Time", "Next", "Day", "Achieve_Go", "Claim", "Rank",
        "SUPER_PAINTER", "MASTER COMPETITION",
        // game types
        "Draw_Line", "Fill_Play", "Rolling_Paint", "OneLine", "FlodingBlock", "Hexagon Jigsaw", "Tangram",
        "Escape", "Rollball",
        // stages
        "Novice", "5 Fever", "Rainbow A", "6 Fever", "Ordinary A", "Secondary", "7 Fever", "Premier",
        "Diversity A", "High", "Amateurish", "Expert", "Disturbance A", "Complicated A", "Impure A",
        "Complicated B", "Ordinary B", "Rainbow B", "Disturbance B", "Proficient", "Master", "Quorvith A",
        "Quorvith B", "Quorvith C", "Quorvith D", "Fever", "Ordinary", "Primary", "Diversity", "Newbie",
        "Disturbance", "Potential", "Profession", "Elite", "King", "Difficulty"};
    for (const char* term : terms) {
        SCOPED_TRACE(term);
        const std::string* en = table->Find(term, "en");
        const std::string* zh = table->Find(term, "zh-CN");
        // Find gives a null pointer for a missing text. The assertion ends the whole test at the
        // first such term, so the terms after it go unchecked in that run.
        ASSERT_TRUE(en && zh);
        EXPECT_FALSE(en->empty());
        EXPECT_FALSE(zh->empty());
    }
    // Formats keep their placeholder in both languages.
    for (const char* term : {"PassCondition", "UnlockPassNewLevel", "Day", "SUPER_PAINTER_ALL"}) {
        // Dereferenced without a check because these four terms are also in the list above, where
        // a missing text would already have ended the test.
        EXPECT_NE(table->Find(term, "en")->find("{0}"), std::string::npos) << term;
        EXPECT_NE(table->Find(term, "zh-CN")->find("{0}"), std::string::npos) << term;
    }
}

}  // namespace
