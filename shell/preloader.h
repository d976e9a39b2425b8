// Holds the game on its first frame until the package is loaded and the cover has been seen for a while.
#pragma once

#include "stage/clip.h"
#include "stage/services.h"

namespace shell {

class PreloaderClass {
public:
    /// `clip` stands on the main timeline, and should keep this object.
    PreloaderClass(stage::Clip& clip, const stage::Application& application);
    PreloaderClass(const PreloaderClass&) = delete;
    PreloaderClass& operator=(const PreloaderClass&) = delete;

private:
    void count();

    stage::Clip& clip_;
    const stage::Application& application_;
    stage::TimerId counting_;
    int loadedval_ = 0;  ///< Follows the loaded percentage, by at most 1 a displayed frame.
};

}  // namespace shell
