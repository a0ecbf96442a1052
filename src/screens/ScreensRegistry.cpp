/*
 * Hands the component classes of the screens to the type registry in one list. The call has to
 * come before a scene that names one of them is loaded. Only the types are passed, no objects;
 * what a class offers to scenes stands in its own Describe, so a new field or operation there
 * needs no change here.
 */
#include "screens/ScreensRegistry.h"

#include "engine/ClassInfo.h"
#include "screens/BackKeyExitConfirm.h"
#include "screens/ButtonController.h"
#include "screens/CloseDialogButton.h"
#include "screens/ConfirmDialog.h"
#include "screens/DemoButtonHandler.h"
#include "screens/DroppingBoardController.h"
#include "screens/FirstScreenController.h"
#include "screens/GenericButton.h"
#include "screens/GenericDialogController.h"
#include "screens/GoButton.h"
#include "screens/HelpBoardController.h"
#include "screens/HelpDialog.h"
#include "screens/HelpScreenController.h"
#include "screens/IButtonHandler.h"
#include "screens/InfoBoardController.h"
#include "screens/InfoButton.h"
#include "screens/KeypadToggleButton.h"
#include "screens/LoadingScreenController.h"
#include "screens/MessageDialogController.h"
#include "screens/OptionsBoardController.h"
#include "screens/OptionsButton.h"
#include "screens/OptionsDialogController.h"
#include "screens/PassThroughPlane.h"
#include "screens/PauseBoardController.h"
#include "screens/QvAnimatedButton.h"
#include "screens/RubberButton.h"
#include "screens/ScreenController.h"
#include "screens/SectionController.h"
#include "screens/SelectableButton.h"
#include "screens/ShareButton.h"
#include "screens/SliderBar.h"
#include "screens/SliderKeyStop.h"
#include "screens/SpriteFaderScript.h"
#include "screens/TitleBoardController.h"
#include "screens/TitleScreenController.h"
#include "screens/ToggleButton.h"
#include "screens/ToolkitPanel.h"
#include "screens/TwitterShareButton.h"
#include "screens/UIEvents.h"
#include "screens/UiOptionsDialog.h"
#include "screens/UiSelectionHighlight.h"
#include "screens/YesNoDialogController.h"

namespace wb {

// Each class is a template argument and must be declared by then, so a new component needs both
// its include above and a line here.
void RegisterScreenComponents(TypeRegistry& registry) {
    // The handler chain stands base first: SectionController derives from IButtonHandler, and
    // ScreenController from SectionController.
    registry.Register<IButtonHandler>();
    registry.Register<SectionController>();
    registry.Register<ScreenController>();
    registry.Register<LoadingScreenController>();
    registry.Register<FirstScreenController>();
    // The buttons follow the same pattern: RubberButton and QvAnimatedButton derive from
    // GenericButton and come after it, and SelectableButton comes after RubberButton, its base.
    registry.Register<GenericButton>();
    registry.Register<SliderKeyStop>();
    registry.Register<RubberButton>();
    registry.Register<ToggleButton>();
    registry.Register<QvAnimatedButton>();
    registry.Register<SelectableButton>();
    registry.Register<InfoButton>();
    registry.Register<OptionsButton>();
    registry.Register<CloseDialogButton>();
    registry.Register<GoButton>();
    registry.Register<KeypadToggleButton>();
    registry.Register<ShareButton>();
    registry.Register<TwitterShareButton>();
    // SectionController::ActivateButtonController looks for this component on its own object, so a
    // screen with keyboard navigation carries both.
    registry.Register<ButtonController>();
    registry.Register<SliderBar>();
    registry.Register<UIEvents>();
    registry.Register<BackKeyExitConfirm>();
    registry.Register<ConfirmDialog>();
    registry.Register<ToolkitPanel>();
    registry.Register<HelpDialog>();
    registry.Register<UiOptionsDialog>();
    registry.Register<UiSelectionHighlight>();
    registry.Register<GenericDialogController>();
    registry.Register<MessageDialogController>();
    registry.Register<YesNoDialogController>();
    registry.Register<OptionsDialogController>();
    registry.Register<PassThroughPlane>();
    registry.Register<DemoButtonHandler>();
    registry.Register<SpriteFaderScript>();
    // A title scene can hold several screens at once, since boards are screens too;
    // ScreenController::OfScene tells them apart by the object's name, not by the class.
    registry.Register<TitleScreenController>();
    registry.Register<TitleBoardController>();
    registry.Register<OptionsBoardController>();
    registry.Register<DroppingBoardController>();
    registry.Register<HelpBoardController>();
    registry.Register<InfoBoardController>();
    registry.Register<PauseBoardController>();
    registry.Register<HelpScreenController>();
}

} // namespace wb
