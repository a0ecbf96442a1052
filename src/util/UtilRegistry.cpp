/*
 * Hands the component types of the util headers included above to a TypeRegistry, one Register
 * call per class, with the class itself as the template argument. It keeps no state of its own and
 * reads nothing back, so its one effect is on the registry that the caller passes in. The list is
 * written out by hand: including a header adds nothing to the registry, and a class without a line
 * in the function body is not registered here.
 */
#include "util/UtilRegistry.h"

#include "engine/ClassInfo.h"
#include "util/AspectRatioSwitcher.h"
#include "util/BlinkAnimation.h"
#include "util/BlinkXTimes.h"
#include "util/CrossFade.h"
#include "util/DestroyOnStart.h"
#include "util/FitInsideSafeArea.h"
#include "util/FitToScreen.h"
#include "util/FitWidthToScreen.h"
#include "util/GuiProgressBar.h"
#include "util/MoveSomeSteps.h"
#include "util/ParticleSystemController.h"
#include "util/ProgressBar.h"
#include "util/PulsationScript.h"
#include "util/PunchToScale.h"
#include "util/QvParticlePopup.h"
#include "util/QvPopup.h"
#include "util/QvPopupAnimator.h"
#include "util/QvPopupManager.h"
#include "util/QvStickToBottom.h"
#include "util/QvTimedPopup.h"
#include "util/QvTimedTextPopup.h"
#include "util/RCGRemoveAfter.h"
#include "util/RandomizeStartRotation.h"
#include "util/RotateSomeSteps.h"
#include "util/RotatingGemScript.h"
#include "util/RotationScript.h"
#include "util/SpriteTinter.h"
#include "util/TimeOfDayCycle.h"
#include "util/Util.h"
#include "util/appear.h"

namespace wb {

// A new component of this directory needs two edits, its include above and its Register line
// below. The registry is taken by reference and stays the caller's.
void RegisterUtilComponents(TypeRegistry& registry) {
    registry.Register<Util>();
    registry.Register<FitToScreen>();
    registry.Register<FitWidthToScreen>();
    registry.Register<AspectRatioSwitcher>();
    registry.Register<FitInsideSafeArea>();

    // Effects placed in scenes.
    registry.Register<QvPopup>();
    registry.Register<QvTimedPopup>();
    registry.Register<QvTimedTextPopup>();
    registry.Register<QvParticlePopup>();
    registry.Register<QvPopupManager>();
    registry.Register<QvPopupAnimator>();
    registry.Register<PulsationScript>();
    registry.Register<PunchToScale>();
    registry.Register<SpriteTinter>();
    registry.Register<TimeOfDayCycle>();
    registry.Register<BlinkXTimes>();
    registry.Register<BlinkAnimation>();
    registry.Register<CrossFade>();
    registry.Register<appear>();
    registry.Register<MoveSomeSteps>();
    registry.Register<RotateSomeSteps>();
    registry.Register<RotationScript>();
    registry.Register<RotatingGemScript>();
    registry.Register<RandomizeStartRotation>();
    registry.Register<RCGRemoveAfter>();
    registry.Register<DestroyOnStart>();
    registry.Register<ParticleSystemController>();
    registry.Register<GuiProgressBar>();
    registry.Register<ProgressBar>();
    registry.Register<QvStickToBottom>();
}

} // namespace wb
