#pragma once

#include "engine/ColorTarget.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"

namespace wb {

class RectTransform;

// What a UI element needs to draw itself: its world matrix (canvas units to screen pixels, origin
// bottom left), its rectangle in its own space and the screen.
struct UiDrawContext {
    Mat4 world;
    Rect rect;
    CameraView screen; // bottom-left pixels to the draw list's top-left pixels, clipped to the screen
};

// Base of the UI elements that draw (images, texts). Draws in its canvas in hierarchy order: a parent
// before its children, siblings in order.
class Graphic : public Component, public ColorTarget {
    WB_COMPONENT(Graphic, Component)
public:
    static void Describe(ClassInfo<Graphic>& c);

    Color color = Color::White();
    // Takes pointer presses: the topmost raycast target under the pointer decides what was pressed.
    bool raycastTarget = true;
    // Run-time tint from a control's state (normal, highlighted, pressed, disabled), multiplied with
    // `color` when drawn, so colour tweens and state tints do not fight.
    Color stateTint = Color::White();

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    Color drawColor() const { return color * stateTint; }

    RectTransform* rectTransform() const;

    // --- Engine side -----------------------------------------------------------------------------
    virtual bool MakeDrawItem(const UiDrawContext& context, DrawItem& out) const = 0;

    // The UI's hit test keeps graphics from its last layout; one coming or going makes it lay out again.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace wb
