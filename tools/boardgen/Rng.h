#pragma once

#include <cstdint>
#include <string_view>

namespace boardgen {

// A small seeded generator (splitmix64) whose draws are the same on every machine and standard
// library, so regenerating the packs gives the same files byte for byte.
class Rng {
public:
    explicit Rng(std::uint64_t seed)
        : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // 0 to bound - 1; 0 for a bound of 0.
    std::uint32_t Below(std::uint32_t bound) {
        return bound == 0 ? 0 : static_cast<std::uint32_t>(Next() % bound);
    }

    // A seed from a text and a number (FNV-1a over both).
    static std::uint64_t Seed(std::string_view text, std::uint64_t number) {
        std::uint64_t h = 0xcbf29ce484222325ULL;
        for (char c : text) {
            h ^= static_cast<unsigned char>(c);
            h *= 0x100000001b3ULL;
        }
        for (int i = 0; i < 8; ++i) {
            h ^= (number >> (i * 8)) & 0xff;
            h *= 0x100000001b3ULL;
        }
        return h;
    }

private:
    std::uint64_t state_;
};

} // namespace boardgen
