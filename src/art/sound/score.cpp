/*
 * Reads a score file into tracks and a flat list of notes timed in seconds. The order of reading
 * matters: definitions come first, tracks look up their instruments in them, and sections are
 * arranged from the material and the finished tracks. `WriteOut` then lays the sections end to end
 * as the form says. Swing is spent on the note times there and is not kept in the score.
 */
#include "art/sound/score.h"

#include "art/sound/arranger.h"
#include "engine/core/bounded_fields.h"
#include "engine/core/text.h"

namespace art {
namespace {

using engine::DataNode;
using engine::FieldReader;

/// What a score and the file that it uses may both define.
struct Definitions {
    Catalogue<Instrument> instruments{"instrument"};
    Material material;

    void Read(FieldReader& fields) {
        instruments.Read(fields, "instruments", [](const DataNode& node) { return node.As<Instrument>(); });
        material.chords.Read(fields, "chords", ParseChord);
        material.phrases.Read(fields, "beats", ParseBeat);
        material.phrases.Read(fields, "phrases", ParsePhrase);
    }
};

std::string FileName(std::string_view name) { return fmt::format("sound/{}.yaml", name); }

Definitions ReadDefinitions(FieldReader& fields, const engine::Assets& assets) {
    Definitions definitions;
    // The shared file is read before the score's own fields. Its own "use" is not followed, so
    // sharing goes one file deep.
    if (const DataNode* use = fields.Take("use")) {
        const std::string file = FileName(use->Text());
        if (!assets.Has(file)) use->Fail(fmt::format("there is no file {}", file));
        FieldReader shared(assets.ReadData(file));
        definitions.Read(shared);
        shared.Finish();
    }
    definitions.Read(fields);
    return definitions;
}

ScoreTrack ReadTrack(const engine::DataEntry& entry, const Catalogue<Instrument>& instruments) {
    // A track has no field for its instrument: its name is also the name that is looked up.
    ScoreTrack track{.name = entry.Name(), .instrument = instruments.Get(entry.Name(), entry.key)};
    FieldReader fields(entry.value);
    ReadDecibels(fields, "level", track.level);
    ReadWithin(fields, "pan", track.pan, -1, 1);
    ReadWithin(fields, "gate", track.gate, 0.1f, 1);
    ReadWithin(fields, "echo", track.echo, 0, 1);
    ReadWithin(fields, "reverb", track.reverb, 0, 1);
    ReadWithin(fields, "duck", track.duck, 0, 1);
    fields.Read("pumps", track.pumps);
    fields.Finish();
    return track;
}

/// Plays the sections in the order of a line such as "verse chorus chorus+2", where +2 transposes.
void WriteOut(Score& score, const DataNode& form, const Catalogue<Section>& sections, float swing) {
    const auto toSeconds = [&](float step) {
        // This is 0 on even steps, 1 on odd ones and in between elsewhere, so notes between steps
        // shift in proportion and keep their order. With a swing of 0.5 at tempo 120, step 1 plays
        // at 1.5 * 0.125 = 0.1875 seconds.
        const float towardsOddStep = 1 - std::abs(std::fmod(step, 2.0f) - 1);
        return (step + swing * towardsOddStep) * score.BeatSeconds() / kStepsPerBeat;
    };
    float firstStep = 0;
    for (const std::string_view word : Words(form.Text())) {
        const std::size_t plus = word.find('+');
        const Section& section = sections.Get(word.substr(0, plus), form);
        // Without a plus the transposition is 0, and the `substr` above has taken the whole word.
        // An empty result therefore only means that the text after the plus is not a number.
        const auto transpose = plus == word.npos ? 0 : engine::ParseNumber<int>(word.substr(plus + 1));
        if (!transpose) form.Fail(fmt::format("'{}' has no proper transposition", word));

        // Each note is a copy, as the form may play a section several times.
        for (Note note : section.notes) {
            // The end has to be worked out first, because the next line turns `start` from steps
            // into seconds.
            const float end = toSeconds(firstStep + note.start + note.length);
            note.start = toSeconds(firstStep + note.start);
            note.length = (end - note.start) * score.tracks[note.track].gate;
            note.pitch += static_cast<float>(*transpose);
            score.notes.push_back(note);
            // The length counts from the written end, before the gate shortens the note.
            score.length = std::max(score.length, end + score.tail);
        }
        // A section takes up its whole bars, even when its last notes end earlier.
        firstStep += static_cast<float>(section.bars * kStepsPerBar);
    }
    if (score.notes.empty()) form.Fail("there are no notes to play");
}

}  // namespace

Score LoadScore(const engine::Assets& assets, std::string_view name) {
    FieldReader fields(assets.ReadData(FileName(name)));
    Score score{.title = std::string(name)};
    float swing = 0;
    fields.Read("title", score.title);
    // The lower bounds keep tempo, room and tail above zero, as each is divided by later: in
    // `BeatSeconds`, in the reverb and in the player's fade.
    ReadWithin(fields, "tempo", score.tempo, 30, 600);
    ReadWithin(fields, "swing", swing, 0, 0.5f);
    ReadDecibels(fields, "level", score.level);
    ReadWithin(fields, "room", score.room, 0.1f, 10);
    ReadWithin(fields, "tail", score.tail, 0.01f, 10);

    const Definitions definitions = ReadDefinitions(fields, assets);
    for (const engine::DataEntry& entry : fields.TakeRequired("tracks").Entries()) {
        score.tracks.push_back(ReadTrack(entry, definitions.instruments));
    }
    Catalogue<Section> sections("section");
    sections.Read(fields, "sections", [&](const DataNode& node) {
        return ArrangeSection(node, definitions.material, score.tracks);
    });
    const DataNode& form = fields.TakeRequired("form");
    fields.Finish();
    WriteOut(score, form, sections, swing);
    return score;
}

}  // namespace art
