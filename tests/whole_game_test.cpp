// All seven levels in one run, along their roads, on to the scores and into a second run on the same store.
#include <gtest/gtest.h>

#include <fstream>
#include <iomanip>
#include <sstream>

#include "platform/file_store.h"
#include "scratch_folder.h"
#include "tools/driver.h"

namespace {

using scene::numbered;

/// One start of the game, worked through the driver.
class Start {
public:
    Start(app::Library& library, const std::filesystem::path& folder)
        : store_(folder), player_(library, 1, &store_), driver_(player_) {}

    std::string operator()(const std::string& line) {
        const std::string answer = driver_.answer(line).value_or("");
        EXPECT_FALSE(answer.starts_with("error")) << line << ": " << answer;
        return answer;
    }

    int get(const std::string& what, int level) {
        return std::stoi((*this)(numbered("get " + what + ' ', level)));
    }

    void followRoad(int level) {
        // A road counts the requests for adverts from the start of its own level.
        player_.device().adverts.requests = 0;
        std::ifstream road(numbered(QUORVALLEN_SOURCE_DIR "/levels/level", level) + "/road.txt");
        for (std::string line; std::getline(road, line) && !testing::Test::HasFailure();) (*this)(line);
    }

private:
    platform::FileStore store_;
    tools::Player player_;
    tools::Driver driver_;
};

TEST(WholeGame, LeadsThroughAllLevelsToTheScoresAndKeepsTheRecord) {
    app::Library library(QUORVALLEN_SOURCE_DIR);
    const tests::ScratchFolder folder;
    Start first(library, folder.path());

    std::map<int, int> times;
    int totalTime = 0;
    int totalScore = 0;
    for (int level = 1; level <= 7; ++level) {
        first.followRoad(level);
        ASSERT_EQ(first("get screen"), level < 7 ? "levelpage" : "escapepage") << level;
        times[level] = first.get("time", level);
        ASSERT_GT(times[level], 0);
        totalTime += times[level];
        totalScore += 5'000'000 / times[level];
    }

    first("tap nextbtnn");
    std::ostringstream clock;
    clock << std::setfill('0') << std::setw(2) << totalTime / 60 << ':' << std::setw(2) << totalTime % 60;
    EXPECT_EQ(first("text totaltime_mc"), clock.str());
    EXPECT_EQ(first("text totalscore_mc"), std::to_string(totalScore));

    // Again leads to the menu, and from there to the first page of the strip.
    for (const char* line : {"tap Again_btn", "expect screen playPage", "tap play_btn", "tap levl1"})
        first(line);

    // The last level saves nothing.
    Start second(library, folder.path());
    for (int level = 1; level <= 7; ++level) {
        EXPECT_EQ(second.get("time", level), level < 7 ? times[level] : 0);
        EXPECT_EQ(second.get("score", level), level < 7 ? 5'000'000 / times[level] : 0);
    }
}

}  // namespace
