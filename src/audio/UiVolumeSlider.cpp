#include "audio/UiVolumeSlider.h"

#include "audio/MusicManager.h"
#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/ui/Slider.h"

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
// echoing the effects volume there would overwrite the stored music volume before it is shown.
void UiVolumeSlider::Start() {
    if (audioSourceHolderName.empty())
        return;
    Slider* slider = GetComponent<Slider>();
    if (slider == nullptr) {
        Debug::LogWarning("UiVolumeSlider has no Slider on ", gameObject()->path());
        return;
    }
    if (GameObject::Find(audioSourceHolderName) != nullptr)
        slider->SetValueWithoutNotify(EffectsVolume());
    if (audioSourceHolderName == "music") {
        slider->SetValueWithoutNotify(MusicVolume());
    } else if (audioSourceHolderName == "sound") {
        slider->SetValueWithoutNotify(EffectsVolume());
    }
}

} // namespace wb
