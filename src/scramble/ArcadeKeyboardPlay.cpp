/*
 * Plays the tile row from the keyboard by turning keys into taps on the board. Update reads Space,
 * Backspace and letters, while OnMove and OnSubmit bring in steering and confirming; picks and
 * typed letters move tiles through TapTile, and only while InPlay holds. The row is built afresh
 * from the board's active tiles at each use, and lastRow_ keeps the order this control last left,
 * so that a change made elsewhere restarts the typed word. LateUpdate keeps the control on the
 * highlighted tile.
 */
#include "scramble/ArcadeKeyboardPlay.h"

#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "scramble/TRVGameBoard.h"
#include "scramble/TRVGameController.h"
#include "scramble/TRVTile.h"

#include <algorithm>
#include <cctype>

namespace wb::Tarvolin {

namespace {
// The letter whose key went down this frame, in upper case; 0 for none.
char LetterKeyDown() {
    // Relies on the key codes A to Z being consecutive: D lies 3 past A and gives 'A' + 3. When
    // several letters go down in one frame, the first in the alphabet wins.
    for (int k = static_cast<int>(KeyCode::A); k <= static_cast<int>(KeyCode::Z); ++k) {
        if (Input::GetKeyDown(static_cast<KeyCode>(k)))
            return static_cast<char>('A' + (k - static_cast<int>(KeyCode::A)));
    }
    return 0;
}
} // namespace

void ArcadeKeyboardPlay::Describe(ClassInfo<ArcadeKeyboardPlay>& c) {
    WB_FIELD(c, board);
    WB_STATE(c, highlightIndex);
    WB_STATE(c, placedCount);
    WB_OPERATION(c, MoveHighlight);
    WB_OPERATION(c, PickHighlighted);
    WB_OPERATION(c, TakeBackLetter);
}

// Inactive and null tiles are left out, so an index into this row, such as highlightIndex, need
// not match an index into tilesList.
std::vector<TRVTile*> ArcadeKeyboardPlay::Row() const {
    std::vector<TRVTile*> row;
    if (!board)
        return row;
    for (const Ref<TRVTile>& tile : board->tilesList) {
        if (tile && tile->gameObject()->activeInHierarchy())
            row.push_back(tile.get());
    }
    return row;
}

// Compares the tiles themselves and their order, not their letters, so a swap of two tiles with
// the same letter counts as a change too.
bool ArcadeKeyboardPlay::RowChangedElsewhere() const {
    const std::vector<TRVTile*> row = Row();
    if (row.size() != lastRow_.size())
        return true;
    for (size_t i = 0; i < row.size(); ++i) {
        if (lastRow_[i].get() != row[i])
            return true;
    }
    return false;
}

void ArcadeKeyboardPlay::RememberRow() {
    lastRow_.clear();
    for (TRVTile* tile : Row())
        lastRow_.emplace_back(tile);
}

void ArcadeKeyboardPlay::TakeFocus() {
    EventSystem* events = EventSystem::current();
    if (events == nullptr)
        return;
    GameObject* before = events->currentSelectedGameObject();
    // Focus that is here but was given by the pointer is set again, so that the mark shows once
    // keys are used.
    if (before == gameObject() && !events->selectedByPointer())
        return;
    events->SetSelectedGameObject(gameObject());
    // The control the focus came from drops its mark now, not a frame late.
    if (before != nullptr && before != gameObject()) {
        for (Selectable* s : before->GetComponents<Selectable>())
            s->ApplyTransition();
    }
    ApplyTransition();
}

void ArcadeKeyboardPlay::MoveHighlight(int step) {
    const int count = static_cast<int>(Row().size());
    if (count == 0)
        return;
    // The highlight stops at the ends instead of wrapping: with 5 tiles, a step right from index 4
    // stays at 4.
    highlightIndex = std::clamp(highlightIndex + step, 0, count - 1);
    TakeFocus();
    FollowRow();
}

// A round can only be found through the board, so a true result also means that board and its
// gameController are set; the callers use both without further checks.
bool ArcadeKeyboardPlay::InPlay() const {
    const TRVGameController* round = board ? board->gameController.get() : nullptr;
    return round != nullptr && round->timeRunning && !round->isGameOver && !round->isPaused &&
           board->AcceptsInput();
}

void ArcadeKeyboardPlay::PickHighlighted() {
    const std::vector<TRVTile*> row = Row();
    if (row.empty() || !InPlay())
        return;
    TakeFocus();
    highlightIndex = std::clamp(highlightIndex, 0, static_cast<int>(row.size()) - 1);
    board->TapTile(row[static_cast<size_t>(highlightIndex)]);
    // The tap may have reordered the tiles, so the letters typed so far no longer count. The row
    // is recorded after the tap, so that this control's own change is not taken for one made
    // elsewhere.
    placedCount = 0;
    RememberRow();
}

bool ArcadeKeyboardPlay::TypeLetter(char letter) {
    if (!InPlay())
        return false;
    TRVGameController* round = board->gameController.get();
    std::vector<TRVTile*> row = Row();
    if (row.empty())
        return false;
    // Checked before placedCount serves as a slot, since an old count could lie past the end of a
    // row that has become shorter.
    if (RowChangedElsewhere() || placedCount >= static_cast<int>(row.size()))
        placedCount = 0;
    // The cast to unsigned char is needed because toupper is undefined for negative char values
    // other than EOF.
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    auto spells = [wanted](const TRVTile* tile) {
        const std::string text = tile->GetText();
        return text.size() == 1 && std::toupper(static_cast<unsigned char>(text[0])) == wanted;
    };
    const auto slot = static_cast<size_t>(placedCount);
    // The search starts at the slot being filled, so placed tiles are not taken again. In the row
    // T A C, typing C finds index 2 and swaps it with slot 0, giving C A T; typing A then finds
    // index 1, its own slot, and needs no taps.
    const auto found = std::find_if(row.begin() + static_cast<std::ptrdiff_t>(slot), row.end(), spells);
    if (found == row.end())
        return false;
    TakeFocus();
    // A tile lifted by an earlier pick is let go first, so the two taps below make exactly one swap.
    round->DeselectTile();
    if (*found != row[slot]) {
        board->TapTile(*found);
        board->TapTile(row[slot]);
    }
    placedCount += 1;
    // After the last letter placedCount equals the row's size, one past the last index; with 5
    // tiles the count is 5 and the highlight rests on 4.
    highlightIndex = std::min(placedCount, static_cast<int>(row.size()) - 1);
    RememberRow();
    return true;
}

void ArcadeKeyboardPlay::TakeBackLetter() {
    if (!InPlay())
        return;
    if (RowChangedElsewhere())
        placedCount = 0;
    // Only the count steps back: the tiles stay where they are, and the next letter typed fills
    // this slot again. The lower bound matters at the start of a word, where 0 would become -1.
    placedCount = std::max(0, placedCount - 1);
    highlightIndex = placedCount;
    TakeFocus();
}

bool ArcadeKeyboardPlay::OnMove(MoveDirection direction) {
    // Letters that also steer (WASD are arrows too): typed, they are letters and steer nothing.
    if (LetterKeyDown() != 0)
        return true;
    if (direction == MoveDirection::Left) {
        MoveHighlight(-1);
        return true;
    }
    if (direction == MoveDirection::Right) {
        MoveHighlight(1);
        return true;
    }
    // Up and Down are reported as not handled, which lets the focus leave the row.
    return false;
}

void ArcadeKeyboardPlay::OnSubmit() {
    PickHighlighted();
}

void ArcadeKeyboardPlay::Update() {
    if (!board || !board->gameObject()->activeInHierarchy())
        return;
    // Tested before the keys, so a key pressed in the same frame as a click or during a touch
    // plays nothing here.
    if (Input::GetMouseButtonDown(0) || Input::touchCount() > 0) {
        // The player points: the highlight gives way until a key is used again.
        if (IsSelected()) {
            if (EventSystem* events = EventSystem::current())
                events->SelectByPointer(gameObject());
        }
        return;
    }
    if (Input::GetKeyDown(KeyCode::Space)) {
        PickHighlighted();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) {
        TakeBackLetter();
        return;
    }
    if (const char letter = LetterKeyDown(); letter != 0)
        TypeLetter(letter);
}

void ArcadeKeyboardPlay::LateUpdate() {
    FollowRow();
}

// The control takes the highlighted tile's place on the screen: the keys step from there to the
// board's buttons, its mark (a frame filling it) lies over that tile, and the pointing hand of the
// keyboard sits on it.
void ArcadeKeyboardPlay::FollowRow() {
    auto* rect = GetComponent<RectTransform>();
    const Camera* camera = Camera::main();
    const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    const std::vector<TRVTile*> row = Row();
    if (rect == nullptr || camera == nullptr || canvas == nullptr || row.empty())
        return;
    const float scale = canvas->scale();
    // The negated test also catches a NaN scale, before the division below.
    if (!(scale > 0))
        return;
    // The row may have shrunk since the highlight was last set.
    highlightIndex = std::clamp(highlightIndex, 0, static_cast<int>(row.size()) - 1);
    const TRVTile* tile = row[static_cast<size_t>(highlightIndex)];
    const float half = tile->GetSize() / 2;
    const Vec3 at = tile->transform().position();
    const Vec3 centre = camera->WorldToScreenPoint(at);
    // Half a tile is projected to pixels, doubled and divided by the canvas scale to give canvas
    // units: a centre at x 400 and a corner at 440 under scale 2 make a side of 2 * 40 / 2 = 40.
    // The position set below stays in screen pixels and is not divided.
    const Vec3 corner = camera->WorldToScreenPoint({at.x + half, at.y + half, 0});
    const float side = 2 * (corner.x - centre.x) / scale;
    rect->sizeDelta = {side, side};
    transform().SetPosition({centre.x, centre.y, transform().position().z});
}

} // namespace wb::Tarvolin
