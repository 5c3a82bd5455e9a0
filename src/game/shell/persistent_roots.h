#pragma once

#include "game/shell/singleton.h"

namespace game {

/// Whatever the boot scene places under this survives every scene change.
class DDOL final : public Singleton<DDOL> {};

/// The same for the interface: the fade, the loading screen and the toasts.
class DDOLUI final : public Singleton<DDOLUI> {};

}  // namespace game
