/*
 * Hands the three consent component types to the given registry, with one Register call for each
 * type.
 */
#include "consent/ConsentRegistry.h"

#include "consent/GDPRDialog.h"
#include "consent/GDPRDialogController.h"
#include "consent/PolicyLink.h"
#include "engine/ClassInfo.h"

namespace wb {

void RegisterConsentComponents(TypeRegistry& registry) {
    registry.Register<GDPRDialogController>();
    registry.Register<GDPRDialog>();
    registry.Register<PolicyLink>();
}

} // namespace wb
