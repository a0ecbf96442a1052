#pragma once

#include <cstdint>
#include <random>

namespace wb {

// The engine's one generator, so a seed reproduces a whole game.
class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed)
        : engine_(seed) {}
    void Seed(uint32_t seed) { engine_.seed(seed); }
    // min included, max excluded; min when the range is empty.
    int Range(int min, int max);
    // Both ends included.
    float Range(float min, float max);
    float Value(); // in [0, 1]

private:
    uint32_t Next() { return static_cast<uint32_t>(engine_()); }
    std::mt19937 engine_;
};

class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
};

} // namespace wb
