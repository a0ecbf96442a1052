/*
 * Reveals stars one after another as a chain of delayed calls. ShowStars sets the count and
 * schedules AnimateStar, which shows one star and schedules FinishStar, which clears the caption
 * and calls AnimateStar again until the count is reached. currentStarIndex ties the chain together
 * and indexes the stars, sounds, captions and sizes alike. OnEnable has to run before the reveal,
 * as it records the sizes the stars grow back to.
 */
#include "progression/StarDisplayController.h"

#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace wb {

void StarDisplayController::Describe(ClassInfo<StarDisplayController>& c) {
    WB_FIELD(c, starObjs);
    WB_FIELD(c, starSounds);
    WB_FIELD(c, messages);
    WB_STATE(c, starScales);
    WB_STATE(c, numOfStars);
    WB_STATE(c, currentStarIndex);
    // ShowStars is overloaded, so the cast is needed to pick the version that takes just a count.
    c.Operation("ShowStars",
                static_cast<void (StarDisplayController::*)(int)>(&StarDisplayController::ShowStars));
    WB_OPERATION(c, AnimateStar);
    WB_OPERATION(c, FinishStar);
    WB_OPERATION(c, ClearCaptions);
}

void StarDisplayController::Awake() {
    captionText = gameObject()->GetComponentInChildren<Text>(true);
    captionMesh = gameObject()->GetComponentInChildren<TextMesh>(true);
    ClearCaptions();
}

void StarDisplayController::OnEnable() {
    // One size is stored per entry, with (1, 1, 1) for an empty one, so starScales keeps the same
    // indexes as starObjs. The size is read before the star is shrunk to nothing.
    starScales.clear();
    for (const Ref<GameObject>& star : starObjs) {
        GameObject* o = star.get();
        starScales.push_back(o != nullptr ? o->transform().localScale() : Vec3(1, 1, 1));
        if (o != nullptr)
            o->transform().SetLocalScale({0, 0, 0});
    }
}

void StarDisplayController::ClearCaptions() {
    if (Text* t = captionText.get())
        t->text.clear();
    if (TextMesh* m = captionMesh.get())
        m->text.clear();
}

void StarDisplayController::ShowStars(int count, const std::vector<std::string>& captions) {
    messages = captions;
    ShowStars(count);
}

void StarDisplayController::ShowStars(int count) {
    Debug::Log("display stars with ", count);
    // A count of 5 becomes 3; a count of -2 becomes 0, and then nothing is scheduled.
    numOfStars = std::clamp(count, 0, MAX_STARS);
    currentStarIndex = 0;
    if (numOfStars > 0)
        Invoke("AnimateStar", FIRST_STAR_DELAY);
}

void StarDisplayController::AnimateStar() {
    Debug::Log("AnimateStar numOfStars=", numOfStars, " currentStarIndex=", currentStarIndex);
    const size_t i = static_cast<size_t>(currentStarIndex);
    // The lists may be shorter than the count: with two captions and three stars, the third star
    // appears with an empty caption.
    const std::string message = i < messages.size() ? messages[i] : "";
    if (i < starSounds.size() && starSounds[i]) {
        if (SoundFxManager* sound = SoundFxManager::GetInstance())
            sound->Play(starSounds[i]);
    }
    if (Text* t = captionText.get()) {
        Tween::ScaleTo(t->gameObject(), {.scale = Vec3(1, 1, 1), .time = 0.5f, .ease = Ease::InOutBack});
        t->text = message;
    }
    if (TextMesh* m = captionMesh.get()) {
        m->transform().SetLocalScale({0, 0, 0});
        Tween::ScaleTo(m->gameObject(), {.scale = Vec3(1, 1, 1), .time = 1.0f, .ease = Ease::InExpo});
        m->text = message;
        Debug::Log("setting text to ", message);
    }
    if (i < starObjs.size()) {
        if (GameObject* star = starObjs[i].get()) {
            star->transform().SetLocalScale({0, 0, 0});
            Tween::ScaleTo(star, {.scale = i < starScales.size() ? starScales[i] : Vec3(1, 1, 1),
                                  .time = STAR_SECONDS,
                                  .ease = Ease::InOutBack});
        }
    }
    // Advanced before FinishStar runs, which therefore compares the next index. With two stars, 1
    // < 2 brings the second and 2 < 2 ends the chain.
    ++currentStarIndex;
    Invoke("FinishStar", STAR_SECONDS);
}

void StarDisplayController::FinishStar() {
    ClearCaptions();
    if (currentStarIndex < numOfStars)
        AnimateStar();
}

} // namespace wb
