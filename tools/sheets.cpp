// quorvallen-sheets: writes contact sheets of a whole level. See docs/tools.md.
#include <fstream>
#include <iostream>

#include "tools/album.h"
#include "tools/driver.h"
#include "tools/frame_views.h"
#include "tools/text.h"

namespace {

using namespace std::chrono_literals;
using std::filesystem::path;
using tools::Album;
using tools::View;

constexpr tools::SheetLayout wholeStages{.columns = 3, .rows = 4, .width = 640, .height = 360};
constexpr tools::SheetLayout props{.columns = 6, .rows = 6, .width = 320, .height = 240};
constexpr tools::SheetLayout icons{.columns = 8, .rows = 6, .width = 216, .height = 216};

/// A road that is broken, or not written yet, still gives sheets.
bool followRoad(app::Library& library, const path& file, Album& album) {
    tools::Player player(library);
    // The album looks each time the player reports. The guard passes over moments when the game
    // has no level to look at.
    player.watch([&] {
        if (player.game().level()) album.look(player.level());
    });
    std::ifstream road(file);
    if (!road) std::cerr << "there is no " << file.string() << '\n';
    std::ostream nowhere(nullptr);
    // The test of the stream comes first, so without a road file the driver never runs and the
    // result is false. The driver's ordinary output goes to a stream without a buffer and is
    // dropped, while the last argument still leads to the console.
    return road && tools::Driver(player).run(road, nowhere, std::cerr);
}

/// Goes straight to the pages and close-ups that the road has missed, each in a game of its own.
void fillGaps(app::Library& library, int number, Album& album) {
    // A new player for each visit keeps what one visit does to its game out of the next. Nothing
    // watches this player, so the album has to be told to look at the end.
    const auto visit = [&](const std::function<void(scene::Level&)>& goThere) {
        tools::Player player(library);
        player.enterLevel(number);
        goThere(player.level());
        player.wait(0s);
        album.look(player.level());
    };
    const std::string name = scene::numbered("level", number);
    const stage::Symbol& art = *library.art(name).root().symbol;
    // Frames count from 1 but the array from 0, so frame 1 takes its label from frames[0].
    for (int frame = 1; frame <= art.frameCount(); ++frame) {
        if (album.pages().contains(frame)) continue;
        visit([&](scene::Level& level) { level.pages().show(art.frames[frame - 1].label); });
    }
    for (const scene::CloseUp& closeUp : library.script(name).closeUps) {
        if (album.closeUps().contains(closeUp.number)) continue;
        visit([&](scene::Level& level) {
            stage::Clip& panel = level.member(scene::numbered("panel", closeUp.number));
            // The panel is placed and shown directly, without a tap that opens it, so the blocker
            // is held here by hand as well.
            level.blocker().holdForPanel(true);
            panel.moveTo(level.profile().panelIn);
            panel.show();
        });
    }
}

void writeFullSize(const std::vector<View>& views, const path& folder) {
    create_directories(folder);
    platform::Painter painter(stage::stageArea.width, stage::stageArea.height);
    for (const View& view : views) {
        painter.paint(view.sprites);
        const path file = folder / (view.caption + ".png");
        // The exception ends the run through main with status 2. As the full-size pages come
        // first, a failure here leaves no sheets written.
        if (!painter.writePng(file)) throw std::runtime_error("cannot write " + file.string());
    }
}

int sheets(int number, const path& folder) {
    const path source = QUORVALLEN_SOURCE_DIR;
    const std::string name = scene::numbered("level", number);
    app::Library library(source);
    if (!library.hasLevel(name)) throw std::invalid_argument("there is no " + name);

    Album album;
    // The result is kept until the end: after a broken road the gaps are still filled and the
    // sheets written, and then the exit status is 1 instead of 0.
    const bool roadHolds = followRoad(library, source / "levels" / name / "road.txt", album);
    // Has to follow the road, because it skips the pages and close-ups that the album holds by
    // then.
    fillGaps(library, number, album);

    std::vector<View> pages;
    for (const auto& [frame, page] : album.pages()) {
        pages.push_back(page.first);
        // A page gives one view, or two if the album has a last view of it besides the first.
        if (page.last) pages.push_back(*page.last);
    }
    std::vector<View> closeUps;
    for (const auto& [panel, states] : album.closeUps())
        closeUps.insert(closeUps.end(), states.begin(), states.end());

    writeFullSize(pages, folder / "pages");
    const auto write = [&](const std::vector<View>& views, const tools::SheetLayout& layout,
                           const char* stem) {
        for (const path& file : writeSheets(views, layout, folder / stem)) std::cout << file.string() << '\n';
    };
    write(pages, wholeStages, "pages");
    write(closeUps, wholeStages, "close-ups");
    write(tools::propViews(library.art(name), library.script(name)), props, "props");
    write(tools::iconViews(library.art(name)), icons, "icons");
    return roadHolds ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quorvallen-sheets LEVEL DIR\n";
        return 2;
    }
    try {
        return sheets(tools::parsed<int>(argv[1]), argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "quorvallen-sheets: " << error.what() << '\n';
        return 2;
    }
}
