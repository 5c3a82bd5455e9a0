/*
 * Loads a score once and returns a clip that makes a fresh player, sharing that score, whenever it
 * is opened.
 */
#include "art/sound/sound_clip.h"

#include "art/sound/score_player.h"

namespace art {

engine::AudioClip LoadSoundClip(const engine::Assets& assets, std::string_view name) {
    const auto score = std::make_shared<const Score>(LoadScore(assets, name));
    return {.name = score->title, .length = score->length, .open = [score] {
                return std::make_unique<ScorePlayer>(score);
            }};
}

}  // namespace art
