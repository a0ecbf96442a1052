#pragma once

#include "engine/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace wb {

class Image;
class Text;
struct Sprite;

// One entry of the board scene's category list: the category's name, description, icon and how much
// of it the player has done. Its button's click calls OnClick, which tells the list's owner.
class CategoryListItem : public Component {
    WB_COMPONENT(CategoryListItem, Component)
public:
    static void Describe(ClassInfo<CategoryListItem>& c);

    using ClickAction = std::function<void(const std::string& categoryName, bool completed)>;

    Ref<Text> categoryText;
    Ref<Text> infoText;        // the share of levels completed, "25.00%"
    Ref<Text> descriptionText; // the category's description, when the entry shows it
    Ref<Image> iconImage;
    Ref<Image> completedImage; // shown once every level is completed
    Ref<Image> progressBar;    // filled by the share of levels completed, when the entry has one
    std::string categoryName;
    std::string description;
    bool completed = false;
    ClickAction onItemClicked;

    void Initialize(const std::string& name, const std::string& about, const std::shared_ptr<Sprite>& icon,
                    ClickAction action);
    void UpdateDescriptionText(int numberOfLevels, int totalCompletedLevels);
    // The completed share with two decimals, "33.33%"; "0.00%" for a category without levels.
    static std::string PercentText(int numberOfLevels, int totalCompletedLevels);
    // The entry's button: the click sound, then the action.
    void OnClick();
    const std::string& CategoryName() const { return categoryName; }
};

} // namespace wb
