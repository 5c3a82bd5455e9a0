/*
 * Reads an engine's sound description from a data node into `EngineCharacter`, giving the numbers
 * bounds as it goes. The gearbox comes first, then the firing order and pipes, then the
 * resonances, each through its own `Decode`, and the single settings.
 */
#include "platform/engine_sound/engine_character.h"

#include "engine/core/bounded_fields.h"

namespace platform {
namespace {

using engine::NumberWithin;

constexpr std::size_t kMostCylinders = 16;

// The speeds must be read in this order, since each one read sets the lower bound of the next.
// With an `idleRpm` of 800, `gearDownRpm` starts at 900; if that is 2000, `gearUpRpm` starts at
// 2100.
void ReadGearbox(engine::FieldReader& fields, Korvex::EngineSettings& out) {
    constexpr float kLeastGap = 100;
    constexpr float kHighestRpm = 20000;
    const auto above = [&](std::string_view name, float lower) {
        return NumberWithin(fields.TakeRequired(name), lower + kLeastGap, kHighestRpm);
    };
    out.idleRpm = above("idleRpm", 0);
    out.gearDownRpm = above("gearDownRpm", out.idleRpm);
    out.gearUpRpm = above("gearUpRpm", out.gearDownRpm);
    out.maxRpm = above("maxRpm", out.gearUpRpm);
    ReadWithin(fields, "gears", out.gears, 2, 10);
}

}  // namespace

void Decode(const engine::DataNode& node, Resonance& resonance) {
    // The order is hertz, q, gain. The first two have lower bounds above zero, while a gain of 0
    // is within range.
    const auto items = engine::ExactItems(node, 3);
    resonance = {NumberWithin(items[0], 20.0f, 10000.0f), NumberWithin(items[1], 0.3f, 20.0f),
                 NumberWithin(items[2], 0.0f, 10.0f)};
}

void Decode(const engine::DataNode& node, EngineCharacter& character) {
    engine::FieldReader fields(node);
    ReadGearbox(fields, character.gearbox);

    const engine::DataNode& order = fields.TakeRequired("firingOrder");
    character.firingOrder = order.Text();
    // "LRRL" passes; an empty text, 17 letters or a lower-case "l" fails.
    if (order.Text().empty() || order.Text().size() > kMostCylinders ||
        order.Text().find_first_not_of("LR") != std::string::npos) {
        order.Fail(fmt::format("a firing order is 1 to {} of the letters L and R", kMostCylinders));
    }
    // The count must match the size of `pipes`, because `transform` writes through a bare iterator
    // and a third item would run past the end.
    std::ranges::transform(engine::ExactItems(fields.TakeRequired("pipes"), 2), character.pipes.begin(),
                           [](const engine::DataNode& metres) { return NumberWithin(metres, 0.1f, 10.0f); });
    fields.Require("resonances", character.resonances);
    ReadWithin(fields, "pulse", character.pulse, 0.5f, 10);
    ReadWithin(fields, "brightness", character.brightness, 500, 12000);
    ReadDecibels(fields, "level", character.level);
    ReadWithin(fields, "unevenness", character.unevenness, 0, 1);
    ReadWithin(fields, "roughness", character.roughness, 0, 1);
    ReadWithin(fields, "rasp", character.rasp, 0, 1);
    ReadWithin(fields, "intake", character.intake, 0, 1);
    ReadWithin(fields, "crackle", character.crackle, 0, 1);
    ReadWithin(fields, "turbo", character.turbo, 0, 1);
    fields.Finish();
}

}  // namespace platform
