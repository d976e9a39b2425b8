// One run of the game on some device: the stage, the shell on it, and the levels by name.
#pragma once

#include <string_view>

#include "app/library.h"
#include "scene/level.h"
#include "shell/mainclass.h"
#include "stage/services.h"
#include "stage/stage.h"

namespace app {

/// Art is loaded as it is needed, so both making a game and advancing its stage may throw stage::ArtError.
class Game {
public:
    /// Starts on the preloader. The levels are the library's, unless `makeLevel` is given.
    Game(Library& library, const stage::Services& services, shell::LevelMaker makeLevel = {});

    stage::Stage& stage() { return stage_; }
    shell::Mainclass& shell() { return shell_; }
    /// The library's level that is being played, if any.
    scene::Level* level() const { return shell_.bgClip() ? level_ : nullptr; }

private:
    stage::Clip* addLevel(std::string_view name, stage::Clip& container, scene::Host& host);

    Library& library_;
    stage::Stage stage_;
    shell::Mainclass shell_;
    scene::Level* level_ = nullptr;  ///< The last one made, which its clip keeps.
};

}  // namespace app
