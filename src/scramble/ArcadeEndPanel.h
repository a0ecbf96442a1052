#pragma once

#include "engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace wb {
class AudioClip;
class QvPopup;
class QvPopupManager;
} // namespace wb

namespace wb::Tarvolin {

// The story an end panel (game over, victory) tells beside the score: the word the clock ran out on,
// the words solved in the game, and a new best score, cheered with a message and a sound. The round
// controller writes the score labels and calls Present as it shows the panel; the keyboard focus then
// lands on the panel's first button. Every label is optional.
class ArcadeEndPanel : public Component {
    WB_COMPONENT(ArcadeEndPanel, Component)
public:
    static void Describe(ClassInfo<ArcadeEndPanel>& c);

    static constexpr int MOST_WORDS_LISTED = 30; // longer games list these and count the rest

    Ref<GameObject> missedWordText;  // the missed word after missedWordIntro; hidden without one
    Ref<GameObject> solvedWordsText; // the solved words after solvedWordsIntro, or noWordsMessage
    Ref<GameObject> newBestBadge;    // shown, its default clip played, only for a new best score
    // The cheer for a new best score, once the panel's own sound is over: the popup (a burst with its
    // sound) through the popup queue, else just the sound.
    Ref<QvPopup> newBestPopup;
    Ref<QvPopupManager> popupQueue;
    std::shared_ptr<AudioClip> newBestSound;
    float newBestSoundDelay = 0.6f; // seconds, so it follows the panel's own sound
    Ref<GameObject> firstButton;    // takes the keyboard focus
    std::string missedWordIntro = "The word was ";
    std::string solvedWordsIntro = "Solved: ";
    std::string noWordsMessage = "No words solved this time";

    std::string missedWord;               // as last presented; "" for none
    std::vector<std::string> solvedWords; // as last presented
    bool isNewBest = false;

    // --- Called by the round controller --------------------------------------------------------
    void Present(const std::string& missed, const std::vector<std::string>& solved, bool newBest);

    // --- Delayed call --------------------------------------------------------------------------
    void CelebrateNewBest();

    // The solved-words line for a list: "Solved: CAT, DOG", the first MOST_WORDS_LISTED and
    // "and N more" beyond them, or the message for none.
    std::string SolvedWordsLine(const std::vector<std::string>& solved) const;
};

} // namespace wb::Tarvolin
