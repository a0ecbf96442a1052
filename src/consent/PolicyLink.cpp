/*
 * Opens the studio's pages and the app's store page through UrlOpener. A click is sorted by the
 * button's name in HandleButtonClick, while the operations registered in Describe are plain
 * members that forward to the same static functions, so both routes end in the same calls.
 */
#include "consent/PolicyLink.h"

#include "consent/GDPRDialogController.h"
#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "platform/GameSettings.h"
#include "platform/UrlOpener.h"
#include "screens/GenericButton.h"

namespace wb {

void PolicyLink::Describe(ClassInfo<PolicyLink>& c) {
    WB_OPERATION(c, OnGDPRLearnMoreClicked);
    WB_OPERATION(c, NonStaticOpenPrivacyPolicyLink);
    WB_OPERATION(c, NonStaticOpenGDPRLink);
    WB_OPERATION(c, NonStaticOpenRateLink);
}

void PolicyLink::HandleButtonClick(GenericButton* button) {
    // A null button gives an empty name, which matches neither word below, so nothing opens.
    const std::string name = button != nullptr ? button->name() : std::string();
    Debug::Log("PolicyLink::HandleButtonClick ", name);
    if (GDPRDialogController::isVisible)
        return;
    if (name.find("Privacy") != std::string::npos)
        OpenLink();
    // This test does not depend on the one above: a name with both words opens both pages.
    if (name.find("Rate") != std::string::npos)
        OpenRateLink();
}

std::string PolicyLink::PageUrl(const char* path) {
    const GameSettings& settings = GameSettings::Get();
    // The path constants begin with "/", so linksHost must not end with one.
    return settings.linksHost + path + "?" + settings.appIdentifier;
}

void PolicyLink::OpenLink() {
    UrlOpener::OpenURL(PageUrl(POLICY_PATH));
}

void PolicyLink::OpenGDPRLink() {
    UrlOpener::OpenURL(PageUrl(ADS_PATH));
}

void PolicyLink::OpenRateLink() {
    const GameSettings& settings = GameSettings::Get();
    Debug::Log("PolicyLink::OpenRateLink ", settings.productName, " ", settings.appIdentifier);
    // Stored before the store page opens, so it records the click and not a rating given.
    Preferences::SetString(RATED_KEY, "yes");
    UrlOpener::OpenURL(settings.storeLink);
}

void PolicyLink::OnGDPRLearnMoreClicked() {
    OpenGDPRLink();
}

void PolicyLink::NonStaticOpenPrivacyPolicyLink() {
    OpenLink();
}

void PolicyLink::NonStaticOpenGDPRLink() {
    OpenGDPRLink();
}

void PolicyLink::NonStaticOpenRateLink() {
    OpenRateLink();
}

} // namespace wb
