// What is fixed when the game is built.
#pragma once

#include <array>
#include <string>

namespace shell {

inline constexpr int levelCount = 7;

struct Settings {
    std::string bannerID;  ///< The ad network's unit for the banner.
    std::string fullID;    ///< Its unit for the interstitials.
    std::string storeHost;
    std::string videoHost;
    std::array<std::string, levelCount> videoIds;  ///< The levels' walkthroughs.
};

}  // namespace shell
