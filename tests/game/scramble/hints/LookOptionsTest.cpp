#include "audio/SoundFxManager.h"
#include "engine/ui/Toggle.h"
#include "game/scramble/hints/HintTestSupport.h"
#include "scramble/TRVFontSelectionToggle.h"
#include "scramble/TRVTileSelectionToggle.h"

namespace wb::test {
namespace {

// A running 3-letter round (the test tile has three styles and two fonts), the two toggle groups as
// the options panel holds them, and the sound service for the clicks.
class LookOptionsTest : public HintRoundTest {
protected:
    template <class Group> Group* ToggleGroupOf(const std::string& name, int count) {
        GameObject* object = GameObject::Create(name);
        auto* group = object->AddComponent<Group>();
        for (int i = 0; i < count; ++i) {
            auto* toggle = GameObject::Create(std::to_string(i), object)->AddComponent<Toggle>();
            // Each toggle's change action names its own index, on and off alike.
            toggle->onValueChanged.AddListener([group, i](const Arg&) { group->OnSelectionChanged(i); });
        }
        return group;
    }

    void BuildPanel(int storedStyle, int storedFont) {
        Preferences::SetInt(TRVTile::TILE_SETTINGS_KEY, storedStyle);
        Preferences::SetInt(TRVTile::FONT_KEY, storedFont);
        GameObject* sounds = GameObject::Create("SoundFxManager");
        sounds->AddComponent<SoundFxManager>()->buttonClickSound = Clip("click");
        styles = ToggleGroupOf<TRVTileSelectionToggle>("TileStyles", 3);
        fonts = ToggleGroupOf<TRVFontSelectionToggle>("Fonts", 2);
    }

    static std::string OnToggles(const SelectionToggle& group) {
        std::string on;
        for (Toggle* t : group.Toggles())
            on += t->isOn() ? t->name() : "";
        return on;
    }
    Toggle* ToggleNamed(const SelectionToggle& group, const std::string& name) const {
        for (Toggle* t : group.Toggles()) {
            if (t->name() == name)
                return t;
        }
        ADD_FAILURE() << "no toggle " << name;
        return nullptr;
    }
    int Clicks() {
        int count = 0;
        for (const StartedSound& s : Sounds())
            count += s.clip == "click" ? 1 : 0;
        return count;
    }
    // Every tile shows style `style` and font `font`, and nothing else.
    void ExpectEveryTile(int style, int font) {
        ASSERT_FALSE(Tiles().empty());
        for (TRVTile* tile : Tiles()) {
            SCOPED_TRACE(tile->GetText());
            ASSERT_EQ(tile->activeTileSettings.get(), tile->tileSettings[static_cast<size_t>(style)].get());
            for (size_t i = 0; i < tile->tileSettings.size(); ++i)
                EXPECT_EQ(tile->tileSettings[i]->gameObject()->activeSelf(), static_cast<int>(i) == style)
                    << i;
            EXPECT_EQ(tile->tileSprite->sprite, tile->activeTileSettings->sprite);
            ASSERT_EQ(tile->activeText.get(), tile->texts[static_cast<size_t>(font)].get());
            for (size_t i = 0; i < tile->texts.size(); ++i)
                EXPECT_EQ(tile->texts[i]->gameObject()->activeSelf(), static_cast<int>(i) == font) << i;
        }
    }

    TRVTileSelectionToggle* styles = nullptr;
    TRVFontSelectionToggle* fonts = nullptr;
};

struct StartCase {
    int storedStyle, storedFont;
    const char* stylesOn;
    const char* fontsOn;
};

TEST_F(LookOptionsTest, StartShowsTheStoredChoiceWithoutClickingOrStoring) {
    const StartCase cases[] = {{1, 1, "1", "1"},
                               {0, 0, "0", "0"},
                               {2, 0, "2", "0"},
                               // An index no toggle stands for turns every toggle off.
                               {5, 7, "", ""}};
    for (const StartCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.storedStyle) + "/" + std::to_string(c.storedFont));
        FreshRun();
        BuildPanel(c.storedStyle, c.storedFont);
        // The scene's toggles may start in any state; start puts them right.
        ToggleNamed(*styles, "0")->SetIsOnWithoutNotify(true);
        Step();
        EXPECT_TRUE(styles->isStarted);
        EXPECT_TRUE(fonts->isStarted);
        EXPECT_EQ(OnToggles(*styles), c.stylesOn);
        EXPECT_EQ(OnToggles(*fonts), c.fontsOn);
        EXPECT_EQ(Clicks(), 0);
        EXPECT_EQ(TRVTile::GetSelectedTileSettingsIndex(), c.storedStyle);
        EXPECT_EQ(TRVTile::GetSelectedFontIndex(), c.storedFont);
        EXPECT_TRUE(Debug::Contains("selectedToggleIndex=" + std::to_string(c.storedStyle)));
    }
}

TEST_F(LookOptionsTest, ChoosingAStyleStoresItAndChangesEveryTileAtOnce) {
    BuildRound("", "");
    BuildPanel(1, 0);
    StartGame(3);
    Step();
    ExpectEveryTile(1, 0);
    Sounds();

    ToggleNamed(*styles, "2")->OnPointerClick();
    // No frame has passed: the whole row changed in the same step.
    EXPECT_EQ(TRVTile::GetSelectedTileSettingsIndex(), 2);
    ExpectEveryTile(2, 0);
    EXPECT_EQ(OnToggles(*styles), "2");
    // Turning "1" off on the way sent its own change action; the guard kept it from counting.
    EXPECT_EQ(Clicks(), 1);
    EXPECT_FALSE(styles->isToggling);

    ToggleNamed(*fonts, "1")->OnPointerClick();
    EXPECT_EQ(TRVTile::GetSelectedFontIndex(), 1);
    ExpectEveryTile(2, 1);
    EXPECT_EQ(OnToggles(*fonts), "1");
    EXPECT_EQ(Clicks(), 1);

    // Tiles dealt later come in the chosen look too.
    SolveCurrentWord();
    ExpectEveryTile(2, 1);
}

// The look panel over the round and the options screen each hold a group: a choice made in one shows
// in the other the next time it shows, without a click or a store.
TEST_F(LookOptionsTest, AGroupShowingAgainShowsAChoiceMadeElsewhere) {
    BuildRound("", "");
    BuildPanel(0, 0);
    auto* other = ToggleGroupOf<TRVTileSelectionToggle>("OtherTileStyles", 3);
    StartGame(3);
    Step();
    other->gameObject()->SetActive(false);
    ToggleNamed(*styles, "2")->OnPointerClick();
    Sounds();
    other->gameObject()->SetActive(true);
    EXPECT_EQ(OnToggles(*other), "2");
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(TRVTile::GetSelectedTileSettingsIndex(), 2);
}

TEST_F(LookOptionsTest, ClickingTheChosenToggleKeepsItChosen) {
    BuildRound("", "");
    BuildPanel(1, 0);
    StartGame(3);
    Step();
    ToggleNamed(*styles, "1")->OnPointerClick(); // flips it off; the action puts it back on
    EXPECT_EQ(OnToggles(*styles), "1");
    EXPECT_EQ(TRVTile::GetSelectedTileSettingsIndex(), 1);
    ExpectEveryTile(1, 0);
}

TEST_F(LookOptionsTest, ChangesBeforeStartOrWhileTogglingAreIgnored) {
    BuildPanel(1, 1);
    styles->OnSelectionChanged(2);
    fonts->OnSelectionChanged(0);
    EXPECT_EQ(TRVTile::GetSelectedTileSettingsIndex(), 1) << "before start";
    EXPECT_EQ(TRVTile::GetSelectedFontIndex(), 1) << "before start";
    Step();

    styles->isToggling = true;
    fonts->isToggling = true;
    styles->OnSelectionChanged(2);
    fonts->OnSelectionChanged(0);
    EXPECT_EQ(TRVTile::GetSelectedTileSettingsIndex(), 1);
    EXPECT_EQ(TRVTile::GetSelectedFontIndex(), 1);
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(OnToggles(*styles), "1");

    styles->isToggling = false;
    styles->OnSelectionChanged(2);
    EXPECT_EQ(TRVTile::GetSelectedTileSettingsIndex(), 2);
    EXPECT_EQ(OnToggles(*styles), "2");
}

TEST_F(LookOptionsTest, WithoutARoundTheTilesInTheSceneStillChange) {
    BuildPanel(0, 0);
    GameObject* loose = SceneManager::Instantiate(*tilePrefab);
    auto* tile = loose->GetComponent<TRVTile>();
    tile->SetText(u'Q');
    Step();
    ToggleNamed(*styles, "1")->OnPointerClick();
    EXPECT_EQ(tile->activeTileSettings.get(), tile->tileSettings[1].get());
    EXPECT_EQ(tile->GetText(), "Q");
}

} // namespace
} // namespace wb::test
