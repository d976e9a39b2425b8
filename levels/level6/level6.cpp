#include "levels/level6/level6.h"

#include "levels/level6/terms.h"
#include "puzzles/puzzles.h"

namespace levels::manor {
namespace {

using namespace scene;
using namespace std::chrono_literals;

/// Every run in the yard keeps the same pace.
constexpr auto beat = 300ms;

void pages(Script& s) {
    s.page("bg1");
    s.hotspots("bg1", {
                          {"hit1", "s1"},    // The window.
                          {"hit2", "s5"},    // The bench and the carpet bag.
                          {"hit3", "s8"},    // The rain barrel.
                          {"hit4", "s10"},   // The owl's bough.
                          {"hit5", "s12"},   // The winch.
                          {"hit6", "s17"},   // The arch with the bin.
                          {"hit7", "s15"},   // The doorstep.
                          {"hit8", "s26"},   // The letter box, the trunk and the sand heap.
                          {"hit9", "s19"},   // The clock tower.
                          {"hit10", "s22"},  // The fruit cart.
                          {"hit11", "s29"},  // The potting table.
                          {"hit12", "s34"},  // The well.
                          {"hit13", "s39"},  // The arch with the tool chest.
                          {"hit14", "s49"},  // The gate.
                      });
}

void thingsLyingAbout(Script& s) {
    s.link("s8", "hita3", "s9");
    s.lies(Item::candleTin, "s9").seenAs("item2pic");
    s.link("s10", "hita4", "s11");
    s.lies(Item::winchKey, "s11").seenAs("kys");
    s.lies(Item::boot, "s15").seenAs("shoe");
    s.link("s19", "hita23", "s46");
    s.lies(Item::chart, "s46").seenAs("pzcl", "garam");

    // From the locket the way back leads straight to the yard.
    s.page("s43", "bg1");
    s.link("s29", "hita16", "s43");
    s.lies(Item::locket, "s43").seenAs("ll");

    // Three of the letter box's buttons. The fourth is in the well.
    s.stack(Item::buttons, "button");
    s.link("s29", "hita21", "s31");
    s.lies(Item::buttons, 14, "s31").seenAs("ros22", "ros2");
    s.lies(Item::buttons, 16, "s22").seenAs("ros1");
    s.lies(Item::buttons, 17, "s34").seenAs("ros12");
}

/// A close-up that one click opens. Its icon looks open from then on.
struct Keepsake {
    int panel;
    Item item;
    const char* content;
    const char* catchName;
    Flag opened;
    std::optional<Item> holds{};  ///< Without anything inside, it is a clue and stays until its lock opens.
};

void keepsakes(Script& s) {
    const Keepsake rows[] = {
        {2, Item::candleTin, "tin", "cll1", abb, Item::candle},
        {5, Item::matchbox, "matchbox", "cll4", pra, Item::match},
        {7, Item::bottle, "bottle", "cll6", soda, Item::letter},
        {8, Item::sampler, "sampler", "cl10", butti},
        {10, Item::chart, "chart", "vvll44", opn24},
        {11, Item::locket, "locket", "vvll54", aa2},
    };
    for (const Keepsake& row : rows) {
        CloseUp& closeUp = s.closeUp(row.panel, row.item).looks(2, row.opened);
        Prop& content = s.prop(row.content).on(numbered("panel", row.panel));
        content.click(1, row.catchName, {set(row.opened), to(2)});
        if (row.holds) {
            content.offers(2, *row.holds);
            closeUp.releases(taken(*row.holds));
        }
    }

    // The letter only has to be read.
    s.closeUp(12, Item::letter);
}

/// Untied, and unlaced one pair of eyelets at a time, the boot gives up the matchbox.
void boot(Script& s) {
    CloseUp& closeUp = s.closeUp(4, Item::boot).looks(2, taken(Item::boot)).releases(taken(Item::matchbox));
    Prop& laces = s.prop("boot").on("panel4").click(1, "cll3", {to(2)});
    const std::pair<const char*, Flag> crossings[] = {
        {"tk", kki}, {"tk1", kki1}, {"tk2", kki2}, {"tk3", kki3}, {"tk4", kki4}};
    for (int frame = 2; const auto& [crossing, undone] : crossings) {
        laces.click(frame, crossing, {set(undone), to(frame + 1)});
        closeUp.looks(++frame, undone);
    }
    laces.offers(7, Item::matchbox);
}

/// The key works the winch, which raises the grilles in front of the bin and the tool chest.
void winch(Script& s) {
    s.link("s12", "hita5", "s13").hiddenWhen(use1);
    s.rule("hitobj1", Item::winchKey).on("s13").once(use1).hidesTarget().then({send("key", 2), advert()});
    s.prop("key").on("s13").blocks(2, 5).steps(2, 6, beat).at(6, {goTo("s12")}).shows(2, use1);
    s.prop("keys").shows(2, use1);
}

/// With a candle and a match, the magic lantern throws the number of the bin, which holds the clock's hand.
void lanternAndBin(Script& s) {
    s.link("s17", "hita6", "s14");
    s.lies(Item::magicLantern, "s14").liveWhen(use1).seenAs("cllu1");
    s.closeUp(3, Item::magicLantern).looks(2, azc).looks(3, use8).looks(4, use9);
    s.prop("panel3.obj4").on("panel3").click(1, "cll2", {set(azc), to(2)});
    s.rule("hitobj8", Item::candle).on("panel3").once(use8).then({send("panel3.obj4", 3)});
    s.rule("hitobj9", Item::match).on("panel3").once(use9).then({send("panel3.obj4", 4), advert()});

    s.link("s17", "hita7", "s18").liveWhen(use1).hiddenWhen(sell);
    puzzles::place(s, "puzz2", {.gate = use9, .solved = sell, .frees = Item::magicLantern});
    s.prop("ttrash").on("s17").seenAs("ttrra").offers(2, Item::clockHand).shows(2, sell);
}

/// With its hand back the clock runs on to midnight and the cuckoo brings out an egg, which hatches the star.
void clockTower(Script& s) {
    s.rule("hitobj2", Item::clockHand).on("s19").once(use2).hidesTarget().then({send("zegar", 2), advert()});
    s.prop("zegar")
        .on("s19")
        .seenAs("clow")
        .blocks(2, 16)
        .steps(2, 16, beat)
        .offers(16, Item::egg)
        .shows(16, use2);

    s.closeUp(6, Item::egg).looks(6, gya).releases(taken(Item::star));
    s.prop("egg")
        .on("panel6")
        .click(1, "cll5", {set(gya), to(2)})
        .at({2, 5}, {show("stop_mc")})
        .steps(2, 6, beat)
        .at(6, {hide("stop_mc")})
        .offers(6, Item::star);
}

/// The bag opens to the suits in the stained glass, which its label points to, and holds the casket.
void carpetBag(Script& s) {
    s.link("s1", "hita20", "s2");
    s.page("s2", "s1").entered({set(aa11)});
    s.link("s5", "hita1", "s4").hiddenWhen(bag);
    s.link("s4", "hita2", "s3");
    puzzles::place(s, "puzz1", {.gate = aa11, .solved = bag});

    s.prop("bag1.bbag")
        .on("s5")
        .blocks(2, 9)
        .steps(2, 9, beat)
        .offers(9, Item::casket)
        .shows(2, all(bag, unless(vdi)))
        .remembers(9, vdi);
    s.prop("bag144.bbag").on("bg1").seenAs("dd12").at(9, {set(vdi)}).offers(9, Item::casket).shows(9, bag);
}

/// The crate opens to the fruit on the poster. The letter in its bottle names the owner of the trunk.
void crateAndTrunk(Script& s) {
    s.link("s19", "hita74", "s21");
    s.page("s21", "s19").entered({set(vai)});
    s.link("s22", "hita8", "s23");
    s.link("s23", "hita9", "s24").hiddenWhen(woodbag);
    puzzles::place(s, "puzz3", {.gate = vai, .solved = woodbag});
    s.prop("fruity").on("s23").seenAs("fruit", "fruit1").offers(2, Item::bottle).shows(2, woodbag);

    s.link("s26", "hita10", "s27");
    s.link("s27", "hita11", "s28").hiddenWhen(lancer);
    puzzles::place(s, "puzz4", {.gate = taken(Item::letter), .solved = lancer, .frees = Item::letter});
    s.prop("wordpuz").on("s27").seenAs("bla", "mnmn", "amu1").offers(2, Item::sampler).shows(2, lancer);
}

/// The cabinet opens when its tiles stand as on the sampler, and holds the clover.
void seedCabinet(Script& s) {
    s.link("s29", "hita12", "s30");
    s.link("s30", "hita144", "s51").hiddenWhen(sodabutti);
    puzzles::place(s, "puzz8", {.solved = sodabutti, .frees = Item::sampler});
    s.prop("oii1").on("s30").seenAs("wdpz", "cpz11").offers(2, Item::clover).shows(2, sodabutti);
}

/// The chest opens to the weather on the washing. Its spade digs up the green box, which holds the shell.
void chestAndSand(Script& s) {
    s.link("s34", "hita14", "s38");
    s.page("s38", "s34").entered({set(shu)});
    s.link("s39", "hita15", "s40").liveWhen(use1).hiddenWhen(wdbx);
    puzzles::place(s, "puzz5", {.gate = shu, .solved = wdbx});
    s.prop("wdbxx").on("s39").seenAs("darl").offers(2, Item::spade).shows(2, wdbx);

    s.link("s26", "hita22", "s41");
    s.rule("hitobj7", Item::spade).on("s41").once(use7).hidesTarget().then({send("sand", 2), advert()});
    s.prop("sand").on("s41").blocks(2, 9).steps(2, 9, beat).offers(9, Item::greenBox).shows(9, use7);
    s.prop("sandy").on("s26").offers(9, Item::greenBox).shows(9, use7);
    s.prop("sand1").on("bg1").offers(9, Item::greenBox).shows(9, use7);

    // Closing the close-up drops the flap over dials that are still unsolved.
    s.closeUp(9, Item::greenBox)
        .looks(2, gnbx)
        .closing({when(all(kun, unless(gnbx)), {send("bba", 1)})})
        .releases(taken(Item::shell));
    s.prop("bba").on("panel9").press(1, "hita54", {to(3)}).at(3, {set(kun)}).offers(2, Item::shell);
    puzzles::place(s, "puzz6", {.gate = aa2, .solved = gnbx, .frees = Item::locket});
}

/// The hatch opens when its discs stand as on the chart. The page that shows it then is seen only once, so
/// the view of the whole well offers the same things.
void well(Script& s) {
    s.link("s34", "hita18", "s48").hiddenWhen(chaco);
    puzzles::place(s, "puzz7", {.gate = opn24, .solved = chaco, .frees = Item::chart});
    s.page("s47", "bg1");
    s.prop("sy").on("s47").seenAs("madd").offers(2, Item::moon).offers(2, Item::buttons, 15).shows(2, chaco);
    s.prop("mad").on("s34").offers(2, Item::moon).offers(2, Item::buttons, 15).shows(2, chaco);
}

/// Once all four buttons are found they spell out the letter box's greeting, and it opens on the heart.
void letterBox(Script& s) {
    const Condition spelt = all(use3, use4, use5, use6);
    s.link("s26", "hita17", "s36");
    s.link("s36", "hita13", "s37").hiddenWhen(spelt);

    const struct {
        const char* target;
        const char* letter;
        Flag placed;
    } sockets[] = {
        {"hitobj3", "h", use3}, {"hitobj4", "e", use4}, {"hitobj5", "l", use5}, {"hitobj6", "o", use6}};
    for (const auto& [target, letter, placed] : sockets) {
        s.rule(target, Item::buttons)
            .on("s37")
            .when(piecesTaken(Item::buttons, 4))
            .once(placed)
            .usesPiece()
            .hidesTarget()
            .then({send(letter, 2), when(spelt, {goTo("s36"), advert()})});
        s.prop(std::string("greeting.") + letter).shows(2, placed);
    }

    for (const auto& [box, page] : {std::pair{"amu", "bg1"}, {"doon", "s26"}, {"ducat", "s36"}}) {
        s.prop(box).on(page).offers(2, Item::heart).shows(2, spelt);
    }
}

/// The casket's five jewels, set in any order, free the gate key.
void casket(Script& s) {
    const Condition full = all(use10, use11, use12, use13, use14);
    CloseUp& closeUp =
        s.closeUp(1, Item::casket).looks(3, mmop).looks(2, full).releases(taken(Item::gateKey));
    s.prop("panel1.obj1").on("panel1").press(1, "kll", {set(mmop), to(3)}).offers(2, Item::gateKey);

    const struct {
        const char* target;
        Item jewel;
        std::string marker;
        Flag filled;
    } sockets[] = {
        {"hitobj10", Item::moon, "v", use10},   {"hitobj11", Item::star, "v1", use11},
        {"hitobj12", Item::shell, "v2", use12}, {"hitobj13", Item::heart, "o", use13},
        {"hitobj14", Item::clover, "s", use14},
    };
    for (const auto& [target, jewel, marker, filled] : sockets) {
        s.rule(target, jewel)
            .on("panel1")
            .once(filled)
            .hidesTarget()
            .then({send(marker, 2), when(full, {send("panel1.obj1", 2), advert()})});
        closeUp.closing({when(filled, {send("inventory.obj1." + marker, 2)})});
    }
}

/// The key turns in the padlock, the chain falls, and the gate swings open.
void gate(Script& s) {
    s.link("s49", "hita19", "s50");
    s.rule("hitobj15", Item::gateKey).on("s50").once(use15).hidesTarget().then({send("out", 2), advert()});
    s.prop("out")
        .on("s50")
        .at({2, 10}, {blockerOn()})
        .steps(2, 11, beat)
        .at(11, {goTo("s49")})
        .shows(2, use15);
    s.prop("gate").on("s49").at(2, {hide("lock"), backOff(), show("stop_mc")}).finishes(2).shows(2, use15);
}

}  // namespace
}  // namespace levels::manor

scene::Script levels::level6() {
    scene::Script s(6, scene::profileD);
    s.ending = {.setsSelvar = true};
    manor::pages(s);
    manor::thingsLyingAbout(s);
    manor::keepsakes(s);
    manor::boot(s);
    manor::winch(s);
    manor::lanternAndBin(s);
    manor::clockTower(s);
    manor::carpetBag(s);
    manor::crateAndTrunk(s);
    manor::seedCabinet(s);
    manor::chestAndSand(s);
    manor::well(s);
    manor::letterBox(s);
    manor::casket(s);
    manor::gate(s);
    return s;
}
