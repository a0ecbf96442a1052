/*
 * Counts a number or a clock time up or down on a label by means of a linear tween. A start method
 * stores the range and starts the tween, which calls OnCountingUpdate as the value moves and
 * OnCountingEnded when it is done. Updates play the counting sound and write the text through
 * SetText; the end plays its own sound and then tells the listeners. The clock counter shares the
 * tween, the sounds and the ending, and differs in how it turns a value into text.
 */
#include "progression/CountingText.h"

#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "util/Util.h"

#include <cmath>

namespace wb {

void CountingText::Describe(ClassInfo<CountingText>& c) {
    WB_FIELD(c, endCountingAudioClip);
    WB_FIELD(c, countingAudioClip);
    WB_FIELD(c, suffix);
    WB_FIELD(c, prefix);
    WB_STATE(c, targetValue);
    WB_STATE(c, currentValue);
    WB_STATE(c, initialValue);
    WB_STATE(c, timeInSeconds);
    WB_STATE(c, textMesh);
    WB_STATE(c, uiText);
    WB_STATE(c, listeners);
    WB_OPERATION(c, SetText);
    WB_OPERATION(c, AddListener);
    WB_OPERATION(c, OnCountingUpdate);
    WB_OPERATION(c, OnCountingEnded);
}

void CountingText::FindDisplays() {
    if (!textMesh)
        textMesh = GetComponent<TextMesh>();
    if (!uiText)
        uiText = GetComponent<Text>();
}

void CountingText::Start() {
    // Text set before the first frame is kept; only a counter that was given none starts at 0.
    if (!hasText_)
        SetText("0");
}

void CountingText::SetText(const std::string& text) {
    hasText_ = true;
    FindDisplays();
    if (TextMesh* mesh = textMesh.get())
        mesh->text = text;
    if (Text* label = uiText.get())
        label->text = text;
}

void CountingText::AddListener(GameObject* listener) {
    if (!hasListenerList_) {
        hasListenerList_ = true;
        // Looked up once, with the first listener; PlayClip turns to this source when there is no
        // SoundFxManager.
        audioSource = GetComponent<AudioSource>();
        Debug::Log("audioSource=", audioSource ? audioSource->gameObject()->path() : "null");
    }
    // Duplicates are not filtered: an object added twice is told twice.
    listeners.emplace_back(listener);
}

void CountingText::StartCounting(int initial, int target, float seconds, const std::string& newSuffix) {
    initialValue = initial;
    targetValue = target;
    timeInSeconds = seconds;
    suffix = newSuffix;
    StartValueTween(static_cast<float>(initial), static_cast<float>(target), seconds);
}

void CountingText::StartValueTween(float from, float to, float seconds) {
    // The tween calls back by name, so these strings must match the method names listed in
    // Describe.
    Tween::ValueTo(gameObject(), {.from = from,
                                  .to = to,
                                  .time = seconds,
                                  .ease = Ease::Linear,
                                  .onUpdate = "OnCountingUpdate",
                                  .onComplete = "OnCountingEnded"});
}

void CountingText::OnCountingUpdate(float value) {
    // Cuts off the fraction, so 7.9 still shows 7 and a count up to 10 shows 10 only once the
    // value gets there.
    const int whole = static_cast<int>(std::trunc(value));
    if (whole == currentValue)
        return;
    // One sound for each change of the shown number, however big the step: a jump from 12 to 15
    // sounds once and skips 13 and 14.
    PlayClip(countingAudioClip);
    currentValue = whole;
    SetText(std::to_string(whole) + suffix);
}

void CountingText::OnCountingEnded() {
    PlayClip(endCountingAudioClip);
    // A listener may leave the scene while the count runs; the list may grow while it is told.
    const std::vector<Ref<GameObject>> told = listeners;
    for (const Ref<GameObject>& listener : told) {
        // Passes the counter's own object, so a listener to several counters can tell which one
        // ended.
        if (GameObject* o = listener.get())
            o->SendMessage("OnCountingCompleted", Arg(gameObject()));
    }
    Debug::Log("onTweenCompleteCallBack");
}

void CountingText::PlayClip(const std::shared_ptr<AudioClip>& clip) const {
    if (!clip)
        return;
    if (SoundFxManager* sound = SoundFxManager::GetInstance()) {
        sound->Play(clip);
    } else if (AudioSource* source = audioSource.get()) {
        source->clip = clip;
        source->Play();
    }
}

// --- Clock counter ------------------------------------------------------------------------------------

void TimeCountingText::Describe(ClassInfo<TimeCountingText>& c) {
    WB_STATE(c, timeTargetValue);
    WB_STATE(c, timeCurrentValue);
    WB_STATE(c, timeInitialValue);
    WB_STATE(c, timeString);
}

void TimeCountingText::StartCountingTime(float initial, float target, float seconds,
                                         const std::string& newSuffix, const std::string& newPrefix) {
    timeInitialValue = initial;
    timeTargetValue = target;
    timeInSeconds = seconds;
    suffix = newSuffix;
    prefix = newPrefix;
    StartValueTween(initial, target, seconds);
}

void TimeCountingText::OnCountingUpdate(float value) {
    const std::string clock = Util::GetTimeTextFromSeconds(value);
    // Several tween values share one clock text, so the sound plays only when the text changes.
    if (clock != timeString) {
        PlayClip(countingAudioClip);
        timeCurrentValue = value;
        timeString = clock;
    }
    // Written on every update, so a new prefix or suffix shows even if the clock text is the same
    // as in the last count.
    SetText(prefix + clock + suffix);
}

} // namespace wb
