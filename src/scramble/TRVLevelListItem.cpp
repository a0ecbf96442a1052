/*
 * Fills one list entry and passes its press on. UpdateText stores the number under which
 * RefreshStat looks up the score and word count, so it has to run first. Initialize supplies the
 * callback that OnClick calls; until then a press makes a sound and nothing more.
 */
#include "scramble/TRVLevelListItem.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "progression/LevelManager.h"
#include "scramble/ArcadeSound.h"
#include "scramble/TRVLevelManager.h"
#include "scramble/TextFormat.h"

namespace wb::Tarvolin {

void TRVLevelListItem::Describe(ClassInfo<TRVLevelListItem>& c) {
    WB_FIELD(c, levelNumberText);
    WB_FIELD(c, bestScoreText);
    WB_FIELD(c, numberOfWordsFoundText);
    WB_FIELD(c, completedImage);
    WB_FIELD(c, iconImage);
    WB_STATE(c, categoryName);
    WB_STATE(c, levelNumber);
    WB_STATE(c, completed);
    WB_OPERATION(c, RefreshStat);
    WB_OPERATION(c, OnClick);
}

void TRVLevelListItem::Initialize(ItemClicked action) {
    onItemClicked = std::move(action);
}

void TRVLevelListItem::UpdateText(int number, const std::string& category,
                                  const std::shared_ptr<Sprite>& sprite, bool isCompleted) {
    levelNumber = number;
    categoryName = category;
    completed = isCompleted;
    SetLabel(levelNumberText.get(), std::to_string(number));
    // Without a sprite the image keeps the icon it already has.
    if (sprite && iconImage)
        iconImage->sprite = sprite;
    if (completedImage)
        completedImage->SetActive(isCompleted);
}

void TRVLevelListItem::RefreshStat() {
    SetLabel(bestScoreText.get(), std::to_string(LevelManager::GetBestScore(levelNumber)));
    SetLabel(numberOfWordsFoundText.get(),
             std::to_string(TRVLevelManager::GetNumberOfRoundsPlayed(levelNumber)));
}

void TRVLevelListItem::OnClick() {
    ArcadeSound::PlayClick(*this);
    // Calling an empty std::function throws, so an entry that was never given an action must be
    // caught here. The callback receives the values of the latest UpdateText.
    if (onItemClicked)
        onItemClicked(categoryName, levelNumber);
}

} // namespace wb::Tarvolin
