/*
 * Shows one help page of a list and keeps the counter, the paging buttons and the focus in step
 * with it. Page changes all go through ShowPage, so the next and previous calls need no range
 * checks of their own, and enabling the object starts again at page 0.
 */
#include "scramble/ArcadeHelpPages.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "scramble/TRVSelectButton.h"
#include "scramble/TextFormat.h"

#include <algorithm>

namespace wb::Tarvolin {

namespace {
void SetUsable(GameObject* button, bool usable) {
    if (button == nullptr)
        return;
    for (Selectable* s : button->GetComponents<Selectable>())
        s->interactable = usable;
}
} // namespace

void ArcadeHelpPages::Describe(ClassInfo<ArcadeHelpPages>& c) {
    WB_FIELD(c, pages);
    WB_FIELD(c, pageText);
    WB_FIELD(c, previousButton);
    WB_FIELD(c, nextButton);
    WB_FIELD(c, doneButton);
    WB_STATE(c, currentPage);
    WB_OPERATION(c, ShowPage);
    WB_OPERATION(c, ShowNextPage);
    WB_OPERATION(c, ShowPreviousPage);
}

void ArcadeHelpPages::OnEnable() {
    ShowPage(0);
}

void ArcadeHelpPages::ShowPage(int index) {
    const int count = static_cast<int>(pages.size());
    if (count == 0)
        return;
    // Requests past an end stop there: with 4 pages, index 4 becomes 3 and -1 becomes 0. The
    // return for an empty list has to come first, as clamp needs an upper bound that is not below
    // the lower one.
    currentPage = std::clamp(index, 0, count - 1);
    for (int i = 0; i < count; ++i) {
        if (pages[static_cast<size_t>(i)])
            pages[static_cast<size_t>(i)]->SetActive(i == currentPage);
    }
    SetLabel(pageText.get(), std::to_string(currentPage + 1) + " / " + std::to_string(count));
    SetUsable(previousButton.get(), currentPage > 0);
    SetUsable(nextButton.get(), currentPage < count - 1);
    EventSystem* events = EventSystem::current();
    GameObject* focused = events != nullptr ? events->currentSelectedGameObject() : nullptr;
    // With a single page both ends hold at once, so focus on either paging button moves on.
    const bool focusDied = focused != nullptr && ((focused == previousButton.get() && currentPage == 0) ||
                                                  (focused == nextButton.get() && currentPage == count - 1));
    if (focusDied)
        TRVSelectButton::SelectLikeTheLastMove(doneButton.get());
}

void ArcadeHelpPages::ShowNextPage() {
    ShowPage(currentPage + 1);
}

void ArcadeHelpPages::ShowPreviousPage() {
    ShowPage(currentPage - 1);
}

} // namespace wb::Tarvolin
