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

// One entry of the arcade's word-length list: the length, the player's best score and words solved
// at that length, and a mark when it is completed. Pressing it hands its category and length to the
// action it was given (the screen manager starts a game of that length).
class TRVLevelListItem : public Component {
    WB_COMPONENT(TRVLevelListItem, Component)
public:
    static void Describe(ClassInfo<TRVLevelListItem>& c);

    using ItemClicked = std::function<void(const std::string& categoryName, int levelNumber)>;

    Ref<GameObject> levelNumberText;
    Ref<GameObject> bestScoreText;
    Ref<GameObject> numberOfWordsFoundText;
    Ref<GameObject> completedImage;
    Ref<Image> iconImage; // takes the sprite UpdateText is given, if any

    std::string categoryName;
    int levelNumber = 0;
    bool completed = false;
    ItemClicked onItemClicked;

    // --- The screen manager ----------------------------------------------------------------------
    void Initialize(ItemClicked action);
    void UpdateText(int number, const std::string& category, const std::shared_ptr<Sprite>& sprite,
                    bool isCompleted);
    // The best score and the words solved at this length, from the stored progress.
    void RefreshStat();
    const std::string& CategoryName() const { return categoryName; }

    // --- Its button ------------------------------------------------------------------------------
    // The click sound, then the action.
    void OnClick();
};

} // namespace wb::Tarvolin
