#pragma once

#include "engine/ClassInfo.h"
#include "util/PopupSet.h"

#include <optional>
#include <vector>

namespace wb {

class QvPopup;

// Plays popups one at a time. Popups added while one plays wait on a stack: the most recently added
// plays next (A, then B and C added while A plays: A, C, B). The next one starts when the current one
// completes.
class QvPopupManager : public Component {
    WB_COMPONENT(QvPopupManager, Component)
public:
    static void Describe(ClassInfo<QvPopupManager>& c);

    std::vector<PopupSet> popupSets; // waiting, the last added on top
    std::optional<PopupSet> currentPopupSet;

    // Queues the popup with what to hand it and plays the next one if none is playing. Always true.
    bool AddPopup(QvPopup* popup, const Arg& param = {}, const Arg& param2 = {});
    // Starts the most recently added waiting popup; false while the current one plays or when none
    // waits. A current popup whose object is gone counts as finished.
    virtual bool PlayNext();
    // Stops the current popup; the waiting ones stay queued.
    virtual void StopAllPopups();
    // A popup completed: the current one is finished and hidden, and the next one starts.
    virtual void OnPopupCompletedCallback(QvPopup* popup);

private:
    // For dumps and automation: popups waiting, and whether the current one plays.
    int waitingCount_ = 0;
    bool currentPlaying_ = false;
    void RefreshState();
};

} // namespace wb
