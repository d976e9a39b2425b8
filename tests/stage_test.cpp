// The stage's rules: how art is read, and how clips take frames, touches and time.
#include "stage/stage.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace stage {
namespace {

using namespace std::chrono_literals;
using Words = std::vector<std::string>;

std::vector<SvgFile> filesOf(const std::string& content, const std::string& definitions = {}) {
    return {{"kit.svg", "<svg><defs>" + definitions + "</defs></svg>"},
            {"main.svg", "<svg><defs><g id='root'>" + content + "</g></defs></svg>"}};
}

/// A stage made of a little SVG, with a log for actions to write in.
struct Bench {
    explicit Bench(const std::string& content, const std::string& definitions = {})
        : art(filesOf(content, definitions), "root") {}
    // Every test with a bench also checks that no fault is left on the stage. A test that causes
    // faults on purpose must take them before the bench goes, since taking them empties the list.
    ~Bench() { EXPECT_EQ(stage.takeFaults(), Words{}); }

    // Looks the clip up anew on each call, by a name or a dotted path such as a.lid, among what
    // stands on the current frame. A name that is not there becomes a fault, which the destructor
    // then reports.
    Clip& operator[](std::string_view name) const { return root.child(name); }

    // The action keeps a pointer to this bench and its own copy of the word, so it must not run
    // once the bench is gone.
    Action note(std::string word) {
        return [this, word] { log.push_back(word); };
    }
    // Empties the log as it hands it over, so the next expectation sees only what came after.
    Words takeLog() { return std::exchange(log, {}); }

    void tap(Point point) {
        stage.press(point);
        stage.release(point);
    }

    /// The paths of all clips, children before their parents.
    Words paths() const {
        Words found;
        for (const Clip* clip : root.descendants()) found.push_back(clip->path());
        return found;
    }

    // Members are built in this order, and it matters: the stage starts from the art's root, and
    // root refers into the stage.
    Art art;
    Stage stage{art.root()};
    Clip& root = stage.root();
    Words log;
};

constexpr Point inSquare{50, 50};
constexpr Point outside{500, 500};

// The clip covers 0 to 100 both ways unless the attributes move it, so inSquare falls on it and
// outside misses it.
std::string square(const std::string& name, const std::string& attributes = {}) {
    return "<rect data-clip='" + name + "' width='100' height='100' " + attributes + "/>";
}

// Reading art.

TEST(Art, PutsClipsOnTheirFramesAndLabels) {
    // A labelled group without data-on takes the frame after the labelled group before it: hall
    // gets 1, and roof gets 4 because attic was put on 3. The range 3- runs to the last frame,
    // which is 5 because the clock asks for it.
    Bench bench(
        "<g data-label='hall'><g data-clip='door'/></g>"
        "<g data-label='attic' data-on='3'><g data-clip='chest'/></g>"
        "<g data-label='roof'/>"
        "<g data-clip='cat' data-on='1-2 4'/><g data-clip='dust' data-on='3-'/>"
        "<g data-clip='clock' data-on='5' data-frames='8'/>");
    const std::pair<std::string, Words> frames[] = {
        {"hall", {"door", "cat"}}, {"", {"cat"}},           {"attic", {"chest", "dust"}},
        {"roof", {"cat", "dust"}}, {"", {"dust", "clock"}},
    };
    ASSERT_EQ(bench.root.frameCount(), 5);
    for (int number = 1; const auto& [label, clips] : frames) {
        bench.root.showFrame(number++);
        EXPECT_EQ(bench.root.label(), label);
        EXPECT_EQ(bench.paths(), clips);
    }
    // The loop ends on frame 5, the only one where the clock stands. Its eight frames are its own
    // and do not lengthen the root.
    EXPECT_EQ(bench["clock"].frameCount(), 8);
}

TEST(Art, InstancesTakeTheirDefinitionsStructureAndTheirOwnLooks) {
    // The frame count, blocker and lid come from the box, while place, opacity and display come
    // from each use. A data-hit on the use replaces the one in the definition.
    Bench bench(
        "<use data-clip='a' href='#box' x='100' y='50' opacity='.5'/>"
        "<use data-clip='b' href='#box' transform='translate(300 0) scale(2)' data-hit='0 0 5 5'/>"
        "<use data-clip='c' href='#box' display='none'/>",
        "<g id='box' data-hit='-10 -10 20 20' data-frames='3' data-blocker=''><g data-clip='lid'/></g>");
    EXPECT_EQ(bench.paths(), (Words{"a.lid", "a", "b.lid", "b", "c.lid", "c"}));
    EXPECT_EQ(bench["a"].frameCount(), 3);
    EXPECT_EQ(bench["a"].alpha(), 0.5);
    // The lid has no display attribute of its own; it counts as not shown because its parent is
    // hidden.
    EXPECT_FALSE(bench["c.lid"].shown());

    // Targets come topmost first, so b precedes a, and the hidden c gives none. For b, the area 0
    // 0 5 5 is doubled and moved by 300; for a, the corner -10 -10 moves by 100 and 50 to 90 40.
    const std::vector<TouchTarget> targets = bench.stage.touchTargets();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].area, (Rect{300, 0, 10, 10}));
    EXPECT_EQ(targets[1].area, (Rect{90, 40, 20, 20}));
}

TEST(Art, APoseHoldsUntilTheNext) {
    // A pose is added to the clip's own transform: 20 - 9 = 11 on frame 2, and frame 3 keeps it.
    // The empty pose at 4 brings back 20 and also makes the root four frames long.
    Bench bench("<g data-clip='lid' transform='translate(10 20)' data-pose='2: translate(0 -9); 4:'/>");
    ASSERT_EQ(bench.root.frameCount(), 4);
    for (int frame = 1; const double y : {20, 11, 11, 20}) {
        bench.root.showFrame(frame++);
        EXPECT_EQ(bench["lid"].position(), (Point{10, y}));
    }
}

TEST(Art, ACloseViewMagnifiesRenamesAndLeavesOut) {
    Bench bench("<g data-camera='50 50 4'><use href='#room' data-rename='far=near' data-without='rug'/></g>",
                "<g id='room'>" + square("far", "data-blocker=''") + square("rug") + "</g>");
    EXPECT_EQ(bench.paths(), Words{"near"});
    // The camera point 50 50, magnified 4 times, lands on 580 360. The corner 0 0 therefore lies
    // 200 before that, at 380 160, and the side of 100 becomes 400.
    EXPECT_EQ(bench.stage.touchTargets().at(0).area, (Rect{380, 160, 400, 400}));
}

TEST(Art, APlainRunIsOnePictureThatStandsAlone) {
    // The shapes ahead of the text clip join into one picture, which must carry all it needs to be
    // drawn alone: the fill inherited from the group, the leaf it uses, and the gradient that the
    // leaf uses in turn.
    Bench bench("<g fill='teal'><use href='#leaf'/><circle r='7'/><text data-clip='sign'>first</text></g>",
                "<linearGradient id='sap'/><path id='leaf' fill='url(#sap)'/><path id='unused'/>");
    EXPECT_EQ(bench["sign"].text(), "first");
    bench["sign"].setText("a<b");

    const std::vector<Sprite> sprites = bench.stage.sprites();
    ASSERT_EQ(sprites.size(), 2u);
    const std::string run = sprites[0].picture->content();
    for (const char* piece : {"id=\"sap\"", "id=\"leaf\"", "<circle", "teal"}) {
        EXPECT_NE(run.find(piece), run.npos) << piece;
    }
    EXPECT_EQ(run.find("unused"), run.npos);
    // The new text travels in the sprite, not in the picture's markup, and is escaped when the
    // content is put together.
    EXPECT_NE(sprites[1].picture->content(sprites[1].text).find(">a&lt;b<"), run.npos);
}

TEST(Art, KnowsThePicturesThatDrawWords) {
    // Words count even when they are reached only through needs: tree has none itself, but it
    // needs sign, which needs word.
    const Picture word{"<text>hi</text>", {}};
    const Picture leaf{"<path id='leaf'/>", {}};
    const Picture sign{"<use href='#word'/>", {&leaf, &word}};
    const Picture tree{"<use href='#leaf'/><use href='#sign'/>", {&leaf, &sign}};
    EXPECT_TRUE(word.holdsWords() && sign.holdsWords() && tree.holdsWords());
    EXPECT_FALSE(leaf.holdsWords());
}

TEST(Art, KeepsMarkupPackedAndGivesItBackAsWritten) {
    // Much alike from one picture to the next, as art is, but no two the same.
    std::deque<Picture> pictures;
    std::vector<std::string> written;
    for (int i = 0; i < 4000; ++i) {
        const std::string n = std::to_string(i * 37 % 1000);
        written.push_back("<g transform=\"translate(" + n + " 0)\"><path d=\"M" + n + " 20q30-40 60 0t60 " +
                          n + "\" fill=\"#3a5\" stroke=\"#123\"/><circle cx=\"" + n +
                          "\" r=\"7\" fill=\"url(#sap)\"/></g>");
        // Every fiftieth picture holds words, beginning with picture 0, so packing has to leave
        // both the text mark and the answer of holdsWords as they were.
        if (i % 50 == 0) written.back() += "<text>" + std::string(Picture::textMark) + "</text>";
        pictures.emplace_back(written.back());
    }
    // Empty markup is a case of its own. This picture gets index 4000, a multiple of 50 without
    // words, hence the extra bound in the check on holdsWords.
    pictures.emplace_back("");
    written.emplace_back();
    // Picture 1 has no words of its own but now needs picture 0, which does. Its full content is
    // taken before packing, to be compared with the same call afterwards.
    pictures[1].needs = {&pictures[0]};
    const std::string content = pictures[1].content("a<b");
    size_t before = 0;
    for (const Picture& picture : pictures) before += picture.markupBytes();

    std::string dictionary;
    packMarkup(pictures, dictionary);
    size_t after = 0;
    for (size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ(pictures[i].markup(), written[i]) << i;
        EXPECT_EQ(pictures[i].holdsWords(), (i % 50 == 0 && i < 4000) || i == 1) << i;
        after += pictures[i].markupBytes();
    }
    EXPECT_EQ(pictures[1].content("a<b"), content);
    // The dictionary costs the same for an art of any size.
    EXPECT_LT(after * 3, before);
    EXPECT_LE(dictionary.size(), 64u * 1024);
}

TEST(Art, SaysWhatIsWrongWithIt) {
    // Each complaint need only occur somewhere in the message, so the rest of the wording may
    // change freely.
    const std::pair<const char*, const char*> cases[] = {
        {"\n<g>", "main.svg:2"},
        {"<g id='root'/>", "#root is defined twice"},
        {"<use href='#nothing'/>", "#nothing is not defined"},
        {"<path fill='url(#nothing)'/>", "#nothing is not defined"},
        {"<use href='other.svg'/>", "other.svg"},
        {"<use href='#root'/>", "uses itself"},
        {"<g data-on='0'/>", "\"0\""},
        {"<g data-on='two'/>", "two"},
        {"<g data-clip='a' data-hit='1 2 3'/>", "1 2 3"},
        {"<g data-clip='a' transform='spin(3)'/>", "spin"},
        {"<g data-rename='far'><g data-clip='far'/></g>", "bad rename"},
        {"<g clip-path='none'><g data-clip='a'/></g>", "clip-path"},
    };
    for (const auto& [content, complaint] : cases) {
        try {
            const Art art(filesOf(content), "root");
            // Reached only if the art was accepted. It records a failure without throwing, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted " << content;
        } catch (const ArtError& error) {
            EXPECT_NE(std::string(error.what()).find(complaint), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(readSvgFiles({QUORVALLEN_SOURCE_DIR "/no-such-folder"}), ArtError);
}

// Frames.

TEST(Frames, AChildKeepsItsStateOnlyWhileItStands) {
    // The empty group on frame 3 is there to give the root a frame without the prop, while the bar
    // stands on all three.
    Bench bench(
        "<g data-clip='bar' data-frames='2'/><g data-clip='prop' data-on='1-2' data-frames='2'/>"
        "<g data-on='3'/>");
    bench["bar"].showFrame(2);
    bench["prop"].showFrame(2);
    bench.root.showFrame(2);
    EXPECT_EQ(bench["prop"].frame(), 2);

    bench.root.showFrame(3);
    bench.root.showFrame(1);
    EXPECT_EQ(bench["bar"].frame(), 2);
    // The prop was gone on frame 3, so the one on frame 1 is a fresh clip that starts at its first
    // frame.
    EXPECT_EQ(bench["prop"].frame(), 1);
}

TEST(Frames, EnteringAnnouncesNewClipsAndThenRunsActionsOnce) {
    Bench bench("<g data-clip='level'><g data-clip='chest' data-on='2'><g data-clip='key'/></g></g>");
    // Set on the root, this hears of clips entering at any depth. The level was already standing,
    // so it is not announced.
    bench.root.onSpawn([&](std::span<Clip* const> clips) {
        for (const Clip* clip : clips) bench.log.push_back(clip->name());
    });
    bench["level"].onFrame(bench.note("action"));

    bench["level"].showFrame(2);
    EXPECT_EQ(bench.takeLog(), (Words{"key", "chest", "action"}));
    // Showing the frame that is already shown enters nothing, so neither spawns nor actions run
    // again.
    bench["level"].showFrame(2);
    EXPECT_EQ(bench.takeLog(), Words{});
}

TEST(Frames, AnActionThatMovesOnSkipsTheRestForTheFrameLeft) {
    Bench bench("<g data-on='3'/>");
    // On frame 2 this moves on to frame 3, whose actions run within the call; there the same line
    // changes nothing and the second action logs 3. Back in the run for frame 2, the second action
    // is skipped, or 3 would be logged twice.
    bench.root.onFrame([&] { bench.root.showFrame(3); });
    bench.root.onFrame([&] { bench.log.push_back(std::to_string(bench.root.frame())); });
    bench.root.showFrame(2);
    EXPECT_EQ(bench.log, Words{"3"});
}

TEST(Frames, PlayingGoesRoundUntilItsRestFrameOrAStop) {
    Bench bench("<g data-on='4'/>");
    bench.root.onFrame([&] { bench.log.push_back(std::to_string(bench.root.frame())); });
    // Frame 3 is entered at once, and 99 ms is enough for one step but not for two. Play then
    // wraps from 4 to 1 and rests on 2, although the second that follows has time for more.
    bench.root.playFrom(3, 2);
    bench.stage.advance(99ms);
    EXPECT_EQ(bench.takeLog(), (Words{"3", "4"}));
    bench.stage.advance(1s);
    EXPECT_EQ(bench.takeLog(), (Words{"1", "2"}));

    bench.root.playFrom(3);
    // Showing a frame stops the playing even when it is the current one, so nothing is left to
    // wait for.
    bench.root.showFrame(3);
    EXPECT_FALSE(bench.stage.nextChange());
}

TEST(Frames, WhatTheArtLacksIsAFaultAndNoCrash) {
    Bench bench("<g data-clip='cat' data-on='2'/>");
    // A missing child still yields something that can be called. Only the first miss is recorded:
    // there is no fault for the tail, and the timer never runs.
    bench["dog"].child("tail").after(0s, bench.note("wag"));
    bench.root.showFrame("cellar");
    bench.root.showFrame(9);
    // The cat stands only on frame 2 and is found here without a fault, so asking for frame 9 must
    // have led to the last frame.
    bench["cat"].on(Gesture::press, "purr", [] {});
    bench.stage.advance(1s);

    EXPECT_EQ(bench.log, Words{});
    EXPECT_EQ(bench.stage.takeFaults(), (Words{"root has no dog on frame 1", "root has no frame \"cellar\"",
                                               "root has no frame 9", "cat has no touch area"}));
}

TEST(Frames, ClipsAnswerToWholeNamesOnly) {
    Bench bench("<g data-clip='panel2'><g data-clip='close2'/></g>");
    EXPECT_TRUE(bench.root.find("panel2.close2"));
    // These are a bare ending, names with a letter too many or too few, and a path without its
    // dot. Unlike child, find leaves no fault behind when it fails.
    for (const char* wrong : {"lose2", "xclose2", "anel2.close2", "panel2close2"}) {
        EXPECT_FALSE(bench.root.find(wrong)) << wrong;
    }
}

// Touch.

TEST(Touch, AClickNeedsPressAndReleaseOnTheSameClip) {
    Bench bench(square("button"));
    bench["button"].on(Gesture::press, "press", bench.note("press"));
    bench["button"].on(Gesture::click, "click", bench.note("click"));

    // The release may be at another point, as 60 60 shows, as long as it is on the pressed clip. A
    // release without a press there does nothing.
    const std::tuple<Point, Point, Words> cases[] = {
        {inSquare, {60, 60}, {"press", "click"}}, {inSquare, outside, {"press"}}, {outside, inSquare, {}}};
    for (const auto& [down, up, heard] : cases) {
        bench.stage.press(down);
        bench.stage.release(up);
        EXPECT_EQ(bench.takeLog(), heard);
    }
}

TEST(Touch, HandlersRunOnceEachInOrderAndNewOnesWaitForTheNextTouch) {
    Bench bench(square("button"));
    Clip& button = bench["button"];
    button.on(Gesture::press, "first", bench.note("first"));
    // The late handler is added while the press is being handled, so it is first heard on the
    // second tap. Adding it again then has no effect, since a name in use keeps its first handler,
    // as "first again" shows.
    button.on(Gesture::press, "wire", [&] { button.on(Gesture::press, "late", bench.note("late")); });
    button.on(Gesture::press, "second", bench.note("second"));
    button.on(Gesture::press, "first", bench.note("first again"));

    bench.tap(inSquare);
    EXPECT_EQ(bench.takeLog(), (Words{"first", "second"}));
    button.off("first");
    bench.tap(inSquare);
    EXPECT_EQ(bench.takeLog(), (Words{"second", "late"}));
}

TEST(Touch, GoesToTheTopmostShownClipWithAHandlerOrABlocker) {
    // The unwired square and the plain rect lie on top of the others, yet they let the touch
    // through. The first tap ends at the blocker inside the veil and logs nothing; hiding the veil
    // also takes that blocker out of play.
    Bench bench(square("low") + square("high") + "<g data-clip='veil'>" + square("stop", "data-blocker=''") +
                "</g>" + square("unwired") + "<rect width='100' height='100'/>");
    for (const char* name : {"low", "high"}) bench[name].on(Gesture::press, "note", bench.note(name));

    bench.tap(inSquare);
    bench["veil"].hide();
    bench.tap(inSquare);
    // The high square now covers 200 to 300 across, so a tap at 50 reaches the low one.
    bench["high"].setX(200);
    bench.tap(inSquare);
    EXPECT_EQ(bench.log, (Words{"high", "low"}));
}

TEST(Touch, AHandlerMayRemoveItsOwnClipAndCarryOn) {
    Bench bench(square("door", "data-on='1'") + square("window", "data-on='2'"));
    Clip& door = bench["door"];
    // The clip owns the only lasting reference to this value, so the weak pointer tells whether
    // the clip's belongings still exist.
    const std::weak_ptr<int> kept = door.keep<std::shared_ptr<int>>(std::make_shared<int>());
    door.on(Gesture::press, "leave", [&] {
        // This takes the door off the stage in the middle of its own handler. The clip and what it
        // keeps must last until the handler returns, and the door's later handler is then skipped.
        bench.root.showFrame(2);
        // The press began on the door, so its release over the window is no click there.
        bench["window"].on(Gesture::click, "click", bench.note("a click that began elsewhere"));
        EXPECT_FALSE(door.onStage());
        EXPECT_FALSE(kept.expired());
        door.after(0s, bench.note("a timer set off the stage"));
    });
    door.on(Gesture::press, "later", bench.note("a later handler"));

    bench.tap(inSquare);
    EXPECT_EQ(bench.log, Words{});
    EXPECT_TRUE(kept.expired());
}

// Time.

TEST(Time, TimersRunInOrderEachAtItsOwnMoment) {
    Bench bench("");
    const TimerId ticks = bench.root.every(100ms, bench.note("tick"));
    bench.root.after(100ms, bench.note("set later"));
    // The inner timer counts from 50 ms, the moment its parent ran, not from the end of the
    // advance. It cancels the ticks at 250 ms, after those at 100 and 200. At 100 ms the tick goes
    // first because it was set first.
    bench.root.after(50ms, [&] { bench.root.after(200ms, [&] { bench.stage.cancel(ticks); }); });
    EXPECT_EQ(bench.stage.nextChange(), 50ms);

    bench.stage.advance(1s);
    EXPECT_EQ(bench.log, (Words{"tick", "set later", "tick"}));
    EXPECT_FALSE(bench.stage.nextChange());
}

TEST(Time, TimersAndTweensEndWithTheirClip) {
    Bench bench("<g data-clip='page' data-on='1'><g data-clip='bird'/></g><g data-on='2'/>");
    bench["bird"].every(100ms, bench.note("chirp"));
    bench["bird"].tween({.x = 100, .duration = 1s, .done = bench.note("landed")});
    // At 150 ms the page leaves and takes the bird with it. One chirp has sounded by then; the
    // next, due at 200 ms, and the tween's done action never come.
    bench["bird"].after(150ms, [&] { bench.root.showFrame(2); });
    bench.stage.advance(2s);
    EXPECT_EQ(bench.log, Words{"chirp"});
    EXPECT_FALSE(bench.stage.nextChange());
}

TEST(Time, ALeavingClipSettlesOnceAfterAllBelowItHaveLeft) {
    Bench bench("<g data-clip='page' data-on='1'><g data-clip='bird'/></g><g data-on='2-3'/>");
    Clip& page = bench["page"];
    Clip& bird = bench["bird"];
    // The page's action reads the bird after the bird has left, so a clip that has gone must still
    // be usable here. The move to frame 3 shows that neither action runs a second time.
    page.onLeave([&] { bench.log.push_back(bird.onStage() ? "bird still here" : "page left"); });
    bird.onLeave(bench.note("bird left"));
    bench.root.showFrame(2);
    bench.root.showFrame(3);
    EXPECT_EQ(bench.log, (Words{"bird left", "page left"}));
}

TEST(Time, ATweenReplacesOnlyTheOneOnItsOwnProperty) {
    Bench bench("<g data-clip='bird'/>");
    Clip& bird = bench["bird"];
    bird.tween({.x = 100, .duration = 1s, .done = bench.note("replaced")});
    // This names y and alpha only, so the tween on x runs on beside it.
    bird.tween({.y = 40, .alpha = 0, .duration = 1s, .done = bench.note("faded")});
    bench.stage.advance(500ms);
    EXPECT_GT(bird.x(), 0);
    EXPECT_LT(bird.x(), 100);

    // This takes over x halfway, and the done action of the first tween is never called. The fade
    // ends at 1000 ms and this one at 1500, and the value must land exactly on its target.
    bird.tween({.x = -24.9, .duration = 1s, .done = bench.note("turned back")});
    bench.stage.advance(1s);
    EXPECT_EQ(bird.position(), (Point{-24.9, 40}));
    EXPECT_EQ(bird.alpha(), 0);
    EXPECT_EQ(bench.log, (Words{"faded", "turned back"}));
}

TEST(Time, AYoyoRestsAtEachTurn) {
    Bench bench("<g data-clip='heart'/>");
    bench["heart"].tween({.scale = 0.8, .duration = 500ms, .yoyo = 200ms});
    // Times are counted from the start: out until 500, rest until 700, back until 1200, rest until
    // 1400, out again until 1900. The checks at 699 and 1399 fall just before a rest ends.
    const std::pair<Duration, double> scales[] = {
        {500ms, 0.8}, {699ms, 0.8}, {1200ms, 1}, {1399ms, 1}, {1900ms, 0.8}};
    for (const auto& [time, scale] : scales) {
        bench.stage.advance(time - bench.stage.now());
        EXPECT_DOUBLE_EQ(bench["heart"].scale(), scale) << time.count();
    }
}

// What is seen.

TEST(Sprites, CarryTheirClipsPlaceAlphaAndGlow) {
    Bench bench("<g data-clip='shelf' transform='translate(10 0)' opacity='.5'>" +
                square("jar", "opacity='.5'") + square("hidden", "display='none'") +
                square("area", "fill='none'") + "</g>");
    bench["jar"].setY(5);
    bench["jar"].setGlow(Glow{5, 4, 4});

    const std::vector<Sprite> sprites = bench.stage.sprites();
    // Both sprites belong to the jar: its glow comes first, beneath the picture itself. The hidden
    // square and the one without a fill give none.
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_TRUE(sprites[0].glow);
    EXPECT_FALSE(sprites[1].glow);
    EXPECT_EQ(sprites[1].matrix, Matrix::translation(10, 5));
    // Opacity multiplies down the tree: 0.5 for the shelf times 0.5 for the jar.
    EXPECT_EQ(sprites[1].alpha, 0.25);
}

}  // namespace
}  // namespace stage
