// The guesses at what the next tap can show: made from the level as it is now, on copies that leave the game
// alone.
#include "app/foresight.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "tools/driver.h"
#include "tools/reach.h"

namespace {

using stage::Sprite;

/// What decides a sprite's raster: where it is shown, but not how strongly.
auto rasterOf(const Sprite& sprite) {
    const stage::Matrix& m = sprite.matrix;
    return std::tuple(sprite.picture, m.a, m.b, m.c, m.d, sprite.mobile ? 0 : m.e, sprite.mobile ? 0 : m.f,
                      sprite.text, sprite.glow, sprite.mobile);
}
using Rasters = std::set<decltype(rasterOf(Sprite{}))>;

Rasters rastersOf(const std::vector<Sprite>& sprites) {
    Rasters rasters;
    for (const Sprite& sprite : sprites) rasters.insert(rasterOf(sprite));
    return rasters;
}

/// All that the outcomes show, gathered on a thread of their own as the device does.
Rasters drain(app::Outcomes outcomes) {
    Rasters rasters;
    if (!outcomes) return rasters;
    std::thread([&] {
        while (const auto sprites = outcomes()) rasters.merge(rastersOf(*sprites));
    }).join();
    return rasters;
}

class Foreseeing : public testing::Test {
protected:
    app::Library library{QUORVALLEN_SOURCE_DIR};
    tools::Player player{library};
    app::Foresight foresight{library, player.game()};
};

TEST_F(Foreseeing, EveryPageThatTheRoadLeadsToWasForeseenInFull) {
    Rasters foreseen;
    Rasters before;
    std::string page;
    int pagesForeseen = 0;
    player.watch([&] {
        if (!player.game().level()) return;
        const Rasters now = rastersOf(player.stage().sprites());
        const std::string& shown = player.level().pages().current();
        if (shown != page && !page.empty()) {
            for (const auto& raster : now) {
                ASSERT_TRUE(before.contains(raster) || foreseen.contains(raster)) << page << " to " << shown;
            }
            ++pagesForeseen;
        }
        page = shown;
        before = now;
        if (!player.stage().inMotion()) {
            if (app::Outcomes outcomes = foresight.next(std::nullopt)) foreseen = drain(std::move(outcomes));
        }
    });
    std::ifstream road(QUORVALLEN_SOURCE_DIR "/levels/level1/road.txt");
    std::ostringstream answers;
    ASSERT_TRUE(tools::Driver(player).run(road, answers, std::cerr));
    EXPECT_GE(pagesForeseen, 40);
}

TEST_F(Foreseeing, GuessesAgainOnlyWhenTheLevelHasChangedOrAFingerIsDown) {
    EXPECT_FALSE(foresight.next(std::nullopt));  // No level is being played.
    player.enterLevel(1);
    const std::vector<Sprite> start = player.stage().sprites();
    const Rasters foreseen = drain(foresight.next(std::nullopt));
    EXPECT_FALSE(foresight.next(std::nullopt));
    EXPECT_EQ(player.stage().sprites(), start);  // The copies left the game alone.

    // The tap under the finger comes first.
    const stage::Clip& link = player.shown("hit1");
    const std::vector<tools::Reach> reachable = tools::reachable(player.stage());
    const auto reach = std::ranges::find(reachable, &link, &tools::Reach::clip);
    ASSERT_NE(reach, reachable.end());
    app::Outcomes outcomes = foresight.next(reach->point);
    const Rasters first = rastersOf(outcomes().value());
    player.tap(link);
    ASSERT_EQ(player.level().pages().current(), "page1");
    const Rasters shown = rastersOf(player.stage().sprites());
    const Rasters before = rastersOf(start);
    int added = 0;
    for (const auto& raster : shown) {
        if (before.contains(raster)) continue;
        ++added;
        EXPECT_TRUE(first.contains(raster) && foreseen.contains(raster));
    }
    EXPECT_GT(added, 3);
    EXPECT_TRUE(foresight.next(std::nullopt));  // The page has changed.
}

TEST(ForeseeingTheLevelSelect, ForeseesTheStartsOfTheLastLevelOpenAndOfThoseInSight) {
    app::Library library{QUORVALLEN_SOURCE_DIR};
    for (const bool slidden : {false, true}) {
        tools::Player player{library};
        app::Foresight foresight{library, player.game()};
        player.wait(std::chrono::seconds(3));
        player.tap("play_btn");
        ASSERT_EQ(player.screen(), "levelpage");
        int last = shell::levelCount;
        while (!player.stage().root().child(scene::numbered("levl", last)).pressable()) --last;
        int chosen = last;
        if (slidden) {
            // The strip begins at the last level; one page on, the last is out of sight.
            player.tap("nextlevel");
            player.wait(std::chrono::seconds(1));
            for (const tools::Reach& reach : tools::reachable(player.stage())) {
                if (reach.clip->name().starts_with("levl")) chosen = std::stoi(reach.clip->name().substr(4));
            }
            ASSERT_NE(chosen, last);
        }
        const Rasters foreseen = drain(foresight.next(std::nullopt));
        EXPECT_FALSE(foresight.next(std::nullopt));

        player.enterLevel(chosen);
        // Everything that the level shows, though not what the shell shows round it.
        stage::Clip& level = player.level().clip();
        const std::vector<Sprite> all = player.stage().sprites();
        level.hide();
        const Rasters shell = rastersOf(player.stage().sprites());
        level.show();
        int unforeseen = 0;
        for (const Sprite& sprite : all) {
            unforeseen += !foreseen.contains(rasterOf(sprite)) && !shell.contains(rasterOf(sprite));
        }
        EXPECT_EQ(unforeseen, 0) << "level " << chosen << ", of " << all.size();
    }
}

}  // namespace
