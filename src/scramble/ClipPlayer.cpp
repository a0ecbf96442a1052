/*
 * Starts, rewinds and stops clips on objects that may have no animation at all. Play and
 * RewindAndPlay share the Playable check and also refuse an object that is inactive in the
 * hierarchy; they return false when nothing was started.
 */
#include "scramble/ClipPlayer.h"

#include "engine/GameObject.h"
#include "engine/anim/Animation.h"

namespace wb::Tarvolin {

namespace {
Animation* Playable(GameObject* object, const std::string& clipName) {
    if (object == nullptr)
        return nullptr;
    Animation* animation = object->GetComponent<Animation>();
    if (animation == nullptr)
        return nullptr;
    // An empty name means the default clip, so the animation's own clip is checked instead of a
    // named state.
    const bool hasClip =
        clipName.empty() ? animation->clip != nullptr : animation->GetState(clipName) != nullptr;
    return hasClip ? animation : nullptr;
}
} // namespace

bool ClipPlayer::Play(GameObject* object, const std::string& clipName) {
    Animation* animation = Playable(object, clipName);
    return animation != nullptr && object->activeInHierarchy() && animation->Play(clipName);
}

bool ClipPlayer::RewindAndPlay(GameObject* object, const std::string& clipName) {
    Animation* animation = Playable(object, clipName);
    if (animation == nullptr || !object->activeInHierarchy())
        return false;
    // Rewinding first makes a clip that is midway start over.
    animation->Rewind(clipName);
    return animation->Play(clipName);
}

void ClipPlayer::Stop(GameObject* object) {
    if (object == nullptr)
        return;
    if (Animation* animation = object->GetComponent<Animation>())
        animation->Stop();
}

bool ClipPlayer::Has(GameObject* object) {
    return object != nullptr && object->GetComponent<Animation>() != nullptr;
}

} // namespace wb::Tarvolin
