#pragma once

#include "engine/Math.h"
#include "engine/render/SliceBorder.h"
#include "engine/render/TextAnchor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wb {

struct Sprite;

enum class DrawKind {
    SolidRect, // a filled rectangle of `color` (camera backgrounds, UI images without a sprite)
    Sprite,    // `sprite` tinted by `color`
    Text,      // `text` in `font` at `pixelSize`, tinted by `color`
};

enum class VerticalAlign { Top, Middle, Bottom };

// One thing to draw. Everything is in screen pixels with the origin at the top left and y down, as
// SDL wants it; the renderer draws the items in list order and needs no other engine state.
//
// The quad: a `size.x` × `size.y` rectangle centred on `center`, rotated by `rotation` degrees
// clockwise about its centre (SDL_RenderCopyEx's convention), mirrored by `flipX` / `flipY`. Pixels
// outside `clip` are not drawn.
struct DrawItem {
    DrawKind kind = DrawKind::SolidRect;
    Vec2 center;
    Vec2 size;
    float rotation = 0;
    bool flipX = false, flipY = false;
    Color color;           // tint and alpha (sprites, texts) or the fill (solid rectangles)
    Rect clip;             // x, y = top-left corner, in pixels
    uint64_t objectId = 0; // instance id of the game object that made the item, for tests and dumps

    // --- Sprites ---------------------------------------------------------------------------------
    std::shared_ptr<Sprite> sprite;
    // The part of the picture to draw, as fractions of its width and height from its top-left corner.
    // A partly filled image already has both this and the quad cut down: draw it as given.
    Rect source{0, 0, 1, 1};
    float fillAmount = 1; // the horizontal fill that produced `source`, for inspection only
    // Nine-slice: when `slice` is not empty, the corners keep `slice` × `sliceScale` pixels, the edges
    // stretch along their length and the middle fills the rest. `slice` is in the sprite's own pixels
    // (its widthPx × heightPx); `sliceScale` is screen pixels per sprite pixel.
    SliceBorder slice;
    float sliceScale = 1;

    // --- Texts -----------------------------------------------------------------------------------
    // Lines are already broken ('\n' between them): the renderer never wraps. The block of lines is
    // placed in the quad by `valign`; each line by `align`. Line i's top is `lineHeight` × i below
    // the block's top; the block is `lineHeight` × line count high.
    std::string text;
    std::string font;    // a game font name: "UI", "Title", "Tile1" .. "Tile8"
    float pixelSize = 0; // the font's size in pixels
    float lineHeight = 0;
    TextAlignment align = TextAlignment::Center;
    VerticalAlign valign = VerticalAlign::Middle;
    float wrapWidth = 0; // the width the lines were broken at; 0 when they were not
    Color outlineColor = Color::Clear();
    float outlineWidth = 0; // pixels; 0 draws no outline
    Color shadowColor = Color::Clear();
    Vec2 shadowOffset; // pixels, y down; (0, 0) draws no shadow

    bool operator==(const DrawItem&) const = default;

    // Sets a text's outline and shadow from their sizes in the text's own units (y up), scaled to
    // pixels by the text's pixels per unit along x and y; zero sizes draw none.
    void SetTextEffects(Color outline, float outlineUnits, Color shadow, Vec2 shadowUnits, float pxPerUnitX,
                        float pxPerUnitY) {
        if (outlineUnits > 0) {
            outlineColor = outline;
            outlineWidth = outlineUnits * pxPerUnitY;
        }
        if (shadowUnits.x != 0 || shadowUnits.y != 0) {
            shadowColor = shadow;
            shadowOffset = {shadowUnits.x * pxPerUnitX, -shadowUnits.y * pxPerUnitY};
        }
    }
};

// The frame's drawing, in final order: for each camera by depth its background (when it clears)
// then its sprites and world texts; then the screen-space canvases. The screen is cleared to black
// before the first item.
struct DrawList {
    int screenWidth = 0, screenHeight = 0;
    std::vector<DrawItem> items;

    bool operator==(const DrawList&) const = default;
    void Clear() {
        items.clear();
        screenWidth = screenHeight = 0;
    }
    // One line per item (kind, object id, quad, colour, sprite or text): for logs and debugging.
    std::string ToText() const;
};

} // namespace wb
