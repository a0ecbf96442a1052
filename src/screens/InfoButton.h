#pragma once

#include "screens/RubberButton.h"

#include <functional>

namespace wb {

// A button that only shows itself chosen: a valid tap shows its down state and highlighter, which
// stay shown, and the handler hears only the pre-click. Touches are ignored while the world map
// plays a rewarded video.
class InfoButton : public RubberButton {
    WB_COMPONENT(InfoButton, RubberButton)
public:
    static constexpr float DONE_DELAY = 0.15f;

    // The world map tells through this whether its rewarded video is playing; until it installs a
    // query, no video is.
    static void SetVideoPlayingQuery(std::function<bool()> query);
    static bool IsVideoPlaying();

    void OnMouseDown() override;
    void OnMouseUp() override;

    void ZoomIn() override;
    void ZoomOut() override {}
    void DoneZoomOut() override {}
};

} // namespace wb
