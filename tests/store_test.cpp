// The progress record on disk. QUORVALLEN_KILLS and QUORVALLEN_DAMAGED_FILES lengthen the two tortures.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <set>
#include <thread>

#include "platform/file_store.h"
#include "scratch_folder.h"
#include "shell/progress_record.h"

namespace {

using namespace std::string_literals;
using platform::FileStore;
using tests::readFile;
using tests::writeFile;

// Text that does not start with a number makes stoi throw, so a mistyped setting fails the test
// instead of passing for the usual count.
int rounds(const char* variable, int usual) {
    const char* const value = std::getenv(variable);
    return value ? std::stoi(value) : usual;
}

// Each test gets a new folder and a generator with the same seed, so random damage is the same
// from run to run.
class Store : public testing::Test {
protected:
    // The limit must not be zero, as it divides.
    size_t below(size_t limit) { return random() % limit; }

    /// Overwrites, drops, adds or cuts off bytes.
    std::string damaged(std::string text) {
        // The scraps are chosen to upset number and line reading: signs, a value too big for 32
        // bits, exponents, extra separators. The zero byte needs its s suffix, or it would become
        // an empty string.
        const std::string scraps[] = {"-",  "9999999999", "999", ".5", "e9",  "=",
                                      "\n", " ",          "\0"s, "0x", "\xff"};
        // One to four blows, fewer if a cut empties the text, since there is then no position left
        // to pick.
        for (size_t blows = 1 + below(4); blows > 0 && !text.empty(); --blows) {
            const size_t at = below(text.size());
            switch (below(8)) {
                case 0:
                    text.resize(at);
                    break;
                case 1:
                    text.erase(at, below(20));
                    break;
                case 2:
                    text[at] = static_cast<char>(below(256));
                    break;
                case 3:
                    text[at] = static_cast<char>('0' + below(10));
                    break;
                default:
                    text.insert(at, scraps[below(std::size(scraps))]);
            }
        }
        return text;
    }

    tests::ScratchFolder folder;
    // The store reads and writes its record under this name in the folder it is given.
    const std::filesystem::path file = folder / "Vollisk";
    std::mt19937 random{1};
};

TEST_F(Store, KeepsWhatWasFlushedForTheNextRun) {
    FileStore store(folder / "not/yet/made");
    store.set("gameScore1", "7");
    store.set("gameScore1", "50000");
    store.flush();
    // Set after the flush, this value is known to this store only; the second store opens while
    // the first is still alive.
    store.set("timeCount1", "100");
    EXPECT_EQ(store.get("timeCount1"), "100");

    const FileStore next(folder / "not/yet/made");
    EXPECT_EQ(next.get("gameScore1"), "50000");
    EXPECT_EQ(next.get("timeCount1"), std::nullopt);
}

TEST_F(Store, LosesOnlyDamagedLines) {
    // The last line is dropped because it has no newline: 50 could be the start of a longer
    // number. The carriage return on c is merely trimmed. The flush writes the cleaned record back
    // although nothing was set.
    writeFile(file, "a=1\nnonsense\nb=2\0\xff\n\nc=3\r\nd=4\ncutShort=50"s);
    FileStore(folder.path()).flush();
    EXPECT_EQ(readFile(file), "a=1\nc=3\nd=4\n");
}

TEST_F(Store, LeavesTheRecordWholeWhenTheDiskIsFull) {
    writeFile(file, "a=1\n");
    const auto flushOnFullDisk = [&] {
        // The old record takes 4 bytes and the new one would take 8, so a limit of 6 stops the
        // write partway. Going past it can also raise a signal that ends a process by default, so
        // the exit code shows that the store survives that too.
        const rlimit sixBytes{6, 6};
        setrlimit(RLIMIT_FSIZE, &sixBytes);
        FileStore store(folder.path());
        store.set("b", "2");
        store.flush();
        _exit(store.get("b") == "2" ? 0 : 1);
    };
    // The limit is set in a child process and goes away with it.
    EXPECT_EXIT(flushOnFullDisk(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(readFile(file), "a=1\n");
}

TEST_F(Store, NeverReplacesARecordThatItCouldNotRead) {
    create_symlink(file, file);  // Not even root can open this.
    FileStore store(folder.path());
    store.set("a", "1");
    store.flush();
    // Putting a new file in place of the record would have replaced the link.
    EXPECT_TRUE(is_symlink(file));
}

TEST_F(Store, IsTheOldRecordOrTheNewWheneverItsWriterIsKilled) {
    FileStore store(folder.path());
    const auto save = [&](const char* value) {
        for (int level = 1; level <= 7; ++level) store.set("gameScore" + std::to_string(level), value);
        store.flush();
    };
    std::set<std::string> records;
    for (const char* value : {"1", "5000000"}) {
        save(value);
        records.insert(readFile(file));
    }
    ASSERT_EQ(records.size(), 2u);

    std::set<std::string> found;
    for (int round = rounds("QUORVALLEN_KILLS", 100); round > 0; --round) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        // The child saves without end, switching between the two values, until it is killed. In
        // the parent the condition is false at once.
        for (bool odd = round % 2; writer == 0; odd = !odd) save(odd ? "1" : "5000000");

        std::this_thread::sleep_for(std::chrono::microseconds(below(20'000)));
        kill(writer, SIGKILL);
        // Waiting makes sure that the writer is gone before the file is read.
        waitpid(writer, nullptr, 0);
        found.insert(readFile(file));
    }
    // Equality asks for two things: no torn record ever turned up, and both whole ones were seen.
    EXPECT_EQ(found, records);
}

TEST_F(Store, GivesTheGameNoValueOutOfRangeHoweverItIsDamaged) {
    std::string whole = "selectCnt=3\n";
    for (int level = 1; level <= 7; ++level) {
        whole += "gameScore" + std::to_string(level) + "=50000\ntimeCount" + std::to_string(level) + "=100\n";
    }

    for (int round = rounds("QUORVALLEN_DAMAGED_FILES", 2000); round > 0; --round) {
        const std::string text = damaged(whole);
        SCOPED_TRACE(text);
        remove(file);
        writeFile(file, text);
        FileStore store(folder.path());
        const shell::ProgressRecord record(store);

        ASSERT_TRUE(record.selectCnt() >= 1 && record.selectCnt() <= 7);
        // Seven large scores may add up to more than an int holds.
        long long scores = 0;
        long long times = 0;
        for (int level = 1; level <= 7; ++level) {
            ASSERT_GE(record.gameScore(level), 0);
            ASSERT_GE(record.timeCount(level), 0);
            scores += record.gameScore(level);
            times += record.timeCount(level);

            const std::string key = "\ngameScore" + std::to_string(level) + '=';
            // A score must survive if its whole line is intact and its key occurs once; a second
            // line with that key could rightly change the value. The newline in front of the key
            // ties the match to the start of a line, and selectCnt comes first so that every score
            // has one.
            const bool unharmed =
                text.find(key + "50000\n") != text.npos && text.find(key) == text.rfind(key);
            ASSERT_TRUE(!unharmed || record.gameScore(level) == 50000);
        }
        ASSERT_EQ(record.totalScrCalculation().overallScore, scores);
        ASSERT_EQ(record.totalScrCalculation().overallTime, times);
    }
}

}  // namespace
