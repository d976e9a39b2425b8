// quorvallen: the game on the real device.
#include <exception>
#include <iostream>

#include "app/foresight.h"
#include "app/game.h"
#include "platform/device.h"

namespace {

void play() {
    const std::filesystem::path dataRoot = platform::findDataRoot();
    app::Library library(dataRoot);
    // Loaded before the device is made, so broken screen art throws before then. The game's
    // constructor finds it cached.
    library.art(app::Library::screens);
    platform::Device device(dataRoot);
    app::Game game(library, device.services());

    // Every level is read behind the preloader, so that broken art never ends a game in progress.
    std::vector<std::function<const stage::Art&()>> loading;
    // Only binds the name; the art is read when the entry is called. The bound name is a view,
    // which outlives the temporary table looped over below because its keys view string literals.
    const auto load = [&](std::string_view name) {
        loading.push_back(std::bind_front(&app::Library::art, &library, name));
    };
    load(app::Library::screens);
    for (const auto& [name, script] : app::allLevels()) load(name);

    shell::Mainclass& shell = game.shell();
    app::Foresight foresight(library, game);
    // The callbacks refer to the locals of play, so they must not be called once it has returned.
    device.run({.stage = game.stage(),
                .loading = std::move(loading),
                .onBackKey = [&] { shell.handleKeys(); },
                .onActivate = [&] { shell.onActivate(); },
                .onDeactivate = [&] { shell.onDeactivate(); },
                .foresee = [&](std::optional<stage::Point> finger) { return foresight.next(finger); }});
}

}  // namespace

int main() {
    try {
        play();
    } catch (const stage::ArtError& error) {
        std::cerr << "quorvallen: the art is missing or broken: " << error.what() << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "quorvallen: " << error.what() << '\n';
        return 1;
    }
}
