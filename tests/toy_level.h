// A level of bare touch areas for trying the scene framework, with a host that writes down what it is asked.
#pragma once

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "scene/level.h"

namespace toy {

using namespace std::chrono_literals;

// Requests are written to calls in the order in which they come, so a test can check the order
// too. The numbers passed with them are dropped.
struct Host : scene::Host {
    void startClock(int) override { calls.push_back("startClock"); }
    void scoreFunc(int) override { calls.push_back("scoreFunc"); }
    void incFunc() override { calls.push_back("incFunc"); }
    void setSelvar() override { calls.push_back("selvar"); }
    void interAdFun() override { calls.push_back("advert"); }
    void setOphide(bool visible) override { ophide = visible; }
    void hideOptions() override { calls.push_back("hideOptions"); }
    // The log gets the screen's own name here, not a fixed word, so a test sees where the level
    // led.
    void leaveLevel(std::string_view screen) override { calls.emplace_back(screen); }
    // Nothing is random here: the numbers come in rising order with both ends included, so 3 to 5
    // gives 3, 4, 5 and a test runs alike each time. hi must not lie below lo - 1, or the size
    // would turn negative.
    std::vector<int> generateRandom(int lo, int hi) override {
        std::vector<int> values(hi - lo + 1);
        std::iota(values.begin(), values.end(), lo);
        return values;
    }

    std::vector<std::string> calls;
    bool ophide = true;
};

/// A clip whose touch area is the 20-unit square in the given cell of the stage.
inline std::string cell(const std::string& name, int column, int row, const std::string& content = "",
                        const std::string& attributes = "") {
    // Column 3, row 2 gives the area "60 40 20 20". Content and attributes go in as they are, so
    // they must be well-formed SVG.
    return "<g data-clip='" + name + "' data-hit='" + std::to_string(column * 20) + ' ' +
           std::to_string(row * 20) + " 20 20' " + attributes + '>' + content + "</g>";
}

inline constexpr int itemCount = 32;

/// Pages "main", "side", "near" and "nearer", and two panels. Every item lies on "main".
inline std::string art(std::string_view pickUpPrefix) {
    using scene::numbered;
    // The machine stands on "main" and on "near". With the row of items on "main", the pick-up of
    // item 9 therefore occurs three times under one name.
    const std::string machine = "<g data-clip='machine' data-frames='6'>" + cell("crank", 3, 2) +
                                cell(numbered(pickUpPrefix, 9), 4, 2, "", "data-on='6'") + "</g>";
    std::string svg =
        "<svg><g id='screens'><g data-clip='host' data-on='1'/><g data-on='2'/></g><g id='level'>";

    svg += "<g data-label='main'>" + cell("hit1", 0, 2) + cell("target", 1, 2) + machine;
    // Item i begins at x = 20 * i, the last one at 640, so no two of them overlap.
    for (int i = 1; i <= itemCount; ++i) svg += cell(numbered(pickUpPrefix, i), i, 0);
    for (int i = 1; i <= 3; ++i) svg += cell(numbered("piece", i), i, 1);
    svg += "</g><g data-label='side'/><g data-label='near'>" + cell("deeper", 0, 2) + cell("target", 1, 2) +
           machine;
    svg += "<g data-clip='lock'>";
    for (int i = 1; i <= 2; ++i) svg += cell(numbered("pad", i), i, 3, "", "data-frames='2'");
    svg += "</g></g><g data-label='nearer'/>";

    svg += cell("back_btn", 0, 4) + cell("next_btn", 1, 4) + cell("prev_btn", 2, 4);
    // SVG paints later elements over earlier ones. Both blockers therefore lie above the pages and
    // buttons but below the panels and the bar, which must stay after them.
    for (const std::string name : {"panel_stop", "stop_mc"}) {
        svg += "<rect data-clip='" + name + "' data-blocker='' width='1280' height='720'/>";
    }
    for (int i = 1; i <= 2; ++i) {
        // Both panels call their lid by the same name, so it has to be looked up through its
        // panel.
        svg += "<g data-clip='" + numbered("panel", i) + "'>" + cell(numbered("close", i), i, 0) +
               cell("lid", i, 1, "", "data-frames='2'") + "</g>";
    }

    svg += "<g data-clip='inventory' transform='translate(1200 0)'>";
    svg += cell("prev_inv", 1, 0) + cell("prev_hit", 1, 0, "", "data-blocker=''");
    svg += cell("next_inv", 1, 1) + cell("next_hit", 1, 1, "", "data-blocker=''");
    // The places are 130 apart: pos5 is at 650, and pos6 at 780 is already below the 720 units
    // that the blockers cover.
    for (int i = 1; i <= 30; ++i) {
        svg += "<g data-clip='" + numbered("pos", i) + "' transform='translate(0 " + std::to_string(i * 130) +
               ")'/>";
    }
    for (int i = 1; i <= itemCount; ++i) {
        svg += cell(numbered("obj", i), 0, 0, "<text data-clip='txt1'/><g data-clip='piece2' opacity='.3'/>",
                    "data-frames='2'");
    }
    return svg + "</g><g data-clip='levelCompleted'/></g></svg>";
}

/// A script with the toy's pages, on which the items in `lying` can be picked up.
inline scene::Script script(const scene::Profile& profile, int lying = 8) {
    scene::Script s(1, profile);
    s.page("main").next("side");
    s.page("side").prev("main");
    s.link("main", "hit1", "near");
    s.link("near", "deeper", "nearer");
    // A number above itemCount would have no clip in the art to pick up.
    for (int id = 1; id <= lying; ++id) s.lies(scene::ItemId(id), "main");
    return s;
}

/// A started level, played by taps.
class Play {
public:
    explicit Play(scene::Script script)
        : script_(std::move(script)),
          files_{{"toy", art(script_.profile.pickUpPrefix)}},
          screens_(files_, "screens"),
          art_(files_, "level"),
          stage(screens_.root()),
          level(make()) {
        wait(10ms);
    }
    // Any fault that the stage has noted fails the test here, even if the test itself never asked
    // for faults.
    ~Play() { EXPECT_EQ(stage.takeFaults(), std::vector<std::string>{}); }

    void wait(stage::Duration time) { stage.advance(time); }
    stage::Clip& clip(const std::string& name) { return level.clip().child(name); }

    /// Where a finger reaches a clip of this name, if it does.
    std::optional<stage::Point> reach(const std::string& name) {
        // Only the centre is tried, so a clip covered just there counts as out of reach. Of
        // several clips with one name, the first that can be reached is taken.
        for (const auto& [clip, area] : stage.touchTargets()) {
            if (clip->answersTo(name) && stage.targetAt(area.centre()) == clip) return area.centre();
        }
        return std::nullopt;
    }

    void tap(const std::string& name) {
        const std::optional<stage::Point> point = reach(name);
        // A failed assertion leaves only this method; the caller goes on, and take would still try
        // the next item.
        ASSERT_TRUE(point) << "no finger reaches " << name;
        stage.press(*point);
        stage.release(*point);
    }

    void take(int first, int last) {
        for (int id = first; id <= last; ++id) tap(script_.pickUpName(scene::ItemId(id)));
    }

    /// Taps the item's icon and lets its panel slide in.
    void examine(int id) {
        tap(scene::numbered("obj", id));
        wait(500ms);
    }

    std::vector<int> bar() const {
        std::vector<int> ids;
        for (const scene::ItemId item : level.bar().items()) ids.push_back(item.number);
        return ids;
    }

    /// The items whose icons a finger reaches, top first.
    std::vector<int> iconsInView() {
        // Sorting by y puts the top icon first. Two icons at exactly one height would leave only
        // the one with the higher number.
        std::map<double, int> byHeight;
        for (int id = 1; id <= itemCount; ++id) {
            if (const auto point = reach(scene::numbered("obj", id))) byHeight[point->y] = id;
        }
        std::vector<int> ids;
        for (const auto& [y, id] : byHeight) ids.push_back(id);
        return ids;
    }

private:
    // The level's art is hung into the clip "host" of the screens, and that clip keeps the level;
    // Play itself has only a reference to it.
    scene::Level& make() {
        stage::Clip& clip = stage.root().child("host").add(art_.root());
        return clip.keep<scene::Level>(clip, script_, host);
    }

    // Members are built in the order of declaration, whatever the constructor's list says. The art
    // needs the files, the stage needs the screens, and make() needs all of these and the host, so
    // level must stay last.
    scene::Script script_;
    std::vector<stage::SvgFile> files_;
    stage::Art screens_;
    stage::Art art_;

public:
    Host host;
    stage::Stage stage;
    scene::Level& level;
};

}  // namespace toy
