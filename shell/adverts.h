// The banner that stays for the whole run, and the interstitials at the game's milestones.
#pragma once

#include <string>

#include "shell/settings.h"
#include "stage/services.h"

namespace shell {

class Adverts {
public:
    /// Shows the banner.
    Adverts(stage::AdvertClient& client, const Settings& settings);

    /// Shows an interstitial if one is ready, or else has one loaded for the next time. It never waits.
    void interAdFun();

private:
    stage::AdvertClient& client_;
    std::string fullID_;
};

}  // namespace shell
