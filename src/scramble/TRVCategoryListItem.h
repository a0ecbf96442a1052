#pragma once

#include "engine/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace wb {
class Image;
struct Sprite;
} // namespace wb

namespace wb::Tarvolin {

// One entry of a list of puzzle categories: the category's name and icon, how much of it is done as a
// percentage, and a mark once all of it is. Pressing it hands its name and whether it is completed to
// the action it was given. Every category is open to the player.
class TRVCategoryListItem : public Component {
    WB_COMPONENT(TRVCategoryListItem, Component)
public:
    static void Describe(ClassInfo<TRVCategoryListItem>& c);

    using ItemClicked = std::function<void(const std::string& categoryName, bool completed)>;

    Ref<GameObject> categoryText;
    Ref<GameObject> infoText; // the completed share, "33.33%"
    Ref<Image> iconImage;
    Ref<GameObject> completedImage;

    std::string categoryName;
    std::string description;
    bool completed = false;
    ItemClicked onItemClicked;

    // --- The screen that lists the categories -------------------------------------------------------
    void Initialize(const std::string& name, const std::string& text, const std::shared_ptr<Sprite>& icon,
                    ItemClicked action);
    // The share of completed levels with two decimals and "%"; completed when all are.
    void UpdateDescriptionText(int numberOfLevels, int totalCompletedLevels);
    const std::string& CategoryName() const { return categoryName; }

    // The share as the entry writes it: 3 of 3 is "100.00%", 1 of 3 "33.33%"; a category without
    // levels reads "0.00%".
    static std::string PercentText(int numberOfLevels, int totalCompletedLevels);

    // --- Its button ------------------------------------------------------------------------------
    // The click sound, then the action.
    void OnClick();
};

} // namespace wb::Tarvolin
