#pragma once

#include "art/sound/block.h"
#include "art/sound/filters.h"
#include "engine/audio/delay_line.h"

namespace art {

/// Repeats that bounce between left and right, and darken as they fade.
class Echo {
public:
    explicit Echo(float seconds);

    /// Returns the repeats alone.
    StereoBlock Process(const StereoBlock& in);

private:
    engine::DelayLine left;
    engine::DelayLine right;
    engine::OnePole lowCut{250};
    engine::OnePole highCut{3800};
};

}  // namespace art
