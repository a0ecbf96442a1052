/*
 * Shows one level's number, completion and icon, and passes clicks on to the list's owner. The
 * owner supplies the action through Initialize and the content through UpdateText, whose category
 * and number are what OnClick later reports.
 */
#include "board/LevelListItem.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/LevelManager.h"
#include "scramble/ArcadeSound.h"
#include "scramble/TRVLevelManager.h"

namespace wb {

void LevelListItem::Describe(ClassInfo<LevelListItem>& c) {
    WB_FIELD(c, levelNumberText);
    WB_FIELD(c, bestScoreText);
    WB_FIELD(c, numberOfWordsFoundText);
    WB_FIELD(c, completedImage);
    WB_FIELD(c, iconImage);
    WB_STATE(c, categoryName);
    WB_STATE(c, levelNumber);
    WB_STATE(c, completed);
    WB_OPERATION(c, OnClick);
    WB_OPERATION(c, RefreshStat);
}

void LevelListItem::Initialize(ClickAction action) {
    onItemClicked = std::move(action);
}

void LevelListItem::UpdateText(int number, const std::string& category, const std::shared_ptr<Sprite>& sprite,
                               bool isCompleted) {
    levelNumber = number;
    categoryName = category;
    completed = isCompleted;
    if (levelNumberText)
        levelNumberText->text = std::to_string(number);
    if (completedImage)
        completedImage->gameObject()->SetActive(isCompleted);
    // Without a sprite the image keeps the one it had, which matters when an entry is filled a
    // second time.
    if (iconImage && sprite)
        iconImage->sprite = sprite;
}

void LevelListItem::OnClick() {
    // The arcade's word-length list is made of these too: its sound switch silences their click.
    Tarvolin::ArcadeSound::PlayClick(*this);
    // The click sound is requested before this test, so an entry with no action still asks for it.
    if (onItemClicked)
        onItemClicked(categoryName, levelNumber);
}

// Looks both figures up by levelNumber, so UpdateText must have set it first; UpdateText itself
// doesn't refresh them.
void LevelListItem::RefreshStat() {
    if (bestScoreText)
        bestScoreText->text = std::to_string(LevelManager::GetBestScore(levelNumber));
    if (numberOfWordsFoundText)
        numberOfWordsFoundText->text =
            std::to_string(Tarvolin::TRVLevelManager::GetNumberOfRoundsPlayed(levelNumber));
}

} // namespace wb
