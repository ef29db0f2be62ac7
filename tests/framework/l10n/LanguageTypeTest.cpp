/*
 * Checks the language table in both directions: a stored name leads back to its value, and the set
 * of codes ends up as large as the table only if no two languages share one. Names are
 * case-sensitive, and "Chinese" is accepted as another name for ChineseSimplified.
 */
#include "framework/l10n/LanguageType.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(LanguageTypeTest, EveryLanguageRoundTripsByItsStoredNameAndHasItsOwnCode) {
    std::set<std::string> codes;
    for (const auto& e : kLanguageTypeTable) {
        EXPECT_EQ(LanguageStoredName(e.value), e.name);
        EXPECT_EQ(LanguageFromName(LanguageStoredName(e.value)), e.value) << e.name;
        codes.insert(LanguageCode(e.value));
    }
    EXPECT_EQ(codes.size(), std::size(kLanguageTypeTable));
    EXPECT_EQ(LanguageFromName("Chinese"), LanguageType::ChineseSimplified);
    EXPECT_FALSE(LanguageFromName("english"));
    // A number outside the list reads as English rather than past the table.
    EXPECT_STREQ(LanguageCode(static_cast<LanguageType>(kLanguageCount)), "en");
    EXPECT_STREQ(LanguageStoredName(static_cast<LanguageType>(-1)), "English");
}

}  // namespace
