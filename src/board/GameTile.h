#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RunStatic.h"

#include <memory>
#include <vector>

namespace wb {

class AudioClip;
class SpriteRenderer;
class TextMesh;
class TileSettings;
struct Sprite;

// One letter tile of the word boards, on the letter board and in the answer grid alike: its letter,
// its skin (one of the tileSettings children, the player's stored skin number) and its letter face
// (one of eight text meshes, the stored face number). The letter is kept lower case and shown upper
// case.
class GameTile : public Component {
    WB_COMPONENT(GameTile, Component)
public:
    static void Describe(ClassInfo<GameTile>& c);

    static constexpr const char* TILE_SPRITE_KEY = "selectedTileSpriteNumber";
    static constexpr const char* LETTER_TEXT_KEY = "selectedLetterTextNumber";
    static constexpr int DEFAULT_TILE_SPRITE_NUMBER = 2;
    static constexpr int DEFAULT_LETTER_TEXT_NUMBER = 1;
    static constexpr int FACE_COUNT = 8;

    Ref<SpriteRenderer> tileSprite; // the tile's picture
    std::shared_ptr<Sprite> normalSprite, selectedSprite;
    // The eight letter faces; the stored face number shows one of them.
    Ref<TextMesh> LetterText1, LetterText2, LetterText3, LetterText4, LetterText5, LetterText6, LetterText7,
        LetterText8;
    std::vector<Ref<TileSettings>> tileSettings; // the skins, by skin number from 1
    Ref<TileSettings> selectedTileSettings;      // the skin in use
    std::shared_ptr<AudioClip> selectedSound;
    // A selected tile also rises and shows this mark, so colour is never the only sign of it.
    Ref<GameObject> body;   // the part that rises (picture and letters)
    float selectedLift = 0; // local units the body rises while selected
    Ref<GameObject> selectedMark;

    int rowIndex = 0, colIndex = 0;

    // Class-wide copies of the stored choices, as last read or set.
    static RunStatic<int> selectedLetterTextNumber;
    static RunStatic<int> selectedTileSpriteNumber;

    // --- The player's stored choices --------------------------------------------------------------
    static int GetSelectedTileSpriteNumber(); // 1-based skin number
    static void SetSelectedTileSpriteNumber(int number);
    static int GetSelectedLetterTextNumber(); // face number, 1 to 8 when valid
    static void SetSelectedLetterTextNumber(int number);

    // --- Called by the letter board and the answer grid -------------------------------------------
    int TileIndex() const { return tileIndex; } // row x board size + column
    void SetTileIndex(int index) { tileIndex = index; }
    char16_t Letter() const { return letter; }
    // Lower-cases the letter and shows it upper case on every face.
    void SetLetter(char16_t newLetter);
    TextMesh* LetterText() const; // the face in use
    bool Selected() const { return selected; }
    bool Found() const { return found; }
    void SetFound(bool isFound) { found = isFound; }
    // The width of the tile picture in world units, as drawn now; 0 without a picture.
    float Size() const;

    // Plays the selected sound when selecting; picture, tints, lift and mark follow the state.
    void SetSelected(bool isSelected);
    // Takes the stored skin and face (an out-of-range skin shows skin 1, an out-of-range face keeps the
    // face in use) and tints for the selected state. Runs whenever the tile is shown.
    void Reskin();
    // Picture and mark on this drawing layer and order, the letter just above them.
    void SetSortingOrder(const std::string& layer, int order);

    // --- Engine ----------------------------------------------------------------------------------
    void OnEnable() override;

private:
    Ref<TextMesh> Face(int number) const; // 1 to 8
    void ApplyLook();

    int tileIndex = 0;
    char16_t letter = 0;
    bool selected = false;
    bool found = false;
    Ref<TextMesh> letterText;
    Vec3 bodyRestPosition;
    bool bodyRestKnown = false;
};

} // namespace wb
