/*
 * Holds one video query shared by all info buttons and drops presses and releases while it answers
 * true.
 */
#include "screens/InfoButton.h"

#include "engine/ClassInfo.h"

namespace wb {

namespace {
std::function<bool()>& VideoQuery() {
    static std::function<bool()> query;
    return query;
}
} // namespace

void InfoButton::SetVideoPlayingQuery(std::function<bool()> query) {
    VideoQuery() = std::move(query);
}

bool InfoButton::IsVideoPlaying() {
    const auto& query = VideoQuery();
    // Calling an empty std::function throws, so it is tested first; with no query installed the
    // answer is false.
    return query && query();
}

void InfoButton::OnMouseDown() {
    if (IsVideoPlaying())
        return;
    BeginPress(false);
}

void InfoButton::OnMouseUp() {
    if (!TakeRelease() || IsVideoPlaying())
        return;
    ReleaseAfterPress();
}

void InfoButton::ZoomIn() {
    ShowDownState();
    Highlight();
    Invoke("DoneZoomOut", DONE_DELAY);
}

} // namespace wb
