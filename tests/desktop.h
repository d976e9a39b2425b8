// Real processes and a real X screen, for tests of the game as a player starts it.
#pragma once

#include <cairo.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

#include "scratch_folder.h"
#include "stage/geometry.h"

struct _XDisplay;

namespace tests {

/// Polls until `condition` holds; false if it never does, even on a very busy machine.
bool eventually(const std::function<bool()>& condition);

/// A shell command that runs on its own, and is stopped at the latest when this goes.
class Process {
public:
    explicit Process(const std::string& command);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    /// Waits for the end; nothing, if it never comes or a signal brings it.
    std::optional<int> exitCode();
    /// Its standard error so far.
    std::string errors() const { return readFile(folder_ / "errors"); }

private:
    bool ended();

    ScratchFolder folder_;
    pid_t id_;
    std::optional<int> status_;
};

/// An Xvfb server, worked with xdotool.
class Screen {
public:
    /// Not the stage's shape, so the game has to stretch.
    static constexpr int width = 1024;
    static constexpr int height = 768;

    Screen();
    ~Screen();

    /// The value for DISPLAY.
    const std::string& name() const { return name_; }

    /// Whether every pixel is that of an RGB24 image.
    bool shows(cairo_surface_t* picture) const;

    void tap(stage::Point onStage) const;
    void pressKey(const std::string& key) const { xdotool("key " + key); }
    /// Gives the keyboard to the window under the pointer, or to none.
    void setFocus(bool focused) const;

private:
    void xdotool(const std::string& arguments) const;

    ScratchFolder folder_;
    Process server_;
    std::string name_;
    _XDisplay* display_ = nullptr;
};

}  // namespace tests
