#include "levels/level4/level4.h"

#include "levels/level4/terms.h"
#include "puzzles/puzzles.h"

namespace levels::square {
namespace {

using namespace scene;
using namespace std::chrono_literals;

/// The pace of everything that moves in the square.
constexpr auto beat = 300ms;

/// A clip on one close view whose click leads to another.
Prop& way(Script& s, const char* from, const char* clip, const char* page) {
    return s.prop(clip).on(from).click(everyFrame, {}, {goTo(page)});
}

/// Turns an item's icon in the bar to one of its looks.
Effect look(Item item, int frame) { return send(numbered("inventory.obj", ItemId(item).number), frame); }

void pages(Script& s) {
    s.page("bg1");
    s.hotspots("bg1", {
                          {"hit1", "zoom1"},    // The flower barrow.
                          {"hit2", "zoom2"},    // The three roses.
                          {"hit4", "zoom5"},    // The dustbin.
                          {"hit5", "zoom9"},    // The well.
                          {"hit6", "zoom16"},   // The trophy.
                          {"hit7", "zoom19"},   // The locksmith's machine.
                          {"hit8", "zoom28"},   // The child.
                          {"hit9", "zoom29"},   // The fountain.
                          {"hit10", "zoom31"},  // The great door.
                          {"hit11", "zoom20"},  // The dead tree.
                      });
    s.link("bg1", "hit3", "zoom3").hiddenWhen(open9);  // The bench, until the tree bars the way.

    s.page("zoom4", "zoom3");    // The lock of the dove's box.
    s.page("zoom7", "zoom5");    // The dustbin's padlock.
    s.page("zoom17", "zoom16");  // The lock of the trophy's case.
    s.page("zoom21", "zoom20");  // The fallen tree.
    s.page("zoom30", "zoom29");  // The net on the fountain's ledge.
    s.page("zoom32", "zoom31");  // The lock of the great door.

    way(s, "zoom5", "zss2", "zoom7").hiddenWhen(use5);
    way(s, "zoom16", "zss3", "zoom17").hiddenWhen(open2);
    way(s, "zoom20", "zss44", "zoom31");
    way(s, "zoom31", "zss4", "zoom32").hiddenWhen(open10);
}

void thingsLyingAbout(Script& s) {
    s.lies(Item::hamper, "zoom1");
    s.lies(Item::earOfCorn, "zoom5");
    s.lies(Item::mailbag, "zoom3");
    s.lies(Item::suitcase, "zoom3").on("zoom21");
}

void closeUps(Script& s) {
    // The ear of corn: four leaves of husk come off the cob.
    s.closeUp(1, Item::earOfCorn).releases(taken(Item::cob));
    s.prop("husk")
        .on("panel1")
        .click({1, 4}, "zs3", {nextFrame()})
        .at(2, {look(Item::earOfCorn, 2)})
        .at(5, {look(Item::earOfCorn, 6)})
        .offers(5, Item::cob);

    // The mailbag is sewn shut: the scissors cut off its hem, and the prize card is inside.
    s.closeUp(2, Item::mailbag).releases(taken(Item::prizeCard));
    s.rule("hitstobj12", Item::scissors)
        .on("panel2")
        .once(use12)
        .hidesTarget()
        .then({send("bag", 2), advert()});
    s.prop("bag")
        .on("panel2")
        .steps(2, 10, 200ms)
        .at(10, {look(Item::mailbag, 10)})
        .offers(10, Item::prizeCard);

    // The prize card opens at the answer of the trophy's lock, and stays until that is open.
    s.closeUp(3, Item::prizeCard);
    s.prop("card").on("panel3").click(1, "zs2", {set(open4), to(2)}).at(2, {look(Item::prizeCard, 2)});

    // The piñata bursts at the fifth blow and drops the luggage label.
    s.closeUp(4, Item::pinata).releases(taken(Item::luggageLabel));
    s.prop("pinata")
        .on("panel4")
        .click({1, 5}, "zs1", {nextFrame()})
        .at(2, {look(Item::pinata, 2)})
        .offers(6, Item::luggageLabel);

    // The suitcase opens to the number on its label and holds the present. Put away locked, it starts afresh.
    s.closeUp(5, Item::suitcase)
        .closing({send("bag", 1), when(open3, {send("bag", 3)})})
        .releases(taken(Item::present));
    s.prop("bag")
        .on("panel5")
        .click(1, "zs5", {to(2)})
        .at(3, {look(Item::suitcase, 2)})
        .offers(3, Item::present);
    puzzles::place(s, "soll3", {.gate = open6, .solved = open3, .frees = Item::luggageLabel});

    // The present: off comes the ribbon, then the lid, and there is the teddy.
    s.closeUp(6, Item::present).releases(taken(Item::teddy));
    s.prop("present")
        .on("panel6")
        .click({1, 2}, "zs6", {nextFrame()})
        .at(2, {look(Item::present, 2)})
        .at(3, {look(Item::present, 3)})
        .offers(3, Item::teddy);

    // The flower seller's hamper holds the watering can.
    s.closeUp(7, Item::hamper).releases(taken(Item::wateringCan));
    s.prop("hamper")
        .on("panel7")
        .click(1, "zs7", {to(2)})
        .at(2, {look(Item::hamper, 2)})
        .offers(2, Item::wateringCan);

    // The luggage label unfolds to the answer of the suitcase's lock, and stays until that is open.
    s.closeUp(8, Item::luggageLabel);
    s.prop("label").on("panel8").click(1, "zs8", {set(open6), to(2)}).at(2, {look(Item::luggageLabel, 2)});
}

Condition allRosesWatered() { return all(use1, use2, use3); }

/// Watered, the roses bear six, two and seven blooms. The can is out of the bar while it pours, and for good
/// once all three have had it.
void roses(Script& s) {
    struct Rose {
        const char* name;
        const char* target;
        Flag watered;
        int inBloom;  ///< The frame on which its run ends.
    };

    constexpr Item can = Item::wateringCan;
    for (const Rose& rose : {
             Rose{"rose1", "hitstobj1", use1, 5},
             Rose{"rose2", "hitstobj2", use2, 7},
             Rose{"rose3", "hitstobj3", use3, 7},
         }) {
        s.rule(rose.target, can)
            .on("zoom2")
            .keepsItem()
            .then({set(rose.watered), send(rose.name, 2), hideIcon(can)})
            .then({when(allRosesWatered(), {advert(), takeAway(can)})});
        s.prop(rose.name)
            .on("zoom2")
            .blocks(2, rose.inBloom)
            .steps(2, rose.inBloom, beat)
            .at(rose.inBloom, {when(unless(allRosesWatered()), {showIcon(can)})})
            .shows(rose.inBloom, rose.watered);
    }
}

/// The dove dreams of corn, and flies off with the cob. The box that she sat on opens to the count of the
/// blooms and holds the crank.
void dove(Script& s) {
    constexpr int outOfSight = 16;  // The last frame of her flight.

    s.idle("hitstobj4").on("zoom3").when(unless(use4)).then({play("brid", 2)});
    s.rule("hitstobj4", Item::cob).on("zoom3").once(use4).then({send("dove", 2), advert()});
    s.prop("dove")
        .on("zoom3")
        .steps(2, {beat})
        .at(3, {when(open13, {hide("br")}), when(unless(open13), {play("br", 2, outOfSight)}), set(open13)})
        .shows(3, use4);

    way(s, "zoom3", "zss1", "zoom4").hiddenWhen(open1);
    puzzles::place(s, "soll1", {.gate = allRosesWatered(), .solved = open1});
    s.prop("box").on("zoom3").offers(2, Item::crank).shows(2, open1);
}

void props(Script& s) {
    // The well: the crank winds up the bucket, with the scissors in it.
    s.rule("hitstobj6", Item::crank).on("zoom9").once(use6).then({send("place1", 2), advert()});
    s.prop("place1").on("zoom9").blocks(2, 7).steps(2, 7, beat).offers(7, Item::scissors).shows(7, use6);

    // The trophy's case opens to the signs on the prize card. The coin in the cup can be reached from afar.
    puzzles::place(s, "soll2", {.gate = open4, .solved = open2, .frees = Item::prizeCard});
    s.prop("cup").on("bg1", "zoom16", "zoom20").offers(2, Item::coin).shows(2, open2);

    // The locksmith's machine sells a key for the coin.
    s.rule("hitstobj7", Item::coin).on("zoom19").once(use7).then({send("place2", 2)});
    s.prop("place2").on("zoom19").blocks(2, 5).steps(2, 5, beat).offers(5, Item::padlockKey).shows(5, use7);

    // The dustbin: unlocked, its lid comes off the axe. The near view of the padlock steps back by itself.
    s.rule("hitstobj5", Item::padlockKey).on("zoom5", "zoom7").once(use5).then({send("dusbin", 2)});
    s.prop("dusbin")
        .on("zoom5")
        .click(2, "zs21", {to(3)})
        .offers(3, Item::axe)
        .shows(2, use5)
        .remembers(3, open8);
    s.prop("dusbin").on("zoom7").after(2, beat, {goTo("zoom5")}).shows(2, use5);

    // The dead tree: four strokes of the axe bring it down, and the piñata with it.
    s.rule("hitstobj8", Item::axe).on("zoom20").once(use8).then({send("place3", 2)});
    s.prop("place3")
        .on("zoom20")
        .steps(2, {beat})
        .click({3, 6}, "zs41", {nextFrame()})
        .click(7, "ss", {goTo("zoom21")})
        .offers(7, Item::pinata)
        .shows(3, use8)
        .remembers(7, open9);
    s.prop("tree").on("zoom21").offers(7, Item::pinata).shows(7, open9);

    // The child cries for a teddy, and gives up her net for one.
    s.idle("hitstobj9").on("zoom28").when(unless(use9)).then({play("child1.head", 2)});
    s.rule("hitstobj9", Item::teddy).on("zoom28").once(use9).then({send("place4", 2)});
    s.prop("place4").on("zoom28").offers(2, Item::net).shows(2, use9);

    // The fountain: the net lifts the great key onto the ledge.
    s.rule("hitstobj10", Item::net).on("zoom29").once(use10).then({send("place5", 2), advert()});
    s.prop("place5")
        .on("zoom29")
        .blocks(2, 4)
        .steps(2, 4, beat)
        .click(4, "zss5", {goTo("zoom30")})
        .offers(4, Item::greatKey)
        .shows(4, use10);
    s.prop("place5").on("zoom30").offers(4, Item::greatKey).shows(4, use10);
}

/// From near, the great key turns and two pulls draw the bolt. From a step back, a push opens the door.
void door(Script& s) {
    s.rule("hitstobj11", Item::greatKey).on("zoom32").once(use11).then({send("fdoor", 2), advert()});
    s.prop("fdoor")
        .on("zoom32")
        .blocks(2, 6)
        .steps(2, 6, beat)
        .click({6, 7}, "zs51", {nextFrame()})
        .at(8, {blockerOn()})
        .after(8, beat, {blockerOff(), goTo("zoom31")})
        .shows(6, use11)
        .remembers(8, open10);
    s.prop("fdoor1")
        .on("zoom31")
        .click(8, "zs53", {to(9)})
        .at(9, {backOff()})
        .finishes(9)
        .shows(6, use11)
        .shows(8, open10);
}

}  // namespace
}  // namespace levels::square

scene::Script levels::level4() {
    scene::Script s(4, scene::profileC);
    square::pages(s);
    square::thingsLyingAbout(s);
    square::closeUps(s);
    square::roses(s);
    square::dove(s);
    square::props(s);
    square::door(s);
    return s;
}
