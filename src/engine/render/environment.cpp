/*
 * Fills the atmosphere from the scene's fields, each named like the member it sets.
 */
#include "engine/render/environment.h"

#include "engine/scene/loading/scene_fields.h"

namespace engine {

// These names are the keys that scene data is written with, so renaming one here means renaming it
// in the scenes too.
void Environment::Load(SceneFields& fields) {
    fields.Read("background", atmosphere.background);
    fields.Read("skyLight", atmosphere.skyLight);
    fields.Read("groundLight", atmosphere.groundLight);
    fields.Read("ground", atmosphere.ground);
    fields.Read("sky", atmosphere.sky);
    fields.Read("horizon", atmosphere.horizon);
    fields.Read("sunHorizon", atmosphere.sunHorizon);
    fields.Read("horizonHeight", atmosphere.horizonHeight);
    fields.Read("softbox", atmosphere.softbox);
    fields.Read("fog", atmosphere.fog);
    fields.Read("sunFog", atmosphere.sunFog);
    fields.Read("fogDensity", atmosphere.fogDensity);
}

}  // namespace engine
