/*
 * Checks that an unlock record survives the trip through JSON text, that empty text reads as an
 * empty record, and that broken text or values of the wrong type are refused.
 */
#include "levels/unlock/UnlockGameTypeInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(UnlockGameTypeInfo, StoredFormRoundTripsAndEmptyTextIsEmpty) {
    UnlockGameTypeInfo info{{GameType::EscapeGame}, {}};
    // Types are stored as numbers, EscapeGame as 8, so renumbering them would change what saved
    // records mean.
    EXPECT_EQ(info.ToJson(), R"({"unlockTypes":[8],"showUnlockTypes":[]})");
    std::string error;
    EXPECT_EQ(UnlockGameTypeInfo::FromJson(info.ToJson(), error), info);
    auto empty = UnlockGameTypeInfo::FromJson("", error);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->unlockTypes.empty() && empty->showUnlockTypes.empty());
    for (const char* text : {"{", R"({"unlockTypes":8})", R"({"showUnlockTypes":["Jigsaw"]})"}) {
        EXPECT_FALSE(UnlockGameTypeInfo::FromJson(text, error)) << text;
    }
}

}  // namespace
