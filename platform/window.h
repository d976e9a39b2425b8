// The full-screen window: sprites go out to it, and the player's doings come in from it.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/painter.h"
#include "stage/clock.h"

struct SDL_Cursor;
struct SDL_Window;
union SDL_Event;

namespace platform {

struct Input {
    enum Kind { press, release, back, activate, deactivate, quit };

    Kind kind;
    stage::Point point{};  ///< Of a press or a release, on the stage.
};

/// It keeps the device awake for as long as it is open.
class Window {
public:
    /// Throws std::runtime_error if there is no display.
    Window();

    /// Sends the screen whatever has changed. Throws stage::ArtError.
    void show(const std::vector<stage::Sprite>& sprites);

    /// Once something has been shown, gets ready to show this art quickly. Throws stage::ArtError.
    void prepare(const stage::Art& art) { painter_.value().prepare(art); }

    /// Sleeps until something happens, or for `timeout` if one is given, and returns what the player did.
    /// Whatever the player does stops the drawing ahead at once.
    std::vector<Input> wait(std::optional<stage::Duration> timeout);

    /// See Painter. Once something has been shown, the window draws ahead what `foresight` expects.
    void foresee(Foresight foresight) {
        if (painter_) painter_->foresee(std::move(foresight));
    }
    void pauseForesight() {
        if (painter_) painter_->pauseForesight();
    }
    bool waitForForesight(stage::Duration limit) { return !painter_ || painter_->waitForForesight(limit); }
    /// The painter of the present surface, once something has been shown.
    const Painter* painter() const { return painter_ ? &*painter_ : nullptr; }

    /// Where the mouse is, on the stage.
    stage::Point pointer() const;
    void showHandCursor(bool hand);

private:
    /// SDL's video system, running.
    struct Video {
        Video();
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;
        ~Video();
    };

    struct Release {
        void operator()(SDL_Window* window) const;
        void operator()(SDL_Cursor* cursor) const;
    };

    std::optional<Input> interpret(const SDL_Event& event);
    stage::Point onStage(int x, int y) const;

    Video video_;
    std::unique_ptr<SDL_Window, Release> window_;
    std::unique_ptr<SDL_Cursor, Release> hand_;
    std::optional<Painter> painter_;  ///< For the window's present surface.
    bool exposed_ = true;             ///< The screen has lost the picture.
};

}  // namespace platform
