#pragma once

#include "game/race/course_line.h"

namespace game {

/// The way round a scene's track, in world space.
///
/// Fields: `points`, the line's, and `width`.
class Course : public Component {
public:
    std::optional<CourseLine> line;  ///< Empty until the scene file or a track's builder gives one.
    float width = 17;                ///< Metres between the edges.

protected:
    void Load(SceneFields& fields) override;
};

}  // namespace game
