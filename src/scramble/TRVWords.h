#pragma once

#include "engine/Component.h"

namespace wb::Tarvolin {

class TRVGameController;

// Loads the arcade's playable words from the text resource "TRVInGameDictionary", keeps those of the
// lengths the round plays (upper-cased; lines of anything but the letters A to Z are logged and skipped)
// and hands them to the round controller on the same object. The list is read over several frames, at
// most 200 lines a frame, so a loading screen stays live.
class TRVWords : public Component {
    WB_COMPONENT(TRVWords, Component)
public:
    static void Describe(ClassInfo<TRVWords>& c);

    static constexpr const char* WORD_LIST_RESOURCE = "TRVInGameDictionary";
    static constexpr int LINES_PER_FRAME = 200;
    // Lines that are not words of A to Z are each named in the log up to this many, then only counted.
    static constexpr int MAX_SKIPS_LOGGED = 10;

    Ref<TRVGameController> controller; // found when loading starts
    bool isInitialized = false;        // the list has been handed over; it is loaded once
    float progress = 0;                // share of the loading done, 0 to 1, for a loading bar

    // Hands the list over at once when it is loaded, else starts loading it.
    void Initialize();
    Routine ProcessDictionary();
};

} // namespace wb::Tarvolin
