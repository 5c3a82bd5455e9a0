/*
 * Reads the layers of an instrument from data and evaluates their loudness envelope. Decode fills
 * a Layer field by field through small readers that check ranges, and optional fields that are
 * absent leave the layer as it was.
 */
#include "art/sound/instrument.h"

#include "engine/core/bounded_fields.h"

namespace art {
namespace {

using engine::DataNode;
using engine::FieldReader;

// The lower bound is above zero because envelopes and sweeps divide by these times.
float Seconds(const DataNode& node) { return NumberWithin(node, 0.0005f, 20.0f); }

void ReadEnvelope(FieldReader& fields, Envelope& out) {
    if (const DataNode* field = fields.Take("envelope")) {
        const auto items = engine::ExactItems(*field, 4);
        out = {Seconds(items[0]), Seconds(items[1]), NumberWithin(items[2], 0.0f, 1.0f), Seconds(items[3])};
    }
}

void ReadSweep(FieldReader& fields, std::string_view name, Sweep& out) {
    if (const DataNode* field = fields.Take(name)) {
        const auto items = engine::ExactItems(*field, 2);
        out = {NumberWithin(items[0], -60.0f, 60.0f), Seconds(items[1])};
    }
}

void ReadFilter(FieldReader& fields, Layer& layer) {
    constexpr std::array kModes{std::pair{"lowPass", FilterMode::LowPass},
                                std::pair{"bandPass", FilterMode::BandPass},
                                std::pair{"highPass", FilterMode::HighPass}};
    for (const auto& [name, mode] : kModes) {
        const DataNode* field = fields.Take(name);
        if (!field) continue;
        // `cutoff` doubles as the sign that a filter has been read, so a second mode in the same
        // layer is refused.
        if (layer.cutoff) field->Fail("a layer has only one filter");
        layer.filter = mode;
        layer.cutoff = field->As<float>();
    }
    ReadWithin(fields, "q", layer.q, 0.3f, 12);
    ReadSweep(fields, "sweep", layer.sweep);
}

}  // namespace

// Multiplies a smooth rise, a decay towards `sustain` and a release. A note let go during its
// attack keeps rising while the release fades it, so there is no jump.
float Envelope::At(float seconds, float heldSeconds) const {
    const float rise = engine::Clamp01(seconds / attack);
    // Stays at 1 until the attack is over. One `decay` later, exp(-1) of the way is left: a
    // `sustain` of 0.5 gives about 0.68.
    const float fall = std::lerp(sustain, 1.0f, std::exp(-std::max(seconds - attack, 0.0f) / decay));
    // A cube sounds like a natural decay, but does reach zero.
    const float left = 1 - engine::Clamp01((seconds - heldSeconds) / release);
    return rise * rise * (3 - 2 * rise) * fall * left * left * left;
}

void Decode(const DataNode& node, Layer& layer) {
    FieldReader fields(node);
    layer.wave = engine::Choose<Wave>(fields.TakeRequired("wave"), {{"sine", Wave::Sine},
                                                                    {"saw", Wave::Saw},
                                                                    {"square", Wave::Square},
                                                                    {"fm", Wave::Fm},
                                                                    {"noise", Wave::Noise}});
    ReadDecibels(fields, "level", layer.level);
    ReadWithin(fields, "delay", layer.delay, 0, 1);
    ReadEnvelope(fields, layer.envelope);
    fields.Read("hz", layer.hz);
    ReadWithin(fields, "transpose", layer.transpose, -48, 48);
    ReadSweep(fields, "bend", layer.bend);
    ReadWithin(fields, "vibrato", layer.vibrato, 0, 200);
    ReadWithin(fields, "unison", layer.unison, 1, kMaxUnison);
    ReadWithin(fields, "detune", layer.detune, 0, 2400);
    ReadWithin(fields, "ratio", layer.fmRatio, 0.1f, 32);
    ReadSweep(fields, "index", layer.fmIndex);
    ReadWithin(fields, "drive", layer.drive, 0, 20);
    // Comes after the other fields but before Finish, as it still takes fields from the same
    // reader.
    ReadFilter(fields, layer);
    fields.Finish();
}

}  // namespace art
