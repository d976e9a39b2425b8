// When the music plays: the player's switch, and the application's comings and goings.
#pragma once

#include "stage/services.h"

namespace shell {

class Sound {
public:
    explicit Sound(stage::Music& music) : music_(music) {}

    /// Whether the player has switched sound off. Every run starts with it on.
    bool soundVar() const { return soundVar_; }
    /// Flips that switch.
    void muteFunc();

    /// Plays the music from its beginning, unless sound is off.
    void restart();
    void stop();

    /// Says whether the two notices below have any effect.
    void heedNotices(bool heed) { heedsNotices_ = heed; }
    void onActivate();
    void onDeactivate();

private:
    stage::Music& music_;
    bool soundVar_ = false;
    bool playing_ = false;
    bool heedsNotices_ = false;
};

}  // namespace shell
