#pragma once

#include <filesystem>
#include <memory>

namespace wb {

// A picture the game loads at run time rather than naming it as an asset (a promotion image saved in
// the persistent data folder, say): a PNG or an SVG file and its size in pixels. Sprite::Create makes
// a drawable sprite of it.
struct Texture2D {
    std::filesystem::path file;
    int width = 0, height = 0;

    // Null, with a logged error, when the file cannot be read or tells no size.
    static std::shared_ptr<Texture2D> Load(const std::filesystem::path& file);
};

} // namespace wb
