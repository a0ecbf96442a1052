#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/RunStatic.h"

#include <memory>
#include <vector>

namespace wb {

class AudioClip;
class AudioSource;

// The background music: one looping track at a time on the audio source of the manager's own object.
// Keeps the music switch ("musicIsOn") and volume ("musicVolume"), survives scene loads (the first
// manager created stays, later copies delete themselves), and lets every screen name its track.
//
// A track is "begun" from the moment it is started until it is stopped or switched off; swapping
// tracks ends the old one and begins the new one only while the music is on, so with the music off a
// new track becomes current without a sound and switching on later plays it from the start.
class MusicManager : public Component {
    WB_COMPONENT(MusicManager, Component)
public:
    static void Describe(ClassInfo<MusicManager>& c);

    static RunStatic<Ref<MusicManager>> mInstance;
    static RunStatic<bool> mAudioHasBegin; // a track was started and not stopped since
    static RunStatic<bool> mIsOn;          // readable before any manager exists
    static MusicManager* GetInstance();

    // Tracks for SwapToDefaultMusic; set in the scene.
    std::vector<std::shared_ptr<AudioClip>> defaultMusicAudioClip;
    float globalVolume = 1.0f; // 0 to 1; read from the store when the manager is created

    // --- Called by screens, dialogs and toggles --------------------------------------------------------
    // Sets the switch (and stores it when asked), then starts the current track or stops it.
    void TurnOn(bool shouldTurnOn, bool shouldSaveToPref);
    // Makes the clip the current track, from its beginning; it sounds only while the music is on.
    void SwapMusic(const std::shared_ptr<AudioClip>& musicClip);
    // The same with a track drawn at random from defaultMusicAudioClip.
    void SwapToDefaultMusic();
    void StopMusic();
    // The current track while one has begun, else null.
    std::shared_ptr<AudioClip> GetPlayingAudioClip() const;
    // Applies at once to the playing track and stores the volume.
    void SetGlobalVolume(float volume);
    bool IsPlaying() const;
    static bool IsOn();
    // A very slow fade (a thousandth of the volume per second), then the track stops and is cleared.
    void FadeOutMusic();

    void Awake() override;
    void Start() override;

private:
    AudioSource* Source() const;
    void MakeCurrent(const std::shared_ptr<AudioClip>& clip);
    void EndFade();
    Routine FadeOutRoutine();

    Coroutine fade_;
};

} // namespace wb
