/*
 * Spreads a 64-bit seed over four 32-bit words and steps them to give 32-bit numbers, from which
 * the int and float ranges are made. Each draw changes the shared state, so results repeat only
 * when the same calls come in the same order.
 */
#include "engine/Random.h"

namespace engine {
namespace {
// Advances x through the reference, which is why two calls in a row give different halves of the
// state.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
// k must be 1 to 31; a shift by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

Random::Random(uint64_t seed) { InitState(seed); }

void Random::InitState(uint64_t seed) {
    uint64_t a = SplitMix(seed), b = SplitMix(seed);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::NextUInt() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first because INT_MIN to INT_MAX spans 4294967295, too much for an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection sampling keeps every value equally likely.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    // For a span of 10, 2^32 % 10 is 6, so draws from 4294967290 up are thrown away and drawn
    // again.
    uint64_t r;
    do {
        r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 gives [0, 1] with both ends reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
