#pragma once

#include "engine/Component.h"
#include "engine/FieldCodec.h"

#include <memory>
#include <string>
#include <vector>

namespace wb {
class AudioClip;
class SpriteRenderer;
class TextMesh;

// A tile's letter is shown and dumped as the one-character text it spells.
template <> struct FieldCodec<char16_t> {
    static bool Read(const Value& v, char16_t& out, LoadContext&, std::string& error);
    static Value Write(const char16_t& c);
};
} // namespace wb

namespace wb::Tarvolin {

class TRVGameController;
class TRVTileSettings;

// One letter tile of the arcade row: its letter, its look (one of the tile styles and one of the fonts,
// both the player's stored choice), its glide to a target x and its drawing order. The styles and the
// fonts are child objects; only the chosen one of each is shown.
class TRVTile : public Component {
    WB_COMPONENT(TRVTile, Component)
public:
    static void Describe(ClassInfo<TRVTile>& c);

    // The mark of a tile with nowhere to go.
    static constexpr float DEFAULT_TARGET_X_POS = -100000000.0f;
    static constexpr const char* TILE_SETTINGS_KEY = "selectedTileSettingsIndex";
    static constexpr const char* FONT_KEY = "selectedFontIndex";

    std::vector<Ref<TRVTileSettings>> tileSettings; // the styles, one child each
    std::vector<Ref<TextMesh>> texts;               // the letter in each font, one child each
    Ref<SpriteRenderer> tileSprite;                 // the face
    // Drawing orders of face and letter: at rest, as the first and the second tile of a tap-swap, and
    // while dragged.
    int spriteLayerIndex = 0, letterLayerIndex = 1;
    int spriteSwapLayerIndex = 4, letterSwapLayerIndex = 5;
    int spriteSwapLayerIndex2 = 2, letterSwapLayerIndex2 = 3;
    int spriteDragLayerIndex = 6, letterDragLayerIndex = 7;
    // The share of the face's width a letter may take: a wider one (a W in a wide face, a fall-back
    // font) is drawn smaller so it never runs to the tile's edges.
    float letterRoom = 0.8f;

    Ref<TRVTileSettings> activeTileSettings;
    Ref<TextMesh> activeText;
    char16_t character = u' ';
    bool isSelected = false;                   // the selected look; the round never turns it on
    float targetXPos = DEFAULT_TARGET_X_POS;   // world x the tile glides to
    bool shouldSignalHasReachedTarget = false; // tell the controller next frame
    Ref<TRVGameController> gameController;

    // --- The player's stored look (an index outside the lists picks the first entry) ----------
    static int GetSelectedTileSettingsIndex();
    static void SetSelectedTileSettingsIndex(int index);
    static int GetSelectedFontIndex();
    static void SetSelectedFontIndex(int index);

    // --- Called by the board and the round controller -----------------------------------------
    // Shows the stored style and font and applies letter and colours to them.
    void RefeshTileAppearance();
    void SetText(char16_t letter);
    std::string GetText() const;
    void SetSelected(bool selected);
    // The face's width in world units; 0 without a face.
    float GetSize() const;

    void SetTargetXPos(float x) { targetXPos = x; }
    // Glides to its target over the row instead of along it, rising `height` world units at the top
    // of its path: the one of two swapped tiles that passes over the other.
    void ArcToTarget(float height);
    bool HasTarget() const { return targetXPos != DEFAULT_TARGET_X_POS; }
    // The target, or where the tile is when it has none.
    float GetTargetXPos() const;
    bool IsOnTargetPosition() const;
    // Ends a glide at once (back in the row when it arced). A tile at rest stays where it is.
    void MoveToTargetPosNow();

    void SetSortingLayerToOriginal();
    void SetSortingLayerForDragging();
    // Depth 1 is the first tile of a tap-swap; any other depth the second.
    void SetSortingLayerForSwapping(int depth);

    std::shared_ptr<AudioClip> GetSelectedSound() const;
    std::shared_ptr<AudioClip> GetSwapSound() const;
    std::shared_ptr<AudioClip> GetReleaseSound() const;

    // --- Engine ----------------------------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void SetOrders(int spriteOrder, int letterOrder);
    void FitLetters();
    void FindController();

    // An arc in progress: where it began, the row's y it returns to, its height (0 for none).
    float arcStartX_ = 0, arcRestY_ = 0, arcHeight_ = 0;
};

} // namespace wb::Tarvolin
