#pragma once

#include "engine/Component.h"
#include "engine/RunStatic.h"

#include <memory>
#include <string>

namespace wb {

class AudioClip;
class GameBoard;
class Text;
class TextMesh;

// The swipe demonstration on the first board of a category: a hand glides from letter to letter of
// the board's first word, choosing each as it arrives, while a speech bubble explains; at the end the
// chain is checked as a swipe would be, so the word is found for the player, and the bubble points on
// to the next word. A touch on the letters (or a key on the board) ends it early.
//
// It answers the scene-wide "StartTutorial" message the manager sends with the board object.
class WordTutorialController : public Component {
    WB_COMPONENT(WordTutorialController, Component)
public:
    static void Describe(ClassInfo<WordTutorialController>& c);

    static constexpr const char* FIRST_BUBBLE = "Swipe letters\nto form a word";
    static constexpr const char* SECOND_BUBBLE = "You can connect\nletters\nin any direction";
    static constexpr const char* THIRD_BUBBLE = "Now find\nthe next word";
    static constexpr float MOVE_MS = 1000;     // from one letter to the next
    static constexpr float BUBBLE_SECONDS = 2; // each of the last two bubbles stays this long

    static RunStatic<bool> isPlaying;

    Ref<GameObject> handCursor; // its own depth is kept; it moves to each letter's x and y
    Ref<GameBoard> gameBoard;
    Ref<TextMesh> bubbleTextMesh; // the bubble's world text, lines broken
    Ref<Text> bubbleText;         // the bubble's canvas text, on one line
    Ref<GameObject> bubble;
    std::shared_ptr<AudioClip> demoCompletedSound;

    std::string word;
    int currentLetterIndex = 0;

    // --- Called by the manager (the "StartTutorial" message) and the screens ---------------------
    void StartTutorial(GameObject* board);
    void Hide();
    void DemoFinished();
    // The third bubble: the chain checked as a swipe, then on to the next word.
    void BubbleText3();

    void Start() override;

private:
    void MoveToCurrentLetter();
    void ShowBubble(const std::string& lines);

    bool subscribed_ = false;
};

} // namespace wb
