/*
 * Reads a picture's size from its file and describes it as a Texture2D, from which Sprite::Create
 * makes a sprite. The two share the file path; no pixels are kept here.
 */
#include "engine/Texture2D.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

#include <cmath>

namespace wb {

std::shared_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& file) {
    float w = 0, h = 0;
    if (!Resources::PictureSize(file, w, h)) {
        Debug::LogError("Texture2D::Load: ", file.string(), " is not a picture that can be read");
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>();
    texture->file = file;
    // Sizes are rounded to the nearest pixel, so 99.6 becomes 100.
    texture->width = static_cast<int>(std::lround(w));
    texture->height = static_cast<int>(std::lround(h));
    return texture;
}

std::shared_ptr<Sprite> Sprite::Create(const Texture2D& texture, Vec2 pivot, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture.file.stem().string();
    sprite->file = texture.file;
    sprite->widthPx = static_cast<float>(texture.width);
    sprite->heightPx = static_cast<float>(texture.height);
    // Zero or less falls back to 100, which keeps worldSize from dividing by zero; 200 px then
    // measure 2 units.
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    sprite->pivot = pivot;
    return sprite;
}

} // namespace wb
