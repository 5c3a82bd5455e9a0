/*
 * Reads a course's width and points from the scene's fields, and reports bad values against the
 * node they came from.
 */
#include "game/race/course.h"

#include "engine/scene/loading/scene_fields.h"

namespace game {

void Course::Load(SceneFields& fields) {
    fields.Read("width", width);
    if (width <= 0) fields.Node().Fail("a width must be above 0");

    std::vector<Vec3> points;
    // Without points the line is left as it was.
    if (!fields.Read("points", points)) return;
    try {
        line.emplace(points);
    } catch (const std::invalid_argument& error) {
        fields.Node().Fail(error.what());
    }
}

}  // namespace game
