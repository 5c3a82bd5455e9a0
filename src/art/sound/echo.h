#pragma once

#include "art/sound/block.h"
#include "art/sound/delay_line.h"
#include "art/sound/filters.h"

namespace art {

/// Repeats that bounce between left and right, and darken as they fade.
class Echo {
public:
    explicit Echo(float seconds);

    /// Returns the repeats alone.
    StereoBlock Process(const StereoBlock& in);

private:
    DelayLine left;
    DelayLine right;
    OnePole lowCut{250};
    OnePole highCut{3800};
};

}  // namespace art
