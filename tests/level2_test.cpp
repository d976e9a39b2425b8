// The farm off its road: what an impatient player might do while something is still moving, or too early.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tools/driver.h"

namespace {

// Plays the farm through text commands, first along the level's recorded road and then off it at
// the moment a test cares about. Every test has its own player, whose state carries over from one
// batch of commands to the next. The road is read from its beginning at each call, so it is
// followed at most once in a test. The library, player and driver are declared in that order
// because each is built on the one before.
class Farm : public testing::Test {
protected:
    void play(const std::string& commands) {
        std::istringstream script(commands);
        std::ostringstream answers;
        std::ostringstream failures;
        EXPECT_TRUE(driver_.run(script, answers, failures)) << failures.str();
    }

    /// Plays along the road, and stops short of this line.
    void followRoadTo(const std::string& stop) {
        std::ifstream road(QUORVALLEN_SOURCE_DIR "/levels/level2/road.txt");
        std::string commands;
        // Finding the stop line leaves the stream good, while running off the end sets its fail
        // bit. The assertion below therefore catches a road that no longer has the line, before
        // anything is played.
        for (std::string line; std::getline(road, line) && line != stop;) commands += line + '\n';
        ASSERT_TRUE(road) << "the road has no " << stop;
        play(commands);
    }

private:
    app::Library library_{QUORVALLEN_SOURCE_DIR};
    tools::Player player_{library_};
    tools::Driver driver_{player_};
};

TEST_F(Farm, TheTyreWaitsUntilThePaperPlaneIsDown) {
    followRoadTo("tap hhit14");
    // The paper plane is still in the way after 1400 ms and gone after 1900, so the same tap on
    // the tyre is first ignored and then opens bg3.
    play(R"(tap hhit14
            tap tyre_hit1
            expect page z12
            wait 1400
            expect frame tree_mcc 2
            tap tyre_hit1
            expect page z12
            wait 500
            tap tyre_hit1
            expect page bg3
            tap hit14
            tap stobj4
            tap back_btn
            expect bar 4)");
}

TEST_F(Farm, TheReedsWaitUntilThePikeIsOut) {
    followRoadTo("tap hhit12");
    play(R"(tap hhit12
            tap fish_hiht
            tap shit2
            expect page z23)");
    // With the tap before it, this makes eleven. The reeds did nothing after the first and lead to
    // z6 after the last.
    for (int tap = 2; tap <= 11; ++tap) play("tap fish_hiht");
    play(R"(tap shit2
            expect page z6
            tap back_btn
            tap stobj3)");
}

TEST_F(Farm, ABarkDoesNotUndoTheFeeding) {
    followRoadTo("tap baag_hit1");
    play(R"(tap baag_hit1
            pick 19
            tap hhit7
            wait 2000
            expect frame dog_mc 6
            tap dog_hit1
            expect page z7)");
}

TEST_F(Farm, ClosingAPanelDoesNotLetThePlayerLeaveTheFallingLeaves) {
    followRoadTo("wait 2400");
    // The panel is opened and closed while the leaves fall. Frame 2 shows that they are still
    // falling, so the arrow must leave the page at bg3.
    play(R"(pick 3
            wait 1700
            expect frame leaf_mc 2
            tap close1
            tapat 52 360 # The arrow to the yard.
            expect page bg3
            wait 700
            tap lf1
            expect bar 3,13)");
}

TEST_F(Farm, TheFirstFlowerWaitsForTheLastLeaf) {
    followRoadTo("tap lf4");
    play(R"(tap back_btn
            tap prev_btn
            tap prev_btn
            tap hit3
            tap fhit4
            tap fhit4
            expect frame flower4 2)");
}

TEST_F(Farm, TheFrogIgnoresThePadsUntilThePaperHasBeenRead) {
    play("level 2\ntap hit6");
    // Taps the pads in the order 1, 1, 1, 2, 2, 3, 4, 4, 4, 4. The four seconds that follow would
    // give the frog time to move if it had noticed.
    for (const char pad : std::string("1112234444")) play(std::string("tap lef") + pad);
    play("wait 4000\nexpect frame frogg_mcc 1");
}

// The card is drawn only in the open lily, and a finger on its picture takes it, from near and from the pond.
TEST_F(Farm, TheCardIsTakenWhereItIsDrawn) {
    followRoadTo("tap stobj18");
    play(R"(expect frame flower3 3
            expect bar 3
            tapat 685 215 # The middle of the drawn card.
            expect bar 3,18)");
}

TEST_F(Farm, TheCardCanBeTakenFromThePond) {
    followRoadTo("tap stobj18");
    play(R"(tap back_btn
            tap hit6
            expect page z24
            tapat 888 440 # The middle of the card in the lily, seen from the pond.
            expect bar 3,18)");
}

}  // namespace
