#include "levels/level3/level3.h"

#include "levels/level3/terms.h"
#include "puzzles/puzzles.h"

namespace levels::wood {
namespace {

using namespace scene;
using namespace std::chrono_literals;

/// Every run in the wood goes at this pace.
constexpr auto step = 300ms;

/// A clip in one close view whose click leads to a closer one.
Prop& closer(Script& s, const char* from, const char* clip, const char* page) {
    s.page(page, from);
    return s.prop(clip).on(from).click(everyFrame, {}, {goTo(page)});
}

void pages(Script& s) {
    s.page("bg1").next("zoom1");
    s.hotspots("bg1", {
                          {"hit1", "zoom3"},    // The woodcutter's hut.
                          {"hit2", "zoom8"},    // The squirrel.
                          {"hit3", "zoom9"},    // The heap of leaves.
                          {"hit4", "zoom10"},   // The well.
                          {"hit5", "zoom11"},   // The boulder.
                          {"hit6", "zoom13"},   // The lantern's post.
                          {"hit7", "zoom15"},   // The carved owl.
                          {"hit8", "zoom16"},   // The log.
                          {"hit9", "zoom21"},   // The chest.
                          {"hit10", "zoom23"},  // The magpie's tree.
                          {"hit11", "zoom26"},  // The pond.
                      });
    s.page("zoom4", "zoom3");                                  // Inside the hut.
    closer(s, "zoom4", "zss2", "zoom5");                       // The cupboard.
    closer(s, "zoom16", "zss3", "zoom17");                     // The log's hatch.
    closer(s, "zoom17", "zss4", "zoom18").hiddenWhen(open9);   // The hatch's lock.
    closer(s, "zoom21", "zss6", "zoom22").hiddenWhen(open10);  // The chest's lock.

    s.page("zoom1").prev("bg1");
    s.hotspots("zoom1", {
                            {"hit12", "zoom19"},  // The cuckoo clock.
                            {"hit13", "zoom20"},  // The great mushroom.
                        });
    closer(s, "zoom20", "zss5", "zoom7");  // The mushroom's door.
    s.page("zoom2").entered({finish()});   // The road to the town.
}

void thingsLyingAbout(Script& s) {
    s.lies(Item::bundle, "zoom11");
    s.lies(Item::lantern, "zoom13");
    s.lies(Item::rake, "zoom4");
}

/// On each of these frames of a close-up's content, the item's icon takes the same frame.
void iconFollows(Prop& content, const char* icon, std::initializer_list<int> frames) {
    for (const int frame : frames) content.at(frame, {send(icon, frame)});
}

void closeUps(Script& s) {
    // The scroll unrolls to the order of the mushroom's tiles. It stays until they are in that order.
    s.closeUp(1, Item::scroll);
    Prop& scroll = s.prop("scroll").on("panel1").click(1, "zs3", {set(open3), to(2)});
    iconFollows(scroll, "obj1", {2});

    // The bundle: the knot and then four corners come away from a box of matches.
    s.closeUp(2, Item::bundle).releases(taken(Item::matches));
    Prop& bundle = s.prop("bundle").on("panel2").click({1, 5}, "zs4", {nextFrame()}).offers(6, Item::matches);
    iconFollows(bundle, "obj2", {2, 6});

    // The lantern is opened, lit, shut and turned up.
    s.closeUp(3, Item::lantern).releases(taken(Item::litLantern));
    s.rule("hitstobj11", Item::matches).on("panel3").once(use11).then({send("tourch", 3), advert()});
    Prop& lantern = s.prop("tourch")
                        .on("panel3")
                        .click(1, "zs5", {to(2)})
                        .steps(3, 5, step)
                        .click(5, "zs61", {to(6)})
                        .click(6, "zs6", {to(7)})
                        .offers(7, Item::litLantern);
    iconFollows(lantern, "obj3", {2, 4, 6, 7});

    // The nesting doll: the winding key is in the third.
    s.closeUp(4, Item::doll).releases(taken(Item::windingKey));
    Prop& doll = s.prop("doll").on("panel4").click({1, 3}, "zs7", {nextFrame()}).offers(4, Item::windingKey);
    iconFollows(doll, "obj4", {2, 3, 4});

    // The note in the bottle shows the answer of the chest's lock. It stays until the chest is open.
    s.closeUp(5, Item::bottle);
}

/// The hut holds the rake, and the scroll in its cupboard.
void hut(Script& s) {
    s.prop("hutDoor")
        .on("zoom3")
        .click(1, "zs1", {to(2)})
        .remembers(2, open1)
        .click(2, "zss1", {goTo("zoom4")});
    s.prop("cupboard").on("zoom5").click(1, "zs2", {to(2)}).remembers(2, open2).offers(2, Item::scroll);
}

/// A prop that an item sets running from its second frame to `end`, with the player looking on.
Prop& runs(Script& s, const char* name, const char* page, Flag started, int end) {
    return s.prop(name).on(page).blocks(2, end).steps(2, end, step).shows(end, started);
}

/// Two errands each bring an amber eye, and with both the owl gives away the log's lock.
void owlsEyes(Script& s) {
    // The great mushroom opens to the leaves of the scroll and holds the acorn.
    puzzles::place(s, "sol1", {.gate = open3, .solved = open8, .frees = Item::scroll});
    s.prop("mush").on("zoom1", "zoom20", "zoom7").steps(2, {step}).offers(3, Item::acorn).shows(3, open8);

    // The squirrel gives up its eye for the acorn.
    s.rule("hitstobj1", Item::acorn).on("zoom8").once(use1).then({send("place1", 2)});
    runs(s, "place1", "zoom8", use1, 7).offers(7, Item::eyeFromSquirrel);

    // The heap of leaves hides the crank. A player who walks away from it takes it along.
    s.rule("hitstobj2", Item::rake).on("zoom9").once(use2).then({send("place2", 2)});
    runs(s, "place2", "zoom9", use2, 5).offers(5, Item::crank);
    s.beforeBack = {when(all(use2, unless(taken(Item::crank))), {give(Item::crank)})};

    // The well: three turns of the crank bring up the bucket.
    s.rule("hitstobj3", Item::crank).on("zoom10").once(use3).then({send("place3", 2)});
    runs(s, "place3", "zoom10", use3, 4)
        .click({4, 6}, "zs31", {nextFrame()})
        .remembers(5, open12)
        .remembers(6, open13)
        .remembers(7, open14)
        .offers(7, Item::eyeFromWell);

    // The carved owl takes its eyes in either order, and then spreads its wings at a touch.
    s.rule("hitstobj4", Item::eyeFromWell).on("zoom15").then({sendOn("place4"), advert()});
    s.rule("hitstobj4", Item::eyeFromSquirrel).on("zoom15").then({sendOn("place4")});
    s.prop("place4")
        .on("zoom15")
        .remembers(2, use4)
        .remembers(3, use5)
        .click(3, "zs39", {to(4)})
        .remembers(4, open15);
}

void logAndPond(Script& s) {
    // The hollow log opens to the owl's signs. The lantern shows the saw, which cannot be left behind.
    puzzles::place(s, "sol2", {.gate = open15, .solved = open9});
    s.rule("hitstobj6", Item::litLantern).on("zoom17").once(use6).then({send("wood", 3), advert()});
    s.prop("wood")
        .on("zoom17")
        .holdsBack(3, 4)
        .offers(3, Item::saw)
        .shows(2, open9)
        .shows(3, use6)
        .shows(4, taken(Item::saw));
    s.whenTaken(Item::saw, {send("wood", 4)});

    // The fallen bough pins the net against the log.
    s.rule("hitstobj7", Item::saw).on("zoom16").once(use7).then({send("place5", 2), advert()});
    runs(s, "place5", "zoom16", use7, 5).offers(5, Item::net);

    // The pond: the net brings the bottle to the jetty.
    s.rule("hitstobj8", Item::net).on("zoom26").once(use8).then({send("place6", 2)});
    runs(s, "place6", "zoom26", use8, 12).offers(12, Item::bottle);
}

void magpie(Script& s) {
    // The chest opens to the signs in the bottle and holds the bell.
    puzzles::place(s, "sol3", {.gate = taken(Item::bottle), .solved = open10, .frees = Item::bottle});
    s.prop("box").on("bg1", "zoom21").offers(2, Item::bell).shows(2, open10);

    // The magpie only scolds a bare hand. Three strokes of the bell drive it off the doll in its nest.
    constexpr int outOfSight = 22;
    s.idle("hitstobj12").on("zoom23").when(unless(use12)).then({play("brid.bb", 2), advert()});
    s.rule("hitstobj12", Item::bell).on("zoom23").once(use12).hidesTarget().then({send("tree", 2), advert()});
    s.prop("tree")
        .on("bg1", "zoom23")
        .holdsBack(2, 6)
        .click({2, 4}, "zsh", {nextFrame()})
        .after(5, 1000ms, {play("tree.bb", 2, outOfSight)})
        .offers(6, Item::doll)
        .shows(6, use12);
    s.prop("tree.bb").on("zoom23").at(outOfSight, {send("tree", 6)});
}

void wayOut(Script& s) {
    // The cuckoo clock: five turns of its key bring it to twelve, and the cuckoo out with the gate's key.
    s.rule("hitstobj9", Item::windingKey).on("zoom19").once(use9).then({send("place9", 2), advert()});
    s.prop("place9")
        .on("zoom19")
        .shows(2, use9)
        .click({2, 6}, "zs41", {nextFrame()})
        .remembers(7, open17)
        .offers(7, Item::gateKey);

    // The gate is unlocked, pushed open and walked through.
    s.rule("hitstobj10", Item::gateKey).on("zoom1").once(use10).then({send("place10", 2)});
    s.prop("place10")
        .on("zoom1")
        .shows(2, use10)
        .click(2, "zs51", {to(3)})
        .remembers(3, open18)
        .click(3, "zss8", {goTo("zoom2")});
}

}  // namespace
}  // namespace levels::wood

scene::Script levels::level3() {
    scene::Script s(3, scene::profileC);
    wood::pages(s);
    wood::thingsLyingAbout(s);
    wood::closeUps(s);
    wood::hut(s);
    wood::owlsEyes(s);
    wood::logAndPond(s);
    wood::magpie(s);
    wood::wayOut(s);
    return s;
}
