// One piece of music from a file, played without end. Without a sound device there is silence.
#pragma once

#include <filesystem>

#include "stage/services.h"

struct _Mix_Music;

namespace platform {

/// The device is opened when the music is first wanted, so it never delays the first picture.
class LoopedMusic final : public stage::Music {
public:
    explicit LoopedMusic(std::filesystem::path file) : file_(std::move(file)) {}
    LoopedMusic(const LoopedMusic&) = delete;
    LoopedMusic& operator=(const LoopedMusic&) = delete;
    ~LoopedMusic() override;

    void play() override;
    void stop() override;

private:
    std::filesystem::path file_;
    bool hasDevice_ = false;
    _Mix_Music* music_ = nullptr;  ///< Null until it can be played.
};

}  // namespace platform
