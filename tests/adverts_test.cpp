// The local advert client, with its real art.
#include <gtest/gtest.h>

#include "platform/house_adverts.h"

namespace {

class HouseAdverts : public testing::Test {
protected:
    // Any point would do for an interstitial that takes touches over the whole stage, and none for
    // a banner.
    static constexpr stage::Point anywhere{30, 700};

    bool coversTheGame() { return adverts.stage().targetAt(anywhere); }

    platform::HouseAdverts adverts{QUORVALLEN_SOURCE_DIR "/art/adverts"};
};

TEST_F(HouseAdverts, HasNothingForAnEmptyUnit) {
    adverts.showBanner("", stage::bannerArea);
    adverts.loadInterstitial("");
    EXPECT_FALSE(adverts.isInterstitialReady());
    adverts.showInterstitial();
    // Neither call may leave a picture behind, so the banner and the interstitial are both covered
    // by this one check.
    EXPECT_TRUE(adverts.stage().sprites().empty());
}

TEST_F(HouseAdverts, PutsTheBannerWhereItIsAskedAndLetsTouchesThrough) {
    adverts.showBanner("unit", {100, 200, 320, 50});
    ASSERT_FALSE(adverts.stage().sprites().empty());
    // A pure translation to the area's corner, so the art is not scaled.
    EXPECT_EQ(adverts.stage().sprites().front().matrix, stage::Matrix::translation(100, 200));
    EXPECT_TRUE(adverts.stage().touchTargets().empty());
}

TEST_F(HouseAdverts, ShowsALoadedInterstitialOnceUntilATapOfItsOwn) {
    adverts.loadInterstitial("unit");
    EXPECT_TRUE(adverts.isInterstitialReady());
    EXPECT_FALSE(coversTheGame());

    adverts.showInterstitial();
    EXPECT_FALSE(adverts.isInterstitialReady());
    // No press came before it on this stage, so it makes no click and the advert stays.
    adverts.stage().release(anywhere);  // The end of the tap that called it up.
    EXPECT_TRUE(coversTheGame());

    adverts.stage().press(anywhere);
    adverts.stage().release(anywhere);
    EXPECT_FALSE(coversTheGame());
    // The one that was loaded is used up, so without another load there is nothing to show.
    adverts.showInterstitial();
    EXPECT_FALSE(coversTheGame());
}

}  // namespace
