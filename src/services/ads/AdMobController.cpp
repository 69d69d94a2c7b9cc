#include "services/ads/AdMobController.h"

namespace Varnet::Services {

bool AdMobController::HasRewardedAd() {
    return false;
}

std::string AdMobController::TypeName() const {
    return "AdMobController";
}

} // namespace Varnet::Services
