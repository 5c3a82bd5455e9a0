#pragma once

namespace game {

/// What an editor's slider spans, and where it stands.
struct SliderRange {
    float minimum = 0;
    float maximum = 0;
    float value = 0;

    bool operator==(const SliderRange&) const = default;
};

}  // namespace game
