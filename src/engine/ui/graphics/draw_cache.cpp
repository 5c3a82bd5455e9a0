/*
 * Copies what was added to a draw list since a mark, so that it can be added again later without
 * being rebuilt. `Take` makes the copy independent of its place in the list, and `AddTo` replays
 * it run by run.
 */
#include "engine/ui/graphics/draw_cache.h"

#include <algorithm>

namespace engine {

void DrawnPiece::Take(const DrawList& list, Mark start) {
    const auto added = list.Indices().subspan(start.indices);
    vertices.assign(list.Vertices().begin() + static_cast<std::ptrdiff_t>(start.vertices),
                    list.Vertices().end());
    indices.clear();
    runs.clear();

    // The first run may have joined a batch that began before the mark.
    std::size_t batchEnd = 0;
    std::size_t taken = 0;
    for (const DrawList::Batch& batch : list.Batches()) {
        batchEnd += batch.indexCount;
        if (batchEnd <= start.indices) continue;
        // With the mark at index 6, a first batch of 10 gives 4 indices, and a next one of 6 gives
        // all 6.
        const std::size_t count = batchEnd - start.indices - taken;
        if (count == 0) continue;
        const auto run = added.subspan(taken, count);
        const auto [first, last] = std::ranges::minmax(run);
        // Indices are stored relative to their run's lowest vertex, so they hold wherever the run
        // is added. This needs each run to use only vertices added after the mark.
        for (const std::uint32_t index : run) indices.push_back(index - first);
        runs.push_back({batch.texture, first - start.vertices, last + 1 - first, count});
        taken += count;
    }
}

void DrawnPiece::AddTo(DrawList& list) const {
    // The runs' indices lie back to back in the order taken, so a running sum finds each start.
    std::size_t index = 0;
    for (const Run& run : runs) {
        list.Mesh(run.texture, std::span(vertices).subspan(run.firstVertex, run.vertexCount),
                  std::span(indices).subspan(index, run.indexCount));
        index += run.indexCount;
    }
}

}  // namespace engine
