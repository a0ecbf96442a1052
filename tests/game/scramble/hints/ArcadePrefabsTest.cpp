/*
 * Plays a round with the shipped tile, hint row and look panel, to check that the prefabs fit
 * together and that their buttons and toggles reach the game. SetUp registers the UI component
 * types and loads the tile. BuildShippedRound then puts the prefabs into the fixture's round, and
 * must run before StartGame deals the tiles. The tests find parts of the prefabs by path, so
 * renaming a child object there breaks them.
 */
#include "audio/SoundFxManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRegistry.h"
#include "game/scramble/hints/HintTestSupport.h"
#include "scramble/TRVFontSelectionToggle.h"
#include "scramble/TRVTileSelectionToggle.h"
#include "scramble/TextFormat.h"

namespace wb::test {
namespace {

// The shipped hint row and look panel over a round of the shipped tile.
class ArcadePrefabsTest : public HintRoundTest {
protected:
    void SetUp() override {
        HintRoundTest::SetUp();
        RegisterUiComponents(TypeRegistry::Global());
        shippedTile = Resources::LoadPrefab("prefabs/ArcadeTile");
        ASSERT_TRUE(shippedTile);
    }

    // The round as the arcade scene names it, so the hint button finds it.
    void BuildShippedRound() {
        BuildRound("", "");
        controller->gameObject()->SetName("GameController");
        // Replaced before StartGame, so that the tiles dealt are the shipped ones whose styles and
        // fonts the look panel is compared with.
        board->tilePrefab = shippedTile;
        GameObject* row = SceneManager::Instantiate("prefabs/ArcadeHintRow");
        ASSERT_NE(row, nullptr) << Debug::Captured().back().text;
        // From here on the tests read slots from the shipped row, and the controller is pointed at
        // the same object below.
        hints = row->GetComponent<TRVHintController>();
        ASSERT_NE(hints, nullptr);
        controller->hintController = row;
        controller->hintCountText = row->transform().Find("HintButton/Count")->gameObject();
        panel = SceneManager::Instantiate("prefabs/ArcadeLookPanel");
        ASSERT_NE(panel, nullptr) << Debug::Captured().back().text;
    }
    // Finds a descendant by its slash-separated path below root. It uses EXPECT because gtest's
    // ASSERT macros return without a value and so do not compile in a function that returns a
    // pointer. A wrong path is reported with its name.
    GameObject* At(GameObject* root, const std::string& path) {
        Transform* t = root->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t != nullptr ? t->gameObject() : nullptr;
    }

    std::shared_ptr<const Prefab> shippedTile;
    GameObject* panel = nullptr;
};

TEST_F(ArcadePrefabsTest, TheLookPanelOffersEveryStyleAndFontOfTheTile) {
    BuildShippedRound();
    StartGame(3);
    TRVTile* tile = Tiles().front();
    auto* styles = At(panel, "Panel/Card/TileRow/TileStyles")->GetComponent<TRVTileSelectionToggle>();
    auto* fonts = At(panel, "Panel/Card/FontRow/Fonts")->GetComponent<TRVFontSelectionToggle>();
    ASSERT_NE(styles, nullptr);
    ASSERT_NE(fonts, nullptr);
    // The minimum sizes keep two empty lists from passing as equal. The equal sizes asserted next
    // make the shared index in both loops valid.
    ASSERT_GE(tile->tileSettings.size(), 3u);
    ASSERT_GE(tile->texts.size(), 3u);
    ASSERT_EQ(styles->Toggles().size(), tile->tileSettings.size());
    ASSERT_EQ(fonts->Toggles().size(), tile->texts.size());
    for (size_t i = 0; i < styles->Toggles().size(); ++i) {
        // A toggle's name is its index in the tile's list, so the order of the toggles in the
        // prefab must follow the order of the styles.
        EXPECT_EQ(styles->Toggles()[i]->name(), std::to_string(i));
        // Each choice shows the face of the style it picks.
        EXPECT_EQ(At(styles->Toggles()[i]->gameObject(), "Face")->GetComponent<Image>()->sprite,
                  tile->tileSettings[i]->sprite);
    }
    for (size_t i = 0; i < fonts->Toggles().size(); ++i) {
        EXPECT_EQ(fonts->Toggles()[i]->name(), std::to_string(i));
        // Each letter is drawn in the font it offers, so reordering the tile's texts without the
        // toggles fails here.
        EXPECT_EQ(At(fonts->Toggles()[i]->gameObject(), "Letter")->GetComponent<Text>()->fontName,
                  tile->texts[i]->fontName);
    }
}

TEST_F(ArcadePrefabsTest, TheLookPanelOpensSwitchesEveryTileAndCloses) {
    BuildShippedRound();
    GameObject::Create("SoundFxManager")->AddComponent<SoundFxManager>()->buttonClickSound = Clip("click");
    StartGame(3);
    Step();
    GameObject* box = At(panel, "Panel");
    EXPECT_FALSE(box->activeSelf());
    At(panel, "LookButton")->GetComponent<Button>()->Press();
    EXPECT_TRUE(box->activeSelf());
    // The selection components sit inside the box, which was inactive until the press. They get
    // this frame to start, and isStarted is asserted below before any toggle is clicked.
    Step();

    auto* styles = At(panel, "Panel/Card/TileRow/TileStyles")->GetComponent<TRVTileSelectionToggle>();
    auto* fonts = At(panel, "Panel/Card/FontRow/Fonts")->GetComponent<TRVFontSelectionToggle>();
    ASSERT_TRUE(styles->isStarted);
    EXPECT_TRUE(styles->Toggles()[0]->isOn());
    // The scene's own wiring: each toggle's action carries its index.
    for (int pick : {3, 1, 4}) {
        // The picks go down as well as up, and none repeats the one before, so every click has to
        // change the selection.
        styles->Toggles()[static_cast<size_t>(pick)]->OnPointerClick();
        EXPECT_EQ(TRVTile::GetSelectedTileSettingsIndex(), pick);
        // Compares pointers: each tile must use the very entry of its own list, not one that
        // merely looks alike.
        for (TRVTile* tile : Tiles())
            EXPECT_EQ(tile->activeTileSettings.get(), tile->tileSettings[static_cast<size_t>(pick)].get());
        // Exactly one toggle may be on, so a click must also turn off the previous choice.
        for (size_t i = 0; i < styles->Toggles().size(); ++i)
            EXPECT_EQ(styles->Toggles()[i]->isOn(), static_cast<int>(i) == pick);
    }
    // Index 5 needs at least six fonts in the prefab, more than the three the previous test asks
    // for.
    fonts->Toggles()[5]->OnPointerClick();
    EXPECT_EQ(TRVTile::GetSelectedFontIndex(), 5);
    for (TRVTile* tile : Tiles())
        EXPECT_EQ(tile->activeText.get(), tile->texts[5].get());
    // Only the glow of the chosen one shows.
    EXPECT_TRUE(At(fonts->Toggles()[5]->gameObject(), "Glow")->GetComponent<Image>()->enabled());
    EXPECT_FALSE(At(fonts->Toggles()[0]->gameObject(), "Glow")->GetComponent<Image>()->enabled());

    At(panel, "Panel/Card/TileRow/CloseButton")->GetComponent<Button>()->Press();
    EXPECT_FALSE(box->activeSelf());
    EXPECT_FALSE(Debug::Contains("UiEvent"));
}

TEST_F(ArcadePrefabsTest, TheHintRowHasSlotsForTheLongestWordAndItsButtonHints) {
    BuildShippedRound();
    EXPECT_EQ(hints->hintTiles.size(), 8u);
    StartGame(3);
    const std::string word = controller->currentWord;
    EXPECT_EQ(hints->SlotText(0), "") << "an unrevealed letter is a blank slot";
    EXPECT_EQ(GetLabel(controller->hintCountText.get()), "16");

    Button* button = At(hints->gameObject(), "HintButton")->GetComponent<Button>();
    // One press more than the word has letters. The fourth reveals nothing and costs nothing, so
    // the count ends at 16 - 3 = 13 and not 12.
    for (int i = 1; i <= 4; ++i)
        button->Press();
    EXPECT_FALSE(Debug::Contains("UiEvent")) << "the button reaches the round";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(hints->SlotText(i), word.substr(static_cast<size_t>(i), 1));
    EXPECT_EQ(GetLabel(controller->hintCountText.get()), "13");
    // Of the eight slots, only the three that the word needs may be active.
    int shown = 0;
    for (const auto& slot : hints->hintTiles)
        shown += slot->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);
}

} // namespace
} // namespace wb::test
