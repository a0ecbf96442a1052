/*
 * Makes the letter board act as one selectable item of the UI. Moves and submits are forwarded to
 * the board, whose answer to a move is returned to the caller. Each LateUpdate measures the active
 * tiles through the camera and fits this object's rectangle around them, so navigation finds the
 * board where its letters are drawn, and then hides the board's cursor if the selection has just
 * left.
 */
#include "board/BoardFocus.h"

#include "board/GameBoard.h"
#include "board/GameTile.h"
#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>

namespace wb {

void BoardFocus::Describe(ClassInfo<BoardFocus>& c) {
    WB_FIELD(c, gameBoard);
}

void BoardFocus::Start() {
    // Taking the keyboard's focus is its only look: no tint, no graphic.
    transition = SelectableTransition::None;
    FollowBoard();
}

bool BoardFocus::OnMove(MoveDirection direction) {
    GameBoard* board = gameBoard.get();
    if (board == nullptr || !board->isActiveAndEnabled())
        return false;
    switch (direction) {
    case MoveDirection::Up:
        // Steps are given as row, then column, with rows counted downwards.
        return board->MoveCursor(-1, 0);
    case MoveDirection::Down:
        return board->MoveCursor(1, 0);
    case MoveDirection::Left:
        return board->MoveCursor(0, -1);
    case MoveDirection::Right:
        return board->MoveCursor(0, 1);
    }
    return false;
}

void BoardFocus::OnSubmit() {
    if (GameBoard* board = gameBoard.get(); board != nullptr && board->isActiveAndEnabled())
        board->SubmitCursorLetter();
}

void BoardFocus::FollowBoard() {
    GameBoard* board = gameBoard.get();
    auto* rect = GetComponent<RectTransform>();
    const Camera* camera = Camera::main();
    const GameObject* parent = gameObject()->parent();
    const auto* area = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    if (board == nullptr || rect == nullptr || camera == nullptr || area == nullptr)
        return;
    // The bounds start inside out, so the first corner replaces all four. If no tile is active
    // they stay that way, and the test after the loop leaves the rectangle as it was.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Ref<GameTile>& tile : board->boardTiles) {
        if (!tile || !tile->gameObject()->activeInHierarchy())
            continue;
        const Vec3 at = tile->transform().position();
        const float half = tile->Size() / 2;
        // Two opposite corners are enough for the extent while a tile's edges run along the
        // screen's axes.
        for (const Vec3 corner : {at - Vec3(half, half, 0), at + Vec3(half, half, 0)}) {
            const Vec3 screen = camera->WorldToScreenPoint(corner);
            Vec2 local;
            // One corner that cannot be mapped ends the whole update, which keeps the previous
            // rectangle instead of one built from part of the tiles.
            if (!area->ScreenPointToLocal(screen.xy(), local))
                return;
            x0 = std::min(x0, local.x), x1 = std::max(x1, local.x);
            y0 = std::min(y0, local.y), y1 = std::max(y1, local.y);
        }
    }
    if (x0 > x1)
        return;
    // Placed in the parent's own space: anchors and pivot at the parent's pivot point.
    const Rect parentRect = area->rect();
    // A parent rectangle with x -960 and width 1920 gives 960 / 1920 = 0.5. The lower limit on the
    // size avoids a division by zero for a collapsed parent.
    const Vec2 pivot(-parentRect.x / std::max(parentRect.width, 1e-6f),
                     -parentRect.y / std::max(parentRect.height, 1e-6f));
    rect->anchorMin = rect->anchorMax = pivot;
    rect->pivot = Vec2(0.5f, 0.5f);
    rect->anchoredPosition = Vec2((x0 + x1) / 2, (y0 + y1) / 2);
    // With both anchors on one point, the size delta is the full size.
    rect->sizeDelta = Vec2(x1 - x0, y1 - y0);
}

void BoardFocus::LateUpdate() {
    FollowBoard();
    // The cursor shows while the keys are on the board; it goes when they move on to a button.
    const bool selected = IsSelected();
    // Acts only on a change, so a cursor shown by other means while this is not selected is not
    // hidden again every frame.
    if (selected != wasSelected_) {
        wasSelected_ = selected;
        if (GameBoard* board = gameBoard.get(); board != nullptr && !selected)
            board->HideCursor();
    }
}

} // namespace wb
