// The four temperaments of the one framework. Each level takes one.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "stage/clip.h"

namespace scene {

/// The white marks of selection: on an icon, on its slot, and the later levels' one for both.
inline constexpr stage::Glow glow{.blur = 5, .strength = 4, .quality = 4};
inline constexpr stage::Glow glow1{.blur = 7, .strength = 5, .quality = 5};
inline constexpr stage::Glow glowVarh{.blur = 7, .strength = 7, .quality = 7};

struct Profile {
    /// When the bar's next arrow is enabled.
    enum class Arrows {
        bySixthSlot,  ///< It goes by slot 6 whatever the page, and by which way the player last paged.
        byNextPage,   ///< Exactly when the next page holds something.
    };

    /// Which close-ups end the selection as they open. If all do, they also end it as they close.
    enum class Deselecting { none, firstPanel, all };

    /// What works the icons, the arrows and the back button.
    stage::Gesture gesture = stage::Gesture::press;
    /// Pick-up clips are named by this and the item id.
    std::string_view pickUpPrefix;

    /// From each entry of the first page to `startGame`; without one, it runs at once.
    std::optional<std::chrono::milliseconds> startDelay{0};
    /// Every `startGame`, not only the first, hides the blockers and `ophide`; or hides `stop_mc`.
    bool restartLiftsBlockers = false;
    bool restartLiftsStopMc = false;
    /// Entering a close view shows the back button even if a prop had hidden it.
    bool pageRestoresBack = false;

    int slotCount = 30;
    int barPages = 4;
    Arrows arrows = Arrows::byNextPage;
    /// The alpha of a disabled arrow, at the start and later.
    double dimAtStart = 0.5;
    double dim = 0.5;
    /// Where the slots of earlier bar pages wait.
    stage::Point pagedOut{0.45, -428.6};

    stage::Glow iconGlow = glow;
    stage::Glow slotGlow = glow1;
    /// The selection outlasts every press on a target; only its glows go, when the bar loses an item.
    bool keepsSelection = false;
    /// Used items leave the bar through the level's consume table, not one by one.
    bool consumesByTable = false;

    stage::Point panelIn;
    stage::Point panelOut{-852, 324};
    Deselecting deselecting = Deselecting::all;
    /// Closing a panel takes the glow off every icon, not only off the panel's own.
    bool closingClearsIcons = false;

    stage::Point bannerIn{112.8, 265.65};
};

/// Level 1.
inline constexpr Profile profileA{
    .gesture = stage::Gesture::click,
    .pickUpPrefix = "thinks",
    .startDelay = std::nullopt,
    .pageRestoresBack = true,
    .slotCount = 15,
    .barPages = 3,
    .arrows = Profile::Arrows::bySixthSlot,
    .dimAtStart = 0.58,
    .dim = 0.58,
    .pagedOut = {84.75, -815.3},
    .keepsSelection = true,
    .panelIn = {558.25, 323.05},
    .panelOut = {-1451.35, 323.05},
    .deselecting = Profile::Deselecting::none,
    .closingClearsIcons = true,
};

/// Levels 2 and 5.
inline constexpr Profile profileB{
    .pickUpPrefix = "stobj",
    .consumesByTable = true,
    .panelIn = {526.1, 324},
    .deselecting = Profile::Deselecting::firstPanel,
};

/// Levels 3 and 4.
inline constexpr Profile profileC{
    .pickUpPrefix = "thing",
    .startDelay = std::chrono::milliseconds(10),
    .restartLiftsBlockers = true,
    .restartLiftsStopMc = true,
    .pageRestoresBack = true,
    .dimAtStart = 0.58,
    .panelIn = {507, 324},
};

/// Levels 6 and 7.
inline constexpr Profile profileD{
    .pickUpPrefix = "object",
    .restartLiftsStopMc = true,
    .iconGlow = glowVarh,
    .slotGlow = glowVarh,
    .panelIn = {500, 330},
    .panelOut = {-1037, 330},
    .closingClearsIcons = true,
    .bannerIn = {580, 330},
};

}  // namespace scene
