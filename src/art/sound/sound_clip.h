#pragma once

#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/assets.h"

namespace art {

/// The effect or piece of music written in sound/`name`.yaml, such as "effects/click" or "music/finish". The
/// clip is named by the score's title, or by `name` when it has none.
///
/// Loading only reads the notes; the sound is synthesised while it plays. Throws `engine::DataError`.
engine::AudioClip LoadSoundClip(const engine::Assets& assets, std::string_view name);

}  // namespace art
