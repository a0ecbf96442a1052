#pragma once

#include "engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace wb {

class GameBoard;
class GameManager;
class Image;
class Text;
struct CategoryInfo;
struct Sprite;

// The board scene's screens as the manager and the letter board reach them: the board screen's
// category, level, hint and selected-letter texts, and the next-level panel that follows a completed
// board. The scene opens on the first open level of the first listed category. (The title, options,
// category and level lists and their slides belong with the rest of the board screens.)
class ScreenUIManager : public Component {
    WB_COMPONENT(ScreenUIManager, Component)
public:
    static void Describe(ClassInfo<ScreenUIManager>& c);

    static constexpr float NEXT_LEVEL_SLIDE_MS = 500;
    static constexpr float NEXT_LEVEL_WAIT_SECONDS = 1;

    Ref<GameBoard> gameBoard;
    // The board screen.
    Ref<Text> categoryTitleText, levelTitleText, gameWordText, gameHintButtonText, gameHintText;
    Ref<Image> iconImage;
    // Shown only while letters are selected, so it never stands in the way of a word flying to the grid.
    Ref<GameObject> gameWordPanel;
    // The next-level panel: category, level, icon and the extra-hint line of a completed category.
    Ref<GameObject> nextLevelScreen;
    Ref<Text> categoryText, levelText, plueOneHintText;
    Ref<Image> categoryIcon;

    std::vector<std::string> sortedCategoryNames; // list order
    Ref<GameManager> gameManager;
    std::string completedCategory; // the category of the board the next-level panel announces

    // --- Called by the manager -------------------------------------------------------------------
    void Initialize(const std::vector<CategoryInfo>& categoryInfos, bool startOnBoardScreen);
    void UpdateGameUI(const std::string& category, int levelNumber, const std::shared_ptr<Sprite>& icon);
    void UpdateHintText(const std::string& hint);
    void UpdateHintButtonText(int hints);
    void UpdateDescriptionText(const std::string& category, int numberOfLevels, int completedLevels);
    void BoardCompleted(const std::string& category, int levelNumber, const std::shared_ptr<Sprite>& icon,
                        int numberOfLevels, int completedLevels);

    // --- Called by the letter board --------------------------------------------------------------
    void OnSelectedWordChanged(const std::string& text);

    // Starts the first open level of the first listed category (or its first level when all are done).
    void StartFirstLevel();
    // After a completed board: the category's next open level, else the next listed category's.
    void StartNextBoard();

    void Awake() override;

private:
    Routine NextLevelPanel();
    float PanelWidth() const;
};

} // namespace wb
