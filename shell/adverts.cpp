/*
 * Puts the banner up on construction; after that, a milestone that finds no interstitial ready
 * only starts a load.
 */
#include "shell/adverts.h"

namespace shell {

Adverts::Adverts(stage::AdvertClient& client, const Settings& settings)
    : client_(client), fullID_(settings.fullID) {
    client_.showBanner(settings.bannerID, stage::bannerArea);
}

void Adverts::interAdFun() {
    if (client_.isInterstitialReady()) {
        client_.showInterstitial();
    } else {
        client_.loadInterstitial(fullID_);
    }
}

}  // namespace shell
