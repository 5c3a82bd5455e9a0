/*
 * Measures what synthesising a car's sound costs: an engine voice and a road voice get fixed
 * controls once and are opened as streams, then each iteration has both render a buffer in turn.
 */
#include <benchmark/benchmark.h>

#include "engine/audio/live_sound.h"
#include "engine/core/assets.h"
#include "platform/engine_sound/engine_voice.h"
#include "platform/engine_sound/road_voice.h"

namespace {

/// One second of the costliest engine over sliding tyres: 10 ms is 1% of a core.
void SecondOfCarSound(benchmark::State& state) {
    const auto character =
        engine::Assets().ReadData("sound/engines/turbo_v8.yaml").As<platform::EngineCharacter>();
    engine::LiveSound<platform::EngineVoice> motor;
    engine::LiveSound<platform::RoadVoice> road;
    motor.Steer({.revs = 6000, .gasPedal = true});
    road.Steer({.speed = 25, .contact = 1, .slipSpeed = 15});
    const std::array streams{motor.Clip("engine", character, platform::EngineVariant::Full).open(),
                             road.Clip("road").open()};
    // Two channels, hence twice the sample rate for one second; allocated outside the loop so that
    // only the rendering is timed.
    std::vector<float> samples(2 * engine::kSampleRate);
    for ([[maybe_unused]] auto iteration : state) {
        for (const auto& stream : streams) stream->Render(samples);
    }
}
BENCHMARK(SecondOfCarSound)->Unit(benchmark::kMillisecond);

}  // namespace
