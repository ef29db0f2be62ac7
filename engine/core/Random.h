#pragma once
// The engine's seeded generator: the same seed gives the same numbers on
// every machine and standard library (xoshiro128** seeded by splitmix).
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint32_t seed = 0x9E3779B9u) { InitState(seed); }
    void InitState(uint32_t seed);
    uint32_t NextUInt();
    // [minInclusive, maxExclusive); min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // [min, max], both ends included.
    float Range(float minInclusive, float maxInclusive);
    // [0, 1]
    float value();

    // The shared generator the game's static calls use.
    static Random& Shared();

private:
    uint32_t m_s[4];
};

}  // namespace engine
