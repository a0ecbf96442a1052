/*
 * Writes a draw list out as text, a header line with the screen size and item count and then one
 * line per item in list order. Rotation, flips and fill are printed when they differ from their
 * defaults, so a plain item stays short. Clip, source rectangle, slice and text effects are left
 * out, so two unequal lists can print the same text.
 */
#include "engine/render/DrawList.h"

#include "engine/Sprite.h"

#include <sstream>

namespace wb {

std::string DrawList::ToText() const {
    std::ostringstream out;
    out << "screen " << screenWidth << "x" << screenHeight << ", " << items.size() << " items\n";
    for (const DrawItem& item : items) {
        out << (item.kind == DrawKind::Sprite ? "sprite"
                : item.kind == DrawKind::Text ? "text"
                                              : "rect")
            << " #" << item.objectId << " at " << item.center.x << "," << item.center.y << " size "
            << item.size.x << "x" << item.size.y;
        if (item.rotation != 0)
            out << " turned " << item.rotation;
        if (item.flipX || item.flipY)
            out << " flip" << (item.flipX ? "X" : "") << (item.flipY ? "Y" : "");
        out << " colour " << item.color.r << "," << item.color.g << "," << item.color.b << ","
            << item.color.a;
        // A sprite item without a sprite prints empty quotes.
        if (item.kind == DrawKind::Sprite)
            out << " \"" << (item.sprite ? item.sprite->name : "") << "\"";
        if (item.fillAmount < 1)
            out << " fill " << item.fillAmount;
        if (item.kind == DrawKind::Text)
            out << " \"" << item.text << "\" in " << item.font << " " << item.pixelSize << "px";
        out << "\n";
    }
    return out.str();
}

} // namespace wb
