#pragma once

#include "engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace wb {

class Text;
class UIEvents;
struct Prefab;
struct Sprite;

// The local game service's own screen, over everything in the scene: one page lists a leaderboard's
// best scores with their days, the other the achievements, unlocked or still to reach. Two tabs switch
// pages, the close button, Escape or the pad's back button close it. While it is open it takes all
// input: its canvas is modal (every press and the keyboard's selection stay on it) and the scene's
// dialog hub counts it as an open dialog.
class GameServicesBoard : public Component {
    WB_COMPONENT(GameServicesBoard, Component)
public:
    static void Describe(ClassInfo<GameServicesBoard>& c);

    Ref<Text> titleText, subtitleText, emptyText;
    Ref<GameObject> rows;                               // the rows' container, laid out top to bottom
    std::shared_ptr<const Prefab> scoreRowPrefab;       // children "Rank", "Score", "Date"
    std::shared_ptr<const Prefab> achievementRowPrefab; // children "Icon", "Title", "Description", "Date"
    std::shared_ptr<Sprite> unlockedIcon, lockedIcon;
    Ref<GameObject> leaderboardTab, achievementsTab, closeButton;

    std::string page;          // "Leaderboard" or "Achievements"
    std::string leaderboardId; // of the leaderboard page

    void ShowLeaderboard(const std::string& id);
    void ShowAchievements();
    // Fills the page again from the store.
    void Refresh();
    void Close();

    // The tabs' and the close button's clicks.
    void OnLeaderboardTab();
    void OnAchievementsTab();
    void OnCloseButton();

    // "2025-06-01" as the board shows it ("1 Jun 2025"); other text as it is.
    static std::string FormatDate(const std::string& date);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void ClearRows();
    void FillLeaderboard();
    void FillAchievements();
    void MarkTabs();
    void TakeInput(bool take);

    Ref<UIEvents> countedBy_; // the dialog hub counting the board as open
};

} // namespace wb
