// All that never changes while the game runs: the art and the levels' scripts.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "app/levels.h"
#include "scene/script.h"
#include "stage/art.h"

namespace app {

/// Loads each thing when it is first asked for, and keeps it. Games on many threads may share one library;
/// it must outlive them.
class Library {
public:
    /// The name of the main timeline's art.
    static constexpr std::string_view screens = "screens";

    /// `dataRoot` holds the folders `art` and `levels`, laid out as in the source tree.
    explicit Library(std::filesystem::path dataRoot, LevelTable levels = allLevels());

    bool hasLevel(std::string_view name) const { return levels_.contains(name); }

    /// The art of the screens or of a level. Throws stage::ArtError.
    const stage::Art& art(std::string_view name);
    /// The script of a level that the library has.
    const scene::Script& script(std::string_view name);

private:
    const std::filesystem::path dataRoot_;
    const LevelTable levels_;

    std::mutex mutex_;
    std::map<std::string, stage::Art, std::less<>> art_;
    std::map<std::string, scene::Script, std::less<>> scripts_;
};

}  // namespace app
