/*
 * Loads the advert art onto a stage of its own, with the banner and the interstitial hidden at
 * first. Loading an interstitial only sets a flag, and showing one clears it, so each showing
 * needs a load before it.
 */
#include "platform/house_adverts.h"

namespace platform {

HouseAdverts::HouseAdverts(const std::filesystem::path& artFolder)
    : art_(stage::readSvgFiles({artFolder}), "adverts"),
      stage_(art_.root()),
      banner_(stage_.root().child("house_banner")),
      interstitial_(stage_.root().child("interstitial")) {
    banner_.hide();
    interstitial_.hide();
    interstitial_.on(stage::Gesture::click, "dismiss", [this] { dismissInterstitial(); });
    if (const auto faults = stage_.takeFaults(); !faults.empty()) throw stage::ArtError(faults.front());
}

void HouseAdverts::showBanner(std::string_view unit, stage::Rect area) {
    if (unit.empty()) return;
    // Only the corner of `area` counts here.
    banner_.moveTo({area.x, area.y});
    banner_.show();
}

void HouseAdverts::loadInterstitial(std::string_view unit) {
    if (!unit.empty()) ready_ = true;
}

void HouseAdverts::showInterstitial() {
    if (std::exchange(ready_, false)) interstitial_.show();
}

}  // namespace platform
