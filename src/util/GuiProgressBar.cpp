/*
 * Turns the slider's value into the fill amount of an image. UpdateBar corrects the value, maps
 * its normalized form onto the fill range, and either writes the result directly or starts a tween
 * that writes it bit by bit.
 */
#include "util/GuiProgressBar.h"

#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace wb {

void GuiProgressBar::Describe(ClassInfo<GuiProgressBar>& c) {
    WB_FIELD(c, minFillAmount);
    WB_FIELD(c, maxFillAmount);
    WB_FIELD(c, shouldUseTween);
}

Image* GuiProgressBar::FillImage() const {
    if (auto* own = GetComponent<Image>())
        return own;
    return GetComponentInChildren<Image>(true);
}

void GuiProgressBar::UpdateBar() {
    if (value < 0)
        value = 0;
    // Without a positive maximum there is no share to show, so the image keeps its present fill.
    if (maxValue <= 0)
        return;
    Image* image = FillImage();
    if (image == nullptr)
        return;
    // A range of 0.1 to 0.9 with a normalized value of 0.5 gives 0.1 + 0.5 * 0.8 = 0.5.
    const float fill = minFillAmount + GetNormalizedValue() * (maxFillAmount - minFillAmount);
    if (!shouldUseTween) {
        image->fillAmount = fill;
        return;
    }
    Debug::Log("GuiProgressBar::UpdateBar ", gameObject()->name(), " fill ", fill);
    // The earlier glide has to end first, or two tweens would write the same fill; the new one
    // sets out from the fill reached so far.
    Tween::Stop(gameObject());
    Tween::ValueTo(gameObject(), {.from = std::max(image->fillAmount, minFillAmount),
                                  .to = fill,
                                  .time = TWEEN_SECONDS,
                                  .ease = Ease::OutQuad,
                                  .onUpdateFn = [filled = Ref<Image>(image)](float amount) {
                                      // The tween may outlive the image, so the reference is
                                      // checked at every update.
                                      if (Image* i = filled.get())
                                          i->fillAmount = amount;
                                  }});
}

} // namespace wb
