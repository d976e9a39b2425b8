#include "platform/looped_music.h"

#include <SDL_mixer.h>

namespace platform {
namespace {

constexpr int sampleRate = 44100;
constexpr int channels = 2;
/// Nothing has to sound on cue, and a long buffer wakes the mixer seldom.
constexpr int bufferSamples = 4096;
constexpr int forever = -1;

}  // namespace

LoopedMusic::~LoopedMusic() {
    if (music_) Mix_FreeMusic(music_);
    if (hasDevice_) Mix_CloseAudio();
    Mix_Quit();
}

void LoopedMusic::play() {
    if (!hasDevice_) hasDevice_ = Mix_OpenAudio(sampleRate, MIX_DEFAULT_FORMAT, channels, bufferSamples) == 0;
    if (hasDevice_ && !music_) music_ = Mix_LoadMUS(file_.c_str());
    if (music_) Mix_PlayMusic(music_, forever);
}

void LoopedMusic::stop() {
    if (music_) Mix_HaltMusic();
}

}  // namespace platform
