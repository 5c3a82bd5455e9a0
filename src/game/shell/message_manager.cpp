/*
 * Shows a message by borrowing a "Message" object from the pool, filling in its text and starting
 * a routine that gives it back when the time is up. Without a pool or a free copy, nothing is
 * shown.
 */
#include "game/shell/message_manager.h"

#include "engine/ui/graphics/label.h"
#include "game/shell/object_pool_manager.h"
#include "game/shell/scene_lookup.h"
#include "game/shell/text_manager.h"

namespace game {

void MessageManager::ShowMessage(std::string msg, float time) {
    auto* pool = ObjectPoolManager::Instance();
    SceneObject* toast = pool ? pool->GetPoolObject("Message", true) : nullptr;
    if (!toast) return;

    auto& background = RequireChild<engine::Widget>(*toast, "background");
    RequireChild<engine::Label>(background.Object(), "text").text = std::move(msg);
    // Centred anew for each message, because the pool does not reset the layout of a returned
    // copy.
    background.anchorMin = background.anchorMax = Vec2(0.5f);
    background.position = Vec2(0);
    StartRoutine(ReturnAfter(toast, time));
}

Routine MessageManager::ReturnAfter(Ref<SceneObject> toast, float seconds) {
    co_await Seconds(seconds);
    // The pool is looked up again, as it may have gone during the wait.
    if (auto* pool = ObjectPoolManager::Instance()) pool->ReturnPoolObject(*toast);
}

void Toast(std::string_view key) {
    constexpr float kToastSeconds = 2;
    if (auto* messages = MessageManager::Instance()) messages->ShowMessage(Text(key), kToastSeconds);
}

}  // namespace game
