/*
 * Chooses one of two arrangements from the camera's aspect and copies its shares into the letter
 * board, the answer grid and the two labels. Apply does the work; Awake calls it once and Update
 * calls it again when the aspect differs from the one last applied. The codec at the top reads and
 * writes an arrangement as an object with named members, so both shapes can be set as fields of
 * the component.
 */
#include "board/BoardScreenLayout.h"

#include "board/GameBoard.h"
#include "board/SceneDataCodec.h"
#include "board/WordGrid.h"
#include "engine/Camera.h"
#include "engine/ui/RectTransform.h"

namespace wb {

bool FieldCodec<BoardArrangement>::Read(const Value& v, BoardArrangement& out, LoadContext& ctx,
                                        std::string& error) {
    if (!v.isObject())
        return (error = "expected an arrangement object, got " + v.Describe()), false;
    // The names here, in the reads below and in Write have to agree; one missing from this list
    // would be refused even though it is read further down.
    if (!v.OnlyMembers({"boardTop", "boardBottom", "boardPadding", "boardX", "gridTop", "gridBottom",
                        "gridSide", "gridX", "hintAnchor", "wordAnchor"},
                       error))
        return false;
    // Starts from the defaults so that nothing of an earlier arrangement is left over. The chain
    // stops at the first member that fails, with the members before it already stored.
    out = BoardArrangement();
    return detail::ReadMember(v, "boardTop", out.boardTop, ctx, error) &&
           detail::ReadMember(v, "boardBottom", out.boardBottom, ctx, error) &&
           detail::ReadMember(v, "boardPadding", out.boardPadding, ctx, error) &&
           detail::ReadMember(v, "boardX", out.boardX, ctx, error) &&
           detail::ReadMember(v, "gridTop", out.gridTop, ctx, error) &&
           detail::ReadMember(v, "gridBottom", out.gridBottom, ctx, error) &&
           detail::ReadMember(v, "gridSide", out.gridSide, ctx, error) &&
           detail::ReadMember(v, "gridX", out.gridX, ctx, error) &&
           detail::ReadMember(v, "hintAnchor", out.hintAnchor, ctx, error) &&
           detail::ReadMember(v, "wordAnchor", out.wordAnchor, ctx, error);
}

Value FieldCodec<BoardArrangement>::Write(const BoardArrangement& a) {
    Value v = Value::MakeObject();
    v.Set("boardTop", a.boardTop);
    v.Set("boardBottom", a.boardBottom);
    v.Set("boardPadding", a.boardPadding);
    v.Set("boardX", a.boardX);
    v.Set("gridTop", a.gridTop);
    v.Set("gridBottom", a.gridBottom);
    v.Set("gridSide", a.gridSide);
    v.Set("gridX", a.gridX);
    v.Set("hintAnchor", FieldCodec<Vec2>::Write(a.hintAnchor));
    v.Set("wordAnchor", FieldCodec<Vec2>::Write(a.wordAnchor));
    return v;
}

void BoardScreenLayout::Describe(ClassInfo<BoardScreenLayout>& c) {
    WB_FIELD(c, gameBoard);
    WB_FIELD(c, wordGrid);
    WB_FIELD(c, hintText);
    WB_FIELD(c, selectedWordText);
    WB_FIELD(c, portrait);
    WB_FIELD(c, landscape);
    WB_FIELD(c, landscapeAspect);
    WB_STATE(c, isLandscape);
    WB_OPERATION(c, Apply);
}

void BoardScreenLayout::Awake() {
    Apply();
}

void BoardScreenLayout::Update() {
    const Camera* camera = Camera::main();
    // An exact comparison works because the stored value came from the same call. It starts at 0,
    // so if Awake found no camera, the first frame that has one applies the layout.
    if (camera != nullptr && camera->aspect() != appliedAspect_)
        Apply();
}

namespace {
void Pin(RectTransform* rect, Vec2 anchor) {
    if (rect == nullptr)
        return;
    // Both anchors on one point tie the label to a spot without stretching it; its own offset is
    // not touched.
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
}
void PlaceX(GameObject* object, float x) {
    if (object == nullptr)
        return;
    // Only x is replaced; y and z stay as they were.
    Vec3 p = object->transform().localPosition();
    p.x = x;
    object->transform().SetLocalPosition(p);
}
} // namespace

void BoardScreenLayout::Apply() {
    const Camera* camera = Camera::main();
    if (camera == nullptr)
        return;
    appliedAspect_ = camera->aspect();
    // With the default limit of 1.15, a 1920 by 1080 view (1.78) is landscape, while a square one
    // (1.0) is still portrait.
    isLandscape = appliedAspect_ >= landscapeAspect;
    const BoardArrangement& a = isLandscape ? landscape : portrait;
    // The orthographic size is half the visible height. A size of 5 at aspect 1.6 gives a width of
    // 16, so an x share of 0.25 places a part 4 units right of the centre.
    const float width = 2 * camera->orthographicSize * appliedAspect_;
    if (GameBoard* board = gameBoard.get()) {
        board->topPercentage = a.boardTop;
        board->bottomPercentage = a.boardBottom;
        board->paddingPercentage = a.boardPadding;
        PlaceX(board->gameObject(), a.boardX * width);
    }
    if (WordGrid* grid = wordGrid.get()) {
        grid->topPercentage = a.gridTop;
        grid->bottomPercentage = a.gridBottom;
        grid->sidePercentage = a.gridSide;
        PlaceX(grid->gameObject(), a.gridX * width);
    }
    Pin(hintText.get(), a.hintAnchor);
    Pin(selectedWordText.get(), a.wordAnchor);
}

} // namespace wb
