#pragma once

#include "engine/FieldCodec.h"
#include "engine/render/SliceBorder.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace wb {

struct Sprite;

enum class ImageType {
    Simple, // the sprite stretched over the rectangle
    Sliced, // a nine-slice with `border` (sprite pixels, one canvas unit each)
};

// A picture (or, without a sprite, a solid block of its colour) filling its rectangle.
class Image : public Graphic {
    WB_COMPONENT(Image, Graphic)
public:
    static void Describe(ClassInfo<Image>& c);

    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    SliceBorder border;
    // The share of the picture shown, from its left edge (progress bars): 0 shows nothing, 1 all.
    float fillAmount = 1;
    // Keeps the sprite's proportions, centred in the rectangle.
    bool preserveAspect = false;

    bool MakeDrawItem(const UiDrawContext& context, DrawItem& out) const override;
};

} // namespace wb

WB_ENUM_NAMES(wb::ImageType, {wb::ImageType::Simple, "Simple"}, {wb::ImageType::Sliced, "Sliced"})
