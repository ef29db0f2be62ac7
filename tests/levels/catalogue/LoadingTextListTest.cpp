// The catalogue asset: object mapping by field name, and the entries a fault leaves out.
#include "levels/catalogue/LoadingTextList.h"

#include <gtest/gtest.h>

namespace {

// Feeds catalogue texts to LoadingTextList::FromJson and checks both of its results, the returned
// list and the error texts it appends to the caller's vector. A fault does not stop the reading:
// the function still returns a list, holding whatever entries could be kept. The first test covers
// well-formed input, where the order of the text is kept, the unknown member "x" is passed over
// and absent members become 0 or empty. The second walks a table of faults.
TEST(LoadingTextList, ReadsEntriesInOrderWithDefaultsForMissingMembers) {
    std::vector<std::string> errors;
    auto list = LoadingTextList::FromJson(R"({"LoadingText_List":[
        {"style":2,"styleName":"Style 2","levelPackage":"line_2","saveName":"Line_2","totalLevel":5,"x":1},
        {"style":1,"styleName":"Style 1"}]})",
                                          errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(list.LoadingText_List.size(), 2u);
    EXPECT_EQ(list.LoadingText_List[0], (LodingTextInfo{2, "Style 2", "line_2", "Line_2", 5}));
    EXPECT_EQ(list.LoadingText_List[1], (LodingTextInfo{1, "Style 1", "", "", 0}));
}

TEST(LoadingTextList, FaultsCostOnlyTheirEntry) {
    struct Case {
        const char* text;
        size_t entries;
        const char* error;  // "" for none
    };
    // A wrong type in "style" or "saveName" drops the entry, while a wrong "totalLevel" is
    // reported and the entry stays, hence one entry beside one error in the last row.
    const Case cases[] = {
        {"", 0, "not JSON"},
        {"[1]", 0, "not a JSON object"},
        {"{}", 0, ""},
        {R"({"LoadingText_List":{}})", 0, "\"LoadingText_List\" is not a list"},
        {R"({"LoadingText_List":[7,{"style":1}]})", 1, "entry 0: not an object; left out"},
        {R"({"LoadingText_List":[{"style":"1"},{"style":2}]})", 1,
         "entry 0: \"style\" is not a 32-bit integer"},
        {R"({"LoadingText_List":[{"style":1,"saveName":3}]})", 0, "entry 0: \"saveName\" is not a string"},
        {R"({"LoadingText_List":[{"style":1,"totalLevel":"x"}]})", 1,
         "\"totalLevel\" is not a 32-bit integer; ignored"},
    };
    for (const auto& c : cases) {
        // A fresh vector for each case, because exactly one error is expected.
        std::vector<std::string> errors;
        auto list = LoadingTextList::FromJson(c.text, errors);
        EXPECT_EQ(list.LoadingText_List.size(), c.entries) << c.text;
        if (*c.error) {
            ASSERT_EQ(errors.size(), 1u) << c.text;
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        } else {
            EXPECT_TRUE(errors.empty()) << c.text;
        }
    }
}

}  // namespace
