/*
 * Sums the input to mono, cuts its bass, smears it in `Diffuse` and feeds it to eight delay paths.
 * Each path is read and filtered, the output is tapped, and `Scatter` mixes the paths before they
 * are written back with their loss. All of them must be read before any is written, because each
 * new value depends on all eight.
 */
#include "art/sound/reverb.h"

namespace art {
namespace {

// Prime lengths, so that no two echoes keep coinciding and ring.
constexpr std::array kDiffuserFrames{149, 211, 401, 563};
constexpr std::array kPathFrames{1327, 1637, 1979, 2311, 2683, 3079, 3499, 3989};
constexpr std::size_t kPaths = kPathFrames.size();
constexpr float kDiffusion = 0.65f;
constexpr float kAirHz = 7000;
constexpr float kOutputGain = 0.35f;

/// Mixes every path into every other (a Hadamard matrix), which raises the level by the root of their count.
void Scatter(std::array<float, kPaths>& values) {
#pragma GCC unroll 3
    // Three stages of sums and differences of pairs are enough for 2 * 2 * 2 = 8 paths to reach
    // each other.
    for (int stage = 0; stage < 3; ++stage) {
        const std::array<float, kPaths> in = values;
#pragma GCC unroll 4
        for (std::size_t i = 0; i < kPaths / 2; ++i) {
            values[i] = in[2 * i] + in[2 * i + 1];
            values[i + kPaths / 2] = in[2 * i] - in[2 * i + 1];
        }
    }
}

}  // namespace

Reverb::Reverb(float seconds) {
    for (const int frames : kDiffuserFrames) diffusers.emplace_back(frames);
    for (const int frames : kPathFrames) {
        // Longer paths lose more on each pass, so that all fade at the same rate: with a reverb of
        // 2 seconds, a path of 0.05 seconds loses 1.5 dB. Dividing by the root of the path count
        // undoes the gain of `Scatter`.
        const float loss = DecibelsToGain(-60 * static_cast<float>(frames) / engine::kSampleRate / seconds);
        paths.push_back({engine::DelayLine(frames), engine::OnePole(kAirHz),
                         loss / std::sqrt(static_cast<float>(kPaths))});
    }
}

StereoBlock Reverb::Process(const StereoBlock& in) {
    StereoBlock out;
    for (int i = 0; i < kBlockFrames; ++i) {
        const float fed = Diffuse(lowCut.HighPass((in.left[i] + in.right[i]) / 2));
        std::array<float, kPaths> heard{};
        for (std::size_t p = 0; p < kPaths; ++p) heard[p] = paths[p].air.LowPass(paths[p].line.Read());
        // Left and right tap different paths, which makes the mono input sound wide.
        out.left[i] = kOutputGain * (heard[0] - heard[3] + heard[5] - heard[6]);
        out.right[i] = kOutputGain * (heard[1] - heard[2] + heard[4] - heard[7]);
        Scatter(heard);
        for (std::size_t p = 0; p < kPaths; ++p) paths[p].line.Write(fed + paths[p].gain * heard[p]);
    }
    return out;
}

float Reverb::Diffuse(float sample) {
    for (engine::DelayLine& line : diffusers) {
        const float delayed = line.Read();
        const float stored = sample + kDiffusion * delayed + kDenormalGuard;
        line.Write(stored);
        sample = delayed - kDiffusion * stored;
    }
    return sample;
}

}  // namespace art
