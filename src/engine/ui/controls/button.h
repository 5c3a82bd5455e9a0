#pragma once

#include "engine/core/signal.h"
#include "engine/ui/controls/control.h"

namespace engine {

/// Clicks when a pointer that went down on it is lifted on it.
class Button final : public Control {
public:
    /// As a tap would: nothing happens unless it is usable.
    void Click() const {
        if (IsUsable()) onClick.Emit();
    }

    Signal<> onClick;

private:
    void OnRelease(Vec2 /*pixel*/, bool isInside) override {
        if (isInside) Click();
    }
};

}  // namespace engine
