#include "board/ScreenUIManager.h"

#include "board/CategoryInfo.h"
#include "board/GameBoard.h"
#include "board/GameManager.h"
#include "engine/Slide.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace wb {

namespace {
void SetText(const Ref<Text>& label, const std::string& text) {
    if (label)
        label->text = text;
}
std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

void ScreenUIManager::Describe(ClassInfo<ScreenUIManager>& c) {
    WB_FIELD(c, gameBoard);
    WB_FIELD(c, categoryTitleText);
    WB_FIELD(c, levelTitleText);
    WB_FIELD(c, gameWordText);
    WB_FIELD(c, gameHintButtonText);
    WB_FIELD(c, gameHintText);
    WB_FIELD(c, iconImage);
    WB_FIELD(c, gameWordPanel);
    WB_FIELD(c, nextLevelScreen);
    WB_FIELD(c, categoryText);
    WB_FIELD(c, levelText);
    WB_FIELD(c, plueOneHintText);
    WB_FIELD(c, categoryIcon);
    WB_STATE(c, sortedCategoryNames);
    WB_STATE(c, gameManager);
    WB_STATE(c, completedCategory);
    WB_OPERATION(c, StartFirstLevel);
    WB_OPERATION(c, StartNextBoard);
}

void ScreenUIManager::Awake() {
    if (gameBoard) {
        gameBoard->OnSelectedWordChanged.push_back(
            [self = Ref<ScreenUIManager>(this)](const std::string& text) {
                if (self)
                    self->OnSelectedWordChanged(text);
            });
    }
    SetText(gameHintText, "");
    OnSelectedWordChanged("");
    if (nextLevelScreen)
        nextLevelScreen->SetActive(false);
    gameManager = GameManager::Instance.get();
}

void ScreenUIManager::Initialize(const std::vector<CategoryInfo>& categoryInfos, bool) {
    sortedCategoryNames.clear();
    for (const CategoryInfo* category : CategoryInfo::SortByOrder(categoryInfos))
        sortedCategoryNames.push_back(category->name);
    if (!gameManager)
        gameManager = GameManager::Instance.get();
    // The manager is still starting; the first board follows once it has.
    Invoke("StartFirstLevel", 0);
}

void ScreenUIManager::StartFirstLevel() {
    // The last category in list order is the hidden one (the challenge boards), never opened here.
    if (!gameManager || sortedCategoryNames.size() < 2)
        return;
    const std::string& first = sortedCategoryNames.front();
    if (!gameManager->StartLevel(first))
        gameManager->StartLevel(first, 1);
}

void ScreenUIManager::UpdateGameUI(const std::string& category, int levelNumber,
                                   const std::shared_ptr<Sprite>& icon) {
    SetText(categoryTitleText, category);
    SetText(levelTitleText, "Level " + std::to_string(levelNumber));
    if (iconImage && icon)
        iconImage->sprite = icon;
}

void ScreenUIManager::UpdateHintText(const std::string& hint) {
    SetText(gameHintText, hint);
}

void ScreenUIManager::UpdateHintButtonText(int hints) {
    SetText(gameHintButtonText, std::to_string(hints));
}

void ScreenUIManager::UpdateDescriptionText(const std::string&, int, int) {
    // The category list's items show the counts; this screen has none.
}

void ScreenUIManager::OnSelectedWordChanged(const std::string& text) {
    SetText(gameWordText, Upper(text));
    if (gameWordPanel)
        gameWordPanel->SetActive(!text.empty());
}

float ScreenUIManager::PanelWidth() const {
    const auto* rect = nextLevelScreen ? nextLevelScreen->GetComponent<RectTransform>() : nullptr;
    return rect != nullptr ? rect->rect().width : 0.0f;
}

void ScreenUIManager::BoardCompleted(const std::string& category, int levelNumber,
                                     const std::shared_ptr<Sprite>& icon, int numberOfLevels,
                                     int completedLevels) {
    completedCategory = category;
    SetText(categoryText, category);
    SetText(levelText, "Level " + std::to_string(levelNumber));
    if (categoryIcon && icon)
        categoryIcon->sprite = icon;
    const bool categoryDone = completedLevels == numberOfLevels;
    if (categoryDone && gameManager)
        gameManager->AddHint();
    if (plueOneHintText)
        plueOneHintText->gameObject()->SetActive(categoryDone);
    StopCoroutine("NextLevelPanel");
    StartCoroutine(NextLevelPanel());
}

Routine ScreenUIManager::NextLevelPanel() {
    RectTransform* rect = nextLevelScreen ? nextLevelScreen->GetComponent<RectTransform>() : nullptr;
    if (rect != nullptr) {
        const Ref<RectTransform> panel(rect);
        auto get = [panel] { return panel ? panel->anchoredPosition.x : 0.0f; };
        auto set = [panel](float x) {
            if (panel)
                panel->anchoredPosition.x = x;
        };
        rect->anchoredPosition.x = PanelWidth();
        nextLevelScreen->SetActive(true);
        // Shared, so a slide that outlives a stopped routine writes into nothing that has gone.
        auto arrived = std::make_shared<bool>(false);
        Slide::Value(nextLevelScreen.get(), get, set, 0, NEXT_LEVEL_SLIDE_MS, SlideEase::Out,
                     [arrived] { *arrived = true; });
        co_await WaitUntil([arrived, panel] { return *arrived || !panel; });
        co_await WaitForSeconds(NEXT_LEVEL_WAIT_SECONDS);
        StartNextBoard();
        if (panel) {
            Slide::Value(nextLevelScreen.get(), get, set, PanelWidth(), NEXT_LEVEL_SLIDE_MS, SlideEase::In,
                         [screen = nextLevelScreen] {
                             if (screen)
                                 screen->SetActive(false);
                         });
        }
    } else {
        co_await WaitForSeconds(NEXT_LEVEL_WAIT_SECONDS);
        StartNextBoard();
    }
}

void ScreenUIManager::StartNextBoard() {
    if (!gameManager || gameManager->StartLevel(completedCategory))
        return;
    // The category is done: on to the next listed category that still has an open level.
    const auto at = std::find(sortedCategoryNames.begin(), sortedCategoryNames.end(), completedCategory);
    if (at == sortedCategoryNames.end() || sortedCategoryNames.size() < 2)
        return;
    const size_t listed = sortedCategoryNames.size() - 1; // the last one is hidden
    const size_t from = static_cast<size_t>(at - sortedCategoryNames.begin());
    for (size_t step = 1; step <= listed; ++step) {
        if (gameManager->StartLevel(sortedCategoryNames[(from + step) % listed]))
            return;
    }
}

} // namespace wb
