/*
 * Turns the screen's shape into positions, going from world to canvas. Layout sizes the camera
 * first, since the background, the conversion factor k and the free room all follow from its
 * orthographic size. It then stacks hint row, gap and tiles in world units, and last converts the
 * row's height to canvas units for the slots, the button and the level-up band. LateUpdate
 * compares the current Shape with the one last laid out and runs Layout again when they differ.
 */
#include "scramble/ArcadeRoundLayout.h"

#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "scramble/TRVGameBoard.h"
#include "scramble/TRVHintController.h"
#include "scramble/TextFormat.h"

#include <algorithm>
#include <cmath>

namespace wb::Tarvolin {

namespace {
// Before the first deal the row is laid out for a three-letter word.
constexpr int FIRST_WORD_LENGTH = 3;
constexpr float SQUEEZED_GAP = 0.4f; // world units: the least between the hint row and the tiles

void SetWorldY(GameObject* object, float y) {
    if (object == nullptr)
        return;
    Vec3 p = object->transform().position();
    p.y = y;
    object->transform().SetPosition(p);
}
} // namespace

void ArcadeRoundLayout::Describe(ClassInfo<ArcadeRoundLayout>& c) {
    WB_FIELD(c, theCamera);
    WB_FIELD(c, visibleWidth);
    WB_FIELD(c, visibleHeight);
    WB_FIELD(c, background);
    WB_FIELD(c, landscapeBackground);
    WB_FIELD(c, portraitBackground);
    WB_FIELD(c, board);
    WB_FIELD(c, hintRow);
    WB_FIELD(c, hintSlots);
    WB_FIELD(c, hintButton);
    WB_FIELD(c, levelUpBand);
    WB_FIELD(c, correctMark);
    WB_FIELD(c, topReserved);
    WB_FIELD(c, bottomReserved);
    WB_FIELD(c, hintButtonGap);
    WB_FIELD(c, hintButtonOverhang);
    WB_FIELD(c, margin);
    WB_FIELD(c, minGap);
    WB_FIELD(c, maxGap);
    WB_STATE(c, hintRowScale);
    WB_OPERATION(c, Layout);
}

Camera* ArcadeRoundLayout::ResolveCamera() {
    if (!theCamera)
        theCamera = Camera::main();
    return theCamera.get();
}

// The hint row's word decides when there is one, then the number of tiles on the board, then
// three, so the row has a width before any deal. The result is part of Shape, so a word of another
// length brings a new layout.
int ArcadeRoundLayout::Letters() const {
    if (hintRow && !hintRow->word.empty())
        return TextFormat::Length(hintRow->word);
    if (board && !board->tilesList.empty())
        return static_cast<int>(board->tilesList.size());
    return FIRST_WORD_LENGTH;
}

ArcadeRoundLayout::Shape ArcadeRoundLayout::Current() const {
    // The wb:: prefix keeps the engine's screen apart from the arcade's own panel class Screen,
    // which lives in this namespace.
    return Shape{wb::Screen::width(), wb::Screen::height(), Letters(), board ? board->tileSize : 0,
                 wb::Screen::safeArea()};
}

void ArcadeRoundLayout::Start() {
    Layout();
}

void ArcadeRoundLayout::LateUpdate() {
    if (!(Current() == laidOutFor_))
        Layout();
}

void ArcadeRoundLayout::FitCamera(Camera& camera) {
    const float aspect = camera.aspect();
    // Written as a negation so that a NaN aspect is turned away as well as zero.
    if (!(aspect > 0))
        return;
    // Half the view's height. The larger value satisfies both limits: for 10 × 10 units and an
    // aspect of 0.5, max(5, 10) gives 10, a view 10 wide and 20 high; for an aspect of 2, max(5,
    // 2.5) gives 5.
    camera.orthographicSize = std::max(visibleHeight / 2, visibleWidth / 2 / aspect);
}

void ArcadeRoundLayout::CoverWithBackground(const Camera& camera) {
    SpriteRenderer* renderer = background.get();
    if (renderer == nullptr)
        return;
    const float height = 2 * camera.orthographicSize;
    const float width = height * camera.aspect();
    const bool tall = width < height;
    // With no picture set for this shape, the renderer keeps the sprite it has.
    if (tall && portraitBackground) {
        renderer->sprite = portraitBackground;
    } else if (!tall && landscapeBackground) {
        renderer->sprite = landscapeBackground;
    }
    if (!renderer->sprite)
        return;
    const Vec2 size = renderer->sprite->worldSize();
    if (!(size.x > 0) || !(size.y > 0))
        return;
    // A hair over, so no row of sky shows at an edge after rounding.
    constexpr float OVERSCAN = 1.01f;
    // The larger ratio covers both sides and lets the picture run over on the other one. A 20 × 10
    // view and a 16 × 10 picture give max(1.25, 1), so 1.25 before the overscan.
    const float scale = std::max(width / size.x, height / size.y) * OVERSCAN;
    Transform& t = renderer->transform();
    t.SetLocalScale({scale, scale, 1});
    const Vec3 eye = camera.transform().position();
    t.SetPosition({eye.x, eye.y, t.position().z});
}

float ArcadeRoundLayout::CanvasScale() const {
    const Canvas* canvas = hintSlots ? hintSlots->gameObject()->GetComponentInParent<Canvas>() : nullptr;
    return canvas != nullptr ? canvas->scale() : 0;
}

void ArcadeRoundLayout::Layout() {
    // Taken before the early returns, so a pass cut short by one of them is not repeated every
    // frame by LateUpdate.
    laidOutFor_ = Current();
    Camera* camera = ResolveCamera();
    if (camera == nullptr)
        return;
    FitCamera(*camera);
    CoverWithBackground(*camera);
    // Canvas units per world unit.
    const float canvasScale = CanvasScale();
    // Past this check hintSlots is set, because CanvasScale gives 0 without it; the code below
    // relies on that and uses it unchecked.
    if (!(canvasScale > 0) || !(camera->orthographicSize > 0))
        return;
    // Pixels per world unit divided by pixels per canvas unit. With 1000 pixels of height, an
    // orthographic size of 5 and a canvas scale of 2, k is 50, so 170 reserved canvas units are
    // 3.4 world units.
    const float k = static_cast<float>(wb::Screen::height()) / (2 * camera->orthographicSize) / canvasScale;

    // The slots' cells as their grid lays them out.
    Vec2 cell(62, 62), spacing(8, 0);
    if (const auto* grid = hintSlots->GetComponent<GridLayoutGroup>()) {
        cell = grid->cellSize;
        spacing = grid->spacing;
    }

    // Top to bottom in world units: the hint row, a gap, the tiles; the group in the middle of the room
    // between the HUD's top and bottom.
    const float eyeY = camera->transform().position().y;
    const float viewTop = eyeY + camera->orthographicSize;
    const float roomTop = viewTop - topReserved / k;
    const float roomBottom = eyeY - camera->orthographicSize + bottomReserved / k;
    float tile = board ? board->tileSize : 0;
    // While the board has no tile size yet, its height limit less twice the tile spacing stands in
    // for it.
    if (!(tile > 0) && board)
        tile = board->maxHeight - 2 * board->tileSpacing;
    const float hintHeight = cell.y / k;
    const float rest = roomTop - roomBottom - hintHeight - tile;
    // A quarter of the spare height, kept within the limits: with the default limits, 3.78 spare
    // gives 0.945, raised to 1.25, and 6 spare gives 1.5.
    float gap = std::clamp(rest / 4, minGap, maxGap);
    // With 0.8 spare the gap is 0.8 and the group just fills the room. With 0.1 spare the floor of
    // 0.4 wins, and the group is then 0.3 taller than the room.
    if (rest < gap)
        gap = std::max(rest, SQUEEZED_GAP); // a short screen: the rows close up rather than overlap the HUD
    // The room's middle plus half the group's height; everything else is measured down from here.
    const float groupTop = (roomTop + roomBottom + hintHeight + gap + tile) / 2;
    const float hintY = groupTop - hintHeight / 2;
    const float tilesY = groupTop - hintHeight - gap - tile / 2;

    if (board) {
        const float was = board->transform().position().y;
        SetWorldY(board->gameObject(), tilesY);
        // Dealt tiles are placed again only when the row moved by more than rounding noise.
        if (std::fabs(was - tilesY) > 1e-4f && !board->tilesList.empty())
            board->PlaceTiles();
    }
    SetWorldY(correctMark.get(), groupTop - hintHeight - gap / 2);

    // The hint row on its canvas: slots, then the button, centred together on the safe area, shrunk
    // when the longest rows would not fit it.
    const Rect safe = wb::Screen::safeArea();
    // Anchored positions count from the screen's top centre, so a safe area that lies off centre
    // shifts the row by this much.
    const float safeCentre = (safe.center().x - static_cast<float>(wb::Screen::width()) / 2) / canvasScale;
    const float fromTop = (viewTop - hintY) * k;
    const auto letters = static_cast<float>(std::max(1, Letters()));
    const float slotsWidth = letters * cell.x + (letters - 1) * spacing.x;
    const float buttonWidth = hintButton ? hintButton->rect().width : 0;
    const float rowWidth = slotsWidth + hintButtonGap + buttonWidth + hintButtonOverhang;
    const float room = safe.width / canvasScale - 2 * margin;
    // The row shrinks but is never enlarged. Seven cells of 62 with 8 between them take 482 units;
    // with a gap of 16, a button of 80 and an overhang of 44 the row is 622, and in 368 units of
    // room the scale is about 0.59.
    hintRowScale = rowWidth > 0 ? std::clamp(room / rowWidth, 0.0f, 1.0f) : 1;
    // Offsets from this left edge are scaled like the elements themselves, so the gaps shrink with
    // them. The x values below are the middles of the slots and of the button.
    const float left = safeCentre - rowWidth * hintRowScale / 2;
    hintSlots->anchoredPosition = {left + slotsWidth * hintRowScale / 2, -fromTop};
    hintSlots->transform().SetLocalScale({hintRowScale, hintRowScale, 1});
    if (hintButton) {
        hintButton->anchoredPosition = {left + (slotsWidth + hintButtonGap + buttonWidth / 2) * hintRowScale,
                                        -fromTop};
        hintButton->transform().SetLocalScale({hintRowScale, hintRowScale, 1});
    }
    if (levelUpBand)
        levelUpBand->anchoredPosition = {safeCentre, -fromTop};
}

} // namespace wb::Tarvolin
