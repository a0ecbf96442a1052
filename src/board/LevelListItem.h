#pragma once

#include "engine/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace wb {

class Image;
class Text;
struct Sprite;

// One entry of a level list, the board scene's and the arcade's word lengths alike: the level's
// number, whether it is completed, and for the arcade the best score and words solved. Its button's
// click calls OnClick, which tells the list's owner the category and number.
class LevelListItem : public Component {
    WB_COMPONENT(LevelListItem, Component)
public:
    static void Describe(ClassInfo<LevelListItem>& c);

    using ClickAction = std::function<void(const std::string& categoryName, int levelNumber)>;

    Ref<Text> levelNumberText;
    Ref<Text> bestScoreText;
    Ref<Text> numberOfWordsFoundText;
    Ref<Image> completedImage; // shown when the level is completed
    Ref<Image> iconImage;      // shows the sprite UpdateText is given, when there is one
    std::string categoryName;
    int levelNumber = 0;
    bool completed = false;
    ClickAction onItemClicked;

    void Initialize(ClickAction action);
    void UpdateText(int number, const std::string& category, const std::shared_ptr<Sprite>& sprite,
                    bool isCompleted);
    // The entry's button: the click sound, then the action.
    void OnClick();
    // The arcade's figures for the entry's word length: best score and words solved.
    void RefreshStat();
    const std::string& CategoryName() const { return categoryName; }
};

} // namespace wb
