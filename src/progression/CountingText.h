#pragma once

#include "engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace wb {

class AudioClip;
class AudioSource;
class Text;
class TextMesh;

// A number that counts up (or down) to its target over a time, showing each whole number it passes on
// the object's world text and canvas text (either may be missing), with a tick for every new number
// and a closing sound. When the count ends every listener hears "OnCountingCompleted" with the
// counter's object.
class CountingText : public Component {
    WB_COMPONENT(CountingText, Component)
public:
    static void Describe(ClassInfo<CountingText>& c);

    // --- The count --------------------------------------------------------------------------------
    int targetValue = 0;
    int currentValue = 0; // the number on show
    int initialValue = 0;
    float timeInSeconds = 0;

    // --- Displays and listeners (taken from the object) ----------------------------------------------
    Ref<TextMesh> textMesh;
    Ref<Text> uiText;
    std::vector<Ref<GameObject>> listeners;
    Ref<AudioSource> audioSource; // taken on the first AddListener

    // --- Set in the scene ----------------------------------------------------------------------------
    std::shared_ptr<AudioClip> endCountingAudioClip;
    std::shared_ptr<AudioClip> countingAudioClip; // one tick per new whole number
    std::string suffix;
    std::string prefix;

    // --- Callers -----------------------------------------------------------------------------------
    // The counter starts on "0" unless a text was set before its start (a dialog that wakes it up only
    // as it shows it may have cleared it already).
    void SetText(const std::string& text);
    void AddListener(GameObject* listener);
    void StartCounting(int initial, int target, float seconds, const std::string& newSuffix);

    // --- The count's steps (the value tween's) ---------------------------------------------------------
    virtual void OnCountingUpdate(float value);
    void OnCountingEnded();

    void Start() override;

protected:
    void PlayClip(const std::shared_ptr<AudioClip>& clip) const;
    void FindDisplays();
    // The value tween behind both counters: each step to OnCountingUpdate, its end to OnCountingEnded.
    void StartValueTween(float from, float to, float seconds);

private:
    bool hasListenerList_ = false;
    bool hasText_ = false; // something was shown before the counter started
};

// A counter of seconds shown as a clock ("01:05"), ticking once per new clock text.
class TimeCountingText : public CountingText {
    WB_COMPONENT(TimeCountingText, CountingText)
public:
    static void Describe(ClassInfo<TimeCountingText>& c);

    float timeTargetValue = 0;
    float timeCurrentValue = 0;
    float timeInitialValue = 0;
    std::string timeString; // the clock text on show

    void StartCountingTime(float initial, float target, float seconds, const std::string& newSuffix,
                           const std::string& newPrefix);

    void OnCountingUpdate(float value) override;
};

} // namespace wb
