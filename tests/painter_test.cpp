// The painter's short cuts must not show: in pieces, in bands, in part or from the cache, a picture is the
// same.
#include "platform/painter.h"

#include <gtest/gtest.h>

#include <random>

#include "stage/stage.h"

namespace {

using platform::Painter;
using stage::Clip;
using stage::Matrix;
using stage::Rect;

constexpr int width = 400;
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
</defs></svg>)svg";

std::uint32_t pixelAt(cairo_surface_t* surface, int x, int y) {
    const unsigned char* const row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xffffff;
}

/// The greatest difference in any colour of any pixel.
int difference(cairo_surface_t* a, cairo_surface_t* b) {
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
    const std::vector<stage::SvgFile> files{{"drawing.svg", drawing}};
    const stage::Art art{files, "scene"};
    stage::Stage stage{art.root()};
    Painter painter{width, height};
};

TEST_F(Painting, APictureInPiecesAndBandsLooksAsItDoesWhole) {
    stage::Sprite backdrop = stage.sprites().front();
    ASSERT_GT(backdrop.picture->pieces.size(), 4u);

    for (const Matrix camera : {Matrix{}, Matrix{4, 0, 0, 4, -700, -900}, Matrix{-3, 0, 0, 3, 3000, -1300}}) {
        backdrop.matrix = camera;
        painter.paint({backdrop});
        const platform::Raster whole = platform::blankRaster({0, 0, width, height});
        platform::drawSvg(backdrop.picture->content(), Matrix::scaling(width / 1280., height / 720.) * camera,
                          whole, whole.area);
        // Cairo shades an edge a little differently where a band cuts it.
        EXPECT_LE(difference(painter.canvas(), whole.surface.get()), 32) << camera.a;
    }
}

TEST_F(Painting, RepaintingWhatChangedGivesTheSameAsPaintingAfresh) {
    painter.prepare(art);
    std::mt19937 random(1);
    const auto below = [&](unsigned limit) { return static_cast<int>(random() % limit); };
    for (int step = 0; step < 80; ++step) {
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
                clip.setScale(below(4) > 0 ? 1 + below(3) : 30);
                break;
            case 4:
                clip.setGlow(clip.glow() ? std::nullopt : std::optional(stage::Glow{5, 4, 4}));
                break;
            case 5:
                stage.root().child("gate").showFrame(1 + below(3));
                break;
            default:
                stage.root().child("score").setText(std::to_string(below(1000)));
        }
        painter.paint(stage.sprites());
        Painter fresh(width, height);
        fresh.paint(stage.sprites());
        ASSERT_EQ(difference(painter.canvas(), fresh.canvas()), 0) << "step " << step;
    }
}

TEST_F(Painting, StretchesTheStageAndTouchesOnlyWhatChanged) {
    const stage::Art square(files, "square");
    stage::Stage alone(square.root());
    EXPECT_EQ(painter.paint(alone.sprites()), (Rect{0, 0, width, height}));
    EXPECT_EQ(pixelAt(painter.canvas(), 200, 150), 0x0000ffu);
    EXPECT_EQ(pixelAt(painter.canvas(), 239, 179), 0x0000ffu);
    EXPECT_EQ(pixelAt(painter.canvas(), 240, 179), 0u);
    EXPECT_TRUE(painter.paint(alone.sprites()).empty());

    alone.root().setGlow(stage::Glow{5, 4, 4});
    const Rect changed = painter.paint(alone.sprites());
    EXPECT_EQ(changed, changed.intersection(Rect{200, 150, 40, 30}.grown(6)));
    EXPECT_EQ(pixelAt(painter.canvas(), 239, 165), 0x0000ffu);
    EXPECT_EQ(pixelAt(painter.canvas(), 240, 165), 0xffffffu);
}

TEST_F(Painting, KeepsWordsCentredOnAScreenOfAnotherShape) {
    const stage::Art word(files, "word");
    painter.paint(stage::Stage(word.root()).sprites());
    Rect ink;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixelAt(painter.canvas(), x, y) != 0) ink = ink.hull({x + 0., y + 0., 1, 1});
        }
    }
    EXPECT_NEAR(ink.centre().x, width / 2, 2);
}

TEST_F(Painting, KeepsItsCacheWithinBounds) {
    constexpr double screenBytes = width * height * 4;
    for (int zoom = 1; zoom <= 3 * Painter::cachedScreens; ++zoom) {
        stage.root().setScale(1 + zoom / 10.);
        painter.paint(stage.sprites());
        ASSERT_LT(painter.cachedBytes(), (Painter::cachedScreens + .1) * screenBytes);
    }
    EXPECT_GT(painter.cachedBytes(), (Painter::cachedScreens - 1) * screenBytes);
}

TEST_F(Painting, ReportsAPictureThatCannotBeDrawn) {
    const stage::Picture broken{"<g>", {}};
    std::vector<stage::Sprite> sprites = stage.sprites();
    sprites.back().picture = &broken;
    EXPECT_THROW(painter.paint(sprites), stage::ArtError);
}

}  // namespace
