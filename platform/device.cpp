#include "platform/device.h"

#include <SDL.h>

#include <chrono>

namespace platform {
namespace {

namespace fs = std::filesystem;

/// Takes over a path that SDL has allocated, if it found one.
fs::path adopt(char* path, const fs::path& otherwise) {
    const std::unique_ptr<char, decltype(&SDL_free)> owner(path, SDL_free);
    return path ? path : otherwise;
}

fs::path userFolder() {
    // Nothing can be kept under /dev/null, so without a folder of its own the record lasts only for the run.
    return adopt(SDL_GetPrefPath("Vandreloft", "Quorvallen"), "/dev/null");
}

}  // namespace

fs::path findDataRoot() {
    const fs::path programs = adopt(SDL_GetBasePath(), ".");
    const fs::path built = programs / QUORVALLEN_BUILT_DATA;
    return exists(built) ? built : (programs / QUORVALLEN_INSTALLED_DATA).lexically_normal();
}

Device::Device(const fs::path& dataRoot)
    : adverts_(dataRoot / "art/adverts"), music_(dataRoot / "art/music/bgSound.ogg"), store_(userFolder()) {}

void Device::run(const Program& program) {
    stage::Stage& game = program.stage;
    const auto start = std::chrono::steady_clock::now() - game.now();
    const auto timeUntil = [&](stage::Duration moment) {
        return start + moment - std::chrono::steady_clock::now();
    };

    const size_t steps = program.loading.size();
    std::optional<stage::Point> finger;
    for (size_t loaded = 0; running_;) {
        show(game);
        if (loaded < steps) window_.prepare(program.loading[loaded++]());
        loadProgress_ = loaded == steps ? 1 : static_cast<double>(loaded) / static_cast<double>(steps);
        if (loaded == steps && program.foresee && !game.inMotion()) window_.foresee(program.foresee(finger));

        const std::optional<stage::Duration> change = game.nextChange();
        const std::vector<Input> inputs =
            window_.wait(change ? std::optional(timeUntil(*change)) : std::nullopt);
        game.advance(-timeUntil(game.now()));
        for (const Input& input : inputs) {
            if (input.kind == Input::press) finger = input.point;
            if (input.kind == Input::release) finger.reset();
            deliver(input, program);
        }
    }
}

void Device::show(stage::Stage& game) {
    std::vector<stage::Sprite> sprites = game.sprites();
    std::ranges::move(adverts_.stage().sprites(), std::back_inserter(sprites));
    window_.show(sprites);

    const stage::Point pointer = window_.pointer();
    const stage::Clip* const target = stageAt(pointer, game).targetAt(pointer);
    window_.showHandCursor(target && target->pressable());
}

void Device::deliver(const Input& input, const Program& program) {
    switch (input.kind) {
        case Input::press:
            return stageAt(input.point, program.stage).press(input.point);
        case Input::release:
            // It counts only where the touch went down, so the tap that calls up an advert does not end it.
            adverts_.stage().release(input.point);
            return program.stage.release(input.point);
        case Input::back:
            // The program's answer must not be hidden under an advert.
            adverts_.dismissInterstitial();
            return program.onBackKey();
        case Input::activate:
            return program.onActivate();
        case Input::deactivate:
            return program.onDeactivate();
        case Input::quit:
            return exit();
    }
}

stage::Stage& Device::stageAt(stage::Point point, stage::Stage& game) {
    return adverts_.stage().targetAt(point) ? adverts_.stage() : game;
}

void Device::open(const std::string& url) { SDL_OpenURL(url.c_str()); }

}  // namespace platform
