/*
 * Plays the demonstration as a chain of timed steps. StartTutorial sets the flags and calls
 * MoveToCurrentLetter, which slides the hand and is called again from each slide's end until the
 * word is used up. Invoke then runs BubbleText3 and, after it, DemoFinished, which ends in Hide.
 * Hide may come at any moment, so it cancels what is pending, and a slide's end checks isPlaying
 * and the board's isPlayingDemo before going on.
 */
#include "board/WordTutorialController.h"

#include "audio/SoundFxManager.h"
#include "board/GameBoard.h"
#include "board/GameTile.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Slide.h"
#include "engine/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"

namespace wb {

RunStatic<bool> WordTutorialController::isPlaying{false};

void WordTutorialController::Describe(ClassInfo<WordTutorialController>& c) {
    WB_FIELD(c, handCursor);
    WB_FIELD(c, gameBoard);
    WB_FIELD(c, bubbleTextMesh);
    WB_FIELD(c, bubbleText);
    WB_FIELD(c, bubble);
    WB_FIELD(c, demoCompletedSound);
    WB_STATE(c, word);
    WB_STATE(c, currentLetterIndex);
    WB_OPERATION(c, StartTutorial);
    WB_OPERATION(c, Hide);
    WB_OPERATION(c, DemoFinished);
    WB_OPERATION(c, BubbleText3);
}

void WordTutorialController::Start() {
    Hide();
}

void WordTutorialController::Hide() {
    // The flag drops before the slide is cancelled, so an end callback that still ran would return
    // at once.
    isPlaying = false;
    if (GameBoard* board = gameBoard.get())
        board->isPlayingDemo = false;
    if (handCursor) {
        Slide::Cancel(handCursor.get());
        handCursor->SetActive(false);
    }
    if (bubble)
        bubble->SetActive(false);
    // Delayed calls go by method name: renaming one of these three means changing the strings
    // here, in StartTutorial, at the Invoke calls and in Describe.
    CancelInvoke("DemoFinished");
    CancelInvoke("Hide");
    CancelInvoke("BubbleText3");
}

void WordTutorialController::StartTutorial(GameObject* board) {
    if (board != nullptr) {
        if (auto* b = board->GetComponent<GameBoard>())
            gameBoard = b;
    }
    GameBoard* b = gameBoard.get();
    if (b == nullptr) {
        Debug::LogError("WordTutorialController::StartTutorial: no letter board to play on");
        return;
    }
    // The handler is added once however often the tutorial starts. It holds a Ref and tests it,
    // since the board's list can outlive this controller.
    if (!subscribed_) {
        // A touch on the letters ends the demonstration.
        b->OnDemoInterrupted.push_back([self = Ref<WordTutorialController>(this)] {
            if (self)
                self->Hide();
        });
        subscribed_ = true;
    }
    b->isPlayingDemo = true;
    if (handCursor)
        Slide::Cancel(handCursor.get());
    isPlaying = true;
    CancelInvoke("Hide");
    CancelInvoke("BubbleText3");
    if (!b->currentWords.empty())
        word = b->currentWords.front();
    ShowBubble(FIRST_BUBBLE);
    currentLetterIndex = 0;
    MoveToCurrentLetter();
}

void WordTutorialController::ShowBubble(const std::string& lines) {
    if (bubble)
        bubble->SetActive(true);
    if (bubbleTextMesh)
        bubbleTextMesh->text = lines;
    if (bubbleText) {
        std::string oneLine = lines;
        for (char& ch : oneLine)
            ch = ch == '\n' ? ' ' : ch;
        bubbleText->text = oneLine;
    }
}

void WordTutorialController::MoveToCurrentLetter() {
    GameBoard* board = gameBoard.get();
    if (board == nullptr || !isPlaying)
        return;
    if (currentLetterIndex >= static_cast<int>(word.size())) {
        ShowBubble(SECOND_BUBBLE);
        Invoke("BubbleText3", BUBBLE_SECONDS);
        return;
    }
    // Going through unsigned char keeps a byte above 127 from being sign-extended: 0xE9 becomes
    // 0x00E9, not 0xFFE9.
    const auto letter =
        static_cast<char16_t>(static_cast<unsigned char>(word[static_cast<size_t>(currentLetterIndex)]));
    GameTile* tile = board->FindTileContainingLetter(letter);
    // No letter that may follow the chain: the hand stays where it is, and so does the bubble.
    if (tile == nullptr || !handCursor)
        return;
    handCursor->SetActive(true);
    const Ref<GameTile> target(tile);
    const Vec3 at = tile->transform().position();
    // The target is given in the space of the hand's parent; without a parent, world and local
    // position are the same.
    Slide::MoveTo(handCursor.get(),
                  handCursor->transform().parent() == nullptr
                      ? Vec2(at.x, at.y)
                      : handCursor->transform().parent()->InverseTransformPoint(at).xy(),
                  MOVE_MS, SlideEase::Linear, [self = Ref<WordTutorialController>(this), target] {
                      if (!self || !isPlaying)
                          return;
                      GameBoard* b = self->gameBoard.get();
                      if (b == nullptr || !target || !b->isPlayingDemo)
                          return;
                      // The letter joins the chain before the next step, because the search for
                      // the next tile depends on the chain so far.
                      b->AddSelectedLetter(target.get());
                      ++self->currentLetterIndex;
                      self->MoveToCurrentLetter();
                  });
}

void WordTutorialController::BubbleText3() {
    if (GameBoard* board = gameBoard.get())
        board->TrySelectWord(true);
    ShowBubble(THIRD_BUBBLE);
    currentLetterIndex = 0;
    if (handCursor)
        handCursor->SetActive(false);
    // A four-letter word takes about 4 s of sliding, 2 s of the second bubble and 2 s of this one,
    // so roughly 8 s until Hide.
    Invoke("DemoFinished", BUBBLE_SECONDS);
}

void WordTutorialController::DemoFinished() {
    if (SoundFxManager* sounds = SoundFxManager::GetInstance())
        sounds->Play(demoCompletedSound);
    Hide();
}

} // namespace wb
