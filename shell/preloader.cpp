/*
 * Counts up to 100 behind the loading, then plays the main timeline from frame 2.
 */
#include "shell/preloader.h"

#include <cmath>

#include "stage/stage.h"

namespace shell {

using namespace std::chrono_literals;

PreloaderClass::PreloaderClass(stage::Clip& clip, const stage::Application& application)
    : clip_(clip),
      application_(application),
      counting_(clip.every(stage::displayPeriod, [this] { count(); })) {}

void PreloaderClass::count() {
    const long txtPerct = std::lround(application_.loadProgress() * 100);  // The loaded percentage.
    // One step a call, so even an instant load takes 100 calls.
    if (txtPerct > loadedval_) ++loadedval_;
    if (loadedval_ < 100) return;

    // Cancelled first, or later calls would each start another timer.
    clip_.stage().cancel(counting_);
    clip_.after(1s, [this] { clip_.stage().root().playFrom(2); });
}

}  // namespace shell
