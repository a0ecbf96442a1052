/*
 * Fills one category entry and reports presses on it. Initialize stores the name and the action,
 * UpdateDescriptionText stores the completed flag, and OnClick hands both name and flag to the
 * action.
 */
#include "scramble/TRVCategoryListItem.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "scramble/ArcadeSound.h"
#include "scramble/TextFormat.h"

#include <cstdio>

namespace wb::Tarvolin {

void TRVCategoryListItem::Describe(ClassInfo<TRVCategoryListItem>& c) {
    WB_FIELD(c, categoryText);
    WB_FIELD(c, infoText);
    WB_FIELD(c, iconImage);
    WB_FIELD(c, completedImage);
    WB_STATE(c, categoryName);
    WB_STATE(c, description);
    WB_STATE(c, completed);
    WB_OPERATION(c, OnClick);
}

void TRVCategoryListItem::Initialize(const std::string& name, const std::string& text,
                                     const std::shared_ptr<Sprite>& icon, ItemClicked action) {
    categoryName = name;
    description = text;
    onItemClicked = std::move(action);
    SetLabel(categoryText.get(), name);
    // A null icon leaves the image with the sprite it already shows.
    if (icon && iconImage)
        iconImage->sprite = icon;
}

std::string TRVCategoryListItem::PercentText(int numberOfLevels, int totalCompletedLevels) {
    // A category without levels would divide by zero; it has nothing done.
    const float share = numberOfLevels > 0 ? static_cast<float>(totalCompletedLevels) * 100.0f /
                                                 static_cast<float>(numberOfLevels)
                                           : 0.0f;
    char text[32];
    // The text is rounded to two decimals: 2 of 3 is 66.666..., written as "66.67%".
    std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(share));
    return text;
}

void TRVCategoryListItem::UpdateDescriptionText(int numberOfLevels, int totalCompletedLevels) {
    SetLabel(infoText.get(), PercentText(numberOfLevels, totalCompletedLevels));
    // Compares the counts and not the rounded text: 99999 of 100000 reads "100.00%" but is not
    // completed.
    completed = totalCompletedLevels == numberOfLevels;
    if (completedImage)
        completedImage->SetActive(completed);
}

void TRVCategoryListItem::OnClick() {
    ArcadeSound::PlayClick(*this);
    // An entry that was given no action still clicks; calling an empty std::function would throw.
    if (onItemClicked)
        onItemClicked(categoryName, completed);
}

} // namespace wb::Tarvolin
