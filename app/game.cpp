/*
 * Puts the shell on the root of the screens' art and gives it addLevel for making levels; with a
 * makeLevel from the caller, addLevel never runs and level_ stays null.
 */
#include "app/game.h"

#include <functional>
#include <utility>

#include "app/build_settings.h"

namespace app {

Game::Game(Library& library, const stage::Services& services, shell::LevelMaker makeLevel)
    : library_(library),
      stage_(library.art(Library::screens).root()),
      shell_(stage_.root(), services, buildSettings(),
             makeLevel ? std::move(makeLevel) : std::bind_front(&Game::addLevel, this)) {}

stage::Clip* Game::addLevel(std::string_view name, stage::Clip& container, scene::Host& host) {
    // For a name the library lacks, the container is untouched and level_ keeps its former value.
    if (!library_.hasLevel(name)) return nullptr;
    stage::Clip& clip = container.add(library_.art(name).root());
    level_ = &clip.keep<scene::Level>(clip, library_.script(name), host);
    return &clip;
}

}  // namespace app
