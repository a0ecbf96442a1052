/*
 * Checks how a board tile takes its look from the stored preferences, and how the option toggles
 * store that look. A tile reads its skin and its letter face when it is shown or reskinned, so the
 * tests store a number first and then show the tile. The toggle tests build a group under a
 * chooser, let it display the stored choice, then switch a toggle and read the preference back.
 * Both halves meet in the same two preference keys, whose numbers count from 1.
 */
#include "game/board/BoardFixture.h"

#include "board/FontSelectionToggle.h"
#include "board/TileSelectionToggle.h"
#include "board/TileSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace wb::test {
namespace {

// The shipped tile: six skins (Wood, Cream, Leaf, Sky, Carrot, Berry) and the eight faces.
class GameTileTest : public BoardTest {
protected:
    // Each call makes another tile from the prefab. The preferences to be tested must be stored
    // before the call, since the look is read as the tile is switched on.
    GameTile* Show() {
        GameObject* object = SceneManager::Instantiate("prefabs/BoardTile");
        GameTile* tile = object->GetComponent<GameTile>();
        tile->SetLetter(u'Q');
        object->SetActive(false);
        object->SetActive(true); // shown again: the stored look applies
        return tile;
    }
    // Each skin's settings sit on an object named after the skin, which is how the tests tell them
    // apart.
    static std::string SkinOf(const GameTile* tile) {
        return tile->selectedTileSettings->gameObject()->name();
    }
    // Finds the number in the object name of the face that carries the letter, such as 4 for
    // "Face4". Returns 0 if no name fits.
    static int ShownFace(const GameTile* tile) {
        int shown = 0;
        for (int f = 1; f <= GameTile::FACE_COUNT; ++f) {
            if (tile->LetterText()->gameObject()->name() == "Face" + std::to_string(f))
                shown = f;
        }
        return shown;
    }
};

TEST_F(GameTileTest, TheStoredSkinIsShownAndAnOutOfRangeOneShowsTheFirst) {
    EXPECT_EQ(SkinOf(Show()), "Cream"); // nothing stored: skin 2
    const struct {
        int stored;
        const char* skin;
    } cases[] = {{1, "Wood"}, {3, "Leaf"}, {6, "Berry"}, {0, "Wood"}, {7, "Wood"}, {-2, "Wood"}};
    // The skins are numbered 1 to 6; 0, 7 and -2 all fall back to the first.
    for (const auto& c : cases) {
        Preferences::SetInt("selectedTileSpriteNumber", c.stored);
        GameTile* tile = Show();
        EXPECT_EQ(SkinOf(tile), c.skin) << c.stored;
        EXPECT_EQ(tile->tileSprite->sprite, tile->selectedTileSettings->sprite) << c.stored;
        // The fallback affects the display alone: the stored number is not corrected.
        EXPECT_EQ(GameTile::selectedTileSpriteNumber.get(), c.stored);
    }
}

TEST_F(GameTileTest, TheStoredFaceIsTheOnlyOneShownAndAnUnknownOneKeepsTheFaceInUse) {
    GameTile* tile = Show();
    EXPECT_EQ(ShownFace(tile), 1);
    Preferences::SetInt("selectedLetterTextNumber", 4);
    tile->Reskin();
    EXPECT_EQ(ShownFace(tile), 4);
    EXPECT_EQ(tile->LetterText()->text, "Q");
    // The letter is kept in lower case although "Q" was set, while the text shows the capital.
    EXPECT_EQ(tile->Letter(), u'q');
    int shown = 0;
    // Counts the faces really visible: changing from face 1 to 4 must also switch the old one off,
    // or two letters would overlap.
    for (TextMesh* face : tile->gameObject()->GetComponentsInChildren<TextMesh>())
        shown += face->gameObject()->activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    // The faces run from 1 to 8. Unlike a skin, which falls back to the first, an unknown face
    // leaves the present one in place.
    for (int unknown : {9, 0, -1}) {
        Preferences::SetInt("selectedLetterTextNumber", unknown);
        tile->Reskin();
        EXPECT_EQ(ShownFace(tile), 4) << unknown;
    }
    // A tile shown for the first time with an unknown face still shows its letter.
    EXPECT_EQ(ShownFace(Show()), 1);
}

TEST_F(GameTileTest, SelectingTintsLiftsAndMarksTheTile) {
    Preferences::SetInt("selectedTileSpriteNumber", 2);
    GameTile* tile = Show();
    const TileSettings& skin = *tile->selectedTileSettings;
    // Read before selecting, because the lift is relative to it and deselecting has to bring the
    // body back to exactly this height.
    const float restY = tile->body->transform().localPosition().y;
    Sounds();
    tile->SetSelected(true);
    EXPECT_EQ(tile->tileSprite->color, skin.selectedColor);
    EXPECT_EQ(tile->LetterText()->color, skin.selectedTextColor);
    EXPECT_TRUE(tile->selectedMark->activeSelf());
    EXPECT_NEAR(tile->body->transform().localPosition().y, restY + tile->selectedLift, 1e-5);
    EXPECT_TRUE(Has(SoundNames(), "tile_select"));
    tile->SetSelected(false);
    EXPECT_EQ(tile->tileSprite->color, skin.normalColor);
    EXPECT_EQ(tile->LetterText()->color, skin.normalTextColor);
    EXPECT_FALSE(tile->selectedMark->activeSelf());
    EXPECT_NEAR(tile->body->transform().localPosition().y, restY, 1e-5);
    // Only selecting makes a sound; putting the tile back is silent.
    EXPECT_TRUE(SoundNames().empty());
}

// --- The options' toggles ------------------------------------------------------------------------

class LookToggleTest : public BoardTest {
protected:
    // A toggle group of `names` under a chooser; each toggle reports its number when it changes.
    template <class Chooser> Chooser* Group(const std::vector<std::string>& names, bool byPosition) {
        GameObject* object = GameObject::Create("Looks");
        // Kept inactive while the toggles are added, so that the chooser finds the complete group
        // when it is switched on below.
        object->SetActive(false);
        ToggleGroup* group = object->AddComponent<ToggleGroup>();
        Chooser* chooser = object->AddComponent<Chooser>();
        for (size_t i = 0; i < names.size(); ++i) {
            GameObject* child = GameObject::Create(names[i], object);
            child->AddComponent<RectTransform>();
            Toggle* toggle = child->AddComponent<Toggle>();
            toggle->SetGroup(group);
            UiCall call;
            call.targetPath = "Looks";
            call.target = object;
            call.operation = "OnSelectionChanged";
            call.hasArgument = true;
            // By position the argument is i + 1, so the third toggle reports 3. Otherwise the name
            // itself is the number, and std::stoi throws if it is not one.
            call.argument = byPosition ? static_cast<int>(i) + 1 : std::stoi(names[i]);
            toggle->onValueChanged.calls.push_back(call);
            toggles.push_back(toggle);
        }
        SoundFxManager::GetInstance()->buttonClickSound = Clip("click");
        Step();
        // Clears the sounds made so far, so that a click heard later comes from showing the group
        // or from the test's own switch.
        Sounds();
        object->SetActive(true);
        Step();
        return chooser;
    }
    // Gives positions counted from 0, one less than the stored number when the toggles go by
    // position.
    std::vector<int> On() const {
        std::vector<int> on;
        for (size_t i = 0; i < toggles.size(); ++i) {
            if (toggles[i]->isOn())
                on.push_back(static_cast<int>(i));
        }
        return on;
    }
    std::vector<Toggle*> toggles;
};

TEST_F(LookToggleTest, SkinTogglesShowAndStoreTheSkinByPosition) {
    Preferences::SetInt("selectedTileSpriteNumber", 2);
    Group<TileSelectionToggle>({"Wood", "Cream", "Leaf"}, true);
    EXPECT_EQ(On(), (std::vector<int>{1}));
    EXPECT_TRUE(SoundNames().empty()); // showing the stored choice neither clicks nor stores
    // The group switches toggle 1 off in the same move, so both report a change. The chooser must
    // act on the one that is now on.
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(Preferences::GetInt("selectedTileSpriteNumber"), 3); // not the 2 switched off with it
    EXPECT_EQ(On(), (std::vector<int>{2}));
    EXPECT_TRUE(Has(SoundNames(), "click"));
}

TEST_F(LookToggleTest, FaceTogglesGoByTheirNames) {
    Preferences::SetInt("selectedLetterTextNumber", 5);
    // The names are out of order so that number and position differ: the stored 5 lights position
    // 1, and position 0 stores 8.
    Group<FontSelectionToggle>({"8", "5", "1"}, false);
    EXPECT_EQ(On(), (std::vector<int>{1}));
    toggles[0]->SetIsOn(true);
    EXPECT_EQ(Preferences::GetInt("selectedLetterTextNumber"), 8);
}

} // namespace
} // namespace wb::test
