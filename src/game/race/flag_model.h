#pragma once

#include "game/prelude.h"

namespace game {

/// Gives its object's renderer the flag's mesh, which every flag shares.
class FlagModel final : public Component {
private:
    void OnCreate() override;
};

}  // namespace game
