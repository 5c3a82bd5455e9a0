/*
 * Submissions pile up in order under the lock until Take empties the whole batch, so each is
 * handed over once.
 */
#include "engine/audio/playback.h"

#include <utility>

namespace engine {

void PlaybackQueue::Submit(std::shared_ptr<Playback> playback) {
    const std::scoped_lock lock(mutex);
    waiting.push_back(std::move(playback));
}

std::vector<std::shared_ptr<Playback>> PlaybackQueue::Take() {
    const std::scoped_lock lock(mutex);
    return std::exchange(waiting, {});
}

}  // namespace engine
