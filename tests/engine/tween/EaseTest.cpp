/*
 * Checks EaseValue(ease, t) against hand-worked numbers and against shape rules the curves share.
 * One table pairs a curve and a time with its expected result, and a second lists the curves that
 * must hit both ends exactly. The last test compares curves with each other instead of with
 * numbers, so an error in one of an In/Out pair shows even at times the table doesn't sample.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Ease;
using engine::EaseValue;

namespace {

struct Point {
    Ease ease;
    float t;
    double expected;  // worked out by hand from the curve's closed form
};

// InOut curves are mostly sampled at 0.25, where they give half the In curve's value at 0.5:
// InOutQuart 0.03125 is 0.0625 / 2. InOutBack and InOutElastic break that pattern, as -0.0997 is
// not half of -0.0877, so their expectations can't be derived from the In rows.
const std::vector<Point> kPoints = {
    {Ease::Linear, 0.3f, 0.3},
    {Ease::InSine, 0.5f, 0.29289322},      // 1 - cos(pi/4)
    {Ease::OutSine, 0.5f, 0.70710678},     // sin(pi/4)
    {Ease::InOutSine, 0.25f, 0.14644661},  // (1 - cos(pi/4)) / 2
    {Ease::InQuad, 0.5f, 0.25},
    {Ease::OutQuad, 0.5f, 0.75},
    {Ease::InOutQuad, 0.25f, 0.125},
    {Ease::InOutQuad, 0.75f, 0.875},
    {Ease::InCubic, 0.5f, 0.125},
    {Ease::OutCubic, 0.5f, 0.875},
    {Ease::InOutCubic, 0.25f, 0.0625},
    {Ease::InQuart, 0.5f, 0.0625},
    {Ease::OutQuart, 0.5f, 0.9375},
    {Ease::InOutQuart, 0.25f, 0.03125},
    {Ease::InQuint, 0.5f, 0.03125},
    {Ease::OutQuint, 0.5f, 0.96875},
    {Ease::InOutQuint, 0.25f, 0.015625},
    {Ease::InExpo, 0.5f, 0.03125},  // 2^-5
    {Ease::OutExpo, 0.5f, 0.96875},
    {Ease::InOutExpo, 0.25f, 0.015625},
    {Ease::InCirc, 0.5f, 0.13397460},  // 1 - sqrt(3/4)
    {Ease::OutCirc, 0.5f, 0.86602540},
    {Ease::InOutCirc, 0.25f, 0.06698730},
    {Ease::InBack, 0.5f, -0.0876975},  // dips below the start
    {Ease::OutBack, 0.5f, 1.0876975},  // overshoots the end
    {Ease::InOutBack, 0.25f, -0.09968184},
    {Ease::InElastic, 0.5f, -0.015625},
    {Ease::OutElastic, 0.5f, 1.015625},
    {Ease::InOutElastic, 0.25f, 0.01196944},
    {Ease::OutBounce, 0.2f, 0.3025},    // first arc
    {Ease::OutBounce, 0.5f, 0.765625},  // second arc
    {Ease::OutBounce, 0.9f, 0.988125},  // third arc
    {Ease::InBounce, 0.5f, 0.234375},
    {Ease::InOutBounce, 0.25f, 0.1171875},
};

// Kept by hand: a curve added to Ease gets no end-point check until it is listed here too.
const std::vector<Ease> kAll = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

}  // namespace

TEST(Ease, CurvesMatchTheirClosedFormsAtChosenTimes) {
    for (const Point& p : kPoints)
        EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 2e-6) << ToString(p.ease) << " at " << p.t;
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsOutsideTheRange) {
    for (Ease e : kAll) {
        // Exact equality, since a closed form alone may miss the end: 2^(10(t - 1)) at t = 0 is
        // about 0.001, not 0.
        EXPECT_EQ(EaseValue(e, 0.f), 0.f) << ToString(e);
        EXPECT_EQ(EaseValue(e, 1.f), 1.f) << ToString(e);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.f) << ToString(e);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.f) << ToString(e);
        // The tolerance has to admit steep but continuous curves: OutCirc at 1e-6 is already
        // sqrt(2e-6), about 0.0014.
        EXPECT_NEAR(EaseValue(e, 1e-6f), 0.f, 5e-3) << ToString(e) << " jumps at the start";
        EXPECT_NEAR(EaseValue(e, 1.f - 1e-6f), 1.f, 5e-3) << ToString(e) << " jumps at the end";
    }
}

TEST(Ease, InCurvesMirrorOutCurvesAndInOutMeetsInTheMiddle) {
    // Column order matters, as the loop reads f[0] as In, f[1] as Out and f[2] as InOut.
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const auto& f : families) {
        // In(t) = 1 - Out(1 - t): for Quad at 0.3 that is 0.09 = 1 - 0.91.
        for (float t : {0.1f, 0.3f, 0.45f, 0.8f})
            EXPECT_NEAR(EaseValue(f[0], t), 1 - EaseValue(f[1], 1 - t), 1e-5)
                << ToString(f[0]) << " at " << t;
        EXPECT_NEAR(EaseValue(f[2], 0.5f), 0.5f, 1e-5) << ToString(f[2]);
        // Times below 0.5 suffice, because 1 - t reaches the upper half at 0.9 and 0.7.
        for (float t : {0.1f, 0.3f})
            EXPECT_NEAR(EaseValue(f[2], t), 1 - EaseValue(f[2], 1 - t), 1e-5)
                << ToString(f[2]) << " at " << t;
    }
}
