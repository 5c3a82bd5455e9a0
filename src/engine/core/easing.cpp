/*
 * Maps progress to an eased value with GLM's easing functions, and reads a curve's name from a
 * data node. Progress at or beyond either end is answered before a curve is chosen.
 */
#include "engine/core/easing.h"

#include <glm/gtx/easing.hpp>

#include "engine/core/field_reader.h"

namespace engine {

float Eased(Ease ease, float t) {
    // GLM's easing functions assert that their argument lies within 0 to 1, so the ends are
    // settled first. This also spares them the curves' rounding errors.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        // Linear needs no formula: it leaves the switch and returns `t` itself.
        case Ease::Linear: break;
        case Ease::InCubic: return glm::cubicEaseIn(t);
        case Ease::OutCubic: return glm::cubicEaseOut(t);
        case Ease::InOutSine: return glm::sineEaseInOut(t);
        case Ease::InCirc: return glm::circularEaseIn(t);
        case Ease::OutCirc: return glm::circularEaseOut(t);
        case Ease::InBack: return glm::backEaseIn(t);
        case Ease::OutBack: return glm::backEaseOut(t);
        case Ease::InOutBack: return glm::backEaseInOut(t);
    }
    return t;
}

void Decode(const DataNode& node, Ease& out) {
    out = Choose<Ease>(node, {{"linear", Ease::Linear},
                              {"in-cubic", Ease::InCubic},
                              {"out-cubic", Ease::OutCubic},
                              {"in-out-sine", Ease::InOutSine},
                              {"in-circ", Ease::InCirc},
                              {"out-circ", Ease::OutCirc},
                              {"in-back", Ease::InBack},
                              {"out-back", Ease::OutBack},
                              {"in-out-back", Ease::InOutBack}});
}

}  // namespace engine
