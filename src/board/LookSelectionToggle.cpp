/*
 * Ties a set of child toggles to one stored number. The first enable shows the stored choice, and
 * after that OnSelectionChanged saves a new one and plays the click.
 */
#include "board/LookSelectionToggle.h"

#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"
#include "engine/ui/Toggle.h"

namespace wb {

void LookSelectionToggle::Describe(ClassInfo<LookSelectionToggle>& c) {
    WB_STATE(c, hasShownStoredChoice);
    WB_OPERATION(c, OnSelectionChanged);
}

std::vector<Toggle*> LookSelectionToggle::Toggles() const {
    return gameObject()->GetComponentsInChildren<Toggle>(true);
}

void LookSelectionToggle::OnEnable() {
    if (hasShownStoredChoice)
        return;
    hasShownStoredChoice = true;
    const int stored = StoredNumber();
    const std::vector<Toggle*> toggles = Toggles();
    // Set without notifying, so that showing the stored choice isn't taken for a new one.
    for (size_t i = 0; i < toggles.size(); ++i)
        toggles[i]->SetIsOnWithoutNotify(NumberOf(*toggles[i], static_cast<int>(i)) == stored);
}

void LookSelectionToggle::OnSelectionChanged(int number) {
    // Changes reported before the stored choice has been shown are ignored, so they can't
    // overwrite it.
    if (!hasShownStoredChoice)
        return;
    const std::vector<Toggle*> toggles = Toggles();
    for (size_t i = 0; i < toggles.size(); ++i) {
        if (NumberOf(*toggles[i], static_cast<int>(i)) != number)
            continue;
        // A toggle being switched off stores nothing; only the one now on does.
        if (!toggles[i]->isOn())
            return;
        StoreNumber(number);
        if (SoundFxManager* sounds = SoundFxManager::GetInstance())
            sounds->PlayClickSound();
        return;
    }
}

} // namespace wb
