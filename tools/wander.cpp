// quorvallen-wander: sets restless players on a level, one for each seed. See docs/tools.md.
#include <algorithm>
#include <atomic>
#include <ctime>
#include <iostream>
#include <thread>

#include "tools/text.h"
#include "tools/wanderer.h"

namespace {

using tools::Wandering;

/// Plays the seeds in order on all cores, and begins no more after a failure.
std::vector<Wandering> playAll(app::Library& library, int level, std::uint64_t firstSeed, size_t count) {
    // All results exist before the threads start, so each thread writes to elements of its own and
    // needs no lock.
    std::vector<Wandering> games(count);
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        tools::Check check;
        // The atomic counter gives each game to one thread, in order of seeds.
        for (size_t game = next++; game < count; game = next++) {
            games[game] = tools::wander(library, level, firstSeed + game, check);
            // Games already begun are still played out. As every lower seed was handed out
            // earlier, the lowest seed that fails is always among the results.
            if (games[game].failure) next = count;
        }
    };
    // The number of cores may be reported as 0, and one thread is needed at least.
    std::vector<std::jthread> threads(std::max(1u, std::thread::hardware_concurrency()));
    for (std::jthread& thread : threads) thread = std::jthread(work);
    // Destroying a jthread joins it, so this waits until all the games are written.
    threads.clear();
    return games;
}

/// All that it prints is a script for the driver, which ends in an error.
void printReplay(app::Library& library, int level, std::uint64_t seed, const std::string& failure) {
    std::cout << "# Replay with: quorvallen-drive --check --seed " << seed << '\n';
    tools::Check check;
    // Plays the failed game a second time, now with its moves written out, which works because a
    // seed always gives the same game.
    tools::wander(library, level, seed, check, &std::cout);
    std::cout << "expect screen " << library.script(scene::numbered("level", level)).ending.screen << '\n'
              << "# seed " << seed << " fails: " << failure << std::endl;
}

int wander(int level, std::uint64_t firstSeed, size_t count) {
    app::Library library(QUORVALLEN_SOURCE_DIR);
    const std::string name = scene::numbered("level", level);
    if (!library.hasLevel(name)) throw std::invalid_argument("there is no " + name);
    // Without games there would be no longest one to point to below.
    if (count == 0) throw std::invalid_argument("there are no seeds to play");
    library.art(app::Library::screens);
    library.art(name);

    // Measures processor time, which adds up over all threads, so the rate below is for one core
    // however many are at work.
    const std::clock_t start = std::clock();
    const std::vector<Wandering> games = playAll(library, level, firstSeed, count);
    const double coreSeconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;

    long taps = 0;
    for (size_t game = 0; game < count; ++game) {
        taps += games[game].taps;
        // Going through the games in order reports the lowest seed that failed.
        if (!games[game].failure) continue;
        printReplay(library, level, firstSeed + game, *games[game].failure);
        return 1;
    }
    const auto longest = std::ranges::max_element(games, {}, &Wandering::taps);
    std::cout << "level " << level << ": " << count << " games finished in " << taps << " taps, "
              << static_cast<long>(taps / coreSeconds) << " taps a second per core; the longest took "
              << longest->taps << " (seed " << firstSeed + (longest - games.begin()) << ")\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: quorvallen-wander LEVEL FIRST_SEED COUNT\n";
        return 2;
    }
    try {
        using tools::parsed;
        // Each word must be a number as a whole, and a minus sign is refused for the seed and the
        // count. Such errors end with status 2, while a failed game gives 1.
        return wander(parsed<int>(argv[1]), parsed<std::uint64_t>(argv[2]), parsed<size_t>(argv[3]));
    } catch (const std::exception& error) {
        std::cerr << "quorvallen-wander: " << error.what() << '\n';
        return 2;
    }
}
