#pragma once

#include <string>
#include <string_view>

#include "game/shell/singleton.h"

namespace game {

/// Toasts: the one way in which results and failures reach the player.
class MessageManager final : public Singleton<MessageManager> {
public:
    /// Shows `msg`, which may hold markup, in the middle of the screen for `time` seconds, through any scene
    /// change. It is dropped when every pooled toast is in use.
    void ShowMessage(std::string msg, float time);

private:
    static Routine ReturnAfter(Ref<SceneObject> toast, float seconds);
};

/// Shows the text of a key for the usual two seconds.
void Toast(std::string_view key);

}  // namespace game
