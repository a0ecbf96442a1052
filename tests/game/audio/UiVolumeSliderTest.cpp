#include "audio/UiVolumeSlider.h"
#include "engine/Collider.h"
#include "engine/ui/Slider.h"
#include "game/audio/AudioTestSupport.h"
#include "screens/SliderBar.h"

namespace wb::test {
namespace {

class UiVolumeSliderTest : public AudioTest {
protected:
    void SetUp() override {
        Preferences::SetFloat("soundVolume", 0.8f);
        Preferences::SetFloat("musicVolume", 0.3f);
        MakeSoundManager();
        GameObject* music = GameObject::Create("MusicManager");
        music->AddComponent<AudioSource>();
        music->AddComponent<MusicManager>();
    }

    // Starts the slider and returns the value it shows; the listeners must stay silent.
    float Shown(const std::string& holder) {
        GameObject* object = GameObject::Create("VolumeSlider");
        auto* slider = object->AddComponent<Slider>();
        slider->SetValueWithoutNotify(0.5f);
        int notified = 0;
        slider->onValueChanged.AddListener([&notified](const Arg&) { ++notified; });
        object->AddComponent<UiVolumeSlider>()->audioSourceHolderName = holder;
        Step();
        EXPECT_EQ(notified, 0) << "showing a stored volume is not a change of it";
        return slider->value();
    }
};

TEST_F(UiVolumeSliderTest, ShowsTheVolumeNamedByItsHolder) {
    GameObject::Create("music");
    GameObject::Create("Effects");
    struct Case {
        const char* holder;
        float shown;
    };
    const Case cases[] = {
        {"music", 0.3f},   // the music volume, although an object named "music" exists
        {"sound", 0.8f},   // no object of that name: the effects volume by name
        {"Effects", 0.8f}, // an object of that name, neither "music" nor "sound": the effects volume
        {"Other", 0.5f},   // neither: left as it was
        {"", 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder);
        EXPECT_FLOAT_EQ(Shown(c.holder), c.shown);
    }
}

TEST_F(UiVolumeSliderTest, MusicVolumeShownIsNotOverwrittenByTheEffectsVolume) {
    GameObject::Create("music");
    GameObject* object = GameObject::Create("VolumeSlider");
    auto* slider = object->AddComponent<Slider>();
    // What the options dialog binds: every change is broadcast as a music volume change.
    slider->onValueChanged.AddListener([](const Arg& v) {
        if (const float* f = std::get_if<float>(&v))
            MusicManager::GetInstance()->SetGlobalVolume(*f);
    });
    object->AddComponent<UiVolumeSlider>()->audioSourceHolderName = "music";
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("musicVolume", -1), 0.3f);
}

TEST_F(UiVolumeSliderTest, TheGamesSliderBarShowsTheVolumeAsAShareOfItsMaximum) {
    for (const auto& [holder, shown] : {std::pair{"music", 30.0f}, std::pair{"sound", 80.0f}}) {
        GameObject* object = GameObject::Create(std::string("Bar ") + holder);
        object->AddComponent<BoxCollider2D>();
        auto* bar = object->AddComponent<SliderBar>();
        object->AddComponent<UiVolumeSlider>()->audioSourceHolderName = holder;
        Step();
        EXPECT_FLOAT_EQ(bar->value, shown) << holder;
    }
}

TEST_F(UiVolumeSliderTest, WithoutASliderNothingFails) {
    GameObject::Create("Lonely")->AddComponent<UiVolumeSlider>()->audioSourceHolderName = "music";
    Step();
    EXPECT_TRUE(Debug::Contains("UiVolumeSlider has no Slider"));
}

} // namespace
} // namespace wb::test
