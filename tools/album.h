// The views of a level's pages and close-ups that are taken while it is played.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "scene/level.h"
#include "tools/contact_sheet.h"

namespace tools {

class Album {
public:
    struct Page {
        View first;
        std::optional<View> last{};  ///< Unless it was the same.
        std::string firstState;
    };

    /// Takes a view if the level, being at rest, shows something worth one.
    void look(const scene::Level& level);

    /// By frame of the level.
    const std::map<int, Page>& pages() const { return pages_; }
    /// The states of each panel, by its number, in the order in which they were seen.
    const std::map<int, std::vector<View>>& closeUps() const { return closeUps_; }

private:
    void lookAtPage(const scene::Level& level);
    void lookAtPanel(const stage::Clip& panel, int number);

    std::map<int, Page> pages_;
    std::map<int, std::vector<View>> closeUps_;
    std::set<std::string> panelStates_;
};

}  // namespace tools
