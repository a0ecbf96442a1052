/*
 * Keeps a letter tile's appearance in step with its letter, its selected state and the two look
 * numbers held in Preferences. Reskin, run on every enable, picks the skin and the letter face and
 * ends in ApplyLook; SetSelected ends there too, so tint, mark and lift are set in one place. The
 * stored numbers are read afresh by each Reskin, so a tile that is already enabled keeps its old
 * look after a setter until Reskin runs again.
 */
#include "board/GameTile.h"

#include "audio/SoundFxManager.h"
#include "board/TileSettings.h"
#include "engine/ClassInfo.h"
#include "engine/Math.h"
#include "engine/Preferences.h"
#include "engine/RunStatic.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "scramble/TRVTile.h" // the one-character codec that dumps show letters with

namespace wb {

RunStatic<int> GameTile::selectedLetterTextNumber(DEFAULT_LETTER_TEXT_NUMBER);
RunStatic<int> GameTile::selectedTileSpriteNumber(1);

namespace {
// Changes A to Z only; any other character, accented letters included, passes through as it is.
char16_t LowerLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}
// 'q' gives "Q" and '7' gives "7", while 0 and codes from 0x80 up give an empty string, so a tile
// without a letter shows a blank face.
std::string UpperText(char16_t c) {
    if (c >= u'a' && c <= u'z')
        return std::string(1, static_cast<char>(c - u'a' + 'A'));
    if (c > 0 && c < 0x80)
        return std::string(1, static_cast<char>(c));
    return "";
}
} // namespace

void GameTile::Describe(ClassInfo<GameTile>& c) {
    WB_FIELD(c, tileSprite);
    WB_FIELD(c, normalSprite);
    WB_FIELD(c, selectedSprite);
    WB_FIELD(c, LetterText1);
    WB_FIELD(c, LetterText2);
    WB_FIELD(c, LetterText3);
    WB_FIELD(c, LetterText4);
    WB_FIELD(c, LetterText5);
    WB_FIELD(c, LetterText6);
    WB_FIELD(c, LetterText7);
    WB_FIELD(c, LetterText8);
    WB_FIELD(c, tileSettings);
    WB_FIELD(c, selectedSound);
    WB_FIELD(c, body);
    WB_FIELD(c, selectedLift);
    WB_FIELD(c, selectedMark);
    WB_STATE(c, selectedTileSettings);
    WB_STATE(c, rowIndex);
    WB_STATE(c, colIndex);
    WB_STATE(c, tileIndex);
    WB_STATE(c, letter);
    WB_STATE(c, selected);
    WB_STATE(c, found);
    WB_STATE(c, letterText);
    WB_OPERATION(c, Reskin);
}

// Reads Preferences on each call and refreshes the class-wide copy. The number comes back
// unchecked; Reskin does the range check.
int GameTile::GetSelectedTileSpriteNumber() {
    selectedTileSpriteNumber = Preferences::GetInt(TILE_SPRITE_KEY, DEFAULT_TILE_SPRITE_NUMBER);
    return selectedTileSpriteNumber;
}
void GameTile::SetSelectedTileSpriteNumber(int number) {
    selectedTileSpriteNumber = number;
    Preferences::SetInt(TILE_SPRITE_KEY, number);
}
int GameTile::GetSelectedLetterTextNumber() {
    selectedLetterTextNumber = Preferences::GetInt(LETTER_TEXT_KEY, DEFAULT_LETTER_TEXT_NUMBER);
    return selectedLetterTextNumber;
}
void GameTile::SetSelectedLetterTextNumber(int number) {
    selectedLetterTextNumber = number;
    Preferences::SetInt(LETTER_TEXT_KEY, number);
}

void GameTile::OnEnable() {
    Reskin();
}

Ref<TextMesh> GameTile::Face(int number) const {
    const Ref<TextMesh>* faces[FACE_COUNT] = {&LetterText1, &LetterText2, &LetterText3, &LetterText4,
                                              &LetterText5, &LetterText6, &LetterText7, &LetterText8};
    // Numbers count from 1, so face 8 is faces[7]. A number out of range gives an empty Ref, just
    // as an unassigned face does, and callers test for both at once.
    return (number >= 1 && number <= FACE_COUNT) ? *faces[number - 1] : Ref<TextMesh>();
}

TextMesh* GameTile::LetterText() const {
    return letterText.get();
}

void GameTile::SetLetter(char16_t newLetter) {
    letter = LowerLetter(newLetter);
    const std::string text = UpperText(letter);
    // Hidden faces get the text as well, so whichever face is shown later already carries the
    // letter.
    for (int f = 1; f <= FACE_COUNT; ++f) {
        if (Ref<TextMesh> face = Face(f))
            face->text = text;
    }
}

float GameTile::Size() const {
    return tileSprite ? tileSprite->bounds().size().x : 0.0f;
}

void GameTile::Reskin() {
    if (!tileSettings.empty()) {
        int n = GetSelectedTileSpriteNumber();
        // With a single skin in the list, the default number 2 falls back to 1 and so to
        // tileSettings[0]. The stored preference is left as it was.
        if (n < 1 || n > static_cast<int>(tileSettings.size()))
            n = 1;
        selectedTileSettings = tileSettings[static_cast<size_t>(n - 1)];
        if (selectedTileSettings) {
            // The skin's one sprite replaces both pictures, so with a skin the selected state
            // shows through tint, lift and mark. An empty entry in the list leaves the earlier
            // sprites in place.
            normalSprite = selectedTileSettings->sprite;
            selectedSprite = selectedTileSettings->sprite;
        }
    }

    const int f = GetSelectedLetterTextNumber();
    // letterText moves only to a face that exists: a stored 9 on a tile showing face 3 leaves face
    // 3 in use.
    if (Ref<TextMesh> face = Face(f)) {
        face->text = UpperText(letter);
        letterText = face;
    } else if (!letterText) {
        // Nothing shown yet and a face number that names none: the first face, so the letter is seen.
        letterText = Face(1);
    }
    for (int i = 1; i <= FACE_COUNT; ++i) {
        if (Ref<TextMesh> face = Face(i))
            face->gameObject()->SetActive(face == letterText.get());
    }
    ApplyLook();
}

void GameTile::SetSelected(bool isSelected) {
    selected = isSelected;
    // The sound plays on each call with true, even if the tile was selected already; deselecting
    // is silent.
    if (isSelected && selectedSound) {
        if (SoundFxManager* sounds = SoundFxManager::GetInstance())
            sounds->Play(selectedSound);
    }
    ApplyLook();
}

void GameTile::ApplyLook() {
    TileSettings* skin = selectedTileSettings.get();
    if (tileSprite) {
        const std::shared_ptr<Sprite>& picture = selected ? selectedSprite : normalSprite;
        if (picture)
            tileSprite->sprite = picture;
        if (skin != nullptr)
            tileSprite->color = selected ? skin->selectedColor : skin->normalColor;
    }
    if (letterText && skin != nullptr)
        letterText->color = selected ? skin->selectedTextColor : skin->normalTextColor;
    if (selectedMark)
        selectedMark->SetActive(selected);
    if (body) {
        // The rest position is taken once, before the first lift, and every later position is
        // computed from it. With rest y 0 and lift 0.2, selecting twice still gives 0.2, not 0.4.
        // A move made to the body elsewhere is undone by the next call.
        if (!bodyRestKnown) {
            bodyRestPosition = body->transform().localPosition();
            bodyRestKnown = true;
        }
        Vec3 p = bodyRestPosition;
        if (selected)
            p.y += selectedLift;
        body->transform().SetLocalPosition(p);
    }
}

// Order 5 puts the mark at 4, the picture at 5 and the letters at 6, so overlapping tiles on one
// layer need orders at least three apart to keep from mixing.
void GameTile::SetSortingOrder(const std::string& layer, int order) {
    if (tileSprite) {
        tileSprite->sortingLayerName = layer;
        tileSprite->sortingOrder = order;
    }
    for (int f = 1; f <= FACE_COUNT; ++f) {
        if (Ref<TextMesh> face = Face(f)) {
            face->sortingLayerName = layer;
            face->sortingOrder = order + 1;
        }
    }
    if (selectedMark) {
        if (auto* mark = selectedMark->GetComponent<SpriteRenderer>()) {
            mark->sortingLayerName = layer;
            mark->sortingOrder = order - 1;
        }
    }
}

} // namespace wb
