/*
 * Checks how a window configuration is read from JSON and how the window type and style enums
 * convert to and from their names. The parameterized test wraps one list entry at a time in a
 * document, runs it through FromJson and compares the outcome with the expected error text. The
 * plain tests after it cover whole documents and the name tables. FromJson reports problems
 * through the caller's error vector, so the tests look at that vector as well as at the returned
 * list.
 */
#include "framework/ui/UIWindowModel.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

struct EntryCase {
    const char* what;
    const char* entry;
    // Matched as a substring, so a case needs to spell out only the part of the message it is
    // about.
    const char* error;  // null: accepted
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EntryCase; without it a failure would print the struct's raw bytes.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.what;
}

class UIWindowModelTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(UIWindowModelTest, ReadsOrRejectsOneEntry) {
    const EntryCase& c = GetParam();
    std::vector<std::string> errors;
    // The entry is spliced in as raw text and must be valid JSON by itself, or parse throws before
    // FromJson is reached. The second case, for example, becomes {"uiWindowConfig":
    // [["Lock_Page"]]}.
    const Json doc = Json::parse(std::string(R"({"uiWindowConfig": [)") + c.entry + "]}");
    UIWinodwConfig config = UIWinodwConfig::FromJson(doc, errors);
    if (!c.error) {
        EXPECT_TRUE(errors.empty());
        ASSERT_EQ(config.uiWindowConfig.size(), 1u);
        return;
    }
    EXPECT_TRUE(config.uiWindowConfig.empty());
    // An ASSERT, because errors[0] below must not be read from an empty vector.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
}

// Each rejected entry has a single defect, since the test demands exactly one error. Once the type
// is valid, the message names the window, as in "Lock_Page: ..."; a missing type is reported as
// null.
INSTANTIATE_TEST_SUITE_P(
    Entries, UIWindowModelTest,
    ::testing::Values(
        EntryCase{
            "good",
            R"({"windowType": "GM_Page", "windowPath": "Window/GM_Page", "windowStyle": "AlwaysLastWindow"})",
            nullptr},
        EntryCase{"not an object", R"(["Lock_Page"])", "entry 0: not an object"},
        EntryCase{"unknown type",
                  R"({"windowType": "Lock", "windowPath": "W", "windowStyle": "PopUpWindow"})",
                  "\"windowType\" \"Lock\" names no window type"},
        EntryCase{"None is no window",
                  R"({"windowType": "None", "windowPath": "W", "windowStyle": "PopUpWindow"})",
                  "names no window type"},
        EntryCase{"a number is not a name",
                  R"({"windowType": 14, "windowPath": "W", "windowStyle": "PopUpWindow"})",
                  "\"windowType\" 14 names no window type"},
        EntryCase{"no type", R"({"windowPath": "W", "windowStyle": "PopUpWindow"})", "\"windowType\" null"},
        EntryCase{"unknown style",
                  R"({"windowType": "Lock_Page", "windowPath": "W", "windowStyle": "Popup"})",
                  "Lock_Page: \"windowStyle\" \"Popup\" names no window style"},
        EntryCase{"no path", R"({"windowType": "Lock_Page", "windowStyle": "PopUpWindow"})",
                  "Lock_Page: \"windowPath\" is missing or empty"},
        EntryCase{"empty path",
                  R"({"windowType": "Lock_Page", "windowPath": "", "windowStyle": "PopUpWindow"})",
                  "\"windowPath\" is missing or empty"},
        EntryCase{"path not a string",
                  R"({"windowType": "Lock_Page", "windowPath": 3, "windowStyle": "PopUpWindow"})",
                  "\"windowPath\" is missing or empty"}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names and wants them
        // unique, so "no path" becomes "no_path". A label with other punctuation would need more
        // replacing here.
        std::string n = info.param.what;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(UIWindowConfigTest, KeepsDocumentOrderAndRejectsADocumentWithoutItsList) {
    std::vector<std::string> errors;
    auto config = UIWinodwConfig::FromJson(Json::parse(R"({"uiWindowConfig": [
        {"windowType": "Tip_Page", "windowPath": "A", "windowStyle": "PopUpWindow"},
        {"windowType": "Home_Page", "windowPath": "B", "windowStyle": "NormalWindow"}]})"),
                                           errors);
    ASSERT_EQ(config.uiWindowConfig.size(), 2u);
    EXPECT_EQ(config.uiWindowConfig[0].windowType, UIWindowType::Tip_Page);
    EXPECT_EQ(config.uiWindowConfig[1].windowPath, "B");
    EXPECT_EQ(config.uiWindowConfig[1].windowStyle, UIWindowStyle::NormalWindow);

    // Four wrong shapes: a list as the root, an object without the key, the key holding an object,
    // and a bare string. Each is valid JSON, so the error comes from FromJson and not from the
    // parser.
    for (const char* doc : {R"([])", R"({})", R"({"uiWindowConfig": {}})", R"("text")"}) {
        errors.clear();
        EXPECT_TRUE(UIWinodwConfig::FromJson(Json::parse(doc), errors).uiWindowConfig.empty()) << doc;
        EXPECT_EQ(errors.size(), 1u) << doc;
    }
}

TEST(UIWindowTypeTest, NamesAndNumbersMatch) {
    EXPECT_EQ(ToString(UIWindowType::Lock_Page), "Lock_Page");
    EXPECT_EQ(ParseUIWindowType("FlodingLevel_page"), UIWindowType::FlodingLevel_page);
    // Pins the number behind the name, so renumbering the enum fails here even when the names
    // still match.
    EXPECT_EQ(static_cast<int>(*ParseUIWindowType("GM_Page")), 9999);
    EXPECT_EQ(ToString(static_cast<UIWindowType>(25)), "25");  // unassigned
    EXPECT_FALSE(IsKnownWindowType(25));
    EXPECT_FALSE(IsKnownWindowType(0));
    EXPECT_TRUE(IsKnownWindowType(42));
    EXPECT_EQ(ParseUIWindowStyle("AlwaysFrontWindow"), UIWindowStyle::AlwaysFrontWindow);
    // Style names are case-sensitive.
    EXPECT_FALSE(ParseUIWindowStyle("alwaysfrontwindow"));
}

TEST(UIWindowTypeTest, EveryMemberRoundTripsByName) {
    for (const auto& e : kUIWindowTypeTable) {
        // Two rows sharing a value would fail here, because ToString can give back just one of
        // their names; two rows sharing a name fail on the next line in the same way.
        EXPECT_EQ(ToString(e.value), e.name);
        EXPECT_EQ(ParseUIWindowType(ToString(e.value)), e.value) << e.name;
        // None has a name and parses, yet does not count as a known window, in line with the entry
        // case that refuses it.
        EXPECT_EQ(IsKnownWindowType(static_cast<int>(e.value)), e.value != UIWindowType::None) << e.name;
    }
    for (const auto& e : kUIWindowStyleTable) EXPECT_EQ(ParseUIWindowStyle(ToString(e.value)), e.value);
    // Zero belongs to no style, so it comes out as digits, as the unassigned type 25 does.
    EXPECT_EQ(ToString(static_cast<UIWindowStyle>(0)), "0");
    EXPECT_FALSE(ParseUIWindowType(""));
}

}  // namespace
