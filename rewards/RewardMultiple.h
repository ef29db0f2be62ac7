#pragma once
// The reward multiple: one positive whole number that multiplies the sign-in's reward counts
// (paid and shown), the wheel's slot labels and the shop's free gold. A setting; 1 by default.
#include <cstdint>

class RewardMultiple {
public:
    static int32_t Get() { return Value(); }
    // A value below 1 is refused (kept as it was).
    static void Set(int32_t value) {
        if (value >= 1) Value() = value;
    }

private:
    static int32_t& Value() {
        static int32_t value = 1;
        return value;
    }
};
