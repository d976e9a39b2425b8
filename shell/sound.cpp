/*
 * Starts and stops the music, with playing_ remembering which came last.
 */
#include "shell/sound.h"

namespace shell {

void Sound::muteFunc() {
    soundVar_ = !soundVar_;
    restart();
}

void Sound::restart() {
    stop();
    if (soundVar_) return;
    music_.play();
    playing_ = true;
}

void Sound::stop() {
    music_.stop();
    playing_ = false;
}

void Sound::onActivate() {
    // Music that is already playing is not thrown back to its beginning.
    if (heedsNotices_ && !playing_) restart();
}

void Sound::onDeactivate() {
    if (heedsNotices_) stop();
}

}  // namespace shell
