// Views of the stage, kept to be painted later, and sheets that show many of them small.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "stage/stage.h"

namespace tools {

struct View {
    struct Area {
        std::string name;
        stage::Rect rect;
    };

    /// The stage as it is now, with the touch areas that no blocker covers.
    static View of(const stage::Stage& stage, std::string caption);

    std::string caption;
    std::vector<stage::Sprite> sprites;
    std::vector<Area> areas{};
    stage::Rect subject = stage::stageArea;  ///< What its thumbnail must show.
};

struct SheetLayout {
    int columns;
    int rows;
    int width;  ///< Of one thumbnail, in pixels.
    int height;
};

/// Writes as many sheets as the views fill: STEM-1.png and so on, and STEM-1-areas.png with the touch areas
/// outlined. Returns the plain ones' files.
std::vector<std::filesystem::path> writeSheets(std::span<const View> views, const SheetLayout& layout,
                                               const std::filesystem::path& stem);

}  // namespace tools
