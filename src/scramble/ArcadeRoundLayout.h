#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <memory>

namespace wb {
class Camera;
class RectTransform;
class SpriteRenderer;
struct Sprite;
} // namespace wb

namespace wb::Tarvolin {

class TRVGameBoard;
class TRVHintController;

// Lays the arcade round out for the screen's shape, and again whenever it or the dealt word's length
// changes. The camera always shows `visibleWidth` × `visibleHeight` world units or more (a tall screen
// sees more height rather than bigger tiles), the meadow covers the whole view, and the hint row and
// the tiles sit together, the hint row above, in the middle of the room the HUD leaves free. The hint
// row (slots, then the hint button with its badge) shrinks to fit the safe area when it must.
class ArcadeRoundLayout : public Component {
    WB_COMPONENT(ArcadeRoundLayout, Component)
public:
    static void Describe(ClassInfo<ArcadeRoundLayout>& c);

    Ref<Camera> theCamera; // the main camera when not set
    float visibleWidth = 10;
    float visibleHeight = 10;
    Ref<SpriteRenderer> background; // scaled to cover the view; the portrait picture on tall screens
    std::shared_ptr<Sprite> landscapeBackground, portraitBackground;

    Ref<TRVGameBoard> board;
    Ref<TRVHintController> hintRow; // its word's length sizes the row
    Ref<RectTransform> hintSlots;   // the slots' grid, top-centre anchored on a screen canvas
    Ref<RectTransform> hintButton;  // top-centre anchored on the same canvas
    Ref<RectTransform> levelUpBand; // follows the hint row's height
    Ref<GameObject> correctMark;    // between the hint row and the tiles
    float topReserved = 170;        // canvas units the HUD holds at the screen's top
    float bottomReserved = 240;     // and at its bottom, where the look panel's card opens over the round
    float hintButtonGap = 16;       // canvas units between the last slot and the button
    float hintButtonOverhang = 44;  // how far the badge and its "+1" reach past the button's edge
    float margin = 16;              // canvas units kept free inside the safe area
    float minGap = 1.25f, maxGap = 1.6f; // world units between the hint row and the tiles

    float hintRowScale = 1; // the scale the hint row last got

    void Layout();

    void Start() override;
    void LateUpdate() override;

private:
    Camera* ResolveCamera();
    void FitCamera(Camera& camera);
    void CoverWithBackground(const Camera& camera);
    // Screen pixels per canvas unit of the hint row's canvas; 0 without one.
    float CanvasScale() const;
    int Letters() const;

    // What the last layout was made for.
    struct Shape {
        int width = -1, height = -1, letters = -1;
        float tileSize = -1;
        Rect safeArea;
        bool operator==(const Shape&) const = default;
    };
    Shape Current() const;
    Shape laidOutFor_;
};

} // namespace wb::Tarvolin
