// What the fairground's road does not show: a close-up in the middle of the chestnut tree's two runs.
#include <gtest/gtest.h>

#include <fstream>

#include "tools/driver.h"

namespace {

using scene::numbered;

TEST(Fairground, ACloseUpDuringTheRopeAndLeafRunsCannotLoseTheForkedStick) {
    app::Library library(QUORVALLEN_SOURCE_DIR);

    // The rope runs for 600 ms and the leaves for 800 more. The close-up stays open for 500.
    for (const int opensAfter : {0, 100, 300, 600, 800}) {
        SCOPED_TRACE(opensAfter);
        tools::Player player(library, 1);
        tools::Driver driver(player);
        const auto play = [&](std::initializer_list<std::string> lines) {
            for (const std::string& line : lines) EXPECT_EQ(driver.answer(line).value_or("ok"), "ok") << line;
        };
        std::ifstream road(QUORVALLEN_SOURCE_DIR "/levels/level5/road.txt");
        for (std::string line; line != "tap g_hitv" && std::getline(road, line);) play({line});

        play({numbered("wait ", opensAfter), "pick 8", "wait 500", "tap close4"});
        // The back button's place: leaving now would drop the rest of the run.
        play({"tapat 20 700", "expect page z11"});
        play({"wait 1400", "tap back_btn", "tap hit11", "tap stobj7", "expect bar 12,8,7"});
    }
}

}  // namespace
