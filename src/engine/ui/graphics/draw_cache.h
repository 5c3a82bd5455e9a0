#pragma once

#include <optional>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

/// The triangles that one look added to a draw list, in runs of one texture each, to be added again.
class DrawnPiece {
public:
    /// Where the list ends now.
    struct Mark {
        std::size_t vertices = 0;
        std::size_t indices = 0;
    };

    static Mark End(const DrawList& list) { return {list.Vertices().size(), list.Indices().size()}; }

    /// Keeps what the list has gained since `start`, in place of what was kept before.
    void Take(const DrawList& list, Mark start);
    void AddTo(DrawList& list) const;

private:
    struct Run {
        TexturePtr texture;
        std::size_t firstVertex = 0;  ///< Of those kept; corners that no triangle uses are left out.
        std::size_t vertexCount = 0;
        std::size_t indexCount = 0;
    };

    std::vector<DrawList::Vertex> vertices;
    std::vector<std::uint32_t> indices;  ///< Each run's count from its own first corner.
    std::vector<Run> runs;
};

/// What an element drew last, for as long as its look and the list's state stay as they were. Building
/// shapes and placing glyphs costs several times as much as copying their triangles, and most of the
/// interface stands still from one frame to the next. `Look` must hold everything that the drawing reads,
/// and compare equal only when it would draw the same.
template <class Look>
class DrawCache {
public:
    template <class Drawing>
    void Draw(DrawList& list, const Look& look, const Drawing& draw) {
        if (last && last->state == list.GetState() && last->look == look) return piece.AddTo(list);

        last.reset();
        const DrawnPiece::Mark start = DrawnPiece::End(list);
        draw();
        piece.Take(list, start);
        last = {list.GetState(), look};
    }

private:
    struct Key {
        DrawList::State state;
        Look look;
    };

    std::optional<Key> last;
    DrawnPiece piece;
};

}  // namespace engine
