// One play of a level: its script brought to life on a clip made from its art. The clip keeps the level,
// so the level and all its timers end when the shell leaves the screen.
#pragma once

#include <string_view>
#include <vector>

#include "scene/bar.h"
#include "scene/blocker.h"
#include "scene/cast.h"
#include "scene/completion.h"
#include "scene/host.h"
#include "scene/pages.h"
#include "scene/panels.h"
#include "scene/progress.h"
#include "scene/script.h"
#include "stage/stage.h"

namespace scene {

class Level {
public:
    /// The script and the host must outlive the level. Throws stage::ArtError if the art lacks the bar, the
    /// buttons, a panel or the banner.
    Level(stage::Clip& clip, const Script& script, Host& host);
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    stage::Clip& clip() const { return clip_; }
    const Script& script() const { return script_; }
    const Profile& profile() const { return script_.profile; }
    Host& host() const { return host_; }

    Progress& progress() { return progress_; }
    const Progress& progress() const { return progress_; }
    Bar& bar() { return bar_; }
    const Bar& bar() const { return bar_; }
    Pages& pages() { return pages_; }
    const Pages& pages() const { return pages_; }
    const Panels& panels() const { return panels_; }
    Blocker& blocker() { return blocker_; }
    Completion& completion() { return completion_; }

    /// A child that stands on every page.
    stage::Clip& member(std::string_view name) const;
    /// See `Places`.
    std::string_view placeOf(const stage::Clip& clip) const;
    bool isOnPage(const stage::Clip& clip) const { return placeOf(clip) == clip_.label(); }

    /// Has `startGame` run after the profile's delay; the first page asks for this on every entry.
    void scheduleStart();
    bool gameStart() const { return gameStart_; }

    // Items coming and going.

    /// Lets the player pick up an item, or a piece of it, by pressing `pickUp`.
    void offer(stage::Clip& pickUp, ItemId item, int piece);
    /// Takes an item or a piece that has not been taken before. With the bar full it does nothing and says
    /// so.
    bool addfun(ItemId item, int piece = 0);
    /// Removes an item that has done its work, in the profile's way: by itself or through the consume table.
    void consume(ItemId item);
    /// Removes an item directly, if it is held.
    void freefun(ItemId item) { bar_.remove(item); }
    /// Runs the consume table.
    void moveinventory();

    // Selection and use.

    /// The selected item.
    ItemId dummy() const { return dummy_; }
    /// Ends the selection but leaves its glows.
    void dropSelection() { dummy_ = {}; }
    /// Answers a press on a use target.
    void hitobject(stage::Clip& target);

private:
    void startGame();
    void selectfn(ItemId item);
    void stobjfixed();
    void fire(const Rule& rule, stage::Clip& target);
    void showPieces(const Pieces& pieces, int found = 0);

    stage::Clip& clip_;
    const Script& script_;
    Host& host_;
    stage::Clip& stop_mc_;  ///< A second blocker, which props show and hide by name.

    Progress progress_;
    Blocker blocker_;
    Bar bar_;
    Pages pages_;
    Panels panels_;
    Completion completion_;
    Cast cast_;

    bool gameStart_ = false;
    ItemId dummy_;
    std::vector<bool> consumed_;  ///< The guard of each row of the consume table.
};

}  // namespace scene
