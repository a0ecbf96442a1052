#pragma once

#include "screens/IButtonHandler.h"

namespace wb {

// The studio's links: the privacy policy and the advertising page (opened in the browser, with the
// app's identifier as the query) and the app's store page. As a button handler it opens the policy
// for a button whose name contains "Privacy" and the store for one whose name contains "Rate", and
// ignores clicks while the consent dialog shows. It answers the consent dialog's Learn more with the
// advertising page.
class PolicyLink : public IButtonHandler {
    WB_COMPONENT(PolicyLink, IButtonHandler)
public:
    static void Describe(ClassInfo<PolicyLink>& c);

    static constexpr const char* POLICY_PATH = "/links/policy.html";
    static constexpr const char* ADS_PATH = "/links/ads.html";
    static constexpr const char* RATED_KEY = "rate_dialog_player_has_rated";

    void HandleButtonClick(GenericButton* button) override;

    static void OpenLink();
    static void OpenGDPRLink();
    static void OpenRateLink();
    // The policy page's address: the links host, the path, "?" and the app identifier.
    static std::string PageUrl(const char* path);

    // --- Messages and toolkit buttons ---------------------------------------------------------------
    void OnGDPRLearnMoreClicked();
    void NonStaticOpenPrivacyPolicyLink();
    void NonStaticOpenGDPRLink();
    void NonStaticOpenRateLink();
};

} // namespace wb
