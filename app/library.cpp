/*
 * Fills two caches on demand under one mutex, so threads that ask for the same thing load it once.
 * Map entries do not move and none is erased, so a reference given out lasts as long as the
 * library.
 */
#include "app/library.h"

#include <utility>
#include <vector>

namespace app {

Library::Library(std::filesystem::path dataRoot, LevelTable levels)
    : dataRoot_(std::move(dataRoot)), levels_(std::move(levels)) {}

const stage::Art& Library::art(std::string_view name) {
    const std::scoped_lock lock(mutex_);
    if (const auto known = art_.find(name); known != art_.end()) return known->second;

    const bool isLevel = name != screens;
    const std::filesystem::path folder =
        isLevel ? dataRoot_ / "levels" / name / "art" : dataRoot_ / "art" / name;
    const std::vector<stage::SvgFile> files = stage::readSvgFiles({dataRoot_ / "art" / "common", folder});
    // If reading the files throws, nothing is stored, and a later call tries again.
    return art_.try_emplace(std::string(name), files, isLevel ? "level" : "screens").first->second;
}

const scene::Script& Library::script(std::string_view name) {
    const std::scoped_lock lock(mutex_);
    if (const auto known = scripts_.find(name); known != scripts_.end()) return known->second;
    // An unknown name makes at() throw std::out_of_range, so check hasLevel first.
    return scripts_.emplace(name, levels_.at(name)()).first->second;
}

}  // namespace app
