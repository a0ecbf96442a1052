/*
 * Keeps a button's picture, an audio source's volume and a stored preference in step through
 * currentState. Awake settles the first volume and stores it, and enabling the button reads the
 * preference again. A press changes the state, stores it, then shows it on picture and source.
 */
#include "scramble/TRVToggleSound.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Preferences.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace wb::Tarvolin {

void TRVToggleSound::Describe(ClassInfo<TRVToggleSound>& c) {
    WB_FIELD(c, soundObjectTag);
    WB_FIELD(c, soundObject);
    WB_FIELD(c, playerPref);
    WB_FIELD(c, currentState);
    WB_FIELD(c, volumeOn);
    WB_FIELD(c, volumeOff);
    WB_OPERATION(c, ToggleSound);
    WB_OPERATION(c, SetSound);
    WB_OPERATION(c, StartSound);
    WB_OPERATION(c, ReadStoredState);
}

// Runs again before each use while soundObject is empty, so a source that appears after Awake is
// still picked up.
void TRVToggleSound::FindSoundObject() {
    if (!soundObject && !soundObjectTag.empty())
        soundObject = GameObject::FindWithTag(soundObjectTag);
}

AudioSource* TRVToggleSound::Source() const {
    return soundObject ? soundObject->GetComponent<AudioSource>() : nullptr;
}

void TRVToggleSound::Awake() {
    FindSoundObject();
    const AudioSource* source = Source();
    // With nothing stored, the source's own volume is the start value, and without a source the
    // described currentState.
    currentState = Preferences::GetFloat(playerPref, source != nullptr ? source->volume : currentState);
    SetSound();
}

void TRVToggleSound::ReadStoredState() {
    currentState = Preferences::GetFloat(playerPref, volumeOn);
    ShowState();
}

void TRVToggleSound::OnEnable() {
    if (Preferences::HasKey(playerPref))
        ReadStoredState();
}

void TRVToggleSound::SetSound() {
    Preferences::SetFloat(playerPref, currentState);
    ShowState();
}

void TRVToggleSound::ShowState() {
    FindSoundObject();
    // The picture keeps its colour; only its opacity tells on from off.
    ColorTarget* picture = GetComponent<Image>();
    if (picture == nullptr)
        picture = GetComponent<SpriteRenderer>();
    if (picture != nullptr) {
        Color tint = picture->GetColor();
        tint.a = currentState == volumeOn ? 1.0f : OFF_OPACITY;
        picture->SetColor(tint);
    }
    if (AudioSource* source = Source())
        source->SetVolume(currentState);
}

void TRVToggleSound::ToggleSound() {
    // Anything but exactly volumeOn counts as off: with volumeOn 1, a stored 0.7 shows half
    // transparent and a press goes to 1, not to volumeOff.
    currentState = currentState == volumeOn ? volumeOff : volumeOn;
    SetSound();
}

void TRVToggleSound::StartSound() {
    FindSoundObject();
    if (AudioSource* source = Source())
        source->Play();
}

} // namespace wb::Tarvolin
