/*
 * Fills one entry of the category list and reports its clicks. Initialize stores the name and the
 * action and sets the texts and icon; UpdateDescriptionText turns level counts into the
 * percentage, the bar and the completed flag. OnClick hands that name and flag to the action, so
 * the flag is as fresh as the last update.
 */
#include "board/CategoryListItem.h"

#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace wb {

void CategoryListItem::Describe(ClassInfo<CategoryListItem>& c) {
    WB_FIELD(c, categoryText);
    WB_FIELD(c, infoText);
    WB_FIELD(c, descriptionText);
    WB_FIELD(c, iconImage);
    WB_FIELD(c, completedImage);
    WB_FIELD(c, progressBar);
    WB_STATE(c, categoryName);
    WB_STATE(c, description);
    WB_STATE(c, completed);
    WB_OPERATION(c, OnClick);
}

void CategoryListItem::Initialize(const std::string& name, const std::string& about,
                                  const std::shared_ptr<Sprite>& icon, ClickAction action) {
    categoryName = name;
    description = about;
    onItemClicked = std::move(action);
    if (categoryText)
        categoryText->text = name;
    if (descriptionText)
        descriptionText->text = description;
    // A null icon leaves the image with the sprite it already has.
    if (iconImage && icon)
        iconImage->sprite = icon;
}

namespace {
// A category without levels counts as not started rather than dividing by nothing.
float CompletedShare(int numberOfLevels, int totalCompletedLevels) {
    // Both counts become float first; an integer division would give 0 for 1 of 4 instead of 0.25.
    return numberOfLevels > 0 ? static_cast<float>(totalCompletedLevels) / static_cast<float>(numberOfLevels)
                              : 0;
}
} // namespace

std::string CategoryListItem::PercentText(int numberOfLevels, int totalCompletedLevels) {
    char percent[32];
    // 1 of 3 gives the share 0.3333, then 33.33, then "33.33%"; the doubled percent sign prints a
    // single one.
    std::snprintf(percent, sizeof percent, "%.2f%%",
                  static_cast<double>(CompletedShare(numberOfLevels, totalCompletedLevels) * 100));
    return percent;
}

void CategoryListItem::UpdateDescriptionText(int numberOfLevels, int totalCompletedLevels) {
    const float share = CompletedShare(numberOfLevels, totalCompletedLevels);
    if (infoText)
        infoText->text = PercentText(numberOfLevels, totalCompletedLevels);
    // Compares the counts, not the float share, so rounding plays no part.
    completed = numberOfLevels == totalCompletedLevels;
    if (completedImage)
        completedImage->gameObject()->SetActive(completed);
    if (progressBar)
        progressBar->fillAmount = Mathf::Clamp01(share);
}

void CategoryListItem::OnClick() {
    if (SoundFxManager* sounds = SoundFxManager::GetInstance())
        sounds->PlayClickSound();
    if (onItemClicked)
        onItemClicked(categoryName, completed);
}

} // namespace wb
