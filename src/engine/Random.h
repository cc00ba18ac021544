#pragma once
#include <cstdint>

namespace engine {

// The one seedable source of random numbers (xoshiro128** with a splitmix64 seeder): the same
// seed gives the same sequence on every machine.
class Random {
public:
    explicit Random(uint64_t seed = 0x5eed);
    void InitState(uint64_t seed);
    // An int in [min, max); min when max <= min.
    int Range(int min, int max);
    // A float in [min, max] (both ends included).
    float Range(float min, float max);
    // A float in [0, 1].
    float Value();
    uint32_t NextUInt();

private:
    uint32_t s_[4];
};

}  // namespace engine
