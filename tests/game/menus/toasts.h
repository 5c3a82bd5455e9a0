#pragma once

#include <string>
#include <vector>

#include "engine/ui/graphics/label.h"
#include "support/test_game.h"

namespace test {

/// The texts of the toasts on screen now. A shown toast leaves its pool for the persistent interface root.
inline std::vector<std::string> ShownToasts(TestGame& game) {
    std::vector<std::string> texts;
    for (engine::SceneObject& toast : game.Object("DDOLUI").Children()) {
        if (toast.Name() != "Message" || !toast.IsActive()) continue;
        toast.ForEach([&](engine::SceneObject& object) {
            if (const auto* label = object.Get<engine::Label>()) texts.push_back(label->PlainText());
        });
    }
    return texts;
}

}  // namespace test
