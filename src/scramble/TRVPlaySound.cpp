/*
 * Plays a clip with the volume and pitch of a tagged audio source, but on a separate voice. Start
 * ties PlaySound to the object's button and OnEnable calls it when playOnStart is set. PlaySound
 * looks the source up afresh each time, and gives up when the tag, the clip or the source is
 * missing.
 */
#include "scramble/TRVPlaySound.h"

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"

namespace wb::Tarvolin {

void TRVPlaySound::Describe(ClassInfo<TRVPlaySound>& c) {
    WB_FIELD(c, sound);
    WB_FIELD(c, playOnStart);
    WB_FIELD(c, playOnClick);
    WB_FIELD(c, soundSourceTag);
    WB_OPERATION(c, PlaySound);
}

void TRVPlaySound::Start() {
    if (auto* button = GetComponent<Button>()) {
        // The listener holds a Ref instead of a bare pointer, so a press that comes after this
        // component is gone finds null and does nothing.
        Ref<TRVPlaySound> self(this);
        button->onClick.AddListener([self] {
            if (TRVPlaySound* player = self.get())
                player->PlaySound();
        });
    }
}

void TRVPlaySound::OnEnable() {
    if (playOnStart)
        PlaySound();
}

void TRVPlaySound::PlaySound() {
    if (soundSourceTag.empty() || !sound)
        return;
    GameObject* holder = GameObject::FindWithTag(soundSourceTag);
    const AudioSource* source = holder != nullptr ? holder->GetComponent<AudioSource>() : nullptr;
    if (source == nullptr) {
        Debug::LogWarning("TRVPlaySound ", name(), ": no audio source tagged \"", soundSourceTag, "\"");
        return;
    }
    // A voice of its own, so the source's clip goes on undisturbed, as a one-shot does.
    AudioSystem& audio = Engine::Current().System<AudioSystem>();
    // A muted source still starts a voice, at volume 0, and the start is noted below like any
    // other.
    const float volume = source->mute ? 0.0f : source->volume;
    audio.mixer().Play(sound, {.volume = volume, .pitch = source->pitch});
    audio.NoteStarted({sound->Name(), volume, source->pitch, false, Engine::Current().clock().time});
}

} // namespace wb::Tarvolin
