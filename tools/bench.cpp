// quorvallen-bench: plays the whole game in a real window and prints how fast and how big it is. See
// docs/tools.md.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "app/foresight.h"
#include "platform/device.h"
#include "tools/driver.h"
#include "tools/reach.h"

namespace {

using namespace std::chrono_literals;
using Milliseconds = std::chrono::duration<double, std::milli>;
using std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr double megabyte = 1e6;
/// How long a player looks at a still picture before tapping again, at the least.
constexpr auto playersPause = 1s;

// The width holds for the name alone, but the one decimal stays set on the stream for the figures
// that follow, until something changes it.
std::ostream& row(std::string_view figure) {
    return std::cout << "  " << std::left << std::setw(34) << figure << std::fixed << std::setprecision(1);
}

// The samples stay sorted by length, each with the place where it was taken, so a position in the
// map serves as a percentile. print needs at least one sample.
class Times {
public:
    void add(Milliseconds time, std::string where) { samples_.emplace(time.count(), std::move(where)); }

    void print(std::string_view figure) const {
        const auto at = [&](double share) {
            // The position is rounded down: of 11 samples, the median is at index 5, the 95% mark
            // at 9 and the longest at 10.
            return std::next(samples_.begin(), static_cast<int>(share * (samples_.size() - 1)));
        };
        row(figure) << "median " << at(0.5)->first << " ms, 95% within " << at(0.95)->first << " ms, longest "
                    << at(1)->first << " ms (" << at(1)->second << "), of " << samples_.size() << '\n';
    }

    void printSlowest(std::string_view figure, int count) const {
        row(figure);
        // The condition has already lowered count, so inside the loop it tells how many may still
        // follow, and the last one allowed gets no comma.
        for (auto sample = samples_.rbegin(); sample != samples_.rend() && count-- > 0; ++sample) {
            std::cout << std::setprecision(0) << sample->second << ' ' << sample->first << " ms"
                      << (count > 0 ? ", " : "");
        }
        std::cout << '\n';
    }

private:
    std::multimap<double, std::string> samples_;
};

/// Shows every change of a game in the window, and times it from the tap or the step to the finished picture.
/// Whenever the game has come to rest, the player pauses before going on, and meanwhile the window draws
/// ahead. The pause ends early once there is nothing left to draw ahead, as nothing more would happen in it.
class Stopwatch {
public:
    Stopwatch(app::Library& library, platform::Window& window) : library_(library), window_(window) {}

    void watch(tools::Player& player) {
        // The callback refers to this stopwatch and to the player, so both must still exist
        // whenever the player calls it.
        player.watch([this, &player] { show(player); });
    }

    bool hasSeen(int level, const std::string& page) const { return seen_.contains(nameOf(level, page)); }

    /// What has happened since the last picture is no part of the next.
    void restart() { start_ = steady_clock::now(); }

    void show(tools::Player& player) {
        std::vector<stage::Sprite> sprites = player.stage().sprites();
        // Both comparisons need the values of the previous picture, so they come before these are
        // replaced. A tap changes the picture without time passing, and so is not taken for a
        // step.
        const bool changed = sprites != sprites_;
        const bool timePassed = player.stage().now() != std::exchange(now_, player.stage().now());
        sprites_ = std::move(sprites);
        window_.show(sprites_);
        // The time is read as soon as the window has shown the picture, so neither the bookkeeping
        // below nor the pause is part of it.
        const Milliseconds time = steady_clock::now() - start_;

        if (const scene::Level* level = player.game().level()) {
            const std::string page = nameOf(level->script().number, level->pages().current());
            // A picture goes into one list at most, and a first visit comes before the rest. Going
            // from A to B and back to A counts as a return; going from A by B and C to A counts
            // nowhere, as the page just left is then B.
            if (seen_.insert(page).second) {
                firstVisits.add(time, page);
            } else if (page == pageLeft_) {
                returns.add(time, page);
            } else if (page == page_ && changed && timePassed) {
                steps.add(time, page);
            }
            if (page != page_) pageLeft_ = std::exchange(page_, page);
        }
        if (!player.stage().inMotion()) pause(player.game());
        // This comes after the pause, or the pause would be added to the next picture's time.
        restart();
    }

    Times firstVisits;
    Times returns;
    Times steps;

private:
    static std::string nameOf(int level, const std::string& page) {
        return scene::numbered("level ", level) + ' ' + page;
    }

    void pause(app::Game& game) {
        // The foresight is made for one game, so it is made anew when another game comes along.
        if (&game != game_) foresight_.emplace(library_, *(game_ = &game));
        window_.foresee(foresight_->next(std::nullopt));
        window_.waitForForesight(playersPause);
        window_.pauseForesight();
    }

    app::Library& library_;
    platform::Window& window_;
    app::Game* game_ = nullptr;
    std::optional<app::Foresight> foresight_;
    steady_clock::time_point start_;
    stage::Duration now_{};
    std::vector<stage::Sprite> sprites_;
    std::set<std::string> seen_;
    std::string page_;
    std::string pageLeft_;
};

/// Follows every level's road, and then goes straight to the pages that the roads miss.
void playThrough(app::Library& library, Stopwatch& stopwatch) {
    for (int number = 1; number <= shell::levelCount; ++number) {
        const std::string name = scene::numbered("level", number);
        // Each level starts with a new player, so nothing carries over from the road before. The
        // driver's answers are thrown away, its errors are printed, and a broken road ends the
        // measurement.
        tools::Player player(library);
        stopwatch.watch(player);
        std::ifstream road(fs::path(QUORVALLEN_SOURCE_DIR) / "levels" / name / "road.txt");
        std::ostream nowhere(nullptr);
        if (!road || !tools::Driver(player).run(road, nowhere, std::cerr)) {
            throw std::runtime_error("the road of " + name + " is broken");
        }

        for (const scene::Page& page : library.script(name).pages) {
            if (stopwatch.hasSeen(number, page.label)) continue;
            // No road leads here, so the page is shown directly in a newly entered level. This
            // player is not watched, so show has to be called by hand, and the restart keeps the
            // entering out of the time.
            tools::Player visitor(library);
            visitor.enterLevel(number);
            stopwatch.restart();
            visitor.level().pages().show(page.label);
            stopwatch.show(visitor);
        }
    }
}

/// The most memory held at once since the last call; the count starts again from what is held now.
double peakMegabytesSinceLast() {
    std::ifstream status("/proc/self/status");
    double kilobytes = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) kilobytes = std::stod(line.substr(6));
    }
    // Writing 5 resets the kernel's peak for this process. The unnamed stream closes at the end of
    // the statement, so the reset has happened before the function returns.
    std::ofstream("/proc/self/clear_refs") << "5";
    // The kernel counts in units of 1024 bytes, while a megabyte here is a million bytes: 500000
    // kB come out as 512 MB.
    return kilobytes * 1024 / megabyte;
}

void measurePlay(app::Library& library, int plays) {
    platform::Window window;
    platform::LoopedMusic music(QUORVALLEN_SOURCE_DIR "/art/music/bgSound.ogg");
    music.play();
    window.show({});
    // The art is handed to the window before the first stopwatch exists, so this work is in none
    // of the times.
    window.prepare(library.art(app::Library::screens));
    for (const auto& [name, script] : app::allLevels()) window.prepare(library.art(name));

    row("the player's pause") << "up to " << std::chrono::duration<double>(playersPause).count()
                              << " s whenever the game is still, while the game draws ahead; not timed\n";
    // Only this play gives the printed times. The later ones share its window and library and add
    // nothing but their peak memory.
    Stopwatch first(library, window);
    playThrough(library, first);
    first.firstVisits.print("first visit of a page");
    first.firstVisits.printSlowest("the slowest first visits", 10);
    first.returns.print("return to the page just left");
    first.steps.print("frame of a slide, step of a run");
    const platform::Painter& painter = *window.painter();
    row("drawn ahead") << painter.picturesForeseen() << " pictures; " << painter.packedBytes() / megabyte
                       << " MB of packed pictures\n";

    // Each play's own peak; the count of the first began when the program did.
    std::vector<double> peaks{peakMegabytesSinceLast()};
    for (int play = 2; play <= plays; ++play) {
        // A new stopwatch has seen no page yet, so this play also goes to the pages that the roads
        // miss.
        Stopwatch again(library, window);
        playThrough(library, again);
        peaks.push_back(peakMegabytesSinceLast());
    }
    std::ostream& out = row("peak memory") << std::ranges::max(peaks) << " MB in " << plays
                                           << (plays == 1 ? " play" : " plays") << "; in each play:";
    for (const double each : peaks) out << ' ' << each;
    out << " MB\n";
}

/// Runs the real device's loop on the first page of a level, with the clock and the music going: first while
/// it draws ahead, and then once that is done.
void measureRest(app::Library& library) {
    constexpr auto period = 10s;
    platform::Device device(QUORVALLEN_SOURCE_DIR);
    app::Game game(library, device.services());
    app::Foresight foresight(library, game);
    stage::Stage& stage = game.stage();
    std::clock_t start = 0;
    const auto cpuSince = [&](std::clock_t from) {
        // std::clock counts the processor time of the whole process, all threads together, so the
        // share can exceed 100. Half a second of work in the 10 s gives 5%.
        return 100 * static_cast<double>(std::clock() - from) / CLOCKS_PER_SEC / period.count();
    };
    // The three timers are set together: counting starts after 1 s, is read and started afresh at
    // 11 s, and is read again at 21 s. The first second keeps the tap's own work out of the
    // figure.
    const auto measure = [&] {
        stage.root().after(1s, [&] { start = std::clock(); });
        stage.root().after(1s + period, [&] {
            row("CPU on a still page, first 10 s") << cpuSince(start) << "%\n";
            start = std::clock();
        });
        stage.root().after(1s + 2 * period, [&] {
            row("CPU on a still page, next 10 s") << cpuSince(start) << "%\n";
            device.services().application.exit();
        });
    };

    // The preloader lets the player on once the device has loaded, so the buttons are tapped from its loop.
    constexpr std::array<std::string_view, 2> buttons{"play_btn", "levl"};
    // The buttons are tapped in turn, each found by the beginning of its name, and then the
    // measuring starts. A button that is not yet in reach is tried again every 100 ms, and after
    // 100 such waits, about 10 s, it gives up.
    std::function<void(size_t, int)> tapButton = [&](size_t button, int tries) {
        if (button == buttons.size()) return measure();
        const std::vector<tools::Reach> all = tools::reachable(stage);
        const auto reach = std::ranges::find_if(
            all, [&](const tools::Reach& r) { return r.clip->name().starts_with(buttons[button]); });
        if (reach != all.end()) {
            stage.press(reach->point);
            stage.release(reach->point);
            // button is copied because this call will be over when the timer fires. The function
            // itself can be held by reference, as the device's loop runs before this scope ends.
            stage.root().after(1s, [&, button] { tapButton(button + 1, 0); });
        } else if (tries == 100) {
            throw std::runtime_error("cannot start a level");
        } else {
            stage.root().after(100ms, [&, button, tries] { tapButton(button, tries + 1); });
        }
    };
    stage.root().after(100ms, [&] { tapButton(0, 0); });
    device.run({stage,
                {},
                [] {},
                [] {},
                [] {},
                [&](std::optional<stage::Point> finger) { return foresight.next(finger); }});
}

// Runs a command and waits for its end; anything but a clean exit with 0 throws. The words are
// taken by value because the argument list needs writable text and points into them.
void run(std::vector<std::string> words) {
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    // The child writes to the same output, so what is still buffered here must go out first to
    // keep the lines in order.
    std::cout.flush();
    pid_t child = 0;
    // Starting at -1 makes a command that could not be started fail in the same way as one that
    // ended badly.
    int status = -1;
    if (posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) == 0) {
        waitpid(child, &status, 0);
    }
    if (status != 0) throw std::runtime_error(words[0] + " failed");
}

// Installs into a folder of its own below the build folder, adds up the regular files there and
// removes it again.
void measureInstallation(const fs::path& buildFolder) {
    const fs::path prefix = buildFolder / "bench-prefix";
    run({"cmake", "--install", buildFolder, "--prefix", prefix});
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(prefix)) {
        if (entry.is_regular_file()) bytes += entry.file_size();
    }
    remove_all(prefix);
    row("installed size") << bytes / megabyte << " MB\n";
}

}  // namespace

// Without --here, the program measures the installation and then starts itself once per screen
// size; with it, the program plays on the screen it is given.
int main(int argc, char** argv) {
    try {
        std::vector<std::string> options(argv + 1, argv + argc);
        const auto here = std::ranges::find(options, "--here");
        const bool onThisScreen = here != options.end();
        // With --here taken out, the rest must be empty or exactly --plays and a number, so the
        // two options may come in either order.
        if (onThisScreen) options.erase(here);
        int plays = 2;
        if (options.size() == 2 && options[0] == "--plays") {
            plays = std::stoi(options[1]);
            options.clear();
        }
        if (!options.empty() || plays < 1)
            throw std::invalid_argument("usage: quorvallen-bench [--here] [--plays N]");
        if (onThisScreen) {
            app::Library library(QUORVALLEN_SOURCE_DIR);
            measurePlay(library, plays);
            measureRest(library);
            return 0;
        }

        const fs::path self = fs::canonical("/proc/self/exe");
        measureInstallation(self.parent_path());
        for (const std::string size : {"1280x720", "1920x1080"}) {
            std::cout << "At " << size << ":\n";
            // Each size gets its own virtual X screen. Without WAYLAND_DISPLAY the window cannot
            // go to the user's Wayland desktop instead, and the dummy driver plays the music
            // without a sound device. Passing --here keeps the child from starting further
            // children.
            run({"env", "-u", "WAYLAND_DISPLAY", "SDL_AUDIODRIVER=dummy", "xvfb-run", "--auto-servernum",
                 "--server-args=-screen 0 " + size + "x24", self, "--here", "--plays",
                 std::to_string(plays)});
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "quorvallen-bench: " << error.what() << '\n';
        return 1;
    }
}
