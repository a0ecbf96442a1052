#pragma once

#include "engine/Component.h"

#include <vector>

namespace wb::Tarvolin {

// The arcade's help, one page at a time: a page counter and the buttons that turn the pages, each
// unusable at its end. It opens on the first page. When the focus is on a button that has just
// become unusable, it moves on to `doneButton`, so a player on keys is never left on a dead button.
class ArcadeHelpPages : public Component {
    WB_COMPONENT(ArcadeHelpPages, Component)
public:
    static void Describe(ClassInfo<ArcadeHelpPages>& c);

    std::vector<Ref<GameObject>> pages;
    Ref<GameObject> pageText; // "2 / 4"
    Ref<GameObject> previousButton, nextButton, doneButton;

    int currentPage = 0;

    void ShowPage(int index);
    void ShowNextPage();
    void ShowPreviousPage();

    void OnEnable() override;
};

} // namespace wb::Tarvolin
