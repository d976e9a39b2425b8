#include "levels/level2/level2.h"

#include "levels/level2/terms.h"
#include "puzzles/puzzles.h"

namespace levels::farm {
namespace {

using namespace scene;
using namespace std::chrono_literals;

constexpr int plankCount = 5;
constexpr int leafCount = 4;

void pages(Script& s) {
    s.page("bg1").next("bg2");
    s.hotspots("bg1", {
                          {"hit1", "z23"},  // The bucket.
                          {"hit2", "z10"},  // The bridge.
                          {"hit3", "z13"},  // The flowers.
                          {"hit4", "z14"},  // The buried box.
                          {"hit5", "z21"},  // The bicycle.
                          {"hit6", "z24"},  // The frog.
                      });

    s.page("bg2").prev("bg1").next("bg3");
    s.hotspots("bg2", {
                          {"hit7", "z20"},  // The heap of sand.
                          {"hit8", "z32"},  // The bales.
                      });

    s.page("bg3").prev("bg2");
    s.hotspots("bg3", {
                          {"hit10", "z4"},   // The scarecrow.
                          {"hit11", "z8"},   // The apple tree.
                          {"hit12", "z12"},  // The oak's rope.
                          {"hit13", "z18"},  // The dustbin.
                          {"hit14", "z12"},  // The oak's paper plane.
                          {"hit15", "z19"},  // The sawhorse.
                      });

    // The far bank, whose arrow leads back over the bridge.
    s.page("z3").next("z10");
    s.hotspots("z3", {
                         {"shit4", "z11"},     // The tyre.
                         {"pzhit1", "z29"},    // The woodshed.
                         {"way_hit1", "z31"},  // The gateway.
                     });
}

void thingsLyingAbout(Script& s) {
    s.stack(Item::planks, "wod");
    s.lies(Item::planks, 1, "z4");
    s.lies(Item::planks, 2, "z5");
    s.lies(Item::planks, 3, "z6");
    s.lies(Item::planks, 4, "z8");
    s.lies(Item::planks, 5, "z32");
    s.lies(Item::hammer, "z19");

    // The tyre leaves its print in the sand.
    s.lies(Item::tyre, "z11");
    s.whenTaken(Item::tyre, {show("snd")});
    s.prop("snd").hiddenWhen(unless(taken(Item::tyre)));
    s.prop("tyre").shows(2, taken(Item::tyre));
}

void closeUps(Script& s) {
    // The torn ball: with the needle in it, each tap makes a stitch. Its icon keeps count.
    CloseUp& tornBall = s.closeUp(1, Item::tornBall).releases(taken(Item::ball));
    s.rule("hhit13", Item::needle).on("panel1").once(b13).hidesTarget().then({send("obj3", 2), advert()});
    Prop& seam =
        s.prop("panel1.obj3").on("panel1").press({2, 7}, "ndl_hit", {nextFrame()}).offers(8, Item::ball);
    for (int frame = 2; const Flag stitch : {a22, a23, a24, a25, a26, a27, a28}) {
        seam.at(frame, {set(stitch)});
        tornBall.looks(frame++, stitch);
    }

    // The wallet opens at a touch and holds the bicycle's key.
    s.closeUp(2, Item::wallet).looks(2, a21).releases(taken(Item::key));
    s.prop("wallet_mc").on("panel2").press(1, "p_hit1", {to(2)}).at(2, {set(a21)}).offers(2, Item::key);

    // The tin's lid comes off at a touch, and the penknife is inside.
    s.closeUp(3, Item::tin).looks(2, a19).releases(taken(Item::penknife));
    s.prop("tin_mc")
        .on("panel3")
        .press(1, "tin_hit", {to(2)})
        .steps(2, 5, 200ms)
        .at(5, {set(a19)})
        .offers(5, Item::penknife);

    // The crate: the hammer draws its nails, and the tin is inside.
    s.closeUp(4, Item::crate).looks(2, b8).releases(taken(Item::tin));
    s.rule("hhit8", Item::hammer).on("panel4").once(b8).hidesTarget().then({send("obj11", 3), advert()});
    s.prop("panel4.obj11").on("panel4").steps(3, 5, 200ms).offers(5, Item::tin);

    // The sewing bag opens at a touch and holds the needle.
    s.closeUp(5, Item::sewingBag).looks(2, a17).releases(taken(Item::needle));
    s.prop("bag_mc").on("panel5").press(1, "bag_hit1", {to(2)}).at(2, {set(a17)}).offers(2, Item::needle);

    // The leaves give the order of the flowers. One that is still to be found leaves a gap.
    Effects layOut;
    for (int leaf = 1; leaf <= leafCount; ++leaf) {
        layOut.push_back(when(taken(Item::leaves, leaf), {show(numbered("found", leaf))}));
    }
    s.closeUp(6, Item::leaves).opening(layOut);

    // The card shows the two rows of the buried box's lock.
    s.closeUp(7, Item::card);

    // The paper plane unfolds to show how often to press each lily pad.
    s.closeUp(8, Item::paperPlane).opening({when(a30, {send("obj4", 2)})}).looks(2, a30);
    s.prop("panel8.obj4").on("panel8").press({1, 2}, "paper_hit", {nextFrame()}).at(2, {set(a30)});
}

/// Five gaps, filled in order once all five planks have been found.
void bridge(Script& s) {
    const Condition enough = piecesTaken(Item::planks, plankCount);
    const auto lay = [&](int plank, Flag laid, Condition after) -> Rule& {
        return s.rule(numbered("hhit", plank), Item::planks)
            .on("z10")
            .when(all(enough, after))
            .once(laid)
            .hidesTarget()
            .usesPiece();
    };
    lay(1, b1, {}).then({send("bridge_mc", 2), advert()});
    lay(2, b2, b1).then({send("bridge_mc", 3)});
    lay(3, b3, b2).then({send("bridge_mc", 4), advert()});
    lay(4, b4, b3).then({send("bridge_mc", 5)});
    lay(5, b5, b4).then({show("front_btn"), send("bridge_mc", 6)});
    s.prop("bridge_mc").shows(2, b1).shows(3, b2).shows(4, b3).shows(5, b4).shows(6, b5);
    s.link("z10", "front_btn", "z3").hiddenWhen(unless(b5));
}

/// A tap half opens any flower. They open fully in the order on the leaves, and the last holds the card.
void flowers(Script& s) {
    const auto flower = [&](int number, Flag half, Flag full, Condition itsTurn) -> Prop& {
        const std::string head = numbered("fhit", number);
        return s.prop(numbered("flower", number))
            .on("z13", "z24")
            .press(1, head, {to(2)})
            .press(2, head, {when(itsTurn, {to(3)})})
            .remembers(2, half)
            .remembers(3, full);
    };
    flower(4, a9, a10, piecesTaken(Item::leaves, leafCount));
    flower(2, a5, a6, a10);
    flower(1, a3, a4, a6);
    flower(3, a7, a8, a4).at(3, {moveinventory()}).offers(3, Item::card);
}

/// Three taps brush the sand off its lock. The bone is inside.
void buriedBox(Script& s) {
    s.prop("sand_mc")
        .on("z14")
        .press({1, 3}, "fhit5", {nextFrame()})
        .press(4, "fhit5", {goTo("z15")})
        .remembers(2, a11)
        .remembers(3, a12)
        .remembers(4, a13)
        .shows(5, all(a15, unless(a16)))
        .steps(5, {200ms})
        .remembers(6, a16)
        .offers(6, Item::bone);
    s.page("z15", "z14");
    puzzles::place(s, "puzzlea1", {.gate = taken(Item::card), .solved = a15, .consumes = true});
}

/// The net is chained to it.
void bicycle(Script& s) {
    s.link("z21", "p_hit2", "z22").hiddenWhen(b11);
    s.rule("hhit11", Item::key).on("z22").once(b11).hidesTarget().then({send("cycle", 2)});
    s.prop("cycle").on("z22").steps(2, 5, 200ms).blocks(2, 5).after(5, 200ms, {goTo("z21")}).shows(5, b11);
    s.prop("cycle_mcc1").on("z21").shows(2, b11).offers(2, Item::net);
}

void pool(Script& s) {
    s.link("z23", "p1zhit1", "z24");
    s.link("z23", "shit1", "z5").hiddenWhen(taken(Item::planks, 2));
    // The reeds have no way out but the back button, so they wait while the pike has it hidden.
    s.page("z6", "z23");
    s.prop("shit2").on("z23").pressed({when(freeToLeave(), {goTo("z6")})}).hiddenWhen(taken(Item::planks, 3));

    // The bucket: a pike guards the torn ball. Once it is netted, eleven taps carry it to the stream.
    s.rule("hhit12", Item::net).on("z23").once(b12).hidesTarget().then({send("bucket", 3), advert()});
    s.prop("bucket")
        .on("z23")
        .shows(2, taken(Item::planks, 2))
        .shows(14, b12)
        .holdsBack(3, 14)
        .at(3, {hide("p1zhit1")})
        .press({3, 13}, "fish_hiht", {nextFrame()})
        .at(14, {show("p1zhit1"), set(a34)})
        .offers(14, Item::tornBall);

    // The frog: the right presses on the lily pads lure it off the pattern on its stone.
    s.prop("frogg_mcc")
        .on("z23", "z24")
        .opensBy({.prefix = "lef",
                  .pads = 4,
                  .order = {1, 1, 1, 2, 2, 3, 4, 4, 4, 4},
                  .gate = all(a30, unless(a31)),
                  .opened = {blockerOn(), set(a32), moveinventory(), later(400ms, {to(2)})}})
        .steps(2, 9, 400ms)
        .blocks(2, 9)
        .holdsBack(2, 9)
        .remembers(9, a31);
    // A pad bobs up again, so that the next press on it shows too.
    for (const char* pad : {"lef1", "lef2", "lef3", "lef4"})
        s.prop(pad).on("z23", "z24").after(2, 200ms, {to(1)});
}

void yard(Script& s) {
    // The dog barks at a hand that reaches for the sewing bag, until it has a bone to carry off.
    s.link("bg2", "hit9", "z16").hiddenWhen(b7);
    s.prop("baag_hit1").on("z16").pressed({send("dog_mc", 2)}).hiddenWhen(b7);
    s.rule("hhit7", Item::bone).on("z16").once(b7).hidesTarget().then({send("dog_mc", 3)});
    s.prop("dog_mc")
        .on("z16")
        .after(2, 1000ms, {to(1)})
        .at(3, {hide("baag_hit1")})
        .steps(3, 6, 100ms)
        .blocks(3, 6)
        .shows(6, b7);
    s.link("bg2", "dog_hit", "z7");
    s.link("z16", "dog_hit1", "z7");
    s.lies(Item::sewingBag, "z7");

    // The heap of sand: the spade digs the wallet out.
    s.rule("hhit10", Item::spade).on("z20").once(b10).hidesTarget().then({send("sannd_mc1", 2), advert()});
    s.prop("sannd_mc1").on("z20").steps(2, 5, 200ms).blocks(2, 5).shows(5, b10);
    s.link("z20", "walet_hit", "z33").hiddenWhen(taken(Item::wallet));
    s.lies(Item::wallet, "z33");
}

void pasture(Script& s) {
    // The dustbin opens at a touch and holds the crate.
    s.prop("trash_box").on("z18").press(1, "box_hit", {to(2)}).remembers(2, a18).offers(2, Item::crate);

    // The apple tree: the penknife cuts the cord that ties the spade to it.
    s.link("z8", "shit3", "z9").hiddenWhen(a20);
    s.rule("hhit9", Item::penknife).on("z9").once(b9).hidesTarget().then({send("trree_mcc1", 2)});
    s.prop("trree_mcc1")
        .on("z9")
        .steps(2, 4, 200ms)
        .blocks(2, 4)
        .at(4, {set(a20)})
        .after(4, 200ms, {goTo("z8")});
    s.prop("tree_mcc1").on("z8", "bg3").shows(2, a20).offers(2, Item::spade);
}

void oak(Script& s) {
    // The rope and the tyre make a swing. A push sets it going, which is seen from afar.
    s.rule("hhit6", Item::tyre).on("z12").once(b6).hidesTarget().then({send("rope_mc", 2), advert()});
    s.prop("rope_mc")
        .on("bg3")
        .shows(2, b6)
        .shows(3, all(a37, unless(a35)))
        .shows(8, a35)
        .steps(3, 7, 400ms)
        .blocks(3, 7)
        .at(7, {send("leaf_mc", 2), set(a35)});
    s.prop("rope_mc").on("z12").shows(2, b6).shows(7, a35);
    // Not while the ball is in the air: the paper plane would never come down.
    s.prop("tyre_hit1").on("z12").pressed({when(freeToLeave(), {set(a37), goTo("bg3")})});

    // The swing shakes four leaves down, to be gathered from afar or from near.
    s.parts(Item::leaves, "lf");
    Prop& falling = s.prop("leaf_mc")
                        .on("bg3")
                        .steps(2, 6, 200ms)
                        .blocks(2, 6)
                        .at(2, {hide("tree_mcc")})
                        .at(4, {show("tree_mcc")})
                        .remembers(6, a1);
    Prop& fallen = s.prop("leaf_mc").on("z12").shows(5, a1);
    for (int leaf = 1; leaf <= leafCount; ++leaf) {
        falling.offers(6, Item::leaves, leaf);
        fallen.offers(5, Item::leaves, leaf);
    }

    // The ball knocks the paper plane off its twig.
    s.rule("hhit14", Item::ball).on("z12").once(b14).hidesTarget().then({send("ball_mc", 2), advert()});
    s.prop("ball_mc")
        .on("z12")
        .at(2, {backOff()})
        .steps(2, {500ms, 500ms})
        .after(4, 300ms, {hide("bball"), send("tree_mcc", 2)});
    s.prop("tree_mcc")
        .on("z12")
        .steps(2, 5, 200ms)
        .holdsBack(2, 5)
        .remembers(5, a29)
        .offers(5, Item::paperPlane);
}

void farBank(Script& s) {
    // The tool chest in the woodshed holds the axe.
    s.link("z29", "pzhit2", "z30").hiddenWhen(a33);
    puzzles::place(s, "puzzlea2", {.gate = a31, .solved = a33});
    // The lock sleeps, near and far, with its frog on the stone, and wakes when the frog has hopped off.
    s.prop("lock_frog").on("z30").shows(2, a31);
    s.prop("wood_mmcc1")
        .on("z29")
        .shows(2, all(a33, unless(a36)))
        .steps(2, {300ms})
        .blocks(2, 3)
        .remembers(3, a36)
        .offers(3, Item::axe);

    // The tree in the gateway falls at the eleventh stroke.
    s.rule("hhit15", Item::axe).on("z31").once(b15).hidesTarget().then({send("endtree_mc", 2), advert()});
    s.prop("endtree_mc")
        .on("z31")
        .at(2, {backOff()})
        .steps(2, {200ms})
        .press({3, 13}, "final_hit", {nextFrame()})
        .at(14, {blockerOn()})
        .finishes(14);
}

/// When each item has done its work.
std::vector<Consumption> consumeTable() {
    return {
        {b5, {Item::planks}},
        {b6, {Item::tyre}},
        {taken(Item::ball), {Item::tornBall}},
        {a32, {Item::paperPlane}},
        {b15, {Item::axe}},
        {b11, {Item::key}},
        {b9, {Item::penknife}},
        {taken(Item::key), {Item::wallet}},
        {b14, {Item::ball}},
        {taken(Item::penknife), {Item::tin}},
        {taken(Item::tin), {Item::crate}},
        {b10, {Item::spade}},
        {a8, {Item::leaves}},
        {b13, {Item::needle}},
        {b8, {Item::hammer}},
        {taken(Item::needle), {Item::sewingBag}},
        {b12, {Item::net}},
        {a15, {Item::card}},
        {b7, {Item::bone}},
    };
}

}  // namespace
}  // namespace levels::farm

scene::Script levels::level2() {
    using namespace farm;
    Script s(2, profileB);
    s.consumeTable = consumeTable();
    pages(s);
    thingsLyingAbout(s);
    closeUps(s);
    bridge(s);
    flowers(s);
    buriedBox(s);
    bicycle(s);
    pool(s);
    yard(s);
    pasture(s);
    oak(s);
    farBank(s);
    return s;
}
