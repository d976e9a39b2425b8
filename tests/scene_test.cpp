// The scene framework, played by taps on a toy level, in all four profiles where they differ.
#include "toy_level.h"

namespace {

using namespace scene;
using namespace std::chrono_literals;
using toy::Play;
using Ids = std::vector<int>;
using Calls = std::vector<std::string>;

// The numbers recur in the clip names: the key is obj1, the prize is offered as stobj9, and
// planks, one past the prize, is obj10.
enum class Item { key = 1, box, book, coin, prize = 9, planks };
enum Flag { used, opened, turned, ran };

/// What tells the profiles apart, as a player sees it.
struct Expected {
    const char* name;
    Profile profile;
    bool actsOnPress;
    bool missKeepsSelection;
    // The number of the item that is selected right after the box has opened panel 1, with 0 for
    // none.
    int selectedInPanel1;
    int selectedInPanel2;
    bool closeKeepsSelection;
    stage::Point panelIn;
    int capacity;
};

// GoogleTest finds this overload by argument type, and PrintToStringParamName makes the test
// name's suffix from its output, so the names must be unique and valid in a test name.
void PrintTo(const Expected& expected, std::ostream* out) { *out << expected.name; }

class EachProfile : public testing::TestWithParam<Expected> {
protected:
    /// The key fits the target. The box gives up the coin; the book holds nothing.
    static Script script(int lying = 8) {
        Script s = toy::script(GetParam().profile, lying);
        s.rule("target", Item::key).on("main").once(used).then({advert()});
        s.closeUp(1, Item::box).looks(2, opened).releases(taken(Item::coin));
        // The lid needs two presses: the first sets opened and moves it to state 2, and only a
        // press in state 2 hands over the coin.
        s.prop("panel1.lid").on("panel1").press(1, {}, {set(opened), to(2)}).press(2, {}, {give(Item::coin)});
        s.closeUp(2, Item::book);
        // A due row takes its items out of the bar: used, set by the rule on the target, costs the
        // key, and taking the coin costs the box.
        s.consumeTable = {{used, {Item::key}}, {taken(Item::coin), {Item::box}}};
        return s;
    }
};

INSTANTIATE_TEST_SUITE_P(
    Scene, EachProfile,
    testing::Values(Expected{"A", profileA, false, true, 2, 3, true, {558.25, 323.05}, 15},
                    Expected{"B", profileB, true, false, 0, 3, true, {526.1, 324}, 30},
                    Expected{"C", profileC, true, false, 0, 0, false, {507, 324}, 30},
                    Expected{"D", profileD, true, false, 0, 0, false, {500, 330}, 30}),
    testing::PrintToStringParamName());

TEST_P(EachProfile, ButtonsFollowThePageAndTheClockStartsOnce) {
    Play play(script());
    // Sums up a page as its name and one sign per button, the initial if the button can be reached
    // and a dash if not.
    const auto buttons = [&] {
        std::string shown = play.level.pages().current() + ':';
        for (const char* name : {"back_btn", "prev_btn", "next_btn"})
            shown += play.reach(name) ? name[0] : '-';
        return shown;
    };
    EXPECT_EQ(buttons(), "main:--n");
    for (const auto& [tapped, then] : {std::pair{"hit1", "near:b--"},
                                       {"deeper", "nearer:b--"},
                                       {"back_btn", "near:b--"},
                                       {"back_btn", "main:--n"},
                                       {"next_btn", "side:-p-"},
                                       {"prev_btn", "main:--n"}}) {
        play.tap(tapped);
        play.wait(10ms);
        EXPECT_EQ(buttons(), then);
    }
    EXPECT_EQ(play.host.calls, Calls{"startClock"});
    EXPECT_FALSE(play.host.ophide);

    // No release follows, so only a profile that acts on the press has left main.
    play.stage.press(*play.reach("next_btn"));
    EXPECT_EQ(play.level.pages().current(), GetParam().actsOnPress ? "side" : "main");
}

TEST_P(EachProfile, TheBarPagesByFivesAndClosesGaps) {
    Play play(script());
    play.take(1, 5);
    EXPECT_FALSE(play.reach("next_inv"));
    play.take(6, 7);
    EXPECT_FALSE(play.reach("prev_inv"));

    play.tap("next_inv");
    EXPECT_EQ(play.iconsInView(), (Ids{6, 7}));
    EXPECT_FALSE(play.reach("next_inv"));
    // Removing item 3 from the hidden first page moves each later item up a slot: 6 becomes the
    // fifth and last of page one, and 7 is left alone on page two.
    play.level.freefun(ItemId(3));
    EXPECT_EQ(play.iconsInView(), Ids{7});

    play.tap("prev_inv");
    EXPECT_EQ(play.iconsInView(), (Ids{1, 2, 4, 5, 6}));
    EXPECT_TRUE(play.reach("next_inv"));
    play.level.freefun(ItemId(1));
    EXPECT_EQ(play.iconsInView(), (Ids{2, 4, 5, 6, 7}));
    EXPECT_FALSE(play.reach("next_inv"));
    EXPECT_LT(play.clip("next_inv").alpha(), 0.6);
}

TEST_P(EachProfile, ItemsEnterOnceAndAFullBarRefusesMore) {
    const int capacity = GetParam().capacity;
    Play play(script(toy::itemCount));
    play.take(1, capacity + 1);
    const Ids full = play.bar();
    EXPECT_EQ(std::ssize(full), capacity);

    play.level.freefun(ItemId(capacity + 1));
    EXPECT_EQ(play.bar(), full);

    // An item enters the bar only once. The key has been in and gone, so adding it again does
    // nothing, and neither does adding the box, which is still there. That leaves one slot free
    // for the item refused before: with 15 slots the bar ends as 2 to 16.
    play.level.freefun(Item::key);
    play.level.addfun(Item::key);
    play.level.addfun(Item::box);
    play.take(capacity + 1, capacity + 1);  // It still lies there.
    EXPECT_EQ(std::ssize(play.bar()), capacity);
    EXPECT_EQ(play.bar().front(), 2);
    EXPECT_EQ(play.bar().back(), capacity + 1);
}

TEST_P(EachProfile, OnlyTheRightItemFiresARule) {
    Play play(script());
    // Taking 5 before 1 puts them in slots 1 and 2, so pos1 belongs to obj5 and pos2 to obj1.
    play.take(5, 5);
    play.take(1, 1);
    play.tap("obj1");
    play.tap("obj5");
    EXPECT_FALSE(play.clip("obj1").glow() || play.clip("pos2").glow());
    EXPECT_TRUE(play.clip("obj5").glow() && play.clip("pos1").glow());

    play.tap("target");
    EXPECT_EQ(play.bar(), (Ids{5, 1}));
    EXPECT_EQ(bool(play.level.dummy()), GetParam().missKeepsSelection);
    EXPECT_EQ(play.clip("obj5").glow().has_value(), GetParam().missKeepsSelection);

    play.tap("obj1");
    play.tap("target");
    play.tap("target");
    EXPECT_EQ(play.iconsInView(), Ids{5});
    EXPECT_FALSE(play.clip("pos2").glow());
    EXPECT_EQ(play.host.calls, (Calls{"startClock", "advert"}));
}

TEST_P(EachProfile, OnePanelOpensAtATimeAndCoversThePage) {
    Play play(script());
    play.take(1, 3);
    play.examine(2);
    EXPECT_EQ(play.clip("panel1").position(), GetParam().panelIn);
    EXPECT_EQ(play.level.dummy().number, GetParam().selectedInPanel1);
    EXPECT_TRUE(play.host.ophide);
    EXPECT_FALSE(play.reach("hit1"));

    // With panel 1 open, the book cannot open panel 2, and the box's icon is missing from the bar
    // until its own panel closes.
    play.examine(3);
    EXPECT_FALSE(play.reach("close2"));
    EXPECT_EQ(play.iconsInView(), (Ids{1, 3}));

    play.tap("close1");
    EXPECT_EQ(bool(play.level.dummy()), GetParam().closeKeepsSelection);
    EXPECT_EQ(play.iconsInView(), (Ids{1, 2, 3}));
    EXPECT_FALSE(play.host.ophide);
    EXPECT_TRUE(play.reach("hit1"));

    // The first panel's button, hit again on its way out, must not close the second.
    play.tap("obj3");
    play.tap("close1");
    EXPECT_TRUE(play.level.panels().panelvar1());
    EXPECT_EQ(play.level.dummy().number, GetParam().selectedInPanel2);
}

TEST_P(EachProfile, AContainerLeavesWhenClosedEmpty) {
    Play play(script());
    play.take(1, 3);
    play.examine(2);
    play.tap("lid");
    play.tap("close1");
    EXPECT_EQ(play.clip("obj2").frame(), 2);

    play.examine(2);
    // The lid has kept state 2 through the closing, so this one press yields the coin. The box
    // stays in the bar until its panel closes.
    play.tap("lid");
    EXPECT_EQ(play.bar(), (Ids{1, 2, 3, 4}));
    play.tap("close1");
    EXPECT_EQ(play.iconsInView(), (Ids{1, 3, 4}));
}

TEST_P(EachProfile, AnItemThatLeavesWhileItsPanelIsOpenStaysGone) {
    Play play(script());
    play.take(1, 3);
    play.examine(3);
    play.level.freefun(Item::book);
    play.tap("close2");
    EXPECT_FALSE(play.clip("obj3").visible());
    EXPECT_EQ(play.iconsInView(), (Ids{1, 2}));
}

TEST_P(EachProfile, ClosingAPanelLiftsItsOwnBlockerButNotARuns) {
    Script s = script();
    s.prop("machine").on("main").press(1, "crank", {to(2)}).blocks(2, 3).steps(2, {2s}).remembers(3, ran);
    s.prop("panel2.lid").on("panel2").pressed({blockerOn()});
    Play play(std::move(s));
    play.take(1, 3);

    // The lid raises the blocker inside panel 2, and closing that panel lifts it again; otherwise
    // the crank, which lies on the page, could not be tapped next.
    play.examine(3);
    play.tap("lid");
    play.tap("close2");
    play.tap("crank");

    play.examine(2);
    play.tap("close1");
    EXPECT_FALSE(play.reach("hit1"));
    // Less than the 2 s step is enough, since examining the box has already used up at least 500
    // ms of the run.
    play.wait(1500ms);
    EXPECT_TRUE(play.level.progress().has(ran));
    EXPECT_TRUE(play.reach("hit1"));
}

TEST_P(EachProfile, AnOpenPanelKeepsThePageCoveredThroughARunsEndAndARestart) {
    Script s = script();
    s.prop("machine").on("main").press(1, "crank", {to(2)}).blocks(2, 3).steps(2, {2s});
    Play play(std::move(s));
    play.take(1, 3);

    play.tap("crank");
    play.examine(2);
    play.wait(2s);
    EXPECT_FALSE(play.reach("hit1"));
    play.tap("close1");
    play.wait(500ms);

    // Leaving for near and coming back starts main afresh. The box is examined with no wait in
    // between, so the panel must keep the page covered through that start.
    play.tap("hit1");
    play.tap("back_btn");
    play.examine(2);
    EXPECT_FALSE(play.reach("hit1"));
}

TEST(Arrows, TheFirstLevelGoesBySlotSixAndTheOthersByTheNextPage) {
    for (const auto& [profile, lastPage] : {std::pair{profileA, 1}, {profileB, 3}}) {
        Play play(toy::script(profile, 25));
        play.take(1, std::min(25, profile.slotCount));
        while (play.reach("next_inv")) play.tap("next_inv");
        EXPECT_EQ(play.level.bar().scount1(), lastPage);
    }

    Play play(toy::script(profileA));
    play.take(1, 7);
    play.tap("next_inv");
    // Profile A looks at slot six. Of seven items, removing one leaves six, so the slot is filled
    // and the arrow lives even on the second page; removing another leaves five and the arrow goes
    // dead.
    play.level.freefun(ItemId(1));
    EXPECT_TRUE(play.reach("next_inv"));
    play.level.freefun(ItemId(2));
    EXPECT_FALSE(play.reach("next_inv"));
    play.tap("prev_inv");
    EXPECT_TRUE(play.reach("next_inv"));
}

TEST(Start, ReturningToTheFirstPageLiftsBlockersByProfile) {
    for (const auto& [profile, panelStop, stopMc] :
         {std::tuple{profileB, true, true}, {profileC, false, false}, {profileD, true, false}}) {
        Script s = toy::script(profile);
        // Entering side raises both covers and returns to main at once. What is still visible
        // there shows what each profile lifts: B nothing, C both, D only stop_mc.
        s.page("side").entered({blockerOn(), show("stop_mc"), goTo("main")});
        Play play(std::move(s));
        play.tap("next_btn");
        play.wait(10ms);
        EXPECT_EQ(play.clip("panel_stop").visible(), panelStop);
        EXPECT_EQ(play.clip("stop_mc").visible(), stopMc);
    }
}

TEST(Pieces, AStackTakesOneSlotAndLeavesWithItsLastPiece) {
    Script s = toy::script(profileD);
    s.stack(Item::planks, "piece");
    for (int piece = 1; piece <= 3; ++piece) s.lies(Item::planks, piece, "main");
    s.rule("target", Item::planks).on("main").when(piecesTaken(Item::planks, 3)).usesPiece();
    Play play(std::move(s));
    const auto use = [&] {
        play.tap("obj10");
        play.tap("target");
        return play.clip("obj10.txt1").text();
    };

    play.tap("piece3");
    play.tap("piece1");
    // Two pieces are held but the rule asks for three taken, so this use costs nothing. Once piece
    // 2 is taken the count is 3, and the uses leave 2, then 1, then no icon at all.
    EXPECT_EQ(use(), "2");
    play.tap("hit1");
    play.tap("back_btn");
    EXPECT_FALSE(play.reach("piece1"));
    play.tap("piece2");
    EXPECT_EQ(use(), "2");
    EXPECT_EQ(use(), "1");
    EXPECT_EQ(play.bar(), Ids{10});
    use();
    EXPECT_EQ(play.bar(), Ids{});
}

TEST(Pieces, AnIconShowsThePartsFound) {
    Script s = toy::script(profileB);
    s.parts(Item::planks, "piece");
    s.lies(Item::planks, 2, "main");
    Play play(std::move(s));
    play.tap("piece2");
    EXPECT_EQ(play.bar(), Ids{10});
    EXPECT_TRUE(play.clip("obj10.piece2").shown());
    EXPECT_EQ(play.clip("obj10.piece2").alpha(), 1);
}

TEST(Rules, AnIdleReactionNeedsAnEmptyHand) {
    Script s = toy::script(profileC);
    s.rule("target", Item::key).on("main", "near").once(used).hidesTarget();
    s.idle("target").on("main").then({advert()});
    Play play(std::move(s));
    play.take(1, 2);
    play.tap("obj2");
    // With the box selected this tap is a miss, so the idle reaction keeps quiet. Profile C drops
    // the selection on a miss, which leaves the hand empty for the next tap.
    play.tap("target");
    EXPECT_EQ(play.host.calls, Calls{"startClock"});
    play.tap("target");
    EXPECT_EQ(play.host.calls, (Calls{"startClock", "advert"}));

    play.tap("obj1");
    play.tap("target");
    play.tap("hit1");
    EXPECT_FALSE(play.reach("target"));
}

TEST(Rules, TheConsumeTableCatchesUpWithEveryDueRowOnce) {
    Script s = toy::script(profileB);
    s.consumeTable = {{used, {Item::key, Item::book}}, {opened, {Item::coin}}, {ran, {Item::box}}};
    Play play(std::move(s));
    play.take(1, 3);
    play.level.progress().set(used);
    play.level.progress().set(opened);
    // One call settles both due rows. The coin's row counts as done although the coin was not in
    // the bar, which is why the coin taken later stays; the box stays because ran is not set.
    play.level.moveinventory();
    EXPECT_EQ(play.bar(), Ids{2});

    play.take(4, 4);
    play.level.moveinventory();
    EXPECT_EQ(play.bar(), (Ids{2, 4}));
}

/// Three turns of the crank start a run that ends with the prize.
Script machineScript() {
    Script s = toy::script(profileB);
    // Frames 1 to 3 each advance by one press of the crank. Frame 4 sets turned and waits 200 ms,
    // frame 5 calls the advert and waits 300 ms, and frame 6 sets ran and offers the prize, 500 ms
    // after the third press.
    s.prop("machine")
        .on("near")
        .press({1, 3}, "crank", {nextFrame()})
        .remembers(4, turned)
        .steps(4, {200ms, 300ms})
        .at(5, {advert()})
        .remembers(6, ran)
        .offers(6, Item::prize);
    return s;
}

TEST(Props, ARunThatIsLeftIsDroppedAndPlaysAgain) {
    Play play(machineScript());
    play.tap("hit1");
    for (int turn = 0; turn < 3; ++turn) play.tap("crank");
    EXPECT_FALSE(play.reach("crank"));
    play.wait(199ms);
    play.tap("back_btn");

    // From afar it is a view, which shows the state but neither runs nor offers.
    play.wait(1s);
    EXPECT_EQ(play.clip("machine").frame(), 4);
    EXPECT_EQ(play.host.calls, Calls{"startClock"});

    play.tap("hit1");
    // The machine remembers turned and is back at frame 4, but its run begins from zero: the prize
    // comes after the full 200 + 300 ms.
    play.wait(499ms);
    EXPECT_FALSE(play.reach("stobj9"));
    play.wait(1ms);
    EXPECT_TRUE(play.reach("stobj9"));
}

TEST(Props, AFinishedRunIsRestoredWithoutItsStepsOrItsTakenItem) {
    Play play(machineScript());
    play.level.progress().set(turned);
    play.level.progress().set(ran);
    play.tap("hit1");
    play.wait(1s);
    EXPECT_EQ(play.host.calls, Calls{"startClock"});

    play.tap("stobj9");
    play.tap("back_btn");
    EXPECT_EQ(play.clip("machine").frame(), 6);
    EXPECT_FALSE(play.clip("machine.stobj9").visible());
}

TEST(Props, APressOrderStartsOverAtAWrongPressAndNeedsItsGate) {
    Script s = toy::script(profileB);
    s.prop("lock").on("near").opensBy({"pad", 2, {1, 1, 2}, turned, {set(opened)}});
    Play play(std::move(s));
    play.tap("hit1");
    const auto opens = [&](const Ids& pads) {
        for (const int pad : pads) play.tap(numbered("pad", pad));
        return play.level.progress().has(opened);
    };

    EXPECT_FALSE(opens({1, 1, 2}));
    play.level.progress().set(turned);
    // The third 1 clears the count, the fourth starts a new order and the 2 breaks it. Had the
    // third counted as a first press, the last three would have opened the lock.
    EXPECT_FALSE(opens({1, 1, 1, 1, 2}));  // The wrong third press is not a new first one.
    EXPECT_TRUE(opens({1, 1, 2}));
    EXPECT_FALSE(play.reach("pad1"));
}

TEST(Completion, RunsOnceAndOnTime) {
    for (const auto& [ending, scoring] :
         {std::pair{Ending{}, Calls{"hideOptions", "scoreFunc", "incFunc"}},
          {Ending{true, false, "escapepage"}, Calls{"selvar", "hideOptions", "scoreFunc"}}}) {
        Script s = toy::script(profileD);
        s.ending = ending;
        s.page("near", "main").entered({finish()});
        Play play(std::move(s));
        play.host.calls.clear();
        // Enters near twice, so finish() comes up twice, while the ending must run once.
        for (const char* name : {"hit1", "back_btn", "hit1"}) play.tap(name);

        // The waits add up: nothing is logged at 299 ms, the banner is in place at 1300 ms, the
        // scoring is logged by 3099 ms and the screen changes at 3100 ms.
        play.wait(299ms);
        EXPECT_EQ(play.host.calls, Calls{});
        play.wait(1001ms);
        EXPECT_EQ(play.clip("levelCompleted").position(), (stage::Point{580, 330}));
        play.wait(1799ms);
        EXPECT_EQ(std::exchange(play.host.calls, {}), scoring);
        play.wait(1ms);
        EXPECT_EQ(play.host.calls, Calls{ending.screen});
    }
}

TEST(Completion, ALevelThatIsLeftTakesItsTimersAlongButKeepsItsWin) {
    Script s = toy::script(profileA);
    s.page("near", "main").entered({finish(), laterAnywhere(100ms, {advert()})});
    Play play(std::move(s));
    play.tap("hit1");
    // Left before the banner: the score is kept at once, and no advert, banner or ending follows.
    play.stage.root().showFrame(2);
    EXPECT_EQ(play.host.calls, (Calls{"startClock", "scoreFunc", "incFunc"}));
    play.wait(5s);
    EXPECT_EQ(play.host.calls, (Calls{"startClock", "scoreFunc", "incFunc"}));

    // Left before its final trigger, a level has nothing to keep.
    Play unfinished(toy::script(profileA));
    unfinished.stage.root().showFrame(2);
    EXPECT_EQ(unfinished.host.calls, Calls{"startClock"});
}

}  // namespace
