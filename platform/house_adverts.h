// An advert client with no network behind it: it shows the maker's own banner and card, on a small stage of
// its own that lies over the game's.
#pragma once

#include "stage/services.h"
#include "stage/stage.h"

namespace platform {

/// A unit whose identifier is empty never has an advert.
class HouseAdverts final : public stage::AdvertClient {
public:
    /// Throws stage::ArtError.
    explicit HouseAdverts(const std::filesystem::path& artFolder);

    void showBanner(std::string_view unit, stage::Rect area) override;
    void loadInterstitial(std::string_view unit) override;
    bool isInterstitialReady() const override { return ready_; }
    void showInterstitial() override;

    /// It takes touches only while the interstitial shows, which one tap dismisses.
    stage::Stage& stage() { return stage_; }
    void dismissInterstitial() { interstitial_.hide(); }

private:
    stage::Art art_;
    stage::Stage stage_;
    stage::Clip& banner_;
    stage::Clip& interstitial_;
    bool ready_ = false;
};

}  // namespace platform
