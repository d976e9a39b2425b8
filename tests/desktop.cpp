/*
 * Runs shell commands as child processes and watches them by polling, so that a wait always has an
 * end. A `Screen` is built on this: it starts a server, learns its display number from a file and
 * connects to it, after which taps and keys go through short-lived `xdotool` processes while
 * pixels and focus go through the connection.
 */
#include "desktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace tests {

using namespace std::chrono_literals;

bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!condition()) {
        // Looked at only after the condition has failed, so even a late check can still succeed.
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

Process::Process(const std::string& command) {
    // With `exec` the command takes the shell's place and keeps its process id, so the signals of
    // the destructor reach the command itself.
    const std::string line = "exec " + command + " 2>'" + (folder_ / "errors").string() + "'";
    id_ = fork();
    if (id_ < 0) throw std::runtime_error("cannot start " + command);
    if (id_ > 0) return;
    // Covers a test program that dies without running destructors; the setting outlasts `execl`.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    execl("/bin/sh", "sh", "-c", line.c_str(), nullptr);
    _exit(127);
}

Process::~Process() {
    // Asks first and forces later: `exitCode` gives the process up to 30 seconds after each
    // signal.
    for (const int signal : {SIGTERM, SIGKILL}) {
        if (ended()) return;
        kill(id_, signal);
        exitCode();
    }
}

bool Process::ended() {
    int status = 0;
    // A child's status can be collected only once, so it is kept. From then on the id may belong
    // to another process, and the destructor returns before it signals.
    if (!status_ && waitpid(id_, &status, WNOHANG) == id_) status_ = status;
    return status_.has_value();
}

std::optional<int> Process::exitCode() {
    if (!eventually([this] { return ended(); }) || !WIFEXITED(*status_)) return std::nullopt;
    return WEXITSTATUS(*status_);
}

Screen::Screen()
    : server_("Xvfb -displayfd 1 -nocursor -screen 0 " + std::to_string(width) + 'x' +
              std::to_string(height) + "x24 >'" + (folder_ / "number").string() + "'") {
    // The server picks a free number and writes it with a line break when it is ready; waiting for
    // the break avoids reading half a number.
    if (eventually([this] { return readFile(folder_ / "number").ends_with('\n'); })) {
        name_ = ':' + std::to_string(std::stoi(readFile(folder_ / "number")));
        display_ = XOpenDisplay(name_.c_str());
    }
    if (!display_) throw std::runtime_error("Xvfb did not start: " + server_.errors());
}

Screen::~Screen() { XCloseDisplay(display_); }

bool Screen::shows(cairo_surface_t* picture) const {
    XImage* const shot =
        XGetImage(display_, DefaultRootWindow(display_), 0, 0, width, height, AllPlanes, ZPixmap);
    const auto* const seen = reinterpret_cast<const std::uint32_t*>(shot->data);
    const auto* const wanted = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(picture));
    // The top byte of an RGB24 pixel means nothing, so 0xff102030 equals 0x00102030.
    const bool same = std::equal(seen, seen + width * height, wanted,
                                 [](std::uint32_t a, std::uint32_t b) { return ((a ^ b) & 0xffffff) == 0; });
    XDestroyImage(shot);
    return same;
}

void Screen::tap(stage::Point onStage) const {
    // Stretches each axis by itself: the middle of the stage is at 512, 384 on the screen.
    const int x = static_cast<int>(onStage.x * width / stage::stageArea.width);
    const int y = static_cast<int>(onStage.y * height / stage::stageArea.height);
    xdotool("mousemove " + std::to_string(x) + ' ' + std::to_string(y) + " mousedown 1 mouseup 1");
}

void Screen::setFocus(bool focused) const {
    Window root = None;
    Window underPointer = None;
    int place = 0;
    unsigned buttons = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &underPointer, &place, &place, &place, &place,
                  &buttons);
    XSetInputFocus(display_, focused ? underPointer : None, RevertToNone, CurrentTime);
    // Waits until the server has dealt with the request, so the focus has changed when this
    // returns.
    XSync(display_, False);
}

void Screen::xdotool(const std::string& arguments) const {
    Process command("env DISPLAY=" + name_ + " xdotool " + arguments);
    if (command.exitCode() != 0) throw std::runtime_error("xdotool failed: " + command.errors());
}

}  // namespace tests
