#pragma once

#include "engine/ColorTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/TextLayout.h"

namespace wb {

// Text in the world (tile letters, score labels, speech bubbles), drawn by cameras among the sprites.
// Lines break at '\n' and, with a wrapWidth, between words so that no line is wider than it.
class TextMesh : public Renderer, public ColorTarget {
    WB_COMPONENT(TextMesh, Renderer)
public:
    static void Describe(ClassInfo<TextMesh>& c);

    std::string text;
    std::string fontName = "UI";
    float characterSize = 0.5f; // the font's size in world units, before the object's scale
    float lineSpacing = 1;
    float wrapWidth = 0; // in the object's own units, like characterSize; 0 breaks only at '\n'
    TextAnchor anchor = TextAnchor::MiddleCenter; // which point of the text block sits on the object
    TextAlignment alignment = TextAlignment::Center;
    Color color = Color::White();
    Color outlineColor{0.231f, 0.165f, 0.102f, 1};
    float outlineWidth = 0; // world units; 0 for none
    Color shadowColor{0.231f, 0.165f, 0.102f, 0.6f};
    Vec2 shadowOffset; // world units; (0, 0) for none

    // The text block's size in the object's own units.
    Vec2 localSize() const;
    Bounds bounds() const override;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

    bool MakeDrawItem(const CameraView& view, const Mat4& world, DrawItem& out) const override;

private:
    // Laid-out text kept between frames: one at the size drawn, one at the size bounds measure at.
    struct Layout {
        std::string text, font;
        float pixelSize = -1, spacing = -1, wrap = -1;
        TextBlock block;
    };
    const TextBlock& BlockAt(Layout& cache, float pixelSize) const;
    Vec2 LocalCenter(Vec2 size) const;

    mutable Layout drawn_, measured_;
};

} // namespace wb
