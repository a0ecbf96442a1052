#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wb::e2e {

// A PNG screenshot read back independently of the game (its own chunk reader, CRC check, inflate and
// row filters), so a test sees the file exactly as an image viewer would. Reads the kinds the game
// writes: 8-bit RGB or RGBA, not interlaced.
struct PngImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels; // 0xRRGGBBAA, rows from the top

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    // Nothing, with `error` set, when the file is missing, damaged or of a kind not read here.
    static std::optional<PngImage> Load(const std::filesystem::path& file, std::string& error);
    // Width and height from the header alone.
    static bool ReadSize(const std::filesystem::path& file, int& width, int& height);
};

// Distance between two colours: the largest difference of the red, green and blue channels.
int ColorDistance(uint32_t a, uint32_t b);

} // namespace wb::e2e
