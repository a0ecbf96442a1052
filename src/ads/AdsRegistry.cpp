/*
 * Enters the advertising component classes in the type registry, including the networks that are
 * switched off, so scene data that names one of them still finds its class.
 */
#include "ads/AdsRegistry.h"

#include "ads/AdBuddizController.h"
#include "ads/AdColonyController.h"
#include "ads/AdMobController.h"
#include "ads/AdsController.h"
#include "ads/AmazonAdController.h"
#include "ads/ChartboostController.h"
#include "ads/FBAdController.h"
#include "ads/PromoPopupController.h"
#include "ads/RewardAdListener.h"
#include "engine/ClassInfo.h"
#include "platform/HouseAdCreative.h"

namespace wb {

// Register takes the class as a template argument, so a new component needs its header included
// above as well as a line here.
void RegisterAdsComponents(TypeRegistry& registry) {
    registry.Register<AdMobController>();
    registry.Register<RewardAdListener>();
    registry.Register<AdColonyController>();
    registry.Register<AmazonAdController>();
    registry.Register<ChartboostController>();
    registry.Register<FBAdController>();
    registry.Register<AdBuddizController>();
    registry.Register<AdsController>();
    registry.Register<PromoPopupController>();
    // The house ads' creatives are prefabs of the shipped ads SDK.
    registry.Register<HouseAdCreative>();
}

} // namespace wb
