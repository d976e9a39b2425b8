#include "levels/level1/level1.h"

#include "levels/level1/terms.h"
#include "puzzles/puzzles.h"

namespace levels::garden {
namespace {

using namespace scene;
using namespace std::chrono_literals;

void pages(Script& s) {
    s.page("mainpage").next("mainpage2");
    s.hotspots("mainpage", {
                               {"hit1", "page1"},    // The sundial.
                               {"hit2", "page2"},    // The foot of the tree.
                               {"hit3", "page4"},    // The nest.
                               {"hit4", "page6"},    // The orange tree.
                               {"hit5", "page7"},    // The lamp.
                               {"hit6", "page9"},    // The shed.
                               {"hit7", "page10"},   // The sandpit.
                               {"hit8", "page11"},   // The bucket.
                               {"hit9", "page12"},   // The tea table.
                               {"hit10", "page13"},  // The crate.
                               {"hit11", "page14"},  // The flower bed.
                               {"hit12", "page15"},  // The bench.
                           });

    s.page("mainpage2").prev("mainpage");
    s.hotspots("mainpage2", {
                                {"bg2_hit1", "page3"},   // The oak.
                                {"bg2_hit2", "page5"},   // The wheelbarrow.
                                {"bg2_hit3", "page8"},   // The plaque.
                                {"bg2_hit4", "page16"},  // The stump.
                                {"bg2_hit5", "page17"},  // The pond.
                                {"bg2_hit6", "page18"},  // The door.
                            });
    s.page("page8", "mainpage2").entered({set(a30)});
}

void thingsLyingAbout(Script& s) {
    s.lies(Item::brassKey, "page1").seenAs("bg_key_mc");
    s.lies(Item::satchel, "page2").seenAs("bg_bag_mc");
    s.lies(Item::redPane, "page11");
    s.lies(Item::box, "page5").seenAs("bg_box_mc");
    s.lies(Item::book, "page12").seenAs("bg_book_mc");
    s.lies(Item::bottle, "page13").seenAs("bg_botle_mc");
    s.lies(Item::flatBall, "page16").seenAs("bg_balon_mc");
    s.lies(Item::moonBall, "page17").seenAs("bg_bal_mc");
}

void closeUps(Script& s) {
    // The satchel: the brass key unlocks it, and the crowbar is inside.
    s.closeUp(1, Item::satchel).looks(4, a3).releases(taken(Item::crowbar));
    s.rule("bag_mc", Item::brassKey).on("panel1").once(a3).then({to(2), advert()});
    s.prop("bag_mc").on("panel1").steps(2, 4, 400ms).offers(4, Item::crowbar);

    // The box opens at a touch and holds the shears.
    s.closeUp(2, Item::box).looks(2, a4).releases(taken(Item::shears));
    s.prop("box_mc").on("panel2").press(1, {}, {set(a4), to(2)}).offers(2, Item::shears);

    // The book: the silver key opens it at the plan of the door. It stays until the door is open.
    s.closeUp(3, Item::book).looks(5, a5);
    s.rule("book_mc", Item::silverKey).on("panel3").once(a5).then({to(2)});
    s.prop("book_mc").on("panel3").steps(2, {200ms, 300ms, 300ms});

    // The bottle's cork pops at a touch.
    s.closeUp(4, Item::bottle).looks(2, a8).releases(taken(Item::water));
    s.prop("bottle_mc").on("panel4").press(1, {}, {set(a8), to(2)}).offers(2, Item::water);

    // The pump blows up the flat ball.
    s.closeUp(5, Item::pump).looks(8, a13).releases(taken(Item::stripedBall));
    s.rule("pan_pump_mc", Item::flatBall).on("panel5").once(a13).then({to(2), advert()});
    s.prop("pan_pump_mc").on("panel5").steps(2, 6, 50ms).steps(6, 8, 60ms).offers(8, Item::stripedBall);
}

void props(Script& s) {
    // The robin sits on the silver key; the pail tips over empty.
    s.prop("nest_mc").on("page4").pressed({to(2), advert()}).remembers(2, a2).offers(2, Item::silverKey);
    s.prop("bucket_mc").on("page11").seenAs("bg_buk_mc").pressed({to(2)}).remembers(2, a1);

    // The hollow in the oak: the crowbar takes the boards off the blue pane.
    s.rule("hole_mc", Item::crowbar).on("page3").once(a6).then({to(2), advert()});
    s.prop("hole_mc").on("page3").steps(2, 4, 300ms).offers(4, Item::bluePane).shows(4, a6);

    // The orange tree: the shears cut it back and uncover the green pane.
    s.rule("plant_hit", Item::shears)
        .on("page6")
        .once(a7)
        .hidesTarget()
        .then({send("plant_mc", 2), advert()});
    s.prop("plant_mc").on("page6").steps(2, {200ms, 400ms}).offers(4, Item::greenPane).shows(4, a7);

    // The flower bed: watered, it blooms as three sunflowers.
    s.rule("fl_hit", Item::water).on("page14").once(a9).then({send("bg_fl_mc", 2), advert()});
    s.prop("bg_fl_mc").on("page14").holdsBack(2, 8).steps(2, {100ms}).steps(3, 8, 200ms).shows(8, a9);

    // The shed opens to three sunflowers and holds the pump.
    puzzles::place(s, "puz1", {.gate = a9, .solved = a10});
    s.prop("bg_pump_mc")
        .on("page9")
        .holdsBack(2, 4)
        .steps(2, {300ms, 400ms})
        .offers(4, Item::pump)
        .shows(4, a10);

    // The bench's drawer opens to the creatures of the plaque and holds the spade.
    puzzles::place(s, "puz2", {.gate = a30, .solved = a11});
    s.prop("bg_bench_mc").on("page15").offers(2, Item::spade).shows(2, a11);

    // The sandpit: the spade digs up the star ball.
    s.rule("saik", Item::spade).on("page10").once(a12).hidesTarget().then({send("bg_sand", 2)});
    s.prop("bg_sand")
        .on("page10")
        .holdsBack(2, 6)
        .steps(2, {200ms, 300ms, 400ms, 300ms})
        .offers(6, Item::starBall)
        .shows(6, a12);
}

/// A place that takes one item and shows it from then on.
struct Socket {
    const char* name;
    Item item;
    Flag filled;
    Effects besides{};
};

/// Sockets to be filled in any order, with `check` looking them over a moment after each.
void sockets(Script& s, const char* page, const Condition& ready, const Effect& check,
             const std::vector<Socket>& rows) {
    for (const Socket& socket : rows) {
        s.rule(socket.name, socket.item)
            .on(page)
            .when(ready)
            .once(socket.filled)
            .then({to(2), laterAnywhere(100ms, {check})})
            .then(socket.besides);
        s.prop(socket.name).shows(2, socket.filled);
    }
}

/// With its three panes back the lamp lights, and its hatch gives up the sun ball.
void lamp(Script& s) {
    const Effect sss =
        when(all(a17, a14, a15, unless(a16)), {set(a16), sendIfPresent("lamp_mc", 2), advert()});
    sockets(s, "page7", {}, sss,
            {
                {"b1", Item::redPane, a17, {advert()}},
                {"b2", Item::greenPane, a14},
                {"b3", Item::bluePane, a15},
            });
    s.prop("lamp_mc").on("page7").offers(2, Item::sunBall).shows(2, a16);
}

/// The door takes its four balls once the book has been read.
void door(Script& s) {
    const Effect ssss = when(all(a18, a19, a20, a21, unless(a22)),
                             {set(a22), sendIfPresent("door_mc", 2), takeAway(Item::book), advert()});
    sockets(s, "page18", a5, ssss,
            {
                {"ball1", Item::moonBall, a18},
                {"ball2", Item::starBall, a19},
                {"ball3", Item::sunBall, a20, {advert()}},
                {"ball4", Item::stripedBall, a21},
            });
    // The door hides the back button itself, since the check may find the player on another page.
    s.prop("door_mc").on("page18").at(2, {backOff()}).steps(2, {300ms}).finishes(3).shows(2, a22);
}

}  // namespace
}  // namespace levels::garden

scene::Script levels::level1() {
    scene::Script s(1, scene::profileA);
    garden::pages(s);
    garden::thingsLyingAbout(s);
    garden::closeUps(s);
    garden::props(s);
    garden::lamp(s);
    garden::door(s);
    return s;
}
