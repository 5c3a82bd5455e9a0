#pragma once

#include <cstddef>
#include <vector>

namespace engine {

/// Gives back what was written `frames` writes ago.
class DelayLine {
public:
    explicit DelayLine(int frames) : samples(frames) {}

    float Read() const { return samples[position]; }
    void Write(float sample) {
        samples[position] = sample;
        if (++position == samples.size()) position = 0;
    }

private:
    std::vector<float> samples;
    std::size_t position = 0;
};

}  // namespace engine
