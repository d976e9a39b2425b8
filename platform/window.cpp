/*
 * Shows painted sprites in an SDL window and turns SDL events into inputs in stage coordinates.
 * Each show asks for the window's present surface, makes a painter if that surface is new, paints,
 * and sends the changed area; wait gathers events through interpret. The two share exposed_:
 * interpret sets it when the screen loses the picture, without reporting an input, and the next
 * show then sends the whole surface.
 */
#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {
namespace {

using namespace std::string_view_literals;

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

SDL_Window* openWindow() {
    // Without a window manager nobody grants full screen, so the window asks for the screen's size as well.
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(0, &screen) != 0) fail("cannot open a display");
    SDL_Window* const window = SDL_CreateWindow("Quorvallen", screen.x, screen.y, screen.w, screen.h,
                                                SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) fail("cannot open a window");
    return window;
}

/// Whether the surface's pixels are laid out as a painter's are, which nearly every screen's are.
bool takesPaint(const SDL_Surface& surface) { return surface.format->format == SDL_PIXELFORMAT_RGB888; }

// Where the layouts match, the canvas is the surface's own memory, which cairo neither copies nor
// frees, so it is good only as long as that surface. Otherwise it has memory of its own, which
// convert carries across.
Surface canvasFor(SDL_Surface& surface) {
    if (!takesPaint(surface))
        return Surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, surface.w, surface.h));
    return Surface(cairo_image_surface_create_for_data(static_cast<unsigned char*>(surface.pixels),
                                                       CAIRO_FORMAT_RGB24, surface.w, surface.h,
                                                       surface.pitch));
}

void convert(cairo_surface_t* canvas, SDL_Surface& surface, const SDL_Rect& area) {
    const int stride = cairo_image_surface_get_stride(canvas);
    // The canvas takes 4 bytes a pixel, the screen perhaps fewer: pixel 10 of a row lies 40 bytes
    // into it here, but 20 bytes in on a 16-bit surface.
    const unsigned char* const from = cairo_image_surface_get_data(canvas) + area.y * stride + area.x * 4;
    unsigned char* const to = static_cast<unsigned char*>(surface.pixels) + area.y * surface.pitch +
                              area.x * surface.format->BytesPerPixel;
    SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_RGB888, from, stride, surface.format->format, to,
                      surface.pitch);
}

// Rounds up, so that a wait does not end before its time: 0.4 ms becomes 1, where rounding down
// would give 0 and no sleep at all.
int wholeMilliseconds(stage::Duration time) {
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(time).count());
}

}  // namespace

Window::Video::Video() {
    // Left to itself, SDL falls back on drivers that show nothing. SDL_VIDEODRIVER overrides this choice.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11,kmsdrm");
    // The first finger down acts as the mouse and only the mouse is read, so one touch is one tap.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // Copied before SDL_Quit can change the message. A constructor that throws gets no
        // destructor call, so SDL is shut down here.
        const std::string reason = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("cannot open a display: " + reason);
    }
    // X takes pixels as they are. Sending them through OpenGL can treble the game's memory.
    if (SDL_GetCurrentVideoDriver() == "x11"sv) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_DisableScreenSaver();
    SDL_StopTextInput();
}

Window::Video::~Video() { SDL_Quit(); }

void Window::Release::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
void Window::Release::operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }

// The order of the members matters: SDL must run before the window opens, and it shuts down only
// after the cursor and the window are freed.
Window::Window() : window_(openWindow()), hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)) {}

void Window::show(const std::vector<stage::Sprite>& sprites) {
    SDL_Surface* const surface = SDL_GetWindowSurface(window_.get());
    if (!surface) fail("cannot draw in the window");
    // SDL makes a new surface when the window changes, perhaps at the old one's address. It lacks our mark.
    if (surface->userdata != this) {
        // The old painter cannot stay, since its canvas may be the old surface's memory.
        painter_.emplace(canvasFor(*surface));
        surface->userdata = this;
    }

    const stage::Rect changed = painter_->paint(sprites);
    SDL_Rect area{static_cast<int>(changed.x), static_cast<int>(changed.y), static_cast<int>(changed.width),
                  static_cast<int>(changed.height)};
    if (std::exchange(exposed_, false)) area = {0, 0, surface->w, surface->h};
    if (SDL_RectEmpty(&area)) return;

    if (!takesPaint(*surface)) convert(painter_->canvas(), *surface, area);
    SDL_UpdateWindowSurfaceRects(window_.get(), &area, 1);
}

std::vector<Input> Window::wait(std::optional<stage::Duration> timeout) {
    std::vector<Input> inputs;
    SDL_Event event;
    // A time already past must become 0, as SDL takes -1 for a wait without end.
    const int milliseconds = timeout ? std::max(0, wholeMilliseconds(*timeout)) : -1;
    // Sleeps for the first event only, then empties the queue without waiting.
    for (int got = SDL_WaitEventTimeout(&event, milliseconds); got; got = SDL_PollEvent(&event)) {
        if (const std::optional<Input> input = interpret(event)) {
            // Events that interpret passes over, such as mouse movement, leave the drawing ahead
            // undisturbed.
            if (inputs.empty()) pauseForesight();
            inputs.push_back(*input);
        }
    }
    return inputs;
}

std::optional<Input> Window::interpret(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            return Input{event.button.state == SDL_PRESSED ? Input::press : Input::release,
                         onStage(event.button.x, event.button.y)};
        case SDL_KEYDOWN:
            // A key held down counts as one press.
            if (event.key.repeat) break;
            if (event.key.keysym.sym != SDLK_ESCAPE && event.key.keysym.sym != SDLK_AC_BACK) break;
            return Input{Input::back};
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return Input{Input::activate};
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return Input{Input::deactivate};
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) exposed_ = true;
            break;
        case SDL_QUIT:
            return Input{Input::quit};
    }
    return std::nullopt;
}

stage::Point Window::pointer() const {
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    return onStage(x, y);
}

stage::Point Window::onStage(int x, int y) const {
    int width = 1;
    int height = 1;
    // SDL reports the mouse in units of the window, and a high-density surface may have more
    // pixels than that, so the window's size is the one to divide by. The half aims at the middle
    // of a unit: in a window 1920 wide, x = 0 lands at 0.5 / 1920 of the stage's width and x =
    // 1919 at 1919.5 / 1920.
    SDL_GetWindowSize(window_.get(), &width, &height);
    return {(x + .5) * stage::stageArea.width / width, (y + .5) * stage::stageArea.height / height};
}

void Window::showHandCursor(bool hand) {
    // If the system gave no hand cursor, the default one serves for both.
    SDL_Cursor* const cursor = hand && hand_ ? hand_.get() : SDL_GetDefaultCursor();
    if (cursor != SDL_GetCursor()) SDL_SetCursor(cursor);
}

}  // namespace platform
