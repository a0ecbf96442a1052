#pragma once

#include "engine/Component.h"
#include "engine/FieldCodec.h"
#include "engine/Math.h"

namespace wb {

enum class CanvasScaleMode {
    ConstantPixelSize,   // a canvas unit is `scaleFactor` screen pixels
    ScaleWithScreenSize, // the reference resolution is scaled to the screen, by width, height or between
};

// How a canvas that scales with the screen follows a screen of another shape than its reference.
enum class CanvasScreenMatchMode {
    MatchWidthOrHeight, // by the width, the height or between them (matchWidthOrHeight)
    Expand,             // the whole reference rectangle stays on screen, the canvas grows the other way
};

// The root of a screen-space UI tree, drawn over every camera. Its rectangle is the whole screen in
// canvas units; its children lay out against it with their RectTransforms.
class Canvas : public Component {
    WB_COMPONENT(Canvas, Component)
public:
    static void Describe(ClassInfo<Canvas>& c);

    int sortingOrder = 0; // canvases with higher orders draw later, over lower ones
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 800};
    CanvasScreenMatchMode screenMatchMode = CanvasScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f; // 0 follows the screen's width, 1 its height
    float scaleFactor = 1;           // for ConstantPixelSize
    // While live, the canvas takes all input: every press belongs to it (or to a canvas drawn over
    // it), the keyboard moves only among its controls, and the game's own reads of the input (the
    // Input facade) see nothing. For dialogs and full-screen cards.
    bool modal = false;

    // Screen pixels per canvas unit at the current screen size.
    float scale() const;
    // The canvas's rectangle in its own units, centred on its pivot.
    Rect rootRect() const;
    // Only a canvas with no canvas above it draws as a canvas; one inside another is part of its tree.
    bool isRootCanvas() const;
    // Places the canvas object over the screen (position, scale) for the current screen size.
    void ApplyRoot();

    // Lays out every canvas now, so positions read in code are current.
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace wb

WB_ENUM_NAMES(wb::CanvasScreenMatchMode,
              {wb::CanvasScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
              {wb::CanvasScreenMatchMode::Expand, "Expand"})
WB_ENUM_NAMES(wb::CanvasScaleMode, {wb::CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
              {wb::CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"})
