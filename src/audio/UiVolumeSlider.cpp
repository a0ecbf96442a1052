#include "audio/UiVolumeSlider.h"

#include "audio/MusicManager.h"
#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/ui/Slider.h"
#include "screens/SliderBar.h"

#include <cmath>

namespace wb {

namespace {
// Without a service in the scene the slider still shows what the player stored.
float EffectsVolume() {
    if (SoundFxManager* sfx = SoundFxManager::GetInstance())
        return sfx->globalVolume;
    return Preferences::GetFloat("soundVolume", 1.0f);
}

float MusicVolume() {
    if (MusicManager* music = MusicManager::GetInstance())
        return music->globalVolume;
    return Preferences::GetFloat("musicVolume", 0.45f);
}
} // namespace

void UiVolumeSlider::Describe(ClassInfo<UiVolumeSlider>& c) {
    WB_FIELD(c, audioSourceHolderName);
    WB_FIELD(c, audioSourceIndex);
}

// The value is shown without notifying the slider's listeners: they broadcast volume changes, and
// echoing the effects volume there would overwrite the stored music volume before it is shown. The
// game's own slider bar shows it as a percentage (it only broadcasts while dragged).
void UiVolumeSlider::Start() {
    if (audioSourceHolderName.empty())
        return;
    Slider* slider = GetComponent<Slider>();
    SliderBar* bar = slider == nullptr ? GetComponent<SliderBar>() : nullptr;
    if (slider == nullptr && bar == nullptr) {
        Debug::LogWarning("UiVolumeSlider has no Slider or SliderBar on ", gameObject()->path());
        return;
    }
    const auto show = [&](float volume) {
        if (slider != nullptr)
            slider->SetValueWithoutNotify(volume);
        else
            bar->SetValue(std::round(volume * bar->GetMaxValue()));
    };
    if (GameObject::Find(audioSourceHolderName) != nullptr)
        show(EffectsVolume());
    if (audioSourceHolderName == "music") {
        show(MusicVolume());
    } else if (audioSourceHolderName == "sound") {
        show(EffectsVolume());
    }
}

} // namespace wb
