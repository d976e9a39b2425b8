// The painter's short cuts must not show: in pieces, in bands, in part or from the cache, a picture is the
// same.
#include "platform/painter.h"

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <random>
#include <ranges>
#include <set>
#include <thread>

#include "platform/packed_rasters.h"
#include "platform/workers.h"

#include "stage/stage.h"

namespace {

using platform::Painter;
using stage::Clip;
using stage::Matrix;
using stage::Rect;

// Compares what the painter shows with a plain reference, which is either the picture drawn whole
// by drawSvg or the work of a painter that has no history. Against drawSvg a small difference is
// allowed where bands meet, while against a fresh painter there may be none. The later tests take
// the same approach to packed rasters, which must unpack to the same bytes, and to drawing ahead
// on another thread, where a scripted source of outcomes decides when that thread may go on. Tests
// that count pictures or bytes make sure that the short cut was really taken, since equal pictures
// alone would not show it.
constexpr int width = 400;
// The stage is 1280 by 720, so it shrinks to 0.3125 of its width and about 0.4167 of its height.
// The unequal scales bring out any mix-up of the two directions.
constexpr int height = 300;

/// A backdrop of enough shapes to be cut, in every kind of group that the cutter meets, with a pattern fill
/// that is drawn in strips, and a few props.
constexpr const char* drawing = R"svg(<svg xmlns="http://www.w3.org/2000/svg"><defs>
  <linearGradient id="sky" x2="0" y2="1"><stop stop-color="#8cf"/><stop offset="1" stop-color="#fda"/></linearGradient>
  <clipPath id="round"><circle cx="300" r="150"/></clipPath>
  <pattern id="weave" width="24" height="18" patternUnits="userSpaceOnUse"><rect width="24" height="18" fill="#963"/><path d="M0 9h24M12 0v18" stroke="#fc6" stroke-width="3"/></pattern>
  <g id="bush"><circle r="30"/><circle cx="20" r="22"/><path d="M-40 40q40-90 80 0" fill="none" stroke="#fff" stroke-width="5"/></g>
  <g id="clump"><use href="#bush"/><use href="#bush" x="60"/><use href="#bush" x="120" y="9"/></g>
  <g id="hedge"><use href="#clump"/><use href="#clump" x="180"/><use href="#clump" x="360"/></g>
  <g id="backdrop">
    <rect width="1280" height="720" fill="url(#sky)"/>
    <ellipse cx="700" cy="420" rx="380" ry="200" fill="url(#weave)"/>
    <use href="#hedge" x="100" y="60" transform="rotate(10) scale(1.5)" fill="#a22"/>
    <g fill="#060" transform="translate(50 300)"><use href="#hedge"/><use href="#hedge" y="30" fill="#339"/></g>
    <use href="#hedge" x="600" y="500" opacity=".5"/>
    <g transform="translate(0 600)" clip-path="url(#round)"><use href="#hedge"/></g>
  </g>
  <g id="scene">
    <use href="#backdrop"/>
    <use data-clip="bush" href="#bush" x="200" y="200" fill="#f80"/>
    <g data-clip="gate"><rect width="90" height="200" data-pose="2: translate(500 90); 3: rotate(40)"/></g>
    <use data-clip="clump" href="#clump" x="1200" y="400" fill="#08f"/>
    <text data-clip="score" x="600" y="300" font-size="90">0</text>
  </g>
  <g id="word"><text x="640" y="400" font-family="Vollkorn" font-size="120" text-anchor="middle" fill="#fff">HOHOHOHOH</text></g>
  <g id="square"><rect x="640" y="360" width="128" height="72" fill="#00f"/></g>
  <clipPath id="window" transform="translate(-200 -100)"><rect x="300" y="150" width="400" height="300"/></clipPath>
  <g id="close-up"><g clip-path="url(#window)" transform="translate(20 10)"><g transform="scale(3) translate(-300 -200)"><use href="#backdrop"/></g></g></g>
</defs></svg>)svg";

std::uint32_t pixelAt(cairo_surface_t* surface, int x, int y) {
    // Rows are found by the stride in bytes, which need not equal four times the width.
    const unsigned char* const row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    // The mask drops the top byte, so surfaces with and without alpha can be compared by colour
    // alone.
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xffffff;
}

/// The greatest difference in any colour of any pixel.
int difference(cairo_surface_t* a, cairo_surface_t* b) {
    // Both surfaces must be at least width by height, as no size is checked here.
    int greatest = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (const int shift : {0, 8, 16}) {
                const auto colour = [&](cairo_surface_t* s) {
                    return static_cast<int>(pixelAt(s, x, y) >> shift & 255);
                };
                greatest = std::max(greatest, std::abs(colour(a) - colour(b)));
            }
        }
    }
    return greatest;
}

class Painting : public testing::Test {
protected:
    // The members are built in this order: the art reads the files and the stage takes the art's
    // root.
    const std::vector<stage::SvgFile> files{{"drawing.svg", drawing}};
    const stage::Art art{files, "scene"};
    stage::Stage stage{art.root()};
    Painter painter{width, height};
};

TEST_F(Painting, APictureInPiecesAndBandsLooksAsItDoesWhole) {
    stage::Sprite backdrop = stage.sprites().front();
    // Unless the backdrop has been cut into several pieces, the comparison below would say nothing
    // about pieces.
    ASSERT_GT(backdrop.picture->pieces.size(), 4u);

    // The second camera enlarges four times and shows the stage from 175 to 495 across and 225 to
    // 405 down. The third mirrors it, so that left and right edges change places.
    for (const Matrix camera : {Matrix{}, Matrix{4, 0, 0, 4, -700, -900}, Matrix{-3, 0, 0, 3, 3000, -1300}}) {
        backdrop.matrix = camera;
        painter.paint({backdrop});
        const platform::Raster whole = platform::blankRaster({0, 0, width, height});
        // The camera applies first and the stretch to the screen second, which is why the scaling
        // stands on the left.
        platform::drawSvg(backdrop.picture->content(), Matrix::scaling(width / 1280., height / 720.) * camera,
                          whole, whole.area);
        // Cairo shades an edge a little differently where a band cuts it.
        EXPECT_LE(difference(painter.canvas(), whole.surface.get()), 32) << camera.a;
    }
}

TEST_F(Painting, APictureSeenThroughAClipIsNoLargerThanTheClip) {
    const stage::Art closeUp(files, "close-up");
    stage::Sprite sprite = stage::Stage(closeUp.root()).sprites().at(0);
    ASSERT_GT(sprite.picture->pieces.size(), 4u);
    platform::Rasterizer rasterizer;
    rasterizer.measure({&sprite, 1});
    // The clip's rectangle starts at 300 150. Its own transform moves it to 100 50 and the group's
    // to 120 60, with the size still 400 by 300.
    const Rect window{120, 60, 400, 300};
    // A rectangle equals its intersection with another only when it lies inside it, so this allows
    // the bounds one unit beyond the window.
    EXPECT_EQ(rasterizer.boundsOf(sprite).intersection(window.grown(1)), rasterizer.boundsOf(sprite));

    // So it is drawn once, and moves as one raster, to whole pixels.
    sprite.mobile = true;
    // These come to whole pixels: 320 and 352 across become 100 and 110, and 216 down becomes 90.
    for (const double x : {320, 352}) {
        sprite.matrix = Matrix::translation(x, 216);
        painter.paint({sprite});
        const platform::Raster whole = platform::blankRaster({0, 0, width, height});
        platform::drawSvg(sprite.picture->content(),
                          Matrix::scaling(width / 1280., height / 720.) * sprite.matrix, whole, whole.area);
        EXPECT_LE(difference(painter.canvas(), whole.surface.get()), 32) << x;
        // The window is 125 by 125 pixels on the screen, or 127 with one more on each side. The
        // bound leaves room for one such raster at four bytes a pixel, so the second position must
        // reuse the first's.
        EXPECT_LE(painter.cachedBytes(), 127 * 127 * 4 + 1024);
    }
}

/// Changes the stage at random, step by step, and compares each painting with a fresh painter's. With
/// `drawingAhead`, the painter is left still after each step, so what its cache let go of comes back packed.
void repaintAtRandom(stage::Stage& stage, Painter& painter, bool drawingAhead) {
    // The fixed seed gives the same steps on each run, so a step number in a failure can be
    // reached again.
    std::mt19937 random(1);
    const auto below = [&](unsigned limit) { return static_cast<int>(random() % limit); };
    for (int step = 0; step < 80; ++step) {
        // Picks among the first four children. The fifth, the score, changes only through its text
        // below.
        Clip& clip = *stage.root().children()[below(4)];
        switch (below(7)) {
            case 0:
                clip.moveTo({below(1600) - 200., below(1000) - 200.});
                break;
            case 1:
                clip.setVisible(below(3) > 0);
                break;
            case 2:
                clip.setAlpha((1 + below(4)) / 4.);
                break;
            case 3:
                // One time in four the clip becomes 30 times as large, far beyond the screen.
                clip.setScale(below(4) > 0 ? 1 + below(3) : 30);
                break;
            case 4:
                clip.setGlow(clip.glow() ? std::nullopt : std::optional(stage::Glow{5, 4, 4}));
                break;
            case 5:
                // The gate's art has poses for frames 2 and 3, and frame 1 is its plain place.
                stage.root().child("gate").showFrame(1 + below(3));
                break;
            default:
                stage.root().child("score").setText(std::to_string(below(1000)));
        }
        painter.paint(stage.sprites());
        // With nothing cached and nothing painted before, this painter has to draw every sprite
        // from the start, which makes it the reference.
        Painter fresh(width, height);
        fresh.paint(stage.sprites());
        ASSERT_EQ(difference(painter.canvas(), fresh.canvas()), 0) << "step " << step;
        if (drawingAhead) {
            // Passing no new outcomes still lets the painter's thread work on what it has left to
            // do, here the packing. It is waited for and paused again before the stage changes, so
            // each step starts from the same state.
            painter.foresee(nullptr);
            ASSERT_TRUE(painter.waitForForesight(std::chrono::hours(1)));
            painter.pauseForesight();
        }
    }
}

TEST_F(Painting, RepaintingWhatChangedGivesTheSameAsPaintingAfresh) {
    painter.prepare(art);
    repaintAtRandom(stage, painter, false);
}

TEST_F(Painting, WhatComesBackPackedIsTheSameAsWhatWasDrawn) {
    painter.prepare(art);
    repaintAtRandom(stage, painter, true);
    // Without this the test could pass with nothing ever packed.
    EXPECT_GT(painter.packedBytes(), 0u);
}

TEST_F(Painting, StretchesTheStageAndTouchesOnlyWhatChanged) {
    const stage::Art square(files, "square");
    stage::Stage alone(square.root());
    EXPECT_EQ(painter.paint(alone.sprites()), (Rect{0, 0, width, height}));
    // The square spans 640 to 768 by 360 to 432 on the stage, which is 200 to 240 by 150 to 180 on
    // the screen. Pixel 239 179 is therefore its last, and 240 is already background.
    EXPECT_EQ(pixelAt(painter.canvas(), 200, 150), 0x0000ffu);
    EXPECT_EQ(pixelAt(painter.canvas(), 239, 179), 0x0000ffu);
    EXPECT_EQ(pixelAt(painter.canvas(), 240, 179), 0u);
    // The same sprites again leave nothing to repaint, and the painter reports an empty rectangle.
    EXPECT_TRUE(painter.paint(alone.sprites()).empty());

    alone.root().setGlow(stage::Glow{5, 4, 4});
    const Rect changed = painter.paint(alone.sprites());
    // The changed area must lie within the square and six pixels round it, where the glow can
    // reach.
    EXPECT_EQ(changed, changed.intersection(Rect{200, 150, 40, 30}.grown(6)));
    EXPECT_EQ(pixelAt(painter.canvas(), 239, 165), 0x0000ffu);
    // One pixel outside the square is now fully white, while the one inside it has kept its blue.
    EXPECT_EQ(pixelAt(painter.canvas(), 240, 165), 0xffffffu);
}

TEST_F(Painting, KeepsWordsCentredOnAScreenOfAnotherShape) {
    const stage::Art word(files, "word");
    painter.paint(stage::Stage(word.root()).sprites());
    Rect ink;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Adding 0. turns the loop counters into doubles, since narrowing an int inside braces
            // would not compile.
            if (pixelAt(painter.canvas(), x, y) != 0) ink = ink.hull({x + 0., y + 0., 1, 1});
        }
    }
    // The text is anchored by its middle at 640, which is 200 on the screen. Two pixels are
    // allowed for letters whose ink is not quite even on both sides.
    EXPECT_NEAR(ink.centre().x, width / 2, 2);
}

TEST_F(Painting, KeepsItsCacheWithinBounds) {
    constexpr double screenBytes = width * height * 4;
    // Every step is a new scale, so rasters from the step before cannot serve, and the scales add
    // up to three times what the cache may hold.
    for (int zoom = 1; zoom <= 3 * Painter::cachedScreens; ++zoom) {
        stage.root().setScale(1 + zoom / 10.);
        painter.paint(stage.sprites());
        ASSERT_LT(painter.cachedBytes(), (Painter::cachedScreens + .1) * screenBytes);
    }
    // The lower limit shows that the cache is kept nearly full rather than emptied whenever it
    // overflows.
    EXPECT_GT(painter.cachedBytes(), (Painter::cachedScreens - 1) * screenBytes);
}

TEST_F(Painting, PacksAtOnceWhatHasNoRoomToWaitBesideALargePainting) {
    // Screenfuls of backdrop, each drawn at another scale.
    const auto screenfuls = [&](double from, int count) {
        std::vector<stage::Sprite> sprites;
        for (int i = 0; i < count; ++i) {
            sprites.push_back(stage.sprites().front());
            // Each copy is a tenth larger than the last, so no two can share a raster.
            sprites.back().matrix = Matrix::scaling(from + i / 10., from + i / 10.) * sprites.back().matrix;
        }
        return sprites;
    };
    // As many screenfuls as the cache has room for, which fills it before the larger painting
    // arrives.
    const std::vector<stage::Sprite> before = screenfuls(1, Painter::cachedScreens);
    painter.paint(before);
    // The thread that draws ahead has not been let go, so nothing would be packed but for this painting.
    painter.paint(screenfuls(2, Painter::cachedScreens + 1));
    EXPECT_GT(painter.packedBytes(), 0u);

    // These rasters have been pushed out by the larger painting, and what replaces them must match
    // a fresh drawing exactly.
    painter.paint(before);
    Painter fresh(width, height);
    fresh.paint(before);
    EXPECT_EQ(difference(painter.canvas(), fresh.canvas()), 0);
}

TEST_F(Painting, APaintingLargerThanItsCacheSetsDownWhatIsBeyondItBandByBand) {
    painter.prepare(art);
    // Screenfuls of backdrop at other scales, seen through one another, and the props above them.
    std::vector<stage::Sprite> sprites;
    for (int i = 0; i < Painter::cachedScreens + 2; ++i) {
        sprites.push_back(stage.sprites().front());
        // The scale differs between the copies and between the two directions, so each needs a
        // raster of its own, two screenfuls more than the cache may hold.
        sprites.back().matrix = Matrix::scaling(1 + i / 4., 1 + i / 3.) * sprites.back().matrix;
        // The lowest copy is opaque and the others half transparent, so a mistake in any layer
        // shows in the result.
        sprites.back().alpha = i == 0 ? 1 : .5;
    }
    // Dropping the backdrop leaves the bush as the first prop, so this is its index once the props
    // are appended.
    const size_t bush = sprites.size();
    std::ranges::copy(stage.sprites() | std::views::drop(1), std::back_inserter(sprites));
    painter.paint(sprites);
    EXPECT_LT(painter.cachedBytes(), (Painter::cachedScreens + .1) * width * height * 4);
    EXPECT_GT(painter.packedBytes(), 0u);

    // The same as each picture drawn whole and set down in turn.
    const platform::Surface canvas(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    const platform::Context context(cairo_create(canvas.get()));
    // A new cairo context paints in opaque black, which gives the reference the painter's own
    // background.
    cairo_paint(context.get());
    for (const stage::Sprite& sprite : sprites) {
        const platform::Raster whole = platform::blankRaster({0, 0, width, height});
        // The text is passed along because the score's picture depends on it.
        platform::drawSvg(sprite.picture->content(sprite.text),
                          Matrix::scaling(width / 1280., height / 720.) * sprite.matrix, whole, whole.area);
        cairo_set_source_surface(context.get(), whole.surface.get(), 0, 0);
        cairo_paint_with_alpha(context.get(), sprite.alpha);
    }
    // Cairo must finish its pending drawing before the pixels are read directly.
    cairo_surface_flush(canvas.get());
    // Cairo shades an edge a little differently where a band cuts it.
    EXPECT_LE(difference(painter.canvas(), canvas.get()), 32);

    // What changes above them is painted over what their packed rows give, to the last bit.
    for (const double x : {0., 170., 900.}) {
        // Moves the bush from 0 80 to 170 37.5 and then to 900 -145, so it uncovers a different
        // part of the layers below each time.
        sprites[bush].matrix = Matrix::translation(x, 80 - x / 4);
        painter.paint(sprites);
        Painter fresh(width, height);
        fresh.paint(sprites);
        EXPECT_EQ(difference(painter.canvas(), fresh.canvas()), 0) << x;
    }
}

TEST_F(Painting, ReportsAPictureThatCannotBeDrawn) {
    // The group is never closed, so the markup cannot be parsed. The sprite only points at this
    // picture, which must therefore outlive the painting.
    const stage::Picture broken{"<g>", {}};
    std::vector<stage::Sprite> sprites = stage.sprites();
    sprites.back().picture = &broken;
    EXPECT_THROW(painter.paint(sprites), stage::ArtError);
}

TEST(PackedRaster, ComesBackTheSameByteForByte) {
    const std::vector<stage::SvgFile> files{{"drawing.svg", drawing}};
    const stage::Art art(files, "scene");
    const stage::Sprite backdrop = stage::Stage(art.root()).sprites().front();
    // The areas are a single pixel, one with a negative corner and an odd size, a whole screen,
    // and one twice as high that starts above zero.
    for (const Rect area : {Rect{0, 0, 1, 1}, Rect{-30, 40, 333, 77}, Rect{0, 0, width, height},
                            Rect{5, -20, width, 2 * height}}) {
        const platform::Raster drawn = platform::blankRaster(area);
        platform::drawSvg(backdrop.picture->content(), Matrix{.31, .1, -.2, .3, 0, 0}, drawn, area);
        const size_t size = static_cast<size_t>(cairo_image_surface_get_stride(drawn.surface.get())) *
                            static_cast<size_t>(area.height);

        // Whole, and in runs of rows drawn one by one, as drawing ahead packs them. Cairo shades an edge a
        // little differently where a band cuts it, so the runs are compared with the same bands drawn whole.
        const platform::Raster banded = platform::blankRaster(area);
        platform::Packing inRuns(area);
        for (double y = area.y; y < area.bottom(); y += 30) {
            // The last run is cut to what remains: 77 rows come as 30, 30 and 17.
            const Rect rows = Rect{area.x, y, area.width, 30}.intersection(area);
            const platform::Raster run = platform::blankRaster(rows);
            for (const platform::Raster* raster : {&run, &banded}) {
                platform::drawSvg(backdrop.picture->content(), Matrix{.31, .1, -.2, .3, 0, 0}, *raster, rows);
            }
            inRuns.add(run);
        }
        for (const auto& [original, packed] :
             {std::pair(&drawn, platform::pack(drawn)), std::pair(&banded, std::move(inRuns).done())}) {
            // Packing must at least halve the size. The 64 bytes are for the single pixel, where
            // half the raster is next to nothing.
            EXPECT_LT(packed.bytes.size(), size / 2 + 64) << area.width;
            const platform::Raster unpacked = platform::unpack(packed);
            EXPECT_EQ(unpacked.area, area);
            EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(original->surface.get()),
                                  cairo_image_surface_get_data(unpacked.surface.get()), size),
                      0)
                << area.width << " in " << packed.runs.size();

            // Threads that share the unpacking finish its runs in any order.
            EXPECT_GE(packed.runs.size(), size / platform::Packing::runBytes);
            // Works on a copy, because the packed raster itself is needed again below.
            platform::Unpacking backwards(std::make_shared<const platform::PackedRaster>(packed));
            // The test comes before the decrement, so the loop ends after run 0 without the
            // unsigned counter wrapping round.
            for (size_t run = backwards.runs(); run-- > 0;) backwards.unpack(run);
            const platform::Raster shared = std::move(backwards).done();
            EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(original->surface.get()),
                                  cairo_image_surface_get_data(shared.surface.get()), size),
                      0)
                << area.width << " backwards";

            // Only the runs that hold some of the rows asked for.
            const Rect some = Rect{area.x, area.y + 35, area.width, 30}.intersection(area);
            if (!some.empty()) {
                platform::Unpacking rows(std::make_shared<const platform::PackedRaster>(packed), some.y,
                                         some.bottom());
                for (size_t run = 0; run < rows.runs(); ++run) rows.unpack(run);
                const platform::Raster part = std::move(rows).done();
                // Runs are unpacked whole, so the part may hold more rows than were asked for, but
                // never fewer.
                EXPECT_EQ(part.area.intersection(some), some) << area.width;
                if (packed.runs.size() > 2) {
                    EXPECT_LT(part.area.height, area.height) << area.width;
                }
                const auto stride = static_cast<size_t>(cairo_image_surface_get_stride(part.surface.get()));
                // The part is as wide as the original, so one stride serves both, and the offset
                // skips the original's rows above it.
                EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(original->surface.get()) +
                                          static_cast<size_t>(part.area.y - area.y) * stride,
                                      cairo_image_surface_get_data(part.surface.get()),
                                      static_cast<size_t>(part.area.height) * stride),
                          0)
                    << area.width << " in part";
            }

            platform::PackedRaster cut = packed;
            // Two kinds of damage must be noticed: bytes that end too soon, and runs whose rows no
            // longer add up to the raster's height.
            cut.bytes.resize(cut.bytes.size() / 2);
            EXPECT_THROW(platform::unpack(cut), std::runtime_error) << area.width;
            cut = packed;
            cut.runs.back().rows -= 1;
            EXPECT_THROW(platform::unpack(cut), std::runtime_error) << area.width;
        }
    }

    // Rows must come in their turn, and all of them.
    platform::Packing packing({0, 0, 10, 20});
    // This raster starts at row 5 when row 0 is due, and the next is 9 wide instead of 10. The
    // third is accepted, but with 5 rows of 20 the packing may not be finished.
    EXPECT_THROW(packing.add(platform::blankRaster({0, 5, 10, 5})), std::logic_error);
    EXPECT_THROW(packing.add(platform::blankRaster({0, 0, 9, 5})), std::logic_error);
    packing.add(platform::blankRaster({0, 0, 10, 5}));
    EXPECT_THROW(std::move(packing).done(), std::logic_error);
}

TEST(Words, AThreadThatForgetsItsFontsLetsThemGoAndDrawsTheSameWords) {
    const std::vector<stage::SvgFile> files{{"drawing.svg", drawing}};
    const stage::Art art(files, "word");
    const stage::Sprite word = stage::Stage(art.root()).sprites().front();
    const auto draw = [&] {
        platform::Raster raster = platform::blankRaster({0, 0, width, height});
        platform::drawSvg(word.picture->content(),
                          Matrix::scaling(width / 1280., height / 720.) * word.matrix, raster, raster.area);
        return raster;
    };
    const platform::Raster before = draw();

    // A new font map also lends itself for a moment to a pool thread that loads the font configuration,
    // so the last hold on it may be let go there, a little after this thread's.
    GWeakRef fonts;
    // The weak reference tells whether the font map still exists without keeping it alive.
    g_weak_ref_init(&fonts, pango_cairo_font_map_get_default());
    platform::forgetFonts();
    const auto held = [&] {
        // Getting the map from the weak reference takes a new strong hold, which must be given
        // back at once or the map would never go.
        GObject* map = static_cast<GObject*>(g_weak_ref_get(&fonts));
        if (map) g_object_unref(map);
        return map != nullptr;
    };
    // Waits up to five seconds in steps of 5 ms, and stops as soon as the map is gone.
    for (int tries = 0; held() && tries < 1000; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(held());
    g_weak_ref_clear(&fonts);

    const platform::Raster after = draw();
    const platform::Raster blank = platform::blankRaster({0, 0, width, height});
    // The words must differ clearly from a blank raster, otherwise two empty drawings would count
    // as the same words.
    EXPECT_GT(difference(before.surface.get(), blank.surface.get()), 200);
    EXPECT_EQ(difference(before.surface.get(), after.surface.get()), 0);
}

TEST(PackedRaster, IsPackedThoroughlyUnlessInAHurry) {
    // The packed store's budget is reckoned on the thorough packing.
    const std::vector<stage::SvgFile> files{{"drawing.svg", drawing}};
    const stage::Art art(files, "scene");
    const stage::Sprite backdrop = stage::Stage(art.root()).sprites().front();
    const Rect area{0, 0, 3 * width, 3 * height};
    const platform::Raster drawn = platform::blankRaster(area);
    platform::drawSvg(backdrop.picture->content(), Matrix::scaling(1.2, 1.2), drawn, area);
    const platform::PackedRaster quick = platform::pack(drawn, platform::Packing::quick);
    const platform::PackedRaster thorough = platform::pack(drawn);
    // The thorough packing must save at least a tenth over the quick one.
    EXPECT_LT(static_cast<double>(thorough.bytes.size()), .9 * static_cast<double>(quick.bytes.size()));
    // The raster is 1200 by 900, three times the usual size each way, hence the factor on the
    // height.
    const size_t size = static_cast<size_t>(cairo_image_surface_get_stride(drawn.surface.get())) * 3 * height;
    EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(platform::unpack(quick).surface.get()),
                          cairo_image_surface_get_data(drawn.surface.get()), size),
              0);
}

TEST(PackedRaster, TheStoreKeepsWithinItsBudgetAndLetsTheLongestUnusedGo) {
    const auto packedOf = [](double width) {
        const platform::Raster raster = platform::blankRaster({0, 0, width, 8});
        for (int i = 0; i < width * 8; ++i) {
            // The product wraps round in unsigned arithmetic, and because the factor is odd no two
            // pixels get the same value. That leaves little repetition to pack.
            reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(raster.surface.get()))[i] =
                i * 2654435761u;
        }
        return platform::pack(raster);
    };
    // The same input packs to the same size, so one measurement sets a budget that holds exactly
    // three.
    const size_t one = packedOf(100).bytes.size();
    platform::PackedRasters<int> store(3 * one);
    for (int key = 1; key <= 3; ++key) store.put(key, packedOf(100));
    // Reading an entry counts as using it. Key 2 is now the longest unused, and it is the one that
    // makes way for key 4.
    ASSERT_TRUE(store.unpacked(1));
    store.put(4, packedOf(100));
    EXPECT_TRUE(store.contains(1));
    EXPECT_FALSE(store.contains(2));
    EXPECT_TRUE(store.contains(3) && store.contains(4));
    EXPECT_EQ(store.bytes(), 3 * one);

    // Ten times as wide, this raster is larger than the whole budget. It is turned away, and the
    // entries already there stay.
    store.put(5, packedOf(1000));
    EXPECT_FALSE(store.contains(5));
    EXPECT_EQ(store.unpacked(4)->area, (Rect{0, 0, 100, 8}));
    EXPECT_FALSE(store.unpacked(2));
}

TEST(Workers, TheCallerAloneDoesItsOwnTasksAndAllAreDone) {
    platform::Workers workers;
    std::mutex mutex;
    std::multiset<std::thread::id> shared;
    std::multiset<std::thread::id> mine;
    const auto noting = [&](std::multiset<std::thread::id>& threads) {
        return platform::Workers::Task([&] {
            // Sleeping before taking the lock keeps the task busy without holding up the others,
            // so that helper threads have time to take their share.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        });
    };
    for (int round = 0; round < 3; ++round) {
        std::vector<platform::Workers::Task> tasks;
        std::vector<platform::Workers::Task> own;
        for (int i = 0; i < 40; ++i) tasks.push_back(noting(shared));
        for (int i = 0; i < 10; ++i) own.push_back(noting(mine));
        workers.run(std::move(tasks), std::move(own));
    }
    // Three rounds of 40 shared tasks make 120, and three of 10 own tasks make 30. The multisets
    // keep one entry for each task, so a task lost or done twice would show.
    EXPECT_EQ(shared.size(), 120u);
    EXPECT_EQ(mine.count(std::this_thread::get_id()), 30u);
    EXPECT_EQ(mine.size(), 30u);
    // With a single hardware thread there may be no helper, and the caller may then do all 120.
    if (std::thread::hardware_concurrency() > 1) {
        EXPECT_LT(shared.count(std::this_thread::get_id()), 120u);
    }

    std::vector<platform::Workers::Task> failing;
    failing.emplace_back([] { throw std::runtime_error("mine"); });
    // An exception thrown by one of the caller's own tasks comes out of run.
    EXPECT_THROW(workers.run({}, std::move(failing)), std::runtime_error);
}

/// Outcomes that a test hands out one at a time, and the painter's thread waits for.
class Outcomes {
public:
    explicit Outcomes(std::vector<std::vector<stage::Sprite>> outcomes) : outcomes_(std::move(outcomes)) {}

    // The returned function refers to this object, which must therefore stay alive until the
    // painter's thread has finished asking.
    platform::Foresight foresight() {
        return [this]() -> std::optional<std::vector<stage::Sprite>> {
            std::unique_lock lock(mutex_);
            // The call is counted and announced before the wait, so a test that awaits it knows
            // that the painter's thread is held inside this function.
            ++asked_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return granted_ > 0; });
            // The closing nullopt uses up a grant as well, so a list of three outcomes needs four
            // grants to be finished.
            --granted_;
            if (given_ == outcomes_.size()) return std::nullopt;
            return outcomes_[given_++];
        };
    }

    /// Lets the painter's thread have the next one, or hear that there are no more.
    void grant(int count = 1) {
        const std::lock_guard lock(mutex_);
        granted_ += count;
        changed_.notify_all();
    }

    /// Waits until the painter has asked so many times in all.
    void awaitAsking(int times) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return asked_ >= times; });
    }

    int asked() {
        const std::lock_guard lock(mutex_);
        return asked_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::vector<stage::Sprite>> outcomes_;
    size_t given_ = 0;
    int asked_ = 0;
    int granted_ = 0;
};

TEST_F(Painting, DrawingAheadYieldsToATapAndTakesUpAgainAfterIt) {
    painter.prepare(art);
    painter.paint({});
    stage::Clip& gate = stage.root().child("gate");
    // Frame 1 is what the stage shows now, so the first outcome holds nothing new and the second
    // differs only by the gate.
    std::vector<stage::Sprite> open = stage.sprites();
    gate.showFrame(2);
    std::vector<stage::Sprite> shut = stage.sprites();
    gate.showFrame(1);

    Outcomes outcomes({open, shut});
    painter.foresee(outcomes.foresight());
    // Once this returns, the painter's thread is stuck in its first question until a grant comes.
    outcomes.awaitAsking(1);
    // The player taps while the painter's thread is busy guessing: the tap's painting waits for nothing.
    painter.pauseForesight();
    painter.paint(stage.sprites());
    // The grant comes only after the tap's painting. If that painting waited for the guess, the
    // test would hang here.
    outcomes.grant();
    ASSERT_TRUE(painter.waitForForesight(std::chrono::hours(1)));
    EXPECT_EQ(painter.picturesForeseen(), 0);
    // Paused, the thread took the answer it was waiting for and did not ask for another.
    EXPECT_EQ(outcomes.asked(), 1);

    // Once the game is still again it goes on where it stopped: the first outcome is all on the screen, so
    // only the gate's second frame is new.
    painter.foresee(nullptr);
    outcomes.awaitAsking(2);
    // One grant for the outcome with the gate on frame 2 and one for the end of the list, which
    // brings the questions to three.
    outcomes.grant(2);
    ASSERT_TRUE(painter.waitForForesight(std::chrono::hours(1)));
    EXPECT_EQ(outcomes.asked(), 3);
    EXPECT_EQ(painter.picturesForeseen(), 1);

    // It never shows a half-drawn picture: what it drew ahead is what a fresh painter draws.
    gate.showFrame(2);
    painter.paint(stage.sprites());
    Painter fresh(width, height);
    fresh.paint(stage.sprites());
    EXPECT_EQ(difference(painter.canvas(), fresh.canvas()), 0);
}

TEST_F(Painting, WhatIsDrawnAheadBandByBandIsWhatATapDraws) {
    painter.prepare(art);
    // Starts from an empty screen, so no sprite has been painted yet and every one of them counts
    // as foreseen below.
    painter.paint({});
    // The glow brings a sprite with a halo into what is drawn ahead.
    stage.root().child("bush").setGlow(stage::Glow{5, 4, 4});
    Outcomes outcomes({stage.sprites()});
    // One grant for the single outcome and one for hearing that there are no more.
    outcomes.grant(2);
    painter.foresee(outcomes.foresight());
    ASSERT_TRUE(painter.waitForForesight(std::chrono::hours(1)));
    ASSERT_EQ(painter.picturesForeseen(), static_cast<int>(stage.sprites().size()));

    painter.paint(stage.sprites());
    Painter fresh(width, height);
    fresh.paint(stage.sprites());
    EXPECT_EQ(difference(painter.canvas(), fresh.canvas()), 0);
}

TEST_F(Painting, DrawingAheadGoesQuietOnAStillPage) {
    painter.prepare(art);
    painter.paint(stage.sprites());
    std::vector<std::vector<stage::Sprite>> moves;
    for (const double x : {100., 300., 500.}) {
        stage.root().child("bush").moveTo({x, 200});
        moves.push_back(stage.sprites());
    }
    Outcomes outcomes(moves);
    // Three outcomes and the end of the list.
    outcomes.grant(4);
    painter.foresee(outcomes.foresight());
    ASSERT_TRUE(painter.waitForForesight(std::chrono::hours(1)));
    EXPECT_EQ(painter.picturesForeseen(), 1);  // The bush moves whole, so one raster serves all three.
    EXPECT_EQ(outcomes.asked(), 4);

    // The device tells the painter to go on at every still frame; with nothing left, it does nothing.
    for (int frame = 0; frame < 10; ++frame) painter.foresee(nullptr);
    ASSERT_TRUE(painter.waitForForesight(std::chrono::hours(1)));
    // The count is unchanged, so an exhausted source is not asked again.
    EXPECT_EQ(outcomes.asked(), 4);
    EXPECT_EQ(painter.picturesForeseen(), 1);
}

}  // namespace
