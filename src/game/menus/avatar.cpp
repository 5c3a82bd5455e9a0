/*
 * Refreshes one avatar frame's photo from the saved image, clearing the old texture first so that
 * a signed-out player or a failed load leaves the photo child inactive.
 */
#include "game/menus/avatar.h"

#include "engine/ui/graphics/image.h"
#include "game/garage/skin_image_store.h"
#include "game/shell/scene_lookup.h"

namespace game {

void ShowAvatar(engine::SceneObject& frame, bool isSignedIn) {
    auto& photo = RequireChild<engine::Image>(frame, "Photo");
    photo.texture = nullptr;
    if (isSignedIn) {
        if (Helper::Sprite sprite = Helper::LoadSingleSkinSprite(Helper::kAvatarSaveName, 0, 0))
            photo.texture = Helper::TextureFromSprite(sprite);
    }
    photo.Object().SetActive(photo.texture != nullptr);
}

}  // namespace game
