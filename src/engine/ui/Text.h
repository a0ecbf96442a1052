#pragma once

#include "engine/render/TextAnchor.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace wb {

// A label in a UI rectangle: wrapped to the rectangle's width (unless `wrap` is off) and placed in it
// by `alignment`. Sizes are canvas units, so text keeps its place on every screen.
class Text : public Graphic {
    WB_COMPONENT(Text, Graphic)
public:
    static void Describe(ClassInfo<Text>& c);

    Text() { raycastTarget = false; } // labels never swallow a press meant for what is under them

    std::string text;
    std::string fontName = "UI";
    int fontSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool wrap = true;
    // Picks the largest size from resizeTextMinSize to resizeTextMaxSize that fits the rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    Color outlineColor{0.231f, 0.165f, 0.102f, 1};
    float outlineWidth = 0; // canvas units; 0 for none
    Color shadowColor{0.231f, 0.165f, 0.102f, 0.6f};
    Vec2 shadowOffset; // canvas units, x right and y up; (0, 0) for none

    // The laid-out text in canvas units for the current rectangle.
    const TextBlock& block() const;
    float preferredWidth() const;
    float preferredHeight() const;

    bool MakeDrawItem(const UiDrawContext& context, DrawItem& out) const override;

private:
    const TextBlock& LayoutFor(float pixelScale, Vec2 boxSize) const;

    struct Cache {
        std::string text, font;
        float scale = -1, spacing = 0;
        Vec2 box;
        int size = 0, minSize = 0, maxSize = 0;
        bool wrap = false, bestFit = false;
        TextBlock block;
    };
    mutable Cache unitCache_, pixelCache_;
    const TextBlock& Cached(Cache& cache, float pixelScale, Vec2 boxSize) const;
};

} // namespace wb
