/*
 * Keeps a painting as two pixmaps, the paint and a composed copy with the preview on top, and
 * copies changed parts of the composed one to a texture. Edits write to `composed` and widen the
 * column span of each row they touch; `Publish` then sends those spans and empties them. `Apply`,
 * `Undo` and `Redo` end the preview first, then change the paint and bring `composed` into line
 * pixel by pixel. The texture shows none of this until `Publish` is called.
 */
#include "platform/painting/paint_layers.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/core/image_file.h"

namespace platform {
namespace {

// An empty picture gives a new pixmap of the wanted size, so `Resized` is not called without
// source pixels.
engine::Pixmap Fitted(const engine::Pixmap& picture, int width, int height) {
    if (picture.width == width && picture.height == height) return picture;
    if (picture.pixels.empty()) return engine::Pixmap(width, height);
    return engine::Resized(picture, width, height);
}

}  // namespace

// `composed` and `shown` are initialised from `paint`, so `paint` must stay declared before them.
// The row spans start empty because the texture is created with these same pixels.
PaintLayers::PaintLayers(int width, int height, const engine::Pixmap& start)
    : paint(Fitted(start, width, height)),
      composed(paint),
      shown(std::make_shared<engine::Texture>(paint, engine::Texture::Filter::Bilinear)),
      dirtyRows(static_cast<std::size_t>(height)) {}

void PaintLayers::Apply(const Stamp& stamp) {
    ClearPreview();
    if (stamp.empty()) return;
    Step step;
    step.reserve(stamp.size());
    for (const StampTexel& texel : stamp) {
        engine::Pixel& pixel = paint.pixels[texel.pixel];
        const engine::Pixel before = pixel;
        pixel = Over(texel.color, pixel);
        step.push_back({texel.pixel, before, pixel});
        Show(texel.pixel);
    }
    undone.push_back(std::move(step));
    // A ninth step pushes out the oldest.
    if (undone.size() > kUndoLevels) undone.pop_front();
    redone.clear();
}

void PaintLayers::Preview(Stamp stamp) {
    // The old preview's pixels go back to plain paint before the new stamp is blended; otherwise
    // successive previews would pile up in `composed`. An empty stamp stops at this, which is how
    // `ClearPreview` works.
    for (const StampTexel& texel : preview) Show(texel.pixel);
    preview = std::move(stamp);
    for (const StampTexel& texel : preview) {
        engine::Pixel& pixel = composed.pixels[texel.pixel];
        pixel = Over(texel.color, pixel);
        MarkRow(texel.pixel);
    }
}

void PaintLayers::Replace(const engine::Pixmap& picture) {
    // Dropped without restoring its pixels, since `composed` is overwritten as a whole below.
    preview.clear();
    paint = Fitted(picture, paint.width, paint.height);
    composed = paint;
    dirtyRows.assign(dirtyRows.size(), Span{0, paint.width});
    ClearHistory();
}

bool PaintLayers::Undo() {
    if (undone.empty()) return false;
    ClearPreview();
    Step step = std::move(undone.back());
    undone.pop_back();
    // Backwards, in case a stamp lists a pixel twice: changes 10 to 20 and 20 to 30 are undone to
    // 20, then to 10. Forward order would end at 20.
    for (auto change = step.rbegin(); change != step.rend(); ++change) {
        paint.pixels[change->pixel] = change->before;
        Show(change->pixel);
    }
    redone.push_back(std::move(step));
    return true;
}

bool PaintLayers::Redo() {
    if (redone.empty()) return false;
    ClearPreview();
    Step step = std::move(redone.back());
    redone.pop_back();
    for (const Change& change : step) {
        paint.pixels[change.pixel] = change.after;
        Show(change.pixel);
    }
    // No limit check is needed: `Undo` only moves steps across and `Apply` empties `redone`, so
    // both lists together hold at most `kUndoLevels`.
    undone.push_back(std::move(step));
    return true;
}

void PaintLayers::ClearHistory() {
    undone.clear();
    redone.clear();
}

void PaintLayers::Publish() {
    const int width = paint.width;
    for (int row = 0; row < paint.height;) {
        if (dirtyRows[row].IsEmpty()) {
            ++row;
            continue;
        }
        // A run of changed rows goes as one rectangle, as wide as all of their changes.
        int end = row;
        // An empty span is the neutral start for the min and max. Rows 4 and 5 with columns 10 to
        // 20 and 15 to 40 become row 4, 2 rows, column 10, width 30.
        Span run;
        while (end < paint.height && !dirtyRows[end].IsEmpty()) {
            run = {std::min(run.left, dirtyRows[end].left), std::max(run.right, dirtyRows[end].right)};
            ++end;
        }
        engine::Pixmap& pixels = shown->Edit({row, end - row, run.left, run.right - run.left});
        for (; row < end; ++row) {
            // Taking the span also resets it, so the row counts as unchanged until the next edit.
            // Each row copies its own columns, not the full width of the run.
            const Span changed = std::exchange(dirtyRows[row], Span{});
            const std::size_t from = static_cast<std::size_t>(row) * width + changed.left;
            std::memcpy(&pixels.pixels[from], &composed.pixels[from],
                        static_cast<std::size_t>(changed.right - changed.left) * sizeof(engine::Pixel));
        }
    }
}

void PaintLayers::Show(std::uint32_t pixel) {
    composed.pixels[pixel] = paint.pixels[pixel];
    MarkRow(pixel);
}

}  // namespace platform
