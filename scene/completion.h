// The end of a level: the banner slides in and out, the shell scores it and moves on. A level that is
// left between its final trigger and the banner is scored all the same, as it leaves.
#pragma once

#include "stage/clip.h"

namespace scene {

class Level;

class Completion {
public:
    explicit Completion(Level& level);

    /// Starts the sequence, once however often it is called.
    void trigger();
    bool triggered() const { return triggered_; }

private:
    void funaldoorfn();
    /// Has the shell keep the score and time, and (but after the last level) unlock and save; once.
    void keepScore();
    void tweeningFunc();
    void finalTweeingFn33();
    void finish2ndLevel();

    Level& level_;
    stage::Clip& levelCompleted_;  ///< The banner.
    bool triggered_ = false;
    bool scored_ = false;
};

}  // namespace scene
