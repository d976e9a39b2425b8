/*
 * Keeps what the stage shows as views, and later paints them small, with captions, on numbered
 * sheets. View::of takes down the sprites and the uncovered touch areas, and painting works from
 * views alone. writeSheets paints each view once and puts the same canvas on two sheets, one plain
 * and one outlined. Both the thumbnail and the outlines get their place from framing(), so a
 * change there moves them together.
 */
#include "tools/contact_sheet.h"

#include <algorithm>

#include "platform/painter.h"
#include "tools/outline.h"
#include "tools/reach.h"

namespace tools {
namespace {

using stage::Matrix;
using stage::Rect;

constexpr int gap = 6;
constexpr int captionHeight = 24;

/// The map from the stage to a thumbnail that has the subject in its middle, as large as it fits.
Matrix framing(const Rect& subject, const SheetLayout& layout) {
    // The smaller ratio wins, so the whole subject fits. A subject of 100 by 50 in a thumbnail of
    // 200 by 150 gives 2 and 3; at 2 it fills the width and leaves 25 pixels above and below. The
    // subject's sides must not be zero.
    const double scale = std::min(layout.width / subject.width, layout.height / subject.height);
    // Applied from right to left: the subject's centre goes to the origin, is scaled there, and
    // then goes to the middle of the thumbnail.
    return Matrix::translation(layout.width / 2.0, layout.height / 2.0) * Matrix::scaling(scale, scale) *
           Matrix::translation(-subject.centre().x, -subject.centre().y);
}

class Sheet {
public:
    // The surface is no larger than `count` cells need. With 4 columns, 3 views make it 3 cells
    // wide, and 6 views make (6 - 1) / 4 + 1 = 2 rows.
    Sheet(const SheetLayout& layout, int count)
        : layout_(layout),
          surface_(cairo_image_surface_create(
              CAIRO_FORMAT_RGB24, gap + std::min(count, layout.columns) * (layout.width + gap),
              gap + ((count - 1) / layout.columns + 1) * (captionHeight + layout.height + gap))) {}

    /// Puts down a thumbnail, with `areas` of the stage outlined on it.
    void add(const View& view, cairo_surface_t* thumbnail, std::span<const View::Area> areas) {
        // Cells fill row by row. In 4 columns of 100 by 75 thumbnails the sixth (count_ is 5) has
        // column 1 and row 1, so x is 6 + 106 = 112 and y is 6 + 105 + 24 = 135, the top of the
        // picture below its caption.
        const int x = gap + count_ % layout_.columns * (layout_.width + gap);
        const int y = gap + count_ / layout_.columns * (captionHeight + layout_.height + gap) + captionHeight;
        ++count_;

        const platform::Context context(cairo_create(surface_.get()));
        cairo_t* const cr = context.get();
        // A long caption is cut off at the cell's edge instead of running into its neighbour. The
        // clip ends with this call's context.
        cairo_rectangle(cr, x, y - captionHeight, layout_.width, captionHeight + layout_.height);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_font_size(cr, 17);
        cairo_move_to(cr, x, y - 6);
        cairo_show_text(cr, view.caption.c_str());

        // What the frame takes in beyond the edge of the stage is nothing that a player sees.
        const Matrix frame = framing(view.subject, layout_);
        const Rect seen = frame * stage::stageArea;
        cairo_rectangle(cr, x + seen.x, y + seen.y, seen.width, seen.height);
        cairo_set_source_surface(cr, thumbnail, x, y);
        cairo_fill(cr);

        // Shares the sheet's pixels but has its origin at the thumbnail's corner, so the areas
        // need no offset of x and y.
        const platform::Surface cell(
            cairo_surface_create_for_rectangle(surface_.get(), x, y, layout_.width, layout_.height));
        for (const View::Area& area : areas) outline(cell.get(), frame * area.rect, area.name);
    }

    void write(const std::string& file) const {
        if (cairo_surface_write_to_png(surface_.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error("cannot write " + file);
        }
    }

private:
    SheetLayout layout_;
    platform::Surface surface_;
    int count_ = 0;
};

void paintThumbnail(platform::Painter& painter, const View& view, const SheetLayout& layout) {
    // The painter shrinks the whole stage to its canvas; this undoes that.
    const Matrix camera =
        Matrix::scaling(stage::stageArea.width / layout.width, stage::stageArea.height / layout.height) *
        framing(view.subject, layout);
    // A copy, because the view's own sprites must stay in stage coordinates.
    std::vector<stage::Sprite> sprites = view.sprites;
    for (stage::Sprite& sprite : sprites) sprite.matrix = camera * sprite.matrix;
    painter.paint(sprites);
}

}  // namespace

View View::of(const stage::Stage& stage, std::string caption) {
    View view{std::move(caption), stage.sprites(), {{"advert", stage::bannerArea}}};
    const std::vector<stage::TouchTarget> targets = stage.touchTargets();
    for (auto target = targets.begin(); target != targets.end(); ++target) {
        // A target is tested against those before it in the list, so their order matters. One that
        // is not pressable gets no area of its own, but is still handed to isBlocked for those
        // after it.
        if (target->clip->pressable() && !isBlocked(target->area, {targets.begin(), target})) {
            view.areas.push_back({target->clip->name(), target->area});
        }
    }
    return view;
}

std::vector<std::filesystem::path> writeSheets(std::span<const View> views, const SheetLayout& layout,
                                               const std::filesystem::path& stem) {
    platform::Painter painter(layout.width, layout.height);
    std::vector<std::filesystem::path> files;
    while (!views.empty()) {
        // The last sheet takes what is left: 30 views on sheets of 4 by 3 make 12, 12 and 6.
        // Columns and rows must be at least 1 for the loop to advance.
        const int count = std::min<int>(views.size(), layout.columns * layout.rows);
        Sheet plain(layout, count);
        Sheet outlined(layout, count);
        for (const View& view : views.first(count)) {
            // The painter has one canvas for all views, so both sheets must take their copy before
            // the next view is painted.
            paintThumbnail(painter, view, layout);
            plain.add(view, painter.canvas(), {});
            outlined.add(view, painter.canvas(), view.areas);
        }
        views = views.subspan(count);

        // Only plain files are counted, which gives both sheets of a pair the same number,
        // starting at 1.
        const std::string name = stem.string() + '-' + std::to_string(files.size() + 1);
        plain.write(files.emplace_back(name + ".png"));
        outlined.write(name + "-areas.png");
    }
    return files;
}

}  // namespace tools
