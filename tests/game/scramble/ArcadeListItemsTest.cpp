/*
 * Checks what the arcade's category and length entries show and what they report when clicked. The
 * tests build each entry by hand: bare Text and Image children are assigned to its public fields,
 * then Initialize gives it a callback that records clicks in a local vector. The update calls then
 * change labels, completion mark and the values the next click hands on, so clicks are compared
 * with the state set just before them.
 */
#include "board/CategoryListItem.h"
#include "board/LevelListItem.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/LevelManager.h"
#include "scramble/TRVLevelManager.h"
#include "support/EngineFixture.h"

#include <vector>

namespace wb::test {
namespace {

Text* Label(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, parent)->AddComponent<Text>();
}
Image* Mark(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, parent)->AddComponent<Image>();
}
std::string TextOf(const Ref<Text>& label) {
    return label->text;
}
bool Shown(const Ref<Image>& mark) {
    return mark->gameObject()->activeSelf();
}

TEST(CategoryItemText, TheCompletedShareHasTwoDecimals) {
    // Two decimals, rounded to nearest: 1 of 3 is 33.333 and goes down to 33.33, while 2 of 3 is
    // 66.666 and goes up to 66.67. An empty category, 0 of 0, has to read 0.00% instead of
    // dividing by zero.
    const struct {
        int levels, completed;
        const char* text;
    } cases[] = {{3, 3, "100.00%"}, {3, 1, "33.33%"}, {3, 2, "66.67%"}, {8, 0, "0.00%"}, {0, 0, "0.00%"}};
    for (const auto& c : cases)
        EXPECT_EQ(CategoryListItem::PercentText(c.levels, c.completed), c.text)
            << c.completed << " of " << c.levels;
}

class ArcadeListItemTest : public EngineTest {};

TEST_F(ArcadeListItemTest, ACategoryShowsItsShareItsMarkAndHandsItsNameAndCompletionOn) {
    GameObject* root = GameObject::Create("Animals");
    auto* item = root->AddComponent<CategoryListItem>();
    item->categoryText = Label("Name", root);
    item->infoText = Label("Info", root);
    item->completedImage = Mark("Done", root);
    std::vector<std::pair<std::string, bool>> clicks;
    item->Initialize("Animals", "Furry words", nullptr,
                     [&](const std::string& name, bool completed) { clicks.emplace_back(name, completed); });
    EXPECT_EQ(TextOf(item->categoryText), "Animals");

    item->UpdateDescriptionText(3, 3);
    EXPECT_EQ(TextOf(item->infoText), "100.00%");
    EXPECT_TRUE(item->completed);
    EXPECT_TRUE(Shown(item->completedImage));
    item->OnClick();

    // The same item goes from 3 of 3 back to 1 of 3, so completion has to be worked out anew on
    // each update and the mark hidden again.
    item->UpdateDescriptionText(3, 1);
    EXPECT_EQ(TextOf(item->infoText), "33.33%");
    EXPECT_FALSE(item->completed);
    EXPECT_FALSE(Shown(item->completedImage));
    item->OnClick();
    // Each click carries the completion of its own moment: true after 3 of 3, false after 1 of 3.
    EXPECT_EQ(clicks, (std::vector<std::pair<std::string, bool>>{{"Animals", true}, {"Animals", false}}));
}

TEST_F(ArcadeListItemTest, ALengthShowsItsNumberAndTheStoredBestAndSolvedCount) {
    GameObject* root = GameObject::Create("Length5");
    auto* item = root->AddComponent<LevelListItem>();
    item->levelNumberText = Label("Number", root);
    item->bestScoreText = Label("Best", root);
    item->numberOfWordsFoundText = Label("Solved", root);
    item->completedImage = Mark("Completed", root);
    std::vector<std::pair<std::string, int>> clicks;
    item->Initialize([&](const std::string& category, int n) { clicks.emplace_back(category, n); });

    item->UpdateText(5, "WORDS", nullptr, true);
    EXPECT_EQ(TextOf(item->levelNumberText), "5");
    EXPECT_TRUE(Shown(item->completedImage));
    item->RefreshStat();
    // Nothing is stored for length 5 yet, and missing values read as "0", not as an empty label.
    EXPECT_EQ(TextOf(item->bestScoreText), "0");
    EXPECT_EQ(TextOf(item->numberOfWordsFoundText), "0");

    // Only this length's progress shows.
    LevelManager::SaveIfHighScore(5, 12);
    Tarvolin::TRVLevelManager::AddNumberOfRounds(5, 7);
    // The 40 belongs to length 6 and beats the 12 of length 5, so a refresh that mixed the lengths
    // up would show 40.
    LevelManager::SaveIfHighScore(6, 40);
    item->RefreshStat();
    EXPECT_EQ(TextOf(item->bestScoreText), "12");
    EXPECT_EQ(TextOf(item->numberOfWordsFoundText), "7");

    item->OnClick();
    EXPECT_EQ(clicks, (std::vector<std::pair<std::string, int>>{{"WORDS", 5}}));
    // An entry can be given another length later; passing false takes away the mark that the first
    // call put up.
    item->UpdateText(4, "WORDS", nullptr, false);
    EXPECT_FALSE(Shown(item->completedImage));
}

} // namespace
} // namespace wb::test
