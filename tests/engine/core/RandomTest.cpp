/*
 * Checks seeded random numbers from three sides: exact values, the bounds of ranges, and the
 * spread of floats. Generators are built from fixed seeds, so a run repeats the same draws and the
 * statistical limits do not pass or fail by luck. The integer and float tests pin the same seed,
 * which ties value() to the output of NextUInt().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/Random.h"

using engine::Random;

TEST(RandomTest, SameSeedSameSequenceOnEveryMachine) {
    Random a(42), b(42), c(43);
    std::vector<uint32_t> first;
    for (int i = 0; i < 5; ++i) first.push_back(a.NextUInt());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b.NextUInt(), first[i]);
    EXPECT_NE(c.NextUInt(), first[0]);
    // Pinned values: a change here changes every seeded level and shuffle.
    Random pinned(1);
    for (uint32_t v : {2442144158u, 3238099751u, 3819917871u, 2104621829u}) EXPECT_EQ(pinned.NextUInt(), v);
    Random dice(2024);
    for (int v : {59, 47, 66, 23, 32}) EXPECT_EQ(dice.Range(0, 100), v);
    a.InitState(42);
    EXPECT_EQ(a.NextUInt(), first[0]);
}

TEST(RandomTest, RangesStayInBoundsAndCoverThem) {
    Random r(7);
    std::map<int, int> seen;
    for (int i = 0; i < 10000; ++i) {
        int v = r.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        ++seen[v];
        float f = r.Range(2.f, 3.f);
        ASSERT_GE(f, 2.f);
        ASSERT_LE(f, 3.f);
    }
    // The upper bound is left out for integers, so -3 to 4 gives seven values, each expected about
    // 1428 times in 10000 draws.
    EXPECT_EQ(seen.size(), 7u);
    for (auto& [v, n] : seen) EXPECT_GT(n, 1000) << v;
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    // The width here is 2^32 - 1, more than an int holds, so a plain signed max - min would
    // overflow.
    int big = r.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(big, INT32_MAX);
}

TEST(RandomTest, FloatsAreThePinnedSequenceAndFillTheirWholeRange) {
    // The pinned integers above, seen as floats in [0, 1]: the top 24 bits over 2^24 - 1.
    Random pinned(1);
    // For example 2442144158 >> 8 is 9539625, and 9539625 / 16777215 is 0.568606.
    for (float v : {0.5686060f, 0.7539289f, 0.8893940f, 0.4900205f}) EXPECT_NEAR(pinned.value(), v, 1e-6f);

    // Both ends are reached and each half of the range gets its share.
    Random r(11);
    float lo = 1, hi = 0;
    int upperHalf = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const float v = r.value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        upperHalf += v > 0.5f;
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_NEAR(upperHalf, draws / 2, draws / 20);

    float rlo = 100, rhi = -100;
    for (int i = 0; i < draws; ++i) {
        const float f = r.Range(-2.f, 6.f);
        rlo = std::min(rlo, f);
        rhi = std::max(rhi, f);
    }
    EXPECT_LT(rlo, -1.99f);
    EXPECT_GT(rhi, 5.99f);
}
