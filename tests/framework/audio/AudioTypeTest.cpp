/*
 * Checks that AudioTypeFromInt returns each value in kAudioTypeTable for its number and gives
 * nothing for other numbers.
 */
#include "framework/audio/AudioType.h"

#include <gtest/gtest.h>

namespace {

TEST(AudioTypeTest, StoredNumbersReadAsTheirSoundAndOthersAsNone) {
    for (const auto& e : kAudioTypeTable)
        EXPECT_EQ(AudioTypeFromInt(static_cast<int>(e.value)), e.value) << e.name;
    for (long long n : {0LL, -1LL, 26LL, 1LL << 40}) EXPECT_FALSE(AudioTypeFromInt(n)) << n;
}

}  // namespace
