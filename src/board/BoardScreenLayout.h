#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace wb {

class GameBoard;
class RectTransform;
class WordGrid;

// Where the board screen's parts go on one shape of screen. Shares are of the visible world (as the
// letter board and the answer grid read them); x places are shares of the visible world width from
// the centre; anchors are points of the canvas (0 to 1 from the bottom left) that the labels keep their
// own offsets from (a label under the top bar pins to the top edge, so it clears the bar at any size).
struct BoardArrangement {
    float boardTop = 0.44f, boardBottom = 0.03f, boardPadding = 0.04f, boardX = 0;
    float gridTop = 0.14f, gridBottom = 0.62f, gridSide = 0.04f, gridX = 0;
    Vec2 hintAnchor{0.5f, 0.88f};
    Vec2 wordAnchor{0.5f, 0.59f};
};

template <> struct FieldCodec<BoardArrangement> {
    static bool Read(const Value& v, BoardArrangement& out, LoadContext& ctx, std::string& error);
    static Value Write(const BoardArrangement& a);
};

// Puts the letter board and the answer grid one above the other on a tall screen and side by side on
// a wide one, where stacking them would leave the letters small, and moves the hint and
// selected-letter labels with them. Applied when the scene starts (before the first board is laid
// out) and whenever the screen changes shape; the board and the grid lay themselves out again.
class BoardScreenLayout : public Component {
    WB_COMPONENT(BoardScreenLayout, Component)
public:
    static void Describe(ClassInfo<BoardScreenLayout>& c);

    Ref<GameBoard> gameBoard;
    Ref<WordGrid> wordGrid;
    Ref<RectTransform> hintText, selectedWordText;
    BoardArrangement portrait, landscape;
    float landscapeAspect = 1.15f; // a camera this much wider than tall takes the landscape arrangement

    bool isLandscape = false;

    void Apply();

    void Awake() override;
    void Update() override;

private:
    float appliedAspect_ = 0;
};

} // namespace wb
