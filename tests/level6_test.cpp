// What the manor yard's road does not show: things done out of order, and things taken from afar.
#include <gtest/gtest.h>

#include <fstream>

#include "tools/driver.h"

namespace {

// Plays the manor yard one command at a time and asks the driver what can be tapped at a given
// moment. The road stays open for the whole test, so following it again carries on from where it
// last stopped. The stop line has been read by then but not played, which leaves the test to reach
// the same thing by another way. Library, player and driver are built in that order, each on the
// one before.
class ManorYard : public testing::Test {
protected:
    // No answer counts as "ok", and a command that fails is reported without stopping those after
    // it.
    void play(std::initializer_list<std::string> lines) {
        for (const std::string& line : lines) EXPECT_EQ(driver_.answer(line).value_or("ok"), "ok") << line;
    }

    /// Plays on along the road, up to a line that is left out.
    void followRoadTo(std::string_view stop) {
        for (std::string line; std::getline(road_, line) && line != stop;) play({line});
    }

    // Looks for the name anywhere in the answer, so object1 would also be found in object18. That
    // makes a false result strict, but a true one may come from a longer name.
    bool canTap(std::string_view name) { return driver_.answer("taps")->find(name) != std::string::npos; }

private:
    app::Library library_{QUORVALLEN_SOURCE_DIR};
    tools::Player player_{library_, 1};
    tools::Driver driver_{player_};
    std::ifstream road_{QUORVALLEN_SOURCE_DIR "/levels/level6/road.txt"};
};

TEST_F(ManorYard, TheGrillesKeepTheLanternAndBothLocksOutOfReach) {
    play({"level 6", "tap hit13"});
    EXPECT_FALSE(canTap("hita15"));
    play({"tap back_btn", "tap hit6"});
    EXPECT_FALSE(canTap("hita7"));
    play({"tap hita6"});
    EXPECT_FALSE(canTap("object4"));
}

TEST_F(ManorYard, OnceTheGrillesAreUpBothArchesAnswerOnTheFirstVisit) {
    followRoadTo("tap hit6");
    play({"expect page bg1", "tap hit6", "expect page s17"});
    EXPECT_TRUE(canTap("hita6"));
    EXPECT_TRUE(canTap("hita7"));
    play({"tap hita7", "expect page s18", "tap back_btn", "tap back_btn", "tap hit13", "expect page s39"});
    EXPECT_TRUE(canTap("hita15"));
    play({"tap hita15", "expect page s40"});
}

TEST_F(ManorYard, TheCabinetOpenedWithoutItsSamplerLeavesTheBarAlone) {
    followRoadTo("tap object26");
    play({"tap back_btn", "tap back_btn", "tap hit11", "tap hita12", "tap hita144", "wait 300", "solve puzz8",
          "wait 300", "expect page s30", "expect bar 24,23,14,9,1"});
    // Item 25 joins the end of the bar as it is taken, followed by 26, and the five before them
    // keep their places.
    play({"tap object25", "tap back_btn", "tap back_btn", "tap hit8", "tap hita10", "tap object26",
          "expect bar 24,23,14,9,1,25,26"});
}

TEST_F(ManorYard, TheCasketTheGreenBoxAndTheHeartCanBeTakenFromTheMainView) {
    followRoadTo("tap object1");
    // Taken from the main view, the object must also be gone from its close-up.
    play({"tap back_btn", "tap object1", "tap hit2"});
    EXPECT_FALSE(canTap("object1"));

    followRoadTo("tap object21");
    play({"tap back_btn", "tap back_btn", "tap object21", "tap hit8", "tap hita22"});
    EXPECT_FALSE(canTap("object21"));

    followRoadTo("tap object18");
    play({"tap back_btn", "tap back_btn", "tap object18", "expect bar 9,1,25,22,13,18", "tap hit8"});
    EXPECT_FALSE(canTap("object18"));
}

}  // namespace
