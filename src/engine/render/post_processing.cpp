/*
 * Reads the picture settings from a scene's fields and fails on values out of range; contrast has
 * no upper limit.
 */
#include "engine/render/post_processing.h"

#include "engine/scene/loading/scene_fields.h"

namespace engine {

void PostProcessing::Load(SceneFields& fields) {
    fields.Read("bloom", bloom);
    fields.Read("contrast", contrast);
    fields.Read("brightness", brightness);
    if (contrast < -1 || brightness < -1 || brightness > 1)
        fields.Node().Fail("contrast must be at least -1, and brightness between -1 and 1");
}

}  // namespace engine
