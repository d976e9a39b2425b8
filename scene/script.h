// A level as its designer wrote it down: pages, items, rules, close-ups and props. docs/levels.md is the
// guide.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "scene/profile.h"
#include "scene/prop.h"

namespace scene {

struct Page {
    /// The pages that the scene arrows lead to; an arrow shows only where it leads somewhere.
    Page& next(std::string to);
    Page& prev(std::string to);
    /// Shows the back button without naming a parent: it leads to whatever is on top of the stack.
    Page& backByStack();
    /// Runs on every entry, after the page's props have been restored.
    Page& entered(Effects effects);

    std::string label;
    std::string parent{};
    std::string nextPage{};
    std::string prevPage{};
    bool hasBack = false;
    Effects onEntry{};
};

/// What a press on a target does with an item selected or, as an idle reaction, with none.
struct Rule {
    enum class Spending { item, piece, nothing };

    /// Where clips of the target's name take presses.
    template <class... Names>
    Rule& on(const Names&... where) {
        (places.emplace_back(where), ...);
        return *this;
    }
    /// Firing sets the flag, and with the flag set the rule fires no more.
    Rule& once(FlagId flag);
    Rule& when(Condition holds);
    /// The target goes when the rule fires, and stays away once the flag is set.
    Rule& hidesTarget();
    Rule& keepsItem();
    /// Spends one piece of the stack item, which leaves the bar with its last.
    Rule& usesPiece();
    /// Runs after the flag is set and the item spent.
    Rule& then(Effects consequences);

    /// Whether it has fired and cannot again.
    bool spent(const Level& level) const;

    std::string target;
    ItemId item{};
    Places places{};
    std::optional<FlagId> onceFlag{};
    Condition condition{};
    bool hides = false;
    Spending spending = Spending::item;
    Effects effects{};
};

/// The panel that slides in when an item's icon is tapped.
struct CloseUp {
    CloseUp& opening(Effects effects);
    CloseUp& closing(Effects effects);
    /// The frame that the icon takes on closing. Where several hold, the last one given stays.
    CloseUp& looks(int frame, Condition condition);
    /// The item leaves the bar if the panel closes while this holds.
    CloseUp& releases(Condition condition);
    /// The options button stays usable while the panel is open.
    CloseUp& leavesOptions();

    int number;
    ItemId item;
    Effects onOpening{};
    Effects onClosing{};
    std::optional<Condition> release{};
    bool coversOptions = true;
};

/// An item that is picked up in pieces, from clips named by `prefix` and the piece's number.
struct Pieces {
    enum class Kind {
        stack,  ///< The icon's text `txt1` counts the pieces held.
        parts,  ///< The icon has a faint child for each piece, which comes to full strength when it is found.
    };

    ItemId item;
    Kind kind;
    std::string prefix;
};

/// A row of the consume table: once `due` holds, the next run of the table removes the items.
struct Consumption {
    Condition due;
    std::vector<ItemId> items;
};

/// What the end of the level asks of the shell.
struct Ending {
    bool setsSelvar = false;
    bool savesRecord = true;
    std::string screen = "levelpage";
};

struct Script {
    struct Way {
        std::string clip;
        std::string page;
    };

    struct PickUpHook {
        ItemId item;
        Effects effects;
    };

    Script(int levelNumber, const Profile& levelProfile) : number(levelNumber), profile(levelProfile) {}

    /// A page without a back button. The level starts on the first frame of its art.
    Page& page(std::string label);
    /// A close view, whose back button leads to `parent`.
    Page& page(std::string label, std::string parent);
    /// Clips on `from` whose press leads to a page: each of those is a close view with `from` as its parent,
    /// unless it is declared otherwise.
    void hotspots(const std::string& from, const std::vector<Way>& ways);
    /// One such clip, for when there is more to say about it.
    Prop& link(const std::string& from, std::string clip, const std::string& to);
    /// A link that waits for the finger to come up again.
    Prop& clickLink(const std::string& from, std::string clip, const std::string& to);

    Prop& prop(std::string name);

    /// The pick-up clip of an item, or of one piece, that lies in the open. Every clip of that name is
    /// hidden once it has been taken, with or without this.
    Prop& lies(ItemId item, std::string place);
    Prop& lies(ItemId item, int piece, std::string place);
    void stack(ItemId item, std::string prefix);
    void parts(ItemId item, std::string prefix);
    void whenTaken(ItemId item, Effects effects);

    Rule& rule(std::string target, ItemId item);
    Rule& idle(std::string target);
    CloseUp& closeUp(int panel, ItemId item);

    const Page* findPage(std::string_view label) const;
    const Pieces* findPieces(ItemId item) const;
    std::string pickUpName(ItemId item, int piece = 0) const;

    int number;
    Profile profile;
    Ending ending;
    std::vector<Consumption> consumeTable;
    /// What a tap on the back button does before and after it changes the page.
    Effects beforeBack;
    Effects afterBack;

    std::deque<Page> pages;
    std::deque<Prop> props;
    std::deque<Rule> rules;
    std::deque<CloseUp> closeUps;
    std::vector<Pieces> pieces;
    std::vector<PickUpHook> pickUpHooks;
};

}  // namespace scene
