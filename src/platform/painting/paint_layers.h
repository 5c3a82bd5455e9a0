#pragma once

#include <algorithm>
#include <deque>
#include <limits>
#include <vector>

#include "engine/core/pixmap.h"
#include "engine/render/texture.h"
#include "platform/painting/decal_stamp.h"

namespace platform {

/// A painting being made: the paint itself, a preview of the next stamp laid over it, and the texture that
/// shows both. Changes reach the texture row by row at `Publish`, so that only what changed is sent to the
/// graphics card again.
class PaintLayers {
public:
    static constexpr std::size_t kUndoLevels = 8;

    /// Starts from `start`, stretched to the size when it is another.
    PaintLayers(int width, int height, const engine::Pixmap& start);

    /// Without the preview.
    const engine::Pixmap& Paint() const { return paint; }
    /// What the material shows. It stays the same texture for the layers' life.
    const engine::TexturePtr& Shown() const { return shown; }

    /// Puts the stamp on the paint, as one step that can be undone. It ends the preview.
    void Apply(const Stamp& stamp);
    /// Shows the stamp over the paint, in place of the last preview.
    void Preview(Stamp stamp);
    void ClearPreview() { Preview({}); }
    bool HasPreview() const { return !preview.empty(); }

    /// Replaces the paint with the picture, stretched to fit. The steps before it can no longer be undone.
    void Replace(const engine::Pixmap& picture);

    bool Undo();
    bool Redo();
    void ClearHistory();
    bool CanUndo() const { return !undone.empty(); }
    bool CanRedo() const { return !redone.empty(); }

    /// Hands the changed rows to the texture.
    void Publish();

private:
    struct Change {
        std::uint32_t pixel;
        engine::Pixel before;
        engine::Pixel after;
    };
    using Step = std::vector<Change>;

    void Show(std::uint32_t pixel);
    void MarkRow(std::uint32_t pixel) {
        const auto width = static_cast<std::uint32_t>(paint.width);
        Span& span = dirtyRows[pixel / width];
        const int x = static_cast<int>(pixel % width);
        span = {std::min(span.left, x), std::max(span.right, x + 1)};
    }

    engine::Pixmap paint;
    engine::Pixmap composed;  ///< The paint with the preview over it, as the texture shall have it.
    engine::TexturePtr shown;
    Stamp preview;
    std::deque<Step> undone;  ///< The latest last.
    std::vector<Step> redone;
    /// The columns of each row that changed since the last `Publish`; none when `left` is not below `right`.
    struct Span {
        int left = std::numeric_limits<int>::max();
        int right = 0;
        bool IsEmpty() const { return left >= right; }
    };
    std::vector<Span> dirtyRows;
};

}  // namespace platform
