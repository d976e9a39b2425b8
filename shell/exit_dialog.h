// The question that the back key asks, over any screen. It pauses nothing.
#pragma once

#include "shell/sound.h"
#include "stage/clip.h"
#include "stage/services.h"

namespace shell {

class ExitDialog {
public:
    ExitDialog(stage::Clip& timeline, Sound& sound, stage::Application& application);
    ExitDialog(const ExitDialog&) = delete;
    ExitDialog& operator=(const ExitDialog&) = delete;

    void open();
    /// Whether it waits for an answer; not while it fades out.
    bool isOpen() const { return open_; }

private:
    void yesFunclose1();
    void noFunclose1();

    stage::Clip& dialog_;
    stage::Clip& stopPanel_;
    Sound& sound_;
    stage::Application& application_;
    bool open_ = false;
};

}  // namespace shell
