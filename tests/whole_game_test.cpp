// All seven levels in one run, along their roads, on to the scores and into a second run on the same store;
// and a win that the player walks away from at once.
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
        for (const std::string& line : road(level)) {
            if (testing::Test::HasFailure()) return;
            (*this)(line);
        }
    }

    /// Follows the road up to and with its last tap, then lets time pass until the level's final trigger.
    void winLevel(int level) {
        std::vector<std::string> lines = road(level);
        const auto isTap = [](const std::string& line) {
            return line.starts_with("tap") || line.starts_with("pick");
        };
        lines.erase(std::ranges::find_if(lines.rbegin(), lines.rend(), isTap).base(), lines.end());
        for (const std::string& line : lines) (*this)(line);
        for (int waited = 0; !player_.level().completion().triggered() && waited < 10'000; waited += 10)
            player_.wait(std::chrono::milliseconds(10));
        ASSERT_TRUE(player_.level().completion().triggered()) << "level " << level << " never ends";
    }

private:
    std::vector<std::string> road(int level) {
        // A road counts the requests for adverts from the start of its own level.
        player_.device().adverts.requests = 0;
        std::ifstream file(numbered(QUORVALLEN_SOURCE_DIR "/levels/level", level) + "/road.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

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

// Once a level's final trigger is reached, the win is kept however soon the player leaves by the options:
// before the banner has come, the score, the time, the next level and the saved record are there all the
// same, and nothing of the ending runs again later. One level of each of the four profiles.
TEST(WholeGame, KeepsAWinThatThePlayerLeavesAtOnce) {
    struct Case {
        int level;
        const char* button;  ///< Of the options panel.
        const char* screen;  ///< Where it leads.
    };
    for (const Case& left : {Case{1, "levelSelectBtn", "levelpage"}, Case{2, "menuBtn", "playPage"},
                             Case{3, "levelSelectBtn", "levelpage"}, Case{6, "menuBtn", "playPage"}}) {
        SCOPED_TRACE(left.level);
        app::Library library(QUORVALLEN_SOURCE_DIR);
        const tests::ScratchFolder folder;
        // A record in which this level is the last one open.
        tests::writeFile(folder / "Vollisk", "selectCnt=" + std::to_string(left.level) + '\n');
        {
            Start game(library, folder.path());
            game.winLevel(left.level);
            ASSERT_FALSE(testing::Test::HasFatalFailure());
            for (const char* line : {"tap options", "wait 180"}) game(line);
            // The banner has not come in yet: the ending has not run.
            EXPECT_EQ(game("get score " + std::to_string(left.level)), "0");
            game(std::string("tap ") + left.button);
            game(std::string("expect screen ") + left.screen);
            const int score = game.get("score", left.level);
            EXPECT_GT(score, 0);
            EXPECT_EQ(game("get open"), std::to_string(left.level + 1));
            game("wait 4000");
            game(std::string("expect screen ") + left.screen);
            EXPECT_EQ(game.get("score", left.level), score);
        }
        Start later(library, folder.path());
        EXPECT_GT(later.get("score", left.level), 0);
        EXPECT_GT(later.get("time", left.level), 0);
        EXPECT_EQ(later("get open"), std::to_string(left.level + 1));
    }
}

}  // namespace
