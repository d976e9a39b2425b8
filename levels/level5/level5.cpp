#include "levels/level5/level5.h"

#include "levels/level5/terms.h"
#include "puzzles/puzzles.h"
#include "scene/level.h"

namespace levels::fairground {
namespace {

using namespace scene;
using namespace std::chrono_literals;

void pages(Script& s) {
    s.page("bg1").next("bg2");
    s.hotspots("bg1", {
                          {"hit1", "z2"},   // The carousel.
                          {"hit2", "z3"},   // The telescope.
                          {"hit3", "z13"},  // The balloon stall.
                          {"hit4", "z6"},   // The fortune-teller's table.
                          {"hit5", "z8"},   // The conjuror's drum.
                          {"hit6", "z10"},  // The tyre swing.
                          {"hit7", "z18"},  // The corner with the apple tree.
                          {"hit8", "z3"},   // The hot-air balloon, too far off for the naked eye.
                      });
    s.hotspots("z18", {
                          {"s_hit1", "z19"},  // The apple tree.
                          {"s_hit2", "z12"},  // The stones.
                      });

    s.page("bg2").prev("bg1");
    s.hotspots("bg2", {
                          {"hit9", "z16"},   // The playground.
                          {"hit10", "z23"},  // The gate and its watchman.
                          {"hit11", "z11"},  // The chestnut tree.
                      });
    s.link("z16", "msrm_hit", "z14");                   // The mushroom.
    s.link("z14", "msrm_hit1", "z15").hiddenWhen(a14);  // The lock on its door.
}

void thingsLyingAbout(Script& s) {
    s.lies(Item::coin, "z2");
    s.lies(Item::card, "z6");
    s.lies(Item::box, "z8");
    s.lies(Item::mask, "z14");

    s.stack(Item::stones, "stone");
    for (const int stone : {1, 2, 3}) s.lies(Item::stones, stone, "z12");
}

void consumeTable(Script& s) {
    s.consumeTable = {
        {a7, {Item::coin, Item::card}},
        {taken(Item::cracker), {Item::box}},
        {taken(Item::penknife), {Item::cracker}},
        {b2, {Item::penknife}},
        {b3, {Item::rope}},
        {taken(Item::catapult), {Item::forkedStick}},
        {taken(Item::rubberBand), {Item::mask}},
        {b4, {Item::rubberBand}},
        {b10, {Item::apple}},
        {b5, {Item::catapult}},
        {b6, {Item::stones}},
        {b7, {Item::scoop}},
        {b8, {Item::wateringCan}},
        {b9, {Item::key}},
    };
}

/// Three numbers bear the conjuror's hat. Each is noted once, when it is first seen.
void clues(Script& s) {
    // The telescope shows the hot-air balloon. Its coin is on a string, and comes back as the player leaves.
    s.rule("hhit1", Item::coin).on("z3").then({hideIcon(Item::coin), send("binocular", 2), advert()});
    s.prop("binocular").on("z3").at(2, {hide("hhit1")}).press(2, "bino_hit", {goTo("z4")});
    s.page("z4", "z3").entered({noteClue(10)});
    s.afterBack = {when(all(taken(Item::coin), unless(a7)), {showIcon(Item::coin)})};

    // The clock on the balloon stall has stopped. The lamps' glare hides its hands, and the hour on its tag,
    // from anywhere but its own page.
    s.link("z13", "clk_hit", "z5").hiddenWhen(a7);
    s.page("z5", "z13").entered({noteClue(3)});

    // The card turns over at a touch.
    s.closeUp(1, Item::card).opening({send("panel1.obj2", 1)});
    s.prop("panel1.obj2").on("panel1").press(1, "w_hit", {to(2)}).at(2, {noteClue(7)});
}

/// Sends the clips named by `prefix` and a number to the frames of the clues, in the order of finding.
Effect showClues(std::string prefix) {
    return Effect([=](const Cue& cue) {
        for (int position = 1; const int clue : cue.level.progress().pusharray()) {
            send(numbered(prefix, position++), clue)(cue);
        }
    });
}

void closeUps(Script& s) {
    // The conjuror's box opens to the three numbers. Each dial is shuttered until its number has been found,
    // and then has a picture over it of where that was.
    s.closeUp(2, Item::box)
        .opening({when(unless(a4), {send("obj29", 1)})})
        .looks(3, a4)
        .releases(taken(Item::cracker));
    s.prop("obj29")
        .on("panel2")
        .press(1, "w_hit1", {to(2)})
        .at(2, {showClues("found")})
        .at(3, {set(a4), showClues("n")})
        .offers(3, Item::cracker);
    puzzles::place(s, "puzzla2", {.solved = a7, .consumes = true});

    // The cracker bursts at a touch and holds the penknife.
    s.closeUp(3, Item::cracker).looks(3, a5).releases(taken(Item::penknife));
    s.prop("cracker_mc")
        .on("panel3")
        .press(1, "w_hit2", {to(2)})
        .steps(2, {200ms})
        .at(3, {set(a5)})
        .offers(3, Item::penknife);

    // The mask gives up its rubber band.
    s.closeUp(4, Item::mask).releases(taken(Item::rubberBand));
    s.lies(Item::rubberBand, "panel4");

    // The rubber band makes a catapult of the forked stick.
    s.closeUp(5, Item::forkedStick).looks(2, b4).releases(taken(Item::catapult));
    s.rule("hhit4", Item::rubberBand).on("panel5").once(b4).hidesTarget().then({send("panel5.obj7", 2)});
    s.prop("panel5.obj7").on("panel5").offers(2, Item::catapult);
}

/// A prop that runs from frame 2 to `end`, where it offers an item, and stays there once `done`.
Prop& yields(Script& s, const char* name, const char* page, int end, Item item, Flag done) {
    return s.prop(name).on(page).blocks(2, end).steps(2, end, 200ms).offers(end, item).shows(end, done);
}

void props(Script& s) {
    // The swing: the penknife cuts the tyre down and frees its rope.
    s.rule("hhit2", Item::penknife).on("z10").once(b2).hidesTarget().then({send("tyre", 2), advert()});
    yields(s, "tyre", "z10", 5, Item::rope, b2);

    // The chestnut tree: a pull on the rope shakes the forked stick out of the leaves.
    s.rule("hhit3", Item::rope).on("z11").once(b3).hidesTarget().then({send("rope_mc", 2)});
    s.prop("rope_mc")
        .on("z11")
        .press(2, "g_hitv", {to(3)})
        .blocks(3, 6)
        .steps(3, 6, 200ms)
        .at(6, {set(a19), send("leaf_mc", 2)})
        .shows(2, b3)
        .shows(7, a19);
    yields(s, "leaf_mc", "z11", 6, Item::forkedStick, a9).at(6, {set(a9)});

    // The mushroom opens to the symbols of the stall's banner and holds the scoop.
    puzzles::place(s, "puzzla1", {.gate = a13, .solved = a14});
    s.prop("Msroom").on("bg2", "z14", "z16").offers(2, Item::scoop).shows(2, a14);

    // The sandpit: the scoop uncovers the watering can.
    s.rule("hhit7", Item::scoop).on("z16").once(b7).hidesTarget().then({send("sand_mc", 2)});
    yields(s, "sand_mc", "z16", 11, Item::wateringCan, b7);

    // The apple tree: watered, it revives and bears an apple.
    s.rule("hhit8", Item::wateringCan).on("z19").once(b8).hidesTarget().then({send("stree_mc", 2), advert()});
    yields(s, "stree_mc", "z19", 6, Item::apple, b8);
}

/// Three stones from the catapult burst three balloons, and the last lets down the banner.
void balloonStall(Script& s) {
    s.rule("hhit5", Item::catapult)
        .on("z13")
        .when(piecesHeld(Item::stones, 3))
        .once(b5)
        .hidesTarget()
        .then({send("balloon", 2), advert()});
    s.prop("hhit5").hiddenWhen(unless(a7));

    // The catapult on the counter keeps the player here until the game is over.
    s.prop("balloon").on("z13").at(2, {backOff()}).hiddenWhen(a13);
    s.rule("hhit6", Item::stones)
        .on("z13")
        .when(unless(b6))
        .usesPiece()
        .then({send("ston_mc", 2), when(piecesHeld(Item::stones, 0), {set(b6), moveinventory(), advert()})});

    // Its pouch is drawn back on frame 2 and let go on frame 3.
    const auto bursts = [](const char* balloon, int stonesLeft, Flag burst) {
        return when(all(piecesHeld(Item::stones, stonesLeft), unless(burst)), {set(burst), send(balloon, 2)});
    };
    s.prop("ston_mc")
        .on("z13")
        .at(2, {hide("hhit6"), blockerOff()})
        .press(2, "cf_hit", {to(3)})
        .at(3, {blockerOn(), show("hhit6")})
        .at(3, {bursts("green", 2, a10), bursts("red", 1, a11), bursts("blue", 0, a12)});

    const auto balloon = [&s](const char* name) -> Prop& {
        return s.prop(name).on("z13").blocks(2, 3).steps(2, {200ms}).shows(3, a13);
    };
    balloon("green");
    balloon("red");
    balloon("blue")
        .at(2, {hide("balloon")})
        .at(3, {backOn(), set(a13)})
        .press(3, "balloon_hhit1", {goTo("z9")});
    s.page("z9", "z13");
}

/// He lets nobody near the lock until he has eaten an apple and dozed off. The key hangs on his belt.
void watchman(Script& s) {
    const Effect thinksOfApples = send("man_mc1", 2);
    s.prop("man_mc1").on("z23").after(2, 800ms, {to(1)});
    s.idle("hhit10").on("z23").when(unless(b10)).then({thinksOfApples, advert()});
    s.prop("s_hit3")
        .on("z23")
        .pressed({when(unless(b10), {thinksOfApples}), when(b10, {goTo("z22")})})
        .hiddenWhen(a17);

    s.rule("hhit10", Item::apple).on("z23").once(b10).hidesTarget().then({send("man_mc", 2), advert()});
    s.prop("man_mc")
        .on("z23")
        .seenAs("watchman_mc")
        .blocks(2, 7)
        .steps(2, 7, 200ms)
        .press(7, "s_hit4", {goTo("z21")})
        .shows(7, b10)
        .shows(8, taken(Item::key));
    s.page("z21", "z23");
    s.lies(Item::key, "z21");
}

void gate(Script& s) {
    // The whole gate, which stands ajar once the bolt is drawn.
    s.prop("gate_mc")
        .on("z23")
        .press(5, "s_hitn", {to(6)})
        .at(6, {blockerOn(), backOff()})
        .finishes(6)
        .shows(2, b9)
        .shows(3, a15)
        .shows(5, a17);

    // Its lock from near: the key takes the padlock off, one touch raises the handle, the next draws the
    // bolt.
    s.page("z22", "z23");
    s.rule("hhit9", Item::key).on("z22").once(b9).hidesTarget().then({send("gate_mc", 2), advert()});
    s.prop("gate_mc")
        .on("z22")
        .blocks(2, 6)
        .steps(2, 6, 200ms)
        .shows(6, b9)
        .press(6, "g_hit", {to(7)})
        .remembers(7, a15)
        .press(7, "g_hit", {to(9)})
        .remembers(9, a17)
        .after(9, 200ms, {goTo("z23")});
}

}  // namespace
}  // namespace levels::fairground

scene::Script levels::level5() {
    scene::Script s(5, scene::profileB);
    s.ending.setsSelvar = true;
    fairground::pages(s);
    fairground::thingsLyingAbout(s);
    fairground::consumeTable(s);
    fairground::clues(s);
    fairground::closeUps(s);
    fairground::props(s);
    fairground::balloonStall(s);
    fairground::watchman(s);
    fairground::gate(s);
    return s;
}
