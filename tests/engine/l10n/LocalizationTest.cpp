/*
 * Tests the path of a translated text from CSV to lookup. TermTable::Parse turns CSV text into a
 * table of terms and languages, Localization searches its tables for the current or a given
 * language and falls back to English, and a change of language is passed on to listeners. Faults
 * in the data are logged, and a table with no language in its header is refused. The last test
 * covers the code and name of the system language, taken from environment variables.
 */
#include "engine/l10n/Localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/l10n/SystemLanguage.h"
#include "engine/resources/Resources.h"
#include "tests/support/LogCapture.h"

using engine::Localization;
using engine::TermTable;
using testsupport::LogCapture;
using testsupport::TempDir;

namespace {

// One table holds the awkward cases: a byte order mark before the header, CRLF line ends, doubled
// quotes, a line break inside quotes, a blank row and spaces around both a term and its text.
// Net_tip has no zh-TW or ja text, which the fallback test needs.
const char* kTerms =
    "\xEF\xBB\xBFKey,en,zh-CN,zh-TW,ja\r\n"
    "Level,Level,关卡,關卡,レベル\r\n"
    "Net_tip,\"Network error, please \"\"retry\"\".\",网络错误,,\r\n"
    "\r\n"
    "Quit_tip,\"Quit?\nReally?\",,,\r\n"
    " Spaced , keep my spaces ,,,\r\n";

// Counts lines of any level that contain the fragment, which lets a test prove that a repeated
// lookup logs its warning just once.
std::size_t Count(const LogCapture& log, const std::string& fragment) {
    std::size_t n = 0;
    for (const auto& l : log.Lines()) n += l.text.find(fragment) != std::string::npos;
    return n;
}

class LocalizationTest : public ::testing::Test {
protected:
    engine::Engine engine{std::make_shared<engine::ManualClock>()};
    Localization& l10n = Localization::Of(engine);
    void SetUp() override { l10n.AddTable(TermTable::Parse(kTerms, "terms")); }
};

}  // namespace

TEST_F(LocalizationTest, TermsTranslateIntoTheCurrentLanguage) {
    EXPECT_EQ(l10n.CurrentLanguage(), "en");
    EXPECT_EQ(l10n.GetTranslation("Level"), "Level");
    l10n.SetCurrentLanguage("ja");
    EXPECT_EQ(l10n.GetTranslation("Level"), "レベル");
    l10n.SetCurrentLanguage("ZH-tw");  // codes compare without case
    EXPECT_EQ(l10n.GetTranslation("Level"), "關卡");
    EXPECT_EQ(l10n.GetTranslation("Level", "zh-CN"), "关卡");
    EXPECT_EQ(l10n.GetTranslation("Net_tip", "en"), "Network error, please \"retry\".");
    EXPECT_EQ(l10n.GetTranslation("Quit_tip", "en"), "Quit?\nReally?");
    // Spaces are trimmed from the term, so it is found as Spaced, but kept in the text, where they
    // may be meant.
    EXPECT_EQ(l10n.GetTranslation("Spaced", "en"), " keep my spaces ");
    EXPECT_EQ(Localization::Current(), &l10n);
}

TEST_F(LocalizationTest, MissingTextsFallBackToEnglishAndMissingTermsGiveEmpty) {
    LogCapture log;
    l10n.SetCurrentLanguage("ja");
    EXPECT_EQ(l10n.GetTranslation("Net_tip"), "Network error, please \"retry\".");
    EXPECT_EQ(l10n.GetTranslation("Net_tip"), "Network error, please \"retry\".");
    EXPECT_EQ(Count(log, "term 'Net_tip' has no 'ja' text; English is shown"), 1u) << "logged once";
    EXPECT_EQ(l10n.GetTranslation("Nope"), "");
    EXPECT_EQ(l10n.GetTranslation("Nope"), "");
    EXPECT_EQ(Count(log, "no term 'Nope' in any table"), 1u);
    // Unlike GetTranslation, the Try form does not fall back to English: a missing text gives an
    // empty optional.
    EXPECT_FALSE(l10n.TryGetTranslation("Net_tip", "ja"));
    EXPECT_EQ(l10n.TryGetTranslation("Net_tip", "zh-CN").value_or(""), "网络错误");

    // A regional code finds its base language; an unknown one falls back to English.
    l10n.AddTable(TermTable::Parse("Key,pt,en\nHello,Olá,Hello\nLevel,Nível,\n", "more"));
    EXPECT_EQ(l10n.GetTranslation("Hello", "pt-BR"), "Olá");
    // Both tables are asked for Portuguese before English is tried; a fallback made table by table
    // would stop at the first one's English Level.
    EXPECT_EQ(l10n.GetTranslation("Level", "pt-BR"), "Nível")
        << "the first table lacks pt, the second has it";
    l10n.SetCurrentLanguage("fr");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no term table has language 'fr'"));
    EXPECT_EQ(l10n.GetTranslation("Level"), "Level");
}

TEST_F(LocalizationTest, ALanguageChangeTellsTheListenersOnlyWhenItChanges) {
    LogCapture log;
    std::vector<std::string> heard;
    int id = l10n.AddLanguageChangedListener([&](const std::string& code) { heard.push_back(code); });
    auto* owner = engine::GameObject::Create("LayoutText");
    l10n.AddLanguageChangedListener([&](const std::string& code) { heard.push_back("owned " + code); },
                                    owner);
    l10n.SetCurrentLanguage("ja");
    l10n.SetCurrentLanguage("ja");
    // A listener given an owner ends with it, so the next change is heard only by the first
    // listener.
    engine::GameObject::DestroyImmediate(owner);
    l10n.SetCurrentLanguage("");  // English
    l10n.RemoveLanguageChangedListener(id);
    l10n.SetCurrentLanguage("ko");
    EXPECT_EQ(heard, (std::vector<std::string>{"ja", "owned ja", "en"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "no term table has language 'ko'; texts fall back to English"));
}

TEST(TermTableCsv, BadRowsAreWarnedAndBadFilesRefused) {
    LogCapture log;
    auto t = TermTable::Parse(
        "Key,en,,en,ru\n"
        "A,a,x,dup,а\n"
        "A,again,,,\n"
        ",orphan,,,\n"
        "B,b,,,б,extra\n"
        "C,\"never closed,,,\n"
        "D,d\n",
        "odd");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->languages(), (std::vector<std::string>{"en", "ru"}));
    EXPECT_EQ(t->terms(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(*t->Find("A", "en"), "a");
    EXPECT_EQ(*t->Find("A", "RU"), "а");
    // An unclosed quote takes in everything up to the end of the text, commas and line breaks
    // included, so row D becomes part of C's text and D is missing from the terms.
    EXPECT_EQ(*t->Find("C", "en"), "never closed,,,\nD,d\n");
    EXPECT_EQ(t->Find("B", "fr"), nullptr);
    for (const char* w : {"language 'en' has two columns", "term 'A' is listed again on line 3",
                          "line 4 has texts but no term", "more cells than the header", "never closed"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, w)) << w;

    EXPECT_EQ(TermTable::Parse("", "empty"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "term table 'empty' is empty; not loaded"));
    EXPECT_EQ(TermTable::Parse("\n\n", "blank"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "term table 'blank' is empty; not loaded"));
    EXPECT_EQ(TermTable::Parse("Key\nA\n", "nolang"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'nolang': the header row names no language"));

    engine::Engine engine{std::make_shared<engine::ManualClock>()};
    TempDir dir;
    engine::Resources::SetRoot(dir.Path());
    std::filesystem::create_directories(dir.Path() + "/Terms");
    // The stream is a temporary, destroyed at the end of the statement, so the file is written and
    // closed before LoadTable reads it.
    std::ofstream(dir.Path() + "/Terms/Main.csv") << "Key,en\nHi,Hello\n";
    Localization& l10n = Localization::Of(engine);
    EXPECT_TRUE(l10n.LoadTable("Terms/Main"));
    EXPECT_FALSE(l10n.LoadTable("Terms/Missing"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "resource not found: 'Terms/Missing'"));
    EXPECT_EQ(l10n.GetTranslation("Hi"), "Hello");
    engine::Resources::SetRoot("");
}

TEST(TermTableCsv, AWideTableKeepsEachTextUnderItsLanguage) {
    std::string csv = "Key";
    // The term is column 0, so xx-cN is column N + 1. In the first row below, 1500 commas after a
    // lead to xx-c1500, 1499 more to xx-c2999 and a last one to the repeated xx-c7.
    for (int i = 0; i < 3000; ++i) csv += ",xx-c" + std::to_string(i);
    csv += ",XX-C7\n";  // the same language again, in other letters
    // Texts in the columns of xx-c0, xx-c1500 and xx-c2999, and one under the repeated code.
    csv += "first,a" + std::string(1500, ',') + "mid" + std::string(1499, ',') + "last,dup\n";
    csv += "empty\n";
    LogCapture log;
    auto t = TermTable::Parse(csv, "wide");
    ASSERT_NE(t, nullptr);
    // Find returns a null pointer for a missing text, also where the cell is blank; a readable
    // marker avoids dereferencing it.
    auto text = [&](const std::string& term, const std::string& code) {
        const std::string* found = t->Find(term, code);
        return found ? *found : std::string("<none>");
    };
    EXPECT_EQ(t->languages().size(), 3000u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "language 'XX-C7' has two columns"));
    EXPECT_EQ(text("first", "xx-c0"), "a");
    EXPECT_EQ(text("first", "XX-C1500"), "mid");
    EXPECT_EQ(text("first", "xx-c2999"), "last");
    EXPECT_EQ(text("first", "xx-c1"), "<none>");
    EXPECT_EQ(text("first", "xx-c7"), "<none>") << "the second column of a language is not read";
    EXPECT_EQ(text("empty", "xx-c0"), "<none>");
    EXPECT_TRUE(t->HasTerm("empty"));
    EXPECT_TRUE(t->HasLanguage("Xx-C2999"));
    EXPECT_FALSE(t->HasLanguage("xx-c3000"));
}

TEST(TermTableCsv, SomethingThatIsNotATermTableLoadsWithAWarning) {
    struct Case {
        const char* name;
        std::string text;
        const char* warning;  // nullptr: none
    };
    // The image string is given its length, 16, because it contains zero bytes that would
    // otherwise end it early. G is offset 0, so the first comma is 6 and the first byte that
    // cannot occur in UTF-8, 0xFF, is 9.
    const Case cases[] = {
        {"an image", std::string("GIF89a,\x01\x00\xff\xfe,\x00\x80\n\x3b", 16),
         "is not UTF-8 text (a bad byte at offset 9)"},
        {"a JSON object", "{\"en\": \"Level\", \"zh-CN\": \"关卡\"}\n",
         "header cells are not language codes"},
        {"prose", "Dear player, thank you for playing!\nSee you soon.\n",
         "header cells are not language codes"},
        {"the game's own codes", "Key,en,zh-CN,zh-Hant-TW,pt_BR,ja\nA,a,,,,\n", nullptr},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto t = TermTable::Parse(c.text, c.name);
        EXPECT_NE(t, nullptr) << c.name;
        if (c.warning) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "term table '" + std::string(c.name) + "'"))
                << c.name;
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << c.name;
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << c.name;
        }
    }
}

TEST(SystemLanguage, TheEnvironmentGivesACodeAndAName) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* code;
        const char* name;
    };
    // LC_ALL goes before LC_MESSAGES, and that before LANG. POSIX in LC_ALL already decides,
    // giving en although LANG says ja_JP. Encoding and region are cut off except for Chinese,
    // where TW and HK select zh-TW, and CN or no region zh-CN. A well-formed code without a known
    // name, such as tlh, is kept and named Unknown.
    const Case cases[] = {
        {{}, "en", "English"},
        {{{"LANG", "ja_JP.UTF-8"}}, "ja", "Japanese"},
        {{{"LANG", "zh_CN.UTF-8"}}, "zh-CN", "ChineseSimplified"},
        {{{"LANG", "zh_TW.Big5"}}, "zh-TW", "ChineseTraditional"},
        {{{"LANG", "zh_HK"}}, "zh-TW", "ChineseTraditional"},
        {{{"LANG", "zh"}}, "zh-CN", "ChineseSimplified"},
        {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "ru_RU"}}, "ru", "Russian"},
        {{{"LC_ALL", "ko_KR.UTF-8"}, {"LC_MESSAGES", "ru_RU"}, {"LANG", "de_DE"}}, "ko", "Korean"},
        {{{"LC_ALL", ""}, {"LANG", "pt_BR@euro"}}, "pt", "Portuguese"},
        {{{"LANG", "C.UTF-8"}}, "en", "English"},
        {{{"LC_ALL", "POSIX"}, {"LANG", "ja_JP"}}, "en", "English"},
        {{{"LANG", "tlh_XX"}}, "tlh", "Unknown"},
        {{{"LANG", "12_34"}}, "en", "English"},
    };
    for (const Case& c : cases) {
        // Has the shape of getenv, with a null pointer for an unset variable. The pointers refer
        // to strings in the case's own map, which outlives both calls.
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(engine::SystemLanguageCode(env), c.code)
            << (c.env.empty() ? "no env" : c.env.begin()->second);
        EXPECT_EQ(engine::SystemLanguageName(env), c.name) << c.code;
    }
}
