#pragma once

#include "engine/scene/scene_object.h"

namespace game {

/// Shows the player's photo in an avatar frame, over the frame's built-in icon, or the icon alone when the
/// player is signed out or has no photo. The frame has an image child named "Photo" for it.
void ShowAvatar(engine::SceneObject& frame, bool isSignedIn);

}  // namespace game
