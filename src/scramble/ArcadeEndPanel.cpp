/*
 * Fills an end panel from one Present call: it stores the results, writes the word labels, shows
 * or hides the badge and hands the focus to the first button. For a new best score it also
 * schedules CelebrateNewBest, which runs newBestSoundDelay seconds later and cheers with the popup
 * or, without one, the sound.
 */
#include "scramble/ArcadeEndPanel.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "scramble/ArcadeSound.h"
#include "scramble/ClipPlayer.h"
#include "scramble/TextFormat.h"
#include "util/QvPopup.h"
#include "util/QvPopupManager.h"

namespace wb::Tarvolin {

void ArcadeEndPanel::Describe(ClassInfo<ArcadeEndPanel>& c) {
    WB_FIELD(c, missedWordText);
    WB_FIELD(c, solvedWordsText);
    WB_FIELD(c, newBestBadge);
    WB_FIELD(c, newBestPopup);
    WB_FIELD(c, popupQueue);
    WB_FIELD(c, newBestSound);
    WB_FIELD(c, newBestSoundDelay);
    WB_FIELD(c, firstButton);
    WB_FIELD(c, missedWordIntro);
    WB_FIELD(c, solvedWordsIntro);
    WB_FIELD(c, noWordsMessage);
    WB_STATE(c, missedWord);
    WB_STATE(c, solvedWords);
    WB_STATE(c, isNewBest);
    WB_OPERATION(c, CelebrateNewBest);
}

void ArcadeEndPanel::Present(const std::string& missed, const std::vector<std::string>& solved,
                             bool newBest) {
    missedWord = missed;
    solvedWords = solved;
    isNewBest = newBest;
    if (GameObject* label = missedWordText.get()) {
        label->SetActive(!missed.empty());
        SetLabel(label, missedWordIntro + missed);
    }
    SetLabel(solvedWordsText.get(), SolvedWordsLine(solved));
    // Drops a cheer still waiting from an earlier Present, so presenting again within the delay
    // neither cheers twice nor cheers a result that is no new best.
    CancelInvoke("CelebrateNewBest");
    if (GameObject* badge = newBestBadge.get()) {
        badge->SetActive(newBest);
        if (newBest)
            ClipPlayer::RewindAndPlay(badge, "");
    }
    if (newBest)
        Invoke("CelebrateNewBest", newBestSoundDelay);
    if (EventSystem* events = EventSystem::current(); events != nullptr && firstButton)
        events->SetSelectedGameObject(firstButton.get());
}

void ArcadeEndPanel::CelebrateNewBest() {
    if (QvPopup* popup = newBestPopup.get()) {
        // A queue takes over showing the popup; without one it is shown and played here. Either
        // way the return below skips newBestSound, since the popup brings its own.
        if (QvPopupManager* queue = popupQueue.get()) {
            queue->AddPopup(popup);
        } else {
            popup->Show();
            popup->Play();
        }
        return;
    }
    ArcadeSound::Play(*this, newBestSound);
}

std::string ArcadeEndPanel::SolvedWordsLine(const std::vector<std::string>& solved) const {
    if (solved.empty())
        return noWordsMessage;
    std::string line = solvedWordsIntro;
    // With 32 solved words, 30 are listed and the line ends in "and 2 more"; with exactly 30 no
    // tail is added.
    const size_t listed = std::min(solved.size(), static_cast<size_t>(MOST_WORDS_LISTED));
    for (size_t i = 0; i < listed; ++i)
        line += (i > 0 ? ", " : "") + solved[i];
    if (solved.size() > listed)
        line += " and " + std::to_string(solved.size() - listed) + " more";
    return line;
}

} // namespace wb::Tarvolin
