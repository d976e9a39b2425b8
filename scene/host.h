// The little that a level needs of the shell round it.
#pragma once

#include <string_view>
#include <vector>

namespace scene {

class Host {
public:
    virtual ~Host() = default;

    /// Starts counting the seconds of the level with this number.
    virtual void startClock(int level) = 0;
    /// Stops that level's clock and scores its time.
    virtual void scoreFunc(int level) = 0;
    /// Unlocks the next level and saves the progress record.
    virtual void incFunc() = 0;
    /// From now on the level select opens at the level last chosen.
    virtual void setSelvar() = 0;

    /// Asks for an interstitial advert.
    virtual void interAdFun() = 0;
    /// Shows or hides `ophide`, the cover over the options button.
    virtual void setOphide(bool visible) = 0;
    virtual void hideOptions() = 0;
    /// Goes to the screen with this label, which ends the level.
    virtual void leaveLevel(std::string_view screen) = 0;

    /// The integers from `lo` to `hi` in random order.
    virtual std::vector<int> generateRandom(int lo, int hi) = 0;
};

}  // namespace scene
