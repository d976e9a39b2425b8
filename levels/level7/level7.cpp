#include "levels/level7/level7.h"

#include <array>

#include "levels/level7/terms.h"
#include "puzzles/puzzles.h"

namespace levels::harbour {
namespace {

using namespace scene;
using namespace std::chrono_literals;

void pages(Script& s) {
    s.page("bg1");
    s.hotspots("bg1", {
                          {"hit1", "s1"},    // The gull.
                          {"hit2", "s3"},    // The suitcase.
                          {"hit3", "s5"},    // The pump.
                          {"hit4", "s6"},    // The fish stall.
                          {"hit5", "s8"},    // The mouse's basket.
                          {"hit6", "s12"},   // The model ship.
                          {"hit7", "s17"},   // The race track.
                          {"hit8", "s19"},   // The florist's.
                          {"hit9", "s22"},   // The harbour master's hut.
                          {"hit10", "s25"},  // The sea gate.
                          {"hit11", "s27"},  // The planter.
                          {"hit12", "s13"},  // The carpet bag.
                          {"hit13", "s15"},  // The toy garage.
                      });
}

void luggage(Script& s) {
    // The gull has made off with the suitcase's label. The limp balloon is inside the case.
    s.link("s1", "hita1", "s2");
    s.page("s2", "s1").entered({set(cl1)});
    s.link("s3", "hita2", "s4").hiddenWhen(cas);
    puzzles::place(s, "puzz11", {.gate = cl1, .solved = cas});
    s.prop("swcse").on("s3").seenAs("ccase").offers(2, Item::limpBalloon).shows(2, cas);

    // The carpet bag opens to the word on the postcard and holds the robot.
    s.lies(Item::postcard, "s12").seenAs("blup");
    s.closeUp(3, Item::postcard);
    s.link("s13", "hita9", "s14").hiddenWhen(bagcl);
    puzzles::place(s, "puzz12", {.gate = taken(Item::postcard), .solved = bagcl, .frees = Item::postcard});
    s.prop("tbag").on("s13").seenAs("pk", "pink").offers(2, Item::robot).shows(2, bagcl);
}

/// Six strokes of the pump blow up the balloon. The pump's icon keeps up with them.
void pump(Script& s) {
    s.lies(Item::pump, "s5").seenAs("pmp");
    s.rule("hitobj1", Item::limpBalloon)
        .on("panel1")
        .once(use1)
        .hidesTarget()
        .then({send("objjj2", 3), advert()});

    CloseUp& closeUp = s.closeUp(1, Item::pump).leavesOptions().looks(3, use1).releases(taken(Item::balloon));
    Prop& pump = s.prop("objjj2").on("panel1").offers(9, Item::balloon);
    for (int stroke = 1; const Flag made : std::array{ki1, ki2, ki3, ki4, ki5, ki6}) {
        pump.click(stroke + 2, numbered("tk", stroke), {set(made), nextFrame()});
        closeUp.looks(stroke + 3, made);
        ++stroke;
    }
}

/// With a balloon on and both sandbags off, the mouse's basket hauls a casket of seeds out of the barrel.
void balloon(Script& s) {
    s.link("s8", "hita4", "s9");
    s.rule("hitobj2", Item::balloon).on("s9").once(use2).hidesTarget().then({send("ballon", 2), advert()});
    s.prop("ballon")
        .on("s9")
        .seenAs("bbox")
        .press(2, "tk7", {to(4)})
        .press(4, "tk9", {to(6)})
        .steps(6, {300ms})
        .steps(9, 11, 300ms)
        .blocks(9, 11)
        .offers(11, Item::seeds)
        .shows(7, use2)
        .shows(11, use3);

    // The silver key turns in the casket.
    s.rule("hitobj3", Item::silverKey).on("s9").once(use3).then({send("key", 2)});
    s.prop("key").on("s9").steps(2, 9, 300ms).blocks(2, 9).after(9, 300ms, {send("ballon", 9)});

    // From a step back, the player can join the mouse aloft until the casket is unlocked.
    s.page("s10", "s9");
    s.prop("bob").on("s8").press(7, "hita13", {goTo("s10")}).shows(7, use2).shows(11, use3);
}

void flowers(Script& s) {
    // The planter: the seeds grow into four boughs, each with its own kind and number of flowers.
    s.rule("hitobj4", Item::seeds).on("s27").once(use4).then({send("seed", 2), advert()});
    s.prop("hitobj4").hiddenWhen(use4);
    s.prop("seed")
        .on("s27")
        .seenAs("sed")
        .steps(2, 10, 300ms)
        .blocks(2, 9)
        .at(10, {set(flr)})
        .shows(10, use4);

    // The florist's winch opens to their numbers, and raises the shutter on the compass.
    s.link("s19", "hita15", "s20").hiddenWhen(dp);
    s.link("s20", "hita16", "s21").hiddenWhen(dp);
    puzzles::place(s, "puzz15", {.gate = flr, .solved = dp});
    s.prop("lk").on("s19").seenAs("ssp", "ddp").offers(2, Item::compass).shows(2, dp);
}

/// The kinds of flower unchain the model ship. With six sails set it puts out, and up comes a whale.
void ship(Script& s) {
    s.link("s12", "hita7", "s11").hiddenWhen(clr);
    s.link("s11", "hita8", "s28");
    puzzles::place(s, "puzz14", {.gate = flr, .solved = clr});
    s.prop("ship").on("s12").seenAs("ger").shows(2, kjg);

    s.prop("slr").shows(3, clr).shows(11, lkg);  // From afar.
    Prop& sails = s.prop("slr").on("s12");
    for (int sail = 1; sail <= 5; ++sail) sails.press(sail + 1, numbered("tkk", sail), {nextFrame()});
    sails.press(7, "tkk6", {send("ship", 2), to(8)})
        .after(8, 2000ms, {set(kjg), to(9)})
        .steps(9, 11, 800ms)
        .shows(2, clr)
        .remembers(11, lkg);
}

void toys(Script& s) {
    // The robot's button lights the four signs that open the garage. They go out when it is put away.
    s.closeUp(2, Item::robot).closing({when(kun, {send("btr", 1)})});
    s.prop("btr").on("panel2").click(1, "cc2", {set(aa3), to(2)}).at(2, {set(kun)});

    // The garage holds the racing car, and its signal turns to green.
    s.link("s15", "hita11", "s16").hiddenWhen(car);
    puzzles::place(s, "puzz13", {.gate = aa3, .solved = car, .frees = Item::robot});
    s.prop("gar").on("s15").seenAs("garage", "gr").offers(2, Item::racingCar).shows(2, car);
    s.prop("frt").shows(2, car);

    // The race is run for its own sake.
    s.rule("hitobj5", Item::racingCar).on("s17").once(use5).hidesTarget().then({send("drace", 3), advert()});
    s.prop("drace").on("s17").seenAs("race").steps(3, 7, 300ms).blocks(3, 7).shows(7, use5);
}

/// The weather station opens to the three bearings in the compass, and holds the weight.
void weatherStation(Script& s) {
    s.closeUp(4, Item::compass).looks(2, aa2);
    s.prop("compass").on("panel4").click(1, "ccl", {set(aa2), to(2)});

    s.link("s22", "hita17", "s33");
    // The fish stall has a link of the same name, which must stay.
    s.link("s33", "hita34", "s34").hiddenWhen(all(angel, onPage("s33")));
    // From afar the needles must not rest on their first frames, which are the answer.
    s.prop("puzz16").restores({send("s1", 5), send("s2", 3), send("s3", 6)});
    puzzles::place(s, "puzz16", {.gate = aa2, .solved = angel, .frees = Item::compass});
    s.prop("zvd").on("s33").seenAs("xc", "crl").offers(2, Item::weight).shows(2, angel);
}

void fishStall(Script& s) {
    // The scallop opens on the silver key. Seen from near, it shuts again until the key has been taken.
    s.link("s6", "hita3", "s7").hiddenWhen(taken(Item::silverKey));
    s.prop("rou").on("s7").pressed({send("rou1", 2)});
    s.prop("rou1").on("s6").seenAs("kys").offers(2, Item::silverKey).shows(2, bta);
    s.prop("rou1").on("s7").at(2, {set(bta)}).offers(2, Item::silverKey).shows(2, taken(Item::silverKey));
    // The shut scallop glints only where a tap can open it: on the stall's page, which leads to its own.
    s.prop("gleam").hiddenWhen(bta);

    // The weight levels the scales, which draw up the hatch on the wolf's key.
    s.rule("hitobj6", Item::weight).on("s6").once(use6).then({send("wth", 3), advert()});
    s.prop("wth").on("s6").seenAs("wght").press(3, "hita34", {goTo("s24")}).shows(3, use6);
    s.prop("jkk").seenAs("ma").hiddenWhen(taken(Item::wolfKey));
    s.page("s24", "s6");
    s.prop("kd").on("s24").offers(3, Item::wolfKey).shows(3, use6);
}

/// The padlock falls, and the gate swings open under the wolf. The player is held from the turn of the key
/// on.
void seaGate(Script& s) {
    s.page("s26").backByStack();
    s.link("s25", "hita64", "s26").hiddenWhen(use7);
    s.rule("hitobj7", Item::wolfKey).on("s26").once(use7).then({send("lck", 2), advert()});
    s.prop("lck")
        .on("s26")
        .at({2, 11}, {blockerOn()})
        .steps(2, 11, 300ms)
        .after(11, 300ms, {goTo("s25")})
        .shows(2, use7);
    s.prop("wolf").on("s25").at(4, {backOff(), blockerOn()}).finishes(4).shows(4, use7);
}

}  // namespace
}  // namespace levels::harbour

scene::Script levels::level7() {
    scene::Script s(7, scene::profileD);
    s.profile.panelIn = {529, 402};
    s.ending = {.setsSelvar = true, .savesRecord = false, .screen = "escapepage"};
    harbour::pages(s);
    harbour::luggage(s);
    harbour::pump(s);
    harbour::balloon(s);
    harbour::flowers(s);
    harbour::ship(s);
    harbour::toys(s);
    harbour::weatherStation(s);
    harbour::fishStall(s);
    harbour::seaGate(s);
    return s;
}
