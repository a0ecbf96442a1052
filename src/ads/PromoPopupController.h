#pragma once

#include "screens/ScreenController.h"

#include <string>

namespace wb {

struct Texture2D;

// A cross-promotion pop-up in the world: a picture (set at run time), a close icon, and a link that a
// tap on the picture opens. It hides below the screen when it starts; a screen that wants it sets its
// link and picture and shows it.
class PromoPopupController : public ScreenController {
    WB_COMPONENT(PromoPopupController, ScreenController)
public:
    static void Describe(ClassInfo<PromoPopupController>& c);

    static constexpr float HIDE_TIME = 4.2f;
    static constexpr float HIDDEN_BELOW = 50; // world units under the screen's bottom
    static constexpr float PIXELS_PER_UNIT = 100;
    static constexpr const char* CLOSE_ICON = "PromoCloseIcon";

    void SetPromoLink(const std::string& url);
    // Shows the whole picture on its sprite renderer (pivot in the middle, 100 pixels a unit), sizes
    // its collider to it and puts the close icon at its top right.
    void SetPromoImage(const Texture2D& texture);

    using SectionController::Hide;
    void Hide(bool shouldUseTween);

    void HandleButtonClick(GenericButton* button) override;

    void Start() override;
    // A tap on the picture.
    void OnMouseDown() override;
};

} // namespace wb
