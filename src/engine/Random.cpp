/*
 * Draws integers and floats from a seeded generator; the static calls use the current Engine's
 * generator, so they all advance one shared sequence.
 */
#include "engine/Random.h"

#include "engine/Engine.h"

namespace wb {

int RandomGenerator::Range(int min, int max) {
    if (max <= min)
        return min;
    // Rejection keeps every value equally likely.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // A multiple of span, so each remainder is equally frequent below it. For span 10 it is
    // 4294967290, and the six values from there up are drawn again.
    const uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    uint32_t r;
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + r % span);
}

// Keeps the top 24 bits, which a float holds exactly: 0 gives 0 and 16777215 gives 1.
float RandomGenerator::Value() {
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float min, float max) {
    return min + (max - min) * Value();
}

void Random::InitState(uint32_t seed) {
    Engine::Current().random().Seed(seed);
}
int Random::Range(int min, int max) {
    return Engine::Current().random().Range(min, max);
}
float Random::Range(float min, float max) {
    return Engine::Current().random().Range(min, max);
}
float Random::value() {
    return Engine::Current().random().Value();
}

} // namespace wb
